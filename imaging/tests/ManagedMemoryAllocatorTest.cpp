/*
 * Runs the managed image allocator on a real memory manager with a small limit and a swap folder,
 * so that ordinary buffers go out to disk and come back. Buffers are filled with a pattern
 * computed from index and seed, which exposes lost or exchanged blocks. A handle goes through
 * alloc, lock, unlock and free, and the fixture fails a test that leaves one unfreed. The manager
 * belongs to the whole process, so the fixture shuts it down after each test, and the test that
 * leaves an object behind on purpose runs in a process of its own.
 */
#include "imaging/ManagedMemoryAllocator.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "imaging/tests/FreshProcess.h"
#include "memorymanager/tests/ManagedObjects.h"
#include "memorymanager/tests/SwapFolder.h"

using lumo::imaging::ManagedMemoryAllocator;
using lumo::memory::LockableMemoryHandle;

namespace {

constexpr size_t kMB = 1 << 20;

// Compares whole lines, so a message with anything before or after the expected text does not
// count.
bool logged(const LogCapture& capture, const std::string& text) {
    for (const LogCapture::Line& line : capture.lines) {
        if (line.text == text) {
            return true;
        }
    }
    return false;
}

// Writes an address as the log does: an @ and upper-case digits without leading zeros, for example
// @7F00AB. A 64-bit address needs 18 characters with the terminator, well within the buffer.
std::string hex(const void* pointer) {
    char text[32];
    snprintf(text, sizeof(text), "@%llX",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)));
    return text;
}

// Always claims to have freed memory.
class BoastingHandler : public lumo::memory::NewHandler {
public:
    BoastingHandler() : NewHandler(true) {}
    void handleOutOfMemory() override { ++calls; }
    int calls = 0;
};

class ManagedMemoryAllocatorTest : public ::testing::Test {
protected:
    // The limit and the swap path are static settings of the allocator class, made here before the
    // first allocator exists.
    void SetUp() override {
        ManagedMemoryAllocator::setPhysicalLimit(1);
        ManagedMemoryAllocator::setSwapPath(
            lumo::text::FastString<char>(_folder.path().c_str(), lumo::text::MrmCopy));
        _allocator.reset(new ManagedMemoryAllocator);
    }

    // The order matters: the allocator goes first, then the count shows handles a test forgot to
    // free, and the manager is shut down last. The swap folder is a member and is removed after
    // all this, so it outlasts the manager.
    void TearDown() override {
        _allocator.reset();
        EXPECT_EQ(statistics().memoryObjectCount, 0u);
        nmShutdown();
    }

    void fill(LockableMemoryHandle* handle, size_t size, int seed) {
        auto* data = static_cast<unsigned char*>(_allocator->lock(handle, false));
        // A fatal assertion leaves just this helper; the calling test carries on.
        ASSERT_NE(data, nullptr);
        for (size_t i = 0; i < size; ++i) {
            data[i] = patternByte(i, seed);
        }
        _allocator->unlock(handle);
    }

    bool holds(LockableMemoryHandle* handle, size_t size, int seed) {
        auto* data = static_cast<const unsigned char*>(_allocator->lock(handle, true));
        // A refused lock counts as lost contents and needs no unlock. A mismatch further down
        // still reaches the unlock.
        if (!data) {
            return false;
        }
        bool same = true;
        for (size_t i = 0; i < size && same; ++i) {
            same = data[i] == patternByte(i, seed);
        }
        _allocator->unlock(handle);
        return same;
    }

    SwapFolder _folder;
    std::unique_ptr<ManagedMemoryAllocator> _allocator;
};

}  // namespace

// 1 << 32 is 4294967296, the first size that does not fit in 32 bits. The refusal has to happen
// before an object is made, as the count of 0 at the end shows.
TEST_F(ManagedMemoryAllocatorTest, RequestsOf4GBOrMoreAreRefused) {
    LogCapture capture;
    EXPECT_EQ(_allocator->alloc(1ull << 32), nullptr);
    EXPECT_TRUE(logged(capture,
                       "ManagedMemoryAllocator::alloc(): Overflow occurred, trying to allocate "
                       "4294967296 bytes"));
    EXPECT_TRUE(logged(capture, "Memory manager error: could not allocate the required space (2)"));
    EXPECT_TRUE(logged(capture, "Memory manager internal statistics:"));
    EXPECT_EQ(statistics().memoryObjectCount, 0u);
}

