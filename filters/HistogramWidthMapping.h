#pragma once

#include <utility>
#include <vector>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace filtering {

// The histogram graphs' "histogramWidth": declared on the graph like the histogram filter's own
// (default 64, 1 to 512) and forwarded to every stage limited to 4 to 256, the range every stage
// takes, so that the histograms, the column filters and the transfer all agree on it.
inline void mapHistogramWidth(
    CombinedFilter& graph,
    const std::vector<std::pair<SharedFilter, FilterData::String>>& targets) {
    const FilterData::String name("histogramWidth");
    const float width = 64.0f, lowest = 1.0f, highest = 512.0f;
    graph.addParameter(name, 1, &width, &lowest, &highest);
    const CombinedFilter::Transform limit([](CombinedFilter::Values v) {
        v[0] = v[0] < 4.0f ? 4.0f : (v[0] > 256.0f ? 256.0f : v[0]);
        return v;
    });
    for (const auto& [target, targetName] : targets) {
        graph.mapParameter(name, target, targetName, limit);
    }
}

}  // namespace filtering
}  // namespace lumo
