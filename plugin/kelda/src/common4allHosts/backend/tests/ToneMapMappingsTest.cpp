/*
 * Pins the functions that turn slider positions into radii, sizes and modes. The radii follow two
 * straight pieces that meet at 0.5, while modes and switches react to exact values. Positions
 * outside 0 to 1 and NaN are part of the tables where integers are returned.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"

using namespace lumo::kelda;

namespace {

TEST(ToneMapMappings, RadiiFromSliders) {
    const struct {
        float x;
        // Each column bends at 0.5. The last one climbs by 40 per unit up to 21 and by 760 after
        // that: 21 + 0.25 * 760 = 211 at 0.75, and 401 at 1.
        double blur, lsc, sinter;
    } cases[] = {{0.0f, 0.0, 0.0, 1.0},
                 {0.25f, 100.0, 0.15, 11.0},
                 {0.5f, 200.0, 0.3, 21.0},
                 {0.75f, 400.0, 0.6, 211.0},
                 {1.0f, 600.0, 0.8999999999999999, 401.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(blurRadiusFromParam(4000, 3000, c.x), c.blur) << c.x;
        EXPECT_NEAR(lscRadiusFromParam(c.x), c.lsc, 1e-15) << c.x;
        EXPECT_DOUBLE_EQ(sinterRadiusFromParam(c.x), c.sinter) << c.x;
    }
    // Exact equality on purpose: the tolerance in the loop would also accept 0.9, which is the
    // neighbouring double.
    EXPECT_EQ(lscRadiusFromParam(1.0f), 0.8999999999999999);
    EXPECT_FLOAT_EQ(crossScaleExtent(0.5f, 2.0f), 320.0f);
}

TEST(ToneMapMappings, IntegerModesAndSwitches) {
    const struct {
        float x;
        // The first result also has two slopes, 1536 and 5632 per unit: 0.25 gives 256 + 384 =
        // 640, and 0.6 gives 1024 + 563.2, so 1587. It is -1 at or below zero and for NaN, but
        // goes on rising above 1, whereas the second result drops to 0 there.
        int32_t matp, lemmings;
    } sinter[] = {{-1.0f, -1, 0},   {0.0f, -1, 1},   {0.0001f, 256, 2}, {0.25f, 640, 3},
                  {0.5f, 1024, 3},  {0.6f, 1587, 4}, {0.75f, 2432, 5},  {1.0f, 3840, 5},
                  {1.01f, 3896, 0}, {NAN, -1, 0}};
    for (const auto& c : sinter) {
        EXPECT_EQ(sinterMatpFromParam(c.x), c.matp) << c.x;
        EXPECT_EQ(sinterLemmingsFromParam(c.x), c.lemmings) << c.x;
    }
    const struct {
        float x;
        int32_t display, inking;
        bool flag;
    } modes[] = {{0.0f, 0, -1, false}, {1.0f, 1, 0, true},   {2.0f, 2, 1, false},
                 {3.0f, 0, -1, false}, {0.5f, 0, -1, false}, {0.9999f, 0, -1, false},
                 {NAN, 0, -1, false}};
    // Only the exact values 1 and 2 select something. 0.9999 is not rounded up to 1, and 3,
    // fractions and NaN fall back to the same results as 0. In every row the inking mode is the
    // display mode minus one.
    for (const auto& c : modes) {
        EXPECT_EQ(displayModeFromParam(c.x), c.display) << c.x;
        EXPECT_EQ(inkingModeFromParam(c.x), c.inking) << c.x;
        EXPECT_EQ(flagFromParam(c.x), c.flag) << c.x;
    }
}

}  // namespace
