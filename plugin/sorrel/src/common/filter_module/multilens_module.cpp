/*
 * Builds a multi-lens filter module: a panel of buttons and sliders, and an overlay for placing
 * the sub-images. Both sides work on the model, and the integer parameter for the layout steers
 * them: a layout button writes it, and its change signal updates the checked button, the overlay's
 * frames and the overlay's layout. Geometry parameters exist per layout and sub-image, and all of
 * them are bound when the overlay is created, so a layout change needs no new bindings. Frames are
 * computed from the layout number, and are set again when the user interface is built or the
 * controls are shown.
 */
#include "plugin/sorrel/src/common/filter_module/multilens_module.h"

#include <vector>

#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "filters/Multilens.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ToggleButtonGroup.h"
#include "plugin/common/gui/KeyboardFocusChangeLayout.h"
#include "plugin/common/gui/overlay/multi_lens_simple_overlay.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filter_module_ui/discrete_labeled_slider.h"
#include "plugin/sorrel/src/common/filtering/MultilensModel.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;
using plugin_common::MultilensSimpleOverlay;
using Vecf = MultilensSimpleOverlay::Vecf;

const char* const kControl = "multi_lens_control";
const char* const kType = "type";
const char* const kBorderType = "borderType";
constexpr int kLayouts = MultilensModel::kLayouts;
constexpr int kSubImages = MultilensModel::kSubImages;

// The position in this table is the stored layout value: clicking button k writes k to the type
// parameter, so the order must match the model's layouts.
const char* const kLayoutIcons[kLayouts] = {"MultiLensIcon3x1", "MultiLensIcon1x3",
                                            "MultiLensIcon4x1", "MultiLensIcon1x4",
                                            "MultiLensIcon2x2"};
// The position is again the stored value, here 0 for white, 1 for black and 2 for none;
// kBorderTips has to keep the same order.
const char* const kBorderIcons[] = {"FrameBorderIconWhite", "FrameBorderIconBlack",
                                    "FrameBorderIconNone"};
const char* const kBorderTips[] = {"Click to select a white border",
                                   "Click to select a black border", "Click to select no border"};

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// A row of the panel that holds the connections from the model to its widgets, so that they
// end with the panel.
class FrameLayoutWithConnections : public gui::FrameLayout {
public:
    FrameLayoutWithConnections() : gui::FrameLayout(false, true) { setAutoResize(true); }
    // Cuts the connections in the destructor body, while the child widgets that their handlers
    // point to still exist; the base class, which holds the children, is destroyed afterwards.
    ~FrameLayoutWithConnections() override { connections.clear(); }

    std::vector<plugin_common::ScopedConnection> connections;
};

// A group of one toggle button per entry, with the given icons, `columns` to a row.
gui::MultiToggleButtonGroup* iconGroup(const char* const* icons, size_t count, size_t columns,
                                       gui::Widget::Vec size) {
    auto* group = new gui::MultiToggleButtonGroup(count, literal("ToggleButtonSimpleBG"), true,
                                                  literal("Button"));
    group->setColumns(columns);
    group->setMinimumSize(size);
    group->setMaximumSize(size);
    for (size_t k = 0; k < count; ++k) {
        group->setButtonOverlayPart(literal(icons[k]), k);
    }
    return group;
}

// Checks button `index` when the group has it; another index leaves the buttons as they are.
void checkButton(gui::MultiToggleButtonGroup* group, int index) {
    if (index < 0 || static_cast<size_t>(index) >= group->buttonCount()) {
        LUMO_LOGF(WARNING, "Multi-lens: no button for the stored value %*") % index;
        return;
    }
    if (!group->isButtonChecked(static_cast<size_t>(index))) {
        group->checkOnly(static_cast<size_t>(index));
    }
}

// Tolerates two gaps: a parameter the model does not have, and one for which `create` gives no
// widget. Either way the panel gets no row.
void addParameterWidget(filtermodule::ParameterBase* p, gui::FrameLayout* panel,
                        gui::Widget* (*create)(filtermodule::ParameterBase*)) {
    if (!p) {
        return;
    }
    if (gui::Widget* w = create(p)) {
        panel->addOwnedWidget(w, gui::FrameLayout::Top, 0, 0, 0, -1, 0);
    }
}

}  // namespace

// Turns each lens's centre and size into two opposite corners. A centre of (0.5, 0.25) and a size
// of (0.5, 0.5), for example, give (0.25, 0) and (0.75, 0.5).
std::vector<MultilensSimpleOverlay::Rect> multilensFrames(int type) {
    // The range is tested before lensCount() is called, so a stored value outside the table ends
    // as an empty list.
    const int count = type >= 0 && type < kLayouts ? filtering::Multilens::lensCount(type) : 0;
    std::vector<MultilensSimpleOverlay::Rect> frames;
    for (int i = 0; i < count; ++i) {
        const math::Vec2f c = filtering::Multilens::lensCenter(type, i);
        const math::Vec2f s = filtering::Multilens::lensSize(type);
        frames.emplace_back(gui::Widget::Vec(c.x - s.x * 0.5, c.y - s.y * 0.5),
                            gui::Widget::Vec(c.x + s.x * 0.5, c.y + s.y * 0.5));
    }
    return frames;
}

