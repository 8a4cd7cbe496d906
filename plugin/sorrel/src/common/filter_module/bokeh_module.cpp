/*
 * Ties the bokeh blur's panel and its two on-image controls to one filter model, which holds the
 * settings. Widgets and overlays write their edits to the model, and its change signals bring the
 * style buttons, preview, sliders and front overlay up to date. initialize() has to run first,
 * because it sets the model and registers the factories from which createUserInterface() gets the
 * controls. Both controls are fetched for every panel, but only that of the current style is
 * handed out or brought to the front. The callbacks hold raw pointers to the module and its
 * widgets, so their connections are kept as members and replaced or cut with them.
 */
#include "plugin/sorrel/src/common/filter_module/bokeh_module.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "filters/Dezoraza.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ToggleButtonGroup.h"
#include "imaging/SimpleImageSource.h"
#include "plugin/common/gui/KeyboardFocusChangeLayout.h"
#include "plugin/common/gui/overlay/BokehEllipseOverlay.h"
#include "plugin/common/gui/overlay/TiltShiftOverlay.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filtering/BokehModel.h"
#include "plugin/sorrel/src/common/gui/spinbox.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;
using plugin_common::BokehEllipseOverlay;
using plugin_common::TiltShiftOverlay;

// Each key serves both to register a control's factory and to fetch the control, so both uses must
// stay on the same constant.
const char* const kEllipseControl = "bokeh_ellipse_control";
const char* const kTiltShiftControl = "bokeh_tilt_shift_control";
const char* const kStyle = "radius_mode";
const char* const kDezorazaType = "dezorazaType";
// Valid types run from 0 to this count less one. The first and the last are special: they limit
// which shape sliders are enabled and which shape values are randomized.
constexpr int kDezorazaTypes = filtering::kDezorazaTypeCount;

// The callers pass string literals, whose storage lasts as long as the program; keep to that,
// since the String is tagged as static memory.
String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// The fallback covers both a null model and a parameter the model lacks, so a preview can be drawn
// in either case.
float floatValue(filtermodule::FilterModel* m, const char* name, float fallback) {
    const auto* v = m ? m->getValue<float>(literal(name)) : nullptr;
    return v ? v->get() : fallback;
}

// The dezoraza of the current settings as the spin box shows it.
OrlenSpinbox::ImagePtr dezorazaPreview(int type, float rotation, float variation, int samples) {
    const float white[4] = {1.0f, 1.0f, 1.0f, 0.41f};
    // At least one sample is asked for, because the scaled count from refreshDezorazaPreview() can
    // truncate to 0: a scale of 0.1 gives 0.5, then 0, and is raised to 1 here.
    const util::SharedPtr<imaging::ImageTile> tile =
        filtering::renderDezoraza(type, 20, 5, std::max(samples, 1), white, rotation, variation);
    return imaging::Image::create(imaging::SimpleImageSource::create(tile));
}

// The result is borrowed from the application controller, so callers fetch it anew for each use
// instead of storing it. It is null without a controller, and each caller has to check for that.
plugin_common::OverlayManager* overlayManager() {
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    return controller ? controller->overlayManager.get() : nullptr;
}

}  // namespace

filtermodule::IFilterModule::Ptr createBokehModule(const String& id) {
    // The shared pointer owns the module before initialize() runs, so the module is released even
    // if that call throws.
    util::SharedPtr<BokehModule> module(new BokehModule);
    module->initialize(id);
    return module;
}

BokehModule::~BokehModule() {
    if (plugin_common::OverlayManager* overlays = overlayManager()) {
        // The loop goes over the addresses of the ids so that it can reset the members themselves.
        // An id of 0 means the list was never pushed and there is nothing to remove.
        for (plugin_common::OverlayManager::Id* id :
             {&_ellipseOverlayListId, &_tiltShiftOverlayListId}) {
            if (*id != 0) {
                overlays->removeOverlayList(*id);
                *id = 0;
            }
        }
    }
    // The callbacks behind these connections capture this module, so they are cut while it is
    // still whole.
    _radiusModeConnection = {};
    _panelConnections.clear();
    _styleConnection = {};
}

// The model is set before the factories are registered because both of them bind their overlay to
// model(), and before the style listener because that listens to one of its values.
void BokehModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    util::SharedPtr<filtermodule::FilterModel> model(new BokehModel);
    setModel(model);
    // The factories go through virtual methods, so a subclass that overrides one has its own
    // control registered here.
    registerOnImageControl(literal(kEllipseControl), [this] { return createEllipseControl(); });
    registerOnImageControl(literal(kTiltShiftControl), [this] { return createTiltShiftControl(); });
    // Without the style parameter there is nothing to listen to, and isEllipseStyle() then stays
    // true.
    if (auto* style = model->getValue<int>(literal(kStyle))) {
        _radiusModeConnection =
            plugin_common::scoped(style->changed().connect([this] { onRadiusModeChanged(); }));
    }
}

