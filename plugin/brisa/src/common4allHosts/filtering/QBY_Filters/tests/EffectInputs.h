#pragma once

#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/TileHistogramFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/LscAndSinterLaneFilter.h"

namespace lumo {
namespace pluginfilter {
namespace effecttest {

// The named inputs of a contrast effect over `image`, as the load-image pre-processing makes
// them: "inputImage", "originalImage" and the tile histograms "histogram0" to "histogram5".
inline std::vector<lumo::filtering::ImagePtr> effectInputs(const lumo::filtering::ImagePtr& image) {
    std::vector<lumo::filtering::ImagePtr> inputs = {image, image};
    for (float t : lumo::sorrel::LscAndSinterLaneFilter::kTileSizes) {
        const lumo::filtering::SharedFilter histogram =
            lumo::filtering::TileHistogramGSSwitchFilter::create(false, lumo::imaging::PfRGBA32F,
                                                                 nullptr, nullptr);
        histogram->writeLock()->setParameter(lumo::filtering::FilterData::String("tileSize"), t, t);
        inputs.push_back(
            lumo::filtering::computeImage(histogram->readLock()->createResultImage({image})));
    }
    return inputs;
}

}  // namespace effecttest
}  // namespace pluginfilter
}  // namespace lumo
