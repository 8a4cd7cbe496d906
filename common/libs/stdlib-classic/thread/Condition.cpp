/*
 * Lets a thread that holds a Mutex through a ScopedLock sleep until notified. The pthread wait
 * releases and retakes the native mutex without going through Mutex, so both waits clear the lock
 * value beforehand and set it again afterwards, while the mutex is held.
 */
#include "common/libs/stdlib-classic/thread/Condition.h"

#include <errno.h>
#include <sys/time.h>

#include "common/libs/stdlib-classic/assert/Assert.h"

namespace lumo {
namespace thread {

ConditionVariable::ConditionVariable() : _native(new pthread_cond_t) {
    pthread_cond_init(_native, nullptr);
}

ConditionVariable::~ConditionVariable() {
    pthread_cond_destroy(_native);
    delete _native;
}

// pthread may also wake a waiter without a notification, so callers need to test their condition
// again in a loop.
void ConditionVariable::wait(ScopedLock<Mutex>& lock) {
    Mutex& mutex = lock.mutex();
    mutex.unsetLockValue();
    int err = pthread_cond_wait(_native, mutex.native());
    mutex.setLockValue();
    LUMO_ASSERT(err == 0);
}

bool ConditionVariable::timedWait(ScopedLock<Mutex>& lock, double seconds) {
    timeval now;
    gettimeofday(&now, nullptr);
    long wholeSeconds = static_cast<long>(seconds);
    // The wait takes an absolute time. For 1.75 seconds at tv_usec 500000 this sum is 1250000000,
    // so one second is carried and tv_nsec is 250000000, below the required 1000000000.
    long nanoseconds = static_cast<long>((seconds - wholeSeconds) * 1e9) + now.tv_usec * 1000L;
    timespec deadline;
    deadline.tv_sec = now.tv_sec + wholeSeconds + nanoseconds / 1000000000L;
    deadline.tv_nsec = nanoseconds % 1000000000L;

    Mutex& mutex = lock.mutex();
    mutex.unsetLockValue();
    int err = pthread_cond_timedwait(_native, mutex.native(), &deadline);
    mutex.setLockValue();
    LUMO_ASSERT(err == 0 || err == ETIMEDOUT);
    return err == 0;
}

void ConditionVariable::notify_all() {
    pthread_cond_broadcast(_native);
}

void ConditionVariable::notify_one() {
    pthread_cond_signal(_native);
}

}  // namespace thread
}  // namespace lumo
