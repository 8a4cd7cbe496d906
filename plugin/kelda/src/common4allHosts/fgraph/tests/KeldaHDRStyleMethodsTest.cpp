#include <gtest/gtest.h>

#include <cmath>

#include "plugin/kelda/src/common4allHosts/fgraph/KeldaHDRStyleMethods.h"

namespace {

using namespace lumo::kelda::KeldaHDRStyleMethods;

TEST(KeldaHDRStyleMethods, DetailAndDramaCurves) {
    struct Case {
        uint32_t style;
        float value, detail;
    };
    // Through R / 4 at 0, R at 0.5 and base x R at 1 (style 1 reaches exactly 1).
    const Case detail[] = {{0, 0.0f, 0.125f}, {0, 0.5f, 0.5f}, {0, 1.0f, 0.75f},
                           {1, 1.0f, 1.0f},   {1, 0.5f, 0.5f}, {2, 0.5f, 0.35f},
                           {4, 1.0f, 0.6f},   {7, 1.0f, 0.6f}, {1000000, 0.5f, 0.4f}};
    for (const Case& c : detail) {
        EXPECT_NEAR(styleDetailStrength(c.style, c.value), c.detail, 2e-6f)
            << c.style << " " << c.value;
    }
    EXPECT_EQ(styleDetailStrength(1, 1.0f), 1.0f);
    for (const uint32_t k : {0u, 1u, 2u}) {
        EXPECT_EQ(styleDramaStrength(k, 0.8f), 0.0f);
    }
    EXPECT_EQ(styleDramaStrength(3, 0.0f), 0.0f);
    EXPECT_NEAR(styleDramaStrength(4, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(styleDramaStrength(3, 1.0f), 1.0f, 1e-6f);
    const auto both = styleStrengths(2, 3, 0.5f);
    EXPECT_NEAR(both.first, 0.35f, 1e-6f);
    EXPECT_NEAR(both.second, 0.75f, 1e-6f);
}

TEST(KeldaHDRStyleMethods, ControlPointsRelativeToTheGlobalSlider) {
    // A point at 0.5 is the global setting, whatever the slider.
    for (const float w : {0.0f, 0.3f, 1.0f}) {
        const auto s = controlPointStyleStrengths(0, 4, 0.5f, w);
        EXPECT_FLOAT_EQ(s.first, 0.5f) << w;
        EXPECT_FLOAT_EQ(s.second, 0.5f) << w;
    }
    // Drama styles below 3 keep the point's drama at 0.5.
    EXPECT_EQ(controlPointStyleStrengths(0, 1, 0.9f, 0.4f).second, 0.5f);
    // Slider 0, point 1: b = 1, no compression.
    auto s = controlPointStyleStrengths(0, 3, 1.0f, 0.0f);
    EXPECT_NEAR(s.first, (0.75f - 0.125f) * 0.5f + 0.5f, 1e-6f);
    EXPECT_NEAR(s.second, 1.0f, 1e-6f);
    // Slider 0.8, point 1: b = 1.8 compressed to 1.2.
    s = controlPointStyleStrengths(0, 3, 1.0f, 0.8f);
    EXPECT_NEAR(s.first,
                (styleDetailStrength(0, 1.2f) - styleDetailStrength(0, 0.8f)) * 0.5f + 0.5f, 1e-6f);
    // A stored point value past 1 with the slider at 0 stays finite (no division by 0).
    s = controlPointStyleStrengths(0, 3, 1.5f, 0.0f);
    EXPECT_TRUE(std::isfinite(s.first) && std::isfinite(s.second));
    EXPECT_NEAR(s.first, (styleDetailStrength(0, 1.2f) - 0.125f) * 0.5f + 0.5f, 1e-6f);
}

}  // namespace
