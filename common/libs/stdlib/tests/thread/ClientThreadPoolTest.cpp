#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Gate.h"
#include "WallClock.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/tests/thread/Elapsed.h"
#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/Thread.h"

using lumo::thread::ClientThreadPool;
using lumo::thread::Task;
using lumo::thread::ThreadPriorityNormal;
using lumo::util::Function0;
using lumo::util::SharedPtr;

namespace {

SharedPtr<Task> add(ClientThreadPool& pool, const Function0<void>& work, int priority = 0,
                    bool deferred = false) {
    return pool.addTask(work, priority, deferred, nullptr);
}

// Occupies every normal worker of the pool at the gate.
std::vector<SharedPtr<Task>> blockWorkers(ClientThreadPool& pool, Gate& gate) {
    std::vector<SharedPtr<Task>> blockers;
    for (int i = 0; i < pool.threadCount(); ++i) {
        blockers.push_back(add(pool, [&gate] { gate.pass(); }));
    }
    EXPECT_TRUE(gate.awaitArrivals(pool.threadCount()));
    return blockers;
}

// Records the order in which tasks ran.
class Journal {
public:
    Function0<void> entry(int value) {
        return [this, value] {
            std::lock_guard<std::mutex> lock(_mutex);
            _values.push_back(value);
        };
    }
    std::vector<int> values() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _values;
    }

private:
    std::mutex _mutex;
    std::vector<int> _values;
};

// Tells when the work bound into a task has been released.
struct Probe {
    explicit Probe(std::atomic<bool>* released) : released(released) {}
    ~Probe() { *released = true; }
    std::atomic<bool>* released;
};

}  // namespace

TEST(ClientThreadPool, WorkerCounts) {
    const int processors = std::max(lumo::thread::getNumberOfProcessors(), 2);
    struct Case {
        int requested;
        int normal;
    } cases[] = {{0, processors}, {-3, processors}, {1, 1}, {5, 5}};
    for (const Case& c : cases) {
        ClientThreadPool pool(c.requested, ThreadPriorityNormal);
        EXPECT_EQ(pool.threadCount(), c.normal) << c.requested;
        EXPECT_EQ(pool.oobThreadCount(), 3) << c.requested;
        EXPECT_TRUE(pool.isIdle());
    }
}

TEST(ClientThreadPool, HigherPriorityFirstThenSubmissionOrder) {
    ClientThreadPool pool(1, ThreadPriorityNormal);
    Gate gate;
    const std::vector<SharedPtr<Task>> blockers = blockWorkers(pool, gate);
    Journal journal;
    const int priorities[] = {0, 10, 10, Task::PriorityMin, Task::PriorityMax, 0};
    std::vector<SharedPtr<Task>> tasks;
    for (int i = 0; i < 6; ++i) {
        tasks.push_back(add(pool, journal.entry(i), priorities[i]));
    }
    EXPECT_FALSE(pool.isIdle());
    gate.open();
    for (const SharedPtr<Task>& t : tasks) {
        EXPECT_TRUE(pool.waitTask(t, 0));
        EXPECT_EQ(t->status(), Task::Finished);
    }
    EXPECT_EQ(journal.values(), (std::vector<int>{4, 1, 2, 0, 5, 3}));
}

