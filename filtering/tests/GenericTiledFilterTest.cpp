/*
 * Checks how a tiled box filter splits its output tiles into sub-tiles, and that the rendered
 * pixels do not depend on that split. A tiling test builds a Box run from a BoxSetup, calls tile()
 * on its source and then walks the sub-tiles that tiles() returns. tile() answers 0 when the
 * tiling succeeded and a positive value when it could not be completed. Destination rectangles are
 * relative to their output tile, while source tiles are in image coordinates. The last test is
 * separate and covers how the largest supported size is fixed at its first use.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/MaxSupportedSize.h"
#include "filtering/tests/NeighbourhoodTestFilters.h"

namespace lumo {
namespace filtering {
namespace {

using kindtests::BoxRun;
using kindtests::BoxSetup;
using kindtests::gridNames;
using kindtests::kInputGrids;
using kindtests::Rgb16Image;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Box = BoxRun<GenericTiledFilter>;
using SubTile = TiledFilter::ImageSource::SubTile;

class GenericTiledFilterTest : public ::testing::Test {
protected:
    void SetUp() override { kindtests::usePool(3); }
    // Runs whatever the body left behind, so a test may call usePool itself, as the pixel test
    // does, without restoring anything.
    void TearDown() override { kindtests::usePool(0); }
};

// Every output tile is covered by its sub-tiles, and every sub-tile reads what it needs within
// the maximum tile size.
void expectSoundTiling(Box& run, int radius, const Vec2i& maxTileSize) {
    // The layout is what tile() left in the source, so callers have to run tile() first.
    const auto& tiles = run.source().tiles();
    for (uint64_t r = 0; r < tiles.rows(); ++r) {
        for (uint64_t c = 0; c < tiles.columns(); ++c) {
            const auto& entry = tiles(c, r);
            // One flag per pixel of this output tile, row by row and relative to the tile.
            std::vector<int> covered(size_t(entry.rect.width()) * entry.rect.height(), 0);
            for (const SubTile& s : entry.subTiles) {
                // Adding the tile origin moves the rectangle from tile to image coordinates, in
                // which the source tiles are given.
                const Recti rect = s.info.dstRect + s.info.tileOrigin;
                for (const auto& source : s.info.sources) {
                    const Recti read = source.tile;
                    EXPECT_TRUE(source.used);
                    // The extended rectangle is not clipped, so at the image border the read
                    // region has to reach outside the image. With radius 2 and at most 9 x 13
                    // pixels to read, a sub-tile can produce no more than 5 x 9.
                    EXPECT_TRUE(read.contains(rect.extendedBy(radius)));
                    EXPECT_LE(read.width(), maxTileSize.x);
                    EXPECT_LE(read.height(), maxTileSize.y);
                }
                for (int y = s.info.dstRect.mins.y; y < s.info.dstRect.maxs.y; ++y) {
                    for (int x = s.info.dstRect.mins.x; x < s.info.dstRect.maxs.x; ++x) {
                        // The flag is set rather than counted, so overlapping sub-tiles pass and
                        // only gaps fail.
                        covered[size_t(y) * entry.rect.width() + x] = 1;
                    }
                }
            }
            EXPECT_EQ(std::count(covered.begin(), covered.end(), 0), 0)
                << "tile " << c << "," << r << " has uncovered pixels";
        }
    }
}

TEST_F(GenericTiledFilterTest, PixelsDoNotDependOnTilesMaximumTileSizeOrThreads) {
    // Neither side is a multiple of the tile sizes below: 13 x 11 tiles give 6 columns and 5 rows,
    // the last column 6 pixels wide and the last row 9 high.
    const Vec2i size(71, 53);
    const Rgb16Image input = kindtests::patternImage(size);
    for (int radius : {1, 2}) {
        // The reference is made straight from the input, without tiles or threads, so one image
        // serves all the combinations of a radius.
        const Rgb16Image expected = kindtests::boxAverage(input, radius);
        for (int threads : {1, 4}) {
            kindtests::usePool(threads);
            for (const Vec2i& tiles : {Vec2i(13, 11), Vec2i(64, 64)}) {
                for (const std::vector<Vec2i>& inputTiles : kInputGrids) {
                    // The first limit is larger than the whole image and the last is smaller than
                    // a 13 x 11 tile plus its border, so both unsplit and split tiles occur.
                    for (const Vec2i& maxTile : {Vec2i(1024, 1024), Vec2i(20, 20), Vec2i(9, 13)}) {
                        SCOPED_TRACE(::testing::Message()
                                     << "radius " << radius << ", " << threads << " threads, tiles "
                                     << tiles.x << "x" << tiles.y << ", input "
                                     << gridNames(inputTiles) << ", at most " << maxTile.x << "x"
                                     << maxTile.y);
                        BoxSetup setup;
                        setup.tileSize = tiles;
                        setup.maxTileSize = maxTile;
                        Box run(size, inputTiles, setup, radius);
                        EXPECT_EQ(
                            kindtests::firstDifference(kindtests::render(run.source()), expected),
                            "");
                        EXPECT_EQ(run.source().tile(), 0);
                        expectSoundTiling(run, radius, maxTile);
                    }
                }
            }
        }
    }
}

TEST_F(GenericTiledFilterTest, EqualGridsGiveOneWholeTilePerOutputTile) {
    BoxSetup setup;
    // 100 x 70 pixels make 4 columns and 3 rows here, with a last column 4 pixels wide and a last
    // row 6 high. Radius 0 needs no border, so even these cut tiles map one to one onto the input.
    setup.tileSize = Vec2i(32, 32);
    Box run(Vec2i(100, 70), {Vec2i(32, 32)}, setup, 0);
    EXPECT_EQ(run.source().tile(), 0);
    const auto& tiles = run.source().tiles();
    for (uint64_t r = 0; r < tiles.rows(); ++r) {
        for (uint64_t c = 0; c < tiles.columns(); ++c) {
            const auto& entry = tiles(c, r);
            // An assertion that stops the test, because the next line indexes the first sub-tile.
            ASSERT_EQ(entry.subTiles.size(), 1u) << c << "," << r;
            const SubTile& s = entry.subTiles[0];
            EXPECT_EQ(s.info.dstRect, Recti(entry.rect.size()));
            EXPECT_EQ(s.info.sources[0].tile, entry.rect);
            EXPECT_TRUE(s.info.sources[0].used);
        }
    }
}

TEST_F(GenericTiledFilterTest, OnTheGPUANarrowEdgeStripBecomesAFourPixelPatchInsideTheImage) {
    BoxSetup setup;
    setup.tileSize = Vec2i(64, 64);
    setup.gpu = true;
    // With 64 pixel tiles the second column is only 2 pixels wide, x = 64 to 66.
    Box run(Vec2i(66, 10), {Vec2i(64, 64)}, setup, 0);
    // Has to exist before tile() runs, since the warning is logged during the tiling.
    LogCapture log;
    EXPECT_EQ(run.source().tile(), 0);
    bool warned = false;
    for (const auto& line : log.lines) {
        warned |= line.level == lumo::debug::WARNING &&
                  line.text.find("very small output patch (2x10)") != std::string::npos;
    }
    EXPECT_TRUE(warned);
    const auto& tiles = run.source().tiles();
    ASSERT_EQ(tiles(1, 0).subTiles.size(), 1u);
    // Relative to the tile, so x = 0 to 2 is 64 to 66 in the image.
    EXPECT_EQ(tiles(1, 0).subTiles[0].info.dstRect, Recti(Vec2i(0, 0), Vec2i(2, 10)));
    // The patch grows to the left, because the image ends at x = 66.
    EXPECT_EQ(tiles(1, 0).subTiles[0].info.sources[0].tile, Recti(Vec2i(62, 0), Vec2i(66, 10)));
    // The patch from 62 to 66 crosses the border between the two output tiles. Its left half
    // therefore appears as a second sub-tile of the first tile, covering x = 62 to 64 once more.
    ASSERT_EQ(tiles(0, 0).subTiles.size(), 2u);
    EXPECT_EQ(tiles(0, 0).subTiles[1].info.dstRect, Recti(Vec2i(62, 0), Vec2i(64, 10)));
}

TEST_F(GenericTiledFilterTest,
       AMaximumTileSizeBelowTheNeighbourhoodEndsTheTilingInsteadOfSpinning) {
    for (bool gpu : {false, true}) {
        BoxSetup setup;
        setup.maxTileSize = Vec2i(6, 6);
        setup.gpu = gpu;
        // A 7 x 7 neighbourhood cannot be read through 6 x 6 regions.
        Box run(Vec2i(40, 30), {Vec2i(16, 16)}, setup, 3);
        // Reaching this line at all shows that the tiling ended; the positive result shows that it
        // was reported as incomplete.
        EXPECT_GT(run.source().tile(), 0) << (gpu ? "GPU" : "CPU");
    }
}

// Size providers in the form that get() accepts: true means that the size was filled in, false
// that there is nothing to ask and the fallback applies.
bool answers512x256(Vec2i& size) {
    size = Vec2i(512, 256);
    return true;
}
bool noRenderer(Vec2i&) {
    return false;
}

// The first get() decides for the lifetime of the object, and later providers are ignored whether
// the first one answered or not.
TEST(MaxSupportedSizeTest, FixedAtFirstUseFromTheRendererOrTheDefault) {
    const Vec2i fallback(1024, 1024);
    FixedSupportedSize withRenderer;
    EXPECT_EQ(withRenderer.get(&answers512x256, fallback), Vec2i(512, 256));
    EXPECT_EQ(withRenderer.get(&noRenderer, fallback), Vec2i(512, 256)) << "fixed";

    FixedSupportedSize withoutRenderer;
    EXPECT_EQ(withoutRenderer.get(&noRenderer, fallback), fallback);
    EXPECT_EQ(withoutRenderer.get(&answers512x256, fallback), fallback)
        << "a renderer loaded later changes nothing";
    // A null provider counts as one that has no answer.
    FixedSupportedSize noProvider;
    EXPECT_EQ(noProvider.get(nullptr, fallback), fallback);

    // This process loads no renderer.
    EXPECT_EQ(defaultMaxSize(), Vec2i(1024, 1024));
    EXPECT_EQ(maxSupportedSize(), Vec2i(1024, 1024));
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