filtermodule::IFilterModule::Ptr createMultilensModule(const String& id) {
    util::SharedPtr<MultilensModule> module(new MultilensModule);
    module->initialize(id);
    return module;
}

void MultilensModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    setModel(util::SharedPtr<filtermodule::FilterModel>(new MultilensModel));
    registerOnImageControl(literal(kControl), [this] { return createLensControl(); });
    addStandardBehaviorOnImageControl(literal(kControl));
}

// Falls back to layout 0 when the model has no such parameter. The stored number is returned as it
// is; multilensFrames() does the range test.
int MultilensModule::layout() {
    const auto* type = model()->getValue<int>(literal(kType));
    return type ? type->get() : 0;
}

// The cast gives null for a control of another type, and the assertion need not stop the program,
// so callers have to allow for a null result.
MultilensSimpleOverlay* MultilensModule::lensControl() {
    auto* control = dynamic_cast<MultilensSimpleOverlay*>(onImageControl(literal(kControl)));
    LUMO_ASSERT_MSG(control,
                    "Expected that multi-lens module registered a "
                    "MultilensSimpleOverlay as on-image control.");
    return control;
}

void MultilensModule::updateFrames(MultilensSimpleOverlay* control) {
    if (!control) {
        LUMO_FAIL("multi_lens_oic");
        return;
    }
    control->setSubimageRects(multilensFrames(layout()));
}

plugin_common::OICInterface* MultilensModule::createLensControl() {
    std::unique_ptr<MultilensSimpleOverlay> control =
        createModuleControl<MultilensSimpleOverlay>("MultiLensControl");
    if (!control) {
        return nullptr;
    }
    MultilensSimpleOverlay* o = control.get();
    filtermodule::FilterModel* m = model().get();
    // The connection is handed to the overlay, whose pointer the handler captures, so the two end
    // together.
    if (auto* type = m->getValue<int>(literal(kType))) {
        o->addConnection(
            plugin_common::scoped(type->changed().connect([this, o] { updateFrames(o); })));
    }
    plugin_common::followParameterWithOverlay<int>(
        literal(kType), o, [o](float v) { o->setLayout(v); }, m, false);
    // The number is filled in per sub-image below, counted from 1: j = 0 reads "Position Subimage
    // 1" before translation.
    const String position = i18n::translate(literal("Position Subimage %*"));
    // Binds every layout's sub-images, not just those of the current one. Each pair (t, j) has its
    // own four parameters and its own signals, so the values of a hidden layout stay tied while
    // another is shown.
    for (int t = 0; t < kLayouts; ++t) {
        for (int j = 0; j < kSubImages; ++j) {
            const String x = multilensKey("posX", j, t);
            const String y = multilensKey("posY", j, t);
            const String scale = multilensKey("scaleFactor", j, t);
            const String angle = multilensKey("angle", j, t);
            const String step = plugin_common::onImageControlCommandName(
                name(), text::FormatStream(position.c_str()).add(text::itostr(j + 1, 10)).string());
            plugin_common::bindParameterPairToOverlay(
                x, y, o, [o, t, j](const Vecf& v) { o->setSubimageCenter(t, j, v); },
                [o, t, j](const Vecf& v) { o->setSubimageCenterDefault(t, j, v); },
                o->subimageCenterSignals(t, j), m, step, true);
            plugin_common::bindParameterToOverlay<float>(
                scale, o, [o, t, j](float v) { o->setSubimageScale(t, j, v); },
                [o, t, j](float v) { o->setSubimageScaleDefault(t, j, v); },
                o->subimageScaleSignals(t, j), m, false);
            plugin_common::bindParameterToOverlay<float>(
                angle, o, [o, t, j](float v) { o->setSubimageRotation(t, j, v); },
                [o, t, j](float v) { o->setSubimageRotationDefault(t, j, v); },
                o->subimageRotationSignals(t, j), m, false);
            plugin_common::showParameterChangeNotification(
                scale, m, connectorsOf(o->subimageScaleSignals(t, j)));
            plugin_common::showDebugParameterNotification(
                x, y, m, connectorsOf(o->subimageCenterSignals(t, j)));
            plugin_common::showDebugParameterNotification(
                angle, m, connectorsOf(o->subimageRotationSignals(t, j)));
        }
    }
    return control.release();
}

// Sets the frames before the panel is built, and offers the overlay to the caller only when there
// is one; without it the panel is still returned.
OrlenFilterModule::UserInterface MultilensModule::createUserInterface() {
    MultilensSimpleOverlay* control = lensControl();
    updateFrames(control);
    UserInterface ui{createPanel(), {}};
    if (control) {
        ui.controls.push_back(control);
    }
    return ui;
}

void MultilensModule::showStandardOnImageControls() {
    OrlenFilterModule::showStandardOnImageControls();
    updateFrames(lensControl());
}

