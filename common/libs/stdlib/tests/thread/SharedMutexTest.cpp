/*
 * Checks that readers share the mutex, that a writer excludes everyone else, and that lock objects
 * used in the wrong order are reported without upsetting the mutex. The first tests stage one
 * blocked thread and look at a flag that it sets once inside. A stress test then mixes both lock
 * kinds on eight threads and counts broken exclusions instead of asserting inside the loops.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/thread/SharedMutex.h"

using lumo::thread::SharedMutex;

namespace {

// Gives a blocked thread time to get in too early. A slow machine cannot make the checks after it
// fail, because the flag is expected to be still false there, and the true case is read after a
// join.
void letOthersRun() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace

TEST(SharedMutex, WriterWaitsForEveryReaderInside) {
    SharedMutex mutex;
    std::atomic<bool> writing{false};
    // Held through pointers so that the two read locks can be released at separate moments; with
    // one reader still inside, the writer has to go on waiting.
    auto first = std::make_unique<SharedMutex::ReadLock>(mutex);
    auto second = std::make_unique<SharedMutex::ReadLock>(mutex);
    std::thread writer([&] {
        SharedMutex::WriteLock lock(mutex);
        writing = true;
    });
    letOthersRun();
    EXPECT_FALSE(writing);
    first.reset();
    letOthersRun();
    EXPECT_FALSE(writing);
    second.reset();
    writer.join();
    EXPECT_TRUE(writing);
}

TEST(SharedMutex, ReaderWaitsWhileWriterHoldsTheGate) {
    SharedMutex mutex;
    std::atomic<bool> reading{false};
    SharedMutex::WriteLock write(mutex);
    std::thread reader([&] {
        SharedMutex::DeferredReadLock lock(mutex, false);
        EXPECT_FALSE(lock.tryLock());
        lock.lock();
        reading = true;
    });
    letOthersRun();
    EXPECT_FALSE(reading);
    // The write lock would otherwise last to the end of the test, and the join below would wait
    // forever for the reader.
    write.unlock();
    reader.join();
    EXPECT_TRUE(reading);
}

TEST(SharedMutex, DeferredWriteTryLockFailsWhileAReaderIsInside) {
    SharedMutex mutex;
    SharedMutex::DeferredWriteLock write(mutex, false);
    {
        SharedMutex::ReadLock read(mutex);
        EXPECT_FALSE(write.tryLock());
        EXPECT_FALSE(write.locked());
    }
    EXPECT_TRUE(write.tryLock());
    // The gate is held: no reader gets in.
    SharedMutex::DeferredReadLock read(mutex, false);
    EXPECT_FALSE(read.tryLock());
}

TEST(SharedMutex, ReadersAndWritersOnManyThreadsKeepTheInvariant) {
    SharedMutex mutex;
    std::atomic<int> readers{0};
    std::atomic<int> writers{0};
    std::atomic<int> violations{0};
    long value = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // Picks every fourth round for writing, shifted by thread so that writes and reads
                // mix. Whatever t is, 2000 rounds hold 500 writes, which gives the total of 8 *
                // 500 = 4000 checked at the end.
                if ((i + t) % 4 == 0) {
                    SharedMutex::WriteLock lock(mutex);
                    if (++writers != 1 || readers != 0) {
                        ++violations;
                    }
                    // A plain long on purpose of the check: two writers inside together could lose
                    // an increment and miss the final total.
                    value = value + 1;
                    --writers;
                } else {
                    SharedMutex::ReadLock lock(mutex);
                    ++readers;
                    if (writers != 0) {
                        ++violations;
                    }
                    (void)value;
                    --readers;
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(violations, 0);
    EXPECT_EQ(value, 8 * 500);
}

TEST(SharedMutex, MisusedLockObjectsAreReportedAndKeepTheCountsBalanced) {
    LogCapture capture;
    SharedMutex mutex;
    {
        SharedMutex::ReadLock read(mutex);
        // Three misuses follow: locking a held lock and trying a held lock each report "!_locked",
        // and the second unlock reports "_locked".
        read.lock();
        read.unlock();
        read.unlock();
        SharedMutex::DeferredReadLock deferred(mutex, true);
        EXPECT_FALSE(deferred.tryLock());
    }
    EXPECT_EQ(countReports(capture, "!_locked"), 2);
    EXPECT_EQ(countReports(capture, "_locked"), 1);
    SharedMutex::DeferredWriteLock write(mutex, false);
    // Succeeds only if the misuse above left no reader counted as inside.
    EXPECT_TRUE(write.tryLock());
    write.lock();
    EXPECT_EQ(countReports(capture, "!_locked"), 3);
}
