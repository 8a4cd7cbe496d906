/*
 * Stores a calendar date in compact integer fields and compares it by its calendar position.
 * Nothing is validated here, so callers check dates beforehand. Day of year, weekday and week
 * number take no part in equality or order, so a date that has them computed equals the same date
 * without them.
 */
#pragma once

#include <cstdint>

namespace lumo {
namespace time {

// A calendar date. Day of year, day of week (0 = Sunday) and ISO week number
// are 0 when not computed.
class Date {
public:
    // Month and day 0 match no real date, so a default Date differs from every valid one.
    Date() : _tag(0), _year(0), _dayOfYear(0), _month(0), _day(0), _dayOfWeek(0), _weekNumber(0) {}
    Date(int year, int month, int day, int tag) : Date(year, month, day, 0, 0, 0, tag) {}
    Date(int year, int month, int day, int dayOfYear, int dayOfWeek, int weekNumber, int tag)
        : _tag(0),
          _year(year),
          _dayOfYear(static_cast<uint16_t>(dayOfYear)),
          _month(static_cast<uint8_t>(month)),
          _day(static_cast<uint8_t>(day)),
          _dayOfWeek(static_cast<uint8_t>(dayOfWeek)),
          _weekNumber(static_cast<uint8_t>(weekNumber)) {}

    int year() const { return _year; }
    int month() const { return _month; }
    int day() const { return _day; }
    int dayOfYear() const { return _dayOfYear; }
    int dayOfWeek() const { return _dayOfWeek; }
    int weekNumber() const { return _weekNumber; }

    bool operator==(const Date& other) const {
        return _tag == other._tag && _year == other._year && _month == other._month &&
               _day == other._day;
    }
    bool operator!=(const Date& other) const { return !(*this == other); }
    // The most significant field that differs decides: 2011-12-31 sorts before 2012-01-01 on the
    // year alone.
    bool operator<(const Date& other) const {
        if (_year != other._year) {
            return _year < other._year;
        }
        if (_month != other._month) {
            return _month < other._month;
        }
        return _day < other._day;
    }

private:
    int32_t _tag;
    int32_t _year;
    // Needs 16 bits because a leap year reaches 366; the fields below stay under 256.
    uint16_t _dayOfYear;
    uint8_t _month;
    uint8_t _day;
    uint8_t _dayOfWeek;
    uint8_t _weekNumber;
};

}  // namespace time
}  // namespace lumo
