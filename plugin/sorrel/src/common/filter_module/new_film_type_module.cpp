/*
 * Builds a film look module: a choice of presets, four sliders and, in developer builds, a curve
 * editor with sliders for the remaining parameters in place of the preset list. initialize() sets
 * the model and fills the preset groups, which both the standard panel and randomize() read. Two
 * numberings meet here: a preset's stored value and its position in the list shown to the user;
 * filmTypeListOrder turns a position into a value. Icons, type labels and groups are laid out by
 * position, while the parameter stores the value.
 */
#include "plugin/sorrel/src/common/filter_module/new_film_type_module.h"

#include <algorithm>
#include <set>
#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "gui/widgets/FrameLayout.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "plugin/common/gui/KeyboardFocusChangeLayout.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/sorrel/src/common/filter_module/curve_channels.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filter_module/module_random.h"
#include "plugin/sorrel/src/common/filtering/FilmTypePresets.h"
#include "plugin/sorrel/src/common/filtering/NewFilmTypeModel.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;
namespace film = pluginfilter;

const char* const kPresets = "filmTypePresets";

struct SliderRow {
    const char* name;
    int bottom;
};
// The second number is the bottom margin handed to addModuleSlider(); 19 sets the first two
// sliders apart from the two for grain, and -1 is that function's default.
const SliderRow kSliders[] = {
    {"fade", -1}, {"strength", 19}, {"grainSliderStrength", -1}, {"grainSliderSoftness", -1}};

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

filtermodule::Parameter<int>* intParameter(filtermodule::FilterModel* m, const char* name) {
    return dynamic_cast<filtermodule::Parameter<int>*>(m->findParameter(literal(name)));
}

}  // namespace

std::vector<String> filmTypeSelectorIcons() {
    std::vector<String> icons;
    const String* names = film::filmTypeThumbnailNames();
    // Thumbnail names are indexed by preset value, so each position is looked up through the order
    // table; icon p belongs to preset filmTypeListOrder[p].
    for (int preset : film::filmTypeListOrder) {
        icons.push_back(names[preset]);
    }
    return icons;
}

std::vector<TextureSelectView::RowLabel> filmTypeSelectorTypes() {
    std::vector<TextureSelectView::RowLabel> types;
    const String* names = film::filmTypePresetNames();
    // Takes the name at positions 0, 3, 6 and so on, since a type covers three neighbouring
    // positions. The list order has to keep a type's variants together, or a label would stand
    // over presets of another type.
    for (int position = 0; position < film::kFilmTypePresetCount; position += 3) {
        const String& name = names[film::filmTypeListOrder[position]];
        // "Akan 2" without its variant.
        const String place(std::string(name.c_str(), name.length() >= 2 ? name.length() - 2 : 0));
        types.push_back({i18n::translate(place), 3});
    }
    return types;
}

filtermodule::IFilterModule::Ptr createNewFilmTypeModule(const String& id) {
    util::SharedPtr<NewFilmTypeModule> module(new NewFilmTypeModule);
    module->initialize(id);
    return module;
}

NewFilmTypeModule::~NewFilmTypeModule() {
    // The connections go first, so that what bindCurveSet() connected is cut before the curve sets
    // it was given are emptied.
    _connections.clear();
    _smartBrightness = {};
    _blue = {};
    _green = {};
    _red = {};
    _rgb = {};
}

void NewFilmTypeModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    setModel(util::SharedPtr<filtermodule::FilterModel>(new film::NewFilmTypeModel));
    for (const film::FilmTypeGroup& group : film::filmTypeGroups) {
        // Counts positions in the list, not preset values; randomize() adds them up to find a
        // group's first position.
        preset_groups_.push_back(
            {i18n::translate(literal(group.heading)), static_cast<uint64_t>(group.positionCount)});
    }
}

OrlenFilterModule::UserInterface NewFilmTypeModule::createUserInterface() {
    const bool developer = plugin_common::GlobalConfiguration::isDeveloperBuild();
    return {developer ? createDeveloperPanel() : createStandardPanel(), {}};
}

void NewFilmTypeModule::addSliders(gui::FrameLayout* panel) {
    for (const SliderRow& row : kSliders) {
        addModuleSlider(row.name, model().get(), panel, 0, row.bottom);
    }
}

