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

namespace lumo {
namespace pluginfilter {
namespace filmlooktest {

// A cell of a film-type table: "reset" or points "(x, y) (x, y) ...", point 0 first.
inline std::vector<Point> cellPoints(const std::string& cell) {
    if (cell == "reset") {
        return kIdentityPoints;
    }
    std::vector<Point> points;
    size_t at = 0;
    while ((at = cell.find('(', at)) != std::string::npos) {
        const size_t comma = cell.find(',', at);
        const size_t close = cell.find(')', comma);
        points.push_back({std::stof(cell.substr(at + 1, comma - at - 1)),
                          std::stof(cell.substr(comma + 1, close - comma - 1))});
        at = close;
    }
    return points;
}

// One row of a film-type table: the cells of RGB, R, G, B and SmartBrightness.
struct TypeRow {
    int type;
    const char* cells[5];
};

// After selecting each row's type through `select`, the five channels of `curves` hold the
// row's points.
template <class Select>
void expectTypeRows(const SharedFilter& curves, const std::vector<TypeRow>& rows,
                    const Select& select) {
    for (const TypeRow& row : rows) {
        select(row.type);
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(channelPoints(curves, channelName(c)), cellPoints(row.cells[c]))
                << "type " << row.type << " " << channelName(c);
        }
    }
}

// After selecting each type 0, 1, ..., the point counts of RGB, R, G, B and SmartBrightness.
template <class Select>
void expectPointCounts(const SharedFilter& curves, const std::vector<std::array<int, 5>>& counts,
                       const Select& select) {
    for (size_t t = 0; t < counts.size(); ++t) {
        select(int(t));
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(int(valueOf(curves, std::string(channelName(c)) + "numPoints")), counts[t][c])
                << "type " << t << " " << channelName(c);
        }
    }
}

}  // namespace filmlooktest
}  // namespace pluginfilter
}  // namespace lumo
