/*
 * Checks work that a caller waits for only up to a time limit. If the work ends in time, the
 * caller gets an empty handle and the late callback is not called. Otherwise the caller gets the
 * task, and the worker makes the late call after the work. Both sides decide this at nearly the
 * same moment, so the last test races them many times.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Gate.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/TimedTaskRunner.h"

using namespace lumo::thread;
using lumo::util::Function0;
using lumo::util::SharedPtr;

TEST(TimedTaskRunner, WorkThatEndsInTimeNeedsNoLateCall) {
    ClientThreadPool pool(2, ThreadPriorityNormal);
    TimedTaskRunner runner(&pool);
    std::atomic<int> late{0};
    std::atomic<bool> ran{false};
    const SharedPtr<Task> task = runner.runWithTimeout(
        Task::OOB, [&ran] { ran = true; }, [&late] { ++late; }, 10);
    EXPECT_FALSE(task);
    EXPECT_TRUE(ran);
    EXPECT_EQ(late, 0);
}

// The caller stops waiting after the time-out (or at once for 0); the late call follows the
// work on the worker, once, also when the work throws.
TEST(TimedTaskRunner, LateWorkIsHandedOverOnce) {
    struct Case {
        // Zero and negative limits both mean not waiting at all, unlike waitTask, where 0 waits
        // without a limit.
        double seconds;
        bool throws;
    } cases[] = {{0.05, false}, {0, false}, {-1, false}, {0.05, true}};
    for (const Case& c : cases) {
        LogCapture log;
        ClientThreadPool pool(1, ThreadPriorityNormal);
        TimedTaskRunner runner(&pool);
        Gate gate;
        std::atomic<bool> workEnded{false};
        std::atomic<int> late{0};
        std::atomic<int> lateOn{0};
        const auto start = std::chrono::steady_clock::now();
        const SharedPtr<Task> task = runner.runWithTimeout(
            Task::OOB,
            [&] {
                // The gate opens only after runWithTimeout has returned, so the work is late in
                // every case.
                gate.pass();
                workEnded = true;
                if (c.throws) {
                    throw std::runtime_error("render failed");
                }
            },
            [&] {
                EXPECT_TRUE(workEnded);
                lateOn = getThreadId();
                ++late;
            },
            c.seconds);
        const double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_TRUE(task) << c.seconds;
        // Allows 1 ms for rounding in the timer. Only positive limits have a minimum wait to
        // check.
        EXPECT_GE(waited, c.seconds > 0 ? c.seconds - 0.001 : 0) << c.seconds;
        EXPECT_EQ(late, 0);
        gate.open();
        EXPECT_TRUE(pool.waitTask(task, 0));
        EXPECT_EQ(late, 1) << c.seconds;
        EXPECT_EQ(lateOn, task->threadId());
        // The exception goes on to the pool after the late call, so the task counts as Failed and
        // the message is logged once.
        EXPECT_EQ(task->status(), c.throws ? Task::Failed : Task::Finished);
        EXPECT_EQ(log.count("Uncaught exception: render failed"), c.throws ? 1 : 0);
    }
}

TEST(TimedTaskRunner, ManyRunsDecideExactlyOnce) {
    ClientThreadPool pool(4, ThreadPriorityNormal);
    TimedTaskRunner runner(&pool);
    constexpr int kRuns = 300;
    std::vector<std::atomic<int>> lateCalls(kRuns);
    std::vector<SharedPtr<Task>> handles(kRuns);
    std::vector<std::thread> callers;
    for (int t = 0; t < 6; ++t) {
        callers.emplace_back([&, t] {
            // Every caller takes each sixth index, so no two threads write the same handle and the
            // vector needs no lock.
            for (int i = t; i < kRuns; i += 6) {
                std::atomic<int>* calls = &lateCalls[i];
                handles[i] = runner.runWithTimeout(
                    i % 2 ? Task::OOB : 0, [] { std::this_thread::yield(); }, [calls] { ++*calls; },
                    (i % 3) * 0.0005);
            }
        });
    }
    for (std::thread& t : callers) {
        t.join();
    }
    for (int i = 0; i < kRuns; ++i) {
        if (handles[i]) {
            EXPECT_TRUE(pool.waitTask(handles[i], 0));
            // The handle and the callback must agree: a returned task means exactly one late call,
            // and an empty handle means none.
            EXPECT_EQ(lateCalls[i], 1) << i;
        } else {
            EXPECT_EQ(lateCalls[i], 0) << i;
        }
    }
}