bool BokehModule::isEllipseStyle() {
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    const auto* style = m ? m->getValue<int>(literal(kStyle)) : nullptr;
    // A missing model or parameter counts as the ellipse, so callers get a usable style in every
    // case.
    return !style || style->get() == 0;
}

int BokehModule::dezorazaType() {
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    const auto* type = m ? m->getValue<int>(literal(kDezorazaType)) : nullptr;
    // A stored 14 is read as 10 and a stored -3 as 0, which keeps the stepping and the first and
    // last type tests within range. The stored value itself is left as it is.
    return type ? std::clamp(type->get(), 0, kDezorazaTypes - 1) : 0;
}

void BokehModule::selectPreviousDezorazaType() {
    // The count is added before the remainder is taken because C++ would give -1 for -1 % 11. From
    // type 0 this computes (0 + 11 - 1) % 11 = 10, so the step wraps to the last shape.
    model()->setValue<int>(literal(kDezorazaType),
                           (dezorazaType() + kDezorazaTypes - 1) % kDezorazaTypes);
}

void BokehModule::selectNextDezorazaType() {
    // From type 10 this gives 11 % 11 = 0. Only the model is written; the preview and sliders
    // follow through the connections made in createPanel().
    model()->setValue<int>(literal(kDezorazaType), (dezorazaType() + 1) % kDezorazaTypes);
}

OrlenFilterModule::UserInterface BokehModule::createUserInterface() {
    // Both controls are needed here whatever the style, since the panel links its sliders to each
    // of them.
    plugin_common::OICInterface* ellipse = onImageControl(literal(kEllipseControl));
    plugin_common::OICInterface* tiltShift = onImageControl(literal(kTiltShiftControl));
    UserInterface ui{createPanel(ellipse, tiltShift), {}};
    // A control that could not be created is null and is left out of the list.
    if (plugin_common::OICInterface* shown = isEllipseStyle() ? ellipse : tiltShift) {
        ui.controls.push_back(shown);
    }
    return ui;
}

gui::Widget* BokehModule::createStyleRow() {
    auto* row = new gui::FrameLayout(false, true);
    row->setAutoResize(true);
    auto* label = new gui::Label;
    label->setCaption(i18n::translate(literal("Bokeh Style")));
    label->setFontName(literal("BrSliderLabelFont"));
    // The button index is also the stored style: 0 for the ellipse, 1 for tilt shift. Icons,
    // tooltips and the click handler below rely on that order.
    auto* group = new gui::MultiToggleButtonGroup(2, literal("TopBarToggleGroupButton"), true,
                                                  literal("Button"));
    group->setAutoResize(true);
    group->setMinimumSize(gui::Widget::Vec(60, 18));
    group->setMaximumSize(gui::Widget::Vec(60, 18));
    group->spacing = 8;
    group->setButtonOverlayPart(literal("BokehOverlayEllipseButtonIcon"), 0);
    group->setButtonToolTip(i18n::translate(literal("Apply Ellipse")), 0);
    group->setButtonOverlayPart(literal("BokehOverlayTiltShiftButtonIcon"), 1);
    group->setButtonToolTip(i18n::translate(literal("Apply Tilt Shift")), 1);
    // A click only writes the model. The change then comes back through syncStyleButtons(), which
    // finds the button already checked and stops there.
    group->OnButtonSelected.connect([this](const size_t& index) {
        model()->setValue<int>(literal(kStyle), static_cast<int>(index));
    });
    if (auto* style = model()->getValue<int>(literal(kStyle))) {
        // The callback holds this row's button group by raw pointer. Assigning the member replaces
        // the connection of an earlier row, so only the newest group is kept in step.
        _styleConnection = plugin_common::scoped(
            style->changed().connect([this, group] { syncStyleButtons(group); }));
    }
    row->addOwnedWidget(label, gui::FrameLayout::Left, 0, 0, 0, 0, 12);
    row->addOwnedWidget(group, gui::FrameLayout::Right, 0, 0, 0, 0, 0);
    // The signal reports later changes only, so the button for the present style has to be checked
    // once by hand.
    syncStyleButtons(group);
    return row;
}

