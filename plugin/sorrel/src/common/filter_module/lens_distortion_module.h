#pragma once

#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::gui {
class MultiToggleButtonGroup;
}

namespace lumo::sorrel {

// "Lens Distortion": distortion, chromatic shift with its colour pair as three toggle buttons
// kept in step with the model both ways, and defocus. No on-image control.
class LensDistortionModule : public OrlenFilterModule {
public:
    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    // The colour pair only when discrete parameters may change.
    void randomize(bool includeDiscrete, float amount) override;

    void onChromaTypeSelected(size_t index);
    void onChromaTypeChanged(gui::MultiToggleButtonGroup* group);

private:
    gui::Widget* createPanel();
};

filtermodule::IFilterModule::Ptr createLensDistortionModule(const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