// Submitters on several threads at once queue behind a busy worker: once it is free, the tasks
// run highest priority first and, within a priority, each submitter's in the order it queued
// them, none lost and none twice.
TEST(ClientThreadPool, ConcurrentSubmittersKeepPriorityAndSubmissionOrder) {
    ClientThreadPool pool(1, ThreadPriorityNormal);
    Gate gate;
    const std::vector<SharedPtr<Task>> blockers = blockWorkers(pool, gate);
    constexpr int kThreads = 6;
    constexpr int kTasks = 300;
    const int priorities[] = {Task::PriorityMin, -1, 0, 7, Task::PriorityMax};
    Journal journal;
    std::vector<std::vector<SharedPtr<Task>>> tasks(kThreads);
    std::vector<std::thread> submitters;
    for (int t = 0; t < kThreads; ++t) {
        submitters.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i) {
                const int priority = priorities[(i * 7 + t) % std::size(priorities)];
                tasks[t].push_back(add(pool, journal.entry(t * kTasks + i), priority));
            }
        });
    }
    for (std::thread& s : submitters) {
        s.join();
    }
    gate.open();
    for (const std::vector<SharedPtr<Task>>& mine : tasks) {
        for (const SharedPtr<Task>& task : mine) {
            ASSERT_TRUE(pool.waitTask(task, 0));
        }
    }
    const std::vector<int> ran = journal.values();
    ASSERT_EQ(ran.size(), size_t(kThreads * kTasks));
    std::vector<int> lastOf(kThreads * std::size(priorities), -1);
    int lastPriority = Task::PriorityMax;
    for (const int value : ran) {
        const int t = value / kTasks;
        const int i = value % kTasks;
        const int level = (i * 7 + t) % int(std::size(priorities));
        EXPECT_LE(priorities[level], lastPriority) << value;
        lastPriority = priorities[level];
        int& last = lastOf[t * std::size(priorities) + level];
        EXPECT_LT(last, i) << value;
        last = i;
    }
}

TEST(ClientThreadPool, OutOfBandTasksNeverWaitAndExtraWorkersLeaveAgain) {
    ClientThreadPool pool(1, ThreadPriorityNormal);
    Gate normal;
    const std::vector<SharedPtr<Task>> blockers = blockWorkers(pool, normal);
    Gate oob;
    std::vector<SharedPtr<Task>> busy;
    for (int i = 0; i < 3; ++i) {
        busy.push_back(add(
            pool, [&oob] { oob.pass(); }, Task::OOB));
    }
    ASSERT_TRUE(oob.awaitArrivals(3));
    EXPECT_EQ(pool.oobThreadCount(), 3);

    // Every worker is taken: the fourth task gets a worker of its own at once,
    // which leaves as soon as that task is done.
    Gate extra;
    const SharedPtr<Task> fourth = add(
        pool, [&extra] { extra.pass(); }, Task::OOB);
    ASSERT_TRUE(extra.awaitArrivals(1));
    EXPECT_EQ(pool.oobThreadCount(), 4);
    extra.open();
    EXPECT_TRUE(pool.waitTask(fourth, 10));
    EXPECT_EQ(pool.oobThreadCount(), 3);

    oob.open();
    normal.open();
    for (const SharedPtr<Task>& t : busy) {
        EXPECT_TRUE(pool.waitTask(t, 0));
    }
    EXPECT_EQ(pool.oobThreadCount(), 3);
    EXPECT_TRUE(pool.waitTask(blockers[0], 0));
}

TEST(ClientThreadPool, DeferredTasksRunOnlyWhenStarted) {
    ClientThreadPool pool(1, ThreadPriorityNormal);
    Gate gate;
    std::atomic<bool> ran{false};
    const SharedPtr<Task> task = add(
        pool, [&ran] { ran = true; }, 0, true);
    EXPECT_EQ(task->status(), Task::Deferred);
    EXPECT_FALSE(pool.waitTask(task, 0.02));

    const std::vector<SharedPtr<Task>> blockers = blockWorkers(pool, gate);
    EXPECT_TRUE(pool.runTask(task));
    EXPECT_EQ(task->status(), Task::Queued);
    EXPECT_TRUE(pool.runTask(task));  // still queued
    gate.open();
    EXPECT_TRUE(pool.waitTask(task, 0));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(pool.runTask(task));  // finished
    EXPECT_FALSE(pool.runTask(blockers[0]));
}

TEST(ClientThreadPool, RunTaskRefusesRunningTask) {
    ClientThreadPool pool(1, ThreadPriorityNormal);
    Gate gate;
    const std::vector<SharedPtr<Task>> blockers = blockWorkers(pool, gate);
    EXPECT_EQ(blockers[0]->status(), Task::Running);
    EXPECT_FALSE(pool.runTask(blockers[0]));
    gate.open();
    EXPECT_TRUE(pool.waitTask(blockers[0], 0));
}