void BokehModule::syncStyleButtons(gui::MultiToggleButtonGroup* group) {
    const size_t index = isEllipseStyle() ? 0 : 1;
    // The test avoids selecting a button that is already checked, which matters when the change
    // began with a click on that same button.
    if (!group->isButtonChecked(index)) {
        group->checkOnly(index);
    }
}

gui::Widget* BokehModule::createPanel(plugin_common::OICInterface* ellipse,
                                      plugin_common::OICInterface* tiltShift) {
    auto* panel = asModulePanel(new plugin_common::KeyboardFocusChangeLayout(false, true));
    panel->addOwnedWidget(createStyleRow(), gui::FrameLayout::Top, 0, 0, 10, 10, 0);
    filtermodule::FilterModel* m = model().get();
    // These two sliders apply to both styles, so each is linked to both controls, skipping a
    // control that is null.
    for (const char* name : {"radius", "gamma"}) {
        if (gui::Widget* slider = addModuleSlider(name, m, panel)) {
            for (plugin_common::OICInterface* control : {ellipse, tiltShift}) {
                if (control) {
                    plugin_common::linkSliderToOnImageControl(control, slider);
                }
            }
        }
    }

    auto* spinbox = new OrlenSpinbox;
    // The spin box has no parent yet, so a fixed 5 samples is used, which is what
    // refreshDezorazaPreview() computes at scale 1. The 180 added to the rotation must match the
    // one there, or the shape would jump at the first change.
    spinbox->setImage(dezorazaPreview(dezorazaType(),
                                      floatValue(m, "dezorazaRotation", 0.0f) + 180.0f,
                                      floatValue(m, "dezorazaParameter", 0.0f), 5));
    spinbox->previousClicked.connect([this] { selectPreviousDezorazaType(); });
    spinbox->nextClicked.connect([this] { selectNextDezorazaType(); });

    auto* sliders = new gui::FrameLayout(false, true);
    sliders->setAutoResize(true);
    // Slot 0 is the rotation and slot 1 the variation, in the order of the names below. A slot
    // stays null when the model lacks the parameter, and the later code accepts that.
    gui::Widget* shapeSliders[2] = {nullptr, nullptr};
    const char* const shapeNames[2] = {"dezorazaRotation", "dezorazaParameter"};
    for (int i = 0; i < 2; ++i) {
        if (filtermodule::ParameterBase* p =
                m ? m->findParameter(literal(shapeNames[i])) : nullptr) {
            shapeSliders[i] = filtermodule::createSlider(p);
        }
        if (shapeSliders[i]) {
            sliders->addOwnedWidget(shapeSliders[i], gui::FrameLayout::Top, 0, 0, 0, 0, 0);
        }
    }
    auto* row = new gui::FrameLayout(false, true);
    row->setAutoResize(true);
    row->addOwnedWidget(spinbox, gui::FrameLayout::Left, 0, 15, 0, 0, 0);
    row->setOwnedClientWidget(sliders, 0, 0, 0, 0, 0);
    panel->addOwnedWidget(row, gui::FrameLayout::Top, 0, 0, 19, 6, 0);
    // Sets the enabled state for the type already stored, since the connections below act only on
    // later changes.
    updateDezorazaSliders(shapeSliders[0], shapeSliders[1]);

    // Connections of an earlier panel hold raw pointers to that panel's widgets, so they are
    // dropped before those of the new one are added.
    _panelConnections.clear();
    gui::Widget* rotation = shapeSliders[0];
    gui::Widget* variation = shapeSliders[1];
    // A new type affects both the picture and which sliders apply, hence two connections. The
    // rotation and variation values further down affect the picture only.
    if (auto* type = m ? m->getValue<int>(literal(kDezorazaType)) : nullptr) {
        _panelConnections.push_back(plugin_common::scoped(
            type->changed().connect([this, spinbox] { refreshDezorazaPreview(spinbox); })));
        _panelConnections.push_back(plugin_common::scoped(type->changed().connect(
            [this, rotation, variation] { updateDezorazaSliders(rotation, variation); })));
    }
    for (const char* name : shapeNames) {
        if (auto* value = m ? m->getValue<float>(literal(name)) : nullptr) {
            _panelConnections.push_back(plugin_common::scoped(
                value->changed().connect([this, spinbox] { refreshDezorazaPreview(spinbox); })));
        }
    }
    return panel;
}

