#include "filters/LevelsAndCurvesChannel.h"

#include <algorithm>

#include "common/libs/stdlib/text/convert.h"
#include "filtering/LevelsAndCurvesPreprocess.h"

namespace lumo {
namespace filtering {

namespace {

FilterData::String pointName(const FilterData::String& prefix, size_t k) {
    return prefix + "point" + lumo::text::itostr(static_cast<long long>(k), 10);
}

// How many points the filter holds for the channel: point0, point1, ... as far as they go.
uint64_t pointCapacity(const Filter& curves, const FilterData::String& prefix) {
    uint64_t k = 0;
    while (curves.hasParameter(pointName(prefix, k))) {
        ++k;
    }
    return k;
}

}  // namespace

void setCurveChannel(Filter& curves, int channel, const LevelsAndCurvesData& data) {
    setCurveParameters(curves, LevelsAndCurvesPreprocess::channelName(channel), data);
}

void setCurveParameters(Filter& curves, const FilterData::String& prefix,
                        const LevelsAndCurvesData& data) {
    // A filter with fewer points than the curve has nodes gets the nodes it can hold, so that
    // the count never names points that were not set.
    const uint64_t capacity = pointCapacity(curves, prefix);
    const uint64_t n = std::min(data.nodeCount(), capacity > 2 ? capacity - 2 : 0);
    curves.setParameter(prefix + "numPoints", float(n + 2));
    curves.setParameter(prefix + "gamma", data.gamma());
    curves.setParameter(pointName(prefix, 0), data.highNode()[0], data.highNode()[1]);
    curves.setParameter(pointName(prefix, 1), data.lowNode()[0], data.lowNode()[1]);
    for (uint64_t k = 0; k < n; ++k) {
        curves.setParameter(pointName(prefix, k + 2), data.node(k)[0], data.node(k)[1]);
    }
}

void setCurvePoints(Filter& curves, int channel, const float (*points)[2], size_t count) {
    const FilterData::String prefix = LevelsAndCurvesPreprocess::channelName(channel);
    curves.setParameter(prefix + "numPoints", float(count));
    for (size_t k = 0; k < count; ++k) {
        curves.setParameter(pointName(prefix, k), points[k][0], points[k][1]);
    }
}

void resetCurveChannel(Filter& curves, int channel) {
    static const float kIdentity[2][2] = {{1.0f, 1.0f}, {0.0f, 0.0f}};
    setCurvePoints(curves, channel, kIdentity, 2);
}

}  // namespace filtering
}  // namespace lumo
