#include "common/libs/stdlib/thread/ClientThreadPool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "common/libs/stdlib/debug/Log.h"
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

// Every task handed out by the pool; its status and work are changed only under the pool's lock.
class ClientThreadPoolTask : public Task {
public:
    ClientThreadPoolTask(const util::Function0<void>& function, int priority, const char* name)
        : Task(function, priority, name) {}

    int status() const override { return atomicLoad(&_status); }
    void setStatus(int status) { atomicExchange(&_status, status); }
    util::Function0<void> takeFunction() { return std::move(_function); }
};

ClientThreadPoolTask* poolTask(const util::SharedPtr<Task>& task) {
    return static_cast<ClientThreadPoolTask*>(task.get());
}

bool isDone(const util::SharedPtr<Task>& task) {
    return task->status() > Task::Running;
}

}  // namespace

ClientThreadPool::ClientThreadPool(int nthreads, ThreadPriority priority)
    : _priority(priority), _queue(new TaskQueue) {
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
        LUMO_ASSERT(_working <= 0);
        _suspended = true;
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
    {
        ScopedLock<Mutex> lock(_mutex);
        if (deferred) {
            poolTask(task)->setStatus(Task::Deferred);
            return task;
        }
        addToTaskQueueUnlocked(task);
    }
    notifyWorkers(priority);
    return task;
}

util::SharedPtr<Task> ClientThreadPool::emptyTask() {
    return util::SharedPtr<Task>();
}

void ClientThreadPool::addToTaskQueueUnlocked(const util::SharedPtr<Task>& task) {
    const int priority = task->priority();
    if (priority == Task::OOB) {
        LUMO_ASSERT(size_t(_oobWorking) <= _oobThreads.size());
        if (_oobThreads.size() <= _oobWorking + _queue->numberOfOOBJobs()) {
            startWorkerUnlocked(true);
        }
    }
    _queue->push(priority, task);
    poolTask(task)->setStatus(Task::Queued);
    updateQueuedNormalUnlocked();
}

void ClientThreadPool::updateQueuedNormalUnlocked() {
    _queuedNormal.store(_queue->numberOfNormalJobs(), std::memory_order_release);
}

bool ClientThreadPool::claimQueuedNormal() {
    size_t queued = _queuedNormal.load(std::memory_order_acquire);
    while (queued != 0) {
        if (_queuedNormal.compare_exchange_weak(queued, queued - 1, std::memory_order_acq_rel)) {
            return true;
        }
    }
    return false;
}

void ClientThreadPool::notifyWorkers(int priority) {
    if (priority == Task::OOB) {
        _oobWorkAvailable.notify_one();
    } else if (_watchingWorkers.load(std::memory_order_acquire) == 0) {
        _workAvailable.notify_one();
    }
}

bool ClientThreadPool::runTask(const util::SharedPtr<Task>& task) {
    if (!task) {
        LUMO_FAIL("task");
        return false;
    }
    {
        ScopedLock<Mutex> lock(_mutex);
        const int status = task->status();
        if (status >= Task::Running) {
            return false;
        }
        if (status == Task::Queued) {
            return true;
        }
        addToTaskQueueUnlocked(task);
    }
    notifyWorkers(task->priority());
    return true;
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
    const int status = task->status();
    if (status != Task::Deferred && status != Task::Queued) {
        return;
    }
    if (status == Task::Deferred) {
        auto it = std::find_if(_delayedTasks.begin(), _delayedTasks.end(),
                               [&](const auto& entry) { return entry.first == task; });
        if (it != _delayedTasks.end()) {
            _delayedTasks.erase(it);
        }
    }
    poolTask(task)->setStatus(Task::Cancelled);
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
    ++_taskWaiters;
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
    --_taskWaiters;
    return done;
}

bool ClientThreadPool::interruptTask(const util::SharedPtr<Task>& task) {
    cancelTask(task);
    return waitTask(task, 0);
}

bool ClientThreadPool::isIdle() {
    ScopedLock<Mutex> lock(_mutex);
    return _queue->empty() && _working == 0 && !_suspended;
}

void ClientThreadPool::addInitializer(ThreadInitializer* initializer) {
    ScopedLock<Mutex> lock(_mutex);
    _initializers.push_back(initializer);
}

