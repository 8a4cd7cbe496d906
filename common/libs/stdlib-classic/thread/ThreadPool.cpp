/*
 * Runs tasks on a fixed set of normal workers plus out-of-band workers whose number grows under
 * load and shrinks again. A task enters the queue from addTask, or from runTask if deferred; a
 * worker pops it, runs it unlocked and stores the final state, which wakes those in waitTask. One
 * mutex guards the queue, the lists and the counters. Task functions and signals run without it,
 * because it is not recursive and they may call the pool. A timer thread, started on first need,
 * queues deferred tasks when they fall due.
 */
#include "common/libs/stdlib-classic/thread/ThreadPool.h"

#include <algorithm>
#include <string>

#include "common/libs/stdlib-classic/assert/Assert.h"

namespace lumo {
namespace thread {

namespace {

typedef ScopedLock<Mutex> Lock;

const long long kTimerPeriod = 10 * 1000;  // at least one look every 10 seconds

}  // namespace

ThreadPool::ThreadPool(int threads, ThreadPriority priority)
    : _shutdown(false),
      _stopping(false),
      _priority(priority),
      _queue(new TaskQueue),
      _threadCount(0),
      _working(0),
      _oobWorking(0),
      _timerThread(nullptr),
      _waiters(0),
      _leaving(0) {
    if (threads <= 0) {
        threads = std::max(2, getNumberOfProcessors());
    }
    // New workers need this lock to take their number, so none gets further before the lists are
    // filled.
    Lock lock(_mutex);
    for (int i = 0; i < threads; ++i) {
        startWorker(false);
    }
    for (int i = 0; i < kOobWorkers; ++i) {
        startWorker(true);
    }
    _startupTime = time::Timestamp::now();
}

ThreadPool::~ThreadPool() {
    // Whatever has not started is cancelled, so that nobody waits for it in vain; the
    // functions are destroyed outside the lock.
    std::vector<util::Function0<void>> dropped;
    {
        Lock lock(_mutex);
        LUMO_ASSERT(_working <= 0);
        _stopping = true;
        _shutdown = true;
        std::vector<util::SharedPtr<Task>> pending = _queue->takeAll();
        for (auto& timed : _timedTasks) {
            pending.push_back(timed.first);
        }
        _timedTasks.clear();
        for (util::SharedPtr<Task>& task : pending) {
            if (task->status() == Task::Deferred || task->status() == Task::Queued) {
                task->setStatus(Task::Cancelled);
                dropped.push_back(task->_function);
                task->_function = util::Function0<void>();
            }
        }
        _taskStateChanged.notify_all();
    }
    dropped.clear();
    _workAvailable.notify_all();
    _oobWorkAvailable.notify_all();
    if (_timerThread) {
        _timerCondition.notify_all();
        _timerThread->join();
        delete _timerThread;
    }
    for (Thread* worker : _threads) {
        worker->join();
        delete worker;
    }
    std::list<Thread*> oob;
    {
        Lock lock(_mutex);
        // Swapped under the lock because a retiring worker searches this list: its Thread is
        // either taken here or moved to _retired, so it is joined once.
        oob.swap(_oobThreads);
    }
    for (Thread* worker : oob) {
        worker->join();
        delete worker;
    }
    {
        // Waiters see the shutdown and leave; workers that retired themselves finish.
        Lock lock(_mutex);
        // Callers in waitTask and leaving workers still use the mutex and the counters, so the
        // members must outlive them.
        while (_waiters > 0 || _leaving > 0) {
            _taskStateChanged.timedWait(lock, 0.01);
        }
        reapRetiredUnlocked();
    }
    delete _queue;
}

void ThreadPool::startWorker(bool oob) {
    Thread* worker = new Thread(util::Function0<void>([this, oob] { threadDisposer(oob); }));
    (oob ? _oobThreads : _threads).push_back(worker);
}

// Call with the lock held. Joining under it cannot block on the mutex, because a worker lists
// itself in its last locked section and the list is seen only after that section ends.
void ThreadPool::reapRetiredUnlocked() {
    // A retired worker touches nothing of the pool after it listed itself here.
    for (Thread* worker : _retired) {
        worker->join();
        delete worker;
    }
    _retired.clear();
}

bool ThreadPool::hasWork(bool oob) {
    return !_stopping && (oob ? _queue->hasOobJobs() : _queue->hasNormalJobs());
}

bool ThreadPool::isOobWorker(int threadId) const {
    for (const Thread* worker : _oobThreads) {
        if (worker->threadId() == threadId) {
            return true;
        }
    }
    return false;
}

void ThreadPool::threadDisposer(bool oob) {
    const int threadId = getThreadId();
    setCurrentThreadPriority(_priority);
    int number = 0;
    {
        Lock lock(_mutex);
        number = _threadCount++;
    }
    const std::string name = "ThreadPool # " + std::to_string(number) + " id " +
                             std::to_string(threadId) + (oob ? " oob" : "");
    setThreadName(name.c_str());

    // Counts the initializers this worker has run. If it has run two and a third is added later,
    // only the third runs before its next task; on exit they are undone from the last to the
    // first.
    size_t initialized = 0;
    Thread* retired = nullptr;
    try {
        while (!retired) {
            util::SharedPtr<Task> task;
            {
                Lock lock(_mutex);
                bool leave = false;
                while (!hasWork(oob)) {
                    if (_shutdown) {
                        leave = true;
                        break;
                    }
                    (oob ? _oobWorkAvailable : _workAvailable).wait(lock);
                }
                if (leave) {
                    break;
                }
                // Runs under the lock, so initThread must not call pool methods that take it.
                for (; initialized < _initializers.size(); ++initialized) {
                    _initializers[initialized]->initThread();
                }
                task = oob ? _queue->popOOB() : _queue->pop();
                if (!task) {
                    LUMO_ASSERT(false);
                    continue;
                }
                // Raised in the same locked section as the pop, so isIdle cannot see an empty
                // queue and no work while the task is about to start.
                ++_working;
                if (oob) {
                    ++_oobWorking;
                }
                task->setStatus(Task::Running);
            }

            // The copy keeps what the function holds alive until the signals are done.
            util::Function0<void> keep = task->_function;
            _taskStarted.emit(number, task);
            const int result = task->run();
            _taskFinished.emit(number, task);

            bool idle = false;
            {
                Lock lock(_mutex);
                --_working;
                if (oob) {
                    --_oobWorking;
                    // Surplus workers remove themselves after a task: with one more than
                    // kOobWorkers, the first to finish leaves and the rest stay.
                    if (_oobThreads.size() > size_t(kOobWorkers)) {
                        auto self = std::find_if(_oobThreads.begin(), _oobThreads.end(),
                                                 [threadId](const Thread* worker) {
                                                     return worker->threadId() == threadId;
                                                 });
                        if (self != _oobThreads.end()) {
                            retired = *self;
                            _oobThreads.erase(self);
                            // Keeps the destructor waiting, as this thread is no longer in a list
                            // it would join.
                            ++_leaving;
                        }
                    }
                }
                // Set after the finished signal, so a waiter that sees the task ended knows that
                // emit has returned.
                task->setStatus(result);
                _taskStateChanged.notify_all();
                idle = _queue->empty() && _working == 0 && !_stopping && !_shutdown;
            }
            if (idle) {
                _idle.emit();
            }
        }
    } catch (const ThreadInterruptedException&) {
        // Raised outside a task (an initializer or a signal slot): the worker ends.
    }

    Lock lock(_mutex);
    for (size_t i = initialized; i > 0; --i) {
        _initializers[i - 1]->exitThread();
    }
    if (retired) {
        _retired.push_back(retired);
        --_leaving;
        _taskStateChanged.notify_all();
    }
}

util::SharedPtr<Task> ThreadPool::addTask(const util::Function0<void>& function, int priority,
                                          bool deferred, const char* name) {
    LUMO_ASSERT(priority == Task::OOB ||
                (priority >= Task::PriorityMin && priority <= Task::PriorityMax));
    util::SharedPtr<Task> task(new Task(function, priority, name));
    {
        Lock lock(_mutex);
        if (deferred) {
            task->setStatus(Task::Deferred);
            return task;
        }
        addToTaskQueueUnlocked(task);
    }
    wakeOne(task);
    return task;
}

// Each kind of worker has its own condition, so notify_one cannot be spent on a worker that does
// not take this task.
void ThreadPool::wakeOne(const util::SharedPtr<Task>& task) {
    if (task->priority() == Task::OOB) {
        _oobWorkAvailable.notify_one();
    } else {
        _workAvailable.notify_one();
    }
}

void ThreadPool::addToTaskQueueUnlocked(const util::SharedPtr<Task>& task) {
    if (task->priority() == Task::OOB) {
        LUMO_ASSERT(size_t(_oobWorking) <= _oobThreads.size());
        reapRetiredUnlocked();
        // Starts a worker when waiting and running tasks already occupy the existing ones. With 3
        // workers and 2 running, nothing queued gives 2 and no start; one queued gives 3 and
        // starts a fourth. Cancelled entries still in the queue count too.
        if (_queue->numberOfOOBJobs() + size_t(_oobWorking) >= _oobThreads.size()) {
            startWorker(true);
        }
    }
    _queue->push(task->priority(), task);
    task->setStatus(Task::Queued);
}

// True if the task was put in the queue or already waits there; only a deferred task is added, so
// a second call does not queue it twice.
bool ThreadPool::runTask(const util::SharedPtr<Task>& task) {
    LUMO_ASSERT(task);
    if (!task) {
        return false;
    }
    bool queued = false;
    bool answer = false;
    {
        Lock lock(_mutex);
        const int status = task->status();
        if (status == Task::Deferred) {
            addToTaskQueueUnlocked(task);
            queued = true;
        }
        answer = status == Task::Deferred || status == Task::Queued;
    }
    if (queued) {
        wakeOne(task);
    }
    return answer;
}

// Leaves the state alone: at the deadline the timer calls the other runTask, which queues the task
// only if it is still Deferred.
void ThreadPool::runTask(const util::SharedPtr<Task>& task, unsigned milliseconds) {
    LUMO_ASSERT(task);
    if (!task) {
        return;
    }
    const time::Timestamp deadline =
        time::Timestamp::now() + (long long)milliseconds * time::Timestamp::unitsPerSecond() / 1000;
    {
        Lock lock(_mutex);
        _timedTasks.emplace_back(task, deadline);
        if (!_timerThread) {
            _timerThread = new Thread(util::Function0<void>([this] { timerThreadFunction(); }));
        }
    }
    _timerCondition.notify_all();
}

void ThreadPool::timerThreadFunction() {
    Lock lock(_mutex);
    while (!_shutdown) {
        const time::Timestamp now = time::Timestamp::now();
        std::vector<util::SharedPtr<Task>> due;
        for (auto it = _timedTasks.begin(); it != _timedTasks.end();) {
            if (it->second <= now) {
                due.push_back(it->first);
                it = _timedTasks.erase(it);
            } else {
                ++it;
            }
        }
        if (!due.empty()) {
            // runTask takes the mutex itself, so it is released around the calls; the loop then
            // starts over because the list and _shutdown may have changed.
            _mutex.unlock();
            for (const util::SharedPtr<Task>& task : due) {
                runTask(task);
            }
            due.clear();
            _mutex.lock();
            continue;
        }
        // The wait is taken from the list as it is now, under the lock, so that an entry
        // added meanwhile is never slept past.
        long long wait = kTimerPeriod;
        for (const auto& timed : _timedTasks) {
            wait = std::min(wait, timed.second - now);
        }
        if (wait > 0) {
            _timerCondition.timedWait(lock, double(wait) / time::Timestamp::unitsPerSecond());
        }
    }
}

// A queued task stays in the queue and is skipped by a later pop; a deferred one also loses its
// timer entry. Running and ended tasks are left as they are.
void ThreadPool::cancelTask(const util::SharedPtr<Task>& task) {
    LUMO_ASSERT(task);
    if (!task) {
        return;
    }
    // Declared before the lock, so it is destroyed after the lock is released and captured objects
    // may call the pool.
    util::Function0<void> dropped;
    Lock lock(_mutex);
    const int status = task->status();
    if (status != Task::Deferred && status != Task::Queued) {
        return;
    }
    if (status == Task::Deferred) {
        auto timed = std::find_if(_timedTasks.begin(), _timedTasks.end(),
                                  [&task](const auto& entry) { return entry.first == task; });
        if (timed != _timedTasks.end()) {
            _timedTasks.erase(timed);
        }
    }
    task->setStatus(Task::Cancelled);
    dropped = task->_function;
    task->_function = util::Function0<void>();
    _taskStateChanged.notify_all();
}

// Zero or negative seconds wait without a limit. The condition is shared by all tasks, so a waiter
// checks its own again after each wake-up.
bool ThreadPool::waitTask(const util::SharedPtr<Task>& task, double seconds) {
    LUMO_ASSERT(task);
    if (!task) {
        return false;
    }
    Lock lock(_mutex);
    ++_waiters;
    // A pool that is being destroyed answers at once: what has not ended never will.
    if (seconds <= 0) {
        while (!task->ended() && !_shutdown) {
            _taskStateChanged.wait(lock);
        }
    } else {
        const long long limit = (long long)(seconds * time::Timestamp::unitsPerSecond());
        const time::Timestamp start = time::Timestamp::now();
        while (!task->ended() && !_shutdown) {
            const long long passed = time::Timestamp::now() - start;
            if (passed > limit) {
                break;
            }
            const long long left = std::max(1LL, limit - passed);
            _taskStateChanged.timedWait(lock, double(left) / time::Timestamp::unitsPerSecond());
        }
    }
    --_waiters;
    if (_shutdown) {
        _taskStateChanged.notify_all();
    }
    return task->ended();
}

// Does not stop a running task: it waits, without a limit, for that task to end by itself. Calling
// it from the task itself would wait for its own end.
bool ThreadPool::interruptTask(const util::SharedPtr<Task>& task) {
    cancelTask(task);
    return waitTask(task, 0);
}

// Lets a busy thread run one queued normal task nested inside its own, and returns whether it did.
// Out-of-band workers are refused, so they stay free for out-of-band work.
bool ThreadPool::suspensionPoint() {
    util::SharedPtr<Task> task;
    {
        Lock lock(_mutex);
        // Once the pool stops, no task starts any more; the thread goes on with its own work.
        if (_stopping || _queue->empty() || isOobWorker(getThreadId())) {
            return false;
        }
        task = _queue->pop();
        if (!task) {
            return false;
        }
        task->setStatus(Task::Running);
    }
    util::Function0<void> keep = task->_function;
    const int result = task->run();
    Lock lock(_mutex);
    task->setStatus(result);
    _taskStateChanged.notify_all();
    return true;
}

// Deferred and timed tasks do not count, as they are not in the queue.
bool ThreadPool::isIdle() {
    Lock lock(_mutex);
    return _queue->empty() && _working == 0 && !_stopping;
}

// The pointer is kept, not owned: it must stay valid until the workers have called exitThread.
// Workers already running pick it up before their next task.
void ThreadPool::addInitializer(ThreadInitializer* initializer) {
    Lock lock(_mutex);
    _initializers.push_back(initializer);
}

int ThreadPool::workerCount() {
    Lock lock(_mutex);
    return int(_threads.size());
}

int ThreadPool::oobWorkerCount() {
    Lock lock(_mutex);
    return int(_oobThreads.size());
}

namespace {

util::SharedPtr<ThreadPool>& defaultPoolSlot() {
    static util::SharedPtr<ThreadPool> pool;
    return pool;
}

}  // namespace

// The arguments matter only on the call that creates the pool; later calls return the existing one
// unchanged.
util::SharedPtr<ThreadPool>& defaultThreadPool(int threads, ThreadPriority priority) {
    util::SharedPtr<ThreadPool>& pool = defaultPoolSlot();
    if (!pool) {
        pool = util::SharedPtr<ThreadPool>(new ThreadPool(threads, priority));
    }
    return pool;
}

void freeDefaultThreadPool() {
    defaultPoolSlot().reset();
}

}  // namespace thread
}  // namespace lumo
