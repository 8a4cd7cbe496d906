#pragma once

#include <cstdint>

// The proleptic Gregorian calendar over boost.date_time, for every year our
// types can hold: the calendar repeats every 400 years, so dates outside the
// years boost accepts are shifted by whole cycles into them and back.
namespace lumo {
namespace time {

struct CalendarDay {
    int64_t year;
    int month;
    int day;
    int dayOfYear;
    int dayOfWeek;   // 0 = Sunday
    int weekNumber;  // ISO 8601
};

// Days since 1970-01-01 of a date; throws std::out_of_range-derived
// exceptions for a year outside 1400..10000, a bad month or day.
int64_t checkedDaysFromCivil(int year, int month, int day);

CalendarDay civilFromDays(int64_t daysSinceEpoch);

}  // namespace time
}  // namespace lumo
