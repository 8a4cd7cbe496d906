#pragma once

#include <cstdint>

// A tick counter and its conversion to nanoseconds (ticks * numerator / denominator).
struct TickClock {
    uint64_t (*ticks)();
    uint64_t numerator;
    uint64_t denominator;
};

// A stopwatch of the monotonic clock that keeps its last start-stop interval and the sum of all.
class LapStopwatch {
public:
    LapStopwatch();

    void start();
    void stop();
    double lastLapMs() const { return _lastLap * 1e3 / 1e9; }
    double totalMs() const { return _total * 1e3 / 1e9; }
    static double seconds(uint64_t nanoseconds) { return nanoseconds / 1e9; }

    // Replaces the clock of every stopwatch (a null `ticks` brings back the monotonic clock);
    // for tests, before stopwatches run.
    static void setClock(const TickClock& clock);

    uint64_t _lastLap = 0;
    uint64_t _total = 0;
    uint64_t _start = 0;
};
