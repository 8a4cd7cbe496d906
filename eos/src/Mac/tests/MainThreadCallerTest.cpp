/*
 * Checks how calls are handed to the main thread, which here is the thread that runs the test.
 * Queued jobs run when that thread processes them, pumps its run loop or waits on a handle, so a
 * test with a blocked worker has to pump before it joins. The tests cover errors, cancelling,
 * shutdown, order and nested loops. Most take the shared caller from the fixture, which releases
 * it after each test, so that no jobs pass from one to the next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "eos/src/Core/CallCancelledException.h"
#include "eos/src/Core/testing/RunLoopPump.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"

namespace main_thread_caller_test {

using lumo::eos::CallCancelledException;
using lumo::eos::CallHandle;
using lumo::eos::JobBasedMainThreadCaller;
using lumo::eos::RunLoop;
using lumo::util::SharedPtr;

// A class of the test's own, to show whether an error keeps its class on the way from the main
// thread to the caller.
class TestError : public lumo::CloneableException<TestError> {
public:
    using CloneableException::CloneableException;
};

// A one-shot flag that threads can wait for, with a generous limit.
class Latch {
public:
    // The flag is never reset, so a wait() that begins after set() returns at once and no signal
    // is missed.
    void set() {
        std::lock_guard<std::mutex> lock(_mutex);
        _set = true;
        _cv.notify_all();
    }
    bool wait() {
        std::unique_lock<std::mutex> lock(_mutex);
        // False means that 30 seconds passed without set(), so a broken test fails instead of
        // hanging.
        return _cv.wait_for(lock, std::chrono::seconds(30), [this] { return _set; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _set = false;
};

class MainThreadCallerTest : public ::testing::Test {
protected:
    // The thread that makes the caller becomes its main thread. Making it here ties it to the
    // thread that also runs the test body.
    void SetUp() override { caller = lumo::eos::mainThreadCaller(); }
    void TearDown() override { lumo::eos::releaseMainThreadCaller(); }

    // Runs the current thread's loop until the condition holds or the time is over. The condition
    // is checked on this thread, so it may read what the jobs write without a lock.
    template <class Predicate>
    bool pumpUntil(Predicate done, std::chrono::seconds timeOut = std::chrono::seconds(30)) {
        return lumo::eos::testing::pumpUntil(RunLoop::current(), done, timeOut);
    }

    // Not owned. The pointer is good until releaseMainThreadCaller(), after which it has to be
    // fetched again.
    JobBasedMainThreadCaller* caller = nullptr;
};

TEST_F(MainThreadCallerTest, CallOnTheMainThreadRunsAtOnceAndItsErrorPropagates) {
    int runs = 0;
    caller->call([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(caller->call([] { throw TestError("direct"); }), TestError);
    // A call made directly must not have been queued as well, or the counter would now reach 2.
    caller->processJobs();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainThreadCallerTest, CallAsyncQueuesEvenOnTheMainThread) {
    int runs = 0;
    SharedPtr<CallHandle> handle = caller->callAsync([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(handle->isFinished());
    caller->processJobs();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(handle->isFinished());
}

TEST_F(MainThreadCallerTest, AWorkerReceivesTheErrorOfItsCallAsAFrameworkException) {
    std::string standardText;
    bool keptClass = false;
    // Atomic because the test thread polls it while the worker runs. The two variables above are
    // read only after join(), which makes the worker's writes visible.
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        try {
            caller->call([] { throw std::runtime_error("disk on fire"); });
        } catch (const lumo::Exception& e) {
            standardText = e.what();
        }
        try {
            caller->call([] { throw TestError("own class"); });
        } catch (const TestError&) {
            keptClass = true;
        }
        finished = true;
    });
    // The worker's calls block until this thread runs their jobs, so joining before pumping would
    // leave both threads waiting for each other.
    EXPECT_TRUE(pumpUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_EQ(standardText, "disk on fire");
    EXPECT_TRUE(keptClass);
}

TEST_F(MainThreadCallerTest, ManyPendingJobsAreWarnedOfButAllRun) {
    LogCapture log;
    int runs = 0;
    for (int i = 0; i < 10000; ++i) {
        caller->callAsync([&] { ++runs; });
    }
    // The limit is tested before a job is added: the first 10000 calls see sizes 0 to 9999 and
    // pass. The next one sees 10000 and is logged, but its job is still queued.
    EXPECT_EQ(log.count("_executionJobs.size() < 10000"), 0);
    caller->callAsync([&] { ++runs; });
    EXPECT_EQ(log.count("_executionJobs.size() < 10000", lumo::debug::CRITICAL), 1);
    caller->processJobs();
    EXPECT_EQ(runs, 10001);
}

TEST_F(MainThreadCallerTest, WaitOnTheMainThreadRunsThatJobFirst) {
    std::vector<char> order;
    caller->callAsync([&] { order.push_back('A'); });
    caller->callAsync([&] { order.push_back('B'); });
    SharedPtr<CallHandle> c = caller->callAsync([&] { order.push_back('C'); });
    // The main thread cannot block here, as it is the one that would have to run the job. It runs
    // C itself, ahead of A and B, and the later pass does not run C again.
    c->wait();
    EXPECT_EQ(order, std::vector<char>({'C'}));
    caller->processJobs();
    EXPECT_EQ(order, std::vector<char>({'C', 'A', 'B'}));
}

TEST_F(MainThreadCallerTest, AJobRunByWaitThatThrowsIsDoneAndNeverRunsAgain) {
    int runs = 0;
    SharedPtr<CallHandle> handle = caller->callAsync([&] {
        ++runs;
        throw TestError("inline");
    });
    EXPECT_THROW(handle->wait(), TestError);
    caller->processJobs();
    EXPECT_EQ(runs, 1);
    // The error was delivered by the first wait. The job counts as finished, so this one returns
    // without throwing.
    handle->wait();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainThreadCallerTest, CancelledQueuedJobNeverRunsAndReleasesItsWaiter) {
    bool ran = false;
    SharedPtr<CallHandle> handle = caller->callAsync([&] { ran = true; });
    Latch waiting;
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        // Set just before the wait, so cancel() may come before or after the waiter has gone to
        // sleep. It has to be released in both cases.
        waiting.set();
        handle->wait();
        returned = true;
    });
    ASSERT_TRUE(waiting.wait());
    handle->cancel();
    waiter.join();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(handle->isFinished());
    caller->processJobs();
    EXPECT_FALSE(ran);
}

TEST_F(MainThreadCallerTest, CancellingARunningJobLetsItFinishBeforeWaitersReturn) {
    // Declared outside the job, which captures it by reference. It is assigned before
    // processJobs() starts the job, so the canceller thread finds a valid handle.
    SharedPtr<CallHandle> handle;
    std::atomic<bool> completed{false};
    std::atomic<bool> completedWhenWaitReturned{false};
    std::thread waiter;
    handle = caller->callAsync([&] {
        std::thread canceller([&] { handle->cancel(); });
        // Joined inside the job, so cancel() has to return while the job is still running. If it
        // waited for the end of the job, this would be a deadlock.
        canceller.join();
        Latch entering;
        // This thread is joined only after the pass, because its wait() ends no sooner than the
        // job that starts it.
        waiter = std::thread([&] {
            entering.set();
            handle->wait();
            // Would store false if the cancel had let wait() return before the job was through.
            completedWhenWaitReturned = completed.load();
        });
        entering.wait();
        completed = true;
    });
    caller->processJobs();
    waiter.join();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(completedWhenWaitReturned);
}

// A back end that only tells the test when a job was queued.
class NotifyingCaller : public JobBasedMainThreadCaller {
public:
    // The thread that constructs the object counts as its main thread, so a call from another
    // thread is queued and blocks.
    NotifyingCaller() { setMainThreadId(lumo::thread::getThreadId()); }
    void notifyMainThread() override { queued.set(); }
    Latch queued;
};

TEST(MainThreadCallerCancelTest, CancelAllJobsMakesABlockedCallThrowWithoutRunningIt) {
    NotifyingCaller caller;
    std::atomic<bool> ran{false};
    std::atomic<bool> threw{false};
    std::thread worker([&] {
        try {
            caller.call([&] { ran = true; });
        } catch (const CallCancelledException&) {
            threw = true;
        }
    });
    // The job has to be in the queue before the cancel. Cancelling too early would miss it, and
    // the worker would then block for good, since nobody here runs jobs in between.
    ASSERT_TRUE(caller.queued.wait());
    caller.cancelAllJobs();
    worker.join();
    caller.processJobs();
    EXPECT_TRUE(threw);
    EXPECT_FALSE(ran);
}

TEST_F(MainThreadCallerTest, ShutdownRefusesPostsWithoutHanging) {
    LogCapture log;
    caller->stopRunning();
    SharedPtr<CallHandle> handle = caller->callAsync([] {});
    EXPECT_TRUE(handle->isFinished());
    // Returns because the refused handle is already finished. No job exists that could finish it
    // later.
    handle->wait();
    bool threw = false;
    std::thread worker([&] {
        try {
            caller->call([] {});
        } catch (const CallCancelledException&) {
            threw = true;
        }
    });
    // No pumping is needed, as call() throws at once instead of waiting for a pass.
    worker.join();
    EXPECT_TRUE(threw);
    // One warning for the refused callAsync() and one for the refused call().
    EXPECT_EQ(log.count("Main-thread call refused", lumo::debug::WARNING), 2);
}

TEST_F(MainThreadCallerTest, AJobPostedByARunningJobRunsInTheNextPass) {
    std::vector<int> order;
    caller->callAsync([&] {
        order.push_back(1);
        caller->callAsync([&] { order.push_back(2); });
    });
    caller->processJobs();
    // A pass takes the jobs that were queued when it began. A job that keeps posting new ones
    // therefore cannot stop a pass from ending.
    EXPECT_EQ(order, std::vector<int>({1}));
    caller->processJobs();
    EXPECT_EQ(order, std::vector<int>({1, 2}));
}

TEST_F(MainThreadCallerTest, ProcessJobsOffTheMainThreadRunsNothing) {
    LogCapture log;
    bool ran = false;
    caller->callAsync([&] { ran = true; });
    std::thread other([&] { caller->processJobs(); });
    other.join();
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.count("isMainThread()", lumo::debug::CRITICAL), 1);
    // The refused pass left the job in the queue, so the right thread can still run it.
    caller->processJobs();
    EXPECT_TRUE(ran);
}

TEST_F(MainThreadCallerTest, AfterReleaseANewCallerBelongsToTheThreadThatMadeIt) {
    SharedPtr<CallHandle> survivor = caller->callAsync([] {});
    lumo::eos::releaseMainThreadCaller();
    // The release finishes the handles that are still open, so wait() and cancel() work on a
    // handle that outlives its caller.
    EXPECT_TRUE(survivor->isFinished());
    survivor->wait();
    survivor->cancel();
    bool otherIsMain = false;
    std::thread other([&] {
        otherIsMain = lumo::eos::mainThreadCaller()->isMainThread();
        // Released again on this thread, so that the next request makes a new caller that belongs
        // to the test thread.
        lumo::eos::releaseMainThreadCaller();
    });
    other.join();
    EXPECT_TRUE(otherIsMain);
    caller = lumo::eos::mainThreadCaller();
    EXPECT_TRUE(caller->isMainThread());
}

TEST_F(MainThreadCallerTest, EightThreadsPostingLoseNothingAndKeepTheirOrder) {
    constexpr int kThreads = 8;
    constexpr int kJobs = 100000;
    // Sized before the threads start and filled only by jobs, which run on the main thread, so it
    // needs no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> ran{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kJobs; ++i) {
                // The values t and i are copied into the job, because the loop has moved on by the
                // time it runs.
                caller->callAsync([&seen, &ran, t, i] {
                    seen[t].push_back(i);
                    ran.fetch_add(1, std::memory_order_relaxed);
                });
            }
        });
    }
    // 800,000 calls take long under ThreadSanitizer on a loaded machine.
    EXPECT_TRUE(pumpUntil([&] { return ran.load() == kThreads * kJobs; }, std::chrono::minutes(5)));
    for (std::thread& poster : posters) {
        poster.join();
    }
    caller->processJobs();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kJobs)) << "thread " << t;
        for (int i = 0; i < kJobs; ++i) {
            // The order is kept within each posting thread. How the jobs of different threads mix
            // is left open.
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST_F(MainThreadCallerTest, AHandlerRunningAModalLoopStillServesCalls) {
    std::vector<std::string> order;
    std::thread worker;
    caller->callAsync([&] {
        order.push_back("modal begins");
        bool served = false;
        // The job of this call runs on the main thread, inside the nested loop, so the order list
        // is touched by one thread only. If a running pass kept further jobs from being served,
        // the worker would stay blocked.
        worker = std::thread([&] { caller->call([&] { order.push_back("served"); }); });
        // The nested loop of a modal dialog: it runs until the worker's call was served.
        ASSERT_TRUE(pumpUntil([&] { return order.back() == "served"; }));
        served = true;
        order.push_back(served ? "modal ends" : "");
    });
    EXPECT_TRUE(pumpUntil([&] { return order.size() == 3; }));
    worker.join();
    EXPECT_EQ(order, std::vector<std::string>({"modal begins", "served", "modal ends"}));
}

}  // namespace main_thread_caller_test
