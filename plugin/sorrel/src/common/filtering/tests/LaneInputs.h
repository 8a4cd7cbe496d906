#pragma once

#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/TileHistogramFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/LscAndSinterLaneFilter.h"

namespace lumo {
namespace sorrel {
namespace lanetest {

// `image` and its tile histograms at the lane's six tile sizes, as the lanes take them.
inline std::vector<lumo::filtering::ImagePtr> withTileHistograms(
    const lumo::filtering::ImagePtr& image) {
    std::vector<lumo::filtering::ImagePtr> inputs = {image};
    for (float t : LscAndSinterLaneFilter::kTileSizes) {
        const lumo::filtering::SharedFilter histogram =
            lumo::filtering::Filter::makeSharedFilter(new lumo::filtering::TileHistogramGSFilter(
                false, lumo::imaging::PfRGBA32F, nullptr, nullptr));
        histogram->writeLock()->setParameter(lumo::filtering::FilterData::String("tileSize"), t, t);
        inputs.push_back(
            lumo::filtering::computeImage(histogram->readLock()->createResultImage({image})));
    }
    return inputs;
}

}  // namespace lanetest
}  // namespace sorrel
}  // namespace lumo
