/*
 * Blocks threads on a pthread condition variable, turning a relative time-out into an absolute
 * deadline on the clock the variable was set up with.
 */
#include "common/libs/stdlib/thread/Condition.h"

#include <cerrno>
#include <ctime>

namespace lumo::thread {

namespace {

// Longer waits are cut to about 30 years, which keeps the deadline within time_t.
constexpr double kLongestWait = 1e9;

timespec monotonicDeadline(double seconds) {
    // Written as a negation so that NaN, too, becomes 0 and does not reach the integer casts.
    if (!(seconds > 0)) {
        seconds = 0;
    } else if (seconds > kLongestWait) {
        seconds = kLongestWait;
    }
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const long long whole = static_cast<long long>(seconds);
    // The nanoseconds may pass one second and are carried over: 0.7 s on the clock and a wait of
    // 1.5 s give 1200000000, so tv_sec grows by 1 + 1 and tv_nsec is 200000000.
    const long long nanos = deadline.tv_nsec + static_cast<long long>((seconds - whole) * 1e9);
    deadline.tv_sec += static_cast<time_t>(whole + nanos / 1000000000);
    deadline.tv_nsec = static_cast<long>(nanos % 1000000000);
    return deadline;
}

}  // namespace

ConditionVariable::ConditionVariable() : _condition(new pthread_cond_t) {
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(_condition, &attributes);
    pthread_condattr_destroy(&attributes);
}

ConditionVariable::~ConditionVariable() {
    pthread_cond_destroy(_condition);
    delete _condition;
}

void ConditionVariable::wait(ScopedLock<Mutex>& lock) {
    const int err = pthread_cond_wait(_condition, lock.mutex()->native());
    LUMO_ASSERT(err == 0);
}

bool ConditionVariable::timedWait(ScopedLock<Mutex>& lock, double seconds) {
    const timespec deadline = monotonicDeadline(seconds);
    const int err = pthread_cond_timedwait(_condition, lock.mutex()->native(), &deadline);
    // A spurious wake-up gives 0 as well, so a result of true does not prove a notify.
    LUMO_ASSERT(err == 0 || err == ETIMEDOUT);
    return err == 0;
}

}  // namespace lumo::thread
