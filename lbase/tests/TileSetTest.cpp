/*
 * Tests how a rectangle is split into a grid of tiles, and how such a set is searched, checked,
 * locked and destroyed. regularSet builds an RGB set of square tiles, which tests then inspect or
 * change field by field. Two tests install a counting allocator globally, since its counters show
 * whether a failure half-way gives back what was already taken, and they restore the default
 * before they end. The last test turns to lbImage.
 */
#include <gtest/gtest.h>

#include "lbase/tests/LbTestTiles.h"

namespace {

// Uses EXPECT because gtest's fatal ASSERT macros need a function returning void. After a failed
// creation the caller may therefore get null.
lbTileSet* regularSet(lbRect rect, int32_t tile) {
    lbTileSet* set = nullptr;
    EXPECT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED, tile,
                              tile, &set, 32),
              LB_ERROR_NONE);
    return set;
}

TEST(LbTileSet, RegularSetGridAndIndexLookup) {
    lbTileSet* set = regularSet({0, 0, 1000, 700}, 256);
    ASSERT_TRUE(set);
    // 1000 = 3 * 256 + 232 gives four columns, and 700 = 2 * 256 + 188 gives three rows. Tiles are
    // stored row by row, so index 11 is row 2, column 3.
    EXPECT_EQ(set->columns, 4);
    EXPECT_EQ(set->rows, 3);
    EXPECT_EQ(set->kind, LB_TILESET_REGULAR);
    EXPECT_EQ(set->tiles[3].rect.width, 232);
    EXPECT_EQ(set->tiles[11].rect.height, 188);
    EXPECT_EQ(set->tiles[11].rect.x, 768);
    int32_t index = -1;
    // The right edge is exclusive: x = 999 is the last column of pixels, while x = 1000 already
    // lies outside the set.
    EXPECT_EQ(lbGetTileIndexAt(set, 999, 699, &index), LB_ERROR_NONE);
    EXPECT_EQ(index, 11);
    EXPECT_EQ(lbGetTileIndexAt(set, 1000, 0, &index), LB_ERROR_EMPTY_REGION);
    EXPECT_EQ(lbCheckTileSet(set), LB_ERROR_NONE);
    // The irregular lookup finds the same tile.
    set->kind = LB_TILESET_IRREGULAR;
    // Column 513 / 256 = 2 and row 300 / 256 = 1 give index 1 * 4 + 2 = 6.
    EXPECT_EQ(lbGetTileIndexAt(set, 513, 300, &index), LB_ERROR_NONE);
    EXPECT_EQ(index, 6);
    set->kind = LB_TILESET_UNSPECIFIED;
    EXPECT_EQ(lbGetTileIndexAt(set, 513, 300, &index), LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(lbDestroyTileSet(set), LB_ERROR_NONE);
}

TEST(LbTileSet, RefusesEmptyArguments) {
    const lbRect rect = {0, 0, 10, 10};
    const lbRect empty = {0, 0, 0, 10};
    lbTileSet* set = nullptr;
    EXPECT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, 0, 4,
                              &set, 1),
              LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(lbCreateTileSet(&empty, LB_SAMPLE_UINT8, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, 4, 4,
                              &set, 1),
              LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_UINT8, 0xffff, LB_BITMAP_INTERLEAVED, 4, 4, &set, 1),
              LB_ERROR_CHANNEL_MISMATCH);
    // None of the three refusals may have written to the output pointer.
    EXPECT_EQ(set, nullptr);
}

