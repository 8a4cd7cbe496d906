#pragma once

#include <pthread.h>

#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::thread {

// A POSIX condition variable. Time-outs are measured on the monotonic clock, so a change of the
// wall clock neither shortens nor stretches a wait. Callers hold the lock they pass and re-check
// their condition in a loop around every wait.
class ConditionVariable {
public:
    ConditionVariable();
    ~ConditionVariable();
    ConditionVariable(const ConditionVariable&) = delete;
    ConditionVariable& operator=(const ConditionVariable&) = delete;

    void wait(ScopedLock<Mutex>& lock);

    // True when woken, false when `seconds` passed first.
    bool timedWait(ScopedLock<Mutex>& lock, double seconds);

    void notify_one() { pthread_cond_signal(_condition); }
    void notify_all() { pthread_cond_broadcast(_condition); }

private:
    pthread_cond_t* _condition;
};

}  // namespace lumo::thread
