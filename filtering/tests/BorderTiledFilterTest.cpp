/*
 * Tests BorderTiledFilter with a box average, whose radius sets how far a sub-tile must read
 * beyond what it writes. Two tests compare rendered pixels with an average computed over the whole
 * image; the other two call tile() and then inspect the rectangles of the sub-tiles in tiles().
 * Together they cover correct pixels, complete coverage and the reuse of a tiling after the radius
 * changes.
 */
#include <gtest/gtest.h>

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
using Box = BoxRun<BorderTiledFilter>;
using SubTile = TiledFilter::ImageSource::SubTile;

// Each test starts with usePool(3) and ends with usePool(0), so a pool size chosen inside a test
// does not carry over to the next one.
class BorderTiledFilterTest : public ::testing::Test {
protected:
    void SetUp() override { kindtests::usePool(3); }
    void TearDown() override { kindtests::usePool(0); }
};

// Every sub-tile of the tiling, with the output rectangle it writes in image coordinates.
std::vector<std::pair<Recti, SubTile>> subTilesOf(Box& run) {
    std::vector<std::pair<Recti, SubTile>> out;
    const auto& tiles = run.source().tiles();
    for (uint64_t r = 0; r < tiles.rows(); ++r) {
        for (uint64_t c = 0; c < tiles.columns(); ++c) {
            for (const SubTile& s : tiles(c, r).subTiles) {
                // The sub-tile is copied along with its rectangle, so the list stays usable apart
                // from the source's tiling.
                out.emplace_back(s.info.dstRect + s.info.tileOrigin, s);
            }
        }
    }
    return out;
}

// The expected image depends on the radius alone, so it is computed once and held against every
// combination. Tiles of 13x11 cut the 71x53 image into 6 by 5 with partial ones at the edges,
// while 128x64 holds it in a single tile.
TEST_F(BorderTiledFilterTest, PixelsMatchTheMirroredBoxAverageForEveryTilingAndThreadCount) {
    const Vec2i size(71, 53);
    const Rgb16Image input = kindtests::patternImage(size);
    for (int radius : {1, 2}) {
        const Rgb16Image expected = kindtests::boxAverage(input, radius);
        for (int threads : {1, 4}) {
            kindtests::usePool(threads);
            for (const Vec2i& tiles : {Vec2i(13, 11), Vec2i(32, 32), Vec2i(128, 64)}) {
                for (const std::vector<Vec2i>& inputTiles : kInputGrids) {
                    SCOPED_TRACE(::testing::Message()
                                 << "radius " << radius << ", " << threads << " threads, tiles "
                                 << tiles.x << "x" << tiles.y << ", input "
                                 << gridNames(inputTiles));
                    BoxSetup setup;
                    setup.tileSize = tiles;
                    // Each combination gets its own run, so no tiling is carried over from the one
                    // before.
                    Box run(size, inputTiles, setup, radius);
                    EXPECT_EQ(kindtests::firstDifference(kindtests::render(run.source()), expected),
                              "");
                }
            }
        }
    }
}

TEST_F(BorderTiledFilterTest, InteriorsBandsAndCornersCoverTheImageOnce) {
    BoxSetup setup;
    setup.tileSize = Vec2i(512, 512);
    Box run(Vec2i(1024, 1024), {Vec2i(512, 512)}, setup, 8);
    EXPECT_EQ(run.source().tile(), 0);
    const auto subTiles = subTilesOf(run);

    // Counts the writes to each pixel. The final check wants exactly 1 everywhere, which rules out
    // gaps as well as overlaps.
    std::vector<int> writes(1024 * 1024, 0);
    int interiors = 0;
    bool leftBand = false;
    for (const auto& [rect, subTile] : subTiles) {
        for (int y = rect.mins.y; y < rect.maxs.y; ++y) {
            for (int x = rect.mins.x; x < rect.maxs.x; ++x) {
                ++writes[size_t(y) * 1024 + x];
            }
        }
        const Recti read = subTile.info.sources[0].tile;
        // An output rectangle needs 8 more pixels on every side, also where that lies outside the
        // image.
        EXPECT_TRUE(read.contains(rect.extendedBy(8))) << "a sub-tile reads less than it needs";
        // An interior is a sub-tile that reads exactly one whole input tile. It can write only
        // what lies 8 pixels inside it: 512 - 2 * 8 = 496 each way. The 1024x1024 image has four
        // such input tiles, hence four interiors.
        if (read.width() == 512 && read.height() == 512 && read.mins.x % 512 == 0 &&
            read.mins.y % 512 == 0) {
            ++interiors;
            EXPECT_EQ(rect.size(), Vec2i(496, 496));
        }
        // The band along the left edge, below the corner. Its first column needs pixels from x =
        // -8 on, so the read rectangle must start outside the image.
        if (rect.mins.x == 0 && rect.width() == 8 && rect.mins.y == 8) {
            leftBand = true;
            EXPECT_EQ(read.mins.x, -8);
        }
    }
    EXPECT_EQ(interiors, 4);
    EXPECT_TRUE(leftBand);
    EXPECT_EQ(std::count(writes.begin(), writes.end(), 1), 1024 * 1024);
}

