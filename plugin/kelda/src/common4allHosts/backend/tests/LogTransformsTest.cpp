/*
 * Checks the fast log2 and exp2 approximations at three levels: the four-lane versions against the
 * scalar ones bit for bit, the scalar ones against the library functions, and the tile transforms
 * against both. The tile tests take their expected values for pixels that cannot be converted from
 * fastLog2 itself, so they rest on the scalar function behaving. Destination tiles start with
 * values no result should equal, which shows both what was written and what was left alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/FastMathLanes.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrLogTransforms.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

namespace {

using kelda_test::floatAt;
using kelda_test::makeTile;
using lumo::kelda::fastExp2;
using lumo::kelda::fastLog2;
using lumo::kelda::Lanes4;
using lumo::lbwrap::Rect;

// Comparing bits instead of floats lets a NaN match an identical NaN and tells -0 from +0; a float
// comparison would do neither.
uint32_t bitsOf(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(FastMathLanes, EveryLaneHasTheScalarBits) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<uint32_t> anyBits;
    // Edge cases first: both zeros, infinity, NaN, a subnormal (1e-40) and magnitudes beyond the
    // int32 range (3e9), where a conversion from float to int inside the approximation would need
    // a limit.
    std::vector<float> inputs = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 2.0f,
                                 0.18f,
                                 127.99f,
                                 -126.5f,
                                 8388608.5f,
                                 -8388609.0f,
                                 3e9f,
                                 -3e9f,
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 1e-40f};
    for (int i = 0; i < 200000; ++i) {
        // Raw bit patterns spread over all exponents and also yield NaNs, infinities and
        // subnormals. The second draw concentrates on -140 to 140, which reaches past both ends of
        // the exponents a normal float can have.
        const uint32_t b = anyBits(rng);
        float v;
        std::memcpy(&v, &b, sizeof v);
        inputs.push_back(v);
        inputs.push_back(std::uniform_real_distribution<float>(-140.0f, 140.0f)(rng));
    }
    // Each step below copies four floats, so the count must be a multiple of four or the last copy
    // would read past the vector. Here 14 + 400000 leaves a remainder of 2, and two values are
    // added.
    while (inputs.size() % 4 != 0) {
        inputs.push_back(1.0f);
    }
    for (size_t i = 0; i < inputs.size(); i += 4) {
        Lanes4 x;
        std::memcpy(x.v, &inputs[i], sizeof x.v);
        const Lanes4 l = lumo::kelda::fastLog2Lanes(x);
        const Lanes4 e = lumo::kelda::fastExp2Lanes(x);
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(bitsOf(l.v[k]), bitsOf(fastLog2(x.v[k]))) << x.v[k];
            ASSERT_EQ(bitsOf(e.v[k]), bitsOf(fastExp2(x.v[k]))) << x.v[k];
        }
    }
}

TEST(FastMathLanes, LargestErrorsAgainstTheLibraryFunctions) {
    double logError = 0.0, expError = 0.0;
    // Multiplying keeps the sampling equally dense in every octave, with about 6900 points between
    // x and 2x. Both functions receive the same rounded float, so the rounding of x does not count
    // as error.
    for (double x = 1e-30; x < 1e30; x *= 1.0001) {
        logError = std::max(logError, std::fabs(double(fastLog2(float(x))) - std::log2(float(x))));
    }
    // The limits keep the exact power within the normal float range, from 2^-126 to just under
    // 2^127, so the division for the relative error is well defined.
    for (double v = -126.0; v < 127.0; v += 0.0003) {
        const double exact = std::exp2(double(float(v)));
        expError = std::max(expError, std::fabs(double(fastExp2(float(v))) - exact) / exact);
    }
    // Measured: 5.26e-3 absolute for the logarithm (in stops), 6.12e-4 relative for the power.
    EXPECT_LT(logError, 5.3e-3);
    EXPECT_LT(expError, 6.2e-4);
    RecordProperty("log2AbsoluteError", std::to_string(logError));
    RecordProperty("exp2RelativeError", std::to_string(expError));
}

TEST(LogTransforms, PixelsOfColourLayouts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The value expected in every channel of a pixel that holds a NaN or an infinity. It is the
    // approximation's result, about 0.0052 from the true logarithm of 0.18 (-2.4739), so an exact
    // comparison needs fastLog2 here and not std::log2.
    const float invalid = fastLog2(0.18f);
    EXPECT_NEAR(invalid, -2.4687048f, 1e-6f);
    struct Case {
        lbChannelDetails layout;
        std::vector<float> in, log;
    };
    // One bad channel replaces the whole pixel, alpha included, as {1, 2, 4, inf} shows. A zero
    // gives -127 and a negative sample the logarithm of its magnitude, so -4 gives 2. The other
    // inputs are powers of two, for which the result must be exact.
    const Case cases[] = {
        {LB_CHANNELS_RGB, {1, nan, 2}, {invalid, invalid, invalid}},
        {LB_CHANNELS_RGB, {1, 2, 4}, {0, 1, 2}},
        {LB_CHANNELS_BGRA, {8, 0.5f, 1, 2}, {3, -1, 0, 1}},
        {LB_CHANNELS_RGBA, {1, 2, 4, inf}, {invalid, invalid, invalid, invalid}},
        {LB_CHANNELS_2, {0, -4}, {-127, 2}},
        {LB_CHANNELS_GRAY, {0.18f}, {invalid}},
    };
    for (const Case& c : cases) {
        const int n = lbGetChannelCount(c.layout);
        // 9 pixels of one row: the four-pixel lanes and the rest.
        const auto src = makeTile(Rect(0, 0, 9, 2), LB_SAMPLE_FLOAT32, c.layout,
                                  [&](int32_t, int32_t, int32_t k) { return c.in[k]; });
        // The fill of 99 is no expected result, so a sample that was skipped shows up.
        const auto dst = makeTile(Rect(0, 0, 9, 2), LB_SAMPLE_FLOAT32, c.layout,
                                  [](int32_t, int32_t, int32_t) { return 99; });
        ASSERT_EQ(lumo::kelda::tileLog2(src.get(), dst.get()), LB_ERROR_NONE);
        // Reading the second row also checks the step from one row to the next.
        for (int32_t x = 0; x < 9; ++x) {
            for (int k = 0; k < n; ++k) {
                EXPECT_EQ(floatAt(dst, x, 1, k), c.log[k]) << n << " channels, " << k;
            }
        }
    }
    const auto src = makeTile(Rect(0, 0, 5, 1), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                              [](int32_t, int32_t, int32_t k) { return k == 2 ? -1.0 : k; });
    const auto dst = makeTile(Rect(0, 0, 5, 1), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                              [](int32_t, int32_t, int32_t) { return 0; });
    ASSERT_EQ(lumo::kelda::tileExp2(src.get(), dst.get()), LB_ERROR_NONE);
    // Pixel 4 is the one left over after a group of four. Its channels 0, 1 and -1 must give
    // exactly 1, 2 and 0.5.
    EXPECT_EQ(floatAt(dst, 4, 0, 0), 1.0f);
    EXPECT_EQ(floatAt(dst, 4, 0, 1), 2.0f);
    EXPECT_EQ(floatAt(dst, 4, 0, 2), 0.5f);
}

TEST(LogTransforms, RoundTripAndRefusals) {
    // The tiles overlap only in columns 2 to 29 and rows 3 to 13, which are the ranges of the
    // loops below.
    const auto src = makeTile(Rect(2, 3, 37, 11), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                              [](int32_t x, int32_t y, int32_t) { return 0.01 + x * y * 0.37; });
    const auto log = makeTile(Rect(0, 0, 30, 30), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                              [](int32_t, int32_t, int32_t) { return -1000; });
    ASSERT_EQ(lumo::kelda::tileLog2(src.get(), log.get()), LB_ERROR_NONE);
    EXPECT_EQ(floatAt(log, 1, 5), -1000.0f);  // outside the source
    // Source and destination are the same tile, so the transform has to work in place.
    ASSERT_EQ(lumo::kelda::tileExp2(log.get(), log.get()), LB_ERROR_NONE);
    for (int32_t y = 3; y < 14; ++y) {
        for (int32_t x = 2; x < 30; ++x) {
            const float v = 0.01f + x * y * 0.37f;
            // Within the two errors: 5.3e-3 stops and 6.2e-4 of the value.
            EXPECT_NEAR(floatAt(log, x, y), v, 4.4e-3f * v);
        }
    }
    const auto apart = makeTile(Rect(100, 100, 2, 2), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                                [](int32_t, int32_t, int32_t) { return 5; });
    // Tiles without a common pixel are no error; the destination keeps its 5.
    EXPECT_EQ(lumo::kelda::tileLog2(src.get(), apart.get()), LB_ERROR_NONE);
    EXPECT_EQ(floatAt(apart, 100, 100), 5.0f);
    const auto words = makeTile(Rect(0, 0, 4, 4), LB_SAMPLE_UINT16, LB_CHANNELS_GRAY,
                                [](int32_t, int32_t, int32_t) { return 5; });
    const auto rgb = makeTile(Rect(0, 0, 4, 4), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                              [](int32_t, int32_t, int32_t) { return 5; });
    EXPECT_EQ(lumo::kelda::tileLog2(words.get(), log.get()), LB_ERROR_UNSUPPORTED_FORMAT);
    EXPECT_EQ(lumo::kelda::tileExp2(src.get(), words.get()), LB_ERROR_UNSUPPORTED_FORMAT);
    EXPECT_EQ(lumo::kelda::tileLog2(rgb.get(), log.get()), LB_ERROR_CHANNEL_MISMATCH);
    // Only the copied struct gets the odd channel field, so rgb stays a valid source for both
    // calls below. Their result shows that an unsupported layout is reported as such and not as a
    // channel mismatch.
    lbTile five = *rgb;
    five.channelDetails = 0x50000;
    lbTile none = *rgb;
    none.channelDetails = 0;
    EXPECT_EQ(lumo::kelda::tileLog2(rgb.get(), &five), LB_ERROR_UNSUPPORTED_CHANNELS);
    EXPECT_EQ(lumo::kelda::tileLog2(rgb.get(), &none), LB_ERROR_UNSUPPORTED_CHANNELS);
}

}  // namespace