TEST_F(ManagedMemoryAllocatorTest, NeverWrittenMemoryCannotBeReadButIsZeroedForWriting) {
    LockableMemoryHandle* handle = _allocator->alloc(5000);
    ASSERT_NE(handle, nullptr);
    {
        LogCapture capture;
        // A read lock has nothing to show for memory that was never written, so it fails, while
        // the write lock below succeeds and hands out zeros.
        EXPECT_EQ(_allocator->lock(handle, true), nullptr);
        ASSERT_GE(capture.lines.size(), 2u);
        EXPECT_EQ(capture.lines[0].text, "FAILED TO LOCK DATA: NM_OBJECT_CLEARED");
        EXPECT_EQ(capture.lines[1].text,
                  "Memory manager could not lock the handle: the memory has never been written "
                  "to (handle ptr " +
                      hex(handle) + ")");
        EXPECT_EQ(capture.lines.size(), 2u) << "no out-of-memory handling for a caller's error";
    }
    auto* data = static_cast<unsigned char*>(_allocator->lock(handle, false));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::count(data, data + 5000, 0), 5000);
    // The usage is the buffer plus 24 bytes for the handle, 5024 in all.
    EXPECT_EQ(_allocator->memoryUsage(handle), 5000u + 24u);
    _allocator->unlock(handle);
    _allocator->free(handle);
}

TEST_F(ManagedMemoryAllocatorTest, SwappedBuffersCountOnlyTheirHandleAndComeBackWhole) {
    std::vector<LockableMemoryHandle*> handles;
    // Eight buffers of 512 KB make 4 MB against a limit of 1 MB, so earlier ones have to be
    // swapped out while later ones are filled.
    for (int i = 0; i < 8; ++i) {
        handles.push_back(_allocator->alloc(512 * 1024));
        fill(handles.back(), 512 * 1024, i);
    }
    // The manager may run over its limit for a while; the bound allows two more buffers, 2 MB in
    // total.
    EXPECT_LE(statistics().memoryAllocated, kMB + 2 * 512 * 1024);
    EXPECT_EQ(_allocator->memoryUsage(handles[0]), 24u) << "swapped out";
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(holds(handles[i], 512 * 1024, i)) << i;
    }
    // The buffer read last is still in memory, so its full size counts again.
    EXPECT_EQ(_allocator->memoryUsage(handles[7]), 512u * 1024u + 24u);
    for (LockableMemoryHandle* handle : handles) {
        _allocator->free(handle);
    }
}

TEST_F(ManagedMemoryAllocatorTest, TheLimitSetsTheClearTargets) {
    ManagedMemoryAllocator::setPhysicalLimit(1024);
    EXPECT_EQ(statistics().memoryLimit, 1024 * kMB);
    LogCapture capture;
    // Setting the limit also resets the handler's target, so the first call clears down to the
    // full 1024 MB.
    EXPECT_TRUE(lumo::memory::NewHandler::callHandlers());
    EXPECT_TRUE(logged(capture, "bad_alloc: nmClearUnlocked ( 1024 ) called"));
    LockableMemoryHandle* handle = _allocator->alloc(100);
    // The allocation has moved the target to 1024 - 32 = 992.
    EXPECT_TRUE(lumo::memory::NewHandler::callHandlers());
    EXPECT_TRUE(logged(capture, "bad_alloc: nmClearUnlocked ( 992 ) called"))
        << "a successful allocation starts again from the limit less 32 MB";
    _allocator->free(handle);
}

TEST_F(ManagedMemoryAllocatorTest, TheOutOfMemoryHandlerGivesUpBelow32MB) {
    ManagedMemoryAllocator::setPhysicalLimit(512);
    LockableMemoryHandle* handle = _allocator->alloc(100);
    int successes = 0;
    // The cap ends the loop even if the handler kept reporting success.
    while (successes < 100 && lumo::memory::NewHandler::callHandlers()) {
        ++successes;
    }
    // Starting from 512 - 32 = 480, each success lowers the target by 32, and 480 / 32 gives 15
    // calls before it gives up.
    EXPECT_EQ(successes, 15) << "480, 448, ..., 32";
    _allocator->free(handle);
}

