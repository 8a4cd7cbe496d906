/*
 * Holds a clock time as separate fields and compares it from hours down to microseconds. It
 * carries no date or zone, and accepts values as given, so range checks are up to the caller.
 */
#pragma once

#include <cstdint>

namespace lumo {
namespace time {

class TimeOfDay {
public:
    TimeOfDay() : _microseconds(0), _seconds(0), _minutes(0), _hours(0) {}
    // The casts keep only the low 8 bits, so hours, minutes and seconds must fit 0..255 to be
    // stored unchanged.
    TimeOfDay(int hours, int minutes, int seconds, int microseconds)
        : _microseconds(microseconds),
          _seconds(static_cast<uint8_t>(seconds)),
          _minutes(static_cast<uint8_t>(minutes)),
          _hours(static_cast<uint8_t>(hours)) {}

    int hours() const { return _hours; }
    int minutes() const { return _minutes; }
    int seconds() const { return _seconds; }
    int microseconds() const { return _microseconds; }

    // 01:02:03 with 4 microseconds gives 3723000004. The sum is 64-bit because a whole day is
    // 86400000000, beyond 32 bits.
    int64_t totalMicroseconds() const {
        return (int64_t(_hours) * 3600 + int64_t(_minutes) * 60 + _seconds) * 1000000 +
               _microseconds;
    }

    bool operator==(const TimeOfDay& other) const {
        return _hours == other._hours && _minutes == other._minutes && _seconds == other._seconds &&
               _microseconds == other._microseconds;
    }
    bool operator!=(const TimeOfDay& other) const { return !(*this == other); }
    bool operator<(const TimeOfDay& other) const {
        if (_hours != other._hours) {
            return _hours < other._hours;
        }
        if (_minutes != other._minutes) {
            return _minutes < other._minutes;
        }
        if (_seconds != other._seconds) {
            return _seconds < other._seconds;
        }
        return _microseconds < other._microseconds;
    }

private:
    int32_t _microseconds;
    uint8_t _seconds;
    uint8_t _minutes;
    uint8_t _hours;
};

}  // namespace time
}  // namespace lumo
