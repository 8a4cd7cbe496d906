/*
 * Checks the tile arithmetic of PreviewGrid, which works on plain numbers and rectangles and needs
 * no window or document. Tile edges are moved down to multiples of the display denominator, so
 * that a tile starts on a whole display pixel. From that follow the two questions asked of a
 * buffer's rectangle: which tile it can serve, and which tile it is a part of.
 */
#include "classic/preview/control/PreviewGrid.h"

#include <gtest/gtest.h>

namespace preview_grid_test {

TEST(PreviewGridTest, SpansOfNeighbouringTilesAbutAtTheDisplayDenominator) {
    struct Case {
        int index, size, den, last, max;
        int begin, end;
    };
    // Tile 1 of size 512 starts at 512, rounded down to 510 for the denominator 3. It ends one
    // before the next start: 1024 rounds down to 1023, which gives 1022. A size of 768 is a
    // multiple of 3 and needs no rounding.
    const Case cases[] = {
        {1, 512, 3, 5, 2999, 510, 1022},
        {1, 768, 3, 5, 2999, 768, 1535},
        {0, 512, 3, 5, 2999, 0, 509},
        {5, 512, 3, 5, 2999, 2559, 2999},  // the last tile ends at the edge
        {2, 256, 1, 3, 999, 512, 767},
        {3, 256, 1, 3, 999, 768, 999},
        // Documents wider than 65,535 pixels keep their spans.
        {300, 256, 1, 400, 102399, 76800, 77055},
        {399, 256, 7, 400, 102399, 102144 - 102144 % 7, 102400 - 102400 % 7 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewGrid::GetBegin(c.index, c.size, c.den), c.begin) << c.index;
        EXPECT_EQ(PreviewGrid::GetEnd(c.index, c.size, c.den, c.last, c.max), c.end) << c.index;
        if (c.index < c.last) {
            // A gap here would leave a strip undrawn and an overlap would draw it twice.
            EXPECT_EQ(PreviewGrid::GetBegin(c.index + 1, c.size, c.den), c.end + 1);
        }
    }
}

TEST(PreviewGridTest, TheMinimalStartSuitsEveryDenominatorBelowTheCount) {
    // The result is the lowest start any denominator from 2 to 31 can produce. For 100 that is 26,
    // as 100 - 100 % 26 = 78. With a count of 2 no denominator is left to round for.
    EXPECT_EQ(PreviewGrid::GetMinStart(100, 32), 78);
    EXPECT_EQ(PreviewGrid::GetMinStart(100, 2), 100);
    EXPECT_EQ(PreviewGrid::GetMinStart(0, 32), 0);
    for (int k = 2; k < 32; ++k) {
        EXPECT_LE(PreviewGrid::GetMinStart(1000, 32), 1000 - 1000 % k);
    }
}

TEST(PreviewGridTest, RectanglesMatchTheTileTheyCoverOrLieIn) {
    const wxRect filter(100, 50, 1000, 700);
    PreviewGrid::Ranges ranges;
    // 1000 x 700 pixels in tiles of 512 make two columns and two rows, counted from the filter's
    // corner and not from the image's.
    ASSERT_TRUE(
        PreviewGrid::VisibleRanges(wxRect(100, 50, 1000, 700), filter, wxSize(512, 512), &ranges));
    EXPECT_EQ(ranges.first, wxPoint(0, 0));
    EXPECT_EQ(ranges.lastVisible, wxPoint(1, 1));
    EXPECT_EQ(ranges.last, wxPoint(1, 1));
    // Tile (1, 0) spans 512 .. 999 and 0 .. 511 from the filter origin.
    const wxRect exact(612, 50, 488, 512);
    // GetTile asks for a rectangle that covers the whole tile, GetBaseTile for one that lies
    // within it. An exact match satisfies both; (-1, -1) means no match.
    EXPECT_EQ(PreviewGrid::GetTile(exact, wxSize(512, 512), 2, ranges, filter), wxPoint(1, 0));
    EXPECT_EQ(PreviewGrid::GetBaseTile(exact, wxSize(512, 512), 2, ranges, filter), wxPoint(1, 0));
    // Larger than the span: it serves the tile but is no part of it.
    const wxRect wider(590, 50, 510, 512);
    EXPECT_EQ(PreviewGrid::GetTile(wider, wxSize(512, 512), 2, ranges, filter), wxPoint(1, 0));
    EXPECT_EQ(PreviewGrid::GetBaseTile(wider, wxSize(512, 512), 2, ranges, filter),
              wxPoint(-1, -1));
    // A part of the span lies in it but does not serve it.
    const wxRect part(700, 100, 50, 50);
    EXPECT_EQ(PreviewGrid::GetTile(part, wxSize(512, 512), 2, ranges, filter), wxPoint(-1, -1));
    EXPECT_EQ(PreviewGrid::GetBaseTile(part, wxSize(512, 512), 2, ranges, filter), wxPoint(1, 0));
    // Outside the visible range.
    PreviewGrid::Ranges left;
    ASSERT_TRUE(
        PreviewGrid::VisibleRanges(wxRect(100, 50, 300, 300), filter, wxSize(512, 512), &left));
    // A view of 300 x 300 at the filter's corner reaches tile (0, 0) only, so a rectangle that
    // matches tile (1, 0) exactly is still refused.
    EXPECT_EQ(PreviewGrid::GetTile(exact, wxSize(512, 512), 2, left, filter), wxPoint(-1, -1));
    EXPECT_FALSE(PreviewGrid::VisibleRanges(wxRect(0, 0, 0, 0), filter, wxSize(512, 512), &left));
}

}  // namespace preview_grid_test
