/*
 * Checks the navigator's geometry with tables of cases, without any widgets: the thumbnail's size,
 * the movement of the visible rectangle and the choice of corner. Rectangles are fractions of the
 * image from 0 to 1, while presses are in thumbnail coordinates.
 */
#include "plugin/common/gui/ZoomAndPan/NavigatorMapping.h"

#include <gtest/gtest.h>

namespace {

namespace nm = lumo::plugin_common::navigator_mapping;
using lumo::math::Vec2i;
using nm::Rect;
using nm::Vec;

TEST(NavigatorMappingTest, ThumbnailIs150AlongTheLongerSide) {
    struct Case {
        Vec2i image;
        Vec expected;
    };
    // The shorter side is rounded to whole units: 64 x 1 gives 150 / 64 = 2.34, so 2. Small images
    // are enlarged, and a zero or negative side gives the full square.
    const Case cases[] = {
        {{3000, 2000}, {150, 100}}, {{2000, 3000}, {100, 150}},   {{500, 500}, {150, 150}},
        {{1, 1}, {150, 150}},       {{64, 1}, {150, 2}},          {{1001, 601}, {150, 90}},
        {{0, 0}, {150, 150}},       {{30000, 30000}, {150, 150}}, {{-5, 10}, {150, 150}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, nm::thumbnailSize(c.image)) << c.image.x << " x " << c.image.y;
    }
}

TEST(NavigatorMappingTest, APressOutsideCentresTheRectangleWithinTheImage) {
    const Vec size(150, 100);
    const Rect quarter(Vec(0.25, 0.25), Vec(0.5, 0.5));
    struct Case {
        const char* name;
        Vec press;
        Rect expected;
    };
    // On the 150 x 100 thumbnail the quarter covers 37.5 to 75 by 25 to 50. A press at (75, 40) is
    // the fraction (0.5, 0.4); less half the size, 0.125, the corner is (0.375, 0.275). At (3, 2)
    // that would be negative, so the rectangle is pushed back to 0.
    const Case cases[] = {
        {"inside keeps it", {50, 30}, quarter},
        {"on its far edge is outside", {75, 50}, Rect(Vec(0.375, 0.375), Vec(0.625, 0.625))},
        {"in the middle", {75, 40}, Rect(Vec(0.375, 0.275), Vec(0.625, 0.525))},
        {"near the top-left corner", {3, 2}, Rect(Vec(0, 0), Vec(0.25, 0.25))},
        {"near the bottom-right corner", {149, 99}, Rect(Vec(0.75, 0.75), Vec(1, 1))},
        {"beyond the thumbnail", {1000, -1000}, Rect(Vec(0.75, 0), Vec(1, 0.25))},
    };
    for (const Case& c : cases) {
        const Rect r = nm::centredOnPress(quarter, c.press, size);
        EXPECT_NEAR(c.expected.mins.x, r.mins.x, 1e-12) << c.name;
        EXPECT_NEAR(c.expected.mins.y, r.mins.y, 1e-12) << c.name;
        EXPECT_NEAR(c.expected.maxs.x, r.maxs.x, 1e-12) << c.name;
        EXPECT_NEAR(c.expected.maxs.y, r.maxs.y, 1e-12) << c.name;
    }
    // A rectangle as large as the image cannot move; one larger stays at the corner.
    const Rect whole(Vec(0, 0), Vec(1, 1));
    EXPECT_EQ(whole, nm::movedWithin(whole, Vec(0.3, -0.2)));
    EXPECT_EQ(Vec(0, 0), nm::movedWithin(Rect(Vec(0, 0), Vec(1.5, 1)), Vec(0.3, 0.1)).mins);
    // An empty thumbnail leaves the rectangle.
    EXPECT_EQ(quarter, nm::centredOnPress(quarter, Vec(10, 10), Vec(0, 0)));
}

TEST(NavigatorMappingTest, ThePanelSnapsToTheNearestCorner) {
    const Vec parent(500, 400);
    struct Case {
        Vec panel;
        int flags;
    };
    // The flags add 1 for left or 2 for right to 4 for top or 8 for bottom, so 9 is bottom left. A
    // position equal to the parent's size already counts as right and bottom.
    const Case cases[] = {
        {{100, 100}, 5}, {{900, 100}, 6}, {{100, 700}, 9}, {{900, 700}, 10}, {{500, 400}, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.flags, nm::cornerFlags(c.panel, parent)) << c.panel.x << ", " << c.panel.y;
    }
}

}  // namespace
