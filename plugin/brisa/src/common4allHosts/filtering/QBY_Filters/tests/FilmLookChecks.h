#pragma once

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/text/convert.h"
#include "filtering/ComputeImage.h"
#include "filtering/Filter.h"
#include "filters/testing/Samples.h"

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

// After selecting each row's type through `select`, the five channels of the curves `shown()`
// hold the row's points.
template <class Shown, class Select>
void expectTypeRows(const Shown& shown, const std::vector<TypeRow>& rows, const Select& select) {
    for (const TypeRow& row : rows) {
        select(row.type);
        const SharedFilter curves = shown();
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(channelPoints(curves, channelName(c)), cellPoints(row.cells[c]))
                << "type " << row.type << " " << channelName(c);
        }
    }
}

// After selecting each type 0, 1, ..., the point counts of RGB, R, G, B and SmartBrightness.
template <class Shown, class Select>
void expectPointCounts(const Shown& shown, const std::vector<std::array<int, 5>>& counts,
                       const Select& select) {
    for (size_t t = 0; t < counts.size(); ++t) {
        select(int(t));
        const SharedFilter curves = shown();
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(int(valueOf(curves, std::string(channelName(c)) + "numPoints")), counts[t][c])
                << "type " << t << " " << channelName(c);
        }
    }
}

}  // namespace filmlooktest
}  // namespace pluginfilter
}  // namespace lumo

namespace lumo {
namespace pluginfilter {
namespace filmlooktest {

// While this thread switches a new `make()`'s parameter `name` between `a` and `b` many times,
// a render of it on another thread never shows half of one setting and half of the other:
// every render that finishes equals a new filter's at `a` or at `b`. The filter reads
// `inputs(image)` (the image alone when empty).
inline void expectNoHalfSwitch(
    const std::function<SharedFilter()>& make, const char* name, float a, float b,
    const std::function<std::vector<lumo::filtering::ImagePtr>(const lumo::filtering::ImagePtr&)>&
        inputs = {}) {
    namespace kit = lumo::filtering::kit;
    using lumo::imaging::PfRGB8;
    const kit::Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(24, 16, 4);
    const lumo::filtering::ImagePtr image = kit::toImage<PfRGB8>(photo, 8);
    const std::vector<lumo::filtering::ImagePtr> sources =
        inputs ? inputs(image) : std::vector<lumo::filtering::ImagePtr>{image};
    const auto renderOf = [&](const SharedFilter& filter) {
        const lumo::filtering::ImagePtr result = filter->readLock()->createResultImage(sources);
        return kit::toFlat<PfRGB8>(lumo::filtering::computeImage(result)).samples;
    };
    const auto at = [&](float value) {
        const SharedFilter filter = make();
        filter->writeLock()->setParameter(FilterData::String(name), value);
        return renderOf(filter);
    };
    const auto first = at(a);
    const auto second = at(b);
    const SharedFilter filter = make();
    // The default is neither setting: start from one of them.
    filter->writeLock()->setParameter(FilterData::String(name), a);
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::atomic<int> renders{0};
    std::thread renderer([&] {
        while (!done) {
            try {
                const auto samples = renderOf(filter);
                if (samples != first && samples != second) {
                    ++mixed;
                }
                ++renders;
            } catch (const std::exception&) {
                // A render overtaken by a switch is outdated, not wrong.
            }
        }
    });
    // 400 switches as fast as they come, then slower ones until a few renders have finished
    // between them (a fast build switches 400 times before any render ends).
    for (int i = 0; i < 400 || (renders.load() < 3 && i < 5400); ++i) {
        filter->writeLock()->setParameter(FilterData::String(name), i % 2 ? a : b);
        if (i >= 400) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    done = true;
    renderer.join();
    EXPECT_EQ(mixed.load(), 0) << name;
    EXPECT_GT(renders.load(), 0) << name;
}

}  // namespace filmlooktest
}  // namespace pluginfilter
}  // namespace lumo
