/*
 * Pairs each film module's id with its creator, so that a test can loop over the whole set. A loop
 * either calls the creator directly for the bare module or registers it to get the module inside
 * its on/off wrapper.
 */
#pragma once

#include "plugin/sorrel/src/common/filter_module/bokeh_module.h"
#include "plugin/sorrel/src/common/filter_module/double_exposure_module.h"
#include "plugin/sorrel/src/common/filter_module/global_adjustments_module.h"
#include "plugin/sorrel/src/common/filter_module/lens_distortion_module.h"
#include "plugin/sorrel/src/common/filter_module/lens_vignette_module.h"
#include "plugin/sorrel/src/common/filter_module/levels_and_curves_module.h"
#include "plugin/sorrel/src/common/filter_module/motionblur_zoomrotate_module.h"
#include "plugin/sorrel/src/common/filter_module/multi_directional_blur_module.h"

namespace film_module_test {

// Every film module of the product's stack: its id and its creator.
struct FilmModuleEntry {
    // registerWrapped captures this pointer and not the text, so the text must live as long as the
    // registry. String literals do.
    const char* id;
    lumo::filtermodule::IFilterModule::Ptr (*create)(
        const lumo::sorrel::OrlenFilterModule::String&);
};

// A module added here joins the loops of the module tests, which name their exceptions by id.
inline constexpr FilmModuleEntry kFilmModules[] = {
    {"OrlenGlobalAdjustments", lumo::sorrel::createGlobalAdjustmentsModule},
    {"OrlenLensDistortion", lumo::sorrel::createLensDistortionModule},
    {"OrlenMotionBlurZoomRotate", lumo::sorrel::createMotionblurZoomrotateModule},
    {"MultiDirectionalBlur", lumo::sorrel::createMultiDirectionalBlurModule},
    {"OrlenLensVignette", lumo::sorrel::createLensVignetteModule},
    {"LevelsAndCurvesFilter", lumo::sorrel::createLevelsAndCurvesFilterModule},
    {"DoubleExposure", lumo::sorrel::createDoubleExposureModule},
    {"OrlenBokehEllipse", lumo::sorrel::createBokehModule},
};

}  // namespace film_module_test
