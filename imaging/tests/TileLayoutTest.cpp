/*
 * Checks the grid arithmetic that maps between image pixels and tile coordinates, without any
 * image data. The cases cover tile counts, clipped edge tiles, the tiles touched by a rectangle,
 * mirrored rectangles beyond the image, and the trimming of unneeded leading tiles. Most share one
 * grid whose last column and row are partial, so rounding errors show up.
 */
#include <gtest/gtest.h>

#include "imaging/ImagingException.h"
#include "imaging/TileLayout.h"

namespace lumo {
namespace imaging {
namespace {

// 1000 / 256 and 600 / 256 both leave a remainder: four columns and three rows, the last column
// 232 pixels wide and the last row 88 high.
const TileLayout kGrid(Vec2i(1000, 600), Vec2i(256, 256), Vec2i(0, 0), Vec2i(1000, 600));

std::vector<Vec2i> tilesOf(const TileLayout& layout, const Recti& rect, bool wrap = false) {
    std::vector<Vec2i> tiles;
    layout.tilesInRect(rect, tiles, wrap);
    return tiles;
}

TEST(TileLayout, CountsAndRectangles) {
    EXPECT_EQ(kGrid.tileCount, Vec2i(4, 3));
    EXPECT_EQ(kGrid.tileRect(3, 2), Recti(Vec2i(768, 512), Vec2i(1000, 600)));
    EXPECT_EQ(kGrid.tileRect(0, 0), Recti(Vec2i(0, 0), Vec2i(256, 256)));
    EXPECT_EQ(
        TileLayout(Vec2i(1000, 600), Vec2i(1000, 600), Vec2i(0, 0), Vec2i(1000, 600)).tileCount,
        Vec2i(1, 1));
    // An exact multiple must not gain an empty extra column or row: 512 / 256 is 2.
    EXPECT_EQ(TileLayout(Vec2i(512, 512), Vec2i(256, 256), Vec2i(0, 0), Vec2i(512, 512)).tileCount,
              Vec2i(2, 2));
    // With the origin at -44, four columns end at -44 + 4 * 256 = 980, short of the image edge at
    // 1000, so a fifth is needed.
    const TileLayout shifted(Vec2i(1000, 600), Vec2i(256, 256), Vec2i(-44, 0), Vec2i(1100, 600));
    EXPECT_EQ(shifted.tileCount, Vec2i(5, 3));
}

TEST(TileLayout, TilesOfRectangles) {
    EXPECT_EQ(tilesOf(kGrid, Recti(Vec2i(250, 0), Vec2i(260, 10))),
              (std::vector<Vec2i>{Vec2i(0, 0), Vec2i(1, 0)}));
    const std::vector<Vec2i> all = tilesOf(kGrid, Recti(Vec2i(0, 0), Vec2i(1000, 600)));
    ASSERT_EQ(all.size(), 12u);
    // Tiles are listed row by row: after the four columns of row 0, index 4 is the first tile of
    // row 1.
    EXPECT_EQ(all[4], Vec2i(0, 1));
    std::vector<Vec2i> listed;
    kGrid.allTiles(listed);
    EXPECT_EQ(listed, all);
    // Beyond the grid: clamped after the report.
    EXPECT_EQ(tilesOf(kGrid, Recti(Vec2i(-600, 590), Vec2i(10, 900))),
              (std::vector<Vec2i>{Vec2i(0, 2)}));
    // Less than a tile before the grid: truncation gives tile 0 without a report.
    EXPECT_EQ(tilesOf(kGrid, Recti(Vec2i(-100, 0), Vec2i(10, 10))),
              (std::vector<Vec2i>{Vec2i(0, 0)}));
    TileCoordinateSet set;
    kGrid.tilesInRect(Recti(Vec2i(300, 300), Vec2i(600, 310)), set);
    // x from 300 to 600 touches columns 1 and 2, and y from 300 to 310 stays in row 1.
    EXPECT_EQ(set.size(), 2u);
}

TEST(TileLayout, MirroredFolding) {
    const TileLayout layout(Vec2i(100, 50), Vec2i(10, 10), Vec2i(0, 0), Vec2i(100, 50));
    // Each pair holds a rectangle and the part of the image it folds onto. Beyond the right edge x
    // reads 199 - x, so 110 to 120 becomes 80 to 90; above the top y reads -y - 1, so -20 to -10
    // becomes 10 to 20. A rectangle lying partly inside gives the union of both parts.
    const std::pair<Recti, Recti> cases[] = {
        {Recti(Vec2i(-10, 0), Vec2i(10, 5)), Recti(Vec2i(0, 0), Vec2i(10, 5))},
        {Recti(Vec2i(90, 0), Vec2i(130, 5)), Recti(Vec2i(70, 0), Vec2i(100, 5))},
        {Recti(Vec2i(0, 0), Vec2i(250, 5)), Recti(Vec2i(0, 0), Vec2i(100, 5))},
        {Recti(Vec2i(110, 0), Vec2i(120, 5)), Recti(Vec2i(80, 0), Vec2i(90, 5))},
        {Recti(Vec2i(5, -20), Vec2i(15, -10)), Recti(Vec2i(5, 10), Vec2i(15, 20))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tilesOf(layout, c.first, true), tilesOf(layout, c.second))
            << c.first.mins.x << "," << c.first.mins.y << " - " << c.first.maxs.x << ","
            << c.first.maxs.y;
    }
}

TEST(TileLayout, PositionsAndTrimming) {
    // The division rounds down here: -1 belongs to column -1, whereas tilesInRect() truncates
    // toward tile 0.
    EXPECT_EQ(kGrid.tileContaining(Vec2i(-1, 0)), Vec2i(-1, 0));
    const auto [tile, offset] = kGrid.tileAndOffset(Vec2i(700, 300));
    EXPECT_EQ(tile, Vec2i(2, 1));
    // 700 - 2 * 256 = 188 and 300 - 256 = 44.
    EXPECT_EQ(offset, Vec2i(188, 44));

    TileLayout layout(Vec2i(1000, 600), Vec2i(256, 256), Vec2i(-512, -10), Vec2i(1600, 700));
    layout.trimLeadingTiles();
    // Two whole columns before x = 0 are dropped, -512 + 2 * 256 = 0. The 10 pixels above are less
    // than a tile, so that row stays.
    EXPECT_EQ(layout.origin, Vec2i(0, -10));
    EXPECT_EQ(layout.tileCount, layout.computeTileCount());
    TileLayout partial(Vec2i(1000, 600), Vec2i(256, 256), Vec2i(-300, 0), Vec2i(1400, 600));
    const int columns = partial.tileCount.x;
    partial.trimLeadingTiles();
    // Only one full column fits into the 300 leading pixels, so the origin moves to -300 + 256 =
    // -44.
    EXPECT_EQ(partial.origin, Vec2i(-44, 0));
    EXPECT_EQ(partial.tileCount.x, columns - 1);
}

TEST(TileLayout, EqualityAndBadTileSizes) {
    TileLayout other = kGrid;
    EXPECT_EQ(other, kGrid);
    other.sourceSize = Vec2i(2000, 600);
    EXPECT_NE(other, kGrid);
    EXPECT_THROW(TileLayout(Vec2i(10, 10), Vec2i(0, 10), Vec2i(0, 0), Vec2i(10, 10)),
                 ImagingException);
    std::vector<Vec2i> none;
    // A default layout has no tiles to offer: both modes must leave the list empty, and a position
    // lookup gives (0, 0).
    TileLayout().tilesInRect(Recti(Vec2i(0, 0), Vec2i(5, 5)), none, true);
    TileLayout().tilesInRect(Recti(Vec2i(0, 0), Vec2i(5, 5)), none);
    EXPECT_EQ(TileLayout().tileContaining(Vec2i(3, 3)), Vec2i(0, 0));
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
