/*
 * Tests pools that carve lockable pieces out of one larger block, and a growable set of such
 * pools. A piece is reached through its handle, and its address is valid only between lock and
 * unlock, because the pool may move pieces to close gaps. The helpers therefore lock, write or
 * check a pattern, and unlock again. Offsets and the free pointer show where pieces lie, while the
 * patterns show that moved data survived. Most sizes are chosen so that a piece and its 64-byte
 * alignment reserve make a round number.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "common/libs/stdlib/memory/PooledLockableMemory.h"
#include "common/libs/stdlib/memory/SystemHeapMemoryAllocator.h"
#include "common/libs/stdlib/tests/util/Reports.h"

using lumo::memory::GrowablePoolLockableMemory;
using lumo::memory::LockableMemoryAllocator;
using lumo::memory::LockableMemoryHandle;
using lumo::memory::SimpleFitFixedPoolLockableMemory;
using lumo::memory::SystemHeapMemoryAllocator;
using lumo::util::SharedPtr;

namespace {

using Piece = SimpleFitFixedPoolLockableMemory::FixedPoolMemoryHandle;

SharedPtr<LockableMemoryAllocator> heap() {
    return SharedPtr<LockableMemoryAllocator>(new SystemHeapMemoryAllocator);
}

// The cast is unchecked, so pass only handles that came from a fixed pool.
uint64_t offsetOf(LockableMemoryHandle* handle) {
    return static_cast<Piece*>(handle)->_offset;
}

// Fills a piece with bytes derived from `seed`; `expectFilled` checks them.
void fill(LockableMemoryAllocator& pool, LockableMemoryHandle* handle, size_t size, int seed) {
    // The second argument asks for read-only access; false takes the write lock.
    auto* data = static_cast<unsigned char*>(pool.lock(handle, false));
    ASSERT_NE(data, nullptr);
    for (size_t i = 0; i < size; ++i) {
        // At a given index, seeds less than 256 apart give different bytes, so data of another
        // piece cannot pass for this one.
        data[i] = static_cast<unsigned char>(i * 7 + seed);
    }
    pool.unlock(handle);
}

void expectFilled(LockableMemoryAllocator& pool, LockableMemoryHandle* handle, size_t size,
                  int seed) {
    auto* data = static_cast<unsigned char*>(pool.lock(handle, true));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 64, 0u);
    // Mismatches are counted so that a damaged piece yields one failure and not thousands.
    size_t wrong = 0;
    for (size_t i = 0; i < size; ++i) {
        wrong += data[i] != static_cast<unsigned char>(i * 7 + seed);
    }
    EXPECT_EQ(wrong, 0u) << "piece of seed " << seed;
    pool.unlock(handle);
}

}  // namespace

TEST(FixedPoolTest, PiecesFollowEachOtherWithTheirAlignmentReserve) {
    SimpleFitFixedPoolLockableMemory pool(heap(), 4194304);
    LockableMemoryHandle* a = pool.alloc(1000);
    LockableMemoryHandle* b = pool.alloc(2000);
    EXPECT_EQ(offsetOf(a), 0u);
    // Each piece takes its size plus 64 bytes: 1000 + 64 = 1064, and 1064 + 2000 + 64 = 3128 for
    // the free pointer.
    EXPECT_EQ(offsetOf(b), 1064u);
    EXPECT_EQ(pool.freePtrOffset(), 3128u);
    // 4191176 bytes are left. The request with its 64 bytes of reserve needs 4191177, one too
    // many.
    EXPECT_EQ(pool.alloc(4194304 - 3128 - 63), nullptr) << "the end of the pool is too small";
    pool.free(b);
    pool.free(a);
    EXPECT_EQ(pool.freePtrOffset(), 0u);
}

TEST(FixedPoolTest, FreeingTheLastPieceGivesBackTheGapsInFrontOfIt) {
    SimpleFitFixedPoolLockableMemory pool(heap(), 4194304);
    LockableMemoryHandle* a = pool.alloc(1000);
    LockableMemoryHandle* b = pool.alloc(1000);
    LockableMemoryHandle* c = pool.alloc(1000);
    pool.free(b);
    EXPECT_EQ(offsetOf(c), 2128u) << "a small gap is tolerated";
    EXPECT_EQ(pool.freedBytes(), 1064u);
    pool.free(c);
    // With c gone, b's gap lies at the end of the used part, so the free pointer falls back to the
    // end of a and no freed bytes remain counted.
    EXPECT_EQ(pool.freePtrOffset(), 1064u);
    EXPECT_EQ(pool.freedBytes(), 0u);
    pool.free(a);
}

TEST(FixedPoolTest, GapsOfAFifthOfThePoolAreClosedWithTheDataKept) {
    struct Case {
        uint64_t poolSize;
        bool moves;
    };
    // Freeing b opens a gap of 3000 bytes. That is over a fifth of 10000 (2000) but under a fifth
    // of 100000 (20000), so only the small pool moves its pieces.
    for (const Case& c : {Case{10000, true}, Case{100000, false}}) {
        SimpleFitFixedPoolLockableMemory pool(heap(), c.poolSize);
        // With the reserve the pieces take 1000, 3000, 1000 and 564 bytes, so d starts at 4000 and
        // the end is 5564. Closing the gap lowers both by 3000.
        LockableMemoryHandle* a = pool.alloc(936);
        LockableMemoryHandle* b = pool.alloc(2936);
        LockableMemoryHandle* d = pool.alloc(936);
        LockableMemoryHandle* e = pool.alloc(500);
        fill(pool, a, 936, 1);
        fill(pool, d, 936, 2);
        fill(pool, e, 500, 3);
        pool.free(b);
        EXPECT_EQ(offsetOf(d), c.moves ? 1000u : 4000u) << "pool of " << c.poolSize;
        EXPECT_EQ(pool.freePtrOffset(), c.moves ? 2564u : 5564u);
        expectFilled(pool, a, 936, 1);
        expectFilled(pool, d, 936, 2);
        expectFilled(pool, e, 500, 3);
        pool.free(a);
        pool.free(d);
        pool.free(e);
    }
}

TEST(FixedPoolTest, AGapOpenedWhileLockedIsClosedAtTheLastUnlock) {
    SimpleFitFixedPoolLockableMemory pool(heap(), 10000);
    LockableMemoryHandle* a = pool.alloc(936);
    LockableMemoryHandle* b = pool.alloc(2936);
    LockableMemoryHandle* d = pool.alloc(936);
    fill(pool, d, 936, 5);
    // Two pieces are locked so that the first unlock can be told from the last. Moving d while
    // anyone holds a lock would leave that holder with a stale address.
    ASSERT_NE(pool.lock(a, true), nullptr);
    ASSERT_NE(pool.lock(d, true), nullptr);
    pool.free(b);
    // The compaction is remembered as due and put off, not dropped.
    EXPECT_TRUE(pool.needsCompaction());
    EXPECT_EQ(offsetOf(d), 4000u) << "nothing moves while a piece is locked";
    pool.unlock(d);
    EXPECT_EQ(offsetOf(d), 4000u);
    pool.unlock(a);
    EXPECT_FALSE(pool.needsCompaction());
    EXPECT_EQ(offsetOf(d), 1000u);
    expectFilled(pool, d, 936, 5);
    pool.free(a);
    pool.free(d);
}

TEST(FixedPoolTest, ASecondWriteLockIsRefused) {
    SimpleFitFixedPoolLockableMemory pool(heap(), 10000);
    LockableMemoryHandle* a = pool.alloc(100);
    LogCapture capture;
    ASSERT_NE(pool.lock(a, false), nullptr);
    // The 100 bytes and their reserve of 64 count only while the piece is locked; the other 40
    // count either way.
    EXPECT_EQ(pool.memoryUsage(a), 164u + 40u);
    // The refused lock adds nothing to undo, so the single unlock below ends the first one.
    EXPECT_EQ(pool.lock(a, false), nullptr);
    EXPECT_EQ(countReports(capture, "false && \"Two simultaneous request to write data\""), 1);
    pool.unlock(a);
    EXPECT_EQ(pool.memoryUsage(a), 40u);
    pool.free(a);
}

TEST(FixedPoolTest, LeftPiecesAreReportedWhenThePoolGoes) {
    SharedPtr<LockableMemoryAllocator> base = heap();
    LogCapture capture;
    LockableMemoryHandle* left = nullptr;
    {
        SimpleFitFixedPoolLockableMemory pool(base, 1000);
        left = pool.alloc(10);
        ASSERT_NE(left, nullptr);
    }
    EXPECT_EQ(countReports(capture, "_freePtrOffset == 0 && _usedList.empty()"), 1);
    // The handle outlives its pool, so the test has to delete it itself.
    delete left;
}

TEST(GrowablePoolTest, PoolsComeWhenFullAndGoWithTheirLastPiece) {
    GrowablePoolLockableMemory pools(heap(), 10000);
    std::vector<LockableMemoryHandle*> handles;
    for (int i = 0; i < 6; ++i) {
        handles.push_back(pools.alloc(2936));
        ASSERT_NE(handles.back(), nullptr);
    }
    // Three pieces use 9000 bytes and the remaining 1000 cannot hold a fourth, so the fourth opens
    // the second pool.
    EXPECT_EQ(pools.poolCount(), 2u) << "three pieces of 3000 bytes fit a pool of 10000";
    for (int i = 0; i < 6; ++i) {
        fill(pools, handles[i], 2936, i);
    }
    // The gap of 3000 bytes passes a fifth of the pool, so piece 2 may move; the loop checks that
    // the others kept their data.
    pools.free(handles[1]);
    for (int i : {0, 2, 3, 4, 5}) {
        expectFilled(pools, handles[i], 2936, i);
    }
    // Pieces 3 to 5 make up the whole second pool, which goes away with the last of them.
    pools.free(handles[3]);
    pools.free(handles[4]);
    pools.free(handles[5]);
    EXPECT_EQ(pools.poolCount(), 1u);
    pools.free(handles[0]);
    pools.free(handles[2]);
    EXPECT_EQ(pools.poolCount(), 0u);
}

TEST(GrowablePoolTest, RequestsOfAWholePoolAreRefused) {
    GrowablePoolLockableMemory pools(heap(), 10000);
    LogCapture capture;
    EXPECT_EQ(pools.alloc(10001), nullptr);
    EXPECT_EQ(pools.alloc(10000 - 63), nullptr);
    // Only 10001 trips the size check. 9937 is below the pool size and passes it, but needs 10001
    // bytes with its reserve and fails quietly.
    EXPECT_EQ(countReports(capture, "numBytes < _poolSize"), 1);
    // 9936 + 64 is exactly 10000, the largest request a pool can meet.
    LockableMemoryHandle* fits = pools.alloc(10000 - 64);
    ASSERT_NE(fits, nullptr);
    pools.free(fits);
}

TEST(GrowablePoolTest, ManyThreadsShareThePools) {
    GrowablePoolLockableMemory pools(heap(), 65536);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is copied because the loop variable changes while the thread runs; the
        // pools are shared by reference.
        threads.emplace_back([&pools, t] {
            std::vector<LockableMemoryHandle*> mine;
            for (int round = 0; round < 200; ++round) {
                const size_t size = 100 + (round * 37 + t) % 3000;
                mine.push_back(pools.alloc(size));
                fill(pools, mine.back(), size, t + round);
                // In every third round the piece from two rounds before is checked and freed. It
                // is third from the end of the list, and its size is worked out again from its
                // round number.
                if (round % 3 == 2) {
                    const size_t oldSize = 100 + ((round - 2) * 37 + t) % 3000;
                    expectFilled(pools, mine[mine.size() - 3], oldSize, t + round - 2);
                    pools.free(mine[mine.size() - 3]);
                    mine.erase(mine.end() - 3);
                }
            }
            for (LockableMemoryHandle* handle : mine) {
                pools.free(handle);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Each thread freed its own pieces, so no pool may be left once they are joined.
    EXPECT_EQ(pools.poolCount(), 0u);
}
