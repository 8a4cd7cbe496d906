#include "common/libs/stdlib/debug/LapStopwatch.h"

#include <time.h>

#include <atomic>

namespace {

uint64_t monotonicTicks() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

// The monotonic clock counts nanoseconds: its fraction is 1/1.
std::atomic<uint64_t (*)()> s_ticks{&monotonicTicks};
std::atomic<uint64_t> s_numerator{1};
std::atomic<uint64_t> s_denominator{1};

uint64_t nowNanoseconds() {
    const unsigned __int128 ticks = s_ticks.load(std::memory_order_acquire)();
    return static_cast<uint64_t>(ticks * s_numerator.load(std::memory_order_relaxed) /
                                 s_denominator.load(std::memory_order_relaxed));
}

}  // namespace

LapStopwatch::LapStopwatch() = default;

void LapStopwatch::start() {
    _start = nowNanoseconds();
}

void LapStopwatch::stop() {
    _lastLap = nowNanoseconds() - _start;
    _total += _lastLap;
}

void LapStopwatch::setClock(const TickClock& clock) {
    const bool own = clock.ticks == nullptr || clock.denominator == 0;
    s_numerator.store(own ? 1 : clock.numerator, std::memory_order_relaxed);
    s_denominator.store(own ? 1 : clock.denominator, std::memory_order_relaxed);
    s_ticks.store(own ? &monotonicTicks : clock.ticks, std::memory_order_release);
}
