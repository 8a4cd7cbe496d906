/*
 * Checks how a repaint region collects integer rectangles and how float dirty rectangles are
 * merged. The region tests feed rectangles to one region through request or add and look at
 * results, count and bound as they go, so their statements depend on order. The merge test runs a
 * table of independent inputs through a free function.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gui/mac/RepaintRegion.h"

namespace repaint_region_test {

using lumo::gui::RepaintRegion;
using Rect = lumo::math::GenRect<int>;
using RectF = lumo::math::GenRect<float>;

bool same(const Rect& a, const Rect& b) {
    return a.mins.x == b.mins.x && a.mins.y == b.mins.y && a.maxs.x == b.maxs.x &&
           a.maxs.y == b.maxs.y;
}

TEST(RepaintRegionTest, FourRectanglesAreKeptTheFifthCollapsesThemIntoTheirBound) {
    RepaintRegion region;
    for (int i = 0; i < 4; ++i) {
        const Rect r(i * 20, 0, 10, 10);
        EXPECT_TRUE(same(region.request(r), r)) << i;
    }
    EXPECT_EQ(region.numRects(), 4);
    // The four kept rectangles span x 0 to 70 and y 0 to 10; the fifth spans 5 to 15 and 50 to 60.
    // Their union, 0,0 to 70,60, is both what request returns and the one rectangle left in the
    // region.
    const Rect fifth = region.request(Rect(5, 50, 10, 10));
    EXPECT_TRUE(same(fifth, Rect(0, 0, 70, 60)));
    EXPECT_EQ(region.numRects(), 1);
    EXPECT_TRUE(same(region.bounds(), Rect(0, 0, 70, 60)));
    // Inside what is requested already: nothing more to display.
    EXPECT_TRUE(region.request(Rect(30, 30, 5, 5)).empty());
}

TEST(RepaintRegionTest, EmptyAndContainedRectanglesAreRefusedEnclosedOnesReplaced) {
    RepaintRegion region;
    EXPECT_FALSE(region.add(Rect(5, 5, 0, 10)));
    // Built from corners, this rectangle has its right edge 4 left of its left edge 5, which
    // counts as empty.
    EXPECT_FALSE(
        region.add(Rect(lumo::math::GenVec<int, 2>(5, 5), lumo::math::GenVec<int, 2>(4, 9))));
    EXPECT_TRUE(region.add(Rect(10, 10, 5, 5)));
    EXPECT_TRUE(region.add(Rect(30, 10, 5, 5)));
    EXPECT_FALSE(region.add(Rect(11, 11, 2, 2)));
    EXPECT_TRUE(region.add(Rect(0, 0, 20, 20)));  // encloses the first
    // The square from 0 to 20 replaces the rectangle at 10 to 15 but not the one starting at x 30.
    EXPECT_EQ(region.numRects(), 2);
    EXPECT_TRUE(region.contains(Rect(1, 1, 3, 3)));
    EXPECT_TRUE(region.contains(Rect()));
    // This one runs from 18 to 23, past the edge at 20: overlapping is not enough.
    EXPECT_FALSE(region.contains(Rect(18, 18, 5, 5)));
    region.clear();
    EXPECT_EQ(region.numRects(), 0);
    EXPECT_TRUE(same(region.bounds(), Rect()));
}

TEST(RepaintRegionTest, DirtyRectanglesOfOneColumnOrRowMerge) {
    struct Case {
        std::vector<RectF> in;
        std::vector<RectF> out;
    };
    const Case cases[] = {
        // same columns, touching in y
        {{RectF(0, 0, 10, 10), RectF(0, 10, 10, 5)}, {RectF(0, 0, 10, 15)}},
        // same rows, overlapping in x
        {{RectF(0, 0, 10, 10), RectF(5, 0, 10, 10)}, {RectF(0, 0, 15, 10)}},
        // apart: kept in order
        {{RectF(0, 0, 10, 10), RectF(0, 20, 10, 5)}, {RectF(0, 0, 10, 10), RectF(0, 20, 10, 5)}},
        // other columns: kept even when overlapping
        {{RectF(0, 0, 10, 10), RectF(2, 5, 10, 10)}, {RectF(0, 0, 10, 10), RectF(2, 5, 10, 10)}},
        // a chain: the third joins both
        {{RectF(0, 0, 10, 10), RectF(0, 20, 10, 10), RectF(0, 10, 10, 10)}, {RectF(0, 0, 10, 30)}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<RectF> got = lumo::gui::mergeDirtyRects(c.in);
        // A wrong count must stop the test here, or the loop could index past the end of the
        // expected vector.
        ASSERT_EQ(got.size(), c.out.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].mins.x, c.out[i].mins.x);
            EXPECT_EQ(got[i].mins.y, c.out[i].mins.y);
            EXPECT_EQ(got[i].maxs.x, c.out[i].maxs.x);
            EXPECT_EQ(got[i].maxs.y, c.out[i].maxs.y);
        }
    }
}

}  // namespace repaint_region_test
