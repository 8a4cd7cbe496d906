/*
 * Exercises a pad that hands every thread its own scratch memory: first on one thread, then on
 * nine that outgrow the slot table, and last through the process-wide instance. Equal pointers
 * show that memory was reused, and bytes written earlier show that it survived.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "common/libs/stdlib/thread/ScratchPad.h"
#include "common/libs/stdlib/thread/Thread.h"

using lumo::thread::ScratchPad;

TEST(ScratchPad, SmallRequestsUseTheInlineBufferLargeOnesGrow) {
    ScratchPad pad;
    // The inline limit lies between 1023 and 1024 bytes, as the next larger request gets another
    // pointer. Growing leaves the inline buffer in place, so the final request for 10 bytes gets
    // this first pointer back.
    char* small = static_cast<char*>(pad.getBuffer(1023));
    EXPECT_EQ(pad.getBuffer(0), small);
    char* heap = static_cast<char*>(pad.getBuffer(1024));
    EXPECT_NE(heap, small);
    std::memset(heap, 1, 1024);
    char* bigger = static_cast<char*>(pad.getBuffer(2000));
    std::memset(bigger, 2, 2000);
    EXPECT_EQ(pad.getBuffer(1500), bigger);
    EXPECT_EQ(pad.getBuffer(10), small);
}

TEST(ScratchPad, TableDoublesForANinthThreadAndReusesFreedSlots) {
    ScratchPad pad;
    std::mutex mutex;
    std::condition_variable changed;
    int holding = 0;
    bool release = false;
    std::vector<int> ids(9);
    std::vector<void*> buffers(9);
    std::vector<void*> slots(9);  // each slot's inline buffer identifies it
    std::vector<std::thread> threads;
    for (int t = 0; t < 9; ++t) {
        threads.emplace_back([&, t] {
            ids[t] = lumo::thread::getThreadId();
            slots[t] = pad.getBuffer(1);
            buffers[t] = pad.getBuffer(4096);
            std::memset(buffers[t], t, 4096);
            std::unique_lock<std::mutex> lock(mutex);
            ++holding;
            changed.notify_all();
            // All nine threads stay here until the last has its slot, so the table has to double
            // from 8 to 16 while eight of them hold pointers to their buffers.
            changed.wait(lock, [&] { return release; });
        });
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return holding == t + 1; });
        EXPECT_EQ(pad.slotCount(), t < 8 ? 8u : 16u);
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    for (auto& t : threads) {
        t.join();
    }
    // The threads have ended, yet their buffers are still readable: a slot is given up by the
    // shutdown notice below, not by the join.
    for (int t = 0; t < 9; ++t) {
        EXPECT_EQ(static_cast<unsigned char*>(buffers[t])[4095], t);
    }
    pad.notifyThreadShutdown(ids[3]);
    std::thread newcomer([&] {
        EXPECT_EQ(pad.getBuffer(1), slots[3]);
        EXPECT_EQ(pad.slotCount(), 16u);
    });
    newcomer.join();
}

TEST(ScratchPad, GlobalPadLivesUntilFreed) {
    ScratchPad* pad = lumo::thread::globalScratchPad();
    EXPECT_EQ(lumo::thread::globalScratchPad(), pad);
    EXPECT_NE(pad->getBuffer(5000), nullptr);
    lumo::thread::freeGlobalScratchPad();
    // Comes after the pad was freed, so the notice has to cope with there being no global pad.
    lumo::thread::notifyScratchPadOfThreadShutdown(lumo::thread::getThreadId());
}
