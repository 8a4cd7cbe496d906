/*
 * Checks the module registry in two ways. The first test compares it with a table of ids and
 * concrete types, creating each module through its id and looking inside the on/off wrapper that
 * comes back, and does so again after the registry has been initialised a second time. The second
 * test puts four registered modules into the shared list, emits the inking signal of one of them
 * and reads from the wrappers' filters which modules are suspended. There the controller is never
 * called directly, so the whole path from signal to filter parameter is exercised.
 */
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/filtering/filterModule/OriginalImageFilterModule.h"
#include "plugin/sorrel/src/common/filter_module/bokeh_module.h"
#include "plugin/sorrel/src/common/filter_module/double_exposure_module.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/global_adjustments_module.h"
#include "plugin/sorrel/src/common/filter_module/lens_distortion_module.h"
#include "plugin/sorrel/src/common/filter_module/lens_vignette_module.h"
#include "plugin/sorrel/src/common/filter_module/levels_and_curves_module.h"
#include "plugin/sorrel/src/common/filter_module/motionblur_zoomrotate_module.h"
#include "plugin/sorrel/src/common/filter_module/multi_directional_blur_module.h"
#include "plugin/sorrel/src/common/filter_module/multilens_module.h"
#include "plugin/sorrel/src/common/filter_module/new_film_type_module.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filter_module/texture_effect_module.h"
#include "plugin/sorrel/src/common/filter_module/texture_sampler_module.h"

namespace film_module_test {

namespace {

namespace ls = lumo::sorrel;

// Each instance is a plain function, so the table below can keep it as a pointer. The cast gives
// null for another type and for a null module, and both count as false.
template <class T>
bool isA(lumo::filtermodule::IFilterModule* m) {
    return dynamic_cast<T*>(m) != nullptr;
}

// One row per registered id. Modules are looked up by id, so the order of rows does not matter,
// but their number is compared with the registry's: a newly registered module needs a row here.
const struct {
    const char* id;
    bool (*is)(lumo::filtermodule::IFilterModule*);
} kRegistered[] = {
    {"OriginalImageFilter", isA<lumo::plugin_common::OriginalImageFilterModule>},
    {"TextureSamplerMultiscale", isA<ls::TextureSamplerMultiscaleModule>},
    {"TextureSamplerIgnoreRatio", isA<ls::TextureSamplerIgnoreRatioModule>},
    {"TextureSamplerRepeat_1024", isA<ls::TextureSamplerRepeatModule>},
    {"TextureSamplerScaleToCover", isA<ls::TextureSamplerScaleToCoverModule>},
    {"TextureSamplerBlendBorder", isA<ls::TextureSamplerBlendBorderModule>},
    {"LevelsAndCurvesFilter", isA<ls::LevelsAndCurvesFilterModule>},
    {"OrlenGlobalAdjustments", isA<ls::GlobalAdjustmentsModule>},
    {"OrlenBokehEllipse", isA<ls::BokehModule>},
    {"OrlenLensDistortion", isA<ls::LensDistortionModule>},
    {"OrlenMotionBlurZoomRotate", isA<ls::MotionblurZoomrotateModule>},
    {"OrlenTextureLightLeak", isA<ls::TextureLightLeakModule>},
    {"OrlenTextureDirt", isA<ls::TextureDirtModule>},
    {"OrlenTexturePhotoPlate", isA<ls::TexturePhotoPlateModule>},
    {"OrlenTextureFrame", isA<ls::TextureFrameModule>},
    {"OrlenLensVignette", isA<ls::LensVignetteModule>},
    {"NewFilmType", isA<ls::NewFilmTypeModule>},
    {"Multilens", isA<ls::MultilensModule>},
    {"DoubleExposure", isA<ls::DoubleExposureModule>},
    {"MultiDirectionalBlur", isA<ls::MultiDirectionalBlurModule>},
};

TEST_F(FilmModuleTest, TheRegistryWrapsEachOfItsTwentyModules) {
    const auto registry = ls::OrlenFilterModuleManager::create();
    EXPECT_EQ(registry->registeredIds().size(), std::size(kRegistered));
    // The first pass sees the registry as created, the second sees it after init() has run again
    // at the end of the first. The size check after each init() would show ids that were added
    // twice.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& r : kRegistered) {
            const Ptr made = registry->createModule(L(r.id));
            auto* wrapper = dynamic_cast<OnOffWrapperModule*>(made.get());
            // Stops the test here on failure, because the next lines dereference the wrapper.
            ASSERT_NE(wrapper, nullptr) << r.id;
            EXPECT_TRUE(r.is(wrapper->WrappedModule().get())) << r.id;
            EXPECT_EQ(str(wrapper->WrappedModule()->name().identifier), r.id);
            // Only modules derived from OrlenFilterModule have this state to check; for others the
            // cast gives null and the check is passed over.
            if (auto* film = dynamic_cast<OrlenFilterModule*>(wrapper->WrappedModule().get())) {
                EXPECT_TRUE(film->isInitialized()) << r.id;
            }
        }
        // Registering again replaces each creator with its equal.
        registry->init();
        EXPECT_EQ(registry->registeredIds().size(), std::size(kRegistered));
    }
    LogCapture log;
    // Near misses of real ids: one lacks the "_1024" suffix, one is all in lower case, and one is
    // empty. Each must give a null module, so ids have to match exactly, including case.
    for (const char* unknown : {"TextureSamplerRepeat", "orlenglobaladjustments", ""}) {
        EXPECT_FALSE(registry->createModule(L(unknown))) << unknown;
    }
}

TEST_F(FilmModuleTest, InkingOfARegisteredModuleSuspendsTheLaterOnes) {
    const auto controller = ls::FilterModuleListController::create();
    // The controller is placed in the shared state before the modules are made, as the test itself
    // only emits a module's signal.
    films->filterModuleListController = controller;
    const auto registry = ls::OrlenFilterModuleManager::create();
    const std::vector<Ptr> stack = {registry->createModule(L("OrlenGlobalAdjustments")),
                                    registry->createModule(L("OrlenTextureDirt")),
                                    registry->createModule(L("OriginalImageFilter")),
                                    registry->createModule(L("OrlenLensVignette"))};
    films->filterModuleList.set(stack);
    // Gives one flag per module in stack order, read afresh on every call.
    const auto suspended = [&] {
        std::vector<float> s;
        for (const Ptr& m : stack) {
            s.push_back(static_cast<OnOffWrapperModule&>(*m)
                            .onOffModel()
                            ->getFilter()
                            ->readLock()
                            ->parameterValues(L("DisableFilterDueToInking"))[0]);
        }
        return s;
    };
    // The signal belongs to the film module, not to its wrapper, hence the two casts. This module
    // stands at index 1, so indices 2 and 3 are the ones to be suspended.
    auto& dirt = static_cast<OrlenFilterModule&>(
        *static_cast<OnOffWrapperModule&>(*stack[1]).WrappedModule());
    dirt._inkingChangedSignal.emit(true);
    EXPECT_EQ(suspended(), (std::vector<float>{0, 0, 1, 1}));
    dirt._inkingChangedSignal.emit(false);
    EXPECT_EQ(suspended(), (std::vector<float>{0, 0, 0, 0}));
    // Clears what this test put into the shared state, so that neither modules nor controller stay
    // there after it ends.
    films->filterModuleList.set({});
    films->filterModuleListController = {};
}

}  // namespace

}  // namespace film_module_test
