// Tile creation: default strides, the replaceable allocator and refused requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "classic/tile/lbTile.h"

namespace {

// Records its calls in static members because the allocator table holds plain function pointers
// and release receives no user argument, so no object could carry the counts. Every test that uses
// the table shares this state, so it has to be reset between tests.
struct CountingAllocator {
    static std::vector<uint64_t> requests;
    static std::vector<void*> userArgs;
    static int releases;
    static bool fail;

    static void* allocate(uint64_t size, void* userArg) {
        requests.push_back(size);
        userArgs.push_back(userArg);
        // The request is already recorded when failure is decided, so a test can tell an
        // allocation that failed from one that was not attempted.
        return fail ? nullptr : std::malloc(size);
    }
    static void release(void* data) {
        ++releases;
        std::free(data);
    }
    static void reset() {
        requests.clear();
        userArgs.clear();
        releases = 0;
        fail = false;
    }
};
std::vector<uint64_t> CountingAllocator::requests;
std::vector<void*> CountingAllocator::userArgs;
int CountingAllocator::releases;
bool CountingAllocator::fail;

const lbTileAllocator counting{CountingAllocator::allocate, CountingAllocator::release};

class TileCreate : public ::testing::Test {
protected:
    // Runs before each test, so fail has to be set inside the test body. It doesn't touch the
    // process-wide allocator; a test that replaces that one puts it back itself.
    void SetUp() override { CountingAllocator::reset(); }
};

struct StrideCase {
    lbBitmapFormat format;
    int channel, row, pixel;
};

TEST_F(TileCreate, DefaultStridesByFormat) {
    const lbRect rect{3, -2, 10, 4};
    // For 10 x 4 float RGB, format 1 steps 4 bytes per channel, 3 * 4 = 12 per pixel and 10 * 12 =
    // 120 per row. Format 2 has rows of 10 * 4 = 40 and planes of 4 * 40 = 160. Format 3 puts one
    // 40-byte run per channel into each row, hence 3 * 40 = 120 per row.
    for (const StrideCase& c :
         {StrideCase{1, 4, 120, 12}, StrideCase{2, 160, 40, 4}, StrideCase{3, 40, 120, 4}}) {
        lbTile* tile = nullptr;
        int userArg = 0;
        ASSERT_EQ(lbCreateTileWithAllocator(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, c.format,
                                            &tile, &counting, &userArg),
                  LB_ERROR_NONE);
        EXPECT_EQ(tile->channelStride, c.channel) << c.format;
        EXPECT_EQ(tile->rowStride, c.row) << c.format;
        EXPECT_EQ(tile->pixelStride, c.pixel) << c.format;
        EXPECT_EQ(tile->flags, 11);
        EXPECT_EQ(tile->rect.x, 3);
        EXPECT_EQ(tile->rect.y, -2);
        EXPECT_EQ(tile->sampleType, LB_SAMPLE_FLOAT32);
        EXPECT_EQ(tile->channelDetails, LB_CHANNELS_RGB);
        EXPECT_NE(tile->data, nullptr);
        // The stride order changes but the size doesn't: 10 * 4 pixels * 3 channels * 4 bytes =
        // 480 in all three layouts.
        EXPECT_EQ(CountingAllocator::requests.back(), 480u);
        EXPECT_EQ(CountingAllocator::userArgs.back(), &userArg);
        EXPECT_EQ(lbDestroyTile(tile), LB_ERROR_NONE);
    }
    EXPECT_EQ(CountingAllocator::releases, 3);
}

TEST_F(TileCreate, RefusedRequestsAllocateNothingAndLeaveTheOutputAlone) {
    struct Case {
        const char* name;
        lbRect rect;
        lbChannelDetails details;
        lbBitmapFormat format;
        lbSampleType type;
        lbError error;
    };
    // Each row breaks one rule. The two size cases are chosen by their products: 16384 * 8192 * 16
    // bytes is exactly 2^31, one more than a signed 32-bit value holds, and 2^20 * 2^20 is 2^40,
    // which would wrap to 0 in 32-bit arithmetic and look harmless.
    const Case cases[] = {
        {"no channels", {0, 0, 4, 4}, 0, 1, 8, LB_ERROR_INVALID_CHANNEL_DETAILS},
        {"format 0", {0, 0, 4, 4}, 0x30001, 0, 8, LB_ERROR_INVALID_BITMAP_FORMAT},
        {"format 4", {0, 0, 4, 4}, 0x30001, 4, 8, LB_ERROR_INVALID_BITMAP_FORMAT},
        {"format 5", {0, 0, 4, 4}, 0x30001, 5, 8, LB_ERROR_INVALID_BITMAP_FORMAT},
        {"zero width", {0, 0, 0, 4}, 0x30001, 1, 8, LB_ERROR_INVALID_PARAMETER},
        {"negative height", {0, 0, 4, -1}, 0x30001, 1, 8, LB_ERROR_INVALID_PARAMETER},
        {"2^31 bytes", {0, 0, 16384, 8192}, 0x40001, 1, 32, LB_ERROR_INVALID_PARAMETER},
        {"stride product beyond 32 bits",
         {0, 0, 1 << 20, 1 << 20},
         0x10000,
         2,
         8,
         LB_ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        lbTile sentinel{};
        // Starting from a real address rather than null shows any write to the output, including
        // one that merely clears it.
        lbTile* tile = &sentinel;
        EXPECT_EQ(lbCreateTileWithAllocator(&c.rect, c.type, c.details, c.format, &tile, &counting,
                                            nullptr),
                  c.error)
            << c.name;
        EXPECT_EQ(tile, &sentinel) << c.name;
        // The worker has to refuse the same input with the same error, although it takes no
        // allocator.
        EXPECT_EQ(lbCreateTileWorker(&c.rect, c.type, c.details, c.format, &tile), c.error)
            << c.name;
        EXPECT_EQ(tile, &sentinel) << c.name;
    }
    // Checked once after the loop, as the requests of all cases pile up in the same vector.
    EXPECT_TRUE(CountingAllocator::requests.empty());

    // One column fewer gives 16383 * 8192 * 16 = 2147352576 bytes, just under 2^31, so the limit
    // is tested from both sides. Going through the worker keeps the test from needing 2 GB of
    // memory, since it makes only the record.
    const lbRect justBelow{0, 0, 16383, 8192};
    lbTile* tile = nullptr;
    ASSERT_EQ(lbCreateTileWorker(&justBelow, LB_SAMPLE_UINT32, LB_CHANNELS_RGBA, 1, &tile),
              LB_ERROR_NONE);
    EXPECT_EQ(tile->rowStride, 16383 * 16);
    lbDestroyTile(tile);
}

TEST_F(TileCreate, FailedAllocationGivesOutOfMemory) {
    CountingAllocator::fail = true;
    const lbRect rect{0, 0, 4, 4};
    lbTile sentinel{};
    lbTile* tile = &sentinel;
    EXPECT_EQ(lbCreateTileWithAllocator(&rect, 8, 0x30001, 1, &tile, &counting, nullptr),
              LB_ERROR_OUT_OF_MEMORY);
    EXPECT_EQ(tile, &sentinel);
    // Exactly one request proves that the error came from the allocator and not from an earlier
    // parameter check.
    EXPECT_EQ(CountingAllocator::requests.size(), 1u);
}

TEST_F(TileCreate, ProcessAllocatorIsUsedAndTilesKeepTheirReleaseFunction) {
    const lbRect rect{0, 0, 5, 3};
    lbTile* before = nullptr;
    ASSERT_EQ(lbCreateTile(&rect, 16, 0x10001, 2, &before), LB_ERROR_NONE);
    // The counting allocator isn't installed yet, so this tile's memory must come from elsewhere.
    EXPECT_TRUE(CountingAllocator::requests.empty());

    int userArg = 0;
    lbSetTileAllocator(&counting, &userArg);
    lbTile* after = nullptr;
    ASSERT_EQ(lbCreateTile(&rect, 16, 0x10001, 2, &after), LB_ERROR_NONE);
    ASSERT_EQ(CountingAllocator::requests.size(), 1u);
    // 5 * 3 pixels of one 16-bit channel take 30 bytes.
    EXPECT_EQ(CountingAllocator::requests[0], 30u);
    EXPECT_EQ(CountingAllocator::userArgs[0], &userArg);

    lbDestroyTile(before);  // made by the heap allocator, must not reach the counting one
    EXPECT_EQ(CountingAllocator::releases, 0);
    lbDestroyTile(after);
    EXPECT_EQ(CountingAllocator::releases, 1);

    // Lambdas without captures convert to the plain function pointers the table needs. Installing
    // a heap allocator again keeps tiles of later tests away from the counting functions and from
    // the address of userArg, which ends with this test.
    const lbTileAllocator heap{[](uint64_t size, void*) { return std::malloc(size); },
                               [](void* data) { std::free(data); }};
    lbSetTileAllocator(&heap, nullptr);
}

TEST_F(TileCreate, WorkerMakesOnlyTheRecord) {
    const lbRect rect{0, 0, 7, 2};
    lbTile* tile = nullptr;
    // Format 3 with 8-bit RGB and width 7: samples lie 1 byte apart, each channel's run is 7 bytes
    // and a row holds 3 * 7 = 21.
    ASSERT_EQ(lbCreateTileWorker(&rect, 8, 0x30002, 3, &tile), LB_ERROR_NONE);
    EXPECT_EQ(tile->data, nullptr);
    EXPECT_EQ(tile->flags, 0);
    EXPECT_EQ(tile->releaseMemory, nullptr);
    EXPECT_EQ(tile->channelStride, 7);
    EXPECT_EQ(tile->rowStride, 21);
    EXPECT_EQ(tile->pixelStride, 1);
    // Destroying must cope with a record that has neither data nor a release function, and with a
    // null pointer.
    EXPECT_EQ(lbDestroyTile(tile), LB_ERROR_NONE);
    EXPECT_EQ(lbDestroyTile(nullptr), LB_ERROR_NONE);
}

TEST_F(TileCreate, DestroyLeavesBorrowedMemoryAlone) {
    unsigned char samples[16] = {};
    // None of these values may lead to a release. Created tiles carry 11, which is 8 | 3; here 3
    // lacks the 8, and 8 | 16 shows that 16 overrules it.
    for (int32_t flags : {0, 8 | 16, 16, 3}) {
        // The record itself is a heap block handed over to lbDestroyTile, while samples lives on
        // the stack, so a call to release would pass std::free an address it must not get.
        lbTile* tile = static_cast<lbTile*>(std::calloc(1, sizeof(lbTile)));
        tile->flags = flags;
        tile->data = samples;
        tile->releaseMemory = CountingAllocator::release;
        EXPECT_EQ(lbDestroyTile(tile), LB_ERROR_NONE);
    }
    EXPECT_EQ(CountingAllocator::releases, 0);
}

TEST_F(TileCreate, SetDefaultStridesKeepsStridesAlreadySet) {
    lbTile tile{};
    tile.rect = {0, 0, 10, 4};
    tile.sampleType = LB_SAMPLE_FLOAT32;
    tile.channelDetails = LB_CHANNELS_RGB;
    // Differs from the computed default of 10 * 12 = 120, so an overwritten value would show. Only
    // strides that are still zero are filled in.
    tile.rowStride = 100;
    EXPECT_EQ(lbSetDefaultStrides(&tile, 1), LB_ERROR_NONE);
    EXPECT_EQ(tile.channelStride, 4);
    EXPECT_EQ(tile.rowStride, 100);
    EXPECT_EQ(tile.pixelStride, 12);

    lbTile untouched{};
    untouched.rect = {0, 0, 10, 4};
    untouched.sampleType = 8;
    untouched.channelDetails = 0x30001;
    // A refused format must not leave the record half filled, so all three strides are still zero
    // afterwards.
    EXPECT_EQ(lbSetDefaultStrides(&untouched, 4), LB_ERROR_INVALID_BITMAP_FORMAT);
    EXPECT_EQ(untouched.channelStride, 0);
    EXPECT_EQ(untouched.rowStride, 0);
    EXPECT_EQ(untouched.pixelStride, 0);
}

}  // namespace
