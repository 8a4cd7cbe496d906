#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/filtering/filterModule/OriginalImageFilterModule.h"
#include "plugin/sorrel/src/common/filter_module/bokeh_module.h"
#include "plugin/sorrel/src/common/filter_module/double_exposure_module.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/global_adjustments_module.h"
#include "plugin/sorrel/src/common/filter_module/lens_distortion_module.h"
#include "plugin/sorrel/src/common/filter_module/lens_vignette_module.h"
#include "plugin/sorrel/src/common/filter_module/levels_and_curves_module.h"
#include "plugin/sorrel/src/common/filter_module/motionblur_zoomrotate_module.h"
#include "plugin/sorrel/src/common/filter_module/multi_directional_blur_module.h"
#include "plugin/sorrel/src/common/filter_module/multilens_module.h"
#include "plugin/sorrel/src/common/filter_module/new_film_type_module.h"
#include "plugin/sorrel/src/common/filter_module/on_off_wrapper.h"
#include "plugin/sorrel/src/common/filter_module/texture_effect_module.h"
#include "plugin/sorrel/src/common/filter_module/texture_sampler_module.h"

namespace lumo::sorrel {

namespace {

using String = filtermodule::String;
using Module = filtermodule::IFilterModule::Ptr;
using Creator = Module (*)(const String&);

Module createOriginalImageModule(const String&) {
    return Module(new plugin_common::OriginalImageFilterModule);
}

struct Registration {
    const char* id;
    Creator create;
};

// Stored presets and filter lists name these ids.
const Registration kModules[] = {
    {"OriginalImageFilter", createOriginalImageModule},
    {"TextureSamplerMultiscale", createTextureSamplerMultiscaleModule},
    {"TextureSamplerIgnoreRatio", createTextureSamplerIgnoreRatioModule},
    {"TextureSamplerRepeat_1024", createTextureSamplerRepeatModule},
    {"TextureSamplerScaleToCover", createTextureSamplerScaleToCoverModule},
    {"TextureSamplerBlendBorder", createTextureSamplerBlendBorderModule},
    {"LevelsAndCurvesFilter", createLevelsAndCurvesFilterModule},
    {"OrlenGlobalAdjustments", createGlobalAdjustmentsModule},
    {"OrlenBokehEllipse", createBokehModule},
    {"OrlenLensDistortion", createLensDistortionModule},
    {"OrlenMotionBlurZoomRotate", createMotionblurZoomrotateModule},
    {"OrlenTextureLightLeak", createTextureLightLeakModule},
    {"OrlenTextureDirt", createTextureDirtModule},
    {"OrlenTexturePhotoPlate", createTexturePhotoPlateModule},
    {"OrlenTextureFrame", createTextureFrameModule},
    {"OrlenLensVignette", createLensVignetteModule},
    {"NewFilmType", createNewFilmTypeModule},
    {"Multilens", createMultilensModule},
    {"DoubleExposure", createDoubleExposureModule},
    {"MultiDirectionalBlur", createMultiDirectionalBlurModule},
};

// The product's list controller, when the application controller has one.
util::SharedPtr<FilterModuleListController> listController() {
    const util::SharedPtr<plugin_common::ApplicationController> app =
        plugin_common::ApplicationController::getInstance();
    return app ? util::dynamicPointerCast<FilterModuleListController>(
                     app->filterModuleListController)
               : util::SharedPtr<FilterModuleListController>();
}

}  // namespace

util::SharedPtr<OrlenFilterModuleManager> OrlenFilterModuleManager::create() {
    util::SharedPtr<OrlenFilterModuleManager> manager(new OrlenFilterModuleManager);
    manager->init();
    return manager;
}

void OrlenFilterModuleManager::init() {
    LUMO_LOGF(TRACE, "Starting filter module initialization.");
    for (const Registration& r : kModules) {
        const String id(r.id, text::MrmStatic);
        const Creator create = r.create;
        registerCreateFunction([create, id] { return create(id); }, id);
    }
    LUMO_LOGF(TRACE, "Finished filter module initialization.");
}

Module OrlenFilterModuleManager::createModule(const String& id) {
    const Module module = FilterModuleManager::createModule(id);
    if (!module) {
        return Module();
    }
    // Only film modules ink; the unprocessed image is wrapped all the same.
    if (const util::SharedPtr<OrlenFilterModule> film =
            util::dynamicPointerCast<OrlenFilterModule>(module)) {
        const util::WeakSharedPtr<FilterModuleListController> list(listController());
        const filtermodule::IFilterModule* inking = module.get();
        film->_inkingChangedSignal.connect([list, inking](const bool& on) {
            if (const util::SharedPtr<FilterModuleListController> c = list.lock()) {
                c->onInkingChanged(inking, on);
            }
        });
    }
    util::SharedPtr<OnOffWrapperModule> wrapper(new OnOffWrapperModule);
    return wrapper->Initialize(module) ? Module(wrapper) : Module();
}

}  // namespace lumo::sorrel
