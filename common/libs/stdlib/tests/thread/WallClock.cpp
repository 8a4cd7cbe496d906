#include "WallClock.h"

#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

#include <atomic>

namespace {

std::atomic<long> s_shift{0};

template <class F>
F realFunction(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

ShiftedWallClock::ShiftedWallClock(long seconds) {
    s_shift = seconds;
}

ShiftedWallClock::~ShiftedWallClock() {
    s_shift = 0;
}

extern "C" int clock_gettime(clockid_t clock, struct timespec* now) {
    using Real = int (*)(clockid_t, struct timespec*);
    static const Real s_real = realFunction<Real>("clock_gettime");
    const int result = s_real(clock, now);
    if (result == 0 && clock == CLOCK_REALTIME) {
        now->tv_sec += s_shift;
    }
    return result;
}

extern "C" int gettimeofday(struct timeval* now, void* zone) {
    using Real = int (*)(struct timeval*, void*);
    static const Real s_real = realFunction<Real>("gettimeofday");
    const int result = s_real(now, zone);
    if (result == 0) {
        now->tv_sec += s_shift;
    }
    return result;
}
