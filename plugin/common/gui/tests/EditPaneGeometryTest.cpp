/*
 * Checks the arithmetic that places an image in an edit pane: fit zoom, pan limits, visible
 * rectangle and recentring. The pane() helper sets view kind, image, pane size, display scale and
 * zoom, and then computes the areas; pan and recentring are applied to the result. The tables
 * cover a single picture, one picture divided in two areas, and two pictures next to or above each
 * other. Record 1 is the one shown in the single view.
 */
#include "plugin/common/gui/EditPaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

namespace pc = lumo::plugin_common;
using Geometry = pc::EditPaneGeometry;
using Vec = Geometry::Vec;
using Rect = Geometry::Rect;
using lumo::math::Vec2i;

const double nan = std::numeric_limits<double>::quiet_NaN();

std::string text(const Rect& r) {
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as "-0" and
    // fail the comparison.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(%g, %g, %g, %g)", r.mins.x + 0.0, r.mins.y + 0.0,
                  r.maxs.x + 0.0, r.maxs.y + 0.0);
    return buffer;
}

// A pane of `pane` in the view of `kind` showing an image of `image` at `zoom` (0 is fit).
Geometry pane(Vec image, Vec pane, int kind = 0, double zoom = 0.0, double scale = 1.0,
              double split = 0.5) {
    Geometry g;
    pc::PreviewMode::Ptr mode =
        pc::PreviewMode::fromKindCode(*pc::PreviewMode::defaultPreviewMode(), kind);
    // The split is passed as a coordinate in a square of 100, so 0.25 becomes 25. It is set before
    // the mode is used to compute the areas.
    mode->takeSplitFromCoordinate(Rect(0, 0, 100, 100), split * 100);
    g.setMode(mode);
    g.setImageSize(image);
    g.setPaneSize(pane);
    g.setDisplayScale(scale);
    g.setZoom(zoom);
    // Comes after all the setters, because the areas are derived from their values.
    g.computeAreas();
    return g;
}

TEST(EditPaneGeometryTest, FitZoomAndDisplayedExtent) {
    struct Case {
        const char* name;
        Vec image, pane;
        int kind;
        double scale;
        double fit;
        Vec2i extent;
    };
    // The fit leaves 80 pixels free in each direction: (1080 - 80) / 4000 = 0.25. Side by side,
    // each half gives up its own 80: (540 - 80) / 2000 = 0.23. A display scale of 2 doubles the
    // zoom but not the extent. In "a row" the height 15.625 is cut to 15 and the width is 64 * 15
    // = 960, not 1000. When the margin leaves no room, one pixel is assumed, hence 1 / 4000.
    const Case cases[] = {
        {"landscape", {4000, 3000}, {1080, 830}, 0, 1, 0.25, {1000, 750}},
        {"landscape on a double-scale display", {4000, 3000}, {1080, 830}, 0, 2, 0.5, {1000, 750}},
        {"side by side halves the width", {2000, 1000}, {1080, 830}, 3, 1, 0.23, {460, 230}},
        {"one above the other halves the height",
         {2000, 1000},
         {1080, 830},
         4,
         1,
         0.335,
         {670, 335}},
        {"one pixel", {1, 1}, {1080, 830}, 0, 1, 750, {750, 750}},
        {"a row", {64, 1}, {1080, 830}, 0, 1, 15.625, {960, 15}},
        {"very large", {30000, 30000}, {1280, 800}, 0, 1, 0.024, {720, 720}},
        {"no image", {0, 0}, {1080, 830}, 0, 1, 0, {0, 0}},
        {"no width", {0, 3000}, {1080, 830}, 0, 1, 0, {0, 0}},
        // Panes smaller than the margin still give a zoom above 0.
        {"narrow pane", {4000, 3000}, {50, 830}, 0, 1, 1.0 / 4000, {0, 0}},
        {"empty pane", {4000, 3000}, {0, 0}, 0, 1, 1.0 / 4000, {0, 0}},
        {"narrow side by side", {3000, 4000}, {100, 100}, 3, 1, 1.0 / 3000, {0, 1}},
    };
    for (const Case& c : cases) {
        const Geometry g = pane(c.image, c.pane, c.kind, 0.0, c.scale);
        EXPECT_NEAR(c.fit, g.fitZoom(), 1e-12) << c.name;
        EXPECT_EQ(c.extent, g.displayedImageExtent()) << c.name;
        EXPECT_EQ(g.fitZoom(), g.currentZoom()) << c.name;
        EXPECT_TRUE(g.isZoomedToFit()) << c.name;
        if (c.image.x >= 1 && c.image.y >= 1) {
            EXPECT_GT(g.fitZoom(), 0.0) << c.name;
        }
    }
}

