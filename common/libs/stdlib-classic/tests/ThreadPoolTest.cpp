/*
 * Exercises the thread pool's queue, timer, out-of-band workers, signals and shutdown with real
 * threads. Many tests first park a worker at a gate, which holds the pool in a known state while
 * more tasks are added, cancelled or waited for. Opening the gate lets the parked tasks end, and
 * waitTask then joins the test to the result. What a gate or counter shares with a task is
 * captured by reference, so it has to stay alive until that task has ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/thread/ThreadPool.h"

namespace {

namespace thread = lumo::thread;
using lumo::util::SharedPtr;
using thread::Task;
using thread::ThreadPool;

double poolSecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A door that tasks wait at until the test opens it; counts who arrived.
class Gate {
public:
    // Counts the arrival before blocking, and wakes the test thread that may be sitting in
    // awaitArrivals. Tasks and the test share one condition variable, so notify_all is needed:
    // notify_one could wake another parked task instead of the test.
    void pass() {
        std::unique_lock<std::mutex> lock(_mutex);
        ++_arrived;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _open; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    // True once `count` tasks wait at the gate (or passed it).
    bool awaitArrivals(int count) {
        std::unique_lock<std::mutex> lock(_mutex);
        // Answers false after ten seconds, so a task that does not start fails the test instead of
        // hanging it.
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _arrived >= count; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _arrived = 0;
    bool _open = false;
};

// Polls a condition that other threads make true, for up to ten seconds.
template <typename F>
bool eventually(F condition) {
    const auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        if (poolSecondsSince(start) > 10.0) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(ThreadPoolTest, WorkerCounts) {
    struct Case {
        int asked;
        int normal;
    };
    // Zero and negative requests mean one worker per processor, but at least two: on a
    // single-processor machine, asking for 0 gives 2.
    const int processors = std::max(2, thread::getNumberOfProcessors());
    for (const Case& c : {Case{3, 3}, Case{1, 1}, Case{0, processors}, Case{-4, processors}}) {
        ThreadPool pool(c.asked, thread::PRIORITY_LOW);
        EXPECT_EQ(pool.workerCount(), c.normal) << c.asked;
        EXPECT_EQ(pool.oobWorkerCount(), 3) << c.asked;
    }
}

TEST(ThreadPoolTest, QueuedTasksRunByPriorityThenByArrival) {
    ThreadPool pool(1, thread::PRIORITY_LOW);
    Gate gate;
    // Occupies the single worker, so that the tasks added below pile up in the queue and their
    // order is decided by the pool alone.
    SharedPtr<Task> blocker = pool.addTask([&] { gate.pass(); }, 0, false, nullptr);
    ASSERT_TRUE(gate.awaitArrivals(1));

    std::mutex orderMutex;
    std::vector<int> order;
    std::vector<SharedPtr<Task>> tasks;
    // Task 4 has the highest priority and goes first, then task 1 with 10. Tasks 0 and 2 share
    // priority 0 and keep their order of arrival, then come 3 with -5 and 5 with the minimum,
    // which gives 4, 1, 0, 2, 3, 5.
    const int priorities[] = {0, 10, 0, -5, Task::PriorityMax, Task::PriorityMin};
    for (int i = 0; i < 6; ++i) {
        tasks.push_back(pool.addTask(
            [&, i] {
                std::lock_guard<std::mutex> lock(orderMutex);
                order.push_back(i);
            },
            priorities[i], false, "ignored"));
        EXPECT_EQ(tasks.back()->status(), Task::Queued);
        // The name passed to addTask is not kept by the task.
        EXPECT_TRUE(tasks.back()->name().empty());
    }
    gate.open();
    for (const SharedPtr<Task>& task : tasks) {
        // A timeout of 0 means waiting without a limit, not a mere look at the status.
        EXPECT_TRUE(pool.waitTask(task, 0));
        EXPECT_EQ(task->status(), Task::Finished);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 1, 0, 2, 3, 5}));
}

TEST(ThreadPoolTest, TimedWaitAnswersFalseAndTheTaskRunsOn) {
    ThreadPool pool(2, thread::PRIORITY_LOW);
    Gate gate;
    SharedPtr<Task> task = pool.addTask([&] { gate.pass(); }, 0, false, nullptr);
    ASSERT_TRUE(gate.awaitArrivals(1));
    const auto start = std::chrono::steady_clock::now();
    // The gate is still shut, so the wait has to give up after 0.3 seconds. The bounds below allow
    // for clock rounding at one end and a busy machine at the other.
    EXPECT_FALSE(pool.waitTask(task, 0.3));
    const double waited = poolSecondsSince(start);
    EXPECT_GE(waited, 0.29);
    EXPECT_LT(waited, 3.0);
    EXPECT_EQ(task->status(), Task::Running);
    EXPECT_FALSE(pool.isIdle());
    gate.open();
    EXPECT_TRUE(pool.waitTask(task, 5.0));
    EXPECT_TRUE(pool.waitTask(task, 0));
    EXPECT_EQ(task->status(), Task::Finished);
    EXPECT_NE(task->threadId(), 0);
    // Polled, because the end of the task does not by itself say that its worker is already
    // counted as free.
    EXPECT_TRUE(eventually([&] { return pool.isIdle(); }));
}

TEST(ThreadPoolTest, CancelledQueuedTaskNeverRunsAndItsFunctionIsDestroyed) {
    ThreadPool pool(1, thread::PRIORITY_LOW);
    Gate gate;
    SharedPtr<Task> blocker = pool.addTask([&] { gate.pass(); }, 0, false, nullptr);
    ASSERT_TRUE(gate.awaitArrivals(1));

    auto held = std::make_shared<int>(0);
    std::atomic<bool> ran(false);
    SharedPtr<Task> task = pool.addTask([held, &ran] { ran = true; }, 0, false, nullptr);
    // One reference is the test's own and the other sits in the function stored in the task.
    // Cancelling must drop the stored function at once, which brings the count back to 1.
    EXPECT_EQ(held.use_count(), 2);
    pool.cancelTask(task);
    EXPECT_EQ(task->status(), Task::Cancelled);
    EXPECT_FALSE(task->hasFunction());
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(pool.waitTask(task, 0));  // at once: cancelled counts as ended
    // A cancelled task cannot be revived.
    EXPECT_FALSE(pool.runTask(task));

    gate.open();
    EXPECT_TRUE(pool.waitTask(blocker, 0));
    // Sends one more task through the single worker. Once it has ended, the worker has had its
    // chance to take the cancelled task, so ran being false is meaningful.
    SharedPtr<Task> after = pool.addTask([] {}, 0, false, nullptr);
    EXPECT_TRUE(pool.waitTask(after, 0));
    EXPECT_FALSE(ran);
    EXPECT_EQ(task->status(), Task::Cancelled);
}

TEST(ThreadPoolTest, RunningTaskIsNotCancelledButInterruptWaitsForIt) {
    ThreadPool pool(2, thread::PRIORITY_LOW);
    Gate gate;
    SharedPtr<Task> task = pool.addTask([&] { gate.pass(); }, 0, false, nullptr);
    ASSERT_TRUE(gate.awaitArrivals(1));
    // Cancelling has no effect once a worker has taken the task; the status stays Running.
    pool.cancelTask(task);
    EXPECT_EQ(task->status(), Task::Running);
    EXPECT_FALSE(pool.runTask(task));

    // interruptTask blocks this thread until the task ends, so the gate has to be opened from
    // another one. The gate waits on a standard condition variable, which does not react to thread
    // interruption.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.open();
    });
    EXPECT_TRUE(pool.interruptTask(task));
    EXPECT_EQ(task->status(), Task::Finished);
    EXPECT_FALSE(pool.runTask(task));
    opener.join();
}

TEST(ThreadPoolTest, DeferredTasksStartOnlyWhenRun) {
    ThreadPool pool(2, thread::PRIORITY_LOW);
    std::atomic<int> runs(0);
    SharedPtr<Task> task = pool.addTask([&] { ++runs; }, 0, true, nullptr);
    EXPECT_EQ(task->status(), Task::Deferred);
    // Waiting does not start a deferred task, so this runs into its 50 ms limit.
    EXPECT_FALSE(pool.waitTask(task, 0.05));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(pool.runTask(task));
    EXPECT_TRUE(pool.waitTask(task, 0));
    EXPECT_EQ(runs, 1);
    // The task has already ended, so it is refused and runs stays at 1.
    EXPECT_FALSE(pool.runTask(task));

    // Queued but not yet taken: runTask agrees and changes nothing.
    ThreadPool single(1, thread::PRIORITY_LOW);
    Gate gate;
    SharedPtr<Task> blocker = single.addTask([&] { gate.pass(); }, 0, false, nullptr);
    ASSERT_TRUE(gate.awaitArrivals(1));
    SharedPtr<Task> queued = single.addTask([&] { ++runs; }, 0, false, nullptr);
    EXPECT_TRUE(single.runTask(queued));
    gate.open();
    EXPECT_TRUE(single.waitTask(queued, 0));
    // One run from the first pool and one from here: the extra runTask call did not queue the task
    // twice.
    EXPECT_EQ(runs, 2);
}

TEST(ThreadPoolTest, DelayedStartRunsAfterTheDelayOrNeverWhenCancelled) {
    ThreadPool pool(2, thread::PRIORITY_LOW);
    std::atomic<int> runs(0);
    SharedPtr<Task> late = pool.addTask([&] { ++runs; }, 0, true, nullptr);
    SharedPtr<Task> dropped = pool.addTask([&] { runs += 100; }, 0, true, nullptr);
    const auto start = std::chrono::steady_clock::now();
    // The delay is in milliseconds and the call returns at once. The dropped task would come due
    // at 150 ms, before the late one at 250 ms, so a failed cancel would show as 100 added to
    // runs.
    pool.runTask(late, 250);
    pool.runTask(dropped, 150);
    pool.cancelTask(dropped);
    // A task waiting for its delay is still Deferred; it is not Queued before the time has come.
    EXPECT_EQ(late->status(), Task::Deferred);
    EXPECT_TRUE(pool.waitTask(late, 0));
    EXPECT_GE(poolSecondsSince(start), 0.24);
    EXPECT_EQ(late->status(), Task::Finished);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dropped->status(), Task::Cancelled);

    // A second, shorter delay added while the timer sleeps towards a long one is not
    // slept past.
    SharedPtr<Task> far = pool.addTask([] {}, 0, true, nullptr);
    SharedPtr<Task> near = pool.addTask([] {}, 0, true, nullptr);
    pool.runTask(far, 5000);
    // Gives the timer time to settle into its five-second sleep before the shorter delay arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto second = std::chrono::steady_clock::now();
    pool.runTask(near, 50);
    EXPECT_TRUE(pool.waitTask(near, 2.0));
    // Had the timer slept on towards the long delay, the near task would have come about five
    // seconds late.
    EXPECT_LT(poolSecondsSince(second), 1.0);
    pool.cancelTask(far);
}

TEST(ThreadPoolTest, ThrowingTasksAreLoggedAndFail) {
    // Declared before the pool, so it is destroyed after it and still there for whatever the
    // workers log.
    CollectingLogWriter log;
    ThreadPool pool(2, thread::PRIORITY_LOW);
    SharedPtr<Task> standard =
        pool.addTask([] { throw std::runtime_error("strip lost"); }, 0, false, nullptr);
    // An int is not derived from std::exception, so it has no message to report and takes the
    // second log text.
    SharedPtr<Task> other = pool.addTask([] { throw 42; }, 0, false, nullptr);
    // An empty function is accepted and ends as Finished, not Failed.
    SharedPtr<Task> empty = pool.addTask(lumo::util::Function0<void>(), 0, false, nullptr);
    EXPECT_TRUE(pool.waitTask(standard, 0));
    EXPECT_TRUE(pool.waitTask(other, 0));
    EXPECT_TRUE(pool.waitTask(empty, 0));
    EXPECT_EQ(standard->status(), Task::Failed);
    EXPECT_EQ(other->status(), Task::Failed);
    EXPECT_EQ(empty->status(), Task::Finished);
    EXPECT_TRUE(log.contains("Uncaught exception: strip lost"));
    EXPECT_TRUE(log.contains("Unknown uncaught exception!"));
    // The workers go on.
    SharedPtr<Task> next = pool.addTask([] {}, 0, false, nullptr);
    EXPECT_TRUE(pool.waitTask(next, 0));
    EXPECT_EQ(next->status(), Task::Finished);
}

TEST(ThreadPoolTest, OutOfBandWorkersGrowWhileAllAreTakenAndShrinkBack) {
    ThreadPool pool(1, thread::PRIORITY_LOW);
    Gate gate;
    std::vector<SharedPtr<Task>> tasks;
    // Takes the three standing out-of-band workers; the two tasks added afterwards find none free
    // and raise the count from 3 to 5.
    for (int i = 0; i < 3; ++i) {
        tasks.push_back(pool.addTask([&] { gate.pass(); }, Task::OOB, false, nullptr));
    }
    ASSERT_TRUE(gate.awaitArrivals(3));
    EXPECT_EQ(pool.oobWorkerCount(), 3);
    for (int i = 0; i < 2; ++i) {
        tasks.push_back(pool.addTask([&] { gate.pass(); }, Task::OOB, false, nullptr));
    }
    // The count has grown by the time addTask returns, so it can be read without polling.
    EXPECT_EQ(pool.oobWorkerCount(), 5);
    ASSERT_TRUE(gate.awaitArrivals(5));  // none waited for a busy worker
    gate.open();
    for (const SharedPtr<Task>& task : tasks) {
        EXPECT_TRUE(pool.waitTask(task, 0));
    }
    // The surplus workers leave some time after their tasks end, hence the polling.
    EXPECT_TRUE(eventually([&] { return pool.oobWorkerCount() == 3; }));

    // Four queued before any idle worker takes one start a fourth.
    ThreadPool idle(1, thread::PRIORITY_LOW);
    Gate second;
    std::vector<SharedPtr<Task>> burst;
    for (int i = 0; i < 4; ++i) {
        burst.push_back(idle.addTask([&] { second.pass(); }, Task::OOB, false, nullptr));
    }
    // A lower bound, since it depends on timing how many of the queued tasks were already taken at
    // each addTask call.
    EXPECT_GE(idle.oobWorkerCount(), 4);
    ASSERT_TRUE(second.awaitArrivals(4));
    second.open();
    for (const SharedPtr<Task>& task : burst) {
        EXPECT_TRUE(idle.waitTask(task, 0));
    }
}

TEST(ThreadPoolTest, SignalsReportEveryTaskAndTheIdlePool) {
    ThreadPool pool(3, thread::PRIORITY_LOW);
    // Atomic, because the handlers can run on pool threads while this thread reads the counters.
    std::atomic<int> started(0), finished(0), idle(0);
    pool.taskStartedSignal().connect([&](int worker, SharedPtr<Task> task) {
        EXPECT_GE(worker, 0);
        EXPECT_EQ(task->status(), Task::Running);
        ++started;
    });
    pool.taskFinishedSignal().connect([&](int, SharedPtr<Task>) { ++finished; });
    pool.idleSignal().connect([&] { ++idle; });
    std::vector<SharedPtr<Task>> tasks;
    for (int i = 0; i < 20; ++i) {
        tasks.push_back(pool.addTask([] {}, 0, false, nullptr));
    }
    for (const SharedPtr<Task>& task : tasks) {
        EXPECT_TRUE(pool.waitTask(task, 0));
    }
    // waitTask can return before the finished handler has run for that task, so the signals need
    // their own wait. The pool may also become idle more than once between tasks, which is why
    // idle has just a lower bound.
    EXPECT_TRUE(eventually([&] { return finished == 20 && idle >= 1; }));
    // No polling here: a task is still Running when its started handler is called, so the twenty
    // starts come before the twenty ends.
    EXPECT_EQ(started, 20);
    EXPECT_TRUE(pool.isIdle());
}

TEST(ThreadPoolTest, InitializersRunOncePerWorkerAndAreUndoneAtTheEnd) {
    // Lives outside the pool's block, because the pool keeps working with its address until the
    // workers have left.
    struct Counting : ThreadPool::ThreadInitializer {
        std::atomic<int> inits{0}, exits{0};
        void initThread() override { ++inits; }
        void exitThread() override { ++exits; }
    } counting;
    {
        ThreadPool pool(1, thread::PRIORITY_LOW);
        pool.addInitializer(&counting);
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(pool.waitTask(pool.addTask([] {}, 0, false, nullptr), 0));
        }
        // Five tasks on the same worker share one initialization. The out-of-band workers, which
        // get no task here, do not add to the count.
        EXPECT_EQ(counting.inits, 1);
    }
    // The pool's destructor has returned, so the matching exit must have happened by now.
    EXPECT_EQ(counting.exits, 1);
}

TEST(ThreadPoolTest, SuspensionPointLendsTheWaitingThreadToTheQueue) {
    ThreadPool pool(1, thread::PRIORITY_LOW);
    // With an empty queue there is nothing to lend the thread to, and the call returns false at
    // once.
    EXPECT_FALSE(pool.suspensionPoint());
    Gate gate;
    SharedPtr<Task> blocker = pool.addTask([&] { gate.pass(); }, 0, false, nullptr);
    ASSERT_TRUE(gate.awaitArrivals(1));
    // A plain int is enough, as the task that writes it is expected to run on this very thread.
    int ranOn = 0;
    SharedPtr<Task> queued =
        pool.addTask([&] { ranOn = thread::getThreadId(); }, 0, false, nullptr);
    // The single worker is stuck at the gate, so the queued task can make progress only if the
    // calling thread takes it. True means that a task was run.
    EXPECT_TRUE(pool.suspensionPoint());
    EXPECT_EQ(ranOn, thread::getThreadId());
    EXPECT_EQ(queued->status(), Task::Finished);
    EXPECT_FALSE(pool.suspensionPoint());
    gate.open();
    EXPECT_TRUE(pool.waitTask(blocker, 0));
}

TEST(ThreadPoolTest, DestroyingCancelsQueuedTasksAndReleasesTheirWaiters) {
    CollectingLogWriter log;
    std::atomic<bool> ran(false);
    std::atomic<bool> answered(false);
    bool answer = false;
    SharedPtr<Task> queued, deferred;
    std::thread waiter, opener;
    // Declared outside the block, like the threads, because the opener still uses it while the
    // pool is being destroyed.
    Gate gate;
    {
        ThreadPool pool(1, thread::PRIORITY_LOW);
        SharedPtr<Task> blocker = pool.addTask([&] { gate.pass(); }, 0, false, nullptr);
        ASSERT_TRUE(gate.awaitArrivals(1));
        queued = pool.addTask([&] { ran = true; }, 0, false, nullptr);
        deferred = pool.addTask([&] { ran = true; }, 0, true, nullptr);
        // A delay of one minute keeps this task with the timer, so destruction has to cancel it
        // there and not in the queue.
        pool.runTask(deferred, 60 * 1000);
        waiter = std::thread([&] {
            answer = pool.waitTask(queued, 0);
            answered = true;
        });
        // Lets the waiter settle into waitTask before destruction begins.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Opens the gate about 100 ms later, when the pool's destructor is already running. The
        // destructor therefore meets a busy worker, logs the failed check looked for below, and
        // still has to wait for the blocker to leave.
        opener = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            gate.open();
        });
        // The blocker still runs: the pool says so, and goes on.
    }
    // Joining comes before reading answer, which is a plain bool written by the waiter.
    waiter.join();
    opener.join();
    EXPECT_TRUE(answered);
    // A cancelled task counts as ended, so its waiter is told true although the function did not
    // run.
    EXPECT_TRUE(answer);
    EXPECT_FALSE(ran);
    EXPECT_EQ(queued->status(), Task::Cancelled);
    EXPECT_EQ(deferred->status(), Task::Cancelled);
    EXPECT_TRUE(log.contains("_working <= 0"));
}

TEST(ThreadPoolTest, DefaultPoolIsMadeOnceAndFreed) {
    SharedPtr<ThreadPool>& first = thread::defaultThreadPool(0, thread::PRIORITY_LOW);
    ThreadPool* made = first.get();
    ASSERT_NE(made, nullptr);
    EXPECT_GE(made->workerCount(), 2);
    // The arguments matter only to the call that creates the pool; the request for 7 workers
    // returns the existing one.
    EXPECT_EQ(thread::defaultThreadPool(7, thread::PRIORITY_HIGH).get(), made);
    // A second owner. Freeing the default pool gives up the library's own reference, so the pool
    // goes on working until kept is reset.
    SharedPtr<ThreadPool> kept = first;
    thread::freeDefaultThreadPool();
    EXPECT_TRUE(kept->waitTask(kept->addTask([] {}, 0, false, nullptr), 0));
    kept.reset();
    SharedPtr<ThreadPool>& again = thread::defaultThreadPool(2, thread::PRIORITY_LOW);
    // After freeing, the next call builds a new pool and its arguments count again.
    EXPECT_EQ(again->workerCount(), 2);
    thread::freeDefaultThreadPool();
}

}  // namespace
