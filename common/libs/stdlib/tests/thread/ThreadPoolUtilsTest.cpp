/*
 * Tests two layers over a thread pool: TaskGroup, which tracks a set of tasks so that they can be
 * waited for or cancelled together, and Sequentializer, which lets its tasks run one after
 * another. Most tests park a worker at a gate, which fixes the state of the queued tasks while
 * they are inspected or cancelled, and then open it and wait. Opening the gate has to come before
 * waiting for the parked task, or the wait would not end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Gate.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/ThreadPoolUtils.h"

using namespace lumo::thread;
using lumo::util::Function0;
using lumo::util::SharedPtr;

namespace {

SharedPtr<IThreadPool> makePool(int threads) {
    return SharedPtr<IThreadPool>(new ClientThreadPool(threads, ThreadPriorityNormal));
}

// Occupies every normal worker of a pool of `threads` workers at the gate.
std::vector<SharedPtr<Task>> blockWorkers(IThreadPool& pool, int threads, Gate& gate) {
    std::vector<SharedPtr<Task>> blockers;
    for (int i = 0; i < threads; ++i) {
        blockers.push_back(pool.addTask([&gate] { gate.pass(); }, 0, false, nullptr));
    }
    // Without this wait a worker could still be free, and a task added next might start at once
    // where the test expects it to stay queued.
    EXPECT_TRUE(gate.awaitArrivals(threads));
    return blockers;
}

// Records which tasks ran, in which order, and whether two ever overlapped.
class Journal {
public:
    // The returned function keeps a pointer to the journal, so the journal must outlive every task
    // made from it.
    Function0<void> entry(char name) {
        return [this, name] {
            if (++_inside > 1) {
                _overlapped = true;
            }
            // Offers the processor to other threads while this one is counted as inside, which
            // makes a forbidden overlap more likely to show.
            std::this_thread::yield();
            {
                // Guards the string on its own account: if tasks do overlap, the test should
                // record that and not corrupt the order.
                std::lock_guard<std::mutex> lock(_mutex);
                _order.push_back(name);
            }
            --_inside;
        };
    }
    std::string order() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _order;
    }
    bool overlapped() const { return _overlapped; }

private:
    std::mutex _mutex;
    std::string _order;
    std::atomic<int> _inside{0};
    std::atomic<bool> _overlapped{false};
};

}  // namespace

TEST(TaskGroup, CountsWaitsForAndForgetsItsTasks) {
    const SharedPtr<IThreadPool> pool = makePool(1);
    Gate gate;
    TaskGroup group(pool);
    std::vector<SharedPtr<Task>> tasks;
    tasks.push_back(group.addTask([&gate] { gate.pass(); }, 0, false, nullptr));
    ASSERT_TRUE(gate.awaitArrivals(1));
    std::atomic<int> ran{0};
    // The only worker is parked at the gate, so both tasks are still waiting when they are
    // counted, and the third can be cancelled before it starts. That leaves one of the two to run.
    tasks.push_back(group.addTask([&ran] { ++ran; }, 0, false, nullptr));
    tasks.push_back(group.addTask([&ran] { ++ran; }, 0, false, nullptr));
    EXPECT_EQ(group.getActiveTaskCount(), 3);

    group.cancelTask(tasks[2]);
    EXPECT_EQ(tasks[2]->status(), Task::Cancelled);
    EXPECT_FALSE(group.findTaskWrap(tasks[2]));
    EXPECT_EQ(group.getActiveTaskCount(), 2);

    gate.open();
    group.waitAll();
    EXPECT_EQ(group.getActiveTaskCount(), 0);
    EXPECT_FALSE(group.findTaskWrap(tasks[0]));
    EXPECT_FALSE(group.findTaskWrap(tasks[1]));
    EXPECT_EQ(ran, 1);
}

TEST(TaskGroup, DeferredTaskIsRegisteredUntilStartedAndRun) {
    TaskGroup group(makePool(2));
    std::atomic<bool> ran{false};
    const SharedPtr<Task> task = group.addTask([&ran] { ran = true; }, 0, true, nullptr);
    EXPECT_EQ(task->status(), Task::Deferred);
    EXPECT_TRUE(group.findTaskWrap(task));
    // Until this call the task sits in the group without being queued, so waiting for it earlier
    // would not end. The group forgets it after the work has run.
    EXPECT_TRUE(group.runTask(task));
    EXPECT_TRUE(group.waitTask(task, 10));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(group.findTaskWrap(task));
    EXPECT_FALSE(group.emptyTask());
}

TEST(TaskGroup, ThrowingWorkIsLoggedAndEndsFinished) {
    LogCapture log;
    TaskGroup group(makePool(2));
    // A variable called std does not disturb std::runtime_error inside the lambda, because a name
    // before :: is looked up among namespaces and types, not variables.
    const SharedPtr<Task> std =
        group.addTask([] { throw std::runtime_error("no tile"); }, 0, false, nullptr);
    const SharedPtr<Task> other = group.addTask([] { throw 7; }, 0, false, nullptr);
    EXPECT_TRUE(group.waitTask(std, 0));
    EXPECT_TRUE(group.waitTask(other, 0));
    // The group catches the exception itself, so the pool sees work that returned normally and
    // marks it Finished rather than Failed.
    EXPECT_EQ(std->status(), Task::Finished);
    EXPECT_EQ(other->status(), Task::Finished);
    // An exception derived from std::exception is logged with its text, while the thrown int takes
    // the branch without one. Each of them also raises one assertion, hence the count of 2 below.
    // The strings must match the logged text letter for letter.
    EXPECT_EQ(log.count("TaskGroup: Task terminated with an uncaught exception: no tile",
                        lumo::debug::CRITICAL),
              1);
    EXPECT_EQ(log.count("TaskGroup: Task terminated with an unkonwn uncaught exception."), 1);
    EXPECT_EQ(log.count("\"false\""), 2);
}

TEST(TaskGroup, ForeignTaskIsReportedAndStillForwarded) {
    LogCapture log;
    const SharedPtr<IThreadPool> pool = makePool(1);
    TaskGroup group(pool);
    // Added to the pool directly, so the group does not know it. It is deferred so that it cannot
    // finish first: a task past Running would satisfy the checked condition, and nothing would be
    // reported.
    const SharedPtr<Task> foreign = pool->addTask([] {}, 0, true, nullptr);
    group.cancelTask(foreign);
    EXPECT_EQ(foreign->status(), Task::Cancelled);
    EXPECT_EQ(log.count("\"task->status() > Task::Running || findTaskWrap(task)\""), 1);
    group.cancelTask(SharedPtr<Task>());
    EXPECT_EQ(log.count("\"task\""), 1);
}

TEST(TaskGroup, CancelAllAndInterruptAllLeaveRunningWorkAlone) {
    const SharedPtr<IThreadPool> pool = makePool(2);
    Gate outside;
    // Takes one of the two workers from outside the group, and the group's own running task takes
    // the other, so nothing queued later can start before the gates open.
    const SharedPtr<Task> blocker =
        pool->addTask([&outside] { outside.pass(); }, 0, false, nullptr);
    ASSERT_TRUE(outside.awaitArrivals(1));
    Gate gate;
    TaskGroup group(pool);
    const SharedPtr<Task> running = group.addTask([&gate] { gate.pass(); }, 0, false, nullptr);
    ASSERT_TRUE(gate.awaitArrivals(1));
    std::atomic<int> ran{0};
    std::vector<SharedPtr<Task>> queued;
    for (int i = 0; i < 4; ++i) {
        // Tasks 0 and 2 are deferred and tasks 1 and 3 are queued, so cancelling is checked for
        // both states that precede running.
        queued.push_back(group.addTask([&ran] { ++ran; }, 0, i % 2 == 0, nullptr));
    }
    group.cancelAll();
    // Only the running task is still counted; cancelling does not stop work that has begun.
    EXPECT_EQ(group.getActiveTaskCount(), 1);
    EXPECT_EQ(running->status(), Task::Running);
    for (const SharedPtr<Task>& t : queued) {
        EXPECT_EQ(t->status(), Task::Cancelled);
    }

    // Only never-started tasks left: interrupting them returns at once.
    TaskGroup waiting(pool);
    const SharedPtr<Task> first = waiting.addTask([&ran] { ++ran; }, 0, false, nullptr);
    const SharedPtr<Task> second = waiting.addTask([&ran] { ++ran; }, 0, true, nullptr);
    waiting.interruptAll();
    EXPECT_EQ(first->status(), Task::Cancelled);
    EXPECT_EQ(second->status(), Task::Cancelled);
    EXPECT_EQ(waiting.getActiveTaskCount(), 0);

    gate.open();
    outside.open();
    EXPECT_TRUE(pool->waitTask(blocker, 0));
    group.waitAll();
    // The group forgets a task when its work has returned; the pool marks it done just after.
    EXPECT_TRUE(pool->waitTask(running, 0));
    EXPECT_EQ(running->status(), Task::Finished);
    EXPECT_EQ(ran, 0);
}

TEST(TaskGroup, ManyThreadsShareOneGroup) {
    TaskGroup group(makePool(4));
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const SharedPtr<Task> task =
                    group.addTask([&ran] { ++ran; }, i % 3, false, nullptr);
                if (i % 10 == 0) {
                    group.cancelTask(task);
                    // Each task must count exactly once. If the cancellation came in time the work
                    // will not run, so the caller counts for it; otherwise the work does. Six
                    // threads with 200 tasks each therefore give 1200 whatever the timing.
                    if (task->status() == Task::Cancelled) {
                        ++ran;
                    }
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    group.waitAll();
    EXPECT_EQ(ran, 1200);
    EXPECT_EQ(group.getActiveTaskCount(), 0);
}

TEST(Sequentializer, RunsOneAtATimeInOrderAndSkipsCancelled) {
    Journal journal;
    Gate gate;
    // Four workers are on offer, so running one at a time has to come from the sequence and not
    // from a shortage of threads.
    Sequentializer sequence(makePool(4), false);
    const SharedPtr<Task> a = sequence.addTask(
        [&] {
            gate.pass();
            journal.entry('A')();
        },
        0);
    ASSERT_TRUE(gate.awaitArrivals(1));
    const SharedPtr<Task> b = sequence.addTask(journal.entry('B'), 0);
    // The higher priority does not let C overtake: tasks run in the order they were added, and the
    // pool gets to see just the one whose turn it is.
    const SharedPtr<Task> c = sequence.addTask(journal.entry('C'), 10);
    std::vector<SharedPtr<Task>> rest;
    for (char name = 'D'; name <= 'K'; ++name) {
        rest.push_back(sequence.addTask(journal.entry(name), 0));
    }
    // Waiting tasks are held back as deferred until the one before them hands over, so B can still
    // be removed without leaving a gap that stops the rest.
    EXPECT_EQ(b->status(), Task::Deferred);
    sequence.cancelTask(b);
    EXPECT_EQ(b->status(), Task::Cancelled);
    gate.open();
    sequence.waitAll();
    EXPECT_EQ(journal.order(), "ACDEFGHIJK");
    EXPECT_FALSE(journal.overlapped());
    // A task hands over at the end of its work; the pool marks it done just after.
    EXPECT_TRUE(sequence.waitTask(c, 0));
    EXPECT_EQ(c->status(), Task::Finished);
    EXPECT_TRUE(sequence.waitTask(rest.back(), 0.001));
}

TEST(Sequentializer, CancellingTheActiveTaskBeforeItStartsStartsTheNext) {
    const SharedPtr<IThreadPool> pool = makePool(1);
    Gate gate;
    const std::vector<SharedPtr<Task>> blockers = blockWorkers(*pool, 1, gate);
    Journal journal;
    Sequentializer sequence(pool, false);
    const SharedPtr<Task> a = sequence.addTask(journal.entry('A'), 0);
    const SharedPtr<Task> b = sequence.addTask(journal.entry('B'), 0);
    // A has been handed to the pool but cannot start, as the only worker is blocked. Cancelling it
    // must pass the turn to B, because A's work, which would normally do so, will not run;
    // otherwise waitAll would hang.
    EXPECT_EQ(a->status(), Task::Queued);
    EXPECT_EQ(b->status(), Task::Deferred);
    sequence.cancelTask(a);
    EXPECT_EQ(a->status(), Task::Cancelled);
    EXPECT_EQ(b->status(), Task::Queued);
    gate.open();
    sequence.waitAll();
    EXPECT_EQ(journal.order(), "B");
}

TEST(Sequentializer, CancelAllDropsWaitingTasks) {
    Gate gate;
    Journal journal;
    Sequentializer sequence(makePool(2), false);
    const SharedPtr<Task> a = sequence.addTask([&gate] { gate.pass(); }, 0);
    ASSERT_TRUE(gate.awaitArrivals(1));
    const SharedPtr<Task> b = sequence.addTask(journal.entry('B'), 0);
    const SharedPtr<Task> c = sequence.addTask(journal.entry('C'), 0);
    // Drops the waiting tasks but not A, which has begun and ends normally once the gate opens.
    sequence.cancelAll();
    EXPECT_EQ(b->status(), Task::Cancelled);
    EXPECT_EQ(c->status(), Task::Cancelled);
    EXPECT_EQ(a->status(), Task::Running);
    gate.open();
    sequence.waitAll();
    EXPECT_TRUE(sequence.waitTask(a, 0));
    EXPECT_EQ(a->status(), Task::Finished);
    EXPECT_EQ(journal.order(), "");
}

TEST(Sequentializer, ThrowingWorkIsLoggedAndTheNextStillRuns) {
    LogCapture log;
    Journal journal;
    Sequentializer sequence(makePool(2), true);
    // A task that throws still has to hand over to the next one. If either of these two failed to,
    // Z would stay deferred and waitAll would not return.
    sequence.addTask([] { throw std::logic_error("bad order"); }, 0);
    sequence.addTask([] { throw 3; }, 0);
    sequence.addTask(journal.entry('Z'), 0);
    sequence.waitAll();
    EXPECT_EQ(journal.order(), "Z");
    EXPECT_EQ(log.count("Sequentializer: Task terminated with an uncaught exception: bad order"),
              1);
    EXPECT_EQ(log.count("Sequentializer: Task terminated with an unkonwn uncaught exception"), 1);
}

// Destroying while A runs and B, C wait: without waitOnDestroy B and C are cancelled and the
// destructor returns once A ends; with it all three run.
TEST(Sequentializer, Destruction) {
    for (const bool waitOnDestroy : {false, true}) {
        Gate gate;
        Journal journal;
        const SharedPtr<IThreadPool> pool = makePool(2);
        auto sequence = std::make_unique<Sequentializer>(pool, waitOnDestroy);
        const SharedPtr<Task> a = sequence->addTask(
            [&] {
                gate.pass();
                journal.entry('A')();
            },
            0);
        ASSERT_TRUE(gate.awaitArrivals(1));
        const SharedPtr<Task> b = sequence->addTask(journal.entry('B'), 0);
        const SharedPtr<Task> c = sequence->addTask(journal.entry('C'), 0);
        // The destructor blocks this thread while A is parked, so the gate has to be opened from
        // another one.
        std::thread opener([&] {
            // Without waitOnDestroy, A may end only once the destructor has dropped B and C.
            if (!waitOnDestroy) {
                // Returns when C is cancelled, which the destructor does. With waitOnDestroy set
                // this wait would deadlock, since C can run only after A, and A is waiting for the
                // gate.
                pool->waitTask(c, 0);
            }
            gate.open();
        });
        sequence.reset();
        opener.join();
        // Work that has handed over may not be marked done yet, so the pool is asked before any
        // status is read. The test's own handle keeps the pool alive after the sequence is gone.
        for (const SharedPtr<Task>& t : {a, b, c}) {
            EXPECT_TRUE(pool->waitTask(t, 0));
        }
        EXPECT_EQ(a->status(), Task::Finished);
        EXPECT_EQ(journal.order(), waitOnDestroy ? "ABC" : "A") << waitOnDestroy;
        EXPECT_EQ(b->status(), waitOnDestroy ? Task::Finished : Task::Cancelled);
        EXPECT_EQ(c->status(), waitOnDestroy ? Task::Finished : Task::Cancelled);
    }
}
