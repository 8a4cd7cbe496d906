/*
 * Runs one-shot timers: a thread sleeps until a timer is due and posts it, by default to the GUI
 * thread, where fire() calls the callable. All parts share one State guarded by its mutex; the
 * thread holds it strongly, while handles and posted calls hold it weakly and do nothing once it
 * is gone. An entry stays in the map until it is fired or cancelled, and whichever erases it first
 * decides the outcome.
 */
#include "gui/ViewportTimers.h"

#include <algorithm>

#include "gui/Application.h"

namespace lumo::gui {

namespace {
constexpr int64_t kLongestWaitMilliseconds = 10000;

class SystemTimerClock : public TimerClock {
public:
    time::Timestamp now() override { return time::Timestamp::now(); }
    void wait(thread::ConditionVariable& condition, thread::ScopedLock<thread::Mutex>& lock,
              int64_t milliseconds) override {
        condition.timedWait(lock, static_cast<double>(milliseconds) / 1000.0);
    }
};

void postToGuiThread(const util::Function0<void>& callable) {
    callInGuiThread(callable);
}
}  // namespace

ViewportTimers::ViewportTimers(const Poster& post, std::shared_ptr<TimerClock> clock)
    : _state(new State) {
    _state->post = post ? post : Poster(&postToGuiThread);
    _state->clock = clock ? std::move(clock) : std::make_shared<SystemTimerClock>();
}

ViewportTimers::~ViewportTimers() {
    // Set before taking the mutex: once the lock is granted, the loop is either asleep and gets
    // the notification, or has yet to test the flag.
    _state->stop = true;
    {
        Lock lock(_state->mutex);
        for (const Handle& handle : _state->handles) {
            handle->deactivate();
        }
        _state->handles.clear();
    }
    _state->condition.notify_all();
    if (_thread) {
        _thread->join();
    }
}

ViewportTimers::Handle ViewportTimers::startTimer(const util::Function0<void>& callable,
                                                  double delay) {
    State& state = *_state;
    // The delay is in seconds: 1.5 makes the timer due 1500 milliseconds from now.
    time::Timestamp due = state.clock->now() + static_cast<long long>(delay * 1000.0);
    Handle handle;
    {
        Lock lock(state.mutex);
        uint64_t id = state.nextId++;
        // Weak, because the state keeps the handle and the handle keeps this callable; a strong
        // reference would close a cycle.
        util::WeakSharedPtr<State> weak(_state);
        handle = Handle(new TimerHandleObj(static_cast<int64_t>(id), [weak, id] {
            util::SharedPtr<State> strong = weak.lock();
            if (!strong.isNull()) {
                strong->cancelTimer(id);
            }
        }));
        state.handles.push_back(handle);
        state.timers[id] = Timer{[weak, callable, id] { fire(weak, callable, id); }, due};
        if (!_thread) {
            StateRef shared = _state;
            _thread = std::make_unique<thread::Thread>([shared] { timerLoop(shared); });
        }
    }
    // Wakes the loop to shorten its sleep if the new timer is due sooner.
    state.condition.notify_all();
    return handle;
}

bool ViewportTimers::isTimerActive(const Handle& handle) {
    if (handle.isNull()) {
        return false;
    }
    Lock lock(_state->mutex);
    return handle->isActive() && _state->timers.count(static_cast<uint64_t>(handle->id())) != 0;
}

void ViewportTimers::stopTimer(const Handle& handle) {
    if (!handle.isNull() && handle->isActive()) {
        cancelTimer(static_cast<uint64_t>(handle->id()));
    }
}

void ViewportTimers::cancelTimer(uint64_t id) {
    _state->cancelTimer(id);
}

void ViewportTimers::State::cancelTimer(uint64_t id) {
    Lock lock(mutex);
    if (timers.erase(id) != 0) {
        releaseTimerHandles(id);
    }
}

void ViewportTimers::State::releaseTimerHandles(uint64_t id) {
    for (auto it = handles.begin(); it != handles.end();) {
        if ((*it)->id() == static_cast<int64_t>(id)) {
            (*it)->deactivate();
            it = handles.erase(it);
        } else {
            ++it;
        }
    }
}

// Timers already handed to the GUI thread wait there and take no part in the sleep: counting
// them would make the thread spin until the GUI thread got round to them.
void ViewportTimers::timerLoop(const StateRef& shared) {
    State& state = *shared;
    Lock lock(state.mutex);
    while (!state.stop) {
        time::Timestamp now = state.clock->now();
        int64_t wait = kLongestWaitMilliseconds;
        for (auto& entry : state.timers) {
            Timer& timer = entry.second;
            if (!timer.fire) {
                continue;
            }
            if (now >= timer.due) {
                // Runs with the mutex held, so the poster must queue the call and not make it at
                // once: fire() locks the same mutex.
                state.post(timer.fire);
                // An empty callable marks the timer as posted; its entry remains, so it can still
                // be cancelled before fire() runs.
                timer.fire = util::Function0<void>();
            } else {
                wait = std::min(wait, timer.due - now);
            }
        }
        if (state.stop) {
            break;
        }
        state.clock->wait(state.condition, lock, wait);
    }
}

void ViewportTimers::fire(const util::WeakSharedPtr<State>& weak,
                          const util::Function0<void>& callable, uint64_t id) {
    util::SharedPtr<State> state = weak.lock();
    if (state.isNull() || state->stop) {
        return;
    }
    {
        Lock lock(state->mutex);
        // No entry means the timer was cancelled after being posted.
        if (state->timers.erase(id) == 0) {
            return;
        }
        state->releaseTimerHandles(id);
    }
    // Called with the mutex released, so the callable may itself start or stop timers.
    callable();
}

}  // namespace lumo::gui
