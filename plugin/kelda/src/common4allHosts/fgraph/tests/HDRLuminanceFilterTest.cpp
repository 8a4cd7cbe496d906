/*
 * Checks that the luminance filter gives exactly three times the fast base-2 logarithm of each
 * sample, whatever the tile size. The expected values come from the same fast function, and a few
 * fixed inputs pin down that function itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "filters/testing/Reference.h"
#include "filters/testing/Samples.h"
#include "filters/testing/TileSize.h"
#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"
#include "plugin/kelda/src/common4allHosts/fgraph/HDRLuminanceFilter.h"

namespace {

using lumo::filtering::kit::Flat;
using lumo::imaging::PfR32F;
using lumo::kelda::HDRLuminanceFilter;
using lumo::math::Vec2i;

TEST(HDRLuminanceFilter, ThreeTimesTheFastLogarithmForEveryTiling) {
    const int w = 61, h = 37;
    Flat<PfR32F> input(w, h);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(-3.0f, 12.0f);
    for (float& v : input.samples) {
        v = std::exp2(u(rng));
    }
    const float fixed[] = {1.0f, 2.0f, 0.5f, 0.18f, 0.0f, -4.0f};
    // The fixed values land at samples 0, 7, 14, 21, 28 and 35. Among them, zero has to give a
    // finite -127 * 3 = -381 and -4 the same 6 as +4, so the sign is ignored.
    for (int i = 0; i < 6; ++i) {
        input.samples[size_t(i) * 7] = fixed[i];
    }
    std::vector<double> expected;
    for (float v : input.samples) {
        expected.push_back(lumo::kelda::fastLog2(v) * 3.0f);
    }
    EXPECT_EQ(expected[0], 0.0);
    EXPECT_EQ(expected[7], 3.0);
    EXPECT_EQ(expected[14], -3.0);
    EXPECT_NEAR(expected[21], -7.406115, 1e-5);
    EXPECT_EQ(expected[28], -381.0);
    EXPECT_EQ(expected[35], 6.0);
    lumo::filtering::kit::expectResultMatches<PfR32F>(
        [](const Vec2i& tile) {
            return lumo::filtering::kit::withTileSize<HDRLuminanceFilter>(tile, false);
        },
        {lumo::filtering::kit::toImage(input, 16)}, Vec2i(w, h), expected, {0.0});
}

}  // namespace