int ClientThreadPool::oobThreadCount() {
    ScopedLock<Mutex> lock(_mutex);
    return int(_oobThreads.size());
}

bool ClientThreadPool::hasWorkUnlocked(bool oob) {
    return !_suspended && (oob ? _queue->hasOobJobs() : _queue->hasNormalJobs());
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

void ClientThreadPool::threadDisposer(bool oob) {
    const int threadId = getThreadId();
    setCurrentThreadPriority(_priority);
    ScopedLock<Mutex> lock(_mutex);
    const int number = _threadCounter++;
    char name[64];
    std::snprintf(name, sizeof(name), "ClientThreadPool # %d id %d%s", number, threadId,
                  oob ? " oob" : "");
    setThreadName(name);

    size_t started = 0;  // initializers whose onThreadStart this worker called
    Thread* own = nullptr;
    while (!own) {
        bool watched = oob;  // out-of-band workers go to sleep at once
        while (!hasWorkUnlocked(oob)) {
            if (_shutdown) {
                break;
            }
            if (!watched) {
                watched = true;
                updateQueuedNormalUnlocked();
                _watchingWorkers.fetch_add(1, std::memory_order_acq_rel);
                lock.unlock();
                spinUntil([&] { return claimQueuedNormal(); }, kSpinSeconds);
                // Stops watching before it looks at the queue under the lock, so that a task
                // queued after that look finds no watcher and wakes a sleeping worker.
                _watchingWorkers.fetch_sub(1, std::memory_order_acq_rel);
                lock.lock();
                continue;
            }
            (oob ? _oobWorkAvailable : _workAvailable).wait(lock);
            watched = oob;
        }
        if (!hasWorkUnlocked(oob)) {
            break;
        }
        for (; started < _initializers.size(); ++started) {
            _initializers[started]->onThreadStart();
        }
        util::SharedPtr<Task> task = oob ? _queue->popOOB() : _queue->pop();
        // Work left behind and nobody watching: one more worker is woken, as the tasks queued
        // while a worker watched woke none.
        const bool wakeAnother = !oob && _queue->hasNormalJobs() &&
                                 _watchingWorkers.load(std::memory_order_acquire) == 0;
        if (!oob) {
            updateQueuedNormalUnlocked();
        }
        if (!task) {
            LUMO_FAIL("false");
            continue;
        }
        ++_working;
        if (oob) {
            ++_oobWorking;
        }
        poolTask(task)->setStatus(Task::Running);
        lock.unlock();
        if (wakeAnother) {
            _workAvailable.notify_one();
        }

        _taskStarted.emit(number, task);
        const Task::Status result = task->run();
        _taskFinished.emit(number, task);

        lock.lock();
        --_working;
        if (oob) {
            --_oobWorking;
            if (_oobThreads.size() > kOobWorkers) {
                own = detachOwnOobThreadUnlocked(threadId);
            }
        }
        poolTask(task)->setStatus(result);
        if (_taskWaiters > 0) {
            // Woken without the lock, so that the waiters do not queue up behind it.
            lock.unlock();
            _taskDone.notify_all();
            lock.lock();
        }
        if (_queue->empty() && _working == 0 && !_suspended && !_shutdown) {
            lock.unlock();
            _idle.emit();
            lock.lock();
        }
        if (_shutdown) {
            break;
        }
    }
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

bool ClientThreadPool::suspensionPoint() {
    // Only destruction suspends the pool, and it never resumes: nothing to help with.
    ScopedLock<Mutex> lock(_mutex);
    if (_suspended || _queue->empty()) {
        return false;
    }
    const int threadId = getThreadId();
    if (std::any_of(_oobThreads.begin(), _oobThreads.end(),
                    [&](Thread* t) { return t->threadId() == threadId; })) {
        return false;
    }
    util::SharedPtr<Task> task = _queue->pop();
    updateQueuedNormalUnlocked();
    if (!task) {
        return false;
    }
    poolTask(task)->setStatus(Task::Running);
    lock.unlock();
    const Task::Status result = task->run();
    lock.lock();
    poolTask(task)->setStatus(result);
    _taskDone.notify_all();
    return true;
}

}  // namespace lumo::thread
