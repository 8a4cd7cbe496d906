/*
 * Checks ColumnLemmingFilter against a plain integer model. Each row is cut into runs of
 * columnWidth pixels, and referenceColumn turns one channel of one run into the samples the filter
 * must give. The first test gathers these for a random image and compares them with zero
 * tolerance, passing a factory that builds the filter for a requested tile size. The second test
 * needs no model, as it compares two filter results whose parameters must mean the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/ColumnLemmingFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace lemmingtest {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::randomFlat;
using lumo::filtering::scalingtest::toFlat;
using lumo::filtering::scalingtest::toImage;
namespace im = lumo::imaging;

// The three passes of one column, written out from their description.
std::vector<int> referenceColumn(const std::vector<int>& s, int type, int64_t left, int64_t right) {
    // The accumulators below hold samples times n, so a limit of left or right is spread over the
    // run: one step may change a sample by left / n. The run must not be empty, since each branch
    // reads an end sample.
    const int64_t n = int64_t(s.size());
    std::vector<int64_t> forward(s.size());
    std::vector<int64_t> backward(s.size());
    std::vector<int> result(s.size());
    if (type == 0) {
        // Going right, a sample may rise by at most left / n per pixel but fall freely. With n =
        // 4, left = 512 and samples 0, 255, 255, 255, forward becomes 0, 128, 255, 255.
        int64_t a = n * s[0];
        for (int64_t i = 0; i < n; ++i) {
            a = std::min(n * s[size_t(i)], a + left);
            forward[size_t(i)] = a / n;
        }
        // Going left, a sample may drop by at most right / n per pixel, so a steep rise is filled
        // in before the edge, where forward lowered it after the edge.
        a = n * s[size_t(n - 1)];
        for (int64_t i = n - 1; i >= 0; --i) {
            a = std::max(n * s[size_t(i)], a - right);
            backward[size_t(i)] = a / n;
        }
        for (int64_t i = 0; i < n; ++i) {
            // The weights add up to n + 1. For n = 4 the first pixel takes four parts forward and
            // one part backward, the last one the reverse.
            result[size_t(i)] =
                int((forward[size_t(i)] * (n - i) + backward[size_t(i)] * (i + 1)) / (n + 1));
        }
    } else if (type == 1) {
        int64_t a = n * s[0];
        forward[0] = s[0];
        for (int64_t i = 1; i < n; ++i) {
            a = std::min(n * s[size_t(i)], a + right);
            forward[size_t(i)] = a / n;
        }
        // b falls in a straight line from 255 at the last pixel towards 0 at the first, and
        // forward lifts it where it is higher. For n = 4 and forward 10, 74, 10, 10 the result is
        // 10, 85, 170, 255. A run of one pixel gives 255.
        int64_t b = 255 * n;
        result[size_t(n - 1)] = 255;
        for (int64_t i = n - 2; i >= 0; --i) {
            b = std::max(n * forward[size_t(i)], b - b / (i + 1));
            result[size_t(i)] = int(b / n);
        }
    } else {
        int64_t a = n * s[size_t(n - 1)];
        backward[size_t(n - 1)] = s[size_t(n - 1)];
        for (int64_t i = n - 2; i >= 0; --i) {
            a = std::max(n * s[size_t(i)], a - left);
            backward[size_t(i)] = a / n;
        }
        // The opposite ramp climbs from 0 and spreads the distance left to 256 * n over the
        // remaining pixels, capped by backward. For n = 4 and samples of 255 it gives 0, 85, 170,
        // 255. A run of one pixel gives 0.
        int64_t b = 0;
        result[0] = 0;
        for (int64_t i = 1; i < n; ++i) {
            b = std::min(n * backward[size_t(i)], b + (256 * n - b) / (n - i));
            result[size_t(i)] = int(b / n);
        }
    }
    return result;
}

using Parameters = std::vector<std::pair<std::string, float>>;

SharedFilter lemmingFilter(const lumo::math::Vec2i& tile, const Parameters& parameters) {
    const SharedFilter filter =
        lumo::filtering::kit::withTileSize<lumo::filtering::ColumnLemmingFilter>(tile, false);
    for (const auto& [name, value] : parameters) {
        filter->writeLock()->setParameter(Filter::String(name.c_str()), value);
    }
    return filter;
}

// The filter is asked for tiles of 48 while the input has tiles of 40, so an output tile can need
// more than one input tile.
Flat<im::PfRGBA8> lemming(const Flat<im::PfRGBA8>& input, const Parameters& parameters) {
    const auto image = lemmingFilter(lumo::math::Vec2i(48, 48), parameters)
                           ->writeLock()
                           ->createResultImage({toImage<im::PfRGBA8>(input, 40)});
    return toFlat<im::PfRGBA8>(lumo::filtering::computeImage(image));
}

TEST(ColumnLemming, LimitsTheSlopeOfEveryColumn) {
    struct Case {
        int type;
        float width, maxDeriv, maxLeft, maxRight;
        int n;
    };
    // 150 pixels: columns of 64 leave a last column of 22; 300 pixels exceed 64-pixel buffers.
    const Case cases[] = {{0, 64, 2, 0, 0, 64},    {0, 64, 0, 0.5f, 7, 64}, {1, 64, 0, 0, 3, 64},
                          {2, 64, 0, 1.5f, 0, 64}, {1, 2048, 1, 0, 0, 150}, {2, 2048, 4, 0, 0, 150},
                          {0, 1, 2, 0, 0, 1},      {2, 10, 0, 10, 10, 10}};
    const Flat<im::PfRGBA8> input = randomFlat<im::PfRGBA8>(150, 4, 7);
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << k.type << " width " << k.width);
        const Parameters parameters = {{"lemmingType", float(k.type)},
                                       {"columnWidth", k.width},
                                       {"maxDeriv", k.maxDeriv},
                                       {"maxDerivLeft", k.maxLeft},
                                       {"maxDerivRight", k.maxRight}};
        // A positive maxDeriv replaces both one-sided limits. They count only when it is 0, as in
        // the second case, where 0.5 becomes a left limit of 128.
        const float both = k.maxDeriv;
        const int64_t left = int64_t((both > 0 ? both : k.maxLeft) * 256);
        const int64_t right = int64_t((both > 0 ? both : k.maxRight) * 256);
        std::vector<double> expected(input.samples.size());
        for (int y = 0; y < input.height; ++y) {
            for (int start = 0; start < input.width; start += k.n) {
                // The last run may be shorter, and its own length then sets the slopes and ramps:
                // a width of 64 leaves 22 pixels from x = 128.
                const int length = std::min(k.n, input.width - start);
                for (int c = 0; c < 4; ++c) {
                    std::vector<int> column(static_cast<size_t>(length), 0);
                    for (int i = 0; i < length; ++i) {
                        column[size_t(i)] = input.at(start + i, y, c);
                    }
                    const std::vector<int> want = referenceColumn(column, k.type, left, right);
                    for (int i = 0; i < length; ++i) {
                        expected[(size_t(y) * input.width + size_t(start + i)) * 4 + size_t(c)] =
                            want[size_t(i)] / 255.0;
                    }
                }
            }
        }
        lumo::filtering::kit::expectResultMatches<im::PfRGBA8>(
            [&](const lumo::math::Vec2i& tile) { return lemmingFilter(tile, parameters); },
            {toImage<im::PfRGBA8>(input, 40)}, lumo::math::Vec2i(input.width, input.height),
            expected, {0.0});
    }
}

// Stored values outside the ranges act as the nearest value inside; a type between whole
// numbers takes the nearest, so no tile is left unwritten.
TEST(ColumnLemming, LimitsItsParameters) {
    const Flat<im::PfRGBA8> input = randomFlat<im::PfRGBA8>(70, 3, 11);
    EXPECT_EQ(
        lemming(input, {{"columnWidth", 0.0f}, {"maxDeriv", 50.0f}, {"lemmingType", 7.0f}}).samples,
        lemming(input, {{"columnWidth", 1.0f}, {"maxDeriv", 10.0f}, {"lemmingType", 2.0f}})
            .samples);
    EXPECT_EQ(lemming(input, {{"columnWidth", 16.0f}, {"lemmingType", 1.4f}}).samples,
              lemming(input, {{"columnWidth", 16.0f}, {"lemmingType", 1.0f}}).samples);
}

}  // namespace lemmingtest
