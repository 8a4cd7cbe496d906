/*
 * Checks the promises of the run loop that its users build on: idle requests merge into one call,
 * idle comes after the signalled sources, and a signal or a stop from another thread ends a wait.
 * Most tests drive a ConditionRunLoop by hand with runOnce, where 0 polls and -1 waits without
 * limit. A lost wake-up therefore shows as a test that hangs, not as a failed expectation.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "eos/src/Core/ConditionRunLoop.h"
#include "eos/src/Core/testing/RunLoopPump.h"

namespace run_loop_test {

using lumo::eos::ConditionRunLoop;
using lumo::eos::RunLoop;

TEST(RunLoopTest, IdleRequestsFromManyThreadsGiveOneIdleCall) {
    ConditionRunLoop loop;
    int idleCalls = 0;
    loop.setIdleHandler([&] { ++idleCalls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                loop.requestIdle();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The threads are joined, so all 8000 requests are in before the first pass. The second pass
    // shows that none of them was left over.
    loop.runOnce(0);
    loop.runOnce(0);
    EXPECT_EQ(idleCalls, 1);
}

TEST(RunLoopTest, IdleWaitsUntilSignalledSourcesHaveRunAndARequestDuringItGivesAnother) {
    ConditionRunLoop loop;
    std::vector<std::string> order;
    RunLoop::SourceRef source;
    int performs = 0;
    source = loop.addSource([&] {
        order.push_back("source");
        if (++performs < 3) {
            loop.signal(source);  // re-signalled while it runs: it runs again before idle
        }
    });
    loop.setIdleHandler([&] {
        order.push_back("idle");
        // The source runs three times, so the first idle call makes the size 4 and asks for
        // another; the second makes it 5 and stops.
        if (order.size() < 5) {
            loop.requestIdle();
        }
    });
    loop.requestIdle();
    loop.signal(source);
    EXPECT_TRUE(lumo::eos::testing::pumpUntil(loop, [&] { return order.size() >= 5; }));
    // One more pass, to show that no further source or idle call is pending.
    loop.runOnce(0);
    EXPECT_EQ(order, std::vector<std::string>({"source", "source", "source", "idle", "idle"}));
}

TEST(RunLoopTest, ASignalFromAnotherThreadWakesAnEndlessWait) {
    ConditionRunLoop loop;
    std::atomic<int> performs{0};
    RunLoop::SourceRef source = loop.addSource([&] { ++performs; });
    // The signal may arrive before the wait begins or during it; the loop has to notice it in both
    // cases.
    std::thread other([&] { loop.signal(source); });
    while (performs.load() == 0) {
        loop.runOnce(-1);
    }
    other.join();
    EXPECT_EQ(performs.load(), 1);
}

TEST(RunLoopTest, APassThatServedASourceReturnsWithoutWaitingAgain) {
    ConditionRunLoop loop;
    int performs = 0;
    RunLoop::SourceRef source = loop.addSource([&] { ++performs; });
    loop.signal(source);
    loop.runOnce(-1);  // would sleep for ever if it waited after serving the source
    EXPECT_EQ(performs, 1);
    loop.requestIdle();
    // A pending idle request must end an endless wait too, even with no idle handler set.
    loop.runOnce(-1);
}

TEST(RunLoopTest, StopFromAnotherThreadEndsRunAndARemovedSourceIsNotServed) {
    ConditionRunLoop loop;
    bool performed = false;
    RunLoop::SourceRef source = loop.addSource([&] { performed = true; });
    loop.removeSource(source);
    loop.signal(source);
    // The stop may come before run() has started and must still end it.
    std::thread other([&] { loop.stop(); });
    loop.run();
    other.join();
    EXPECT_FALSE(performed);
}

TEST(RunLoopTest, EachThreadHasItsOwnCurrentLoop) {
    RunLoop* mine = &RunLoop::current();
    RunLoop* theirs = nullptr;
    std::thread other([&] { theirs = &RunLoop::current(); });
    other.join();
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(mine, &RunLoop::current());
}

}  // namespace run_loop_test
