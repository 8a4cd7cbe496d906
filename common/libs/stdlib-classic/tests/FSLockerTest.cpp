#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib-classic/filesystem/FSException.h"
#include "common/libs/stdlib-classic/filesystem/FSLocker.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

namespace {

namespace fs = lumo::filesystem;
using lumo::text::FastString;

FastString<char> P(const char* path) {
    return FastString<char>(path);
}

// Runs a lock request on another thread and tells whether it has been granted.
class Contender {
public:
    Contender(const char* path, fs::FSLockMode mode)
        : _thread([this, path, mode] {
              fs::FilesystemScopedLock lock(P(path), mode);
              _granted = true;
              while (!_release) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~Contender() {
        _release = true;
        _thread.join();
    }
    // Waits a while for the grant.
    bool granted(int milliseconds = 200) {
        for (int i = 0; i < milliseconds && !_granted; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return _granted;
    }
    void release() { _release = true; }

private:
    std::atomic<bool> _granted{false};
    std::atomic<bool> _release{false};
    std::thread _thread;
};

TEST(FSLockerTest, ReadersShareAndAWriterWaitsForThemAll) {
    Contender reader1("/t1/file", fs::FSLockRead);
    Contender reader2("/t1/file", fs::FSLockRead);
    ASSERT_TRUE(reader1.granted());
    ASSERT_TRUE(reader2.granted());
    Contender writer("/t1/file", fs::FSLockWrite);
    EXPECT_FALSE(writer.granted(50));
    reader1.release();
    EXPECT_FALSE(writer.granted(50));
    reader2.release();
    EXPECT_TRUE(writer.granted(2000));
}

TEST(FSLockerTest, FoldersAreHeldForReading) {
    {
        fs::FilesystemScopedLock folder(P("/t2/a"), fs::FSLockWrite);
        EXPECT_FALSE(fs::fsLock(P("/t2/a/b"), fs::FSLockRead, true));
    }
    {
        fs::FilesystemScopedLock folder(P("/t2/a"), fs::FSLockRead);
        EXPECT_TRUE(fs::fsLock(P("/t2/a/b"), fs::FSLockWrite, true));
        fs::fsUnlock(P("/t2/a/b"));
    }
    // Paths are split into names: these all name one node, ".." is a name.
    fs::FilesystemScopedLock held(P("//t2/x/"), fs::FSLockWrite);
    EXPECT_FALSE(fs::fsLock(P("t2/x"), fs::FSLockRead, true));
    fs::FilesystemScopedLock other(P("/t2/z"), fs::FSLockWrite);
    EXPECT_TRUE(fs::fsLock(P("/t2/y/../z"), fs::FSLockWrite, true));
    fs::fsUnlock(P("/t2/y/../z"));
}

TEST(FSLockerTest, WaitersAreServedInArrivalOrder) {
    Contender reader("/t3/a/b", fs::FSLockRead);
    ASSERT_TRUE(reader.granted());
    Contender writer("/t3/a", fs::FSLockWrite);
    EXPECT_FALSE(writer.granted(50));
    // Nothing held conflicts with this one, but the queued writer does.
    Contender late("/t3/a/c", fs::FSLockRead);
    EXPECT_FALSE(late.granted(50));
    EXPECT_FALSE(fs::fsLock(P("/t3/a/c"), fs::FSLockRead, true));
    reader.release();
    EXPECT_TRUE(writer.granted(2000));
    EXPECT_FALSE(late.granted(50));
    writer.release();
    EXPECT_TRUE(late.granted(2000));
}

TEST(FSLockerTest, SelfContradictingRequestsAreRefused) {
    EXPECT_THROW(
        fs::FilesystemScopedLock(P("/t4/a"), fs::FSLockWrite, P("/t4/a/b"), fs::FSLockRead),
        fs::FSException);
    EXPECT_THROW(
        fs::FilesystemScopedLock(P("/t4/a/b"), fs::FSLockRead, P("/t4/a"), fs::FSLockWrite),
        fs::FSException);
    try {
        fs::fsLock(P("/t4/a"), fs::FSLockWrite, P("/t4/a"), fs::FSLockWrite, true);
        FAIL();
    } catch (const fs::FSException& e) {
        EXPECT_STREQ(e.what(), "Incorrect lock request");
    }
    // Nothing was left locked by the refused requests.
    EXPECT_TRUE(fs::fsLock(P("/t4/a"), fs::FSLockWrite, true));
    fs::fsUnlock(P("/t4/a"));
    fs::FilesystemScopedLock reads(P("/t4/a"), fs::FSLockRead, P("/t4/a/b"), fs::FSLockRead);
}

TEST(FSLockerTest, TryOnlyLeavesNoWaiterBehind) {
    fs::FilesystemScopedLock held(P("/t5/a"), fs::FSLockWrite);
    std::atomic<bool> result(true);
    std::thread other([&] { result = fs::fsLock(P("/t5/a"), fs::FSLockRead, true); });
    other.join();
    EXPECT_FALSE(result);
    // A queued waiter would block this unrelated request of another thread.
    std::thread unrelated([&] { result = fs::fsLock(P("/t5/b"), fs::FSLockRead, true); });
    unrelated.join();
    EXPECT_TRUE(result);
    std::thread cleanup([] { fs::fsUnlock(P("/t5/b")); });
    cleanup.join();
}

TEST(FSLockerTest, ExcludedSubtreesAreNeverLocked) {
    fs::doNotLock(P("/t6/free"));
    fs::FilesystemScopedLock first(P("/t6/free/x"), fs::FSLockWrite);
    EXPECT_TRUE(fs::fsLock(P("/t6/free/x"), fs::FSLockWrite, true));
    fs::fsUnlock(P("/t6/free/x"));
}

TEST(FSLockerTest, AquireReturnsTheExistingLockAndSignalsAroundUnlock) {
    std::vector<int> order;
    {
        auto lock = fs::aquirePathLock(P("/t7/a"), fs::FSLockWrite, false,
                                       lumo::util::SharedPtr<fs::FilesystemScopedLock>());
        ASSERT_TRUE(lock);
        lock->beforeUnlock.connect([&] {
            order.push_back(1);
            EXPECT_FALSE(fs::fsLock(P("/t7/a"), fs::FSLockRead, true) &&
                         (fs::fsUnlock(P("/t7/a")), true));
        });
        lock->afterUnlock.connect([&] { order.push_back(2); });
        auto same = fs::aquirePathLock(P("/t7/other"), fs::FSLockRead, false, lock);
        EXPECT_EQ(same.get(), lock.get());
        auto none = fs::aquirePathLock(P("/t7/a"), fs::FSLockRead, true,
                                       lumo::util::SharedPtr<fs::FilesystemScopedLock>());
        EXPECT_FALSE(none);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(fs::fsLock(P("/t7/a"), fs::FSLockRead, true));
    fs::fsUnlock(P("/t7/a"));
}

// Node lookups of many threads wait on a lock, not in 10 ms sleeps per try.
TEST(FSLockerTest, ContentionCostsNoSleeps) {
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            const FastString<char> path(("/t9/shared/" + std::to_string(t)).c_str());
            for (int i = 0; i < 500; ++i) {
                fs::FilesystemScopedLock lock(path, fs::FSLockWrite);
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}

TEST(FSLockerTest, UnlockingAnUnlockedPathIsReported) {
    CollectingLogWriter log;
    fs::fsUnlock(P("/t8/never"));
    EXPECT_TRUE(log.contains("try to unlock non-locked path"));
}

}  // namespace
