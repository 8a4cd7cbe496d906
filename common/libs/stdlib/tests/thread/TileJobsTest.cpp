#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "common/libs/stdlib/thread/TileJobs.h"

namespace lumo {
namespace thread {
namespace {

// An item that throws ends the operation with its exception on the calling thread.
TEST(TileJobs, AFailingItemReachesTheCaller) {
    defaultThreadPool(3, ThreadPriorityNormal);
    std::atomic<int> ran{0};
    EXPECT_THROW(forEachTile(
                     50,
                     [&ran](int i) -> double {
                         ++ran;
                         if (i == 7) {
                             throw std::bad_alloc();
                         }
                         return 1.0;
                     },
                     50.0, lumo::util::Function1<void, double>()),
                 std::bad_alloc);
    EXPECT_GE(ran.load(), 8);
    JobDispatcher::releaseDefault();
    freeDefaultThreadPool();
}

}  // namespace
}  // namespace thread
}  // namespace lumo
