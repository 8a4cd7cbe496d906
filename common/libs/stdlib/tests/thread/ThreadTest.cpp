/*
 * Checks thread numbering, joining, interruption, sleeping and a few process queries. Threads
 * report back through atomics owned by the test, which therefore joins them or waits for their
 * results before those atomics go out of scope. Time is measured with the steady clock, so that
 * shifting the wall clock does not falsify the measurement itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <set>
#include <vector>

#include "WallClock.h"
#include "common/libs/stdlib/tests/thread/Elapsed.h"
#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/thread/ThreadInterruptedException.h"
#include "common/libs/stdlib/util/Bind.h"

using namespace lumo::thread;
using lumo::util::Function0;

namespace {

void storeThreadId(std::atomic<int>* out) {
    *out = getThreadId();
}

}  // namespace

TEST(Thread, IdsAreSmallStablePerThreadAndNeverReused) {
    const int mine = getThreadId();
    EXPECT_GT(mine, 100);
    EXPECT_EQ(getThreadId(), mine);
    std::set<int> seen{mine};
    int previous = mine;
    for (int i = 0; i < 4; ++i) {
        std::atomic<int> id{0};
        Thread thread(lumo::util::bind(&storeThreadId, &id));
        thread.join();
        // The object still answers with the id after the thread has ended.
        EXPECT_EQ(thread.threadId(), id);
        EXPECT_GT(id, previous);
        EXPECT_TRUE(seen.insert(id).second);
        previous = id;
    }
}

// In a fresh process: the first thread to ask gets 101, the next 102.
TEST(Thread, FirstIdsAre101And102) {
    // The threadsafe style starts the test program anew for the child, which then runs just this
    // test. A plain fork would inherit the ids already handed out by earlier tests, and the first
    // would not be 101.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int first = getThreadId();
            std::atomic<int> second{0};
            Thread thread(lumo::util::bind(&storeThreadId, &second));
            thread.join();
            std::exit(first == 101 && second == 102 && getThreadId() == 101 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Thread, IdsFromManyThreadsAtOnceAreDistinct) {
    constexpr int kThreads = 16;
    // Sized once and not resized afterwards, because the threads write through pointers to its
    // elements.
    std::vector<std::atomic<int>> ids(kThreads);
    std::vector<std::unique_ptr<Thread>> threads;
    for (auto& id : ids) {
        threads.push_back(std::make_unique<Thread>(lumo::util::bind(&storeThreadId, &id)));
    }
    for (auto& t : threads) {
        t->join();
    }
    std::set<int> distinct;
    for (auto& id : ids) {
        distinct.insert(id);
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads));
}

TEST(Thread, SecondJoinReturnsAtOnce) {
    LogCapture capture;
    Thread thread(Function0<void>([] {}));
    thread.join();
    EXPECT_EQ(countReports(capture, "_intThread->joinable()"), 0);
    // Joining again is reported through the log and returns, where a bare std::thread would throw.
    thread.join();
    EXPECT_EQ(countReports(capture, "_intThread->joinable()"), 1);
}

TEST(Thread, InterruptEndsASleep) {
    std::atomic<bool> interrupted{false};
    const auto start = std::chrono::steady_clock::now();
    Thread thread(Function0<void>([&] {
        try {
            Thread::sleep(20.0);
        } catch (const ThreadInterruptedException&) {
            interrupted = true;
        }
    }));
    // May well arrive before the body has reached its sleep, so the request has to stay pending
    // until then. If it were lost, the sleep would last 20 seconds and miss the 5 second limit.
    thread.interrupt();
    thread.join();
    EXPECT_TRUE(interrupted);
    EXPECT_LT(secondsSince(start), 5.0);

    // A body that lets the interruption escape just ends its thread.
    Thread quiet(Function0<void>([] { Thread::sleep(20.0); }));
    quiet.interrupt();
    quiet.join();
}

TEST(Thread, SleepIgnoresWallClockChanges) {
    for (long shift : {-3600L, 3600L}) {
        ShiftedWallClock clock(shift);
        const auto start = std::chrono::steady_clock::now();
        std::atomic<bool> done{false};
        Thread sleeper(Function0<void>([&] {
            try {
                Thread::sleep(0.3);
            } catch (const ThreadInterruptedException&) {
            }
            done = true;
        }));
        // Stops waiting after 3 seconds and lets the interrupt below end the sleeper. A sleep
        // stretched by the clock shift then fails the 1.5 second limit instead of hanging the test
        // for an hour, and one cut short fails the lower limit.
        while (!done && secondsSince(start) < 3.0) {
            Thread::sleep(0.01);
        }
        sleeper.interrupt();
        sleeper.join();
        const double slept = secondsSince(start);
        EXPECT_GE(slept, 0.29) << "shift " << shift;
        EXPECT_LT(slept, 1.5) << "shift " << shift;
    }
}

// The thread may start running after its object is gone.
TEST(Thread, ObjectDestroyedBeforeTheThreadRunsIsSafe) {
    std::atomic<int> finished{0};
    for (int i = 0; i < 200; ++i) {
        Thread thread(Function0<void>([&] { ++finished; }));
    }
    // The thread objects were destroyed without a join, so this wait both proves that all 200
    // bodies ran and keeps the counter alive while they use it.
    while (finished < 200) {
        sleepMs(1);
    }
}

TEST(Thread, ProcessQueries) {
    EXPECT_GE(getNumberOfProcessors(), 1);
    EXPECT_GT(getProcessId(), 0);
    const double now = getTimeStamp();
    EXPECT_GT(now, 1.5e9);
    // These setters return nothing that is checked; the test requires only that they can be
    // called.
    setCurrentThreadPriority(ThreadPriorityLow);
    setCurrentThreadPriority(ThreadPriorityHigh);
    setThreadName("worker");
}
