/*
 * Checks the kernels that blend two tiles by weight, apply soft thresholds, invert, sum brightness
 * and compare image diagonals. Small tiles are filled from a lambda of pixel and channel, a kernel
 * runs on them, and single values are read back through floatAt or byteAt and compared with
 * numbers worked out by hand or recomputed in the test. Status codes go through ASSERT_EQ where
 * the values read next depend on success, so a failed call ends the test instead of reporting
 * meaningless pixels. Formats, layouts and weights that a kernel can't handle must come back as
 * specific error codes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plugin/kelda/src/common4allHosts/backend/hdrBlendKernels.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

namespace {

using kelda_test::floatAt;
using kelda_test::makeTile;
using lumo::lbwrap::Rect;

// Reads one byte channel at image position (x, y). The tile must hold 8-bit samples: the offset is
// in bytes and exactly one byte is fetched. The value is copied out while the read lock is held,
// because the data pointer is used only between lock and unlock.
uint8_t byteAt(const lumo::lbwrap::TilePtr& tile, int32_t x, int32_t y, int32_t k) {
    lbTile& t = *tile;
    lbLockTile(&t, LB_LOCKMODE_READ);
    const uint8_t v = t.data[lbPixelOffset(t, x, y) + k * t.channelStride];
    lbUnlockTile(&t);
    return v;
}

// The two sources overlap only in x 2 to 5 and y 1 to 3, so the 8 x 8 destination has pixels
// covered by both, by one and by neither. Just the overlap may change; the rest must keep its -1
// fill.
TEST(BlendKernels, FloatBlendOverTheIntersection) {
    const auto first = makeTile(Rect(0, 0, 6, 4), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA,
                                [](int32_t x, int32_t y, int32_t k) { return x + 10 * y + k; });
    const auto second = makeTile(Rect(2, 1, 6, 4), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA,
                                 [](int32_t, int32_t, int32_t k) { return 100 + k; });
    struct Case {
        float a, b;
    };
    // These weights normalise to 1, 0.5, 0.75 and 0.25, which are exact in binary, and the pixels
    // are small whole numbers. That is why the comparison below can ask for equality without a
    // tolerance. With {3, 1}, pixel (2, 1) channel 0 gives 12 x 0.75 + 100 x 0.25 = 34.
    for (const Case c : {Case{1, 0}, Case{1, 1}, Case{3, 1}}) {
        const auto dst = makeTile(Rect(0, 0, 8, 8), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA,
                                  [](int32_t, int32_t, int32_t) { return -1; });
        ASSERT_EQ(lumo::kelda::blendTiles(first.get(), second.get(), dst.get(), c.a, c.b),
                  LB_ERROR_NONE);
        const float wa = c.a / (c.a + c.b), wb = c.b / (c.a + c.b);
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
                for (int k = 0; k < 4; ++k) {
                    // The alpha role blends too: four-channel colour layouts blend by meaning.
                    const float expected =
                        inside ? float(100 + k) * wb + float(x + 10 * y + k) * wa : -1.0f;
                    EXPECT_EQ(floatAt(dst, x, y, k), expected);
                }
            }
        }
    }
}

TEST(BlendKernels, RefusalsComeBeforeAnyWrite) {
    // The fill value is the same for every tile here, so only sample type and channel layout
    // distinguish the arguments.
    auto tile = [](lbSampleType t, lbChannelDetails d) {
        return makeTile(Rect(0, 0, 3, 3), t, d, [](int32_t, int32_t, int32_t) { return 9; });
    };
    const auto f3 = tile(LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    const auto f1 = tile(LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    const auto f2 = tile(LB_SAMPLE_FLOAT32, LB_CHANNELS_2);
    const auto b3 = tile(LB_SAMPLE_UINT8, LB_CHANNELS_RGB);
    const auto b1 = tile(LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    const auto w3 = tile(LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    const auto dst = tile(LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    const auto dst1 = tile(LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    const auto dst2 = tile(LB_SAMPLE_FLOAT32, LB_CHANNELS_2);
    const auto wdst = tile(LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    using lumo::kelda::blendTiles;
    using lumo::kelda::blendTiles8;
    EXPECT_EQ(blendTiles(f3.get(), f1.get(), dst.get(), 1, 1), LB_ERROR_CHANNEL_MISMATCH);
    EXPECT_EQ(blendTiles(f3.get(), b3.get(), dst.get(), 1, 1), LB_ERROR_SAMPLE_TYPE_MISMATCH);
    // Both sources agree in type and layout here, so the mismatch checks have nothing to report
    // and the refusal is about 16-bit samples themselves.
    EXPECT_EQ(blendTiles(w3.get(), w3.get(), wdst.get(), 1, 1), LB_ERROR_UNSUPPORTED_FORMAT);
    // A 16-bit destination would be written past its end as floats.
    EXPECT_EQ(blendTiles(f3.get(), f3.get(), wdst.get(), 1, 1), LB_ERROR_UNSUPPORTED_FORMAT);
    // Weights 1 and -1 add up to 0, and the normalisation a / (a + b) would divide by it.
    EXPECT_EQ(blendTiles(f3.get(), f3.get(), dst.get(), 1, -1), LB_ERROR_INVALID_ARGUMENT);
    // Matching layouts are not enough: the float kernel refuses two channels, yet takes the
    // single-channel pair further down, while the byte kernel refuses single-channel tiles.
    EXPECT_EQ(blendTiles(f2.get(), f2.get(), dst2.get(), 1, 1), LB_ERROR_UNSUPPORTED_CONVERSION);
    EXPECT_EQ(blendTiles8(b1.get(), b1.get(), b1.get(), 1, 1), LB_ERROR_UNSUPPORTED_CONVERSION);
    EXPECT_EQ(blendTiles(f1.get(), f1.get(), dst1.get(), 1, 3), LB_ERROR_NONE);
    EXPECT_EQ(floatAt(dst, 1, 1, 0), 9.0f);
}

// The second source is black, so the result depends on the first weight alone. With {3, -1} the
// sum is 382.5 and must stop at 255; with {-1, 3} it is -127.5 and must stop at 0, where a plain
// conversion to a byte could wrap.
TEST(BlendKernels, ByteBlendTruncatesAndHoldsTheRange) {
    const auto white = makeTile(Rect(0, 0, 2, 1), LB_SAMPLE_UINT8, LB_CHANNELS_BGR,
                                [](int32_t, int32_t, int32_t) { return 255; });
    const auto black = makeTile(Rect(0, 0, 2, 1), LB_SAMPLE_UINT8, LB_CHANNELS_BGR,
                                [](int32_t, int32_t, int32_t) { return 0; });
    const auto dst = makeTile(Rect(0, 0, 2, 1), LB_SAMPLE_UINT8, LB_CHANNELS_BGR,
                              [](int32_t, int32_t, int32_t) { return 1; });
    struct Case {
        float a, b;
        uint8_t expected;
    };
    // 255 * a / (a + b): 127.5 truncates; a negative weight leaves the range on both sides.
    for (const Case c : {Case{1, 1, 127}, Case{3, -1, 255}, Case{-1, 3, 0}, Case{1, 0, 255}}) {
        ASSERT_EQ(lumo::kelda::blendTiles8(white.get(), black.get(), dst.get(), c.a, c.b),
                  LB_ERROR_NONE);
        // Reads the last channel of the last pixel, so a loop that stops early is noticed: the
        // fill of 1 equals none of the expected results on the first pass.
        EXPECT_EQ(byteAt(dst, 1, 0, 2), c.expected) << c.a << ", " << c.b;
    }
}

// With centre 0.5 and half-width 0.25 the ramp runs from 0.25 to 0.75. The samples sit below it,
// at its centre, on its upper end and 0.01 outside either end, so they cover both flat parts and
// the edges.
TEST(BlendKernels, SoftStepsAndInversion) {
    const auto ramp = makeTile(Rect(0, 0, 5, 1), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                               [](int32_t x, int32_t, int32_t) {
                                   const double v[] = {0.2, 0.5, 0.75, 0.24, 0.76};
                                   return v[x];
                               });
    const auto out = makeTile(Rect(0, 0, 5, 1), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                              [](int32_t, int32_t, int32_t) { return 0; });
    ASSERT_EQ(lumo::kelda::softStepUp(ramp.get(), out.get(), 0.5f, 0.25f), LB_ERROR_NONE);
    EXPECT_EQ(floatAt(out, 0, 0), 0.0f);
    EXPECT_NEAR(floatAt(out, 1, 0), 0.5f, 1e-6f);
    EXPECT_EQ(floatAt(out, 2, 0), 1.0f);
    // The same output tile is reused, so these checks also rely on the falling step overwriting
    // what the rising step left: sample 0 has to go from 0 to 1.
    ASSERT_EQ(lumo::kelda::softStepDown(ramp.get(), out.get(), 0.5f, 0.25f), LB_ERROR_NONE);
    EXPECT_EQ(floatAt(out, 0, 0), 1.0f);
    EXPECT_NEAR(floatAt(out, 3, 0), 1.0f, 1e-3f);
    EXPECT_EQ(floatAt(out, 4, 0), 0.0f);
    // A half-width of 0: hard thresholds at c.
    ASSERT_EQ(lumo::kelda::softStepDown(ramp.get(), out.get(), 0.5f, 0.0f), LB_ERROR_NONE);
    // Without a ramp the sample equal to the centre must fall on one side: 0.5 already counts as
    // above, so the falling step gives 0 there and no division by the zero width may leak through.
    EXPECT_EQ(floatAt(out, 0, 0), 1.0f);
    EXPECT_EQ(floatAt(out, 1, 0), 0.0f);
    ASSERT_EQ(lumo::kelda::invertTile(ramp.get(), out.get()), LB_ERROR_NONE);
    // 1 - 0.75 is exact in float, hence the strict comparison.
    EXPECT_EQ(floatAt(out, 2, 0), 0.25f);
    const auto bytes = makeTile(Rect(0, 0, 5, 1), LB_SAMPLE_UINT8, LB_CHANNELS_GRAY,
                                [](int32_t, int32_t, int32_t) { return 0; });
    EXPECT_EQ(lumo::kelda::invertTile(ramp.get(), bytes.get()), LB_ERROR_UNSUPPORTED_FORMAT);
    EXPECT_EQ(lumo::kelda::softStepUp(bytes.get(), out.get(), 0.5f, 0.1f),
              LB_ERROR_UNSUPPORTED_FORMAT);
}

TEST(BlendKernels, BrightnessSumsAndScalingFactor) {
    const auto white = makeTile(Rect(0, 0, 1, 1), LB_SAMPLE_UINT8, LB_CHANNELS_RGB,
                                [](int32_t, int32_t, int32_t) { return 255; });
    // Starts at 0.5 to show that the kernel adds to the caller's total and doesn't replace it: one
    // white pixel contributes 1.0, giving 1.5.
    double acc = 0.5;
    ASSERT_EQ(lumo::kelda::addMeanBrightness8(white.get(), &acc), LB_ERROR_NONE);
    EXPECT_EQ(acc, 1.5);
    const auto words =
        makeTile(Rect(0, 0, 3, 2), LB_SAMPLE_UINT16, LB_CHANNELS_RGBA,
                 [](int32_t x, int32_t, int32_t k) { return k == 3 ? 7 : x * 1000; });
    acc = 0;
    ASSERT_EQ(lumo::kelda::addMeanBrightness16(words.get(), &acc), LB_ERROR_NONE);
    // The total is a sum over pixels of each pixel's colour mean, not divided by the pixel count.
    // 196605 is 3 x 65535; a row adds (0 + 3000 + 6000) / 196605 and there are two rows. The alpha
    // value of 7 must not enter the sum.
    EXPECT_DOUBLE_EQ(acc, 2 * (0 + 3000 + 6000) / 196605.0);
    EXPECT_EQ(lumo::kelda::addMeanBrightness8(words.get(), &acc), LB_ERROR_UNSUPPORTED_FORMAT);
    const auto grey = makeTile(Rect(0, 0, 1, 1), LB_SAMPLE_UINT8, LB_CHANNELS_GRAY,
                               [](int32_t, int32_t, int32_t) { return 255; });
    EXPECT_EQ(lumo::kelda::addMeanBrightness8(grey.get(), &acc), LB_ERROR_UNSUPPORTED_CHANNELS);

    // The factor is the second diagonal over the first: 500 / 5000 = 0.1.
    EXPECT_DOUBLE_EQ(lumo::kelda::diagonalScalingFactor(4000, 3000, 400, 300), 0.1);
    EXPECT_EQ(lumo::kelda::diagonalScalingFactor(640, 480, 640, 480), 1.0);
    // Sides above 46,340 square past 32 bits.
    EXPECT_DOUBLE_EQ(lumo::kelda::diagonalScalingFactor(60000, 80000, 30000, 40000), 0.5);
}

}  // namespace
