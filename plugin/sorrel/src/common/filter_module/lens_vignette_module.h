#pragma once

#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::sorrel {

// The lens vignette: centre and size on the vignette overlay, which follows the shape; the
// amount, shape and size sliders tied to it.
class LensVignetteModule : public OrlenFilterModule {
public:
    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    void randomize(bool includeDiscrete, float amount) override;

    plugin_common::OICInterface* createVignetteControl();
};

filtermodule::IFilterModule::Ptr createLensVignetteModule(const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
