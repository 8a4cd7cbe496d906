#pragma once

#include <list>
#include <utility>
#include <vector>

#include "common/libs/stdlib-classic/thread/Condition.h"
#include "common/libs/stdlib-classic/thread/IThreadPool.h"
#include "common/libs/stdlib-classic/thread/Mutex.h"
#include "common/libs/stdlib-classic/thread/TaskQueue.h"
#include "common/libs/stdlib-classic/thread/Thread.h"
#include "common/libs/stdlib-classic/time/Timestamp.h"
#include "common/libs/stdlib-classic/util/Signal0.h"
#include "common/libs/stdlib-classic/util/Signal2.h"

namespace lumo {
namespace thread {

// Runs tasks by priority on a fixed set of normal workers and on out-of-band workers
// (priority Task::OOB) whose number grows while every one of them is taken and falls back
// to three afterwards. Tasks can be deferred and started later, also after a delay by a
// timer thread, cancelled before they start, and waited for with or without a time-out.
// A task's exception is logged and ends only that task.
//
// Destroying the pool cancels whatever is still queued or waiting for its delay, wakes
// every waiter and lets it leave before the workers are joined; it must not be destroyed
// while tasks run.
class ThreadPool : public IThreadPool {
public:
    typedef lumo::thread::TaskQueue TaskQueue;

    // Set up on every worker before it takes its next task, and undone when it ends; both
    // run under the pool's lock.
    class ThreadInitializer {
    public:
        virtual ~ThreadInitializer() = default;
        virtual void initThread() = 0;
        virtual void exitThread() = 0;
    };

    static const int kOobWorkers = 3;

    // `threads` normal workers, or the processor count but at least 2 when it is 0 or less.
    ThreadPool(int threads, ThreadPriority priority);
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    util::SharedPtr<Task> addTask(const util::Function0<void>& function, int priority,
                                  bool deferred, const char* name) override;
    bool runTask(const util::SharedPtr<Task>& task) override;
    // The timer thread starts the task with runTask once the delay has passed.
    void runTask(const util::SharedPtr<Task>& task, unsigned milliseconds);
    void cancelTask(const util::SharedPtr<Task>& task) override;
    bool waitTask(const util::SharedPtr<Task>& task, double seconds) override;
    bool interruptTask(const util::SharedPtr<Task>& task) override;

    // Runs one queued normal task on the calling thread (not on an out-of-band worker);
    // true when it ran one.
    bool suspensionPoint();
    // Nothing queued, nothing running on a worker and the pool not stopping.
    bool isIdle();
    // Not owned; must outlive the pool.
    void addInitializer(ThreadInitializer* initializer);
    const time::Timestamp& startupTime() const { return _startupTime; }
    void threadBody() {}

    // Normal workers, and out-of-band workers now alive.
    int workerCount();
    int oobWorkerCount();

    util::Signal0& idleSignal() { return _idle; }
    util::Signal2<int, util::SharedPtr<Task>>& taskStartedSignal() { return _taskStarted; }
    util::Signal2<int, util::SharedPtr<Task>>& taskFinishedSignal() { return _taskFinished; }

private:
    void threadDisposer(bool oob);
    void timerThreadFunction();
    void addToTaskQueueUnlocked(const util::SharedPtr<Task>& task);
    void wakeOne(const util::SharedPtr<Task>& task);
    bool hasWork(bool oob);
    bool isOobWorker(int threadId) const;
    void startWorker(bool oob);
    // Joins the out-of-band workers that have left; lock held.
    void reapRetiredUnlocked();
    // Cancels a deferred or queued task; lock held.
    void cancelUnlocked(Task& task);

    util::Signal0 _idle;
    util::Signal2<int, util::SharedPtr<Task>> _taskStarted;
    util::Signal2<int, util::SharedPtr<Task>> _taskFinished;
    Mutex _mutex;
    ConditionVariable _workAvailable;
    ConditionVariable _oobWorkAvailable;
    ConditionVariable _taskStateChanged;
    bool _shutdown;
    bool _stopping;
    ThreadPriority _priority;
    std::vector<ThreadInitializer*> _initializers;
    TaskQueue* _queue;
    int _threadCount;
    int _working;
    int _oobWorking;
    std::list<Thread*> _threads;
    std::list<Thread*> _oobThreads;
    // Out-of-band workers that removed themselves and have left the pool's lock for good.
    std::vector<Thread*> _retired;
    std::list<std::pair<util::SharedPtr<Task>, time::Timestamp>> _timedTasks;
    time::Timestamp _startupTime;
    Thread* _timerThread;
    ConditionVariable _timerCondition;
    // Threads inside waitTask; the destructor lets them leave first.
    int _waiters;
    // Out-of-band workers that removed themselves and have not yet listed themselves retired.
    int _leaving;
};

// The process-wide pool, made with these arguments on the first call; later calls return
// it and ignore them. The first call must come from one thread before others use it.
util::SharedPtr<ThreadPool>& defaultThreadPool(int threads, ThreadPriority priority);
// Drops the default pool's reference; the pool goes with its last reference.
void freeDefaultThreadPool();

}  // namespace thread
}  // namespace lumo
