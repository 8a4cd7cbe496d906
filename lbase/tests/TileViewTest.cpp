/*
 * Tests views, which are tiles and sets that address the memory of another tile through changed
 * offsets, strides and rectangles. Cutouts, mirrors and single channels are covered, for one tile
 * and for whole sets. Samples are written through the source and read back through the view, which
 * proves that the memory is shared and the addressing right. The sources must therefore outlive
 * their views.
 */
#include <gtest/gtest.h>

#include "lbase/lbCopy.h"
#include "lbase/lbTileView.h"
#include "lbase/tests/LbTestTiles.h"

namespace {

// Owns a set whose tile memory is counted. The allocator is global only during construction. The
// destructor body runs before the members are destroyed, so the counter still exists when the
// tiles are released.
struct RegularSet {
    CountingAllocator counter;
    lbTileSet* set = nullptr;
    RegularSet(lbRect rect, int32_t tile) {
        const lbTileAllocator table = counter.table();
        lbSetTileAllocator(&table, &counter);
        lbCreateTileSet(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED, tile, tile,
                        &set, 32);
        lbSetDefaultTileAllocator();
    }
    ~RegularSet() { lbDestroyTileSet(set); }
};

TEST(LbTileView, SetCutoutCoversTheRegion) {
    RegularSet s({0, 0, 1000, 700}, 256);
    const lbRect region = {300, 200, 400, 100};
    lbTileSet* cut = nullptr;
    ASSERT_EQ(lbGetTileSetCutout(s.set, &region, &cut), LB_ERROR_NONE);
    // The region spans x 300 to 700 and y 200 to 300, touching source columns 1 and 2 and rows 0
    // and 1. Its first tile ends at x 512 and y 256, which leaves 212 by 56 pixels.
    EXPECT_EQ(cut->columns, 2);
    EXPECT_EQ(cut->rows, 2);
    EXPECT_EQ(cut->kind, LB_TILESET_REGULAR_INNER);
    EXPECT_EQ((std::vector<int32_t>{cut->tiles[0].rect.x, cut->tiles[0].rect.y,
                                    cut->tiles[0].rect.width, cut->tiles[0].rect.height}),
              (std::vector<int32_t>{300, 200, 212, 56}));
    EXPECT_EQ(lbCheckTileSet(cut), LB_ERROR_NONE);
    const int releases = s.counter.releases;
    EXPECT_EQ(lbDestroyTileSet(cut), LB_ERROR_NONE);
    // The cutout borrows its memory, so destroying it must release nothing.
    EXPECT_EQ(s.counter.releases, releases);

    const lbRect outside = {2000, 0, 10, 10};
    EXPECT_EQ(lbGetTileSetCutout(s.set, &outside, &cut), LB_ERROR_EMPTY_REGION);
}

TEST(LbTileView, TileCutoutIsClippedToItsSource) {
    CountingAllocator counter;
    lbTile* tile = counter.make({10, 10, 20, 20}, LB_SAMPLE_UINT8, LB_CHANNELS_1);
    writeSample<uint8_t>(*tile, 29, 29, 0, 77);
    const lbRect beyond = {25, 25, 100, 100};
    lbTile cut;
    ASSERT_EQ(lbGetTileCutout(tile, &beyond, &cut), LB_ERROR_NONE);
    EXPECT_EQ((std::vector<int32_t>{cut.rect.x, cut.rect.y, cut.rect.width, cut.rect.height}),
              (std::vector<int32_t>{25, 25, 5, 5}));
    // A cutout keeps the coordinates of its source: (29, 29) names the same pixel in both.
    EXPECT_EQ(readSample<uint8_t>(cut, 29, 29), 77);
    const lbRect apart = {100, 100, 5, 5};
    EXPECT_EQ(lbGetTileCutout(tile, &apart, &cut), LB_ERROR_EMPTY_REGION);
    lbDestroyTile(tile);
}

TEST(LbTileView, MirrorsReverseTheAddressing) {
    uint8_t memory[64] = {};
    lbTile tile = viewOver(memory, {0, 0, 10, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 3, 30);
    lbTile once;
    ASSERT_EQ(lbGetTileMirroredHorizontally(&tile, &once), LB_ERROR_NONE);
    EXPECT_EQ(once.pixelStride, -3);
    // The view starts at the last pixel of the row, 9 * 3 = 27 bytes in, and walks backwards.
    // Mirroring again gives 27 + 9 * -3 = 0.
    EXPECT_EQ(once.dataOffset, 27);
    lbTile twice;
    ASSERT_EQ(lbGetTileMirroredHorizontally(&once, &twice), LB_ERROR_NONE);
    EXPECT_EQ(twice.pixelStride, 3);
    EXPECT_EQ(twice.dataOffset, 0);
    lbTile flipped = tile;
    // Source and result are the same object here, so the function must cope with being used in
    // place.
    ASSERT_EQ(lbGetTileMirroredVertically(&flipped, &flipped), LB_ERROR_NONE);
    EXPECT_EQ(flipped.rowStride, -30);
    EXPECT_EQ(flipped.dataOffset, 30);
}

TEST(LbTileView, MirroredSetsPlaceTheirTiles) {
    RegularSet s({0, 0, 600, 300}, 256);
    lbTileSet* m = nullptr;
    ASSERT_EQ(lbCreateTileSetMirroredHorizontally(s.set, &m), LB_ERROR_NONE);
    // The columns are 256, 256 and 88 wide. Mirrored, the narrow one comes first and the next
    // starts at 88.
    EXPECT_EQ(m->tiles[0].rect.x, 0);
    EXPECT_EQ(m->tiles[0].rect.width, 88);
    EXPECT_EQ(m->tiles[1].rect.x, 88);
    EXPECT_EQ(lbCheckTileSet(m), LB_ERROR_NONE);
    // The pixel at x of the view is the source's at 599 - x.
    writeSample<uint8_t>(s.set->tiles[2], 590, 10, 1, 33);
    // Source x 590 becomes 599 - 590 = 9, which lies in the first tile.
    EXPECT_EQ(readSample<uint8_t>(m->tiles[0], 9, 10, 1), 33);
    lbDestroyTileSet(m);
    ASSERT_EQ(lbCreateTileSetMirroredVertically(s.set, &m), LB_ERROR_NONE);
    EXPECT_EQ(m->tiles[0].rect.height, 44);
    // Source y 10 becomes 299 - 10 = 289. The short row of 44 is now on top, so this falls into
    // the second row, and index 5 is its last column.
    EXPECT_EQ(readSample<uint8_t>(m->tiles[5], 590, 289, 1), 33);
    lbDestroyTileSet(m);
}

TEST(LbTileView, ChannelViews) {
    uint8_t memory[64] = {};
    lbTile tile = viewOver(memory, {0, 0, 4, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 3, 12);
    lbTile channel;
    EXPECT_EQ(lbGetTileChannel(&tile, 3, &channel), LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(lbGetTileChannel(&tile, -1, &channel), LB_ERROR_INVALID_ARGUMENT);
    ASSERT_EQ(lbGetTileChannel(&tile, 2, &channel), LB_ERROR_NONE);
    // Channel 2 starts two one-byte samples into the pixel. With a single channel left there is
    // nothing to step over, so the channel stride is 0.
    EXPECT_EQ(channel.dataOffset, 2);
    EXPECT_EQ(channel.channelStride, 0);
    EXPECT_EQ(channel.channelDetails, LB_CHANNELS_1);

    RegularSet s({0, 0, 300, 300}, 256);
    writeSample<uint8_t>(s.set->tiles[3], 280, 290, 1, 91);
    lbTileSet* green = nullptr;
    ASSERT_EQ(lbGetTileSetChannel(s.set, 1, &green), LB_ERROR_NONE);
    EXPECT_EQ(green->channelDetails, LB_CHANNELS_1);
    EXPECT_EQ(readSample<uint8_t>(green->tiles[3], 280, 290), 91);
    // The refusal must leave green as it was, because the next line destroys the set it still
    // points to.
    EXPECT_EQ(lbGetTileSetChannel(s.set, 3, &green), LB_ERROR_INVALID_ARGUMENT);
    lbDestroyTileSet(green);
}

}  // namespace
