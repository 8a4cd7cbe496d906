#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "filtering/LevelsAndCurvesData.h"
#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// One curve parameter of a levels-and-curves model and the filter channel it drives.
struct LacCurveParameter {
    const char* name;
    int channel;
};

// The five curve parameters of levels-and-curves models, in their creation order.
extern const LacCurveParameter kLacCurveParameters[5];

// The filter model of levels and curves over a LevelsAndCurvesFilter2: five curve parameters
// ("lacdataRGB", "lacdataSmartBrightness", "lacdataR", "lacdataG", "lacdataB") and the
// opacity "strength". Each change of a curve is written into its channel's filter parameters
// under the filter's write lock, so a computation sees all or none of it.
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
