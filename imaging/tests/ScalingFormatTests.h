#pragma once

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "imaging/tests/ScalingTestSupport.h"

// The reductions of every sample type and channel count against the scalar
// reference, over odd and even sizes below and across a tile.
namespace lumo {
namespace imaging {
namespace scalingtest {

template <typename Format>
class ImageScalingOps : public ::testing::Test {};

template <typename T, int N>
struct Format {
    using Sample = T;
    static constexpr int kChannels = N;
};

// One sample type with its three channel counts; each sample type is
// instantiated in a file of its own to keep the files quick to compile.
template <typename T>
using ChannelCounts = ::testing::Types<Format<T, 1>, Format<T, 3>, Format<T, 4>>;

TYPED_TEST_SUITE_P(ImageScalingOps);

// Source sizes, odd and even, below and across one tile of 16 pixels.
inline const std::pair<int, int> kSizes[] = {{1, 1}, {2, 3}, {7, 5}, {16, 16}, {33, 21}, {40, 17}};
inline const int kTiles[] = {16, 64};

// Calls `check` with every source size and tile size and the source itself.
template <typename T, int N, typename Check>
void forEachSource(Check check) {
    for (const auto& [w, h] : kSizes) {
        for (int tile : kTiles) {
            check(sourceOf<T, N>(w, h), w, h, tile);
        }
    }
}

TYPED_TEST_P(ImageScalingOps, HalvingsMatchTheReference) {
    using T = typename TypeParam::Sample;
    constexpr int N = TypeParam::kChannels;
    forEachSource<T, N>([](const Flat<T, N>& source, int w, int h, int tile) {
        if (w >= 2 && h >= 2) {
            checkReduction(reference::halve(source, true, true), w, h, tile,
                           reduceByHalf<T, N, true, true>);
        }
        if (w >= 2) {
            checkReduction(reference::halve(source, true, false), w, h, tile,
                           reduceByHalf<T, N, true, false>);
        }
        if (h >= 2) {
            checkReduction(reference::halve(source, false, true), w, h, tile,
                           reduceByHalf<T, N, false, true>);
        }
    });
}

TYPED_TEST_P(ImageScalingOps, FractionalReductionMatchesTheReference) {
    using T = typename TypeParam::Sample;
    constexpr int N = TypeParam::kChannels;
    forEachSource<T, N>([](const Flat<T, N>& source, int w, int h, int tile) {
        for (const auto& [dw, dh] : {std::pair(w, h), std::pair(w / 2 + 1, h / 2 + 1),
                                     std::pair(w, h / 2 + 1), std::pair(w * 3 / 4 + 1, h)}) {
            checkReduction(reference::interpolate(source, dw, dh), w, h, tile,
                           reduceFractional<T, N>);
        }
    });
}

TYPED_TEST_P(ImageScalingOps, ReduceImageMatchesTheReference) {
    using T = typename TypeParam::Sample;
    constexpr int N = TypeParam::kChannels;
    const std::tuple<int, int, int, int> cases[] = {
        {40, 17, 40, 17}, {40, 17, 20, 8}, {41, 17, 20, 9}, {39, 17, 20, 9},
        {40, 17, 3, 2},   {40, 17, 7, 17}, {33, 21, 33, 4}, {100, 30, 10, 10},
        {33, 21, 1, 1},   {7, 5, 2, 5},    {16, 16, 5, 3},  {1, 1, 1, 1},
    };
    for (const auto& [w, h, dw, dh] : cases) {
        for (int tile : kTiles) {
            checkReduction(reference::reduce(sourceOf<T, N>(w, h), dw, dh), w, h, tile,
                           reduceImage<T, N>);
        }
    }
}

TYPED_TEST_P(ImageScalingOps, BoxReductionMatchesTheReference) {
    using T = typename TypeParam::Sample;
    constexpr int N = TypeParam::kChannels;
    forEachSource<T, N>([](const Flat<T, N>& source, int w, int h, int tile) {
        for (int factor : {3, 4, 5}) {
            if (w < factor || h < factor) {
                continue;
            }
            checkReduction(
                reference::box(source, factor), w, h, tile,
                [factor](const auto& src, const Recti& srcRect, auto& dst, const Recti& dstRect) {
                    reduceByFactor<T, N>(src, srcRect, dst, dstRect, factor);
                });
        }
    });
}

REGISTER_TYPED_TEST_SUITE_P(ImageScalingOps, HalvingsMatchTheReference,
                            FractionalReductionMatchesTheReference, ReduceImageMatchesTheReference,
                            BoxReductionMatchesTheReference);

}  // namespace scalingtest
}  // namespace imaging
}  // namespace lumo