TEST(ClientThreadPool, DelayedStart) {
    ClientThreadPool pool(2, ThreadPriorityNormal);
    const auto start = std::chrono::steady_clock::now();
    std::atomic<double> startedAfter{0};
    const SharedPtr<Task> task = add(
        pool, [&] { startedAfter = secondsSince(start); }, 0, true);
    pool.runTask(task, 150);
    EXPECT_EQ(task->status(), Task::Deferred);
    EXPECT_TRUE(pool.waitTask(task, 10));
    EXPECT_GE(startedAfter, 0.145);
    EXPECT_LT(startedAfter, 5.0);
}

TEST(ClientThreadPool, CancelledDelayedTaskNeverRuns) {
    ClientThreadPool pool(2, ThreadPriorityNormal);
    std::atomic<bool> cancelledRan{false};
    std::atomic<bool> released{false};
    auto probe = std::make_shared<Probe>(&released);
    const SharedPtr<Task> cancelled = add(
        pool, [&cancelledRan, probe] { cancelledRan = true; }, 0, true);
    probe.reset();
    const SharedPtr<Task> later = add(
        pool, [] {}, 0, true);
    pool.runTask(cancelled, 50);
    pool.runTask(later, 50);
    pool.cancelTask(cancelled);
    EXPECT_EQ(cancelled->status(), Task::Cancelled);
    EXPECT_TRUE(released);  // the work is released at once, not with the handle
    EXPECT_TRUE(pool.waitTask(cancelled, 0));
    // Both deadlines have passed once the later one ran.
    EXPECT_TRUE(pool.waitTask(later, 10));
    EXPECT_EQ(later->status(), Task::Finished);
    EXPECT_EQ(cancelled->status(), Task::Cancelled);
    EXPECT_FALSE(cancelledRan);
}

