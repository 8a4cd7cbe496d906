/*
 * Checks a locker for file system paths, in which a lock on a folder also conflicts with locks
 * below it. Holder threads take a lock and keep it while the test thread watches whether others
 * are granted. Since waiting cannot be observed directly, a probe read shows when a request has
 * joined the queue. The third argument of fsLock, when true, makes it return false instead of
 * waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "common/libs/stdlib/filesystem/FSLocker.h"
#include "common/libs/stdlib/tests/filesystem/PathText.h"
#include "common/libs/stdlib/tests/util/Reports.h"

namespace fsys = lumo::filesystem;
using lumo::filesystem::FSLockRead;
using lumo::filesystem::FSLockWrite;
typedef lumo::filesystem::Path Path;

namespace {

// Upper limit for things that must happen, so a slow machine does not fail a test. The short 20 ms
// waits are for grants that must not happen.
const auto kPatience = std::chrono::seconds(10);

// Each test uses its own top folder, so tests do not see each other's locks.
class FSLocker : public ::testing::Test {
protected:
    // Waits until some queued request keeps a compatible read of `probe` from being granted:
    // the locker lets nobody without a write lock overtake an earlier conflicting waiter.
    static void waitUntilQueuedBehind(const char* probe) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (fsys::fsLock(P(probe), FSLockRead, true)) {
            fsys::fsUnlock(P(probe));
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no request queued";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A thread that locks, reports the grant and holds the lock until released.
    struct Holder {
        Holder(const char* path, fsys::FSLockMode mode) {
            // Started in the constructor body, when the promises the thread uses have been built.
            // Only the pointer to the path is captured, so the text must outlive the thread.
            thread = std::thread([this, path, mode] {
                fsys::FilesystemScopedLock lock(P(path), mode);
                granted.set_value();
                release.get_future().wait();
            });
        }
        ~Holder() {
            // A promise can be set only once; a second set_value throws, so an earlier unlock is
            // remembered.
            if (!released) {
                release.set_value();
            }
            // Returns only after the thread got its lock, so whatever conflicts with it has to be
            // unlocked before a Holder is destroyed.
            thread.join();
        }
        bool grantedWithin(std::chrono::milliseconds time) {
            return grantedFuture.wait_for(time) == std::future_status::ready;
        }
        // Only signals the thread, which drops the lock a little later. Callers wait for the
        // effect with grantedWithin on another Holder.
        void unlock() {
            released = true;
            release.set_value();
        }

        std::promise<void> granted;
        std::future<void> grantedFuture = granted.get_future();
        std::promise<void> release;
        bool released = false;
        std::thread thread;
    };
};

}  // namespace

TEST_F(FSLocker, ReadersShareAndAWriterWaitsForAllOfThem) {
    Holder reader1("/r/file", FSLockRead);
    Holder reader2("/r/file", FSLockRead);
    ASSERT_TRUE(reader1.grantedWithin(kPatience));
    ASSERT_TRUE(reader2.grantedWithin(kPatience));
    Holder writer("/r/file", FSLockWrite);
    waitUntilQueuedBehind("/r/file");
    reader1.unlock();
    // One reader is left, which is enough to keep the writer out.
    EXPECT_FALSE(writer.grantedWithin(std::chrono::milliseconds(20)));
    reader2.unlock();
    EXPECT_TRUE(writer.grantedWithin(kPatience));
}

TEST_F(FSLocker, WritingAFolderWaitsForLocksBelowIt) {
    ASSERT_TRUE(fsys::fsLock(P("/w/a/b"), FSLockRead, false));
    // A sibling does not conflict, even for writing.
    EXPECT_TRUE(fsys::fsLock(P("/w/a/c"), FSLockWrite, true));
    // w//a means the same path as /w/a, so the two locks below it refuse this request.
    EXPECT_FALSE(fsys::fsLock(P("w//a"), FSLockWrite, true));
    Holder writer("/w/a", FSLockWrite);
    EXPECT_FALSE(writer.grantedWithin(std::chrono::milliseconds(20)));
    fsys::fsUnlock(P("/w/a/b"), P("/w/a/c"));
    EXPECT_TRUE(writer.grantedWithin(kPatience));
}

TEST_F(FSLocker, LaterReadersQueueBehindAWaitingWriter) {
    ASSERT_TRUE(fsys::fsLock(P("/f/a/x"), FSLockRead, false));
    Holder writer("/f/a", FSLockWrite);
    waitUntilQueuedBehind("/f/a/b");
    // Nobody holds a lock that conflicts with this read; it waits only because the writer came
    // first. Without that rule, a stream of readers could keep a writer out forever.
    Holder reader("/f/a/b", FSLockRead);
    EXPECT_FALSE(reader.grantedWithin(std::chrono::milliseconds(20)));
    fsys::fsUnlock(P("/f/a/x"));
    ASSERT_TRUE(writer.grantedWithin(kPatience));
    EXPECT_FALSE(reader.grantedWithin(std::chrono::milliseconds(20)));
    writer.unlock();
    EXPECT_TRUE(reader.grantedWithin(kPatience));
}

TEST_F(FSLocker, RequestsThatConflictWithThemselvesAreRefused) {
    {
        // f.xml.tmp begins with the text of f.xml but is not below it, so one request may write
        // both.
        fsys::FilesystemScopedLock both(P("/s/x/f.xml"), FSLockWrite, P("/s/x/f.xml.tmp"),
                                        FSLockWrite);
        EXPECT_FALSE(fsys::fsLock(P("/s/x/f.xml.tmp"), FSLockRead, true));
    }
    std::string message;
    try {
        // Writing a folder and reading a file below it conflict within the same request, which
        // could never be granted. If nothing is thrown, message stays empty and the comparison
        // fails.
        fsys::fsLock(P("/s/x"), FSLockWrite, P("/s/x/f.xml"), FSLockRead, false);
    } catch (const fsys::FSException& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Incorrect lock request");
    EXPECT_THROW(fsys::fsLock(P("/s/y"), FSLockWrite, P("/s/y"), FSLockWrite, false),
                 fsys::FSException);
    // Nothing of the refused requests stayed locked.
    EXPECT_TRUE(fsys::fsLock(P("/s"), FSLockWrite, true));
    fsys::fsUnlock(P("/s"));
}

TEST_F(FSLocker, ExcludedPathsLockNothing) {
    fsys::doNotLock(P("/e/cache"));
    ASSERT_TRUE(fsys::fsLock(P("/e/cache/a"), FSLockWrite, true));
    // The same write lock is granted twice and does not block its parent either, so only /e needs
    // unlocking at the end.
    EXPECT_TRUE(fsys::fsLock(P("/e/cache/a"), FSLockWrite, true));
    EXPECT_TRUE(fsys::fsLock(P("/e"), FSLockWrite, true));
    fsys::fsUnlock(P("/e"));
}

TEST_F(FSLocker, ScopedLocksSignalAroundTheUnlockAndExistingOnesAreReused) {
    int before = 0;
    int after = 0;
    fsys::PathLockPtr lock =
        fsys::aquirePathLock(P("/p/f"), FSLockWrite, true, fsys::PathLockPtr());
    ASSERT_TRUE(lock);
    // When a lock is passed in, the same object comes back and the requested path is ignored.
    EXPECT_EQ(fsys::aquirePathLock(P("/other"), FSLockWrite, true, lock), lock);
    // A refused attempt gives a null pointer instead of an exception.
    EXPECT_FALSE(fsys::aquirePathLock(P("/p/f"), FSLockRead, true, fsys::PathLockPtr()));
    struct Counter {
        static void add(int* n) { ++*n; }
    };
    lock->beforeUnlock().connect(lumo::util::bind(&Counter::add, &before));
    lock->afterUnlock().connect(lumo::util::bind(&Counter::add, &after));
    // Drops the last pointer, which unlocks the path and fires each signal once.
    lock = fsys::PathLockPtr();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(fsys::fsLock(P("/p/f"), FSLockWrite, true));
    fsys::fsUnlock(P("/p/f"));
}

TEST_F(FSLocker, UnlockingAPathNobodyLockedReleasesTheOthersAndWakesWaiters) {
    ASSERT_TRUE(fsys::fsLock(P("/u/held"), FSLockRead, false));
    Holder waiter("/u/held", FSLockWrite);
    waitUntilQueuedBehind("/u/held/x");
    LogCapture capture;
    // The unknown path comes first on purpose: the error it causes must not stop the second path
    // from being released and its waiter from being woken.
    fsys::fsUnlock(P("/u/never"), P("/u/held"));
    EXPECT_EQ(countReports(capture, "0"), 1);
    bool logged = false;
    for (const LogCapture::Line& line : capture.lines) {
        logged |= line.level == lumo::debug::ERROR && line.text == "try to unlock non-locked path";
    }
    EXPECT_TRUE(logged);
    const bool granted = waiter.grantedWithin(kPatience);
    EXPECT_TRUE(granted);
    // If the waiter was not woken, the lock is released by hand; otherwise its destructor would
    // wait forever in join.
    if (!granted) {
        fsys::fsUnlock(P("/u/held"));
    }
}

TEST_F(FSLocker, ManyThreadsWritingOneFileNeverOverlap) {
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // Both files are locked by one request, as when a document is written to a
                // temporary file beside it.
                fsys::FilesystemScopedLock lock(P("/m/doc.xml"), FSLockWrite, P("/m/doc.xml.tmp"),
                                                FSLockWrite);
                // fetch_add returns the count before the increment, so anything but 0 means
                // another thread is inside at the same time. The atomics keep the counting valid
                // even if the lock fails.
                if (inside.fetch_add(1) != 0) {
                    overlaps.fetch_add(1);
                }
                inside.fetch_sub(1);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(overlaps.load(), 0);
}
