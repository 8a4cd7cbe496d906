#pragma once

#include <vector>

#include "filtering/LevelsAndCurvesData.h"
#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::sorrel {

// Levels and curves: a channel selector, the "strength" slider and the curve editor over five
// curve data objects that the module owns and keeps in step with the model's five curve
// parameters both ways. No on-image control.
class LevelsAndCurvesFilterModule : public OrlenFilterModule {
public:
    using DataPtr = util::SharedPtr<filtering::LevelsAndCurvesData>;

    ~LevelsAndCurvesFilterModule() override;

    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    // Only "strength"; the curves are never varied.
    void randomize(bool includeDiscrete, float amount) override;
    // The base's reset, then every editor back to the "RGB" channel.
    void reset() override;

    gui::Widget* createPanel();
    // The curve data of editor channel `channel` (0 RGB, 1 luminosity, 2 red, 3 green,
    // 4 blue); null before the first panel.
    DataPtr channelData(size_t channel) const;

    util::Signal0 _resetSignal;

private:
    DataPtr& data(size_t channel);

    DataPtr _rgbData;
    DataPtr _redData;
    DataPtr _greenData;
    DataPtr _blueData;
    DataPtr _smartBrightnessData;
    std::vector<plugin_common::ScopedConnection> _panelConnections;
};

filtermodule::IFilterModule::Ptr createLevelsAndCurvesFilterModule(
    const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
