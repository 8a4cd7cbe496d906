/*
 * Builds a blur module with a strength slider, a button for adding points and an overlay that
 * edits up to eight directional blur points on the image. initialize() sets the model and
 * registers the overlay's factory, which binds the overlay's values to model parameters and asks
 * for messages when they change. The panel and the overlay do not hold each other: the button
 * emits the module's signal, and the overlay's handler for it starts or cancels adding a point.
 */
#include "plugin/sorrel/src/common/filter_module/multi_directional_blur_module.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/common/gui/overlay/multi_directional_blur_overlay.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filtering/BlurModels.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;
using plugin_common::MultiDirectionalBlurOverlay;
using Vecf = MultiDirectionalBlurOverlay::Vecf;

const char* const kControl = "multi_directional_blur_control";
// Bounds the binding loop: points are numbered 0 to 7, and the same number goes into their
// parameter names.
constexpr size_t kBlurPoints = 8;

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// Per-point names go through multiDirectionalBlurKey(), so createBlurControl() and randomize()
// cannot drift apart in how they spell them.
String indexed(const char* name, size_t i) {
    return multiDirectionalBlurKey(name, static_cast<int>(i));
}

}  // namespace

filtermodule::IFilterModule::Ptr createMultiDirectionalBlurModule(const String& id) {
    util::SharedPtr<MultiDirectionalBlurModule> module(new MultiDirectionalBlurModule);
    module->initialize(id);
    return module;
}

void MultiDirectionalBlurModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    setModel(util::SharedPtr<filtermodule::FilterModel>(new MultiDirectionalBlurModel));
    registerOnImageControl(literal(kControl), [this] { return createBlurControl(); });
    addStandardBehaviorOnImageControl(literal(kControl));
}

plugin_common::OICInterface* MultiDirectionalBlurModule::createBlurControl() {
    std::unique_ptr<MultiDirectionalBlurOverlay> control =
        createModuleControl<MultiDirectionalBlurOverlay>("MotionBlurControl");
    if (!control) {
        return nullptr;
    }
    MultiDirectionalBlurOverlay* o = control.get();
    filtermodule::FilterModel* m = model().get();
    const String angleStrength = i18n::translate(literal("Angle / Strength"));
    const String protectCenter = i18n::translate(literal("Protect Center"));

    plugin_common::bindParameterPairToOverlay(
        literal("innerRadiusX"), literal("innerRadiusY"), o,
        [o](const Vecf& v) { o->setProtectCenter(v); },
        [o](const Vecf& v) { o->setProtectCenterDefault(v); }, o->protectCenterConnector(), m,
        plugin_common::onImageControlCommandName(name(), protectCenter), false);
    plugin_common::bindParameterToOverlay<float>(
        literal("outerRadiusFactor"), o, [o](float v) { o->setTransition(v); },
        [o](float v) { o->setTransitionDefault(v); }, o->transitionConnector(), m, false);
    plugin_common::bindParameterToOverlay<float>(
        literal("alpha"), o, [o](float v) { o->setRotation(v); },
        [o](float v) { o->setRotationDefault(v); }, o->rotationConnector(), m, true);

    // Made before the loop because the eight points share the same two command texts; no point
    // number appears in them.
    const String placeCenter =
        plugin_common::onImageControlCommandName(name(), i18n::translate(literal("Place Center")));
    const String angleStrengthCommand =
        plugin_common::onImageControlCommandName(name(), angleStrength);
    // Each pass binds one point: its centre as the pair centerX and centerY, its direction as the
    // pair angle and length. The lambdas capture i by value, so every point keeps its own index
    // after the loop ends.
    for (size_t i = 0; i < kBlurPoints; ++i) {
        const String x = indexed("centerX", i);
        const String y = indexed("centerY", i);
        const String angle = indexed("angle", i);
        const String length = indexed("length", i);
        plugin_common::bindParameterPairToOverlay(
            x, y, o, [o, i](const Vecf& v) { o->setVectorCenter(v, i); },
            [o, i](const Vecf& v) { o->setVectorCenterDefault(v, i); }, o->vectorCenterConnector(i),
            m, placeCenter, false);
        plugin_common::bindParameterPairToOverlay(
            angle, length, o, [o, i](const Vecf& v) { o->setVectorAngleLength(v, i); },
            [o, i](const Vecf& v) { o->setVectorAngleLengthDefault(v, i); },
            o->vectorAngleLengthConnector(i), m, angleStrengthCommand, false);
        // Point 0 has no switch, so the overlay counts its switches from the second point:
        // parameter index 1 goes to switch 0, and index 7 to switch 6. Using i for both would
        // shift each switch by one point.
        if (i > 0) {
            const size_t k = i - 1;
            plugin_common::bindParameterToOverlay<int>(
                indexed("onoff", i), o, [o, k](float v) { o->setVectorOnOff(v, k); },
                [o, k](float v) { o->setVectorOnOffDefault(v, k); }, o->vectorOnOffConnector(k), m,
                false);
        }
        plugin_common::showParameterChangeNotification(
            angleStrength, angle, length, m, connectorsOf(o->vectorAngleLengthConnector(i)));
        plugin_common::showDebugParameterNotification(x, y, m,
                                                      connectorsOf(o->vectorCenterConnector(i)));
    }

    // The scoped connection has to be stored: it is cut when its holder is destroyed, so a
    // temporary would drop the handler at once.
    _signalConnections.push_back(
        plugin_common::scoped(_addBlurPointSignal.connect([o](const unsigned long& on) {
            // 1 comes from checking the button and starts placing a point; 0 comes from unchecking
            // it and gives up a pending one.
            if (on != 0) {
                o->beginAddVector();
            } else {
                o->cancelAddVector();
            }
        })));
    o->setUndoTexts(plugin_common::onImageControlCommandName(
                        name(), i18n::translate(literal("Blur Point added"))),
                    plugin_common::onImageControlCommandName(
                        name(), i18n::translate(literal("Blur Point removed"))));

    plugin_common::showParameterChangeNotification(protectCenter, literal("innerRadiusX"),
                                                   literal("innerRadiusY"), m,
                                                   connectorsOf(o->protectCenterConnector()));
    plugin_common::showParameterChangeNotification(literal("outerRadiusFactor"), m,
                                                   connectorsOf(o->transitionConnector()));
    plugin_common::showDebugParameterNotification(literal("alpha"), m,
                                                  connectorsOf(o->rotationConnector()));
    return control.release();
}

