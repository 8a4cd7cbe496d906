#include "plugin/sorrel/src/common/filter_module/lens_vignette_module.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/gui/overlay/VignetteOverlay.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filtering/LensModels.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;
using plugin_common::VignetteOverlay;

const char* const kControl = "vignette_control";
const char* const kSliders[] = {"vigStrength", "vigShape", "vigSize"};

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

}  // namespace

filtermodule::IFilterModule::Ptr createLensVignetteModule(const String& id) {
    util::SharedPtr<LensVignetteModule> module(new LensVignetteModule);
    module->initialize(id);
    return module;
}

void LensVignetteModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    setModel(util::SharedPtr<filtermodule::FilterModel>(new LensVignetteModel));
    registerOnImageControl(literal(kControl), [this] { return createVignetteControl(); });
    addStandardBehaviorOnImageControl(literal(kControl));
}

plugin_common::OICInterface* LensVignetteModule::createVignetteControl() {
    std::unique_ptr<VignetteOverlay> control =
        createModuleControl<VignetteOverlay>("MultiShapeVignetteControl");
    if (!control) {
        return nullptr;
    }
    VignetteOverlay* o = control.get();
    filtermodule::FilterModel* m = model().get();
    plugin_common::bindParameterPairToOverlay(
        literal("vignetteCenterX"), literal("vignetteCenterY"), o,
        [o](plugin_common::Percentage2 v) { o->setCenter(v); },
        [o](plugin_common::Percentage2 v) { o->setCenterDefault(v); }, o->centerConnector(), m,
        plugin_common::onImageControlCommandName(name(),
                                                 i18n::translate(literal("Center Position"))),
        false);
    plugin_common::bindParameterToOverlay<float>(
        literal("vigSize"), o, [o](float v) { o->setSize(v); },
        [o](float v) { o->setSizeDefault(v); }, o->sizeConnector(), m, false);
    plugin_common::followParameterWithOverlay<float>(
        literal("vigShape"), o, [o](float v) { o->setShape(v); }, m, false);
    plugin_common::showParameterChangeNotification(literal("vigSize"), m,
                                                   connectorsOf(o->sizeConnector()));
    plugin_common::showDebugParameterNotification(literal("vignetteCenterX"),
                                                  literal("vignetteCenterY"), m,
                                                  connectorsOf(o->centerConnector()));
    return control.release();
}

OrlenFilterModule::UserInterface LensVignetteModule::createUserInterface() {
    return sliderPanelWithControl(kControl, {kSliders[0], kSliders[1], kSliders[2]});
}

void LensVignetteModule::randomize(bool, float amount) {
    randomizeFloatParameters({literal("vignetteCenterX"), literal("vignetteCenterY"),
                              literal("vigStrength"), literal("vigSize"), literal("vigShape")},
                             amount);
}

}  // namespace lumo::sorrel
