/*
 * Builds a blur module whose model parameters can be edited both by sliders and by an overlay on
 * the image. The factory creates the module and runs initialize(), which sets the model and
 * registers a callback that makes the overlay. That callback ties the overlay's centre, radii and
 * angle to model parameters, so the sliders and the overlay meet in the model and do not know each
 * other. The model has to be set before the control is created, because the bindings are made
 * against it.
 */
#include "plugin/sorrel/src/common/filter_module/motionblur_zoomrotate_module.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/gui/overlay/blur_zoom_rotate_overlay.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filtering/BlurModels.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;
using plugin_common::BlurZoomRotateOverlay;

const char* const kControl = "blur_zoom_rotate_control";
// The order counts: createZoomRotateControl() pairs entry i with signals[i], so protectCenter
// drives the inner radius, zoomStrength the outer radius and rotateStrength the angle.
const char* const kSliders[] = {"protectCenter", "zoomStrength", "rotateStrength"};

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

}  // namespace

filtermodule::IFilterModule::Ptr createMotionblurZoomrotateModule(const String& id) {
    util::SharedPtr<MotionblurZoomrotateModule> module(new MotionblurZoomrotateModule);
    module->initialize(id);
    return module;
}

void MotionblurZoomrotateModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    setModel(util::SharedPtr<filtermodule::FilterModel>(new MotionblurZoomrotateModel));
    registerOnImageControl(literal(kControl), [this] { return createZoomRotateControl(); });
    addStandardBehaviorOnImageControl(literal(kControl));
}

plugin_common::OICInterface* MotionblurZoomrotateModule::createZoomRotateControl() {
    std::unique_ptr<BlurZoomRotateOverlay> control =
        createModuleControl<BlurZoomRotateOverlay>("ZoomRotateControl");
    if (!control) {
        return nullptr;
    }
    // The setters below capture this plain pointer; it stays good after release(), which gives up
    // ownership without moving the object.
    BlurZoomRotateOverlay* o = control.get();
    filtermodule::FilterModel* m = model().get();
    plugin_common::bindParameterPairToOverlay(
        literal("centerX"), literal("centerY"), o,
        [o](plugin_common::Percentage2 v) { o->setCenterPosition(v); },
        [o](plugin_common::Percentage2 v) { o->setCenterPositionDefault(v); },
        o->centerPositionSignals(), m,
        plugin_common::onImageControlCommandName(name(),
                                                 i18n::translate(literal("Center Position"))),
        false);
    const plugin_common::OverlayParameterSignals<1> signals[] = {
        o->innerRadiusSignals(), o->outerRadiusSignals(), o->rotateAngleSignals()};
    plugin_common::bindParameterToOverlay<float>(
        literal(kSliders[0]), o, [o](float v) { o->setInnerRadius(v); },
        [o](float v) { o->setInnerRadiusDefault(v); }, signals[0], m, false);
    plugin_common::bindParameterToOverlay<float>(
        literal(kSliders[1]), o, [o](float v) { o->setOuterRadius(v); },
        [o](float v) { o->setOuterRadiusDefault(v); }, signals[1], m, false);
    plugin_common::bindParameterToOverlay<float>(
        literal(kSliders[2]), o, [o](float v) { o->setRotateAngle(v); },
        [o](float v) { o->setRotateAngleDefault(v); }, signals[2], m, false);
    // Runs over both arrays in step, so a new slider needs an entry in each and a higher bound
    // here.
    for (size_t i = 0; i < 3; ++i) {
        plugin_common::showParameterChangeNotification(literal(kSliders[i]), m,
                                                       connectorsOf(signals[i]));
    }
    plugin_common::showDebugParameterNotification(literal("centerX"), literal("centerY"), m,
                                                  connectorsOf(o->centerPositionSignals()));
    return control.release();
}

OrlenFilterModule::UserInterface MotionblurZoomrotateModule::createUserInterface() {
    return sliderPanelWithControl(kControl, {kSliders[0], kSliders[1], kSliders[2]});
}

// The flag is ignored: the same five float parameters, centre included, are varied whatever it
// says.
void MotionblurZoomrotateModule::randomize(bool, float amount) {
    randomizeFloatParameters({literal("centerX"), literal("centerY"), literal(kSliders[0]),
                              literal(kSliders[1]), literal(kSliders[2])},
                             amount);
}

}  // namespace lumo::sorrel
