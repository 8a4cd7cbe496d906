/*
 * Checks a scaling filter against a bilinear interpolation worked out separately in double
 * precision. `checkAgainstReference` fills lists of expected samples and limits from `reference`
 * and has the test kit compare them with the filter's results for the tile sizes the kit passes
 * in. `scaled` runs the filter directly for tests that look at a single result. Both routes hand
 * the source over as one tile, because a source cut into several is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/SingleTileScalingFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace lumo {
namespace filtering {
namespace singletiletest {

using namespace scalingtest;
using namespace lumo::imaging;

template <RawPixelFormat PF>
ImagePtr scaled(const Flat<PF>& source, const Vec2i& output) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new SingleTileScalingFilter(output, false));
    // The tile edge is the longer side, so the source fits in one tile: 17 x 9 pixels give an edge
    // of 17. With the shorter side, 9, they would be cut in two and no image would come back.
    const int tile = std::max(source.width, source.height);
    return filter->readLock()->createResultImage({toImage<PF>(source, tile)});
}

template <RawPixelFormat PF>
double normalised(const Flat<PF>& image, int x, int y, int c) {
    if constexpr (std::is_same_v<Sample<PF>, uint8_t>) {
        return image.at(x, y, c) / 255.0;
    } else if constexpr (std::is_same_v<Sample<PF>, uint16_t>) {
        return image.at(x, y, c) / 65535.0;
    } else if constexpr (std::is_same_v<Sample<PF>, half>) {
        return halfToFloat(image.at(x, y, c));
    } else {
        return image.at(x, y, c);
    }
}

// Separable linear interpolation between source pixel centres, edges repeated, in double; the
// positions are the filter's single-precision mapping, which defines them.
template <RawPixelFormat PF>
double reference(const Flat<PF>& src, const Vec2i& out, int x, int y, int c) {
    // Finds the two source samples around output position `k` and returns the weight of `hi`.
    // Going from 4 samples to 2, k = 1 gives pos = 4 * 1.5 / 2 = 3, lo = 2, hi = 3 and a weight of
    // 0.5.
    auto tap = [](int k, int s, int d, int& lo, int& hi) {
        const float pos = float(s) * ((float(k) + 0.5f) / float(d));
        lo = std::max(int(std::floor(pos - 0.5f)), 0);
        hi = std::min(int(std::floor(pos + 0.5f)), s - 1);
        // Beyond the outermost centres `lo` and `hi` are the same sample, so the weight cancels
        // out even when negative: going from 1 sample to 3, k = 0 gives pos = 1/6 and a weight of
        // -1/3, with sample 0 on both sides.
        return double((pos - 0.5f) - float(lo));
    };
    int x0, x1, y0, y1;
    const double wx = tap(x, src.width, out.x, x0, x1);
    const double wy = tap(y, src.height, out.y, y0, y1);
    auto row = [&](int yy) {
        return (1 - wx) * normalised(src, x0, yy, c) + wx * normalised(src, x1, yy, c);
    };
    return (1 - wy) * row(y0) + wy * row(y1);
}

// The filter scaling to `output`, computing tiles of `tile` pixels.
SharedFilter scaling(const Vec2i& tile, const Vec2i& output) {
    return kit::withTileSize<SingleTileScalingFilter>(tile, output, false);
}

template <RawPixelFormat PF>
void checkAgainstReference(const Vec2i& in, const Vec2i& out, double tolerance) {
    SCOPED_TRACE(::testing::Message() << in.x << "x" << in.y << " to " << out.x << "x" << out.y);
    const Flat<PF> source = randomFlat<PF>(in.x, in.y, unsigned(in.x * 7 + out.y));
    ASSERT_EQ(scaled(source, out)->pixelFormat(), PF);
    std::vector<double> expected;
    std::vector<double> limits;
    for (int y = 0; y < out.y; ++y) {
        for (int x = 0; x < out.x; ++x) {
            for (int c = 0; c < kChannels<PF>; ++c) {
                double want = reference(source, out, x, y, c);
                // Integer samples cannot leave 0 to 1, so rounding of the reference beyond either
                // end is cut off.
                if constexpr (!std::is_floating_point_v<Sample<PF>> &&
                              !std::is_same_v<Sample<PF>, half>) {
                    want = std::min(std::max(want, 0.0), 1.0);
                }
                // Float formats get a relative limit once the value exceeds 1: a tolerance of 1e-3
                // becomes 4e-3 for a sample of 4. Integer formats keep a fixed limit.
                const double scale =
                    std::is_floating_point_v<Sample<PF>> || std::is_same_v<Sample<PF>, half>
                        ? std::max(1.0, std::fabs(want))
                        : 1.0;
                expected.push_back(want);
                limits.push_back(tolerance * scale);
            }
        }
    }
    kit::expectResultMatches<PF>([&](const Vec2i& tile) { return scaling(tile, out); },
                                 {toImage<PF>(source, std::max(source.width, source.height))}, out,
                                 expected, limits);
}

TEST(SingleTileScalingFilter, MatchesTheReferenceOverFormatsAndSizes) {
    lumo::testkit::usePool(3);
    // The pairs cover shrinking, enlarging, a single pixel that has only itself as a neighbour,
    // and an image of one row.
    const std::pair<Vec2i, Vec2i> sizes[] = {{Vec2i(17, 9), Vec2i(7, 5)},
                                             {Vec2i(5, 3), Vec2i(13, 11)},
                                             {Vec2i(1, 1), Vec2i(3, 2)},
                                             {Vec2i(33, 1), Vec2i(10, 1)}};
    for (const auto& size : sizes) {
        checkAgainstReference<PfR8>(size.first, size.second, 1.0 / 255.0);
        checkAgainstReference<PfRGB16>(size.first, size.second, 1.0 / 65535.0);
        checkAgainstReference<PfRGBA16F>(size.first, size.second, 1e-3);
        checkAgainstReference<PfRGB32F>(size.first, size.second, 1e-6);
        checkAgainstReference<PfBGRA8>(size.first, size.second, 1.0 / 255.0);
    }
}

TEST(SingleTileScalingFilter, EqualSizeIsExactAndHalvingAverages) {
    lumo::testkit::usePool(2);
    // With equal sizes each output centre falls on a source centre, so one sample carries the full
    // weight apart from rounding and the bytes come back unchanged.
    const Flat<PfRGBA8> bytes = randomFlat<PfRGBA8>(11, 6, 9);
    EXPECT_EQ(toFlat<PfRGBA8>(scaled(bytes, Vec2i(11, 6))).samples, bytes.samples);
    Flat<PfR32F> row(4, 2);
    // Each output averages a 2 x 2 block: (0 + 1 + 4 + 5) / 4 = 2.5 and (2 + 3 + 6 + 7) / 4 = 4.5,
    // which float holds exactly.
    row.samples = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
    EXPECT_EQ(toFlat<PfR32F>(scaled(row, Vec2i(2, 1))).samples, (std::vector<float>{2.5f, 4.5f}));
}

// A side of 0 is the source's; no output is below 1 x 1.
TEST(SingleTileScalingFilter, ZeroSidesTakeTheSourceSize) {
    lumo::testkit::usePool(2);
    const Flat<PfRGBA8> bytes = randomFlat<PfRGBA8>(6, 4, 3);
    const ImagePtr same = scaled(bytes, Vec2i(0, 0));
    ASSERT_TRUE(same);
    EXPECT_EQ(toFlat<PfRGBA8>(same).samples, bytes.samples);
    // The sides are replaced one by one: the width stays 3 while the height becomes the source's
    // 4. Negative sides are treated like 0.
    EXPECT_EQ(scaled(bytes, Vec2i(3, 0))->size(), Vec2i(3, 4));
    EXPECT_EQ(scaled(bytes, Vec2i(-2, -5))->size(), Vec2i(6, 4));
}

// Cutting 20 x 10 pixels at 8 gives 3 x 2 tiles. The capture is set up before the call so that the
// message that goes with the empty result is recorded.
TEST(SingleTileScalingFilter, ASourceOfSeveralTilesGivesNoImage) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new SingleTileScalingFilter(Vec2i(4, 4), false));
    LogCapture log;
    EXPECT_FALSE(filter->readLock()->createResultImage({toImage(Flat<PfRGBA8>(20, 10), 8)}));
    EXPECT_TRUE(log.contains("assertion failed", lumo::debug::CRITICAL));
}

TEST(SingleTileScalingFilter, UnlistedFormatsAreScaledAsFloatRgb) {
    lumo::testkit::usePool(2);
    Flat<PfRGBA32> words(3, 3);
    LogCapture log;
    const ImagePtr image = scaled(words, Vec2i(2, 2));
    ASSERT_TRUE(image);
    const auto tile = image->getTile(0, 0, false);
    ASSERT_TRUE(tile);
    EXPECT_TRUE(log.contains("Pixel format not handled! Defaulting to PfRGB32F"));
}

// The pixels do not depend on the output tiling.
TEST(SingleTileScalingFilter, TheSameBitsForEveryTileSizeAndThreadCount) {
    const Flat<PfRGBA16F> source = randomFlat<PfRGBA16F>(23, 19, 5);
    lumo::testkit::usePool(1);
    std::vector<double> first;
    for (const half s : toFlat<PfRGBA16F>(scaled(source, Vec2i(41, 9))).samples) {
        first.push_back(halfToFloat(s));
    }
    // The single limit of 0.0 asks for equality with the one-thread result; converting halves to
    // double loses nothing.
    kit::expectResultMatches<PfRGBA16F>(
        [](const Vec2i& tile) { return scaling(tile, Vec2i(41, 9)); },
        {toImage<PfRGBA16F>(source, 23)}, Vec2i(41, 9), first, {0.0});
}

}  // namespace singletiletest
}  // namespace filtering
}  // namespace lumo
