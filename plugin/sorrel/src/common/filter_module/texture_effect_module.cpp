/*
 * Builds four texture modules (dirt, light leak, photo plate and frame) from one shared class and
 * a constant table for each. A table names the model to create, the parameters behind the slider,
 * chooser and position knob, and the textures with their categories. The creation functions
 * construct a module and initialize it, which sets its model and, for kinds with control points,
 * registers the on-image controls. The user interface is then put together from those controls and
 * a side panel. Parameters are looked up by name, so the table's strings must match the model's.
 */
#include "plugin/sorrel/src/common/filter_module/texture_effect_module.h"

#include <cstring>
#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/gui/overlay/texture_move_overlay.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filtering/TextureEffectModels.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;
using Category = TextureModuleKind::Category;
using plugin_common::TextureMoveOverlay;

const char* const kControlPointOverlay = "control_point_overlay";
const char* const kMoveControl = "texture_move_control";

// Meant for strings that live as long as the program, such as the constants and table names here.
// Names cut at run time, as in chooserNames, go through the ordinary constructor instead.
String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// Gives every model class the same function signature, so that a table can hold its creator as a
// plain pointer. The caller owns the result; initialize puts it into a shared pointer at once.
template <class Model>
TextureEffectModel* create() {
    return new Model;
}

// The dirt textures by category; the later additions of each category sit at the end of
// the catalogue.
const int kDirtOrder[kDirtTextureCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                           13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 44, 45,
                                           24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 46, 47, 34,
                                           35, 36, 37, 38, 39, 40, 41, 42, 43, 48, 49};
// The counts split the display order, not the catalogue, into consecutive runs, so they must add
// up to the texture count: 18 + 8 + 12 + 12 = 50. Scratches, for example, takes positions 18 to
// 25, which kDirtOrder maps to textures 18 to 23, 44 and 45. A texture added to a category needs
// its count raised and its index inserted at the end of that run.
const Category kDirtCategories[] = {
    {"Dust and Lint", 18}, {"Scratches", 8}, {"Organic", 12}, {"Eroded", 12}};
// Without a display order the runs count catalogue indices directly: Soft is 0 to 19, Crisp 20 to
// 37 and Dynamic 38 to 55. Reordering the texture names would therefore move textures between
// categories.
const Category kLightLeakCategories[] = {{"Soft", 20}, {"Crisp", 18}, {"Dynamic", 18}};
const Category kPhotoPlateCategories[] = {{"Streaked", 10}, {"Corroded", 8}, {"Concrete", 3}};
const Category kFrameCategories[] = {{"Film strip", 17}, {"White", 11}, {"Lightbox", 13}};

const TextureModuleKind kDirt = {create<TextureDirtModel>,
                                 "strengthScratch",
                                 "posXScratch",
                                 "posYScratch",
                                 "ScratchCombo",
                                 dirtTextureNames,
                                 kDirtTextureCount,
                                 kDirtOrder,
                                 kDirtCategories,
                                 4,
                                 false,
                                 true};
const TextureModuleKind kLightLeak = {create<TextureLightLeakModel>,
                                      "strengthLightLeak",
                                      "posXLightLeak",
                                      "posYLightLeak",
                                      "LeakCombo",
                                      lightLeakTextureNames,
                                      kLightLeakTextureCount,
                                      nullptr,
                                      kLightLeakCategories,
                                      3,
                                      true,
                                      true};
// The null position names mean there is no knob: no move control is registered, and randomize
// leaves the position out.
const TextureModuleKind kPhotoPlate = {create<TexturePhotoPlateModel>,
                                       "strength",
                                       nullptr,
                                       nullptr,
                                       "BorderTypeCombo",
                                       photoPlateTextureNames,
                                       kPhotoPlateTextureCount,
                                       nullptr,
                                       kPhotoPlateCategories,
                                       3,
                                       false,
                                       true};
