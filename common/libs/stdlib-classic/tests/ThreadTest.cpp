/*
 * Covers the building blocks below the pool: per-thread scratch buffers, thread identifiers and
 * sleeping, condition variables and mutexes. Results from other threads are collected by joining
 * them or by polling an atomic with a bounded number of tries. Several checks rely on a generous
 * time limit to tell a prompt answer from a missed wake-up or a needless sleep.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/thread/Condition.h"
#include "common/libs/stdlib-classic/thread/ScratchPad.h"
#include "common/libs/stdlib-classic/thread/Thread.h"

namespace {

namespace thread = lumo::thread;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(ScratchPadTest, InlineAndHeapBuffers) {
    thread::ScratchPad pad;
    void* inlineBuffer = pad.getBuffer(10);
    EXPECT_EQ(pad.slotCount(), 8u);
    // Requests up to 1023 bytes share the thread's inline buffer; 1024 is the first size that goes
    // to the heap.
    EXPECT_EQ(pad.getBuffer(1023), inlineBuffer);
    void* heap = pad.getBuffer(1024);
    EXPECT_NE(heap, inlineBuffer);
    // A small request gets the inline buffer again even though the thread now owns a heap buffer
    // too.
    EXPECT_EQ(pad.getBuffer(500), inlineBuffer);
    void* large = pad.getBuffer(4096);
    static_cast<char*>(large)[4095] = 1;  // the sanitizer checks the size
    EXPECT_EQ(pad.getBuffer(800), inlineBuffer);
    // The heap buffer is reused when it is large enough: 2000 bytes fit into the 4096 allocated
    // above.
    EXPECT_EQ(pad.getBuffer(2000), large);
}

TEST(ScratchPadTest, SlotsDoubleAndReleasedSlotsAreTakenOver) {
    thread::ScratchPad pad;
    std::vector<int> ids;
    // Asks for a buffer on a thread of its own and joins it before the results are read. The
    // thread's end alone does not give its slot back, so each call uses up another slot until
    // notifyThreadShutdown is called.
    auto useFromNewThread = [&](unsigned long size) {
        void* got = nullptr;
        int id = 0;
        thread::Thread worker([&] {
            got = pad.getBuffer(size);
            id = thread::getThreadId();
        });
        worker.join();
        ids.push_back(id);
        return got;
    };
    std::vector<void*> buffers;
    for (int i = 0; i < 8; ++i) {
        buffers.push_back(useFromNewThread(10));
    }
    EXPECT_EQ(pad.slotCount(), 8u);
    // The ninth thread finds all eight slots held, and the table doubles to 16.
    useFromNewThread(10);
    EXPECT_EQ(pad.slotCount(), 16u);

    // A released slot goes to the next new thread, with its inline buffer.
    pad.notifyThreadShutdown(ids[2]);
    pad.notifyThreadShutdown(999999);  // holds no slot: nothing changes
    // The same address as before shows that the slot itself was handed over, not a fresh one of
    // the remaining seven.
    EXPECT_EQ(useFromNewThread(10), buffers[2]);
    EXPECT_EQ(pad.slotCount(), 16u);
}

// Contended bookkeeping waits on a lock, not in 10 ms sleeps per try.
TEST(ScratchPadTest, ContentionCostsNoSleeps) {
    thread::ScratchPad pad;
    auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<thread::Thread>> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back(new thread::Thread([&pad] {
            for (int i = 0; i < 5000; ++i) {
                static_cast<char*>(pad.getBuffer(16))[0] = 1;
            }
        }));
    }
    for (auto& worker : workers) {
        worker->join();
    }
    // If each of a thread's 5000 calls slept 10 ms, that thread alone would need 50 seconds, far
    // beyond this limit.
    EXPECT_LT(secondsSince(start), 5.0);
}

TEST(ThreadTest, IdentifiersArePositiveStableAndDistinct) {
    const int mine = thread::getThreadId();
    EXPECT_GT(mine, 0);
    EXPECT_EQ(thread::getThreadId(), mine);
    std::set<int> seen{mine};
    for (int i = 0; i < 4; ++i) {
        int other = 0;
        thread::Thread worker([&] { other = thread::getThreadId(); });
        worker.join();
        EXPECT_GT(other, 0);
        // insert reports false for a value already in the set. Each thread has ended before the
        // next starts, so this also shows that identifiers are not reused here.
        EXPECT_TRUE(seen.insert(other).second);
        EXPECT_EQ(worker.threadId(), other);
    }
}

TEST(ThreadTest, SleepIsInterruptible) {
    std::atomic<bool> interrupted(false);
    auto start = std::chrono::steady_clock::now();
    thread::Thread sleeper([&] {
        try {
            thread::Thread::sleep(10.0);
        } catch (const thread::ThreadInterruptedException&) {
            interrupted = true;
        }
    });
    thread::sleepMs(20);
    sleeper.interrupt();
    sleeper.join();
    EXPECT_TRUE(interrupted);
    // The interrupt has to cut the ten-second sleep short; merely setting a flag for later would
    // exceed this limit.
    EXPECT_LT(secondsSince(start), 5.0);

    start = std::chrono::steady_clock::now();
    // Less than a millisecond must not be turned into a long or endless sleep.
    thread::Thread::sleep(0.0004);
    EXPECT_LT(secondsSince(start), 0.05);
}

TEST(ThreadTest, SecondJoinAsserts) {
    CollectingLogWriter log;
    thread::Thread worker([] {});
    worker.join();
    // The thread is no longer joinable, so this logs the failed check and returns instead of
    // blocking or throwing.
    worker.join();
    EXPECT_TRUE(log.contains("\"_intThread->joinable()\""));
}

TEST(ThreadTest, DestroyedBeforeTheThreadStartsIsSafe) {
    std::atomic<bool> ran(false);
    {
        // Destroying the object without a join leaves the thread running. It captures just ran,
        // which outlives it because the loop below waits, for up to 200 times 5 ms.
        thread::Thread detached([&ran] {
            thread::sleepMs(5);
            ran = true;
        });
    }
    for (int i = 0; i < 200 && !ran; ++i) {
        thread::sleepMs(5);
    }
    EXPECT_TRUE(ran);
}

TEST(ConditionTest, TimedWaitTimesOutOrIsNotified) {
    thread::Mutex mutex;
    thread::ConditionVariable condition;
    {
        thread::ScopedLock<thread::Mutex> lock(mutex);
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(condition.timedWait(lock, 0.2));
        EXPECT_GE(secondsSince(start), 0.19);
        // The lock is held again after a timeout, and the flag has to say so.
        EXPECT_TRUE(mutex.locked());
    }
    EXPECT_FALSE(mutex.locked());

    bool ready = false;
    // Cleared by the notifier while it holds the mutex.
    bool lockedWhileWaiting = true;
    thread::Thread notifier([&] {
        thread::sleepMs(30);
        thread::ScopedLock<thread::Mutex> lock(mutex);
        lockedWhileWaiting = false;
        ready = true;
        condition.notify_one();
    });
    {
        thread::ScopedLock<thread::Mutex> lock(mutex);
        bool woken = true;
        // Rechecks ready after each wake-up, since a condition variable may wake without a
        // notification; a timeout ends the loop with woken false.
        while (!ready && woken) {
            woken = condition.timedWait(lock, 5.0);
        }
        EXPECT_TRUE(woken);
    }
    notifier.join();
    EXPECT_FALSE(lockedWhileWaiting);
}

TEST(ConditionTest, LockValueIsClearedWhileTheHolderWaits) {
    thread::Mutex mutex;
    thread::ConditionVariable condition;
    std::atomic<bool> waiting(false);
    std::atomic<bool> sawUnlocked(false);
    bool done = false;
    thread::Thread waiter([&] {
        thread::ScopedLock<thread::Mutex> lock(mutex);
        // Set while the lock is held, so a cleared flag seen later cannot stem from the time
        // before the waiter locked.
        waiting = true;
        while (!done) {
            condition.wait(lock);
        }
    });
    while (!waiting) {
        thread::sleepMs(1);
    }
    for (int i = 0; i < 500 && !sawUnlocked; ++i) {
        // Reads the flag without locking, because taking the mutex here would change the very
        // state being observed.
        sawUnlocked = !mutex.locked();
        thread::sleepMs(1);
    }
    {
        thread::ScopedLock<thread::Mutex> lock(mutex);
        // Changed under the mutex, so the waiter cannot miss it between testing done and going to
        // sleep.
        done = true;
        condition.notify_all();
    }
    waiter.join();
    EXPECT_TRUE(sawUnlocked);
}

TEST(MutexTest, TryLockAndRecursiveFlag) {
    thread::Mutex mutex;
    EXPECT_TRUE(mutex.tryLock());
    EXPECT_TRUE(mutex.locked());
    bool otherGot = true;
    // Tried from another thread, as trying a plain mutex again on the thread that owns it is
    // undefined for the standard kinds.
    thread::Thread other([&] { otherGot = mutex.tryLock(); });
    other.join();
    EXPECT_FALSE(otherGot);
    mutex.unlock();
    EXPECT_FALSE(mutex.locked());

    thread::RecursiveMutex recursive;
    recursive.lock();
    recursive.lock();
    recursive.unlock();
    EXPECT_FALSE(recursive.locked());  // a flag, not a count
    // Balances the second lock; the mutex was still held although the flag had been cleared.
    recursive.unlock();
}

}  // namespace
