#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/IThreadPool.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/time/Timestamp.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::thread {

// The framework's worker pool. Normal workers take tasks from a priority queue (highest
// priority first, equal priorities in submission order); out-of-band workers take only
// Task::OOB tasks, first in first out, and one more is started whenever all of them are taken,
// so such a task never waits behind other work. Tasks can be deferred and started later, started
// after a delay by a timer thread, cancelled before they run and awaited with a time-out.
// Destroying the pool joins every worker; tasks still queued are neither run nor cancelled.
class ClientThreadPool : public IThreadPool {
public:
    // Hooks that every worker calls on itself: onThreadStart before the first task it takes
    // after the hook was added, onThreadEnd when it leaves.
    class ThreadInitializer {
    public:
        virtual ~ThreadInitializer() = default;
        virtual void onThreadStart() = 0;
        virtual void onThreadEnd() = 0;
    };

    class TaskQueue;

    // `nthreads` below 1 means one normal worker per processor, at least 2.
    ClientThreadPool(int nthreads, ThreadPriority priority);
    ~ClientThreadPool() override;
    ClientThreadPool(const ClientThreadPool&) = delete;
    ClientThreadPool& operator=(const ClientThreadPool&) = delete;

    util::SharedPtr<Task> addTask(const util::Function0<void>& func, int priority, bool deferred,
                                  const char* name) override;
    util::SharedPtr<Task> emptyTask() override;
    bool runTask(const util::SharedPtr<Task>& task) override;
    void runTask(const util::SharedPtr<Task>& task, unsigned int delayMs) override;
    void cancelTask(const util::SharedPtr<Task>& task) override;
    bool waitTask(const util::SharedPtr<Task>& task, double seconds) override;
    bool interruptTask(const util::SharedPtr<Task>& task) override;

    // No task queued or running.
    bool isIdle();
    // The hook is not owned and must outlive the pool.
    void addInitializer(ThreadInitializer* initializer);
    time::Timestamp startupTime() const { return _startupTime; }

    // Lets a thread that waits for pool work run one queued normal task itself; true when it
    // ran one. Out-of-band workers never take normal work here.
    bool suspensionPoint();

    // The number of normal workers, fixed at construction.
    int threadCount() const { return _threadCount; }
    int oobThreadCount();

    // Emitted when the pool has become idle, and around every task a worker runs with the
    // worker's number (the order in which workers started, from 0).
    util::Signal0 _idle;
    util::Signal2<int, util::SharedPtr<Task>> _taskStarted;
    util::Signal2<int, util::SharedPtr<Task>> _taskFinished;

private:
    void threadDisposer(bool oob);
    void timerThreadFunction();
    // Caller holds _mutex.
    void addToTaskQueueUnlocked(const util::SharedPtr<Task>& task);
    bool hasWorkUnlocked(bool oob);
    void startWorkerUnlocked(bool oob);
    Thread* detachOwnOobThreadUnlocked(int threadId);
    void notifyWorkers(int priority);
    void updateQueuedNormalUnlocked();
    // A watching worker takes one of the counted tasks for itself, so that the others watch on
    // instead of all going for the lock; the count is set right again under the lock.
    bool claimQueuedNormal();

    // Normal tasks in the queue (cancelled ones included until they are dropped) not yet
    // claimed by a watching worker, readable without the lock: idle normal workers watch it for
    // a moment before they go to sleep, which saves the wake-ups of a burst of work.
    std::atomic<size_t> _queuedNormal{0};
    // Normal workers watching _queuedNormal: while there is one, a new task needs no wake-up.
    std::atomic<int> _watchingWorkers{0};
    Mutex _mutex;
    ConditionVariable _workAvailable;
    ConditionVariable _oobWorkAvailable;
    ConditionVariable _taskDone;
    bool _shutdown = false;
    bool _suspended = false;
    ThreadPriority _priority;
    std::vector<ThreadInitializer*> _initializers;
    TaskQueue* _queue;
    int _threadCounter = 0;
    int _working = 0;
    int _oobWorking = 0;
    // Out-of-band workers that left the list and have not yet finished with the pool.
    int _departing = 0;
    // Threads blocked in waitTask; a finished task wakes them only when there are any.
    int _taskWaiters = 0;
    int _threadCount = 0;
    std::list<Thread*> _threads;
    std::list<Thread*> _oobThreads;
    // Deadlines in milliseconds of the monotonic clock, so that changing the wall clock
    // neither delays nor hastens a start.
    std::list<std::pair<util::SharedPtr<Task>, int64_t>> _delayedTasks;
    time::Timestamp _startupTime;
    Thread* _timerThread = nullptr;
    ConditionVariable _timerCondition;
};

}  // namespace lumo::thread
