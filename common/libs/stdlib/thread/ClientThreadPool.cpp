#include "common/libs/stdlib/thread/ClientThreadPool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/ClientThreadPoolTask.h"
#include "common/libs/stdlib/thread/TaskQueue.h"

namespace lumo::thread {

namespace {

// The out-of-band workers that always stay; more are started on demand and leave again.
constexpr size_t kOobWorkers = 3;
// The timer thread looks at its list at least this often.
constexpr int64_t kTimerPeriodMs = 10000;

int64_t monotonicMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How long idle workers and waiters watch for progress before they block; short enough to cost
// little when nothing comes, long enough to catch the next task of a burst.
constexpr double kSpinSeconds = 20e-6;

// Idle normal workers that watch the queue at a time; the others sleep at once.
constexpr int kMostWatchers = 2;

void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Busy-waits (without any lock) until `done()` or `seconds` have passed; true when done.
template <class Done>
bool spinUntil(const Done& done, double seconds) {
    const double deadline = monotonicSeconds() + seconds;
    for (unsigned i = 1;; ++i) {
        if (done()) {
            return true;
        }
        cpuRelax();
        if (i % 64 == 0 && monotonicSeconds() >= deadline) {
            return false;
        }
    }
}

// The pool whose out-of-band worker the calling thread is, if any: such a thread never takes
// normal work, and it can tell without the pool's lock.
thread_local const ClientThreadPool* tOobWorkerOf = nullptr;

bool isDone(const util::SharedPtr<Task>& task) {
    return task->status() > Task::Running;
}

}  // namespace

ClientThreadPool::ClientThreadPool(int nthreads, ThreadPriority priority)
    : _priority(priority), _queue(new TaskQueue(_working)) {
    ScopedLock<Mutex> lock(_mutex);
    if (nthreads < 1) {
        nthreads = std::max(getNumberOfProcessors(), 2);
    }
    _threadCount = nthreads;
    for (int i = 0; i < nthreads; ++i) {
        startWorkerUnlocked(false);
    }
    for (size_t i = 0; i < kOobWorkers; ++i) {
        startWorkerUnlocked(true);
    }
    _startupTime = time::Timestamp::now();
}

ClientThreadPool::~ClientThreadPool() {
    std::list<Thread*> threads;
    std::list<Thread*> oobThreads;
    Thread* timerThread;
    {
        ScopedLock<Mutex> lock(_mutex);
        // Suspended before anything is reported, so that no worker takes more work once the
        // report is out.
        _suspended = true;
        LUMO_ASSERT(_working <= 0);
        _shutdown = true;
        // Taken out of reach of the out-of-band workers, which would otherwise leave the list
        // while it is joined.
        threads.swap(_threads);
        oobThreads.swap(_oobThreads);
        timerThread = _timerThread;
        _timerThread = nullptr;
    }
    _workAvailable.notify_all();
    _oobWorkAvailable.notify_all();
    if (timerThread) {
        _timerCondition.notify_all();
        timerThread->join();
        delete timerThread;
    }
    for (Thread* t : threads) {
        t->join();
    }
    for (Thread* t : oobThreads) {
        t->join();
    }
    for (Thread* t : threads) {
        delete t;
    }
    for (Thread* t : oobThreads) {
        delete t;
    }
    {
        ScopedLock<Mutex> lock(_mutex);
        while (_departing > 0) {
            _taskDone.wait(lock);
        }
    }
    delete _queue;
}

void ClientThreadPool::startWorkerUnlocked(bool oob) {
    Thread* worker = new Thread(util::bind(&ClientThreadPool::threadDisposer, this, oob));
    (oob ? _oobThreads : _threads).push_back(worker);
}

util::SharedPtr<Task> ClientThreadPool::addTask(const util::Function0<void>& func, int priority,
                                                bool deferred, const char* name) {
    LUMO_ASSERT(priority == Task::OOB ||
                (priority >= Task::PriorityMin && priority <= Task::PriorityMax));
    util::SharedPtr<Task> task(new ClientThreadPoolTask(func, priority, name));
    if (deferred) {
        poolTask(task)->setStatus(Task::Deferred);
        return task;
    }
    queue(task);
    return task;
}

util::SharedPtr<Task> ClientThreadPool::emptyTask() {
    return util::SharedPtr<Task>();
}

void ClientThreadPool::queue(const util::SharedPtr<Task>& task) {
    if (task->priority() != Task::OOB) {
        _queue->pushNormal(task);
        wakeNormalWorker();
        return;
    }
    {
        ScopedLock<Mutex> lock(_mutex);
        queueOobUnlocked(task);
    }
    _oobWorkAvailable.notify_one();
}

void ClientThreadPool::queueOobUnlocked(const util::SharedPtr<Task>& task) {
    LUMO_ASSERT(size_t(_oobWorking) <= _oobThreads.size());
    if (_oobThreads.size() <= _oobWorking + _queue->numberOfOOBJobs()) {
        startWorkerUnlocked(true);
    }
    _queue->pushOOB(task);
}

void ClientThreadPool::wakeNormalWorker() {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // A sleeper signalled and not yet awake will see the new task (it looks at the queue after
    // it has counted the signal off), and wakes the next one if work is left: a burst costs its
    // submitter one wake-up, not one per task.
    if (_watchingWorkers.load(std::memory_order_seq_cst) != 0 ||
        _sleepingWorkers.load(std::memory_order_seq_cst) == 0 ||
        _signalPending.load(std::memory_order_seq_cst)) {
        return;
    }
    {
        // A sleeper counted itself under the lock and holds it until it waits: with the lock
        // ours, every counted sleeper waits.
        ScopedLock<Mutex> lock(_mutex);
        if (_signalledWorkers != 0 || _sleepingWorkers.load(std::memory_order_seq_cst) == 0) {
            return;
        }
        setSignalledUnlocked(1);
    }
    _workAvailable.notify_one();
}

void ClientThreadPool::setSignalledUnlocked(int signalled) {
    _signalledWorkers = signalled;
    _signalPending.store(signalled != 0, std::memory_order_seq_cst);
}

bool ClientThreadPool::runTask(const util::SharedPtr<Task>& task) {
    if (!task) {
        LUMO_FAIL("task");
        return false;
    }
    if (poolTask(task)->transition(Task::Deferred, Task::Queued)) {
        queue(task);
        return true;
    }
    return task->status() == Task::Queued;
}

void ClientThreadPool::runTask(const util::SharedPtr<Task>& task, unsigned int delayMs) {
    if (!task) {
        LUMO_FAIL("task");
        return;
    }
    const int64_t deadline = monotonicMillis() + int64_t(delayMs);
    {
        ScopedLock<Mutex> lock(_mutex);
        _delayedTasks.emplace_back(task, deadline);
        if (!_timerThread) {
            _timerThread = new Thread(util::bind(&ClientThreadPool::timerThreadFunction, this));
        }
    }
    _timerCondition.notify_all();
}

void ClientThreadPool::timerThreadFunction() {
    ScopedLock<Mutex> lock(_mutex);
    std::vector<util::SharedPtr<Task>> due;
    while (!_shutdown) {
        const int64_t now = monotonicMillis();
        int64_t wait = kTimerPeriodMs;
        for (auto it = _delayedTasks.begin(); it != _delayedTasks.end();) {
            if (it->second <= now) {
                due.push_back(it->first);
                it = _delayedTasks.erase(it);
            } else {
                wait = std::min(wait, it->second - now);
                ++it;
            }
        }
        if (due.empty()) {
            _timerCondition.timedWait(lock, double(wait) / 1000.0);
            continue;
        }
        // Started without the lock; a task cancelled meanwhile is refused by runTask. The list
        // is looked at again before waiting, since entries may have come in meanwhile.
        lock.unlock();
        for (const util::SharedPtr<Task>& task : due) {
            runTask(task);
        }
        due.clear();
        lock.lock();
    }
}

void ClientThreadPool::cancelTask(const util::SharedPtr<Task>& task) {
    if (!task) {
        LUMO_FAIL("task");
        return;
    }
    // Bound objects are released after the lock, in case their destructors use the pool.
    util::Function0<void> released;
    ScopedLock<Mutex> lock(_mutex);
    if (poolTask(task)->transition(Task::Deferred, Task::Cancelled)) {
        auto it = std::find_if(_delayedTasks.begin(), _delayedTasks.end(),
                               [&](const auto& entry) { return entry.first == task; });
        if (it != _delayedTasks.end()) {
            _delayedTasks.erase(it);
        }
    } else if (!poolTask(task)->transition(Task::Queued, Task::Cancelled)) {
        return;
    }
    released = poolTask(task)->takeFunction();
    _taskDone.notify_all();
}

bool ClientThreadPool::waitTask(const util::SharedPtr<Task>& task, double seconds) {
    if (!task) {
        LUMO_FAIL("task");
        return false;
    }
    const double deadline = monotonicSeconds() + seconds;
    if (spinUntil([&] { return isDone(task); },
                  seconds > 0 ? std::min(seconds, kSpinSeconds) : kSpinSeconds)) {
        return true;
    }
    ScopedLock<Mutex> lock(_mutex);
    _taskWaiters.fetch_add(1, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    bool done = true;
    while (!isDone(task)) {
        if (seconds <= 0) {
            _taskDone.wait(lock);
            continue;
        }
        const double left = deadline - monotonicSeconds();
        if (left <= 0) {
            done = false;
            break;
        }
        _taskDone.timedWait(lock, left);
    }
    _taskWaiters.fetch_sub(1, std::memory_order_seq_cst);
    return done;
}

bool ClientThreadPool::interruptTask(const util::SharedPtr<Task>& task) {
    cancelTask(task);
    return waitTask(task, 0);
}

bool ClientThreadPool::isIdle() {
    ScopedLock<Mutex> lock(_mutex);
    return _queue->idle() && !_suspended;
}

void ClientThreadPool::addInitializer(ThreadInitializer* initializer) {
    ScopedLock<Mutex> lock(_mutex);
    _initializers.push_back(initializer);
    _initializerCount.store(_initializers.size(), std::memory_order_release);
}

int ClientThreadPool::oobThreadCount() {
    ScopedLock<Mutex> lock(_mutex);
    return int(_oobThreads.size());
}

Thread* ClientThreadPool::detachOwnOobThreadUnlocked(int threadId) {
    auto it = std::find_if(_oobThreads.begin(), _oobThreads.end(),
                           [&](Thread* t) { return t->threadId() == threadId; });
    if (it == _oobThreads.end()) {
        return nullptr;
    }
    Thread* own = *it;
    _oobThreads.erase(it);
    ++_departing;
    return own;
}

void ClientThreadPool::callNewInitializersUnlocked(size_t& started) {
    for (; started < _initializers.size(); ++started) {
        _initializers[started]->onThreadStart();
    }
}

util::SharedPtr<Task> ClientThreadPool::takeNormal() {
    for (;;) {
        util::SharedPtr<Task> task = _queue->popNormal();
        if (!task) {
            return task;
        }
        if (_queue->hasNormalJobs()) {
            // Work left behind: the tasks queued while a worker watched woke nobody.
            wakeNormalWorker();
        }
        if (poolTask(task)->transition(Task::Queued, Task::Running)) {
            return task;
        }
        // Cancelled between the queue's look and ours: never started, so never counted done.
        _working.fetch_sub(1, std::memory_order_seq_cst);
    }
}

bool ClientThreadPool::awaitNormalWork() {
    const auto workOrStop = [&] { return _queue->hasNormalJobs() || _suspended; };
    // A few watchers catch a stream of tasks from one submitter; more would only fight over
    // every task that comes in.
    if (_watchingWorkers.fetch_add(1, std::memory_order_seq_cst) < kMostWatchers) {
        spinUntil(workOrStop, kSpinSeconds);
    }
    // Stops watching before it looks again, so that a task queued after that look finds no
    // watcher and wakes a sleeping worker.
    _watchingWorkers.fetch_sub(1, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (_queue->hasNormalJobs() && !_suspended) {
        return true;
    }
    ScopedLock<Mutex> lock(_mutex);
    _sleepingWorkers.fetch_add(1, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    while (!_shutdown && !(_queue->hasNormalJobs() && !_suspended)) {
        _workAvailable.wait(lock);
        if (_signalledWorkers > 0) {
            setSignalledUnlocked(_signalledWorkers - 1);
        }
        std::atomic_thread_fence(std::memory_order_seq_cst);
    }
    const int sleeping = _sleepingWorkers.fetch_sub(1, std::memory_order_seq_cst) - 1;
    // A signal that no sleeper is left to take counts for nobody.
    setSignalledUnlocked(std::min(_signalledWorkers, sleeping));
    return !_shutdown;
}

void ClientThreadPool::finishTask(const util::SharedPtr<Task>& task, Task::Status result) {
    // Counted out before the status shows it done, so that whoever saw it done and finds the
    // queue empty sees an idle pool.
    const bool last = _working.fetch_sub(1, std::memory_order_seq_cst) == 1;
    poolTask(task)->setStatus(result);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (_taskWaiters.load(std::memory_order_seq_cst) > 0) {
        // A waiter counted itself under the lock and holds it until it waits.
        { ScopedLock<Mutex> lock(_mutex); }
        _taskDone.notify_all();
    }
    if (!last || _queue->hasNormalJobs() || _suspended) {
        return;
    }
    bool idle;
    {
        ScopedLock<Mutex> lock(_mutex);
        idle = _queue->idle() && !_suspended;
    }
    if (idle) {
        _idle.emit();
    }
}

void ClientThreadPool::threadDisposer(bool oob) {
    const int threadId = getThreadId();
    setCurrentThreadPriority(_priority);
    int number;
    {
        ScopedLock<Mutex> lock(_mutex);
        number = _threadCounter++;
    }
    char name[64];
    std::snprintf(name, sizeof(name), "ClientThreadPool # %d id %d%s", number, threadId,
                  oob ? " oob" : "");
    setThreadName(name);

    size_t started = 0;  // initializers whose onThreadStart this worker called
    Thread* own = nullptr;
    if (oob) {
        own = runOobWorker(number, started, threadId);
    } else {
        runNormalWorker(number, started);
    }
    ScopedLock<Mutex> lock(_mutex);
    for (size_t i = started; i-- > 0;) {
        _initializers[i]->onThreadEnd();
    }
    if (own) {
        // Past this point the pool may be gone; the own thread object is deleted without it.
        --_departing;
        _taskDone.notify_all();
        lock.unlock();
        delete own;
    }
}

void ClientThreadPool::runNormalWorker(int number, size_t& started) {
    for (;;) {
        util::SharedPtr<Task> task;
        if (!_suspended) {
            task = takeNormal();
        }
        if (!task) {
            if (!awaitNormalWork()) {
                return;
            }
            continue;
        }
        if (started < _initializerCount.load(std::memory_order_acquire)) {
            ScopedLock<Mutex> lock(_mutex);
            callNewInitializersUnlocked(started);
        }
        _taskStarted.emit(number, task);
        const Task::Status result = task->run();
        _taskFinished.emit(number, task);
        finishTask(task, result);
    }
}

Thread* ClientThreadPool::runOobWorker(int number, size_t& started, int threadId) {
    tOobWorkerOf = this;
    ScopedLock<Mutex> lock(_mutex);
    Thread* own = nullptr;
    while (!own && !_shutdown) {
        while (!_shutdown && (_suspended || !_queue->hasOobJobs())) {
            _oobWorkAvailable.wait(lock);
        }
        if (_shutdown) {
            break;
        }
        callNewInitializersUnlocked(started);
        util::SharedPtr<Task> task = _queue->popOOB();
        if (!task || !poolTask(task)->transition(Task::Queued, Task::Running)) {
            continue;
        }
        ++_working;
        ++_oobWorking;
        lock.unlock();

        _taskStarted.emit(number, task);
        const Task::Status result = task->run();
        _taskFinished.emit(number, task);

        lock.lock();
        --_oobWorking;
        if (_oobThreads.size() > kOobWorkers) {
            own = detachOwnOobThreadUnlocked(threadId);
        }
        lock.unlock();
        finishTask(task, result);
        lock.lock();
    }
    return own;
}

bool ClientThreadPool::suspensionPoint() {
    // Only destruction suspends the pool, and it never resumes: nothing to help with.
    if (_suspended || !_queue->hasNormalJobs() || tOobWorkerOf == this) {
        return false;
    }
    const util::SharedPtr<Task> task = takeNormal();
    if (!task) {
        return false;
    }
    finishTask(task, task->run());
    return true;
}

}  // namespace lumo::thread
