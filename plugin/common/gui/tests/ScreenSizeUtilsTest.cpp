/*
 * Checks how a window's preferred size is worked out from the screen's working area, and how its
 * display scale is read. The first test runs a table of areas and scales through a pure function.
 * The second sets a transform on a headless viewport and reads the scale back.
 */
#include "plugin/common/gui/screen_size_utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gui/GuiTransform.h"
#include "gui/testing/HeadlessViewport.h"

namespace {

namespace pc = lumo::plugin_common;

TEST(PreferredWindowSizeTest, KeepsTheAspectRatioLessTheMargin) {
    struct Case {
        int width, height;
        double scale;
        int expectedWidth, expectedHeight;
    };
    // Heights lose 145 pixels and widths follow the aspect ratio, rounded down: 877 - 145 = 732,
    // and 732 * 1440 / 877 = 1201.9 gives 1201.
    const Case cases[] = {
        {1440, 877, 1.0, 1201, 732},
        {1440, 877, 2.0, 2641, 1609},  // 2880 x 1754 less the margin
        {1280, 800, 1.0, 1048, 655},
        {1280, 800, 1.5, 1688, 1055},  // the scale is applied before the margin
        {1000, 145, 1.0, 0, 0},        // exactly the margin high
        {1000, 100, 1.0, 0, 0},        // lower than the margin: no negative size
        {0, 0, 1.0, 0, 0},             // no screen
        {0, 877, 1.0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = pc::preferredSizeForWorkingArea(c.width, c.height, c.scale);
        EXPECT_EQ(c.expectedWidth, size.x) << c.width << " x " << c.height << " at " << c.scale;
        EXPECT_EQ(c.expectedHeight, size.y) << c.width << " x " << c.height << " at " << c.scale;
        if (size.y > 0) {
            const double w = int(c.width * c.scale), h = int(c.height * c.scale);
            // Cutting the width to whole pixels loses less than one pixel, here 0.9 in the first
            // case, so the bound is strict.
            EXPECT_LT(std::abs(size.x - size.y * w / h), 1.0) << "aspect ratio";
        }
    }
}

TEST(PreferredWindowSizeTest, DisplayScaleIsTheRootWidgetsGlobalScale) {
    lumo::gui::testing::HeadlessViewport viewport;
    EXPECT_EQ(1.0, pc::windowDisplayScale(viewport).x);
    EXPECT_EQ(1.0, pc::windowDisplayScale(viewport).y);
    lumo::gui::GuiTransform retina;
    // The two factors differ so that swapped axes would show.
    retina.postScale(2.0, 1.5);
    viewport.setTransform(retina);
    EXPECT_DOUBLE_EQ(2.0, pc::windowDisplayScale(viewport).x);
    EXPECT_DOUBLE_EQ(1.5, pc::windowDisplayScale(viewport).y);
}

}  // namespace