// Delays are measured on the monotonic clock: setting the wall clock back an hour neither holds
// a delayed start back nor makes a time-out last longer.
TEST(ClientThreadPool, WallClockChangesDoNotMoveDelaysOrTimeOuts) {
    ClientThreadPool pool(1, ThreadPriorityNormal);
    Gate gate;
    const SharedPtr<Task> delayed = add(
        pool, [] {}, 0, true);
    pool.runTask(delayed, 30);
    const ShiftedWallClock earlier(-3600);
    EXPECT_TRUE(pool.waitTask(delayed, 10));
    const SharedPtr<Task> blocked = add(pool, [&gate] { gate.pass(); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(pool.waitTask(blocked, 0.05));
    EXPECT_LT(secondsSince(start), 5.0);
    gate.open();
    EXPECT_TRUE(pool.waitTask(blocked, 0));
}

// The work of a cancelled task is released without the pool's lock: its bound objects may use
// the pool as they go.
TEST(ClientThreadPool, CancelledWorkMayUseThePoolWhenReleased) {
    ClientThreadPool pool(1, ThreadPriorityNormal);
    struct UsesPool {
        ClientThreadPool* pool;
        ~UsesPool() { pool->isIdle(); }
    };
    auto user = std::make_shared<UsesPool>(UsesPool{&pool});
    const SharedPtr<Task> task = add(
        pool, [user] {}, 0, true);
    user.reset();
    pool.cancelTask(task);
    EXPECT_EQ(task->status(), Task::Cancelled);
}

TEST(ClientThreadPool, CancelKeepsQueuedTaskFromRunningButNotRunningOne) {
    ClientThreadPool pool(1, ThreadPriorityNormal);
    Gate gate;
    const std::vector<SharedPtr<Task>> blockers = blockWorkers(pool, gate);
    std::atomic<int> ran{0};
    const SharedPtr<Task> queued = add(pool, [&ran] { ++ran; });
    const SharedPtr<Task> after = add(pool, [&ran] { ran += 10; });

    pool.cancelTask(queued);
    EXPECT_EQ(queued->status(), Task::Cancelled);
    EXPECT_TRUE(pool.waitTask(queued, 0.001));
    pool.cancelTask(blockers[0]);
    EXPECT_EQ(blockers[0]->status(), Task::Running);

    gate.open();
    EXPECT_TRUE(pool.waitTask(blockers[0], 0));
    EXPECT_EQ(blockers[0]->status(), Task::Finished);
    EXPECT_TRUE(pool.waitTask(after, 0));
    EXPECT_EQ(ran, 10);
    pool.cancelTask(after);
    EXPECT_EQ(after->status(), Task::Finished);
    EXPECT_TRUE(pool.interruptTask(after));
}

TEST(ClientThreadPool, WaitTimesOutWhileOtherTasksFinish) {
    ClientThreadPool pool(2, ThreadPriorityNormal);
    Gate gate;
    const SharedPtr<Task> slow = add(pool, [&gate] { gate.pass(); });
    ASSERT_TRUE(gate.awaitArrivals(1));
    std::vector<SharedPtr<Task>> quick;
    for (int i = 0; i < 50; ++i) {
        quick.push_back(add(pool, [] {}));
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(pool.waitTask(slow, 0.1));
    const double waited = secondsSince(start);
    EXPECT_GE(waited, 0.099);
    EXPECT_LT(waited, 5.0);
    for (const SharedPtr<Task>& t : quick) {
        EXPECT_TRUE(pool.waitTask(t, 10));
    }
    gate.open();
    EXPECT_TRUE(pool.waitTask(slow, 0));
}

TEST(ClientThreadPool, ThrowingWorkEndsFailedAndIsLogged) {
    LogCapture log;
    ClientThreadPool pool(2, ThreadPriorityNormal);
    const SharedPtr<Task> std = add(pool, [] { throw std::runtime_error("broken tile"); });
    const SharedPtr<Task> other = add(pool, [] { throw 42; });
    EXPECT_TRUE(pool.waitTask(std, 0));
    EXPECT_TRUE(pool.waitTask(other, 0));
    EXPECT_EQ(std->status(), Task::Failed);
    EXPECT_EQ(other->status(), Task::Failed);
    EXPECT_EQ(log.count("Uncaught exception: broken tile", lumo::debug::CRITICAL), 1);
    EXPECT_EQ(log.count("Unknown uncaught exception!", lumo::debug::CRITICAL), 1);
    // The pool keeps working.
    const SharedPtr<Task> next = add(pool, [] {});
    EXPECT_TRUE(pool.waitTask(next, 0));
    EXPECT_EQ(next->status(), Task::Finished);
}

TEST(ClientThreadPool, WorkIsReleasedOnceItRan) {
    ClientThreadPool pool(1, ThreadPriorityNormal);
    std::atomic<bool> released{false};
    auto probe = std::make_shared<Probe>(&released);
    const SharedPtr<Task> task = add(pool, [probe] {});
    probe.reset();
    EXPECT_TRUE(pool.waitTask(task, 0));
    EXPECT_TRUE(released);
}

TEST(ClientThreadPool, EmptyHandlesAndBadPrioritiesAreReported) {
    LogCapture log;
    ClientThreadPool pool(1, ThreadPriorityNormal);
    const SharedPtr<Task> none = pool.emptyTask();
    EXPECT_FALSE(none);
    EXPECT_FALSE(pool.runTask(none));
    pool.runTask(none, 10);
    pool.cancelTask(none);
    EXPECT_FALSE(pool.waitTask(none, 0));
    EXPECT_EQ(log.count("\"task\""), 4);

    const SharedPtr<Task> odd = add(
        pool, [] {}, 99);
    EXPECT_EQ(log.count("\"priority == Task::OOB || (priority >= Task::PriorityMin && "
                        "priority <= Task::PriorityMax)\""),
              1);
    EXPECT_TRUE(pool.waitTask(odd, 0));
    EXPECT_EQ(odd->status(), Task::Finished);
}

TEST(ClientThreadPool, SignalsAroundEveryTaskAndWhenIdle) {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::mutex mutex;
    std::condition_variable idleCondition;
    int idles = 0;
    // Goes first, so no slot runs once the counters are gone.
    ClientThreadPool pool(2, ThreadPriorityNormal);
    pool._taskStarted.connect([&](int worker, const SharedPtr<Task>& task) {
        EXPECT_GE(worker, 0);
        EXPECT_EQ(task->status(), Task::Running);
        ++started;
    });
    pool._taskFinished.connect([&](int, const SharedPtr<Task>&) { ++finished; });
    pool._idle.connect([&] {
        std::lock_guard<std::mutex> lock(mutex);
        ++idles;
        idleCondition.notify_all();
    });
    std::vector<SharedPtr<Task>> tasks;
    for (int i = 0; i < 20; ++i) {
        tasks.push_back(add(pool, [] {}));
    }
    for (const SharedPtr<Task>& t : tasks) {
        EXPECT_TRUE(pool.waitTask(t, 0));
    }
    std::unique_lock<std::mutex> lock(mutex);
    EXPECT_TRUE(idleCondition.wait_for(lock, std::chrono::seconds(10), [&] { return idles > 0; }));
    EXPECT_EQ(started, 20);
    EXPECT_EQ(finished, 20);
}

TEST(ClientThreadPool, InitializersRunOnEveryWorkerThatTakesWork) {
    struct Counting : ClientThreadPool::ThreadInitializer {
        void onThreadStart() override { ++starts; }
        void onThreadEnd() override { ++ends; }
        std::atomic<int> starts{0};
        std::atomic<int> ends{0};
    } initializer;
    {
        ClientThreadPool pool(2, ThreadPriorityNormal);
        pool.addInitializer(&initializer);
        Gate gate;
        const std::vector<SharedPtr<Task>> blockers = blockWorkers(pool, gate);
        EXPECT_EQ(initializer.starts, 2);
        gate.open();
        for (const SharedPtr<Task>& t : blockers) {
            pool.waitTask(t, 0);
        }
        const SharedPtr<Task> more = add(pool, [] {});
        pool.waitTask(more, 0);
        EXPECT_EQ(initializer.starts, 2);
        EXPECT_EQ(initializer.ends, 0);
    }
    EXPECT_EQ(initializer.ends, 2);
}

TEST(ClientThreadPool, SuspensionPointRunsQueuedWorkOnTheCaller) {
    ClientThreadPool pool(1, ThreadPriorityNormal);
    EXPECT_FALSE(pool.suspensionPoint());
    Gate gate;
    const std::vector<SharedPtr<Task>> blockers = blockWorkers(pool, gate);
    std::atomic<int> ranOn{0};
    const SharedPtr<Task> queued = add(pool, [&ranOn] { ranOn = lumo::thread::getThreadId(); });
    EXPECT_TRUE(pool.suspensionPoint());
    EXPECT_EQ(queued->status(), Task::Finished);
    EXPECT_EQ(ranOn, lumo::thread::getThreadId());
    EXPECT_EQ(queued->threadId(), lumo::thread::getThreadId());

    // Out-of-band workers never help with normal work.
    const SharedPtr<Task> second = add(pool, [] {});
    std::atomic<bool> helped{true};
    const SharedPtr<Task> oob = add(
        pool, [&] { helped = pool.suspensionPoint(); }, Task::OOB);
    EXPECT_TRUE(pool.waitTask(oob, 0));
    EXPECT_FALSE(helped);
    gate.open();
    EXPECT_TRUE(pool.waitTask(second, 0));
}

// Submitters, cancellers and waiters on many threads at once; every task ends exactly once,
// either run or cancelled.
TEST(ClientThreadPool, ManyThreadsSubmitCancelAndWait) {
    ClientThreadPool pool(4, ThreadPriorityNormal);
    constexpr int kThreads = 8;
    constexpr int kTasks = 400;
    std::vector<std::atomic<int>> runs(kThreads * kTasks);
    std::atomic<int> timedOutWaits{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(t);
            std::vector<SharedPtr<Task>> mine;
            for (int i = 0; i < kTasks; ++i) {
                std::atomic<int>* slot = &runs[t * kTasks + i];
                const int priority = (i % 7 == 0) ? Task::OOB : int(random() % 101) - 50;
                const bool deferred = i % 5 == 0;
                mine.push_back(pool.addTask([slot] { ++*slot; }, priority, deferred, nullptr));
                if (deferred) {
                    pool.runTask(mine.back());
                }
                if (random() % 4 == 0) {
                    pool.cancelTask(mine[random() % mine.size()]);
                }
                if (random() % 16 == 0 && !pool.waitTask(mine[random() % mine.size()], 0.001)) {
                    ++timedOutWaits;
                }
            }
            for (const SharedPtr<Task>& task : mine) {
                EXPECT_TRUE(pool.waitTask(task, 0));
                const int status = task->status();
                const int ran = runs[&task - mine.data() + t * kTasks];
                EXPECT_TRUE((status == Task::Finished && ran == 1) ||
                            (status == Task::Cancelled && ran == 0))
                    << status << " " << ran;
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_TRUE(pool.isIdle());
}

// Several threads hand a small pool one task at a time and wait for it, so that its workers go to
// sleep and are woken over and over, with submissions racing every step of that: no task may be
// left queued while every worker sleeps.
TEST(ClientThreadPool, NoTaskWaitsForeverWhileWorkersSleep) {
    for (const int workers : {1, 2}) {
        ClientThreadPool pool(workers, ThreadPriorityNormal);
        constexpr int kThreads = 4;
        constexpr int kTasks = 1500;
        std::atomic<int> stuck{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                std::mt19937 random(t);
                for (int i = 0; i < kTasks && stuck == 0; ++i) {
                    const SharedPtr<Task> task = add(pool, [] {});
                    if (random() % 3 == 0) {
                        std::this_thread::yield();
                    }
                    if (!pool.waitTask(task, 30.0)) {
                        ++stuck;
                    }
                }
            });
        }
        for (std::thread& t : threads) {
            t.join();
        }
        EXPECT_EQ(stuck, 0) << workers;
    }
}

// Destroying the pool while a task runs and others wait: the running task finishes, the queued
// ones are neither run nor cancelled, and both conditions are reported.
TEST(ClientThreadPool, ShutdownWithWorkStillQueued) {
    LogCapture log;
    auto pool = std::make_unique<ClientThreadPool>(1, ThreadPriorityNormal);
    Gate gate;
    const std::vector<SharedPtr<Task>> blockers = blockWorkers(*pool, gate);
    std::atomic<int> ran{0};
    std::vector<SharedPtr<Task>> queued;
    for (int i = 0; i < 5; ++i) {
        queued.push_back(add(*pool, [&ran] { ++ran; }));
    }
    std::thread destroyer([&pool] { pool.reset(); });
    ASSERT_TRUE(log.awaitLine("\"_working <= 0\""));
    gate.open();
    destroyer.join();
    EXPECT_EQ(blockers[0]->status(), Task::Finished);
    EXPECT_EQ(ran, 0);
    for (const SharedPtr<Task>& t : queued) {
        EXPECT_EQ(t->status(), Task::Queued);
    }
    EXPECT_EQ(log.count("\"empty()\""), 1);
}

// A task that asks to help while the pool is being destroyed must not hold up the destruction.
TEST(ClientThreadPool, SuspensionPointDuringShutdownReturns) {
    LogCapture log;
    auto pool = std::make_unique<ClientThreadPool>(1, ThreadPriorityNormal);
    Gate gate;
    ClientThreadPool* raw = pool.get();
    std::atomic<bool> helped{true};
    const SharedPtr<Task> task = add(*pool, [&] {
        gate.pass();
        helped = raw->suspensionPoint();
    });
    ASSERT_TRUE(gate.awaitArrivals(1));
    const SharedPtr<Task> queued = add(*pool, [] {});
    std::thread destroyer([&pool] { pool.reset(); });
    ASSERT_TRUE(log.awaitLine("\"_working <= 0\""));
    gate.open();
    destroyer.join();
    EXPECT_FALSE(helped);
    EXPECT_EQ(queued->status(), Task::Queued);
}
