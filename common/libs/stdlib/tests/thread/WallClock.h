#pragma once

// Moves the wall clock that this test program sees (clock_gettime with CLOCK_REALTIME and
// gettimeofday) by the given seconds, as an administrator changing the time would; the
// monotonic clock is left alone. Undone when the object goes.
class ShiftedWallClock {
public:
    explicit ShiftedWallClock(long seconds);
    ~ShiftedWallClock();
};
