#include "memorymanager/BlockPool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using lumo::memorymanager::BlockPool;

namespace {

const size_t kPage = size_t(getpagesize());

bool allZero(const void* block, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(block);
    return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

// Blocks that keep their pages, blocks whose pages go back, and objects above the largest block.
struct ReuseCase {
    const char* what;
    size_t kept;
    size_t size;
};

std::vector<ReuseCase> reuseCases() {
    return {{"pages kept", 64 * kPage, 16 * kPage},
            {"pages given back", 0, 16 * kPage},
            {"above the largest block", 64 * kPage, BlockPool::kMaxBlock + kPage}};
}

}  // namespace

// A block given back is the next one of its size, and comes out zeroed again whether it kept
// its pages or gave them back; other sizes and objects above the largest block stay apart.
TEST(BlockPool, ReusesBlocksOfTheSameSizeZeroed) {
    for (const ReuseCase& c : reuseCases()) {
        BlockPool pool(c.kept);
        void* first = pool.take(c.size);
        ASSERT_TRUE(allZero(first, c.size)) << c.what;
        std::memset(first, 0xAB, c.size);
        void* other = pool.take(2 * kPage);
        EXPECT_NE(first, other) << c.what;
        pool.give(first, c.size);
        void* again = pool.take(c.size);
        if (c.size <= BlockPool::kMaxBlock) {
            EXPECT_EQ(first, again) << c.what;
        }
        EXPECT_TRUE(allZero(again, c.size)) << c.what;
        pool.give(again, c.size);
        pool.give(other, 2 * kPage);
        EXPECT_LE(pool.keptBytes(), c.kept) << c.what;
    }
}

// A taker that overwrites a whole block may skip the zeroing of a reused one; that leaves the
// next zeroed taker's block as zero as ever, and a block that has never been used, or whose
// pages went back, reads as zeros either way.
TEST(BlockPool, OnlyTakersThatAskGetZeroedBlocks) {
    for (const ReuseCase& c : reuseCases()) {
        BlockPool pool(c.kept);
        void* block = pool.take(c.size, false);
        EXPECT_TRUE(allZero(block, c.size)) << c.what;
        std::memset(block, 0xCD, c.size);
        pool.give(block, c.size);
        void* overwritten = pool.take(c.size, false);
        std::memset(overwritten, 0xEF, c.size);
        pool.give(overwritten, c.size);
        void* zeroed = pool.take(c.size);
        EXPECT_TRUE(allZero(zeroed, c.size)) << c.what;
        pool.give(zeroed, c.size);
    }
}

// Blocks taken at the same time never overlap, also across the mappings they are carved from.
TEST(BlockPool, BlocksInUseAreDisjointAcrossThreads) {
    BlockPool pool(size_t(8) << 20);
    const size_t size = 64 * kPage;
    constexpr int kThreads = 4;
    constexpr int kBlocks = 200;
    std::vector<std::vector<void*>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kBlocks; ++i) {
                void* block = pool.take(size);
                std::memset(block, t + 1, size);
                taken[t].push_back(block);
                if (i % 3 == 0) {
                    pool.give(taken[t].back(), size);
                    taken[t].pop_back();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<const char*> starts;
    for (int t = 0; t < kThreads; ++t) {
        for (void* block : taken[t]) {
            const unsigned char* bytes = static_cast<const unsigned char*>(block);
            EXPECT_EQ(bytes[0], t + 1);
            EXPECT_EQ(bytes[size - 1], t + 1);
            starts.insert(static_cast<const char*>(block));
        }
    }
    const char* previous = nullptr;
    for (const char* start : starts) {
        if (previous) {
            EXPECT_GE(size_t(start - previous), size);
        }
        previous = start;
    }
    for (int t = 0; t < kThreads; ++t) {
        for (void* block : taken[t]) {
            pool.give(block, size);
        }
    }
}

namespace {

// How much room the owner names when two blocks come back, and what stays in pages.
struct RoomCase {
    const char* what;
    size_t roomInBlocks;
    size_t keptInBlocks;
};

}  // namespace

// Free blocks keep their pages only within the room their owner names; trimming gives the rest
// back, and a block whose pages went back reads as zeros even for a taker that skips zeroing.
TEST(BlockPool, FreeBlocksKeepTheirPagesOnlyWithinTheRoomGiven) {
    const size_t size = 16 * kPage;
    const RoomCase cases[] = {{"room for both", 2, 2}, {"room for one", 1, 1}, {"no room", 0, 0}};
    for (const RoomCase& c : cases) {
        BlockPool pool(64 * kPage);
        void* first = pool.take(size);
        void* second = pool.take(size);
        std::memset(first, 0x5A, size);
        std::memset(second, 0x5A, size);
        pool.give(first, size, c.roomInBlocks * size);
        pool.give(second, size, c.roomInBlocks * size);
        EXPECT_EQ(pool.keptBytes(), c.keptInBlocks * size) << c.what;
        pool.trim(size / 2);
        EXPECT_EQ(pool.keptBytes(), 0u) << c.what;
        void* again = pool.take(size, false);
        void* other = pool.take(size, false);
        EXPECT_TRUE(allZero(again, size)) << c.what;
        EXPECT_TRUE(allZero(other, size)) << c.what;
        pool.give(again, size);
        pool.give(other, size);
        EXPECT_EQ(pool.keptBytes(), 2 * size) << c.what << ": without a room the pool's own cap";
    }
}
