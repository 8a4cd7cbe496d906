/*
 * Pins down the back end's fast logarithm, exponential and power: their constants, chosen values
 * and the error against the standard library. It also checks that they differ from the similarly
 * named functions of the common math library.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/libs/stdlib/math/FastExp2.h"
#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"

namespace {

using lumo::kelda::fastExp2;
using lumo::kelda::fastLog2;
using lumo::kelda::fastPow;

TEST(FastMath, ConstantsAreTheSinglePrecisionFormulas) {
    const auto& c = lumo::kelda::fastMathConstants();
    EXPECT_EQ(c.ln2, 0.693147182f);
    EXPECT_EQ(c.invLn2, 1.44269502f);
    EXPECT_EQ(c.log2Cubic, 0.164042473f);
    EXPECT_EQ(c.log2Quadratic, -0.606737614f);
    EXPECT_EQ(c.exp2Cubic, 0.0794415474f);
    EXPECT_EQ(c.exp2Quadratic, 0.22741127f);
}

TEST(FastMath, LogarithmAndPowerValues) {
    const struct {
        float x;
        float log2;
        float tolerance;
    } logs[] = {{1.0f, 0.0f, 0.0f},       {2.0f, 1.0f, 0.0f},       {0.5f, -1.0f, 0.0f},
                {0.0f, -127.0f, 0.0f},    {3.0f, 1.590168f, 1e-6f}, {0.18f, -2.468705f, 1e-6f},
                {-3.0f, 1.590168f, 1e-6f}};
    for (const auto& c : logs) {
        EXPECT_NEAR(fastLog2(c.x), c.log2, c.tolerance) << c.x;
    }
    const struct {
        float v;
        float exp2;
        float tolerance;
    } exps[] = {{0.0f, 1.0f, 0.0f},        {1.0f, 2.0f, 0.0f},        {-1.0f, 0.5f, 0.0f},
                {0.5f, 1.4133565f, 1e-6f}, {2.5f, 5.6534262f, 1e-5f}, {-130.0f, 0.0f, 0.0f}};
    for (const auto& c : exps) {
        EXPECT_NEAR(fastExp2(c.v), c.exp2, c.tolerance) << c.v;
    }
    for (float x = 0.01f; x < 100.0f; x *= 1.37f) {
        ASSERT_NEAR(fastLog2(x), std::log2(x), 0.0054f) << x;
        // The exact logarithm goes in, so only the exponential's error shows; it is taken relative
        // to x because it grows with the result.
        ASSERT_NEAR(fastExp2(std::log2(x)) / x, 1.0f, 0.00063f) << x;
    }
    EXPECT_NEAR(fastPow(4.0f, 0.5f), fastExp2(0.5f * fastLog2(4.0f)), 0.0f);
    // A NaN argument must come out as an ordinary number.
    EXPECT_FALSE(std::isnan(fastExp2(std::nanf(""))));
}

TEST(FastMath, KernelsUseTheCubicsNotTheTableForms) {
    // The two families give other results; the back end's names must not resolve to the
    // table forms.
    EXPECT_NE(fastLog2(3.0f), lumo::math::fastLog2(3.0f));
    EXPECT_NE(fastExp2(0.5f), lumo::math::fastExp2(0.5f));
}

}  // namespace
