#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/libs/stdlib/text/convert.h"
#include "filtering/Filter.h"

namespace lumo {
namespace pluginfilter {
namespace filmlooktest {

using lumo::filtering::FilterData;
using lumo::filtering::SharedFilter;
using Point = std::array<float, 2>;

inline float valueOf(const SharedFilter& filter, const std::string& name, int component = 0) {
    const auto locked = filter->readLock();
    const int32_t index = locked->parameterIndex(FilterData::String(name.c_str()), false);
    EXPECT_GE(index, 0) << name;
    return index < 0 ? -1e9f : locked->parameterValues(index)[component];
}

// The points a levels-and-curves filter counts in `channel` ("RGB", "R", ...), point 0 first.
inline std::vector<Point> channelPoints(const SharedFilter& curves, const std::string& channel) {
    const int n = int(valueOf(curves, channel + "numPoints"));
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
        const std::string name = channel + "point" + std::to_string(k);
        points.push_back({valueOf(curves, name, 0), valueOf(curves, name, 1)});
    }
    return points;
}

const std::vector<Point> kIdentityPoints = {{1, 1}, {0, 0}};

inline const char* channelName(int channel) {
    static const char* const names[5] = {"RGB", "R", "G", "B", "SmartBrightness"};
    return names[channel];
}

}  // namespace filmlooktest
}  // namespace pluginfilter
}  // namespace lumo
