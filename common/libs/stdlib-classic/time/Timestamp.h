#pragma once

#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace time {

// Milliseconds since 1970-01-01 00:00:00. The clock is read in universal time;
// calendar fields and metadata texts are taken as they are, without zones.
class Timestamp {
public:
    Timestamp() : _units(0) {}
    explicit Timestamp(long long units) : _units(units) {}

    long long unitsFromRefTime() const { return _units; }
    static long long unitsPerSecond() { return 1000; }

    long long operator-(const Timestamp& other) const { return _units - other._units; }
    Timestamp operator+(long long units) const { return Timestamp(_units + units); }
    Timestamp operator-(long long units) const { return Timestamp(_units - units); }
    bool operator==(const Timestamp& other) const { return _units == other._units; }
    bool operator!=(const Timestamp& other) const { return _units != other._units; }
    bool operator<(const Timestamp& other) const { return _units < other._units; }
    bool operator<=(const Timestamp& other) const { return _units <= other._units; }
    bool operator>(const Timestamp& other) const { return _units > other._units; }
    bool operator>=(const Timestamp& other) const { return _units >= other._units; }

    static Timestamp fromTime_t(long seconds);
    // Truncated toward zero.
    long toTime_t() const;
    static Timestamp now();
    // Throws the date library's range exceptions for an invalid date.
    static Timestamp fromDate(int year, unsigned month, unsigned day, unsigned hour,
                              unsigned minute, unsigned second, unsigned unused);
    // "YYYY-MM-DDThh:mm:ss" or "YYYY:MM:DD hh:mm:ss", any suffix ignored;
    // 0 when the text carries no usable time.
    static Timestamp fromMetaString(const text::FastString<char>& text);

private:
    long long _units;
};

}  // namespace time
}  // namespace lumo
