#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filtering/Filter.h"
#include "filters/testing/CodePath.h"
#include "filters/testing/Samples.h"
#include "imaging/PixelFormat.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace kit {

// The pixel formats a reference test runs over.
template <RawPixelFormat... PFs>
struct Formats {};

// Runs `check(tileSize)` for every tiling and thread count of
// `lumo::imaging::testing::forEveryTilingAndThreadCount`, on the plain and then on the vector
// path: a check that compares with what it saw first covers the paths too.
template <class Check>
void forEveryPathTilingAndThreadCount(const Check& check) {
    for (const ForcedCodePath::Path path : {ForcedCodePath::Plain, ForcedCodePath::Simd}) {
        const ForcedCodePath forced(path);
        SCOPED_TRACE(path == ForcedCodePath::Plain ? "plain" : "simd");
        lumo::imaging::testing::forEveryTilingAndThreadCount(check);
    }
}

// The general form, for filters of several sources or whose result differs from their input in
// size or format: the result of `makeFilter(tileSize)` over `sources`, read in the format PF,
// must be `expected` (its samples as units, pixel after pixel) within `limits` (one limit for
// every sample, one per channel or one per sample), on the plain and the vector path, for every
// tiling and thread count.
template <RawPixelFormat PF, class MakeFilter>
void expectResultMatches(const MakeFilter& makeFilter, const std::vector<ImagePtr>& sources,
                         const Vec2i& size, const std::vector<double>& expected,
                         const std::vector<double>& limits) {
    ASSERT_EQ(expected.size(), size_t(size.x) * size_t(size.y) * kChannels<PF>);
    ASSERT_TRUE(limits.size() == 1 || limits.size() == size_t(kChannels<PF>) ||
                limits.size() == expected.size());
    SCOPED_TRACE(::testing::Message() << lumo::imaging::pixelFormatToString(PF).c_str() << " "
                                      << size.x << "x" << size.y);
    forEveryPathTilingAndThreadCount([&](const Vec2i& tile) {
        const SharedFilter filter = makeFilter(tile);
        const ImagePtr result = filter->writeLock()->createResultImage(sources);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->size(), size);
        const Flat<PF> out = toFlat<PF>(computeImage(result));
        size_t wrong = 0;
        size_t first = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            const double limit = limits[i % limits.size()];
            // Written so that a NaN counts as wrong.
            if (!(std::fabs(unitOf<PF>(out.samples[i]) - expected[i]) <= limit)) {
                first = wrong == 0 ? i : first;
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0u) << "first at sample " << first << ": "
                             << unitOf<PF>(out.samples[first]) << " against " << expected[first];
    });
}

namespace detail {

template <RawPixelFormat PF, class MakeFilter, class Reference>
void expectFormatMatches(const MakeFilter& makeFilter, const Reference& reference,
                         const std::vector<Vec2i>& sizes, double steps) {
    for (const Vec2i& size : sizes) {
        const Flat<PF> input = pattern<PF>(size.x, size.y);
        // Input tiles unlike every output tiling, so that output tiles read across them.
        expectResultMatches<PF>([&](const Vec2i& tile) { return makeFilter(tile, PF); },
                                {toImage<PF>(input, 13)}, size, reference(input),
                                {steps * tolerance<PF>()});
    }
}

}  // namespace detail

// Checks a filter of one source whose result has its input's format and size against a scalar
// reference: for every format of `formats` and every size of `sizes`, the pattern of that size
// through `makeFilter(tileSize, format)` must give `reference(input)` (the expected samples as
// units, in the input's order) within `steps` of the format's tolerance, on the plain and the
// vector path, for every tiling and thread count.
template <class MakeFilter, class Reference, RawPixelFormat... PFs>
void expectMatchesReference(const MakeFilter& makeFilter, const Reference& reference,
                            Formats<PFs...>, const std::vector<Vec2i>& sizes, double steps = 1.0) {
    (detail::expectFormatMatches<PFs>(makeFilter, reference, sizes, steps), ...);
}

// Sizes that catch edge faults: one pixel, one row, one column, odd widths, just above a tile.
inline std::vector<Vec2i> edgeSizes() {
    return {Vec2i(1, 1), Vec2i(37, 1), Vec2i(1, 23), Vec2i(33, 17), Vec2i(257, 9)};
}

}  // namespace kit
}  // namespace filtering
}  // namespace lumo
