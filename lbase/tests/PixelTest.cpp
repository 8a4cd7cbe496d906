/*
 * Checks how an lbPixel accessor finds a sample's address and which tile locks it holds meanwhile.
 * A test attaches the accessor to a tile or a tile set, moves it, and compares its current pointer
 * with the address worked out from lbPixelOffset. Locks are watched at two levels: a tile's
 * lockCount tells how many holders it has, while CountingAllocator counts the calls that reach the
 * allocator. Once the accessors let go, lockCount has to be back at 0.
 */
#include <gtest/gtest.h>

#include "lbase/lbPixel.h"
#include "lbase/tests/LbTestTiles.h"

namespace {

// Four tiles of 100 by 100, numbered row by row, so tiles[1] is the upper right one. The counting
// allocator is installed only while the set is created, yet later locks of the set still reach it,
// so counter must live as long as the set.
struct PixelSet {
    CountingAllocator counter;
    lbTileSet* set = nullptr;

    PixelSet() {
        const lbTileAllocator table = counter.table();
        lbSetTileAllocator(&table, &counter);
        const lbRect rect = {0, 0, 200, 200};
        lbCreateTileSet(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED, 100, 100,
                        &set, 32);
        lbSetDefaultTileAllocator();
    }
    ~PixelSet() { lbDestroyTileSet(set); }
    int32_t locks(int i) const { return set->tiles[i].lockCount; }
};

TEST(LbPixel, PositionsOutsideATileClampToItsEdge) {
    CountingAllocator counter;
    lbTile* tile = counter.make({0, 0, 10, 10}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB);
    lbPixel pixel;
    ASSERT_EQ(lbPixelInitByTileForReading(tile, &pixel), LB_ERROR_NONE);
    struct Case {
        int32_t x, y, px, py;
    };
    // The tile spans 0 to 9 on both axes, and each axis clamps on its own: -5 becomes 0 and 12
    // becomes 9.
    for (const Case& c : {Case{-5, 3, 0, 3}, Case{12, 12, 9, 9}, Case{4, -100, 4, 0}}) {
        ASSERT_EQ(lbPixelMoveTo(&pixel, c.x, c.y), LB_ERROR_NONE);
        EXPECT_EQ(pixel.current, tile->data + lbPixelOffset(*tile, c.px, c.py));
    }
    EXPECT_EQ(pixel.channel(3) - pixel.current, 2);
    pixel.release();
    EXPECT_EQ(tile->lockCount, 0);
    lbDestroyTile(tile);
}

TEST(LbPixel, OffsetsFollowTheColourOrder) {
    uint8_t memory[16];
    lbTile bgra = viewOver(memory, {0, 0, 2, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_BGRA, 1, 4, 8);
    lbPixel pixel(&bgra, LB_LOCKMODE_READ, LB_PIXEL_LOCK_TILE);
    EXPECT_EQ((std::vector<int32_t>{pixel.redOffset, pixel.greenOffset, pixel.blueOffset,
                                    pixel.alphaOffset}),
              (std::vector<int32_t>{2, 1, 0, 3}));
    lbTile two = viewOver(memory, {0, 0, 2, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_2, 1, 2, 4);
    pixel.attach(&two);
    EXPECT_EQ(pixel.channelOffset[1], 1);
    EXPECT_EQ(pixel.redOffset, 0);
}

TEST(LbPixel, RefusedLayoutLeavesTheAccessorOnScratch) {
    CountingAllocator counter;
    lbTile* tile = counter.make({0, 0, 4, 4}, LB_SAMPLE_UINT8, 0x20001);
    ASSERT_TRUE(tile);
    lbPixel pixel;
    EXPECT_EQ(lbPixelInitByTileForWriting(tile, &pixel), LB_ERROR_CHANNEL_MISMATCH);
    EXPECT_EQ(pixel.error, LB_ERROR_CHANNEL_MISMATCH);
    // The layout is refused before a lock is taken, so there is nothing to give back.
    EXPECT_EQ(counter.locks, 0);
    ASSERT_TRUE(pixel.current);
    *pixel.current = 7;  // harmless: the scratch pixel
    EXPECT_EQ(lbPixelMoveTo(&pixel, 3, 3), LB_ERROR_NONE);
    // A stride of 0 keeps the address on the scratch pixel wherever the accessor moves.
    EXPECT_EQ(pixel.pixelStride, 0);
    lbDestroyTile(tile);
}

TEST(LbPixel, LockFailureEntersTheErrorState) {
    CountingAllocator counter;
    lbTile* tile = counter.make({0, 0, 4, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_1);
    counter.failLockAt = 1;
    lbPixel pixel;
    EXPECT_EQ(lbPixelInitByTileForReading(tile, &pixel), LB_ERROR_LOCK_FAILED);
    EXPECT_EQ(pixel.error, LB_ERROR_LOCK_FAILED);
    EXPECT_EQ(tile->lockCount, 0);
    lbDestroyTile(tile);
}

TEST(LbPixel, SetSelectionClampsAndTheRowPolicyMovesItsRange) {
    PixelSet s;
    lbPixel pixel(LB_PIXEL_LOCK_ROW);
    ASSERT_EQ(lbPixelInitByTileSetForReading(s.set, &pixel), LB_ERROR_NONE);
    ASSERT_EQ(lbPixelMoveTo(&pixel, 150, -7), LB_ERROR_NONE);
    EXPECT_EQ(pixel.tile, &s.set->tiles[1]);
    EXPECT_EQ(pixel.current, s.set->tiles[1].data + lbPixelOffset(s.set->tiles[1], 150, 0));
    ASSERT_EQ(lbPixelMoveTo(&pixel, 150, 50), LB_ERROR_NONE);
    // Each tile of the upper row has one lock from the row policy, and the current tile has a
    // second one. Moving to y = 150 gives these up and locks the lower row in the same way.
    EXPECT_EQ((std::vector<int32_t>{s.locks(0), s.locks(1), s.locks(2), s.locks(3)}),
              (std::vector<int32_t>{1, 2, 0, 0}));
    ASSERT_EQ(lbPixelMoveTo(&pixel, 150, 150), LB_ERROR_NONE);
    EXPECT_EQ((std::vector<int32_t>{s.locks(0), s.locks(1), s.locks(2), s.locks(3)}),
              (std::vector<int32_t>{0, 0, 1, 2}));
    pixel.release();
    EXPECT_EQ((std::vector<int32_t>{s.locks(0), s.locks(1), s.locks(2), s.locks(3)}),
              (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST(LbPixel, AllPolicyLocksTheWholeSetOnce) {
    PixelSet s;
    {
        lbPixel pixel(LB_PIXEL_LOCK_ALL);
        ASSERT_EQ(lbPixelInitByTileSetForReading(s.set, &pixel), LB_ERROR_NONE);
        lbPixelMoveTo(&pixel, 199, 199);
        EXPECT_EQ((std::vector<int32_t>{s.locks(0), s.locks(1), s.locks(2), s.locks(3)}),
                  (std::vector<int32_t>{1, 1, 1, 2}));
        // The current tile is locked twice, but the nested lock does not reach the allocator: 4
        // calls, not 5.
        EXPECT_EQ(s.counter.locks, 4);
    }
    EXPECT_EQ(s.counter.unlocks, 4);
}

TEST(LbPixel, CopiesTakeTheirOwnLockAndSelfAssignmentChangesNothing) {
    CountingAllocator counter;
    lbTile* tile = counter.make({0, 0, 4, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_1);
    {
        lbPixel pixel;
        ASSERT_EQ(lbPixelInitByTileForReading(tile, &pixel), LB_ERROR_NONE);
        lbPixel copy(pixel);
        EXPECT_EQ(tile->lockCount, 2);
        // A copy holds its lock at once but has no position until its first move.
        EXPECT_EQ(copy.current, nullptr);
        lbPixelMoveTo(&copy, 1, 1);
        EXPECT_EQ(copy.current, tile->data + lbPixelOffset(*tile, 1, 1));
        lbPixel& alias = pixel;
        pixel = alias;
        EXPECT_EQ(tile->lockCount, 2);
        lbPixel assigned;
        assigned = copy;
        EXPECT_EQ(tile->lockCount, 3);
    }
    EXPECT_EQ(tile->lockCount, 0);
    // Three accessors shared the tile; the allocator sees one unlock, when the last of them goes.
    EXPECT_EQ(counter.unlocks, 1);
    lbDestroyTile(tile);
}

}  // namespace
