/*
 * Exercises cursors that walk a grid of tiles as if it were one image, including positions outside
 * the image that mirror back into it. Each sample of the generated grids encodes its own
 * coordinates, so the value read tells which pixel the cursor really reached. Other cases cover
 * refused moves, absent tiles and grids whose geometry does not add up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/PixelIterator.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::math::Recti;
using lumo::math::Vec2i;
using Image = ImageData<uint16_t, 1>;
using Grid = lumo::container::Array2D<lumo::util::SharedPtr<Image>>;

// An image of `width` x `height` in tiles of `tile`; each sample holds x + 1000 y.
Grid makeGrid(int width, int height, int tile) {
    // Rounds up so a partial tile gets its own column: width 10 in tiles of 4 gives 13 / 4 = 3.
    const int columns = (width + tile - 1) / tile;
    const int rows = (height + tile - 1) / tile;
    Grid grid(columns, rows);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Edge tiles hold just the remainder: the third column of a width of 10 is 10 - 8 = 2
            // wide.
            const int w = std::min(tile, width - c * tile);
            const int h = std::min(tile, height - r * tile);
            auto image = Image::create(w, h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Samples have 16 bits, so images of more than 66 rows would wrap (row 66
                    // starts at 66000).
                    image->pixel(x, y)[0] =
                        static_cast<uint16_t>(c * tile + x + 1000 * (r * tile + y));
                }
            }
            grid(c, r) = image;
        }
    }
    return grid;
}

TEST(PixelIterator, MirroredBordersAcrossTiles) {
    const int w = 10;
    const int h = 6;
    const Grid grid = makeGrid(w, h, 4);
    // The rectangle extends two pixels past each side of the image. The start is relative to its
    // corner, so (0, 2) means image position (-2, 0).
    PixelInputIterator<uint16_t, 1> it(grid, Recti(Vec2i(-2, -2), Vec2i(w + 2, h + 2)),
                                       Vec2i(0, 2));
    EXPECT_EQ(it.imageSize(), Vec2i(w, h));
    EXPECT_EQ(it.tileSize(), Vec2i(4, 4));
    std::vector<int> columns;
    do {
        // The size check ends the loop even if advance keeps succeeding.
        columns.push_back((*it)[0] % 1000);
    } while (it.advance(1) && columns.size() < 40);
    // -2 .. w + 1; the last tile is two columns wide, so the mirror range ends
    // with it.
    const std::vector<int> expected = {1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 8};
    EXPECT_EQ(columns, expected);
    EXPECT_FALSE(it.advance(1));

    ASSERT_TRUE(it.moveTo(3, 0));
    EXPECT_EQ((*it)[0], 1000 * 1 + 1);  // (1, -2) reads row 1
    EXPECT_EQ(it.position(), Vec2i(1, -2));
    // moveY is relative: from row -2, nine rows down is row 7. With six rows, row 6 mirrors to 5
    // and row 7 to 4.
    ASSERT_TRUE(it.moveY(9));
    EXPECT_EQ((*it)[0], 1000 * 4 + 1);  // row 7 reads row 4
    EXPECT_TRUE(it.retreat(3));
    EXPECT_EQ(it.position(), Vec2i(-2, 7));
    // Column -2 mirrors to column 1, so the value matches the one read before retreating.
    EXPECT_EQ((*it)[0], 1000 * 4 + 1);
}

TEST(PixelIterator, MovesOutsideTheRectangleKeepTheCursor) {
    const Grid grid = makeGrid(8, 8, 4);
    // The upper corner is exclusive, so valid columns are 2 to 5. A refused move returns false and
    // leaves the position alone.
    PixelOutputIterator<uint16_t, 1> it(grid, Recti(Vec2i(2, 2), Vec2i(6, 6)), Vec2i(0, 0));
    ASSERT_TRUE(it.advance(3));
    EXPECT_FALSE(it.advance(1));
    EXPECT_EQ(it.position(), Vec2i(5, 2));
    EXPECT_FALSE(it.retreatRows(1));
    EXPECT_FALSE(it.moveTo(4, 0));
    (*it)[0] = 7;
    // Image position (5, 2) is local (1, 2) in the second tile, and the write lands in that tile
    // itself.
    EXPECT_EQ(grid(1, 0)->pixel(1, 2)[0], 7);
}

TEST(PixelIterator, MissingTilesReadTheFallback) {
    Grid grid = makeGrid(8, 4, 4);
    auto fallback = Image::create(4, 4);
    std::fill(fallback->data(), fallback->data() + fallback->stride() * 4, 55);
    grid(1, 0) = lumo::util::SharedPtr<Image>();
    PixelInputIterator<uint16_t, 1> it(grid, fallback, Vec2i(8, 4), Vec2i(4, 4),
                                       Recti(Vec2i(0, 0), Vec2i(8, 4)), Vec2i(3, 1));
    EXPECT_EQ((*it)[0], 1003);
    // Steps from column 3 to column 4, across the tile edge into the absent tile.
    ASSERT_TRUE(it.advance(1));
    EXPECT_EQ((*it)[0], 55);
}

TEST(PixelIterator, GridGeometry) {
    Grid grid(3, 2);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 2; ++r) {
            grid(c, r) = Image::create(c == 2 ? 100 : 256, r == 1 ? 50 : 256);
        }
    }
    PixelInputIterator<uint16_t, 1> it(grid, Recti(Vec2i(0, 0), Vec2i(612, 306)), Vec2i(0, 0));
    EXPECT_EQ(it.tileSize(), Vec2i(256, 256));
    // 256 + 256 + 100 = 612 columns and 256 + 50 = 306 rows.
    EXPECT_EQ(it.imageSize(), Vec2i(612, 306));
    // A grid with no tiles set and no fallback gives no sizes to work from.
    EXPECT_THROW(
        (PixelInputIterator<uint16_t, 1>(Grid(2, 2), Recti(Vec2i(0, 0), Vec2i(4, 4)), Vec2i(0, 0))),
        ImagingException);
    // 600 x 300 in tiles of 256 needs a 3 x 2 grid, so a single tile is rejected.
    EXPECT_THROW(
        (PixelInputIterator<uint16_t, 1>(Grid(1, 1), grid(0, 0), Vec2i(600, 300), Vec2i(256, 256),
                                         Recti(Vec2i(0, 0), Vec2i(4, 4)), Vec2i(0, 0))),
        ImagingException);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
