/*
 * Tests single tiles: their default strides and size, the arguments creation refuses, the lock
 * count, destruction, and the queries on packing and bitmap format. CountingAllocator stands
 * behind the tiles whose callbacks matter, so a test can count calls or make one fail. Other tiles
 * are views over a tiny buffer, which is enough where only strides and addresses are computed.
 * Rectangle clipping and union, and the address arithmetic of lbPixel, are tested here as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "lbase/lbPixel.h"
#include "lbase/tests/LbTestTiles.h"

namespace {

// Strides and memory size are in bytes.
struct StrideCase {
    lbBitmapFormat format;
    int32_t channelStride, pixelStride, rowStride;
    int64_t memSize;
};

TEST(LbTile, DefaultStridesAndMemorySizeByBitmapFormat) {
    // For 3 by 2 RGB pixels with rows aligned to 32: interleaved rows take 9 bytes, padded to 32,
    // so two rows make 64. Planar rows take 3 bytes, padded to 32, so a plane is 64 and three
    // planes 192. Line interleaving puts three padded 32-byte lines into each row, giving 96 per
    // row and 192 in all.
    const StrideCase cases[] = {{LB_BITMAP_INTERLEAVED, 1, 3, 32, 64},
                                {LB_BITMAP_PLANAR, 64, 1, 32, 192},
                                {LB_BITMAP_LINE_INTERLEAVED, 32, 1, 96, 192}};
    for (const StrideCase& c : cases) {
        const lbRect rect = {0, 0, 3, 2};
        lbTile* tile = nullptr;
        ASSERT_EQ(lbCreateTile(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, c.format, &tile, 32),
                  LB_ERROR_NONE);
        EXPECT_EQ(tile->channelStride, c.channelStride) << c.format;
        EXPECT_EQ(tile->pixelStride, c.pixelStride) << c.format;
        EXPECT_EQ(tile->rowStride, c.rowStride) << c.format;
        EXPECT_EQ(lbGetTileMemSize(tile), c.memSize) << c.format;
        EXPECT_EQ(lbGetBitmapFormat(tile), c.format);
        EXPECT_EQ(lbDestroyTile(tile), LB_ERROR_NONE);
    }
}

TEST(LbTile, CreationRefusesBadArgumentsWithoutCallingTheAllocator) {
    struct Case {
        lbRect rect;
        lbSampleType type;
        lbChannelDetails details;
        lbBitmapFormat format;
        lbError expected;
    };
    const Case cases[] = {
        {{0, 0, 4, 4}, LB_SAMPLE_UINT8, 0xffff, LB_BITMAP_INTERLEAVED, LB_ERROR_CHANNEL_MISMATCH},
        {{0, 0, 4, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 4, LB_ERROR_UNSUPPORTED_BITMAP_FORMAT},
        {{0, 0, 0, 4},
         LB_SAMPLE_UINT8,
         LB_CHANNELS_RGB,
         LB_BITMAP_INTERLEAVED,
         LB_ERROR_INVALID_ARGUMENT},
        {{0, 0, 4, -1},
         LB_SAMPLE_UINT8,
         LB_CHANNELS_RGB,
         LB_BITMAP_INTERLEAVED,
         LB_ERROR_INVALID_ARGUMENT},
        // Exactly 2^31 bytes: the strides and offsets would not fit 32 bits.
        {{0, 0, 32768, 16384},
         LB_SAMPLE_UINT8,
         LB_CHANNELS_RGBA,
         LB_BITMAP_INTERLEAVED,
         LB_ERROR_INVALID_ARGUMENT},
        {{0, 0, 40000, 40000},
         LB_SAMPLE_FLOAT64,
         LB_CHANNELS_RGBA,
         LB_BITMAP_PLANAR,
         LB_ERROR_INVALID_ARGUMENT},
    };
    for (const Case& c : cases) {
        CountingAllocator counter;
        const lbTileAllocator table = counter.table();
        // A recognisable non-null value, never dereferenced. It reveals both a tile handed out and
        // a pointer reset to null on failure.
        lbTile* tile = reinterpret_cast<lbTile*>(&counter);
        EXPECT_EQ(lbCreateTileWithAllocator(&c.rect, c.type, c.details, c.format, &tile, &table,
                                            &counter, 32),
                  c.expected);
        EXPECT_EQ(tile, reinterpret_cast<lbTile*>(&counter)) << "no tile is handed out";
        // The checks must come before the first allocation, so a refused request has nothing to
        // give back.
        EXPECT_EQ(counter.allocates, 0);
    }
}

TEST(LbTile, LockProtocolCallsTheCallBacksOnlyAtTheEdges) {
    CountingAllocator counter;
    lbTile* tile = counter.make({0, 0, 4, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_1);
    ASSERT_TRUE(tile);
    EXPECT_EQ(lbLockTile(tile, LB_LOCKMODE_READ), LB_ERROR_NONE);
    EXPECT_EQ(lbLockTile(tile, LB_LOCKMODE_READ), LB_ERROR_NONE);
    // The second read lock only raised the count. Asking for write while read is held is an
    // upgrade: the callback locks again for writing and the read lock is given back, hence two
    // locks and one unlock.
    EXPECT_EQ(lbLockTile(tile, LB_LOCKMODE_WRITE), LB_ERROR_NONE);
    EXPECT_EQ(counter.locks, 2);
    EXPECT_EQ(counter.lockModes, (std::vector<int32_t>{LB_LOCKMODE_READ, LB_LOCKMODE_WRITE}));
    EXPECT_EQ(counter.unlocks, 1);
    EXPECT_EQ(tile->lockCount, 3);
    EXPECT_EQ(tile->lockMode, LB_LOCKMODE_WRITE);
    // The count goes 3, 2, 1, 0 and only the step to 0 calls the unlock callback, so the total
    // stays at 1 twice and then becomes 2.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lbUnlockTile(tile), LB_ERROR_NONE);
        EXPECT_EQ(counter.unlocks, i < 2 ? 1 : 2);
    }
    EXPECT_EQ(tile->data, nullptr);

    // A failing unlock leaves the count and the data pointer as they were.
    ASSERT_EQ(lbLockTile(tile, LB_LOCKMODE_READ), LB_ERROR_NONE);
    uint8_t* data = tile->data;
    counter.failUnlock = true;
    EXPECT_EQ(lbUnlockTile(tile), LB_ERROR_UNLOCK_FAILED);
    EXPECT_EQ(tile->lockCount, 1);
    EXPECT_EQ(tile->data, data);
    // Since the failed unlock kept the count at 1, the same unlock can simply be repeated and the
    // tile then destroyed normally.
    counter.failUnlock = false;
    EXPECT_EQ(lbUnlockTile(tile), LB_ERROR_NONE);
    EXPECT_EQ(lbDestroyTile(tile), LB_ERROR_NONE);
    EXPECT_EQ(counter.releases, 1);
}

TEST(LbTile, LockFailureChangesNothing) {
    CountingAllocator counter;
    lbTile* tile = counter.make({0, 0, 4, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_1);
    // Makes the very first lock callback fail, so the tile must still look unlocked afterwards.
    counter.failLockAt = 1;
    EXPECT_EQ(lbLockTile(tile, LB_LOCKMODE_READ), LB_ERROR_LOCK_FAILED);
    EXPECT_EQ(tile->lockCount, 0);
    EXPECT_EQ(tile->data, nullptr);
    lbDestroyTile(tile);
}

TEST(LbTile, ReleaseThatThrowsGivesFreeFailed) {
    lbTile* tile = new lbTile;
    lbResetTile(tile);
    // The exception must not leave lbDestroyTile; the caller sees it as an error code.
    tile->release = [](void*) -> lbError { throw std::runtime_error("release"); };
    EXPECT_EQ(lbDestroyTile(tile), LB_ERROR_FREE_FAILED);
    // Destroying null counts as success.
    EXPECT_EQ(lbDestroyTile(nullptr), LB_ERROR_NONE);
}

TEST(LbRect, ClippingAndUnion) {
    lbRect r = {10, 10, 5, 5};
    // The rectangles do not meet. The result keeps its own origin and gets zero width and height,
    // not negative ones.
    lbIntersect1(0, 0, 8, 8, &r);
    EXPECT_EQ((std::vector<int32_t>{r.x, r.y, r.width, r.height}),
              (std::vector<int32_t>{10, 10, 0, 0}));
    // In x the rectangle spans -5 to 15 and is cut to 0 to 8; in y it spans 2 to 5 and already
    // fits.
    r = {-5, 2, 20, 3};
    lbIntersect1(0, 0, 8, 8, &r);
    EXPECT_EQ((std::vector<int32_t>{r.x, r.y, r.width, r.height}),
              (std::vector<int32_t>{0, 2, 8, 3}));
    // An empty rectangle adds nothing to a union. Were its origin counted, the result would start
    // at (0, 0) and not at (3, 3).
    const lbRect empty = {0, 0, 0, 5};
    const lbRect b = {3, 3, 2, 2};
    lbRect u;
    lbUnion(&empty, &b, &u);
    EXPECT_EQ((std::vector<int32_t>{u.x, u.y, u.width, u.height}),
              (std::vector<int32_t>{3, 3, 2, 2}));
    const lbRect a = {0, 0, 2, 2};
    lbUnion(&a, &b, &u);
    EXPECT_EQ((std::vector<int32_t>{u.x, u.y, u.width, u.height}),
              (std::vector<int32_t>{0, 0, 5, 5}));
    EXPECT_EQ(lbFirstRectContainedInSecond(&b, &u), 1);
    EXPECT_EQ(lbFirstRectContainedInSecond(&u, &b), 0);
}

TEST(LbTile, PackingAndDimensionsOfAnInterleavedTile) {
    uint8_t memory[1];
    // Three 2-byte samples make a pixel of 6 bytes and five pixels a row of 30, so there is no
    // padding at any level. The one-byte buffer is enough because only strides are read.
    lbTile packed = viewOver(memory, {0, 0, 5, 3}, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, 2, 6, 30);
    EXPECT_EQ(lbIsPackedTile(&packed), 1);
    EXPECT_EQ(lbIsDim1PackedTile(&packed), 1);
    EXPECT_EQ(lbIsDim2PackedTile(&packed), 1);
    EXPECT_EQ(lbIsDim3PackedTile(&packed), 1);
    // For this interleaved tile dimension 1 runs over channels, dimension 2 over pixels and
    // dimension 3 over rows.
    EXPECT_EQ(lbGetDim1Size(&packed), 3);
    EXPECT_EQ(lbGetDim2Size(&packed), 5);
    EXPECT_EQ(lbGetDim3Stride(&packed), 30);
    lbTile padded = packed;
    padded.rowStride = -32;  // a bottom-up view with padded rows
    EXPECT_EQ(lbIsPackedTile(&padded), 0);
    EXPECT_EQ(lbIsPackedRowTile(&padded), 0);
    // The pixel stride of 6 still equals three samples of 2 bytes. Only the step between rows, 32
    // bytes instead of 30, breaks the packing.
    EXPECT_EQ(lbIsDim2PackedTile(&padded), 1);
    EXPECT_EQ(lbGetDim3Stride(&padded), -32);
    EXPECT_EQ(lbGetBitmapFormat(&padded), LB_BITMAP_INTERLEAVED);
    // The row stride of 3 is smaller than the pixel stride of 9: the three pixels of a column lie
    // next to each other, and the next column follows after 3 * 3 bytes.
    lbTile columns = viewOver(memory, {0, 0, 5, 3}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 9, 3);
    EXPECT_EQ(lbGetBitmapFormat(&columns), LB_BITMAP_INTERLEAVED_COLUMNS);
    EXPECT_EQ(lbGetBitmapFormat(nullptr), LB_BITMAP_UNDEFINED);
}

TEST(LbPixel, AddressesOfFarRowsAreFormedInSixtyFourBits) {
    // Never dereferenced: only the address arithmetic is checked.
    static uint8_t anchor[1];
    // Row 3 starts at 3 * 2^30 = 3221225472 bytes, above the 32-bit signed maximum of 2147483647.
    // A product formed in int32_t would overflow.
    lbTile tall = viewOver(anchor, {0, 0, 1, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_1, 0, 1, 1 << 30);
    lbPixel pixel(&tall, LB_LOCKMODE_READ, LB_PIXEL_LOCK_TILE);
    ASSERT_EQ(lbPixelMoveTo(&pixel, 0, 3), LB_ERROR_NONE);
    EXPECT_EQ(pixel.current - pixel.base, int64_t(3) << 30);
}

}  // namespace
