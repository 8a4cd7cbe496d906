/*
 * Checks mutual exclusion through ScopedLock and the time-outs of ConditionVariable. A ScopedLock
 * takes the mutex at once unless it is built with false, and it keeps track of whether it holds
 * it. Waits release the mutex while they sleep and hold it again on return. Durations are measured
 * with the steady clock, so the last test can shift the wall clock without disturbing its own
 * measurement.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "WallClock.h"
#include "common/libs/stdlib/tests/thread/Elapsed.h"
#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"

using namespace lumo::thread;

TEST(Mutex, ScopedLocksExcludeEachOther) {
    Mutex mutex;
    long shared = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                ScopedLock<Mutex> lock(mutex);
                // A plain read followed by a write: without exclusion, updates would get lost and
                // the sum would fall short of 8 * 10000.
                shared = shared + 1;
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(shared, 80000);
}

TEST(Mutex, TryLockFailsWhileHeldElsewhere) {
    Mutex mutex;
    ScopedLock<Mutex> held(mutex);
    std::thread other([&] {
        ScopedLock<Mutex> lock(mutex, false);
        EXPECT_FALSE(lock.tryLock());
        EXPECT_FALSE(lock.locked());
    });
    // Joining before the unlock ensures that the attempt was made while the mutex was still held.
    other.join();
    held.unlock();
    ScopedLock<Mutex> again(mutex, false);
    EXPECT_TRUE(again.tryLock());
}

TEST(Mutex, ScopedLockMisuseIsReportedAndSurvived) {
    LogCapture capture;
    Mutex mutex;
    ScopedLock<Mutex> lock(mutex, false);
    lock.unlock();
    EXPECT_EQ(countReports(capture, "_locked"), 1);
    lock.lock();
    // The refused call must leave the lock as it was, which the last check confirms.
    EXPECT_FALSE(lock.tryLock());
    EXPECT_EQ(countReports(capture, "!_locked"), 1);
    EXPECT_TRUE(lock.locked());
}

TEST(Condition, TimedWaitWithoutNotificationTimesOut) {
    Mutex mutex;
    ConditionVariable condition;
    ScopedLock<Mutex> lock(mutex);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(condition.timedWait(lock, 0.25));
    const double waited = secondsSince(start);
    // Allows 10 ms below the requested 0.25 s; the upper bound is wide to tolerate a busy machine.
    EXPECT_GE(waited, 0.24);
    EXPECT_LT(waited, 1.0);
    EXPECT_TRUE(lock.locked());
    // A negative time-out counts as already expired and also returns false.
    EXPECT_FALSE(condition.timedWait(lock, -5.0));
}

TEST(Condition, NotifyWakesAWaiter) {
    Mutex mutex;
    ConditionVariable condition;
    bool ready = false;
    std::thread notifier([&] {
        ScopedLock<Mutex> lock(mutex);
        ready = true;
        condition.notify_all();
    });
    {
        ScopedLock<Mutex> lock(mutex);
        // If the notifier runs first, ready is already true and no wait takes place, so its
        // notification cannot be missed. The loop also covers a wake-up that comes before ready is
        // set.
        while (!ready) {
            ASSERT_TRUE(condition.timedWait(lock, 10.0));
        }
    }
    notifier.join();
}

// A change of the wall clock neither shortens nor stretches a time-out.
TEST(Condition, TimedWaitIgnoresWallClockChanges) {
    // Both directions are needed: a wait tied to the wall clock would end early with one shift and
    // be stretched by the other.
    for (long shift : {-3600L, 3600L}) {
        ShiftedWallClock clock(shift);
        Mutex mutex;
        ConditionVariable condition;
        // Atomic because the rescuer polls it without holding the mutex.
        std::atomic<bool> done{false};
        // Rescues a wait that was stretched, so that the test fails instead of hanging.
        std::thread rescuer([&] {
            const auto start = std::chrono::steady_clock::now();
            while (!done && secondsSince(start) < 3.0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ScopedLock<Mutex> lock(mutex);
            condition.notify_all();
        });
        {
            ScopedLock<Mutex> lock(mutex);
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(condition.timedWait(lock, 0.3)) << "shift " << shift;
            const double waited = secondsSince(start);
            EXPECT_GE(waited, 0.29) << "shift " << shift;
            // A wait that only the rescuer ended would last about 3 s and so exceed this bound.
            EXPECT_LT(waited, 1.5) << "shift " << shift;
        }
        done = true;
        // The lock's scope has to end before this join, as the rescuer takes the mutex before it
        // finishes.
        rescuer.join();
    }
}