TEST_F(ManagedMemoryAllocatorTest, ALockThatKeepsFailingEndsAfterBoundedRetries) {
    LockableMemoryHandle* handle = _allocator->alloc(kMB);
    fill(handle, kMB, 9);
    // Moves the block to the swap file, so that the next lock has to read it from there.
    evictAll();
    const std::vector<int> files = _folder.unnamedFiles();
    ASSERT_EQ(files.size(), 1u);
    // The swap file has no name in the folder, so it is reopened through its descriptor entry in
    // /proc.
    const int fd = open(("/proc/self/fd/" + std::to_string(files[0])).c_str(), O_RDWR);
    std::vector<char> saved(kMB);
    ASSERT_EQ(pread(fd, saved.data(), kMB, 0), static_cast<ssize_t>(kMB));
    // The file is emptied after its bytes were saved, which makes every attempt to read the block
    // back fail.
    ASSERT_EQ(ftruncate(fd, 0), 0);

    // With a handler that always reports success, the retry limit is what ends the lock. Being in
    // scope is enough for it to be called.
    BoastingHandler boaster;
    {
        LogCapture capture;
        EXPECT_EQ(_allocator->lock(handle, true), nullptr);
        EXPECT_EQ(boaster.calls, ManagedMemoryAllocator::kMaxLockRetries);
        EXPECT_TRUE(logged(capture, "FAILED TO LOCK DATA: NM_ERROR_OUTOFMEMORY"));
        EXPECT_TRUE(logged(capture, "ImageMemoryManager::lock: Called new handler"));
        EXPECT_TRUE(logged(capture, "Memory manager could not lock the handle"));
    }
    // Putting the bytes back shows that the failed lock did not give up the block: the same handle
    // can be read again.
    ASSERT_EQ(pwrite(fd, saved.data(), kMB, 0), static_cast<ssize_t>(kMB));
    close(fd);
    EXPECT_TRUE(holds(handle, kMB, 9)) << "nothing was lost";
    _allocator->free(handle);
}

TEST_F(ManagedMemoryAllocatorTest, ForeignHandlesAreReported) {
    LogCapture capture;
    // A handle that was never given a manager object. Locking and unlocking it report the same
    // condition, hence the count of 2.
    ManagedMemoryAllocator::MemoryHandle empty;
    EXPECT_EQ(_allocator->lock(&empty, false), nullptr);
    _allocator->unlock(&empty);
    EXPECT_EQ(countReports(capture, "memHandle->_mManagerHandle"), 2);
    // A null handle fails two checks in turn, and both are reported.
    _allocator->free(nullptr);
    EXPECT_EQ(countReports(capture, "handle"), 1);
    EXPECT_EQ(countReports(capture, "dynamic_cast<MemoryHandle*>(handle) != 0"), 1);
    EXPECT_EQ(_allocator->memoryUsage(nullptr), 0u);
}

TEST(MemoryManagerInitializerTest, BuffersLeftAtReleaseKeepTheManagerRunning) {
    // The count of objects still held is the process's: other tests' must not be in it.
    imaging_testing::runInFreshProcess([] {
        SwapFolder folder;
        ManagedMemoryAllocator::setPhysicalLimit(1);
        ManagedMemoryAllocator::setSwapPath(
            lumo::text::FastString<char>(folder.path().c_str(), lumo::text::MrmCopy));
        auto* allocator = new ManagedMemoryAllocator;
        // The concrete type is needed later, when the manager object has to be reached without the
        // allocator.
        auto* handle = static_cast<ManagedMemoryAllocator::MemoryHandle*>(allocator->alloc(kMB));
        void* data = allocator->lock(handle, false);
        std::memset(data, 1, kMB);
        allocator->unlock(handle);
        evictAll();
        // Eviction is followed by a limit of 2 MB, which gives the 1 MB block room to come back.
        nmSetPhysicalLimit(2);
        // Reading brings the block into memory while its swap copy stays valid, which is why the
        // message below counts 1 MB in memory and 1 MB on disk.
        ASSERT_NE(allocator->lock(handle, true), nullptr);
        allocator->unlock(handle);
        {
            LogCapture capture;
            // Deleting the allocator would normally release the manager, but the object still held
            // prevents it.
            delete allocator;
            EXPECT_TRUE(
                logged(capture,
                       "Unable to release MemoryManager as 1 objects (1 MB, 1 MB on disk) are "
                       "still held"));
            EXPECT_EQ(countReports(capture, "false"), 1);
        }
        EXPECT_EQ(nmGetStatus(handle->_mManagerHandle), NM_OBJECT_IN_MEMORY) << "still running";
        // With the allocator gone, the manager object and its handle are freed by hand, and then
        // the manager can shut down.
        EXPECT_EQ(nmFree(handle->_mManagerHandle), NM_SUCCESS);
        delete handle;
        nmShutdown();
    });
}
