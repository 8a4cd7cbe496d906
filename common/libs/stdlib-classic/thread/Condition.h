#pragma once

#include <pthread.h>

#include "common/libs/stdlib-classic/thread/Mutex.h"

namespace lumo {
namespace thread {

class ConditionVariable {
public:
    ConditionVariable();
    ~ConditionVariable();
    ConditionVariable(const ConditionVariable&) = delete;
    ConditionVariable& operator=(const ConditionVariable&) = delete;

    void wait(ScopedLock<Mutex>& lock);
    // True when woken by a notification, false on time-out.
    bool timedWait(ScopedLock<Mutex>& lock, double seconds);
    void notify_all();
    void notify_one();

private:
    pthread_cond_t* _native;
};

}  // namespace thread
}  // namespace lumo