TEST(EditPaneGeometryTest, ZoomsThatAreNoNumberAreFit) {
    for (double zoom : {0.0, -2.0, nan, std::numeric_limits<double>::infinity()}) {
        // With a display scale of 2 the fit zoom is 0.5, and the effective zoom is half of it,
        // 0.25. Zero, negative, infinite and NaN zooms all end there.
        const Geometry g = pane({4000, 3000}, {1080, 830}, 0, zoom, 2.0);
        EXPECT_EQ(0.0, g.appliedZoom()) << zoom;
        EXPECT_EQ(0.5, g.currentZoom()) << zoom;
        EXPECT_EQ(0.25, g.effectiveZoom()) << zoom;
    }
    // A zoom of 2 on a scale of 2 shows one image pixel per unit, so the extent equals the image
    // size.
    const Geometry zoomed = pane({4000, 3000}, {1080, 830}, 0, 2.0, 2.0);
    EXPECT_EQ(1.0, zoomed.effectiveZoom());
    EXPECT_FALSE(zoomed.isZoomedToFit());
    EXPECT_EQ(Vec2i(4000, 3000), zoomed.displayedImageExtent());
}

TEST(EditPaneGeometryTest, PanIsClampedToTheImageEdges) {
    struct Case {
        const char* name;
        int kind;
        double zoom;
        Vec pan, expected;
    };
    // At zoom 1 the limits are 1000 - 4000 = -3000 and 800 - 3000 = -2200, and no pan goes above
    // 0. A divided view has the same limits, since both areas show one picture. Side by side, an
    // area is 490 wide, so the limit is 490 - 4000 = -3510.
    const Case cases[] = {
        {"inside", 0, 1, {-1500, -1000}, {-1500, -1000}},
        {"before the top-left corner", 0, 1, {100, 100}, {0, 0}},
        {"beyond the bottom-right corner", 0, 1, {-5000, -5000}, {-3000, -2200}},
        {"far outside", 0, 1, {-1e12, 1e12}, {-3000, 0}},
        {"not a number", 0, 1, {nan, nan}, {0, 0}},
        {"an image that fits cannot be panned", 0, 0, {-300, 200}, {0, 0}},
        {"divided picture", 1, 1, {-5000, 300}, {-3000, 0}},
        {"divided picture, bottom", 1, 1, {0, -5000}, {0, -2200}},
        {"side by side", 3, 1, {-5000, -5000}, {-3510, -2200}},
    };
    for (const Case& c : cases) {
        Geometry g = pane({4000, 3000}, {1000, 800}, c.kind, c.zoom);
        g.setPanOffset(c.pan);
        EXPECT_EQ(c.expected, g.clampedPanOffset()) << c.name;
    }
    Geometry empty = pane({0, 0}, {1000, 800});
    empty.setPanOffset(Vec(-50, 20));
    EXPECT_EQ(Vec(0, 0), empty.clampedPanOffset());
}

TEST(EditPaneGeometryTest, PlacementAndVisibleRectangle) {
    struct Case {
        const char* name;
        Vec image, pane;
        int kind;
        double zoom;
        Vec pan;
        // Passed only to visibleImageRect; placement(1) reports its area as shown in every case,
        // even in "nothing shown".
        bool shown0, shown1;
        const char* image1;   // the displayed image of record 1, in area coordinates
        const char* visible;  // the image pixels shown by both shown areas
    };
    // In "zoomed single" a pan of -300 at zoom 0.5 hides 600 image pixels, and the 1000 wide pane
    // ends at (300 + 1000) / 0.5 = 2600. In "divided" the second area starts 400 down, so the
    // image's top there is -100 - 400 = -500, and showing that area alone starts the visible part
    // at 100 + 400 = 500. In "sizes round up" 3 * 0.5 = 1.5 becomes 2.
    const Case cases[] = {
        {"zoomed single",
         {4000, 3000},
         {1000, 800},
         0,
         0.5,
         {-300, -200},
         false,
         true,
         "(-300, -200, 1700, 1300)",
         "(600, 400, 2600, 2000)"},
        {"fit single",
         {4000, 3000},
         {1080, 830},
         0,
         0,
         {0, 0},
         false,
         true,
         "(0, 0, 1000, 750)",
         "(0, 0, 4000, 3000)"},
        {"one pixel",
         {1, 1},
         {1080, 830},
         0,
         0,
         {0, 0},
         false,
         true,
         "(0, 0, 750, 750)",
         "(0, 0, 1, 1)"},
        {"sizes round up",
         {3, 3},
         {1000, 800},
         0,
         0.5,
         {0, 0},
         false,
         true,
         "(0, 0, 2, 2)",
         "(0, 0, 2, 2)"},
        {"divided, both shown",
         {4000, 3000},
         {1000, 800},
         1,
         1,
         {-100, -100},
         true,
         true,
         "(-100, -500, 3900, 2500)",
         "(100, 100, 1100, 900)"},
        {"divided, only the second shown",
         {4000, 3000},
         {1000, 800},
         1,
         1,
         {-100, -100},
         false,
         true,
         "(-100, -500, 3900, 2500)",
         "(100, 500, 1100, 900)"},
        {"side by side",
         {2000, 1000},
         {1080, 830},
         3,
         0,
         {0, 0},
         true,
         true,
         "(0, 0, 460, 230)",
         "(0, 0, 2000, 1000)"},
        {"nothing shown",
         {4000, 3000},
         {1000, 800},
         0,
         1,
         {0, 0},
         false,
         false,
         "(0, 0, 4000, 3000)",
         "(0, 0, 0, 0)"},
    };
    for (const Case& c : cases) {
        Geometry g = pane(c.image, c.pane, c.kind, c.zoom);
        g.setPanOffset(c.pan);
        const Geometry::Placement placed = g.placement(1);
        EXPECT_TRUE(placed.shown) << c.name;
        EXPECT_EQ(g.layout().areas[1].rect, placed.area) << c.name;
        EXPECT_EQ(c.image1, text(placed.image)) << c.name;
        EXPECT_EQ(c.visible, text(g.visibleImageRect(c.shown0, c.shown1))) << c.name;
    }
    // Without an image, or with an empty area, nothing is placed.
    EXPECT_FALSE(pane({0, 3000}, {1000, 800}).placement(1).shown);
    // The single view has no area for record 0, so it is not placed even with a valid image and
    // pane.
    EXPECT_FALSE(pane({4000, 3000}, {1000, 800}).placement(0).shown);
    EXPECT_FALSE(pane({4000, 3000}, {0, 0}).placement(1).shown);
    EXPECT_EQ("(0, 0, 0, 0)", text(pane({0, 0}, {1000, 800}).visibleImageRect(true, true)));
}