void BokehModule::refreshDezorazaPreview(OrlenSpinbox* spinbox) {
    filtermodule::FilterModel* m = model().get();
    // The sample count follows the on-screen scale so that the preview keeps its detail when
    // enlarged. The cast drops the fraction: scale 1.5 gives 7.5 and so 7, scale 2 gives 10.
    const double scale = spinbox->globalTransform().scale().x;
    spinbox->setImage(
        dezorazaPreview(dezorazaType(), floatValue(m, "dezorazaRotation", 0.0f) + 180.0f,
                        floatValue(m, "dezorazaParameter", 0.0f), static_cast<int>(5.0 * scale)));
}

// Type 0 enables neither slider, the last type only the rotation, and those between enable both.
// With eleven types, 10 gets the rotation alone and 1 to 9 get both. randomize() follows the same
// rule, so change the two together.
void BokehModule::updateDezorazaSliders(gui::Widget* rotation, gui::Widget* variation) {
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    const bool known = m && m->getValue<int>(literal(kDezorazaType));
    const int type = dezorazaType();
    if (rotation) {
        rotation->setEnabled(known && type != 0);
    }
    if (variation) {
        variation->setEnabled(known && type != 0 && type != kDezorazaTypes - 1);
    }
}

plugin_common::OICInterface* BokehModule::createEllipseControl() {
    // The unique pointer holds the overlay while the bindings are made, so a throw on the way
    // frees it. release() at the end hands ownership to the caller.
    std::unique_ptr<BokehEllipseOverlay> control =
        createModuleControl<BokehEllipseOverlay>("EllipseControlRoundedGrab");
    if (!control) {
        return nullptr;
    }
    BokehEllipseOverlay* o = control.get();
    filtermodule::FilterModel* m = model().get();
    auto describe = [this](const char* label) {
        return plugin_common::onImageControlCommandName(name(), i18n::translate(literal(label)));
    };
    // Each binding gives the overlay one setter for the value and one for the default, and takes
    // the overlay's own signals for the way back. The setters capture the raw overlay pointer.
    plugin_common::bindParameterPairToOverlay(
        literal("centerX"), literal("centerY"), o,
        [o](plugin_common::Percentage2 v) { o->setCenterPosition(v); },
        [o](plugin_common::Percentage2 v) { o->setCenterPositionDefault(v); },
        o->centerPositionSignals(), m, describe("Center Position"), false);
    // The two inner radii are bound as one pair because the overlay takes them in a single
    // setRadii() call.
    plugin_common::bindParameterPairToOverlay(
        literal("innerRadiusX"), literal("innerRadiusY"), o,
        [o](plugin_common::Percentage2 v) { o->setRadii(v); },
        [o](plugin_common::Percentage2 v) { o->setRadiiDefault(v); }, o->radiiSignals(), m,
        describe("Protect Center"), false);
    plugin_common::bindParameterToOverlay<float>(
        literal("outerRadiusFactor"), o, [o](float v) { o->setOuterRadius(v); },
        [o](float v) { o->setOuterRadiusDefault(v); }, o->outerRadiusSignals(), m, false);
    // "alpha" is the rotation of the control here, not an opacity. It and the centre are also
    // bound by createTiltShiftControl(), so position and angle carry over when the style changes.
    plugin_common::bindParameterToOverlay<float>(
        literal("alpha"), o, [o](float v) { o->setRotation(v); },
        [o](float v) { o->setRotationDefault(v); }, o->rotationSignals(), m, true);
    plugin_common::showParameterChangeNotification(i18n::translate(literal("Protect Center")),
                                                   literal("innerRadiusX"), literal("innerRadiusY"),
                                                   m, connectorsOf(o->radiiSignals()));
    plugin_common::showParameterChangeNotification(literal("outerRadiusFactor"), m,
                                                   connectorsOf(o->outerRadiusSignals()));
    // Centre and rotation are reported through the debug notification only, unlike the radii
    // above.
    plugin_common::showDebugParameterNotification(literal("centerX"), literal("centerY"), m,
                                                  connectorsOf(o->centerPositionSignals()));
    plugin_common::showDebugParameterNotification(literal("alpha"), m,
                                                  connectorsOf(o->rotationSignals()));
    return control.release();
}

