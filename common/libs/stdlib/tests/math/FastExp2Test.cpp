#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "common/libs/stdlib/math/FastExp2.h"

using namespace lumo::math;

TEST(FastExp2, TableHoldsTheMantissaOfEachIntervalsMiddle) {
    for (uint32_t i = 0; i < FastExp2Table::kSize; ++i) {
        const float t = static_cast<float>(std::pow(2.0, (i + 0.5) / 4096.0));
        uint32_t bits;
        std::memcpy(&bits, &t, sizeof bits);
        ASSERT_EQ(g_fastExp2Table[i], bits & 0x7FFFFFu) << "entry " << i;
    }
}

TEST(FastExp2, KnownValues) {
    EXPECT_FLOAT_EQ(fastExp2(0.0f), 1.0000846f);
    EXPECT_FLOAT_EQ(fastExp2(-1.0f), 0.5000423f);
    EXPECT_NEAR(fastLog2(1.0f), 0.0f, 1e-6);
    EXPECT_NEAR(fastLog2(8.0f), 3.0f, 1e-6);
    EXPECT_NEAR(fastPow(0.25f, 0.5f), 0.50004f, 1e-5);
    EXPECT_EQ(fastPow(0.5f, 127.5f), 0.0f);
}

// Half a table step, 8.46e-5, plus the rounding of x to the 2^-17 grid of the float sum.
// Far above the range the integer conversion would overflow: the result holds at the largest
// finite float, and the last in-range values are untouched.
TEST(FastExp2, SaturatesFromTheTopOfTheRange) {
    const float top = std::numeric_limits<float>::max();
    for (float x : {128.0f, 200.0f, 1e9f, std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(fastExp2(x), top) << "x = " << x;
    }
    EXPECT_EQ(fastExp2(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // The last float below 128 already carries the exponent into 255: it saturates too, and
    // the values below it keep their table results.
    EXPECT_EQ(fastExp2(std::nextafter(128.0f, 0.0f)), top);
    const float inRange = 127.99f;
    EXPECT_LT(fastExp2(inRange), top);
    EXPECT_NEAR(fastExp2(inRange) / std::exp2(double(inRange)), 1.0, 9e-5);
}

TEST(FastExp2, RelativeErrorStaysWithinHalfATableStepOverTheRange) {
    for (float x = -126.0f; x < 127.0f; x += 0.01234f) {
        const double exact = std::exp2(static_cast<double>(x));
        ASSERT_LE(std::fabs(fastExp2(x) - exact) / exact, 9e-5) << "x = " << x;
    }
}

// The quartic is off by at most 4.62e-4 on [1, 2], so a power is good to about y times that.
TEST(FastExp2, LogAndPowerFollowTheLibraryFunctions) {
    for (float x = 1e-30f; x < 1e30f; x *= 1.7f) {
        ASSERT_NEAR(fastLog2(x), std::log2(static_cast<double>(x)), 4.7e-4) << "x = " << x;
    }
    for (float x : {0.001f, 0.1f, 0.5f, 0.9f, 1.0f, 3.0f}) {
        for (float y : {0.0f, 0.25f, 1.0f, 2.5f, 8.0f}) {
            const double exact = std::pow(static_cast<double>(x), static_cast<double>(y));
            EXPECT_NEAR(fastPow(x, y) / exact, 1.0, 9e-5 + y * 3.3e-4) << x << "^" << y;
        }
    }
}
