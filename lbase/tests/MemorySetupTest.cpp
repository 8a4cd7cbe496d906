/*
 * Runs tiles and blocks on the memory manager instead of the heap and checks large sizes,
 * failures, log messages and swapping. The fixture installs the manager for each test and puts the
 * heap tables back afterwards, so a test must free whatever it takes from the manager before it
 * ends. Failures come back as error codes, and their reasons are looked up in the captured log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "lbase/lbBlock.h"
#include "lbase/lbTile.h"
#include "lbase/mm_setup/lbSetupMemoryManager.h"
#include "memorymanager/MemoryManager.h"

namespace {

// The memory-manager tables installed over a swap folder of the test; the heap tables come
// back afterwards.
class LbManagedMemory : public ::testing::Test {
protected:
    void SetUp() override {
        nmSetSwapPath(_folder.path().c_str());
        lbSetupMemoryManager();
    }
    // The heap tables return first, so that later allocations do not reach a manager that is shut
    // down. The object count is read before the shutdown and fails a test that left something
    // allocated.
    void TearDown() override {
        lbSetDefaultTileAllocator();
        restoreHeapBlocks();
        nmStatistics stats{};
        nmGetStatistics(&stats);
        EXPECT_EQ(stats.memoryObjectCount, 0u);
        nmShutdown();
    }
    // The handle is the malloc pointer itself, so lock just returns it and unlock has nothing to
    // do.
    static void restoreHeapBlocks() {
        const lbBlockAllocator heap = {
            [](uint64_t size, const char*) -> void* { return std::malloc(size); },
            [](void* h) { std::free(h); }, [](void* h) { return h; }, [](void*) {}};
        lbSetBlockAllocator(&heap);
    }
    // Destroyed only after TearDown, so the swap folder outlives the manager's shutdown.
    TempFolder _folder;
};

TEST_F(LbManagedMemory, LargeAllocationsAreReportedAndStillMade) {
    // The report starts one byte above 20485760; divided by 1048576, that size gives the 19.5367
    // in the message. The allocation succeeds on both sides of the limit.
    for (uint64_t size : {uint64_t(20485760), uint64_t(20485761)}) {
        LogCapture log;
        void* handle = nullptr;
        ASSERT_EQ(allocTileMemManaged(size, &handle, "test"), LB_ERROR_NONE);
        EXPECT_TRUE(handle);
        EXPECT_EQ(log.count("Someone tried to allocate more than 20 MB"), size > 20485760 ? 1 : 0);
        if (size > 20485760) {
            EXPECT_TRUE(log.contains("Amount of allocated mem in MB: 19.5367."));
        }
        EXPECT_EQ(lbManagedFree(handle), LB_ERROR_NONE);
    }
}

TEST_F(LbManagedMemory, RefusedAllocationIsLoggedWithTheReport) {
    LogCapture log;
    void* handle = nullptr;
    EXPECT_EQ(allocTileMemManaged(uint64_t(1) << 32, &handle, "test"), LB_ERROR_OUT_OF_MEMORY);
    EXPECT_EQ(handle, nullptr);
    EXPECT_TRUE(log.contains("Failed to allocate memory in size of 4096 MB.", lumo::debug::ERROR));
    EXPECT_TRUE(log.contains("MemGetPhysicalMemSize="));
    EXPECT_TRUE(log.contains("Memory manager internal statistics:"));
}

TEST_F(LbManagedMemory, LockFailuresAndOddModes) {
    void* handle = nullptr;
    ASSERT_EQ(allocTileMemManaged(4096, &handle, "test"), LB_ERROR_NONE);
    {
        LogCapture log;
        void* memory = nullptr;
        // A mode other than read or write is logged as critical, yet the lock is granted and so
        // has to be released.
        EXPECT_EQ(lbManagedLock(handle, 3, &memory), LB_ERROR_NONE);
        EXPECT_TRUE(memory);
        EXPECT_TRUE(log.contains("\"mode == LB_LOCKMODE_READ || mode == LB_LOCKMODE_WRITE\"",
                                 lumo::debug::CRITICAL));
        EXPECT_EQ(lbManagedUnlock(handle), LB_ERROR_NONE);
    }
    EXPECT_EQ(lbManagedFree(handle), LB_ERROR_NONE);

    // A temporary object whose contents were discarded.
    nmHandle temporary = nullptr;
    ASSERT_EQ(nmAlloc(4096, -1, &temporary, "temporary"), NM_SUCCESS);
    nmClear(temporary);
    LogCapture log;
    void* memory = nullptr;
    // A cleared object has no contents to read, so the read lock fails instead of handing out
    // meaningless data.
    EXPECT_EQ(lbManagedLock(temporary, LB_LOCKMODE_READ, &memory), LB_ERROR_LOCK_FAILED);
    EXPECT_EQ(log.count("Read lock requested for temporary memory object"), 1);
    nmFree(temporary);
    EXPECT_EQ(lbManagedLock(nullptr, LB_LOCKMODE_READ, &memory), LB_ERROR_LOCK_FAILED);
    EXPECT_TRUE(log.contains("Failed to lock memory: Invalid parameter."));
}

TEST_F(LbManagedMemory, NullHandlesAreNoFailure) {
    LogCapture log;
    EXPECT_EQ(lbManagedUnlock(nullptr), LB_ERROR_NONE);
    EXPECT_EQ(lbManagedFree(nullptr), LB_ERROR_NONE);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LbManagedMemory, SwappingTilesChangesNoPixel) {
    nmSetPhysicalLimit(4);
    // Twelve tiles of 1 MB each through a 4 MB limit: most of them live on disc meanwhile.
    std::vector<lbTile*> tiles;
    for (int i = 0; i < 12; ++i) {
        const lbRect rect = {0, 0, 512, 512};
        lbTile* tile = nullptr;
        ASSERT_EQ(
            lbCreateTile(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, &tile, 32),
            LB_ERROR_NONE);
        ASSERT_EQ(lbLockTile(tile, LB_LOCKMODE_WRITE), LB_ERROR_NONE);
        for (int32_t y = 0; y < 512; ++y) {
            auto* row = reinterpret_cast<float*>(tile->data + int64_t(y) * tile->rowStride);
            for (int32_t x = 0; x < 512; ++x) {
                // The largest value is 11 * 1000003 + 262143 = 11262176, below 2^24, so a float
                // holds each one exactly. Tiles are 1000003 apart, more than their 262144 pixels,
                // so no value repeats and mixed-up tiles would show.
                row[x] = float(i * 1000003 + y * 512 + x);
            }
        }
        ASSERT_EQ(lbUnlockTile(tile), LB_ERROR_NONE);
        tiles.push_back(tile);
    }
    nmStatistics stats{};
    nmGetStatistics(&stats);
    // Shows that the limit really forced data out; without this the read-back could pass with no
    // swapping at all.
    EXPECT_GT(stats.writeOperations, 0u);
    for (int i = 0; i < 12; ++i) {
        lbTile* tile = tiles[size_t(i)];
        ASSERT_EQ(lbLockTile(tile, LB_LOCKMODE_READ), LB_ERROR_NONE);
        int wrong = 0;
        for (int32_t y = 0; y < 512; ++y) {
            const auto* row =
                reinterpret_cast<const float*>(tile->data + int64_t(y) * tile->rowStride);
            for (int32_t x = 0; x < 512; ++x) {
                wrong += row[x] != float(i * 1000003 + y * 512 + x);
            }
        }
        EXPECT_EQ(wrong, 0) << i;
        lbUnlockTile(tile);
        lbDestroyTile(tile);
    }
}

TEST_F(LbManagedMemory, BlocksGoThroughTheManagerAndKeepTheirTable) {
    lbBlockHandle managed = lbAllocBlock(1 << 16, "test");
    ASSERT_TRUE(managed);
    nmStatistics stats{};
    nmGetStatistics(&stats);
    EXPECT_EQ(stats.memoryObjectCount, 1u);
    // The tables switched while the block exists: it is still freed by the manager.
    restoreHeapBlocks();
    lbBlockHandle heap = lbAllocBlock(64, "heap");
    // New blocks now come from the heap, but lock, unlock and free must follow the table this
    // block was made with. The object count falling to 0 shows that the manager got it back.
    void* memory = lbLockBlock(managed);
    ASSERT_TRUE(memory);
    std::memset(memory, 1, 1 << 16);
    lbUnlockBlock(managed);
    lbFreeBlock(managed);
    nmGetStatistics(&stats);
    EXPECT_EQ(stats.memoryObjectCount, 0u);
    EXPECT_TRUE(lbLockBlock(heap));
    lbFreeBlock(heap);
}

}  // namespace