plugin_common::OICInterface* BokehModule::createTiltShiftControl() {
    std::unique_ptr<TiltShiftOverlay> control =
        createModuleControl<TiltShiftOverlay>("TiltShiftControl");
    if (!control) {
        return nullptr;
    }
    TiltShiftOverlay* o = control.get();
    filtermodule::FilterModel* m = model().get();
    auto describe = [this](const char* label) {
        return plugin_common::onImageControlCommandName(name(), i18n::translate(literal(label)));
    };
    plugin_common::bindParameterPairToOverlay(
        literal("centerX"), literal("centerY"), o,
        [o](plugin_common::Percentage2 v) { o->setCenter(v); },
        [o](plugin_common::Percentage2 v) { o->setCenterDefault(v); }, o->centerConnector(), m,
        describe("Center Position"), false);
    // Both parameters are bound to one outer distance, so a drag moves the two sides of the band
    // together. "upper" stands for the outer distance, and "lower" in the next binding for the
    // inner one.
    plugin_common::bindParametersToOverlay(
        {literal("upperRadiusPositive"), literal("upperRadiusNegative")}, o,
        [o](float v) { o->setOuterDistance(v); }, [o](float v) { o->setOuterDistanceDefault(v); },
        o->outerDistanceConnector(), m, describe("Transition"), false);
    plugin_common::bindParametersToOverlay(
        {literal("lowerRadiusPositive"), literal("lowerRadiusNegative")}, o,
        [o](float v) { o->setInnerDistance(v); }, [o](float v) { o->setInnerDistanceDefault(v); },
        o->innerDistanceConnector(), m, describe("Protect Center"), false);
    plugin_common::bindParameterToOverlay<float>(
        literal("alpha"), o, [o](float v) { o->setRotation(v); },
        [o](float v) { o->setRotationDefault(v); }, o->rotationConnector(), m, true);
    // Naming one parameter of the pair is enough, since both are bound to the same distance.
    plugin_common::showParameterChangeNotification(i18n::translate(literal("Transition")),
                                                   literal("upperRadiusPositive"), m,
                                                   connectorsOf(o->outerDistanceConnector()));
    plugin_common::showParameterChangeNotification(i18n::translate(literal("Protect Center")),
                                                   literal("lowerRadiusPositive"), m,
                                                   connectorsOf(o->innerDistanceConnector()));
    plugin_common::showDebugParameterNotification(literal("centerX"), literal("centerY"), m,
                                                  connectorsOf(o->centerConnector()));
    plugin_common::showDebugParameterNotification(literal("alpha"), m,
                                                  connectorsOf(o->rotationConnector()));
    return control.release();
}

void BokehModule::showStandardOnImageControls() {
    showCurrentStyleControl();
}

void BokehModule::showCurrentStyleControl() {
    const bool ellipse = isEllipseStyle();
    plugin_common::OICInterface* control =
        onImageControl(literal(ellipse ? kEllipseControl : kTiltShiftControl));
    plugin_common::OverlayManager* overlays = overlayManager();
    // Returning here leaves the id at 0, so the next call tries to push the list again.
    if (!overlays || !control) {
        return;
    }
    // A reference is needed because the id of a newly pushed list must be stored in the member.
    // Later calls then raise that list instead of pushing a second one, and the destructor can
    // remove it. The other style's list is not removed here.
    plugin_common::OverlayManager::Id& id =
        ellipse ? _ellipseOverlayListId : _tiltShiftOverlayListId;
    if (id == 0) {
        id = overlays->pushOverlayList({control});
    } else {
        overlays->pushOverlayListToFront(id);
    }
    control->setActive(true);
}

void BokehModule::onRadiusModeChanged() {
    plugin_common::OverlayManager* overlays = overlayManager();
    const plugin_common::OverlayManager::Id front = overlays ? overlays->frontOverlayListId() : 0;
    // The overlay is switched only while one of this module's own lists is in front, so a style
    // change made elsewhere does not cover another list. The test for 0 is needed because a list
    // not yet pushed also has id 0 and would match an empty front.
    if (front != 0 && (front == _ellipseOverlayListId || front == _tiltShiftOverlayListId)) {
        showCurrentStyleControl();
    }
}

void BokehModule::randomize(bool includeDiscrete, float amount) {
    // The type is randomized first because the choice of shape values below depends on the type
    // then in force.
    if (includeDiscrete) {
        randomizeIntParameters({literal(kDezorazaType)});
    }
    Names names{literal("radius"), literal("gamma"), literal("alpha"), literal("centerX"),
                literal("centerY")};
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    // Shape values are added only where the type enables their slider: type 0 adds neither, type
    // 10 adds the rotation alone, type 4 adds both.
    if (m && m->getValue<int>(literal(kDezorazaType))) {
        const int type = dezorazaType();
        if (type != 0) {
            names.insert(literal("dezorazaRotation"));
        }
        if (type != 0 && type != kDezorazaTypes - 1) {
            names.insert(literal("dezorazaParameter"));
        }
    }
    randomizeFloatParameters(names, amount);
}

}  // namespace lumo::sorrel
