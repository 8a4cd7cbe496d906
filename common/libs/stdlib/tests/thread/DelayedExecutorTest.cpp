#include "common/libs/stdlib/thread/DelayedExecutor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

namespace lumo::thread {
namespace delayedexectest {

// Hands every call to another pool.
class ForwardingPool : public IThreadPool {
public:
    explicit ForwardingPool(const util::SharedPtr<IThreadPool>& real) : _real(real) {}

    util::SharedPtr<Task> addTask(const util::Function0<void>& func, int priority, bool deferred,
                                  const char* name) override {
        return _real->addTask(func, priority, deferred, name);
    }
    util::SharedPtr<Task> emptyTask() override { return _real->emptyTask(); }
    bool runTask(const util::SharedPtr<Task>& task) override { return _real->runTask(task); }
    void runTask(const util::SharedPtr<Task>& task, unsigned int delayMs) override {
        _real->runTask(task, delayMs);
    }
    void cancelTask(const util::SharedPtr<Task>& task) override { _real->cancelTask(task); }
    bool waitTask(const util::SharedPtr<Task>& task, double seconds) override {
        return _real->waitTask(task, seconds);
    }
    bool interruptTask(const util::SharedPtr<Task>& task) override {
        return _real->interruptTask(task);
    }

protected:
    util::SharedPtr<IThreadPool> _real;
};

// The default pool with a hand-driven clock: delayed submissions wait until the test moves the
// clock past their start time, and then go to the real pool.
class ManualClockPool : public ForwardingPool {
public:
    ManualClockPool() : ForwardingPool(defaultThreadPool(0, ThreadPriorityNormal)) {}

    void runTask(const util::SharedPtr<Task>& task, unsigned int delayMs) override {
        std::lock_guard<std::mutex> lock(_mutex);
        _due.push_back({_now + int64_t(delayMs) * 1000, task});
    }
    using ForwardingPool::runTask;

    int64_t now() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _now;
    }
    // Moves the clock without starting anything.
    void setClock(int64_t ms) {
        std::lock_guard<std::mutex> lock(_mutex);
        _now = ms * 1000;
    }
    // Moves the clock to `ms` and starts what is due by then.
    void advanceTo(int64_t ms) {
        std::vector<util::SharedPtr<Task>> start;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _now = ms * 1000;
            for (size_t i = 0; i < _due.size();) {
                if (_due[i].at <= _now) {
                    start.push_back(_due[i].task);
                    _due.erase(_due.begin() + long(i));
                } else {
                    ++i;
                }
            }
        }
        for (const util::SharedPtr<Task>& task : start) {
            _real->runTask(task);
        }
    }
    // Start times, in ms, of the submissions still waiting and not cancelled.
    std::vector<int64_t> waiting() {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<int64_t> times;
        for (const Due& d : _due) {
            if (d.task->status() != Task::Cancelled) {
                times.push_back(d.at / 1000);
            }
        }
        return times;
    }

private:
    struct Due {
        int64_t at;
        util::SharedPtr<Task> task;
    };
    std::mutex _mutex;
    int64_t _now = 0;
    std::vector<Due> _due;
};

// The task of the tests: counts its runs, notes the clock at each start, and can be held at
// its start until released.
struct Runs {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int64_t> startedAt;
    int finished = 0;
    bool hold = false;
    bool throwing = false;

    void run(ManualClockPool& pool) {
        std::unique_lock<std::mutex> lock(mutex);
        startedAt.push_back(pool.now() / 1000);
        changed.notify_all();
        changed.wait(lock, [this] { return !hold; });
        ++finished;
        changed.notify_all();
        if (throwing) {
            throw std::runtime_error("histogram gone");
        }
    }
    bool awaitFinished(int n) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return finished >= n; });
    }
    bool awaitStarted(size_t n) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20),
                                [&] { return startedAt.size() >= n; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        hold = false;
        changed.notify_all();
    }
    std::vector<int64_t> starts() {
        std::lock_guard<std::mutex> lock(mutex);
        return startedAt;
    }
};

