#pragma once

#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::sorrel {

// "Basic Adjustments": detail extraction, brightness, contrast and saturation on the whole
// image and at control points, whose overlay is the module's one on-image control.
class GlobalAdjustmentsModule : public OrlenFilterModule {
public:
    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    void randomize(bool includeDiscrete, float amount) override;

private:
    gui::Widget* createPanel();

    // Ends the model's inking forwarding with the module, though the model may outlive it.
    plugin_common::ScopedConnection _inkingForwarding;
};

filtermodule::IFilterModule::Ptr createGlobalAdjustmentsModule(const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
