#include "common/libs/stdlib/thread/DelayedExecutor.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <thread>
#include <utility>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo::thread {

// Held by the executor and, while a run is in progress, by that run, so that a run outliving
// the executor (one whose own task destroyed it) still finds its mutex and ends without
// touching anything else. Pool tasks keep it only weakly: a cancelled task holds nothing. The
// pool is held only while the executor lives: a run that lets the state go last, on one of the
// pool's own workers, must not take the pool with it.
struct DelayedExecutor::State {
    util::Function0<void> task;
    int priority = 0;
    double delay = 0;
    double maxDelay = 0;
    util::SharedPtr<IThreadPool> pool;
    Clock clock;

    Mutex mutex;
    bool alive = true;
    // Start of the current burst of triggers on the clock; -1 while the stopwatch is reset.
    int64_t burstStart = -1;
    bool rescheduleRequested = false;
    // Scheduled and not seen starting.
    util::SharedPtr<Task> pending;
    // The run in progress and the thread it runs on.
    util::SharedPtr<Task> running;
    int runningThread = 0;

    static void run(const util::WeakSharedPtr<State>& weak);
    // Caller holds the mutex.
    void schedule(const util::SharedPtr<State>& self);
    void callTask();
};

namespace {

int64_t monotonicMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void DelayedExecutor::State::callTask() {
    try {
        task();
    } catch (const std::exception& e) {
        LUMO_LOGF(CRITICAL, "DelayedExecutor: Task terminated with an uncaught exception: %*") %
            e.what();
        LUMO_FAIL("false");
    } catch (...) {
        LUMO_LOGF(CRITICAL, "DelayedExecutor: Task terminated with an unkonwn uncaught exception");
        LUMO_FAIL("false");
    }
}

void DelayedExecutor::State::schedule(const util::SharedPtr<State>& self) {
    bool inProgress = !running.isNull();
    if (pending) {
        pool->cancelTask(pending);
        // A task that could not be cancelled has started and waits for the mutex: it is the run
        // in progress.
        inProgress = inProgress || pending->status() != Task::Cancelled;
        if (pending->status() == Task::Cancelled) {
            pending = util::SharedPtr<Task>();
        }
    }
    rescheduleRequested = inProgress;
    if (inProgress) {
        return;
    }
    // Microseconds on the clock, so that the end of a burst window falls on its millisecond.
    int64_t delayMs = static_cast<int64_t>(delay * 1000.0);
    if (maxDelay > 0) {
        const int64_t maxMicros = std::llround(maxDelay * 1e6);
        const int64_t elapsed = burstStart < 0 ? 0 : clock() - burstStart;
        if (burstStart >= 0 && elapsed >= maxMicros) {
            burstStart = -1;
            delayMs = 0;
        } else if (burstStart >= 0) {
            delayMs = (maxMicros - elapsed) / 1000;
        } else {
            burstStart = clock();
        }
    }
    const util::WeakSharedPtr<State> weak(self);
    pending = pool->addTask([weak] { run(weak); }, priority, true, "DelayedExecutor");
    pool->runTask(pending, static_cast<unsigned int>(delayMs < 0 ? 0 : delayMs));
}

void DelayedExecutor::State::run(const util::WeakSharedPtr<State>& weak) {
    const util::SharedPtr<State> state = weak.lock();
    if (!state) {
        return;
    }
    {
        ScopedLock<Mutex> lock(state->mutex);
        if (!state->alive) {
            return;
        }
        // Only the pending task is ever started: every other one was cancelled in time.
        state->running = state->pending;
        state->pending = util::SharedPtr<Task>();
        state->runningThread = getThreadId();
    }
    state->callTask();
    ScopedLock<Mutex> lock(state->mutex);
    state->running = util::SharedPtr<Task>();
    if (!state->alive) {
        return;
    }
    state->burstStart = -1;
    if (state->rescheduleRequested) {
        state->schedule(state);
    }
}

DelayedExecutor::DelayedExecutor(const util::Function0<void>& task, int priority, double delay,
                                 double maxDelay)
    : DelayedExecutor(task, priority, delay, maxDelay, util::SharedPtr<IThreadPool>(),
                      Clock(&monotonicMicros)) {}

DelayedExecutor::DelayedExecutor(const util::Function0<void>& task, int priority, double delay,
                                 double maxDelay, const util::SharedPtr<IThreadPool>& pool,
                                 const Clock& clock)
    : _state(new State) {
    _state->task = task;
    _state->priority = priority;
    _state->delay = delay;
    _state->maxDelay = maxDelay;
    _state->pool = pool ? pool : defaultThreadPool(0, ThreadPriorityLow);
    _state->clock = clock;
}

DelayedExecutor::~DelayedExecutor() {
    util::SharedPtr<Task> wait;
    util::SharedPtr<IThreadPool> pool;
    bool inOwnRun = false;
    {
        ScopedLock<Mutex> lock(_state->mutex);
        pool = std::move(_state->pool);
        _state->alive = false;
        _state->burstStart = -1;
        if (_state->pending) {
            pool->cancelTask(_state->pending);
            if (_state->pending->status() != Task::Cancelled) {
                wait = _state->pending;
            }
            _state->pending = util::SharedPtr<Task>();
        }
        // Inside its own run the executor cannot wait for that run: it ends after this returns.
        inOwnRun = _state->running && _state->runningThread == getThreadId();
        if (_state->running && !inOwnRun) {
            wait = _state->running;
        }
    }
    if (wait) {
        pool->waitTask(wait, 0);
    }
    // On a worker of the pool, letting go of what may be the last reference would make the
    // pool join its own thread: another thread lets it go.
    if (inOwnRun) {
        std::thread([pool = std::move(pool)]() mutable {
            pool = util::SharedPtr<IThreadPool>();
        }).detach();
    }
}

void DelayedExecutor::trigger() {
    ScopedLock<Mutex> lock(_state->mutex);
    if (_state->alive) {
        _state->schedule(_state);
    }
}

}  // namespace lumo::thread
