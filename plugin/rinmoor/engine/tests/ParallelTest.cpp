/*
 * Checks that work handed out in ranges reaches each item exactly once, with range limits fixed by
 * the count and the grain. Count raises one atomic counter per item and does the work in all the
 * tests: directly, nested through RunInner, and through CountReported next to a callback that must
 * run on the calling thread. The counters are read after the call returns, so the tests also
 * depend on the call waiting for its ranges.
 */
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/rinmoor/engine/rinmoor2_parallel.h"

namespace parallel_test {

// Counts how often each item was worked on, and the ranges as they were handed out.
struct Items {
    // Atomics can be neither copied nor moved, so the vector gets its final size here and cannot
    // grow later.
    explicit Items(int count) : times(size_t(count)) {}
    std::vector<std::atomic<int>> times;
    std::atomic<int> badRanges{0};
    int grain = 1;
};

void Count(void* context, int begin, int end) {
    auto* items = static_cast<Items*>(context);
    // Ranges start at multiples of the grain and hold a whole grain except the last.
    if (begin % items->grain != 0 ||
        (end - begin != items->grain && end != int(items->times.size()))) {
        // Ranges may run at the same time, so the tally is atomic; the test reads it after the
        // call.
        ++items->badRanges;
    }
    for (int i = begin; i < end; ++i) {
        ++items->times[size_t(i)];
    }
}

TEST(ParallelTest, EveryItemOnceInFixedRanges) {
    const struct {
        int count, grain;
    } cases[] = {{0, 1}, {1, 1}, {7, 3}, {1000, 1}, {1000, 64}, {5, 100}};
    for (const auto& c : cases) {
        Items items(c.count);
        items.grain = c.grain;
        rinmoor2_forEachRange(c.count, c.grain, Count, &items);
        for (int i = 0; i < c.count; ++i) {
            ASSERT_EQ(items.times[size_t(i)].load(), 1) << c.count << "/" << c.grain << " " << i;
        }
        EXPECT_EQ(items.badRanges.load(), 0) << c.count << "/" << c.grain;
    }
}

// Each outer item spreads 50 inner items of its own, as a tile's parts spread their rows.
struct Nested {
    // Held by pointer because Items contains atomics and cannot be moved when the vector grows.
    std::vector<std::unique_ptr<Items>> inner;
};

void RunInner(void* context, int begin, int end) {
    auto* nested = static_cast<Nested*>(context);
    for (int i = begin; i < end; ++i) {
        // This call starts while its own outer range is still running. If it could only wait for
        // idle threads, outer ranges occupying all of them would never finish.
        rinmoor2_forEachRange(50, 2, Count, nested->inner[size_t(i)].get());
    }
}

TEST(ParallelTest, CallsFromInsideARangeEnd) {
    Nested nested;
    for (int i = 0; i < 64; ++i) {
        nested.inner.push_back(std::make_unique<Items>(50));
        nested.inner.back()->grain = 2;
    }
    rinmoor2_forEachRange(64, 1, RunInner, &nested);
    for (const auto& items : nested.inner) {
        for (const std::atomic<int>& t : items->times) {
            ASSERT_EQ(t.load(), 1);
        }
    }
}

struct Reported {
    Items items{40};
    std::thread::id caller = std::this_thread::get_id();
    std::vector<int> ended = std::vector<int>(40, 0);
    int otherThread = 0;
    // Far more than the 40 possible calls, so by default the callback never asks to stop.
    int stopAfter = 1 << 30;
    int calls = 0;
};

int Ended(void* context, int begin, int end) {
    auto* r = static_cast<Reported*>(context);
    // The comparison adds 0 or 1. The fields changed here are plain, not atomic, which is enough
    // as long as all reports arrive on one thread.
    r->otherThread += std::this_thread::get_id() != r->caller;
    for (int i = begin; i < end; ++i) {
        ++r->ended[size_t(i)];
        // Reported only once it was worked on.
        EXPECT_EQ(r->items.times[size_t(i)].load(), 1);
    }
    // Nonzero means go on and zero means stop. With stopAfter = 1 the first call returns 1 < 1,
    // which is 0, and no second report may follow.
    return ++r->calls < r->stopAfter;
}

void CountReported(void* context, int begin, int end) {
    Count(&static_cast<Reported*>(context)->items, begin, end);
}

TEST(ParallelTest, ReportsEachRangeOnTheCallingThread) {
    Reported all;
    rinmoor2_forEachRangeReporting(40, 1, CountReported, Ended, &all);
    EXPECT_EQ(all.ended, std::vector<int>(40, 1));
    EXPECT_EQ(all.otherThread, 0);

    Reported stopped;
    stopped.stopAfter = 1;
    rinmoor2_forEachRangeReporting(40, 1, CountReported, Ended, &stopped);
    EXPECT_EQ(stopped.calls, 1);
}

}  // namespace parallel_test