OrlenFilterModule::UserInterface MultiDirectionalBlurModule::createUserInterface() {
    return withControl(createPanel(), kControl);
}

// Stacks the strength slider over a row made of the add button and its caption. The widgets are
// created with new and handed to their parent layout by the calls that add them, so the returned
// panel is the one pointer the caller has to take over.
gui::Widget* MultiDirectionalBlurModule::createPanel() {
    auto* panel = asModulePanel(new gui::FrameLayout(false, true));
    addModuleSlider("radius", model().get(), panel);

    auto* button = new plugin_common::DeactivateOnNextClickToggleButton(
        String(), literal("ToggleButton"), literal("Button"), true);
    button->setMinimumSize(gui::Widget::Vec(32, 27));
    button->setMaximumSize(gui::Widget::Vec(32, 27));
    button->setStylePart(literal("AddControlPointBtnBG"));
    button->setIcon(literal("addvector-standard"), gui::Pusher::IconLeft, 0);
    button->setToolTip(i18n::translate(literal("Add a Blur Point")));
    // The handler captures the signal's address and not the module; the signal is a member, so it
    // lasts as long as the module does.
    util::Signal1<unsigned long>* adding = &_addBlurPointSignal;
    button->OnCheckedChanged.connect([adding](const bool& on) { adding->emit(on ? 1ul : 0ul); });

    auto* caption = new gui::Label;
    caption->setFontName(literal("BrSliderLabelFont"));
    caption->setStylePart(literal("ControlDescriptionLabel"));
    caption->setWrapMode(2);
    caption->setCaption(i18n::translate(literal("Add Blur Point")));

    auto* row = new gui::FrameLayout(false, false);
    row->setAutoResize(true);
    row->addOwnedWidget(button, gui::FrameLayout::Left, 0, 6, 0, 0, 0);
    row->setOwnedClientWidget(caption, 0, 0, 0, 0, 0);
    panel->addOwnedWidget(row, gui::FrameLayout::Top, 0, 0, 20, 20, 0);
    return panel;
}

// Ignores the flag. Index 0 is the point without an on/off switch, so the point varied here cannot
// be one that is switched off.
void MultiDirectionalBlurModule::randomize(bool, float amount) {
    randomizeFloatParameters({literal("radius"), literal("innerRadiusX"), literal("innerRadiusY"),
                              literal("outerRadiusFactor"), literal("alpha"), indexed("centerX", 0),
                              indexed("centerY", 0), indexed("angle", 0), indexed("length", 0)},
                             amount);
}

}  // namespace lumo::sorrel
