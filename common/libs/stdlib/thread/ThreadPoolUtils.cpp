/*
 * Builds two helpers on top of a pool: TaskGroup, which tracks a set of tasks, and Sequentializer,
 * which chains tasks so that one starts the next. Both wrap the caller's work, so that its
 * exceptions are logged and the bookkeeping follows on the same thread. Both create their tasks
 * deferred and record them under a lock before starting them. Neither holds its lock while waiting
 * for a task that may be running, because the wrapper needs that lock to end.
 */
#include "common/libs/stdlib/thread/ThreadPoolUtils.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

namespace lumo::thread {

namespace {

util::SharedPtr<IThreadPool> poolOrDefault(const util::SharedPtr<IThreadPool>& pool) {
    return pool ? pool : defaultThreadPool(0, ThreadPriorityLow);
}

// The pool never sees an exception of work run through a group or sequentializer.
void callLoggingExceptions(const util::Function0<void>& func, const char* uncaughtFormat,
                           const char* unknownText) {
    try {
        func();
    } catch (const std::exception& e) {
        debug::logf(__FILE__, __LINE__, debug::CRITICAL, uncaughtFormat) % e.what();
        LUMO_FAIL("false");
    } catch (...) {
        debug::log(__FILE__, __LINE__, debug::CRITICAL, unknownText);
        LUMO_FAIL("false");
    }
}

}  // namespace

TaskGroup::TaskGroup(const util::SharedPtr<IThreadPool>& pool) : _pool(poolOrDefault(pool)) {}

// The wrapped work holds a plain `this`, so the group must outlive the tasks it registered.
TaskGroup::~TaskGroup() {
    waitAll();
}

util::SharedPtr<Task> TaskGroup::addTask(const util::Function0<void>& func, int priority,
                                         bool deferred, const char* name) {
    const util::SharedPtr<TaskWrap> twrap(new TaskWrap);
    // Created deferred, so that it cannot end before it is registered.
    const util::SharedPtr<Task> task =
        _pool->addTask([this, func, twrap] { runWrapped(func, twrap); }, priority, true, name);
    {
        // Slot and position are set in one hold of the lock, so that they agree: with two tasks
        // registered, the new one gets slot 2.
        std::lock_guard<SpinLock> lock(_lock);
        twrap->task = task;
        twrap->slot = _tasks.size();
        _tasks.push_back(twrap);
    }
    if (!deferred) {
        _pool->runTask(task);
    }
    return task;
}

void TaskGroup::runWrapped(const util::Function0<void>& func,
                           const util::SharedPtr<TaskWrap>& wrap) {
    callLoggingExceptions(func, "TaskGroup: Task terminated with an uncaught exception: %*",
                          "TaskGroup: Task terminated with an unkonwn uncaught exception.");
    // Reached even when the work threw, since callLoggingExceptions swallows the exception.
    std::lock_guard<SpinLock> lock(_lock);
    unregisterUnlocked(wrap);
}

// Removes in constant time by moving the last wrap into the gap: with A, B, C in slots 0 to 2,
// removing A puts C in slot 0 and shortens the list to C, B. `wrap` may refer to the very element
// being overwritten (forgetIfEnded passes one), so the slot is copied first and `wrap` is not read
// after the move.
void TaskGroup::unregisterUnlocked(const util::SharedPtr<TaskWrap>& wrap) {
    const size_t slot = wrap->slot;
    // After takeAll a slot may lie past the end or belong to a newer wrap, so the handle is
    // compared as well.
    if (slot >= _tasks.size() || _tasks[slot] != wrap) {
        return;
    }
    if (slot + 1 != _tasks.size()) {
        _tasks[slot] = std::move(_tasks.back());
        _tasks[slot]->slot = slot;
    }
    _tasks.pop_back();
}

util::SharedPtr<Task> TaskGroup::emptyTask() {
    return _pool->emptyTask();
}

bool TaskGroup::runTask(const util::SharedPtr<Task>& task) {
    return _pool->runTask(task);
}

void TaskGroup::runTask(const util::SharedPtr<Task>& task, unsigned int delayMs) {
    _pool->runTask(task, delayMs);
}

void TaskGroup::checkRegistered(const util::SharedPtr<Task>& task) {
    if (task) {
        LUMO_ASSERT(task->status() > Task::Running || findTaskWrap(task));
    }
}

void TaskGroup::forgetIfEnded(const util::SharedPtr<Task>& task) {
    if (!task) {
        return;
    }
    const int status = task->status();
    // A Finished task went through runWrapped, which has already unregistered it.
    if (status != Task::Cancelled && status != Task::Failed) {
        return;
    }
    // Search and removal share one hold of the lock; otherwise another removal could move the wrap
    // in between.
    std::lock_guard<SpinLock> lock(_lock);
    auto it =
        std::find_if(_tasks.begin(), _tasks.end(),
                     [&](const util::SharedPtr<TaskWrap>& wrap) { return wrap->task == task; });
    if (it != _tasks.end()) {
        unregisterUnlocked(*it);
    }
}

void TaskGroup::cancelTask(const util::SharedPtr<Task>& task) {
    checkRegistered(task);
    _pool->cancelTask(task);
    forgetIfEnded(task);
}

bool TaskGroup::waitTask(const util::SharedPtr<Task>& task, double seconds) {
    checkRegistered(task);
    const bool done = _pool->waitTask(task, seconds);
    forgetIfEnded(task);
    return done;
}

bool TaskGroup::interruptTask(const util::SharedPtr<Task>& task) {
    checkRegistered(task);
    const bool done = _pool->interruptTask(task);
    forgetIfEnded(task);
    return done;
}

util::SharedPtr<TaskWrap> TaskGroup::findTaskWrap(const util::SharedPtr<Task>& task) {
    std::lock_guard<SpinLock> lock(_lock);
    for (const util::SharedPtr<TaskWrap>& wrap : _tasks) {
        if (wrap->task == task) {
            return wrap;
        }
    }
    return util::SharedPtr<TaskWrap>();
}

// The swap empties the list at once. Wrappers that end later find themselves unregistered, and
// tasks added later are not part of the batch.
std::vector<util::SharedPtr<TaskWrap>> TaskGroup::takeAll() {
    std::vector<util::SharedPtr<TaskWrap>> taken;
    std::lock_guard<SpinLock> lock(_lock);
    taken.swap(_tasks);
    return taken;
}

// Works on a copy instead of takeAll, so that tasks still running stay registered for a later
// waitAll. The lock is released first because cancelTask takes it again.
void TaskGroup::cancelAll() {
    std::vector<util::SharedPtr<TaskWrap>> copy;
    {
        std::lock_guard<SpinLock> lock(_lock);
        copy = _tasks;
    }
    for (const util::SharedPtr<TaskWrap>& wrap : copy) {
        cancelTask(wrap->task);
    }
}

void TaskGroup::waitAll() {
    for (const util::SharedPtr<TaskWrap>& wrap : takeAll()) {
        // Goes to the pool directly: these tasks have left the list, so the group's own waitTask
        // would report them as unregistered.
        _pool->waitTask(wrap->task, 0);
    }
}

void TaskGroup::interruptAll() {
    for (const util::SharedPtr<TaskWrap>& wrap : takeAll()) {
        _pool->interruptTask(wrap->task);
    }
}

int TaskGroup::getActiveTaskCount() {
    std::lock_guard<SpinLock> lock(_lock);
    return int(std::count_if(_tasks.begin(), _tasks.end(), [](const util::SharedPtr<TaskWrap>& w) {
        // A task cancelled directly on the pool may still be registered; its status keeps it out
        // of the count.
        return w->task->status() < Task::Cancelled;
    }));
}

Sequentializer::Sequentializer(const util::SharedPtr<IThreadPool>& pool, bool waitOnDestroy)
    : _pool(poolOrDefault(pool)), _waitOnDestroy(waitOnDestroy) {}

Sequentializer::~Sequentializer() {
    ScopedLock<Mutex> lock(_mutex);
    if (_waitOnDestroy) {
        while (_activeTask || !_queue.empty()) {
            // A copy, because the ending task resets _activeTask while this thread waits without
            // the mutex.
            const util::SharedPtr<Task> next = _activeTask ? _activeTask : _queue.front();
            lock.unlock();
            _pool->waitTask(next, 0);
            lock.lock();
        }
        return;
    }
    // Tasks that never started end at once, so they are interrupted with the lock held.
    for (const util::SharedPtr<Task>& task : _queue) {
        _pool->interruptTask(task);
    }
    // Emptied before the mutex is released, so that the active task finds no successor to start
    // when it ends.
    _queue.clear();
    const util::SharedPtr<Task> active = _activeTask;
    lock.unlock();
    if (active) {
        _pool->interruptTask(active);
    }
}

util::SharedPtr<Task> Sequentializer::addTask(const util::Function0<void>& func, int priority) {
    const util::SharedPtr<Task> task =
        _pool->addTask([this, func] { runWrapped(func); }, priority, true, nullptr);
    // Concurrent submitters are ordered by who gets the mutex first. The mutex also covers
    // runTask: a task that ends at once waits in runWrapped until it is recorded here.
    ScopedLock<Mutex> lock(_mutex);
    if (!_activeTask) {
        LUMO_ASSERT(_queue.empty());
        _activeTask = task;
        _pool->runTask(task);
    } else {
        _queue.push_back(task);
    }
    return task;
}

void Sequentializer::runWrapped(const util::Function0<void>& func) {
    callLoggingExceptions(func, "Sequentializer: Task terminated with an uncaught exception: %*",
                          "Sequentializer: Task terminated with an unkonwn uncaught exception");
    ScopedLock<Mutex> lock(_mutex);
    // Clearing the active task and starting the next happen in one hold of the mutex, so addTask
    // cannot see an idle sequentializer with tasks still waiting.
    _activeTask = util::SharedPtr<Task>();
    startNextUnlocked();
}

void Sequentializer::startNextUnlocked() {
    // With a cancelled A ahead of a deferred B, A is refused and dropped, and B becomes active. If
    // every task is refused, _activeTask stays empty, which means idle.
    while (!_queue.empty()) {
        const util::SharedPtr<Task> next = std::move(_queue.front());
        _queue.pop_front();
        // Tasks cancelled while they waited are refused.
        if (_pool->runTask(next)) {
            _activeTask = next;
            return;
        }
    }
}

void Sequentializer::cancelTask(const util::SharedPtr<Task>& task) {
    if (!task) {
        return;
    }
    _pool->cancelTask(task);
    ScopedLock<Mutex> lock(_mutex);
    _queue.remove(task);
    // An active task cancelled before it began never reaches runWrapped, so the chain must be
    // moved on from here. One that is still running stays active and starts its successor itself.
    if (_activeTask == task && task->status() > Task::Running) {
        _activeTask = util::SharedPtr<Task>();
        startNextUnlocked();
    }
}

bool Sequentializer::waitTask(const util::SharedPtr<Task>& task, double seconds) {
    return _pool->waitTask(task, seconds);
}

// The waiting tasks go first, so nothing is left to start once the active one ends. The mutex is
// held throughout; a running task's wrapper clears _activeTask afterwards.
void Sequentializer::cancelAll() {
    ScopedLock<Mutex> lock(_mutex);
    while (!_queue.empty()) {
        const util::SharedPtr<Task> t = std::move(_queue.front());
        _queue.pop_front();
        _pool->cancelTask(t);
        LUMO_ASSERT(t->status() > Task::Running);
    }
    if (_activeTask) {
        _pool->cancelTask(_activeTask);
        if (_activeTask->status() > Task::Running) {
            _activeTask = util::SharedPtr<Task>();
        }
    }
}

void Sequentializer::waitAll() {
    ScopedLock<Mutex> lock(_mutex);
    // By the time a wait returns, the wrapper has made the next task active. With A and B
    // submitted, the loop waits for A, then B, then finds none; tasks added meanwhile are waited
    // for too.
    while (_activeTask) {
        const util::SharedPtr<Task> active = _activeTask;
        lock.unlock();
        _pool->waitTask(active, 0);
        lock.lock();
    }
    LUMO_ASSERT(_queue.empty() && !_activeTask);
}

}  // namespace lumo::thread
