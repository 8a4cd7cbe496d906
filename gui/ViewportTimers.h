#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>

#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/time/Timestamp.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/TimerHandleObj.h"

namespace lumo::gui {

// The clock of the timer thread; tests replace it to run timers on a time of their own.
class TimerClock {
public:
    virtual ~TimerClock() = default;
    virtual time::Timestamp now() = 0;
    // Sleeps on `condition` (whose mutex `lock` holds) for up to `milliseconds` (positive), or
    // until notified.
    virtual void wait(thread::ConditionVariable& condition, thread::ScopedLock<thread::Mutex>& lock,
                      int64_t milliseconds) = 0;
};

// The one-shot timers of a viewport. A timer thread of its own, made with the first timer,
// waits for the earliest due time and hands each due timer to the GUI thread, where its
// callable runs once. Timers end with this object.
class ViewportTimers {
public:
    using Poster = util::Function1<void, util::Function0<void>>;
    using Handle = util::SharedPtr<TimerHandleObj>;

    // `post` hands a callable to the GUI thread (by default the application's
    // `callInMainThread`); `clock` defaults to the system clock.
    explicit ViewportTimers(const Poster& post = Poster(),
                            std::shared_ptr<TimerClock> clock = nullptr);
    // Returns after the timer thread has ended; callables already handed over do nothing.
    ~ViewportTimers();
    ViewportTimers(const ViewportTimers&) = delete;
    ViewportTimers& operator=(const ViewportTimers&) = delete;

    // Any thread. `delay` in seconds, truncated to whole milliseconds.
    Handle startTimer(const util::Function0<void>& callable, double delay);
    bool isTimerActive(const Handle& handle);
    void stopTimer(const Handle& handle);
    void cancelTimer(uint64_t id);

private:
    struct Timer {
        util::Function0<void> fire;
        time::Timestamp due;
    };
    // What the timer thread, fire callables and handles share; they hold it weakly or strongly
    // so that none of them reaches a destroyed viewport.
    struct State {
        thread::Mutex mutex;
        thread::ConditionVariable condition;
        std::map<uint64_t, Timer> timers;
        std::list<Handle> handles;
        uint64_t nextId = 0;
        std::atomic<bool> stop{false};
        Poster post;
        std::shared_ptr<TimerClock> clock;

        void cancelTimer(uint64_t id);
        void releaseTimerHandles(uint64_t id);
    };
    using StateRef = util::SharedPtr<State>;
    using Lock = thread::ScopedLock<thread::Mutex>;

    static void timerLoop(const StateRef& state);
    static void fire(const util::WeakSharedPtr<State>& weak, const util::Function0<void>& callable,
                     uint64_t id);

    StateRef _state;
    std::unique_ptr<thread::Thread> _thread;
};

}  // namespace lumo::gui
