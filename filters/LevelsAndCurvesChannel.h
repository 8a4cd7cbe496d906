#pragma once

#include <cstddef>

#include "filtering/Filter.h"
#include "filtering/LevelsAndCurvesData.h"

namespace lumo {
namespace filtering {

// Writing curves into the channels of a levels-and-curves filter (0 "RGB", 1 "R", 2 "G", 3 "B",
// 4 "SmartBrightness"). The caller holds the filter's write lock, so that a computation sees
// all or none of what one lock hold writes; points beyond the new count keep their values and
// are not read.

// The point count, the gamma, the upper end as point 0, the lower end as point 1 and the nodes
// from point 2 on in their stored order, as many as the filter has points for.
void setCurveChannel(Filter& curves, int channel, const LevelsAndCurvesData& data);
// The same for parameters named with `prefix` (a channel's name, or a filter's own prefix
// before it).
void setCurveParameters(Filter& curves, const FilterData::String& prefix,
                        const LevelsAndCurvesData& data);

// `count` points (x, y) in index order, the upper end first, then the lower end and the nodes.
void setCurvePoints(Filter& curves, int channel, const float (*points)[2], size_t count);

// The identity: the two end points (1, 1) and (0, 0) alone.
void resetCurveChannel(Filter& curves, int channel);

}  // namespace filtering
}  // namespace lumo
