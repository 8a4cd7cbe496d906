/*
 * Tests the two ways to build a tiling source: from a finished grid of tiles, which is checked and
 * then shared, and from pixel data or one large tile, which is cut into new tiles. Grids come from
 * gridOf, and single tiles are replaced to provoke a refusal or a warning, which a LogCapture then
 * counts. For cut data, the expected tile sizes and pixel values are worked out from the position
 * in the image. The cutting depends on the process-wide GPU tile size, which the fixture resets
 * after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/TileCache.h"
#include "imaging/TilingImageSource.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using Grid = TilingImageSource::Grid;

// A grid of columns x rows whose inner tiles are 256 x 256, the last column `lastWidth` wide
// and the last row `lastHeight` high.
Grid gridOf(int columns, int rows, int lastWidth, int lastHeight, RawPixelFormat pf = PfRGBA8) {
    Grid grid(columns, rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 3 columns, 2 rows and a last tile of 100 x 50, the image measures 2 * 256 + 100
            // = 612 by 256 + 50 = 306, the size the tests pass to create.
            const Vec2i size(c == columns - 1 ? lastWidth : 256, r == rows - 1 ? lastHeight : 256);
            const SharedPtr<ImageTile> tile = ImageTile::create(size, pf, DrawParameters());
            // Tiles of other formats get a size and a format but no pixel data.
            if (pf == PfRGBA8) {
                const auto data = ImageData<uint8_t, 4>::create(size.x, size.y);
                // Each tile is filled with one value, row padding included: tile (2, 1) holds 2 +
                // 10 * 1 = 12 in each byte.
                std::memset(data->data(), c + 10 * r, data->stride() * size.y);
                tile->setDataRGBA8(data);
            }
            grid(c, r) = tile;
        }
    }
    return grid;
}

class TilingImageSourceTest : public ::testing::Test {
protected:
    // The limit is a global setting that some tests lower; left in place, it would change how
    // later tests cut their data.
    void TearDown() override { setPreferredGPUTileSize(Vec2i(1024, 1024)); }
};

TEST_F(TilingImageSourceTest, CreateAcceptsOnlyAGridThatFormsTheImage) {
    const Vec2i tile(256, 256);
    const Grid grid = gridOf(3, 2, 100, 50);
    Grid narrowInner = gridOf(3, 2, 100, 50);
    // One row short in an inner position. The last column and row still fit 612 x 306, so only a
    // check of each tile's own size can find it.
    narrowInner(0, 0) = ImageTile::create(Vec2i(256, 255), PfRGBA8, DrawParameters());
    Grid hole = gridOf(3, 2, 100, 50);
    hole(1, 1) = SharedPtr<const ImageTile>();
    // Apart from the first case, each one breaks a single rule: 613 needs a last column 101 wide,
    // 900 needs a fourth column, 307 needs a last row 51 high, and the last two use a tile of the
    // wrong height and a missing tile.
    struct Case {
        Vec2i size;
        const Grid* grid;
        bool accepted;
    } cases[] = {
        {Vec2i(612, 306), &grid, true},         {Vec2i(613, 306), &grid, false},
        {Vec2i(900, 306), &grid, false},        {Vec2i(612, 307), &grid, false},
        {Vec2i(612, 306), &narrowInner, false}, {Vec2i(612, 306), &hole, false},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so messages of earlier cases are not counted.
        LogCapture log;
        const SharedPtr<ImageSource> source =
            TilingImageSource::create(c.size, tile, *c.grid, PfRGBA8);
        EXPECT_EQ(bool(source), c.accepted) << c.size.x << "x" << c.size.y;
        // A refusal has to log exactly one failed assertion along with the null result, and an
        // accepted grid none.
        EXPECT_EQ(log.count("assertion failed"), c.accepted ? 0 : 1) << c.size.x;
    }
    const SharedPtr<ImageSource> source =
        TilingImageSource::create(Vec2i(612, 306), tile, grid, PfRGBA8);
    EXPECT_EQ(source->tileLayout().tileCount, Vec2i(3, 2));
    EXPECT_EQ(source->getTile(2, 1, false), grid(2, 1)) << "tiles are shared, not copied";

    LogCapture empty;
    // An empty grid has no tile to look at, and is refused in the same way, with null and one
    // message.
    EXPECT_FALSE(TilingImageSource::create(Vec2i(612, 306), tile, Grid(), PfRGBA8));
    EXPECT_EQ(empty.count("assertion failed"), 1);
}

TEST_F(TilingImageSourceTest, TileOfAnotherFormatIsReportedOnceAndAccepted) {
    Grid grid = gridOf(3, 2, 100, 50);
    // Has the right size for its place, so the format is the only thing wrong with it.
    grid(1, 0) = ImageTile::create(Vec2i(256, 256), PfRGB8, DrawParameters());
    LogCapture log;
    const SharedPtr<ImageSource> source =
        TilingImageSource::create(Vec2i(612, 306), Vec2i(256, 256), grid, PfRGBA8);
    ASSERT_TRUE(source);
    EXPECT_EQ(log.count("tiles(col, row)->pixelFormat() == pf"), 1);
    // The source keeps the format given to create, not that of the odd tile.
    EXPECT_EQ(source->pixelFormat(), PfRGBA8);
}

TEST_F(TilingImageSourceTest, VersionsOnlyAtRequestedCoordinatesAndNeverCached) {
    const Grid grid = gridOf(3, 2, 100, 50);
    const SharedPtr<ImageSource> source =
        TilingImageSource::create(Vec2i(612, 306), Vec2i(256, 256), grid, PfRGBA8);
    // Brings the version to 1, so that a 0 in the version array can only mean that the coordinate
    // was not requested.
    source->invalidate();
    TileArray tiles;
    VersionArray versions;
    // An empty set still sizes both arrays to the 3 x 2 grid, with null tiles and versions of 0.
    source->getTiles(tiles, TileCoordinateSet(), false, &versions, HandleCallback());
    ASSERT_EQ(tiles.columns(), 3u);
    ASSERT_EQ(tiles.rows(), 2u);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_FALSE(tiles(c, r));
            EXPECT_EQ(versions(c, r), 0u);
        }
    }
    TileCoordinateSet one;
    one.insert(Vec2i(1, 1));
    source->getTiles(tiles, one, false, &versions, HandleCallback());
    EXPECT_EQ(tiles(1, 1), grid(1, 1));
    EXPECT_EQ(versions(1, 1), 1u);
    EXPECT_EQ(versions(0, 1), 0u);

    EXPECT_FALSE(source->cachesTiles());
    source->setCachingEnabled(true);
    // Switching caching on has no effect on this kind of source, as its tiles are already in
    // memory.
    EXPECT_FALSE(source->cachingEnabled());
    // The region crosses the borders at x = 256 and y = 256, so it has to be put together from
    // four tiles. The lookup that follows shows that the assembled tile is not cached under any
    // version either.
    source->createTileFromRegion(Recti(Vec2i(10, 10), Vec2i(300, 280)), false, HandleCallback());
    uint64_t version = 0;
    EXPECT_FALSE(TileCache::findTileAnyVersion(source.get(), Recti(Vec2i(10, 10), Vec2i(300, 280)),
                                               &version));
}

// Cutting image data: tiles of at most the preferred GPU tile size, each a copy.
TEST_F(TilingImageSourceTest, DataIsCutIntoCopiedTilesOfThePreferredGpuSize) {
    // The count is the size divided by the limit, rounded up, and the last tile takes the rest.
    // 1024 fits exactly without an empty second tile, 1025 leaves a column 1 wide, and 1000 x 600
    // at 256 leaves 1000 - 3 * 256 = 232 by 600 - 2 * 256 = 88.
    struct Case {
        Vec2i limit;
        Vec2i size;
        Vec2i count;
        Vec2i last;
    } cases[] = {
        {Vec2i(1024, 1024), Vec2i(1024, 1024), Vec2i(1, 1), Vec2i(1024, 1024)},
        {Vec2i(1024, 1024), Vec2i(1025, 1024), Vec2i(2, 1), Vec2i(1, 1024)},
        {Vec2i(256, 256), Vec2i(1000, 600), Vec2i(4, 3), Vec2i(232, 88)},
    };
    for (const Case& c : cases) {
        // Set before the source is created, since that is when the data is cut.
        setPreferredGPUTileSize(c.limit);
        const SharedPtr<ImageData<uint16_t, 3>> data =
            ImageData<uint16_t, 3>::create(c.size.x, c.size.y);
        for (int y = 0; y < c.size.y; ++y) {
            for (int x = 0; x < c.size.x; ++x) {
                for (int ch = 0; ch < 3; ++ch) {
                    // Stays within 16 bits for these sizes: the largest value is 1024 * 3 + 1023 *
                    // 5 + 2000 = 10187.
                    data->pixel(x, y)[ch] = uint16_t(x * 3 + y * 5 + ch * 1000);
                }
            }
        }
        const SharedPtr<ImageSource> source =
            TilingImageSource::createFromDataRGB16(data, DrawParameters(0, 1, 1));
        EXPECT_EQ(source->pixelFormat(), PfRGB16);
        ASSERT_EQ(source->tileLayout().tileCount, c.count);
        const SharedPtr<const ImageTile> last =
            source->getTile(c.count.x - 1, c.count.y - 1, false);
        EXPECT_EQ(last->size(), c.last);
        EXPECT_EQ(last->drawParameters(), DrawParameters(0, 1, 1));
        // Changes the input after the cut. The tile must keep the old value, which in the third
        // case is 999 * 3 + 599 * 5 + 1000 = 6992 and not 7.
        data->pixel(c.size.x - 1, c.size.y - 1)[1] = 7;
        const Recti rect = source->tileRect(c.count.x - 1, c.count.y - 1);
        // The maxs corner of the rectangle is exclusive, so the tile's last pixel lies at maxs - 1
        // in the image.
        EXPECT_EQ(last->getDataRGB16()->pixel(c.last.x - 1, c.last.y - 1)[1],
                  uint16_t((rect.maxs.x - 1) * 3 + (rect.maxs.y - 1) * 5 + 1000));
    }
}

TEST_F(TilingImageSourceTest, NamedCreatorsGiveTheirFormats) {
    const auto rgba8 = ImageData<uint8_t, 4>::create(5, 5);
    const auto gray = ImageData<float, 1>::create(5, 5);
    // The same buffer passes for RGBA8 and for BGRA8, and the float buffer for R32F and L32F: the
    // creator that is called decides the format, not the type of the data.
    EXPECT_EQ(TilingImageSource::createFromDataRGBA8(rgba8, DrawParameters())->pixelFormat(),
              PfRGBA8);
    EXPECT_EQ(TilingImageSource::createFromDataBGRA8(rgba8, DrawParameters())->pixelFormat(),
              PfBGRA8);
    EXPECT_EQ(TilingImageSource::createFromDataR32F(gray, DrawParameters())->pixelFormat(), PfR32F);
    EXPECT_EQ(TilingImageSource::createFromDataL32F(gray, DrawParameters())->pixelFormat(), PfL32F);
    EXPECT_EQ(
        TilingImageSource::createFromDataR16(ImageData<uint16_t, 1>::create(5, 5), DrawParameters())
            ->pixelFormat(),
        PfR16);
}

TEST_F(TilingImageSourceTest, OneTileIsCutIntoNewTiles) {
    // A limit of 64 cuts 150 x 70 into columns 64, 64 and 22 wide and rows 64 and 6 high, hence
    // the 3 x 2 grid.
    setPreferredGPUTileSize(Vec2i(64, 64));
    const SharedPtr<ImageData<uint8_t, 4>> data = ImageData<uint8_t, 4>::create(150, 70);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 150; ++x) {
            for (int c = 0; c < 4; ++c) {
                data->pixel(x, y)[c] = uint8_t(x + 2 * y + 40 * c);
            }
        }
    }
    const SharedPtr<ImageTile> tile = ImageTile::create(Vec2i(150, 70), PfRGBA8, DrawParameters());
    tile->setDataRGBA8(data);
    const SharedPtr<ImageSource> source = TilingImageSource::createFromTile(tile, DrawParameters());
    ASSERT_EQ(source->tileLayout().tileCount, Vec2i(3, 2));
    // Mismatches are counted and checked once, so that a wrong cut gives one message and not
    // thousands.
    int wrong = 0;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            const SharedPtr<const ImageTile> part = source->getTile(c, r, false);
            // Compares pointers: a part must be a new tile, never the one that was passed in.
            EXPECT_NE(part, SharedPtr<const ImageTile>(tile));
            const Recti rect = source->tileRect(c, r);
            ASSERT_EQ(part->size(), rect.size());
            const SharedPtr<ImageData<uint8_t, 4>> pixels = part->getDataRGBA8();
            for (int y = 0; y < rect.height(); ++y) {
                for (int x = 0; x < rect.width(); ++x) {
                    // Channel 3 adds 40 * 3 = 120, and both sides wrap at 256. The first pixel of
                    // tile (2, 1) is image pixel (128, 64): 128 + 2 * 64 + 120 = 376, stored as
                    // 120.
                    wrong += pixels->pixel(x, y)[3] !=
                             uint8_t(rect.mins.x + x + 2 * (rect.mins.y + y) + 120);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
