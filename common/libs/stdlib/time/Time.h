#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/time/Date.h"
#include "common/libs/stdlib/time/TimeOfDay.h"
#include "common/libs/stdlib/time/Timestamp.h"

namespace lumo {
namespace time {

// A broken-down point in time. The kind is 0 for universal and 2 for local
// time; other values are kept as given.
class Time {
public:
    Time() : _kind(0) {}
    Time(const Date& date, const TimeOfDay& timeOfDay, int kind)
        : _date(date), _timeOfDay(timeOfDay), _kind(kind) {}
    // The timestamp broken down without any time-zone conversion.
    Time(const Timestamp& timestamp, int kind);
    Time(const Time& other) = default;
    Time& operator=(const Time& other) = default;
    virtual ~Time() {}

    static Time now();
    static Time utcNow();

    // "YYYY-MM-DDThh:mm:ss" (more characters are ignored); the default Time
    // for a text of 18 characters or fewer. Invalid dates throw as fromDate.
    static Time fromIsoString(const lumo::text::FastString<char>& text);
    // "Tue, 01 May 2012 10:11:12 GMT"; the default Time for another length.
    static Time fromRfc1123String(const lumo::text::FastString<char>& text);

    int year() const { return _date.year(); }
    int month() const { return _date.month(); }
    int day() const { return _date.day(); }
    int hours() const { return _timeOfDay.hours(); }
    int minutes() const { return _timeOfDay.minutes(); }
    int seconds() const { return _timeOfDay.seconds(); }
    int dayOfWeek() const { return _date.dayOfWeek(); }
    int dayOfYear() const { return _date.dayOfYear(); }
    int weekNumber() const { return _date.weekNumber(); }
    const Date& date() const { return _date; }
    const TimeOfDay& timeOfDay() const { return _timeOfDay; }
    int kind() const { return _kind; }

    Timestamp toTimestamp() const;
    lumo::text::FastString<char> toIsoString() const;
    // strftime of the fields; empty when the result exceeds 255 bytes.
    lumo::text::FastString<char> format(const char* strftimeFormat) const;

    // Locale-dependent formatting is not provided: these return stand-ins.
    lumo::text::FastString<char> toLocaleString() const;
    lumo::text::FastString<char> localDateString() const;
    lumo::text::FastString<char> localTimeString() const;

    bool operator==(const Time& other) const {
        return _date == other._date && _timeOfDay == other._timeOfDay && _kind == other._kind;
    }
    bool operator!=(const Time& other) const { return !(*this == other); }
    bool operator<(const Time& other) const {
        if (_date != other._date) {
            return _date < other._date;
        }
        return _timeOfDay < other._timeOfDay;
    }
    bool operator>=(const Time& other) const { return !(*this < other); }

private:
    Date _date;
    TimeOfDay _timeOfDay;
    int _kind;
};

}  // namespace time
}  // namespace lumo
