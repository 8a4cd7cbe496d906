#pragma once

#include <cstdint>

#include "common/libs/stdlib/time/Timestamp.h"

namespace lumo {
namespace time {

// A length of time in microseconds.
class Duration {
public:
    Duration() : _micros(0) {}
    explicit Duration(int64_t micros) : _micros(micros) {}

    int64_t microseconds() const { return _micros; }
    double seconds() const { return double(_micros) * 1e-6; }
    int64_t milliseconds() const { return _micros / 1000; }

    Duration operator+(const Duration& other) const { return Duration(_micros + other._micros); }

private:
    int64_t _micros;
};

// Microseconds since 1970-01-01 00:00:00, read with millisecond resolution.
class Instant {
public:
    Instant() : _micros(0) {}
    explicit Instant(int64_t micros) : _micros(micros) {}

    static Instant now() { return Instant(Timestamp::now().unitsFromRefTime() * 1000); }

    int64_t microseconds() const { return _micros; }

    Duration operator-(const Instant& other) const { return Duration(_micros - other._micros); }
    Instant operator+(const Duration& d) const { return Instant(_micros + d.microseconds()); }

private:
    int64_t _micros;
};

// Accumulates the time between starts and stops.
class Stopwatch {
public:
    Stopwatch() : _running(false) {}
    explicit Stopwatch(bool startNow) : _running(false) {
        if (startNow) {
            start();
        }
    }

    void start() {
        _start = Instant::now();
        _running = true;
    }
    void stop() {
        _total = elapsed();
        _running = false;
    }
    // Restarts the measurement from now; running or not stays as it was.
    void reset() {
        _start = Instant::now();
        _total = Duration();
    }
    Duration elapsed() const { return _running ? _total + (Instant::now() - _start) : _total; }
    double seconds() const { return elapsed().seconds(); }

private:
    bool _running;
    Instant _start;
    Duration _total;
};

}  // namespace time
}  // namespace lumo