// The one kind without control points: initialize stops after setting the model, the interface has
// no on-image controls, and the panel is the bare slider and chooser.
const TextureModuleKind kFrame = {create<TextureFrameModel>,
                                  "post_scale_factor",
                                  nullptr,
                                  nullptr,
                                  "FrameCombo",
                                  frameTextureNames,
                                  kFrameTextureCount,
                                  nullptr,
                                  kFrameCategories,
                                  3,
                                  false,
                                  false};

// The constructor only selects the table; the model and controls exist once initialize has run, so
// a module must not be handed out before that.
template <class Module>
filtermodule::IFilterModule::Ptr createModule(const String& id) {
    util::SharedPtr<Module> module(new Module);
    module->initialize(id);
    return module;
}

}  // namespace

TextureDirtModule::TextureDirtModule() : TextureEffectModule(kDirt) {}
TextureLightLeakModule::TextureLightLeakModule() : TextureEffectModule(kLightLeak) {}
TexturePhotoPlateModule::TexturePhotoPlateModule() : TextureEffectModule(kPhotoPlate) {}
TextureFrameModule::TextureFrameModule() : TextureEffectModule(kFrame) {}

filtermodule::IFilterModule::Ptr createTextureDirtModule(const String& id) {
    return createModule<TextureDirtModule>(id);
}
filtermodule::IFilterModule::Ptr createTextureLightLeakModule(const String& id) {
    return createModule<TextureLightLeakModule>(id);
}
filtermodule::IFilterModule::Ptr createTexturePhotoPlateModule(const String& id) {
    return createModule<TexturePhotoPlateModule>(id);
}
filtermodule::IFilterModule::Ptr createTextureFrameModule(const String& id) {
    return createModule<TextureFrameModule>(id);
}

TextureEffectModule::TextureEffectModule(const TextureModuleKind& kind) : _kind(kind) {}

// The forwarding callback holds a raw pointer to this module's signal, while the model is shared
// and may outlive the module. Dropping the connection first keeps a late inking change from
// reaching a destroyed signal.
TextureEffectModule::~TextureEffectModule() {
    _inkingForwarding = {};
}

void TextureEffectModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    util::SharedPtr<TextureEffectModel> model(_kind.createModel());
    setModel(model);
    if (!_kind.controlPoints) {
        return;
    }
    util::Signal1<bool>* inking = &_inkingChangedSignal;
    _inkingForwarding = plugin_common::scoped(
        model->inkingChanged.connect([inking](const bool& on) { inking->emit(on); }));
    // Captured by value below, so the overlay factory does not depend on this local still existing
    // when it runs.
    const String displayName = name().displayName;
    registerOnImageControl(literal(kControlPointOverlay),
                           [this, displayName] { return createControlPointOverlay(displayName); });
    // Only positionX is tested, here and in the other methods, so a table must set both position
    // names or neither.
    if (_kind.positionX) {
        registerOnImageControl(literal(kMoveControl),
                               [this] { return createTextureMoveControl(); });
    }
    // The behavior is attached by name, so each control is registered under that name first.
    addStandardBehaviorOnImageControl(literal(kControlPointOverlay));
    if (_kind.positionX) {
        addStandardBehaviorOnImageControl(literal(kMoveControl));
    }
}

std::vector<String> TextureEffectModule::chooserNames() const {
    std::vector<String> names;
    // Walks chooserValues so that entry i of both lists describes the same texture; the chooser
    // receives them as parallel lists.
    for (int value : chooserValues()) {
        const char* id = _kind.textures[value];
        // Cuts at the first dot, so a name like "a.b.jpg" would become "a"; a name without a dot
        // stays whole.
        const char* dot = _kind.cutExtensions ? std::strchr(id, '.') : nullptr;
        names.push_back(String(dot ? std::string(id, size_t(dot - id)) : std::string(id)));
    }
    return names;
}

// The texture index for each chooser position. For dirt, position 24 gives 44 and position 26
// gives 24; without a display order, position and index are equal.
std::vector<int> TextureEffectModule::chooserValues() const {
    std::vector<int> values;
    for (int position = 0; position < _kind.textureCount; ++position) {
        values.push_back(_kind.displayOrder ? _kind.displayOrder[position] : position);
    }
    return values;
}

