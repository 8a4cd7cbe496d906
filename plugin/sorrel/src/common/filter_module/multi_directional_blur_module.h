#pragma once

#include <vector>

#include "plugin/common/base/ScopedConnection.h"
#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::sorrel {

// "Motion Blur": the blur strength slider and the "Add Blur Point" button, whose checked state
// (1 or 0) `_addBlurPointSignal` carries to the module's on-image control: the protected
// centre, its transition and rotation, and eight blur points, the first always on.
class MultiDirectionalBlurModule : public OrlenFilterModule {
public:
    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    // The blur strength, the protected centre and the first blur point; the others keep theirs.
    void randomize(bool includeDiscrete, float amount) override;

    gui::Widget* createPanel();
    plugin_common::OICInterface* createBlurControl();

    util::Signal1<unsigned long> _addBlurPointSignal;

private:
    // Declared after the signal, so that they leave it before it goes.
    std::vector<plugin_common::ScopedConnection> _signalConnections;
};

filtermodule::IFilterModule::Ptr createMultiDirectionalBlurModule(
    const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
