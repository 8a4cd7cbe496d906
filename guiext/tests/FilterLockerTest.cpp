/*
 * Tests how FilterLocker nests read and write locks over one filter holder. The holder's
 * lockCount() shows what is really taken, and the fixture counts the writeUnlocked signals.
 * However deeply locks are nested, the holder is expected to see a single lock.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "guiext/FilterLocker.h"
#include "guiext/tests/HandleTestFilter.h"

namespace lumo::guiext {
namespace lockertest {

using handletest::makeFilter;

struct Fixture {
    Fixture() : holder(makeFilter(4)), locker(new FilterLocker(holder)) {
        locker->writeUnlocked.connect(lumo::util::Function0<void>([this] { ++unlocks; }));
    }
    // Keeps the filter reachable after the locker is gone, and is declared first because the
    // locker is built from it.
    lumo::filtering::SharedFilter holder;
    lumo::util::SharedPtr<FilterLocker> locker;
    int unlocks = 0;
};

TEST(FilterLocker, NestedWriteLocksTakeTheHolderOnceAndAnnounceTheLastRelease) {
    Fixture f;
    {
        FilterLocker::WriteLock a(f.locker);
        FilterLocker::WriteLock b(f.locker);
        FilterLocker::WriteLock c(f.locker);
        EXPECT_EQ(f.holder->lockCount(), 1);
        EXPECT_EQ(a.filter(), c.filter());
        c.unlock();
        b.unlock();
        // Lock a is still held here; it ends with the scope, and only then is the signal sent.
        EXPECT_EQ(f.unlocks, 0);
    }
    EXPECT_EQ(f.unlocks, 1);
    EXPECT_EQ(f.holder->lockCount(), 0);
}

TEST(FilterLocker, ReadInsideWriteUsesTheWriteLock) {
    Fixture f;
    FilterLocker::WriteLock write(f.locker);
    {
        FilterLocker::ReadLock read(f.locker);
        EXPECT_EQ(read.filter(), write.filter());
        EXPECT_EQ(f.holder->lockCount(), 1);
    }
    EXPECT_EQ(f.holder->lockCount(), 1);
    EXPECT_EQ(f.unlocks, 0);
    write.unlock();
    EXPECT_EQ(f.holder->lockCount(), 0);
}

// The shared lock is dropped for the exclusive one and is back before writeUnlocked runs, so
// a slot of it may lock again.
TEST(FilterLocker, WriteInsideReadUpgradesAndRestoresTheSharedLock) {
    Fixture f;
    int countInSlot = -1;
    f.locker->writeUnlocked.connect(
        lumo::util::Function0<void>([&] { countInSlot = f.holder->lockCount(); }));
    FilterLocker::ReadLock outer(f.locker);
    FilterLocker::ReadLock inner(f.locker);
    EXPECT_EQ(outer.filter(), inner.filter());
    EXPECT_EQ(f.holder->lockCount(), 1);
    {
        FilterLocker::WriteLock write(f.locker);
        EXPECT_EQ(f.holder->lockCount(), 1);
    }
    // The 1 seen in the slot is the restored shared lock; the 1 inside the scope above was the
    // exclusive one.
    EXPECT_EQ(countInSlot, 1);
    inner.unlock();
    EXPECT_EQ(f.holder->lockCount(), 1);
    outer.unlock();
    EXPECT_EQ(f.holder->lockCount(), 0);
}

TEST(FilterLocker, DestroyedWhileLockedReportsAndReleasesTheHolder) {
    Fixture f;
    LogCapture log;
    // Called without a guard object, so nothing releases this lock before the locker is destroyed
    // two lines down.
    f.locker->lockRead();
    EXPECT_EQ(f.holder->lockCount(), 1);
    f.locker = lumo::util::SharedPtr<FilterLocker>();
    EXPECT_TRUE(log.contains("FilterLocker destroyed while locks are still being held"));
    EXPECT_EQ(f.holder->lockCount(), 0);
}

}  // namespace lockertest
}  // namespace lumo::guiext