TEST(EditPaneGeometryTest, AreaOriginIsTheTopLeftOfTheAreas) {
    struct Case {
        int kind;
        Vec origin;
    };
    // The areas are whole pixels: the stacked view's half-pixel top rounds up.
    const Case cases[] = {
        {0, {40, 165}}, {1, {40, 165}}, {2, {40, 165}}, {3, {40, 300}}, {4, {205, 40}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.origin, pane({2000, 1000}, {1080, 830}, c.kind).areaOrigin()) << c.kind;
    }
}

TEST(EditPaneGeometryTest, RecentringShowsTheRequestedPointInTheMiddle) {
    struct Case {
        const char* name;
        int kind;
        double split;
        Vec centre;
        bool moved;
        Vec pan;
    };
    // The pan is the area's centre minus the requested point: 500 - 2000 = -1500 and 400 - 1500 =
    // -1100. Side by side, the centre of an area is 245, giving -1755. A distance of 0.001 counts
    // as no move, while 0.01 does, and its pan of -0.01 goes down to the whole pixel -1.
    const Case cases[] = {
        {"single", 0, 0.5, {2000, 1500}, true, {-1500, -1100}},
        {"already there", 0, 0.5, {500.001, 400.001}, false, {0, 0}},
        {"just far enough", 0, 0.5, {500.01, 400}, true, {-1, 0}},
        {"not a point", 0, 0.5, {nan, 10}, false, {0, 0}},
        // The area-weighted mean of two areas of one picture is the picture's centre.
        {"divided in the middle", 1, 0.5, {2000, 1500}, true, {-1500, -1100}},
        {"divided near the top", 1, 0.25, {2000, 1500}, true, {-1500, -1100}},
        {"side by side", 3, 0.5, {2000, 1500}, true, {-1755, -1100}},
    };
    for (const Case& c : cases) {
        Geometry g = pane({4000, 3000}, {1000, 800}, c.kind, 1.0, 1.0, c.split);
        // The two flags say which records are shown; the first has an area only outside the single
        // view.
        EXPECT_EQ(c.moved, g.recentre(c.centre, c.kind != 0, true)) << c.name;
        EXPECT_EQ(c.pan, g.panOffset()) << c.name;
    }
    // A centre far outside is shown as near as the edges allow.
    Geometry far = pane({4000, 3000}, {1000, 800}, 0, 1.0);
    EXPECT_TRUE(far.recentre(Vec(1e9, 1e9), false, true));
    // The pan stops at -3000 and -2200, so the last 1000 x 800 pixels of the image are visible.
    EXPECT_EQ("(3000, 2200, 4000, 3000)", text(far.visibleImageRect(false, true)));
    // Centring the visible centre again changes nothing.
    Geometry again = pane({4000, 3000}, {1000, 800}, 0, 1.0);
    ASSERT_TRUE(again.recentre(Vec(1234, 987), false, true));
    const Vec pan = again.panOffset();
    // The pan is 500 - 1234 = -734 and 400 - 987 = -587, so the visible centre is exactly the
    // requested point and repeating it must not creep.
    EXPECT_FALSE(again.recentre(again.visibleImageRect(false, true).center(), false, true));
    EXPECT_EQ(pan, again.panOffset());
}

}  // namespace
