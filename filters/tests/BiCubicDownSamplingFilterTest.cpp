/*
 * Tests bicubic downsampling on three levels. The filter is compared with a scalar two-pass
 * reference, then run on small images whose results can be worked out by hand, including sizes
 * left at 0. The last tests bypass the filter and call the halving count, the tap computation and
 * the two line kernels directly. Here the original size is a setting apart from the source's own
 * size, because the source may already be a halved copy and the sampling step has to follow the
 * original.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/BiCubicDownSamplingFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImageData.h"

namespace lumo {
namespace filtering {
namespace {

using namespace scalingtest;
using namespace lumo::imaging;

// Runs the filter from samples to samples. `original` is the size before any halving, `output` the
// wanted size, and `clamp` goes in as the float parameter "clamp_result".
template <RawPixelFormat PF>
Flat<PF> downsample(const Flat<PF>& source, const Vec2i& original, const Vec2i& output,
                    float clamp) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new BiCubicDownSamplingFilter(output, false));
    ImagePtr image;
    {
        // The settings are in place before the result image is made, and the lock object is gone
        // at the end of this block, before `computeImage` runs.
        const auto locked = filter->writeLock();
        locked->setParameter(Filter::String("clamp_result"), clamp);
        locked->setParameter(Filter::String("originalWidth"), float(original.x));
        locked->setParameter(Filter::String("originalHeight"), float(original.y));
        image = locked->createResultImage({toImage<PF>(source, 6)});
    }
    return toFlat<PF>(computeImage(image));
}

// The filter written out: taps from the centres mapped into the original's geometry, the
// edge pixels repeated, rows first, each sum in the order w0, w1, w2, w3.
Flat<PfRGB32F> reference(const Flat<PfRGB32F>& src, float rx, float ry, const Vec2i& out) {
    // Maps the centre of output pixel p to source position u, then gives the tap j at or left of
    // it and the four weights for j - 1 to j + 2. With r = 1.3125 and p = 0, u = 0.15625, so j = 0
    // and the first tap is -1, outside the image. A fraction of 0 gives the weights 0, 1, 0, 0.
    auto weights = [](float r, int p, int& j, float w[4]) {
        const float u = (float(p) + 0.5f) * r - 0.5f;
        j = int(std::floor(u));
        const float t = u - float(j);
        w[0] = 0.5f * (((2.0f - t) * t - 1.0f) * t);
        w[1] = 0.5f * ((3.0f * t - 5.0f) * t * t + 2.0f);
        w[2] = 0.5f * (((4.0f - 3.0f * t) * t + 1.0f) * t);
        w[3] = 0.5f * ((t - 1.0f) * t * t);
    };
    // The volatile floats force each product and partial sum to be rounded to float, so the
    // compiler cannot fuse a multiply with an add or keep extra precision. The comparison with a
    // limit of 0 depends on that.
    auto sum = [](const float w[4], float a, float b, float c, float d) {
        volatile float s = w[0] * a;
        volatile float t1 = w[1] * b;
        s = s + t1;
        volatile float t2 = w[2] * c;
        s = s + t2;
        volatile float t3 = w[3] * d;
        return s + t3;
    };
    // The intermediate has the output's width but still the source's height, as the second pass
    // needs rows above and below. Swapping the passes would round differently.
    Flat<PfRGB32F> rows(out.x, src.height);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < out.x; ++x) {
            int j;
            float w[4];
            weights(rx, x, j, w);
            // Clamping the index repeats the edge pixel: tap -1 reads column 0.
            auto at = [&](int s, int c) { return src.at(std::clamp(s, 0, src.width - 1), y, c); };
            for (int c = 0; c < 3; ++c) {
                rows.at(x, y, c) = sum(w, at(j - 1, c), at(j, c), at(j + 1, c), at(j + 2, c));
            }
        }
    }
    Flat<PfRGB32F> result(out.x, out.y);
    for (int y = 0; y < out.y; ++y) {
        int j;
        float w[4];
        weights(ry, y, j, w);
        for (int x = 0; x < out.x; ++x) {
            auto at = [&](int s, int c) {
                return rows.at(x, std::clamp(s, 0, rows.height - 1), c);
            };
            for (int c = 0; c < 3; ++c) {
                result.at(x, y, c) = sum(w, at(j - 1, c), at(j, c), at(j + 1, c), at(j + 2, c));
            }
        }
    }
    return result;
}

TEST(BiCubicDownSampling, MatchesTheReferenceForEveryTileSize) {
    // 21 x 13 halved once is 11 x 7; the step follows 10.5 and 6.5, not 11 and 7.
    const Flat<PfRGB32F> source = randomFlat<PfRGB32F>(11, 7, 31);
    // The steps are 1.3125 and 1.3; taken from the source's own 11 x 7 they would be 1.375 and
    // 1.4, and the taps would drift.
    const Flat<PfRGB32F> expected = reference(source, 10.5f / 8.0f, 6.5f / 5.0f, Vec2i(8, 5));
    // Exactly the reference's sums, on the plain and the vector line alike.
    kit::expectResultMatches<PfRGB32F>(
        [](const Vec2i& tile) {
            const SharedFilter filter =
                kit::withTileSize<BiCubicDownSamplingFilter>(tile, Vec2i(8, 5), false);
            // The reference does not clamp its sums, so the filter must not either.
            filter->writeLock()->setParameter(Filter::String("clamp_result"), 0.0f);
            filter->writeLock()->setParameter(Filter::String("originalWidth"), 21.0f);
            filter->writeLock()->setParameter(Filter::String("originalHeight"), 13.0f);
            return filter;
        },
        {toImage<PfRGB32F>(source, 6)}, Vec2i(8, 5),
        std::vector<double>(expected.samples.begin(), expected.samples.end()), {0.0});
}

TEST(BiCubicDownSampling, IdentityAndTheExactHalving) {
    // At equal sizes the step is 1 and each fraction 0, so the bytes must return exactly.
    const Flat<PfRGBA8> bytes = randomFlat<PfRGBA8>(9, 4, 2);
    EXPECT_EQ(downsample<PfRGBA8>(bytes, Vec2i(9, 4), Vec2i(9, 4), 1.0f).samples, bytes.samples);

    // The 2:1 weights -0.0625, 0.5625, 0.5625, -0.0625: output 1 takes source 1 to 4.
    Flat<PfR32F> row(6, 1);
    row.samples = {0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    const Vec2i six(6, 1);
    const Vec2i three(3, 1);
    // The taps read 0, 1, 1, 1, which gives 0.5625 + 0.5625 - 0.0625 = 1.0625. The next two lines
    // show the setting acting as a switch: 1 cuts the overshoot to 1, while 0.5 still leaves it.
    EXPECT_EQ(downsample<PfR32F>(row, six, three, 0.0f).samples[1], 1.0625f);
    EXPECT_EQ(downsample<PfR32F>(row, six, three, 1.0f).samples[1], 1.0f);
    EXPECT_EQ(downsample<PfR32F>(row, six, three, 0.5f).samples[1], 1.0625f);
    Flat<PfR8> byteRow(6, 1);
    // The same overshoot in bytes is about 271. It must stop at 255 even with clamping off, where
    // a wrap would give 15.
    byteRow.samples = {0, 0, 255, 255, 255, 255};
    EXPECT_EQ(downsample<PfR8>(byteRow, six, three, 0.0f).samples[1], 255);
}

// An original size never set and an output side of 0 both take the source's size, so the step
// is 1 and the image comes through unchanged instead of a step of 0 or infinity.
TEST(BiCubicDownSampling, UnsetSizesTakeTheSourceSize) {
    const Flat<PfRGBA32F> floats = randomFlat<PfRGBA32F>(7, 5, 4);
    // Has to exist before the filter runs, to catch what it logs.
    LogCapture log;
    EXPECT_TRUE(sameBits(downsample<PfRGBA32F>(floats, Vec2i(0, 0), Vec2i(0, 0), 0.0f).samples,
                         floats.samples));
    // Each side falls back on its own: width 0 becomes the source's 7, while the given height of 3
    // stays.
    const Flat<PfRGBA32F> half = downsample<PfRGBA32F>(floats, Vec2i(0, 0), Vec2i(0, 3), 0.0f);
    EXPECT_EQ(half.width, 7);
    EXPECT_EQ(half.height, 3);
    EXPECT_FALSE(log.contains("assertion failed", lumo::debug::CRITICAL));
}

TEST(BiCubicDownSampling, SizesThatHalvingDoesNotReachAreReported) {
    // Halving rounds up: 1001 becomes 501 and 13 becomes 7, one halving per axis.
    EXPECT_EQ(countHalvings(Vec2i(1001, 13), Vec2i(501, 7)), Vec2i(1, 1));
    LogCapture log;
    // 1000 halves to 500 and misses 501, so x is reported though its count is still 1. y already
    // matches with no halving and stays silent.
    EXPECT_EQ(countHalvings(Vec2i(1000, 8), Vec2i(501, 8)), Vec2i(1, 0));
    EXPECT_TRUE(log.contains("original_size.x == current_size.x", lumo::debug::CRITICAL));
    EXPECT_FALSE(log.contains("original_size.y == current_size.y", lumo::debug::CRITICAL));
}

TEST(BiCubicDownSampling, Sse2AndPlainLinesGiveTheSameBits) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    const auto line = ImageData<float, 4>::create(64, 1);
    for (int k = 0; k < 4 * 64; ++k) {
        line->line(0)[k] = value(rng);
    }
    for (float r : {0.8333f, 1.25125f, 1.9f}) {
        const int first = 3;
        // About 50 / r outputs cover some 50 source pixels, which with the outer taps stays within
        // the 64 of the line.
        const int end = 3 + int(50 / r);
        std::vector<int32_t> indices(size_t(end - first));
        const auto weights = ImageData<float, 4>::create(end - first, 1);
        cubicTaps(first, end, r, indices.data(), weights->line(0));
        // The line handed over starts one pixel before the first index, because the first tap lies
        // at j - 1.
        const int lineStart = indices.front() - 1;
        const auto plain = ImageData<float, 4>::create(end - first, 1);
        const auto sse2 = ImageData<float, 4>::create(end - first, 1);
        filterLinePlain(line->line(0), lineStart, first, end, indices.data(), weights->line(0),
                        plain->line(0));
        filterLineSse2(line->line(0), lineStart, first, end, indices.data(), weights->line(0),
                       sse2->line(0));
        // Compares bytes, not values, so even 0 against -0 would fail. Each output pixel has four
        // floats.
        EXPECT_EQ(std::memcmp(plain->line(0), sse2->line(0), sizeof(float) * 4 * (end - first)), 0)
            << r;
    }
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