gui::Widget* MultilensModule::createLayoutRow() {
    auto* row = new FrameLayoutWithConnections;
    // Five buttons at three to a row need two rows, hence 3 * 63 = 189 by 2 * 55 = 110 for the
    // whole group.
    gui::MultiToggleButtonGroup* group =
        iconGroup(kLayoutIcons, kLayouts, 3, gui::Widget::Vec(3 * 63, 2 * 55));
    group->OnButtonSelected.connect(
        [this](const size_t& k) { model()->setValue<int>(literal(kType), static_cast<int>(k)); });
    // The change signal covers values that come from elsewhere than the buttons, such as
    // randomize(); the direct call after connecting sets the first checked button, as this new
    // connection has not fired yet.
    if (auto* type = model()->getValue<int>(literal(kType))) {
        row->connections.push_back(plugin_common::scoped(
            type->changed().connect([type, group] { checkButton(group, type->get()); })));
        checkButton(group, type->get());
    }
    row->setOwnedClientWidget(group, 0, 0, 0, 0, 0);
    return row;
}

// `borderWidth` may be null, as addModuleSlider() gives null for a parameter the model lacks; the
// buttons then work without it.
gui::Widget* MultilensModule::createBorderRow(gui::Widget* borderWidth) {
    auto* row = new FrameLayoutWithConnections;
    auto* label = new gui::Label;
    label->setCaption(i18n::translate(literal("Border Color")));
    label->setFontName(literal("CaSliderLabelFont"));
    gui::MultiToggleButtonGroup* group = iconGroup(kBorderIcons, 3, 0, gui::Widget::Vec(96, 23));
    group->spacing = 8;
    for (size_t k = 0; k < 3; ++k) {
        group->setButtonToolTip(i18n::translate(literal(kBorderTips[k])), k);
    }
    group->OnButtonSelected.connect([this](const size_t& k) {
        model()->setValue<int>(literal(kBorderType), static_cast<int>(k));
    });
    if (auto* border = model()->getValue<int>(literal(kBorderType))) {
        const auto follow = [border, group, borderWidth] {
            checkButton(group, border->get());
            if (borderWidth) {
                // Values 0 and 1 are the two colours and keep the width slider usable; 2, no
                // border, disables it.
                borderWidth->setEnabled(border->get() <= 1);
            }
        };
        row->connections.push_back(plugin_common::scoped(border->changed().connect(follow)));
        follow();
    }
    row->addOwnedWidget(label, gui::FrameLayout::Left, 0, 0, 0, 0, 0);
    row->addOwnedWidget(group, gui::FrameLayout::Right, 0, 0, 0, 0, 0);
    return row;
}

gui::Widget* MultilensModule::createPanel() {
    auto* panel = asModulePanel(new plugin_common::KeyboardFocusChangeLayout(false, true));
    filtermodule::FilterModel* m = model().get();
    panel->addOwnedWidget(createLayoutRow(), gui::FrameLayout::Top, 0, 0, 5, 15, 0);
    // The border row follows the width slider below it, which exists only once it is added.
    const size_t borderRow = panel->entries().size();
    gui::Widget* borderWidth = addModuleSlider("borderWidth", m, panel);
    // borderRow was counted before the slider was added, so the row lands above it: if the layout
    // row is the sole entry then, the index is 1 and the slider moves to 2.
    panel->insertOwnedWidget(borderRow, createBorderRow(borderWidth), gui::FrameLayout::Top, 0, 0,
                             5, 15, 0);
    addModuleSlider("vignette", m, panel);
    addModuleSlider("jitter", m, panel);
    addParameterWidget(m->findParameter(literal("random_seed")), panel,
                       detail::DiscreteLabeledSlider::create);
    // Adds sliders for the geometry parameters of all layouts, four for each layout and sub-image;
    // in other builds these are set through the overlay.
    if (plugin_common::GlobalConfiguration::isDeveloperBuild()) {
        for (int t = 0; t < kLayouts; ++t) {
            for (int j = 0; j < kSubImages; ++j) {
                for (const char* base : {"scaleFactor", "angle", "posX", "posY"}) {
                    addParameterWidget(m->findParameter(multilensKey(base, j, t)), panel,
                                       filtermodule::createSlider);
                }
            }
        }
    }
    return panel;
}

void MultilensModule::randomize(bool includeDiscrete, float amount) {
    if (includeDiscrete) {
        randomizeIntParameters({literal(kType), literal(kBorderType)});
    }
    // Read after the integer parameters have been drawn, so that the geometry varied below belongs
    // to the new layout. Taking it earlier would vary sub-images that are no longer shown.
    const int t = layout();
    Names names = {literal("borderWidth"), literal("vignette"), literal("jitter")};
    for (int j = 0; j < kSubImages; ++j) {
        // The angles are left out, so sub-images keep their rotation.
        for (const char* base : {"scaleFactor", "posX", "posY"}) {
            names.insert(multilensKey(base, j, t));
        }
    }
    randomizeFloatParameters(names, amount);
}

}  // namespace lumo::sorrel
