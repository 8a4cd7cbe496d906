#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace time {

// Milliseconds since 1970-01-01 00:00:00 universal time, without leap seconds.
class Timestamp {
public:
    static const int64_t unitsPerSecond = 1000;

    Timestamp() : _millis(0) {}
    explicit Timestamp(int64_t millis) : _millis(millis) {}

    int64_t unitsFromRefTime() const { return _millis; }

    int64_t operator-(const Timestamp& other) const { return _millis - other._millis; }
    Timestamp operator-(long long millis) const { return Timestamp(_millis - millis); }
    Timestamp operator+(long long millis) const { return Timestamp(_millis + millis); }

    bool operator==(const Timestamp& other) const { return _millis == other._millis; }
    bool operator!=(const Timestamp& other) const { return _millis != other._millis; }
    bool operator<(const Timestamp& other) const { return _millis < other._millis; }
    bool operator<=(const Timestamp& other) const { return _millis <= other._millis; }
    bool operator>(const Timestamp& other) const { return _millis > other._millis; }
    bool operator>=(const Timestamp& other) const { return _millis >= other._millis; }

    static Timestamp fromTime_t(long seconds) { return Timestamp(int64_t(seconds) * 1000); }
    long toTime_t() const { return static_cast<long>(_millis / 1000); }

    static Timestamp now();

    // Throws an exception derived from std::out_of_range for a year outside
    // 1400..10000, a month outside 1..12 or a day not in the month. Hours,
    // minutes and seconds are added without range checks.
    static Timestamp fromDate(int year, int month, int day, int hours, int minutes, int seconds);

    // "YYYY-MM-DDThh:mm:ss" as image metadata writes it; 0 for a shorter or
    // all-zero text, and 0 with a warning for an invalid date.
    static Timestamp fromMetaString(const lumo::text::FastString<char>& text);

private:
    int64_t _millis;
};

}  // namespace time
}  // namespace lumo
