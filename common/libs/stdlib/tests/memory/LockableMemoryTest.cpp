/*
 * Tests allocators that hand out opaque handles, which are locked to reach the bytes, unlocked and
 * then freed. A heap allocator does the real work, a switching one picks between two allocators by
 * request size, and a logging one wraps another and keeps running totals. A handle goes back to
 * the allocator that issued it, because the upper layers expect handles of their own type. Misuse
 * and leftovers are observed through captured log lines, so a capture must be alive before the
 * call it watches.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/libs/stdlib/memory/LockableMemoryAllocatorLogger.h"
#include "common/libs/stdlib/memory/SwitchedLockableMemoryAllocator.h"
#include "common/libs/stdlib/memory/SystemHeapMemoryAllocator.h"
#include "common/libs/stdlib/tests/util/Reports.h"

using namespace lumo::memory;
using lumo::util::SharedPtr;

namespace {

// Counts the requests that reach it and hands them to a heap allocator.
class CountingAllocator : public SystemHeapMemoryAllocator {
public:
    LockableMemoryHandle* alloc(uint64_t numBytes) override {
        // Counting comes before the decision, so a refused request is counted too.
        ++allocations;
        return refuse ? nullptr : SystemHeapMemoryAllocator::alloc(numBytes);
    }
    int allocations = 0;
    bool refuse = false;
};

// A handle type that no allocator here creates, used to make the handle check fail.
class ForeignHandle : public LockableMemoryHandle {};

}  // namespace

TEST(SystemHeapAllocatorTest, ReadLocksNestAndAWriteLockExcludesFurtherLocks) {
    SystemHeapMemoryAllocator heap;
    LockableMemoryHandle* handle = heap.alloc(100);
    ASSERT_NE(handle, nullptr);
    // The 100 requested bytes plus 32 bytes of bookkeeping.
    EXPECT_EQ(heap.memoryUsage(handle), 132u);
    void* data = heap.lock(handle, true);
    EXPECT_EQ(heap.lock(handle, true), data);
    // The state counts readers, so two unlocks are needed before the write lock below is granted.
    EXPECT_EQ(static_cast<SystemHeapMemoryAllocator::MemoryHandle*>(handle)->_lockState, 2);
    heap.unlock(handle);
    heap.unlock(handle);
    EXPECT_EQ(heap.lock(handle, false), data);
    LogCapture capture;
    EXPECT_EQ(heap.lock(handle, true), nullptr);
    EXPECT_EQ(countReports(capture, "false"), 1);
    // One unlock is enough, as the refused read lock took nothing that has to be given back.
    heap.unlock(handle);
    EXPECT_EQ(heap.lock(handle, true), data) << "the unlock ended the write lock";
    heap.unlock(handle);
    heap.free(handle);
}

TEST(ChooseAllocatorTest, SmallAndUnevenSizesGoToTheSecond) {
    struct Case {
        uint64_t size;
        bool second;
    };
    // The rows sit on both sides of the limits: 65535 goes to the second allocator and 65536 to
    // the first; 81920 = 65536 + 16384 stays with the first, while one byte more moves to the
    // second. Zero goes to the first in spite of its size.
    const Case cases[] = {{0, false},           {1, true},       {4096, true},   {65535, true},
                          {65536, false},       {81920, false},  {100000, true}, {102400, true},
                          {131072, false},      {262144, false}, {262143, true}, {1048576, false},
                          {65536 + 16385, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseAllocator::useSecond(c.size), c.second) << c.size;
    }
}

TEST(SwitchedAllocatorTest, ForwardsToTheChosenAllocatorAndChecksHandles) {
    SharedPtr<CountingAllocator> first(new CountingAllocator);
    SharedPtr<CountingAllocator> second(new CountingAllocator);
    SwitchedLockableMemoryAllocator<ChooseAllocator> switched(first, second);

    // 4096 bytes go to the second allocator and 131072 to the first, hence one allocation on each
    // side.
    LockableMemoryHandle* small = switched.alloc(4096);
    LockableMemoryHandle* large = switched.alloc(131072);
    EXPECT_EQ(first->allocations, 1);
    EXPECT_EQ(second->allocations, 1);
    EXPECT_EQ(switched.memoryUsage(small), 4096u + 32u);
    EXPECT_NE(switched.lock(large, false), nullptr);
    switched.unlock(large);

    // There is no fallback: a refusal by the chosen allocator reaches the caller as null, although
    // the first one could still serve the request.
    second->refuse = true;
    EXPECT_EQ(switched.alloc(100), nullptr);

    LogCapture capture;
    ForeignHandle foreign;
    EXPECT_EQ(switched.lock(&foreign, true), nullptr);
    EXPECT_EQ(switched.memoryUsage(nullptr), 0u);
    switched.unlock(&foreign);
    switched.free(nullptr);
    // Two calls pass a foreign handle and two pass null. A dynamic_cast of null yields null, so
    // all four fail the same check.
    EXPECT_EQ(countReports(capture, "dynamic_cast<MemoryHandle*>(handle) != 0"), 4);

    switched.free(small);
    switched.free(large);
}

TEST(ByteSizeTest, ShortForms) {
    struct Case {
        uint64_t bytes;
        const char* text;
    };
    // Bytes turn into KB at 1024, so 1023 stays in bytes. 1536 / 1024 gives 1.5KB, while whole
    // quotients are printed without a decimal.
    const Case cases[] = {{0, "0B"},           {512, "512B"},         {1023, "1023B"},
                          {1024, "1KB"},       {1536, "1.5KB"},       {3221225472ull, "3GB"},
                          {1ull << 40, "1PB"}, {1ull << 50, "1024PB"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(formatByteSize(c.bytes).c_str(), c.text) << c.bytes;
    }
}

TEST(AllocatorLoggerTest, LogsEveryOperationWithItsTotals) {
    LogCapture capture;
    {
        // The logger is destroyed at the end of this scope, so the exact match of four lines also
        // shows that its destructor logs nothing when the totals are back at zero.
        LockableMemoryAllocatorLogger logger(
            SharedPtr<LockableMemoryAllocator>(new SystemHeapMemoryAllocator),
            lumo::text::FastString<char>("img ", lumo::text::MrmCopy), true);
        LockableMemoryHandle* handle = logger.alloc(2048);
        // 32 bytes come from the heap handle and 24 more from the logger's own handle around it;
        // the logged sizes count just the 2048 requested.
        EXPECT_EQ(logger.memoryUsage(handle), 2048u + 32u + 24u);
        logger.lock(handle, true);
        logger.unlock(handle);
        logger.free(handle);
    }
    std::vector<std::string> texts;
    for (const LogCapture::Line& line : capture.lines) {
        texts.push_back(line.text);
    }
    const std::vector<std::string> expected = {
        "img Allocated bytes: 2KB, total: 2KB, locked: 0B",
        "img Locked bytes for reading: 2KB, total: 2KB, locked: 2KB",
        "img Unlocked bytes: 2KB, total: 2KB, locked: 0B",
        "img Freed bytes: 2KB, total: 0B, locked: 0B"};
    EXPECT_EQ(texts, expected);
}

TEST(AllocatorLoggerTest, ReportsFailuresAndLeftHandles) {
    // The test keeps its own reference, so it can switch refusals on and off behind the logger and
    // still use the allocator once the logger is gone.
    SharedPtr<CountingAllocator> base(new CountingAllocator);
    LogCapture capture;
    LockableMemoryHandle* left = nullptr;
    {
        LockableMemoryAllocatorLogger logger(base, lumo::text::FastString<char>(), false);
        base->refuse = true;
        EXPECT_EQ(logger.alloc(77), nullptr);
        base->refuse = false;
        // Left locked and not freed on purpose, so that both totals are above zero when the logger
        // is destroyed and each gives one report.
        left = logger.alloc(10);
        logger.lock(left, false);
    }
    EXPECT_EQ(capture.lines.front().text, "Failed to allocate 77 bytes.");
    EXPECT_EQ(countReports(capture, "_totalBytes == 0"), 1);
    EXPECT_EQ(countReports(capture, "_totalLocked == 0"), 1);
    auto* stacked = static_cast<LockableMemoryAllocatorLogger::MemoryHandle*>(left);
    // The logger can no longer release its handle, so the layers are undone by hand. The wrapper
    // is deleted last because it holds the pointer to the base handle.
    base->unlock(stacked->_baseHandle);
    base->free(stacked->_baseHandle);
    delete stacked;
}