// With radius 0 nothing is read around a sub-tile, so the input grid alone decides how an output
// tile is cut.
TEST_F(BorderTiledFilterTest, WithoutBorderEachSubTileReadsTheInputTileItOverlaps) {
    BoxSetup setup;
    setup.tileSize = Vec2i(40, 40);
    Box run(Vec2i(100, 70), {Vec2i(32, 32)}, setup, 0);
    EXPECT_EQ(run.source().tile(), 0);
    const auto& tiles = run.source().tiles();
    for (uint64_t r = 0; r < tiles.rows(); ++r) {
        for (uint64_t c = 0; c < tiles.columns(); ++c) {
            const auto& entry = tiles(c, r);
            const Recti output = entry.rect;
            // The input tiles of 32 that the output tile of 40 overlaps.
            const int columns = (output.maxs.x - 1) / 32 - output.mins.x / 32 + 1;
            // The maximum is exclusive, hence the - 1: output rows 40 to 70 give 69 / 32 - 40 / 32
            // + 1 = 2 - 1 + 1 = 2.
            const int rows = (output.maxs.y - 1) / 32 - output.mins.y / 32 + 1;
            ASSERT_EQ(entry.subTiles.size(), size_t(columns * rows)) << c << "," << r;
            for (const SubTile& s : entry.subTiles) {
                const Recti read = s.info.sources[0].tile;
                EXPECT_EQ(read.mins.x % 32, 0);
                EXPECT_EQ(read.mins.y % 32, 0);
                // The read rectangle is cut at the image edge; without a border there is nothing
                // to mirror.
                EXPECT_EQ(read & Recti(Vec2i(100, 70)), read);
                // Each sub-tile writes the whole overlap of its input tile and the output tile, no
                // more and no less.
                EXPECT_EQ(s.info.dstRect + s.info.tileOrigin, read & output);
            }
        }
    }
}

// Pixels are compared after each change as well as the count of tilings, since a kept tiling must
// still be computed with the new radius.
TEST_F(BorderTiledFilterTest, ARaisedBorderRebuildsTheTilingAndALoweredOneKeepsIt) {
    const Vec2i size(60, 45);
    const Rgb16Image input = kindtests::patternImage(size);
    Box run(size, {Vec2i(16, 16)}, BoxSetup(), 1);
    EXPECT_EQ(kindtests::firstDifference(kindtests::render(run.source()),
                                         kindtests::boxAverage(input, 1)),
              "");
    EXPECT_EQ(run.filter().tilings.load(), 1);
    // Regions planned for radius 1 are too small for 2, so the next render has to make the tiling
    // again.
    run.setRadius(2);
    EXPECT_EQ(kindtests::firstDifference(kindtests::render(run.source()),
                                         kindtests::boxAverage(input, 2)),
              "");
    EXPECT_EQ(run.filter().tilings.load(), 2);
    run.setRadius(1);
    EXPECT_EQ(kindtests::firstDifference(kindtests::render(run.source()),
                                         kindtests::boxAverage(input, 1)),
              "");
    EXPECT_EQ(run.filter().tilings.load(), 2) << "the smaller regions still fit";
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
