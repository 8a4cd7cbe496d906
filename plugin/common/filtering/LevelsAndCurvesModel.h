#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "filtering/LevelsAndCurvesData.h"
#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The filter model of levels and curves over a LevelsAndCurvesFilter2: five curve parameters
// ("lacdataRGB", "lacdataSmartBrightness", "lacdataR", "lacdataG", "lacdataB") and the
// opacity "strength". Each change of a curve is written into its channel's filter parameters
// under the filter's write lock, so a computation sees all or none of it.
// Writes one curve into the parameters of channel `channel` (0 "RGB", 1 "R", 2 "G", 3 "B",
// 4 "SmartBrightness") of a levels-and-curves filter, which the caller holds locked: the
// point count, the gamma, the upper end as point 0, the lower end as point 1 and the nodes
// from point 2 on in their stored order.
void writeChannelCurve(lumo::filtering::Filter& filter, int channel,
                       const lumo::filtering::LevelsAndCurvesData& data);

class LevelsAndCurvesModel : public lumo::filtermodule::FilterModel {
public:
    LevelsAndCurvesModel();
    ~LevelsAndCurvesModel() override;

    // Writes the curve of parameter `parameterName` into the parameters of channel `channel`
    // (0 "RGB", 1 "R", 2 "G", 3 "B", 4 "SmartBrightness").
    void lacDataChanged(int channel, const lumo::filtermodule::String& parameterName);

private:
    std::vector<lumo::util::Connection> _lacDataConnections;
};

}  // namespace pluginfilter
}  // namespace lumo
