#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Samples.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"

namespace lumo {
namespace pluginfilter {
namespace effecttest {

// Maps `count` pixels of `rgb` through the effect as one row of level row 0, with `aligned` - 1
// further tone sources' rows of the same pixels following the first in `rgb`.
inline void mapAligned(const ColourEffectData& data, int32_t* rgb, int count, const int32_t* kernel,
                       int aligned) {
    std::vector<const int32_t*> rows;
    for (int s = 1; s < aligned; ++s) {
        rows.push_back(rgb + 3 * size_t(count) * size_t(s));
    }
    data.mapRows(
        ToneRows{rgb, count, lumo::math::Vec2i(0, 0), lumo::math::Vec2i(count, 1), rows.data(), 1},
        kernel);
}

// One pixel through the effect's kernel, entering and leaving the 11-bit range by truncation
// (single-precision scales 2047/255 or 2047/65535 in, their inverses out, 2047 and more white),
// the way the effects' worked values are stated. The pixel also fills the further `aligned`
// sources (a blurred copy equal to the image).
inline std::vector<int32_t> truncatedPixel(const ColourEffectData& data,
                                           const std::vector<int32_t>& kernel,
                                           const std::vector<int>& pixel, bool sixteen,
                                           int aligned = 1) {
    const float in = sixteen ? 0.031235218f : 8.0274506f;
    const float out = sixteen ? 32.015144f : 0.12457255f;
    const int32_t white = sixteen ? 65535 : 255;
    std::vector<int32_t> rgb;
    for (int s = 0; s < aligned; ++s) {
        for (int c = 0; c < 3; ++c) {
            rgb.push_back(int32_t(float(pixel[size_t(c)]) * in));
        }
    }
    mapAligned(data, rgb.data(), 1, kernel.data(), aligned);
    std::vector<int32_t> result;
    for (int c = 0; c < 3; ++c) {
        result.push_back(rgb[size_t(c)] >= 2047 ? white : int32_t(float(rgb[size_t(c)]) * out));
    }
    return result;
}

// The tables a CPU effect builds for the quantised `key`.
template <class CPU, class Data = ColourEffectData>
std::unique_ptr<Data> effectData(const std::vector<int32_t>& key) {
    CPU effect(false);
    return std::unique_ptr<Data>(static_cast<Data*>(effect.createData(key)));
}

// The result of a new `Front` over `photo` tiled `tile` pixels square, after `settings`.
template <class Front, lumo::imaging::RawPixelFormat PF>
std::vector<lumo::filtering::kit::Sample<PF>> renderFront(
    const lumo::filtering::kit::Flat<PF>& photo, int tile,
    const std::vector<std::pair<const char*, float>>& settings = {}) {
    const lumo::filtering::SharedFilter filter =
        lumo::filtering::Filter::makeSharedFilter(new Front(true));
    for (const auto& s : settings) {
        filter->writeLock()->setParameter(lumo::filtering::FilterData::String(s.first), s.second);
    }
    const auto result =
        filter->readLock()->createResultImage({lumo::filtering::kit::toImage<PF>(photo, tile)});
    EXPECT_TRUE(result);
    return result ? lumo::filtering::kit::toFlat<PF>(lumo::filtering::computeImage(result)).samples
                  : std::vector<lumo::filtering::kit::Sample<PF>>();
}

// At its defaults a new `Front` changes 8- and 16-bit images and gives the same bits over every
// input tiling and thread count.
template <class Front>
void expectStableRendering() {
    using namespace lumo::filtering::kit;
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const Flat<lumo::imaging::PfRGB8> eight = randomFlat<lumo::imaging::PfRGB8>(47, 31, 3);
    const Flat<lumo::imaging::PfRGB16> sixteen = randomFlat<lumo::imaging::PfRGB16>(47, 31, 4);
    const auto reference8 = renderFront<Front>(eight, 256);
    const auto reference16 = renderFront<Front>(sixteen, 256);
    EXPECT_NE(reference8, eight.samples);
    EXPECT_NE(reference16, sixteen.samples);
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const lumo::math::Vec2i& tile) {
        EXPECT_EQ(renderFront<Front>(eight, tile.x), reference8);
        EXPECT_EQ(renderFront<Front>(sixteen, tile.y), reference16);
    });
}

}  // namespace effecttest
}  // namespace pluginfilter
}  // namespace lumo
