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
    // The loops of the two kinds of worker; `started` counts the initializers whose
    // onThreadStart the worker called.
    void runNormalWorker(int number, size_t& started);
    Thread* runOobWorker(int number, size_t& started, int threadId);
    void timerThreadFunction();
    // Queues a task whose status is already Queued and wakes a worker when one is needed.
    void queue(const util::SharedPtr<Task>& task);
    // Caller holds _mutex.
    void queueOobUnlocked(const util::SharedPtr<Task>& task);
    void startWorkerUnlocked(bool oob);
    Thread* detachOwnOobThreadUnlocked(int threadId);
    void callNewInitializersUnlocked(size_t& started);
    // The next normal task, already Running, or an empty handle.
    util::SharedPtr<Task> takeNormal();
    // Watches the queue for a moment, then sleeps until normal work comes; false on shutdown.
    bool awaitNormalWork();
    // Wakes a sleeping normal worker unless one watches the queue or none sleeps.
    void wakeNormalWorker();
    void setSignalledUnlocked(int signalled);
    // Ends a task that a worker or a helping thread ran: its status, its waiters, and the idle
    // signal when it was the last work. Called without _mutex.
    void finishTask(const util::SharedPtr<Task>& task, Task::Status result);

    Mutex _mutex;
    // Idle normal workers first watch the queue (_watchingWorkers) for a moment, then sleep on
    // _workAvailable (_sleepingWorkers). A submitter wakes one only when nobody watches and
    // somebody sleeps; the counts are read after a full fence on both sides, so either the
    // worker sees the new task or the submitter sees the worker. The counters that change with
    // every task sit on cache lines apart from the ones every submitter and watcher reads, so
    // that a worker counting a task does not take those lines away from them.
    alignas(64) std::atomic<int> _watchingWorkers{0};
    std::atomic<int> _sleepingWorkers{0};
    // A sleeper signalled that has not woken yet (0 or 1), under _mutex, never more than are
    // sleeping; _signalPending mirrors it for a look without the lock.
    int _signalledWorkers = 0;
    std::atomic<bool> _signalPending{false};
    alignas(64) ConditionVariable _workAvailable;
    ConditionVariable _oobWorkAvailable;
    ConditionVariable _taskDone;
    std::atomic<bool> _shutdown{false};
    std::atomic<bool> _suspended{false};
    ThreadPriority _priority;
    // Changed under _mutex; the count lets workers see a new hook without the lock.
    std::vector<ThreadInitializer*> _initializers;
    std::atomic<size_t> _initializerCount{0};
    // Tasks handed out and not yet ended, normal and out-of-band.
    alignas(64) std::atomic<int> _working{0};
    alignas(64) TaskQueue* _queue;
    int _threadCounter = 0;
    int _oobWorking = 0;
    // Out-of-band workers that left the list and have not yet finished with the pool.
    int _departing = 0;
    // Threads blocked in waitTask; a finished task wakes them only when there are any.
    alignas(64) std::atomic<int> _taskWaiters{0};
    alignas(64) int _threadCount = 0;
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
