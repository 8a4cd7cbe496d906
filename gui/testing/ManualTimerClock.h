#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "gui/ViewportTimers.h"

namespace lumo::gui::testing {

// A clock that moves only when told to. The timer thread's sleeps end when the clock moves
// (or the timers notify), whatever their length; each records the length asked for.
class ManualClock : public TimerClock {
public:
    explicit ManualClock(int64_t start) : _now(start) {}

    time::Timestamp now() override { return time::Timestamp(_now.load()); }

    void wait(thread::ConditionVariable& condition, thread::ScopedLock<thread::Mutex>& lock,
              int64_t milliseconds) override {
        {
            std::lock_guard<std::mutex> guard(_mutex);
            _timerMutex = lock.mutex();
            _condition = &condition;
            _waits.push_back(milliseconds);
            _waited.notify_all();
        }
        condition.wait(lock);
    }

    // Takes the timers' mutex (not while holding the clock's own: the timer thread holds the
    // timers' mutex when it comes to the clock), so that a sleep cannot miss the move.
    void advance(int64_t milliseconds) {
        thread::Mutex* timerMutex;
        thread::ConditionVariable* condition;
        {
            std::lock_guard<std::mutex> guard(_mutex);
            timerMutex = _timerMutex;
            condition = _condition;
        }
        if (!timerMutex) {
            _now += milliseconds;
            return;
        }
        timerMutex->lock();
        _now += milliseconds;
        timerMutex->unlock();
        condition->notify_all();
    }

    // Waits until the timer thread has gone to sleep `count` times; the length of the last.
    int64_t awaitSleeps(size_t count) {
        std::unique_lock<std::mutex> lock(_mutex);
        bool ok = _waited.wait_for(lock, std::chrono::seconds(30),
                                   [&] { return _waits.size() >= count; });
        return ok ? _waits.back() : -1;
    }
    size_t sleeps() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _waits.size();
    }

private:
    std::atomic<int64_t> _now;
    std::mutex _mutex;
    std::condition_variable _waited;
    thread::Mutex* _timerMutex = nullptr;
    thread::ConditionVariable* _condition = nullptr;
    std::vector<int64_t> _waits;
};

}  // namespace lumo::gui::testing