gui::FrameLayout* TextureEffectModule::createTexturePanel() {
    auto* inner = asModulePanel(new gui::FrameLayout(false, true));
    const bool framed = _kind.controlPoints;
    addModuleSlider(_kind.slider, model().get(), inner, 0, framed ? 0 : 19);
    // The cast yields null when the parameter is missing or is not an integer; the panel is then
    // reported as failed and carries no chooser.
    auto* combo =
        dynamic_cast<filtermodule::Parameter<int>*>(model()->findParameter(literal(_kind.combo)));
    if (combo) {
        std::vector<TextureSelectView::Group> groups;
        for (int k = 0; k < _kind.categoryCount; ++k) {
            groups.push_back(
                {i18n::translate(literal(_kind.categories[k].label)), _kind.categories[k].count});
        }
        // The values are passed along with the names because the parameter stores a catalogue
        // index, which for dirt differs from the position in the list.
        auto* chooser = new TextureSelectView(combo, chooserNames(), groups, {}, chooserValues());
        inner->addOwnedWidget(chooser, gui::FrameLayout::Top, 0, 0, framed ? 23 : 5, 4, 0);
    } else {
        LUMO_FAIL("combo");
    }
    if (!framed) {
        return inner;
    }
    // With control points, the slider and chooser become the top part of an outer panel, and the
    // control point section is added after them.
    auto* panel = new gui::FrameLayout(false, true);
    panel->setAutoResize(true);
    panel->addOwnedWidget(inner, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
    addControlPointSection(panel);
    return panel;
}

OrlenFilterModule::UserInterface TextureEffectModule::createUserInterface() {
    UserInterface ui{nullptr, {}};
    if (_kind.controlPoints) {
        ui = withControl(nullptr, kControlPointOverlay);
        if (_kind.positionX) {
            // A control that could not be made comes back null and is left out of the list.
            if (plugin_common::OICInterface* move = onImageControl(literal(kMoveControl))) {
                ui.controls.push_back(move);
            }
        }
    }
    ui.panel = createTexturePanel();
    return ui;
}

plugin_common::OICInterface* TextureEffectModule::createTextureMoveControl() {
    std::unique_ptr<TextureMoveOverlay> control =
        createModuleControl<TextureMoveOverlay>("TextureMoveControl");
    if (!control) {
        return nullptr;
    }
    // The callbacks below keep this raw pointer, which stays valid after release() hands the
    // overlay to the caller.
    TextureMoveOverlay* o = control.get();
    filtermodule::FilterModel* m = model().get();
    const String x = literal(_kind.positionX);
    const String y = literal(_kind.positionY);
    // Both coordinates are bound as one pair: the first callback places the knob, the second sets
    // its default position, and the knob's signals are passed in for the way back to the model.
    plugin_common::bindParameterPairToOverlay(
        x, y, o, [o](const plugin_common::Percentage2& v) { o->setKnobPosition(v); },
        [o](const plugin_common::Percentage2& v) { o->setKnobPositionDefault(v); },
        o->knobPositionSignals(), m,
        plugin_common::onImageControlCommandName(name(), i18n::translate(literal("Position"))),
        false);
    plugin_common::showDebugParameterNotification(x, y, m, connectorsOf(o->knobPositionSignals()));
    return control.release();
}

// Always varies the slider's parameter, and the position where the kind has one; for dirt that is
// strengthScratch, posXScratch and posYScratch. The amount applies to these floats only, as the
// texture choice takes none.
void TextureEffectModule::randomize(bool changeTexture, float amount) {
    Names names = {literal(_kind.slider)};
    if (_kind.positionX) {
        names.insert(literal(_kind.positionX));
        names.insert(literal(_kind.positionY));
    }
    randomizeFloatParameters(names, amount);
    if (changeTexture) {
        randomizeIntParameters({literal(_kind.combo)});
    }
}

}  // namespace lumo::sorrel