gui::Widget* NewFilmTypeModule::createStandardPanel() {
    auto* panel = asModulePanel(new plugin_common::KeyboardFocusChangeLayout(false, true));
    if (filtermodule::Parameter<int>* presets = intParameter(model().get(), kPresets)) {
        std::vector<TextureSelectView::Group> groups;
        for (const PresetGroup& g : preset_groups_) {
            groups.push_back({g.caption, static_cast<int>(g.count)});
        }
        auto* selector =
            new TextureSelectView(presets, filmTypeSelectorIcons(), groups, filmTypeSelectorTypes(),
                                  std::vector<int>(std::begin(film::filmTypeListOrder),
                                                   std::end(film::filmTypeListOrder)));
        panel->addOwnedWidget(selector, gui::FrameLayout::Top, 0, 0, 5, 18, 0);
        selector->setCommandName(name());
    } else {
        LUMO_FAIL("false");
    }
    addSliders(panel);
    return panel;
}

gui::Widget* NewFilmTypeModule::createDeveloperPanel() {
    auto* panel = new gui::FrameLayout(false, true);
    panel->setAutoResize(true);
    panel->resize(256, 30);
    // Drops the connections of an earlier panel, as bindCurveSet() is given this list again below.
    _connections.clear();
    filtermodule::FilterModel* m = model().get();
    auto* editor = new CurvesEditor(literal("LAC"));
    // The place in this array is the channel number and has to agree with curveSet(): 0 is _rgb, 1
    // _smartBrightness, then _red, _green and _blue.
    CurveSet* sets[] = {&_rgb, &_smartBrightness, &_red, &_green, &_blue};
    for (size_t c = 0; c < kCurveChannelCount; ++c) {
        // A model made before the developer options were switched on has no curve parameters:
        // such a channel stays out of the editor, so that no edit goes nowhere.
        if (bindCurveSet(*sets[c], c, m, _connections)) {
            editor->addChannel(c, *sets[c]);
        }
    }
    connectCurveDrags(editor, m);
    gui::FrameLayout* row = createCurveChannelRow(editor, "BsComboBoxDark", "CaSliderLabelFont",
                                                  "CaSliderLabel", nullptr);
    addSliders(panel);
    panel->addOwnedWidget(row, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
    panel->addOwnedWidget(editor, gui::FrameLayout::Top, 0, 0, 0, 0, 15);

    // Skips the presets, the four sliders added above and the curve channels; the loop below tries
    // a plain slider for each other parameter.
    std::set<std::string> excluded = {"filmTypePresets", "fade", "strength", "grainSliderStrength",
                                      "grainSliderSoftness"};
    for (size_t c = 0; c < kCurveChannelCount; ++c) {
        excluded.insert(curveChannelParameter(c));
    }
    for (filtermodule::ParameterBase* p : m->parameterList()) {
        if (excluded.count(std::string(p->name().c_str(), p->name().length())) != 0) {
            continue;
        }
        if (gui::Widget* w = filtermodule::createSlider(p)) {
            panel->addOwnedWidget(w, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
        } else {
            LUMO_FAIL("false");
        }
    }
    return panel;
}

CurveSet NewFilmTypeModule::curveSet(int channel) const {
    // A number outside 0 to 4 gives an empty set instead of reading past the array.
    const CurveSet* sets[] = {&_rgb, &_smartBrightness, &_red, &_green, &_blue};
    return channel >= 0 && channel < 5 ? *sets[channel] : CurveSet();
}

void NewFilmTypeModule::randomize(bool changeFilmType, float amount) {
    randomizeFloatParameters({literal("strength"), literal("fade"), literal("grainSliderStrength"),
                              literal("grainSliderSoftness")},
                             amount);
    if (!changeFilmType) {
        return;
    }
    filtermodule::Parameter<int>* presets = intParameter(model().get(), kPresets);
    const int current = presets ? presets->value()->get() : 0;
    const int* order = film::filmTypeListOrder;
    // Looks up the position of the stored value, because the groups are runs of positions. A value
    // not in the table leaves the preset as it is.
    const int* found = std::find(order, order + film::kFilmTypePresetCount, current);
    if (found == order + film::kFilmTypePresetCount) {
        return;
    }
    if (preset_groups_.empty()) {
        LUMO_FAIL("!preset_groups_.empty()");
        return;
    }
    const uint64_t position = static_cast<uint64_t>(found - order);
    uint64_t start = 0;
    // Finds the group that holds the position and draws within it, so the preset stays in its
    // group. With groups of 6 and 9 and position 7, the first pass moves start to 6, the second
    // matches as 7 < 15, and the pick falls in 6 to 14.
    for (const PresetGroup& group : preset_groups_) {
        if (position < start + group.count) {
            if (group.count == 0) {
                return;
            }
            const uint64_t pick = start + ModuleRandom::next() % group.count;
            // The group counts come from another table than the order, so the pick is tested
            // before it indexes the order.
            if (pick < static_cast<uint64_t>(film::kFilmTypePresetCount)) {
                model()->setValue<int>(literal(kPresets), order[pick]);
            }
            return;
        }
        start += group.count;
    }
}

}  // namespace lumo::sorrel