// Waits, without a time limit of its own, until the pool holds `n` waiting submissions.
bool awaitWaiting(ManualClockPool& pool, size_t n) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pool.waiting().size() != n) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

class DelayedExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::testkit::usePool(4);
        pool = util::SharedPtr<ManualClockPool>(new ManualClockPool);
    }

    std::unique_ptr<DelayedExecutor> make(double delay, double maxDelay) {
        ManualClockPool* p = pool.get();
        return std::unique_ptr<DelayedExecutor>(new DelayedExecutor(
            util::Function0<void>([this, p] { runs.run(*p); }), 0, delay, maxDelay,
            util::SharedPtr<IThreadPool>(pool), DelayedExecutor::Clock([p] { return p->now(); })));
    }

    void triggerAt(DelayedExecutor& executor, int64_t ms) {
        pool->advanceTo(ms);
        executor.trigger();
    }

    util::SharedPtr<ManualClockPool> pool;
    Runs runs;
};

TEST_F(DelayedExecutorTest, ABurstOfTriggersRunsOnceTheDelayAfterTheLast) {
    std::unique_ptr<DelayedExecutor> executor = make(0.2, 0);
    triggerAt(*executor, 0);
    triggerAt(*executor, 50);
    triggerAt(*executor, 100);
    EXPECT_EQ(pool->waiting(), (std::vector<int64_t>{300}));
    pool->advanceTo(299);
    pool->advanceTo(300);
    ASSERT_TRUE(runs.awaitFinished(1));
    EXPECT_EQ(runs.starts(), (std::vector<int64_t>{300}));
    EXPECT_TRUE(pool->waiting().empty());
}

TEST_F(DelayedExecutorTest, TriggersDuringARunGiveExactlyOneMoreRunTheDelayAfterItsEnd) {
    std::unique_ptr<DelayedExecutor> executor = make(0.2, 0);
    runs.hold = true;
    triggerAt(*executor, 0);
    pool->advanceTo(200);
    ASSERT_TRUE(runs.awaitStarted(1));
    triggerAt(*executor, 250);
    triggerAt(*executor, 300);
    EXPECT_TRUE(pool->waiting().empty());

    pool->advanceTo(400);
    runs.release();
    ASSERT_TRUE(awaitWaiting(*pool, 1));
    EXPECT_EQ(pool->waiting(), (std::vector<int64_t>{600}));
    pool->advanceTo(600);
    ASSERT_TRUE(runs.awaitFinished(2));
    EXPECT_EQ(runs.starts(), (std::vector<int64_t>{200, 600}));
    EXPECT_TRUE(pool->waiting().empty());
}

TEST_F(DelayedExecutorTest, TheMaximumWaitBoundsABurstAndTheNextBurstStartsAfresh) {
    std::unique_ptr<DelayedExecutor> executor = make(0.3, 1.0);
    triggerAt(*executor, 0);
    EXPECT_EQ(pool->waiting(), (std::vector<int64_t>{300}));
    for (int64_t t = 100; t <= 900; t += 100) {
        triggerAt(*executor, t);
        EXPECT_EQ(pool->waiting(), (std::vector<int64_t>{1000})) << t;
    }
    pool->advanceTo(1000);
    ASSERT_TRUE(runs.awaitFinished(1));
    ASSERT_TRUE(awaitWaiting(*pool, 0));
    // The run may still be ending when the trigger comes; it then schedules the next run itself.
    triggerAt(*executor, 1500);
    ASSERT_TRUE(awaitWaiting(*pool, 1));
    EXPECT_EQ(pool->waiting(), (std::vector<int64_t>{1800}));

    // A trigger once the maximum wait has passed starts the run at once.
    pool->setClock(2600);
    executor->trigger();
    EXPECT_EQ(pool->waiting(), (std::vector<int64_t>{2600}));
}

