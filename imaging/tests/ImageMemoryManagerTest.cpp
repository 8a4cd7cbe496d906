/*
 * Exercises image buffers that are allocated, locked, unlocked and freed through handles, with the
 * manager behind them held as state of the whole process. Contents may be used only between lock
 * and unlock, and the manager may swap them to disk in between. The first test configures swapping
 * before it allocates anything and releases the manager at the end. The other two need a manager
 * that nothing has used yet, so each runs in a fresh process.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/memory/SwitchedLockableMemoryAllocator.h"
#include "common/libs/stdlib/memory/SystemHeapMemoryAllocator.h"
#include "common/libs/stdlib/tests/util/Reports.h"
#include "imaging/ImageMemoryHandle.h"
#include "imaging/ManagedImageData.h"
#include "imaging/tests/FreshProcess.h"
#include "memorymanager/tests/ManagedObjects.h"
#include "memorymanager/tests/SwapFolder.h"

using namespace lumo::imaging;
using lumo::memory::LockableMemoryHandle;

namespace {

using SwitchHandle =
    lumo::memory::SwitchedLockableMemoryAllocator<lumo::memory::ChooseAllocator>::MemoryHandle;

// An image handle wraps the handle of the switching allocator, which records the pool it chose.
// The static casts check nothing, so this is valid only for handles that were made by the managed
// allocator.
uint64_t poolOf(LockableMemoryHandle* handle) {
    return static_cast<SwitchHandle*>(static_cast<ImageMemoryHandle*>(handle)->handle)->_pool;
}

}  // namespace

TEST(ImageMemoryManagerTest, SmallBuffersShareManagedPoolsAndSurviveSwapping) {
    // Declared first so that the folder lives until the test ends, after the manager that swaps
    // into it has been released.
    SwapFolder folder;
    ImageMemoryManager::setSwapPath(
        lumo::text::FastString<char>(folder.path().c_str(), lumo::text::MrmCopy));
    ImageMemoryManager::setPhysicalLimit(2);

    LockableMemoryHandle* pooled = allocateImageMemory(100000);
    LockableMemoryHandle* own = allocateImageMemory(1048576);
    // The 100000-byte buffer goes to pool 2 and the one of 1 MiB to pool 1, so the choice depends
    // on the size.
    EXPECT_EQ(poolOf(pooled), 2u);
    EXPECT_EQ(poolOf(own), 1u);
    freeImageMemory(pooled);
    freeImageMemory(own);

    std::vector<LockableMemoryHandle*> buffers;
    const size_t sizes[] = {3000, 100000, 262144, 70000};
    for (int i = 0; i < 24; ++i) {
        const size_t size = sizes[i % 4];
        buffers.push_back(allocateImageMemory(size));
        // False locks for writing and true, as in the second loop, for reading only. The pointer
        // must not be used after the unlock.
        auto* data = static_cast<unsigned char*>(lockImageMemory(buffers.back(), false));
        ASSERT_NE(data, nullptr);
        for (size_t b = 0; b < size; ++b) {
            data[b] = patternByte(b, i);
        }
        // Unlocking is what allows the manager to move this buffer out while later ones are
        // filled.
        unlockImageMemory(buffers.back());
    }
    // The 24 buffers hold 6 * 435144 = 2610864 bytes together, more than the limit, so some must
    // have been written to disk.
    EXPECT_GT(statistics().writeOperations, 0u) << "the data went beyond the limit";
    for (int i = 0; i < 24; ++i) {
        const size_t size = sizes[i % 4];
        auto* data = static_cast<const unsigned char*>(lockImageMemory(buffers[i], true));
        ASSERT_NE(data, nullptr);
        // Wrong bytes are counted, so a damaged buffer gives one failure instead of one for each
        // byte.
        size_t wrong = 0;
        for (size_t b = 0; b < size; ++b) {
            wrong += data[b] != patternByte(b, i);
        }
        EXPECT_EQ(wrong, 0u) << "buffer " << i;
        unlockImageMemory(buffers[i]);
        freeImageMemory(buffers[i]);
    }

    // Started only now, after the buffers were freed, so that it holds just the messages of the
    // release.
    LogCapture capture;
    ImageMemoryManager::release();
    EXPECT_TRUE(capture.lines.size() >= 1 &&
                capture.lines[0].text == "Releasing ImageMemoryManager ressources");
    // Neither the report about a manager that is still shared nor the one about leftover buffers
    // may appear.
    EXPECT_EQ(countReports(capture, "!_memoryManager || _memoryManager.unique()"), 0);
    EXPECT_EQ(countReports(capture, "false"), 0) << "no buffer was left";
    nmShutdown();
}

TEST(ImageMemoryManagerTest, TheAllocatorCanOnlyBeSetBeforeTheFirstAllocation) {
    imaging_testing::runInFreshProcess([] {
        setUseManagedImageMemory(false);
        lumo::util::SharedPtr<lumo::memory::LockableMemoryAllocator> heap(
            new lumo::memory::SystemHeapMemoryAllocator);
        // The first call must come before any use of the allocator, which is why the fresh process
        // is needed.
        ImageMemoryManager::setAllocator(heap);
        EXPECT_EQ(ImageMemoryManager::allocator(), heap);
        LogCapture capture;
        // No buffer has been allocated up to here, yet the change is refused: setting or asking
        // for the allocator already counts as use. The heap allocator stays in place and the null
        // pointer is ignored.
        ImageMemoryManager::setAllocator(
            lumo::util::SharedPtr<lumo::memory::LockableMemoryAllocator>());
        EXPECT_EQ(countReports(capture, "!_somethingWasAllocated"), 1);
        EXPECT_EQ(ImageMemoryManager::allocator(), heap);
        ImageMemoryManager::release();
        setUseManagedImageMemory(true);
        nmShutdown();
    });
}

// A worker may finish with its buffer after the shutdown released the manager: the buffer keeps
// the allocator that made it, and a new allocation goes to a new one.
TEST(ImageMemoryManagerTest, ABufferOutlivesTheReleaseOfItsManager) {
    imaging_testing::runInFreshProcess([] {
        setUseManagedImageMemory(false);
        LockableMemoryHandle* small = allocateImageMemory(1000);
        LockableMemoryHandle* large = allocateImageMemory(8u << 20);
        // Inside the lambda a failed ASSERT leaves only the lambda.
        ASSERT_TRUE(small && large);
        auto* data = static_cast<unsigned char*>(lockImageMemory(small, false));
        data[999] = 7;
        // Released while one buffer is locked and both are still allocated, the hardest moment for
        // it.
        ImageMemoryManager::release();
        EXPECT_EQ(data[999], 7);
        unlockImageMemory(small);
        // Locking again after the release works only if the handle reaches its allocator without
        // going through the manager.
        EXPECT_EQ(static_cast<const unsigned char*>(lockImageMemory(small, true))[999], 7);
        unlockImageMemory(small);
        LockableMemoryHandle* later = allocateImageMemory(1000);
        EXPECT_TRUE(later);
        // The handles now belong to two different allocators, and each has to find its own.
        freeImageMemory(small);
        freeImageMemory(large);
        freeImageMemory(later);
        // The later allocation set up the manager's state anew, so it has to be released a second
        // time.
        ImageMemoryManager::release();
        setUseManagedImageMemory(true);
    });
}
