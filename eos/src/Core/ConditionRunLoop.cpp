/*
 * Sleeps a loop's thread on a condition variable until it is woken or the time-out ends.
 */
#include "eos/src/Core/ConditionRunLoop.h"

namespace lumo::eos {

void ConditionRunLoop::waitForEvents(double timeoutSeconds) {
    thread::ScopedLock<thread::Mutex> lock(_wakeMutex);
    // The flag keeps a wake-up posted before the wait, which a bare notification would lose.
    if (!_woken) {
        if (timeoutSeconds < 0) {
            _wake.wait(lock);
        } else {
            _wake.timedWait(lock, timeoutSeconds);
        }
    }
    _woken = false;
}

void ConditionRunLoop::postWakeUp() {
    {
        thread::ScopedLock<thread::Mutex> lock(_wakeMutex);
        _woken = true;
    }
    _wake.notify_all();
}

}  // namespace lumo::eos