TEST_F(DelayedExecutorTest, ATaskThatThrowsIsLoggedAndRunsAgainOnTheNextTrigger) {
    std::unique_ptr<DelayedExecutor> executor = make(0.1, 0);
    LogCapture log;
    runs.throwing = true;
    triggerAt(*executor, 0);
    pool->advanceTo(100);
    ASSERT_TRUE(log.awaitLine(
        "DelayedExecutor: Task terminated with an uncaught exception: histogram gone"));
    {
        std::lock_guard<std::mutex> lock(runs.mutex);
        runs.throwing = false;
    }
    // The trigger may come before the failed run has quite ended: either way one run follows.
    triggerAt(*executor, 500);
    ASSERT_TRUE(awaitWaiting(*pool, 1));
    pool->advanceTo(pool->waiting().front());
    ASSERT_TRUE(runs.awaitFinished(2));
}

TEST_F(DelayedExecutorTest, DestructionCancelsAPendingRunAndWaitsForARunningOne) {
    std::unique_ptr<DelayedExecutor> pending = make(0.2, 0);
    triggerAt(*pending, 0);
    pending.reset();
    pool->advanceTo(1000);
    EXPECT_TRUE(pool->waiting().empty());

    std::unique_ptr<DelayedExecutor> running = make(0.2, 0);
    runs.hold = true;
    triggerAt(*running, 1000);
    pool->advanceTo(1200);
    ASSERT_TRUE(runs.awaitStarted(1));
    std::thread destroyer([&] {
        running.reset();
        std::lock_guard<std::mutex> lock(runs.mutex);
        EXPECT_EQ(runs.finished, 1);
    });
    runs.release();
    destroyer.join();
    EXPECT_EQ(runs.starts(), (std::vector<int64_t>{1200}));
}

TEST_F(DelayedExecutorTest, ATaskThatDestroysItsOwnExecutorDoesNotWaitForItself) {
    std::mutex mutex;
    std::condition_variable done;
    bool destroyed = false;
    std::unique_ptr<DelayedExecutor> executor;
    ManualClockPool* p = pool.get();
    executor.reset(new DelayedExecutor(util::Function0<void>([&] {
                                           executor.reset();
                                           std::lock_guard<std::mutex> lock(mutex);
                                           destroyed = true;
                                           done.notify_all();
                                       }),
                                       0, 0.1, 0, util::SharedPtr<IThreadPool>(pool),
                                       DelayedExecutor::Clock([p] { return p->now(); })));
    executor->trigger();
    pool->advanceTo(100);
    std::unique_lock<std::mutex> lock(mutex);
    EXPECT_TRUE(done.wait_for(lock, std::chrono::seconds(20), [&] { return destroyed; }));
}

// A real pool of its own that tells, once its workers are joined, that it is gone.
class OwnPool : public ForwardingPool {
public:
    struct Gone {
        std::mutex mutex;
        std::condition_variable changed;
        bool gone = false;
    };

    explicit OwnPool(const std::shared_ptr<Gone>& gone)
        : ForwardingPool(
              util::SharedPtr<IThreadPool>(new ClientThreadPool(2, ThreadPriorityNormal))),
          _gone(gone) {}
    ~OwnPool() override {
        _real = util::SharedPtr<IThreadPool>();
        std::lock_guard<std::mutex> lock(_gone->mutex);
        _gone->gone = true;
        _gone->changed.notify_all();
    }

private:
    std::shared_ptr<Gone> _gone;
};

// The executor's reference to its pool is the last when its own task destroys it: the pool
// must not be destroyed on the worker that runs the task, where it would join itself.
TEST(DelayedExecutorPoolTest, ARunNeverDestroysItsPoolOnThePoolsOwnWorker) {
    const auto gone = std::make_shared<OwnPool::Gone>();
    util::SharedPtr<IThreadPool> pool(new OwnPool(gone));
    std::unique_ptr<DelayedExecutor> executor;
    executor.reset(new DelayedExecutor(util::Function0<void>([&] {
                                           pool = util::SharedPtr<IThreadPool>();
                                           executor.reset();
                                       }),
                                       0, 0.0, 0, pool,
                                       DelayedExecutor::Clock([] { return int64_t(0); })));
    executor->trigger();
    std::unique_lock<std::mutex> lock(gone->mutex);
    EXPECT_TRUE(gone->changed.wait_for(lock, std::chrono::seconds(20), [&] { return gone->gone; }));
}

}  // namespace delayedexectest
}  // namespace lumo::thread
