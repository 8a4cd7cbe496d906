#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/TileHistogramFilter.h"
#include "filters/testing/Samples.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastMinMaxFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/LscAndSinterLaneFilter.h"

namespace lumo {
namespace pluginfilter {
namespace effecttest {

// The named inputs of a contrast effect over `image`, as the load-image pre-processing makes
// them: "inputImage", "originalImage" and the tile histograms "histogram0" to "histogram5",
// followed by the statistics "minMaxAverage" when `statistics` is set.
inline std::vector<lumo::filtering::ImagePtr> effectInputs(const lumo::filtering::ImagePtr& image,
                                                           bool statistics = false) {
    std::vector<lumo::filtering::ImagePtr> inputs = {image, image};
    for (float t : lumo::sorrel::LscAndSinterLaneFilter::kTileSizes) {
        const lumo::filtering::SharedFilter histogram =
            lumo::filtering::TileHistogramGSSwitchFilter::create(false, lumo::imaging::PfRGBA32F,
                                                                 nullptr, nullptr);
        histogram->writeLock()->setParameter(lumo::filtering::FilterData::String("tileSize"), t, t);
        inputs.push_back(
            lumo::filtering::computeImage(histogram->readLock()->createResultImage({image})));
    }
    if (statistics) {
        const lumo::filtering::SharedFilter minMax = ProContrastMinMaxFilter::create(true);
        inputs.push_back(
            lumo::filtering::computeImage(minMax->readLock()->createResultImage({image})));
    }
    return inputs;
}

// The samples of `effect` (its full-resolution size set to the image's) over `photo` tiled
// `tile` pixels square; an effect of more than the engine's eight sources also gets the
// statistics.
template <lumo::imaging::RawPixelFormat PF>
std::vector<lumo::filtering::kit::Sample<PF>> renderEffect(
    const lumo::filtering::SharedFilter& effect, const lumo::filtering::kit::Flat<PF>& photo,
    int tile) {
    bool statistics = false;
    {
        const auto locked = effect->writeLock();
        statistics = locked->sourceCount() > 8;
        locked->setParameter(lumo::filtering::FilterData::String("originalWidth"),
                             float(photo.width));
        locked->setParameter(lumo::filtering::FilterData::String("originalHeight"),
                             float(photo.height));
    }
    return lumo::filtering::kit::toFlat<PF>(
               lumo::filtering::computeImage(effect->readLock()->createResultImage(
                   effectInputs(lumo::filtering::kit::toImage<PF>(photo, tile), statistics))))
        .samples;
}

// At the given settings (its defaults when none) a new `Kind` changes 8- and 16-bit images and
// gives the same bits for every input tiling and thread count.
template <class Kind>
void expectSameOverTilingsAndThreads(std::vector<std::pair<const char*, float>> settings = {}) {
    using namespace lumo::filtering::kit;
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const Flat<lumo::imaging::PfRGB8> eight = randomFlat<lumo::imaging::PfRGB8>(53, 37, 12);
    const Flat<lumo::imaging::PfRGB16> sixteen = randomFlat<lumo::imaging::PfRGB16>(53, 37, 13);
    const auto render = [&](const auto& photo, int tile) {
        const lumo::filtering::SharedFilter effect =
            lumo::filtering::Filter::makeSharedFilter(new Kind(true));
        for (const auto& s : settings) {
            effect->writeLock()->setParameter(lumo::filtering::FilterData::String(s.first),
                                              s.second);
        }
        return renderEffect(effect, photo, tile);
    };
    const auto reference8 = render(eight, 256);
    const auto reference16 = render(sixteen, 256);
    EXPECT_NE(reference8, eight.samples);
    EXPECT_NE(reference16, sixteen.samples);
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const lumo::math::Vec2i& tile) {
        EXPECT_EQ(render(eight, tile.x), reference8);
        EXPECT_EQ(render(sixteen, tile.y), reference16);
    });
}

}  // namespace effecttest
}  // namespace pluginfilter
}  // namespace lumo