TEST(LbTileSet, ConsistencyCheckNamesTheFault) {
    struct Case {
        const char* what;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*spoil)(lbTileSet&);
        lbError expected;
    };
    const Case cases[] = {
        {"no rows", [](lbTileSet& s) { s.rows = 0; }, LB_ERROR_INCONSISTENT_TILESET},
        {"tile sample type", [](lbTileSet& s) { s.tiles[4].sampleType = LB_SAMPLE_UINT16; },
         LB_ERROR_SAMPLE_TYPE_MISMATCH},
        {"tile layout", [](lbTileSet& s) { s.tiles[2].channelDetails = LB_CHANNELS_BGR; },
         LB_ERROR_CHANNEL_MISMATCH},
        {"gap in a row", [](lbTileSet& s) { s.tiles[1].rect.x += 1; },
         LB_ERROR_INCONSISTENT_TILESET},
        {"row of two heights", [](lbTileSet& s) { s.tiles[5].rect.height -= 1; },
         LB_ERROR_INCONSISTENT_TILESET},
        {"kind 0", [](lbTileSet& s) { s.kind = LB_TILESET_UNSPECIFIED; },
         LB_ERROR_INCONSISTENT_TILESET},
        {"kind 5 passes", [](lbTileSet& s) { s.kind = 5; }, LB_ERROR_NONE},
        {"narrow inner column",
         [](lbTileSet& s) {
             // Shrinks column 1 to 246 and moves the later columns left by the same 10, in each
             // row. Neighbours still touch, so this is not the gap case again: the fault is an
             // inner column narrower than the tile size.
             for (int32_t j = 0; j < s.rows; ++j) {
                 lbTile* row = &s.tiles[j * s.columns];
                 row[1].rect.width -= 10;
                 for (int32_t i = 2; i < s.columns; ++i) {
                     row[i].rect.x -= 10;
                 }
             }
         },
         LB_ERROR_INCONSISTENT_TILESET},
    };
    for (const Case& c : cases) {
        lbTileSet* set = regularSet({0, 0, 1000, 700}, 256);
        c.spoil(*set);
        EXPECT_EQ(lbCheckTileSet(set), c.expected) << c.what;
        // Puts back the row count that the first case zeroed, so the set is destroyed with its
        // real 4 by 3 grid.
        set->rows = 3;
        lbDestroyTileSet(set);
    }
}

TEST(LbTileSet, FailingTileDestroysWhatWasMade) {
    CountingAllocator counter;
    // A tile allocator that refuses the third tile.
    static int s_calls;
    // The counter is static because a lambda with captures would not convert to a function
    // pointer. It is reset here so that a repeated run in the same process starts from zero.
    s_calls = 0;
    const lbTileAllocator refusing = {
        [](uint64_t size, void* arg, void** handle, uint64_t a) -> lbError {
            return ++s_calls == 3 ? LB_ERROR_OUT_OF_MEMORY
                                  : CountingAllocator::allocate(size, arg, handle, a);
        },
        CountingAllocator::release, CountingAllocator::lock, CountingAllocator::unlock};
    lbSetTileAllocator(&refusing, &counter);
    const lbRect rect = {0, 0, 100, 100};
    lbTileSet* set = nullptr;
    EXPECT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, 50, 50,
                              &set, 1),
              LB_ERROR_OUT_OF_MEMORY);
    lbSetDefaultTileAllocator();
    EXPECT_EQ(set, nullptr);
    // The set needs four tiles. The refused third call never reaches CountingAllocator, so two
    // allocations are counted and both must be released.
    EXPECT_EQ(counter.allocates, 2);
    EXPECT_EQ(counter.releases, 2);
}

TEST(LbTileSet, LockingASetUndoesItsLocksAtTheFirstFailure) {
    CountingAllocator counter;
    const lbTileAllocator table = counter.table();
    lbSetTileAllocator(&table, &counter);
    lbTileSet* set = regularSet({0, 0, 30, 10}, 10);
    // The tiles keep the callbacks they were made with: the releases counted at the end still
    // arrive after the default allocator is back.
    lbSetDefaultTileAllocator();
    // The set has three tiles, so the last lock fails and the two earlier ones must be undone.
    counter.failLockAt = 3;
    EXPECT_EQ(lbLockTileSet(set, LB_LOCKMODE_READ), LB_ERROR_LOCK_FAILED);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set->tiles[i].lockCount, 0);
    }
    EXPECT_EQ(counter.unlocks, 2);
    lbDestroyTileSet(set);
    EXPECT_EQ(counter.releases, 3);
}

TEST(LbImage, ImagesOfATileAndBadKinds) {
    CountingAllocator counter;
    lbTile* tile = counter.make({0, 0, 2, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_1);
    lbImage* image = nullptr;
    ASSERT_EQ(lbCreateImage4Tile(tile, &image), LB_ERROR_NONE);
    EXPECT_EQ(image->kind, LB_IMAGE_TILE);
    // Deletes only the descriptor, not the pixel memory, which is why exactly one release is
    // counted after the image is destroyed.
    delete tile;  // the image stands for the memory now
    EXPECT_EQ(lbDestroyImage(image), LB_ERROR_NONE);
    EXPECT_EQ(counter.releases, 1);

    lbImage odd;
    odd.kind = 5;
    EXPECT_EQ(lbDestroyImage(&odd), LB_ERROR_INVALID_IMAGE_KIND);
    lbResetTile(&odd.tile);
    odd.kind = LB_IMAGE_TILE;
    // The reset returns the kind it found and leaves 0 behind.
    EXPECT_EQ(lbResetImage(&odd), LB_IMAGE_TILE);
    EXPECT_EQ(odd.kind, 0);
}

}  // namespace
