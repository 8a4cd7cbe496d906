#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/libs/stdlib/thread/Atomic.h"

using namespace lumo::thread;

namespace {

template <class F>
void runOnThreads(int count, F body) {
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t) {
        threads.emplace_back(body, t);
    }
    for (auto& t : threads) {
        t.join();
    }
}

}  // namespace

TEST(Atomic, OperationsReturnTheNewValue) {
    volatile int v = 6;
    EXPECT_EQ(atomicIncrementAcquire(&v), 7);
    EXPECT_EQ(atomicDecrementRelease(&v), 6);
    EXPECT_EQ(atomicAdd(&v, -10), -4);
    EXPECT_EQ(atomicAnd(&v, 0xff), 0xfc);
    EXPECT_EQ(atomicOr(&v, 0x103), 0x1ff);
    EXPECT_EQ(atomicLoad(&v), 0x1ff);
    EXPECT_EQ(atomicExchange(&v, 3), 0x1ff);
    EXPECT_EQ(v, 3);
    AtomicCounter counter(5);
    EXPECT_EQ(counter.inc(), 6);
    EXPECT_EQ(counter.dec(), 5);
    EXPECT_EQ(static_cast<int>(counter), 5);
}

TEST(Atomic, CompareAndExchangeReturnsExpectedExactlyWhenItStored) {
    struct Case {
        int start, expected, desired, result, after;
    };
    const Case cases[] = {
        {4, 4, 9, 4, 9},
        {4, 5, 9, 4, 4},
        {0, 0, 0, 0, 0},
        {-1, 1, 2, -1, -1},
    };
    for (const Case& c : cases) {
        volatile int v = c.start;
        EXPECT_EQ(atomicCompareAndExchange(&v, c.expected, c.desired), c.result);
        EXPECT_EQ(v, c.after);
    }
}

TEST(Atomic, ConcurrentUpdatesLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kSteps = 20000;
    volatile int sum = 0;
    volatile int bits = 0;
    volatile int casSum = 0;
    AtomicCounter counter;
    runOnThreads(kThreads, [&](int t) {
        for (int i = 0; i < kSteps; ++i) {
            atomicAdd(&sum, 2);
            counter.inc();
            int seen = atomicLoad(&casSum);
            while (atomicCompareAndExchange(&casSum, seen, seen + 1) != seen) {
                seen = atomicLoad(&casSum);
            }
        }
        atomicOr(&bits, 1 << t);
        atomicAnd(&bits, ~(1 << (t + 8)));
    });
    EXPECT_EQ(sum, 2 * kThreads * kSteps);
    EXPECT_EQ(static_cast<int>(counter), kThreads * kSteps);
    EXPECT_EQ(casSum, kThreads * kSteps);
    EXPECT_EQ(bits, 0xff);
}
