#pragma once

#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::sorrel {

// "Motion Blur": the blur strength slider and the "Add Blur Point" button, whose checked state
// (1 or 0) `_addBlurPointSignal` carries to the module's on-image control.
class MultiDirectionalBlurModule : public OrlenFilterModule {
public:
    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    void randomize(bool includeDiscrete, float amount) override;

    gui::Widget* createPanel();

    util::Signal1<unsigned long> _addBlurPointSignal;
};

filtermodule::IFilterModule::Ptr createMultiDirectionalBlurModule(
    const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
