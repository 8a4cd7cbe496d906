/*
 * Builds broken-down times from the system clock, a Timestamp or fixed-layout text, and turns them
 * back into a Timestamp or text. Clock and Timestamp sources also fill in weekday, day of year and
 * week number. The text parsers cut fields at fixed offsets without looking at the separators, and
 * leave those three at 0. The kind is only a label: no conversion here shifts hours because of it.
 */
#include "common/libs/stdlib/time/Time.h"

#include <cstring>
#include <ctime>
#include <string>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/time/Calendar.h"

namespace lumo {
namespace time {

namespace {

typedef lumo::text::FastString<char> String;

// A 64-bit millisecond count spans about 292 million years either way, so the year of a Timestamp
// fits an int.
Date dateOf(const CalendarDay& day) {
    return Date(static_cast<int>(day.year), day.month, day.day, day.dayOfYear, day.dayOfWeek,
                day.weekNumber, 0);
}

Time fromClock(const boost::posix_time::ptime& clock, int kind) {
    const boost::gregorian::date d = clock.date();
    const boost::posix_time::time_duration t = clock.time_of_day();
    const Date date(d.year(), d.month(), d.day(), d.day_of_year(), d.day_of_week(), d.week_number(),
                    0);
    // Scales boost's ticks to microseconds; with a million ticks per second the factor is 1.
    const int micros = static_cast<int>(
        t.fractional_seconds() * (1000000 / boost::posix_time::time_duration::ticks_per_second()));
    return Time(date, TimeOfDay(t.hours(), t.minutes(), t.seconds(), micros), kind);
}

// The field of `length` characters at `offset`, as strtoi reads it.
int field(const String& text, size_t offset, size_t length) {
    return lumo::text::strtoi(String(text, offset, length));
}

// Two digits with a leading zero below 10.
void appendTwoDigits(std::string& out, int in) {
    LUMO_ASSERT(in >= 0);
    LUMO_ASSERT(in < 100);
    if (in >= 0 && in < 10) {
        out += '0';
    }
    const String digits = lumo::text::itostr(in, 10);
    out.append(digits.data(), digits.length());
}

}  // namespace

Time::Time(const Timestamp& timestamp, int kind) : _kind(kind) {
    const int64_t millisPerDay = 86400000;
    const int64_t millis = timestamp.unitsFromRefTime();
    // Flooring keeps the rest of the day non-negative before 1970: -1 ms gives day -1 and second
    // 86399, which is 1969-12-31 23:59:59. The milliseconds are dropped.
    const int64_t days = lumo::math::floor_div(millis, millisPerDay);
    const int64_t secondsOfDay = (millis - days * millisPerDay) / 1000;
    _date = dateOf(civilFromDays(days));
    _timeOfDay =
        TimeOfDay(static_cast<int>(secondsOfDay / 3600), static_cast<int>(secondsOfDay / 60 % 60),
                  static_cast<int>(secondsOfDay % 60), 0);
}

Time Time::now() {
    return fromClock(boost::posix_time::microsec_clock::local_time(), 2);
}

Time Time::utcNow() {
    return fromClock(boost::posix_time::microsec_clock::universal_time(), 0);
}

Time Time::fromIsoString(const String& text) {
    // The seconds field covers characters 17 and 18, so 19 characters are the least that can be
    // read.
    if (text.length() <= 18) {
        return Time();
    }
    const int year = field(text, 0, 4);
    const int month = field(text, 5, 2);
    const int day = field(text, 8, 2);
    // Called only for its exception on a bad date; the day count is not needed. The clock fields
    // get no such check.
    checkedDaysFromCivil(year, month, day);
    return Time(Date(year, month, day, 0),
                TimeOfDay(field(text, 11, 2), field(text, 14, 2), field(text, 17, 2), 0), 0);
}

Time Time::fromRfc1123String(const String& text) {
    if (text.length() != 29) {
        return Time();
    }
    static const char* const s_months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Stays 0 when no name matches, which is case-sensitive, and month 0 then makes
    // checkedDaysFromCivil throw. The weekday name and the zone text are never read.
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        if (std::memcmp(text.data() + 8, s_months[i], 3) == 0) {
            month = i + 1;
            break;
        }
    }
    const int day = field(text, 5, 2);
    const int year = field(text, 12, 4);
    checkedDaysFromCivil(year, month, day);
    return Time(Date(year, month, day, 0),
                TimeOfDay(field(text, 17, 2), field(text, 20, 2), field(text, 23, 2), 0), 0);
}

// Reads the fields as universal time whatever the kind, and drops the microseconds. A default Time
// has year 0 and therefore throws.
Timestamp Time::toTimestamp() const {
    return Timestamp::fromDate(year(), month(), day(), hours(), minutes(), seconds());
}

String Time::toIsoString() const {
    // The year is not padded, so the text has the fixed offsets fromIsoString expects only for
    // years 1000 to 9999.
    const String yearText = lumo::text::itostr(year(), 10);
    std::string out(yearText.data(), yearText.length());
    out += '-';
    appendTwoDigits(out, month());
    out += '-';
    appendTwoDigits(out, day());
    out += 'T';
    appendTwoDigits(out, hours());
    out += ':';
    appendTwoDigits(out, minutes());
    out += ':';
    appendTwoDigits(out, seconds());
    return String(out);
}

String Time::format(const char* strftimeFormat) const {
    std::tm fields;
    std::memset(&fields, 0, sizeof(fields));
    // The tm structure counts years from 1900 and both months and days of the year from 0:
    // 2012-05-01 becomes 112, 4 and 121. Formats that print the weekday or day of year need a Time
    // that has those fields computed.
    fields.tm_year = year() - 1900;
    fields.tm_mon = month() - 1;
    fields.tm_mday = day();
    fields.tm_hour = hours();
    fields.tm_min = minutes();
    fields.tm_sec = seconds();
    fields.tm_isdst = 0;
    fields.tm_wday = dayOfWeek();
    fields.tm_yday = dayOfYear() - 1;
    char buffer[256];
    const size_t n = std::strftime(buffer, sizeof(buffer), strftimeFormat, &fields);
    return String(buffer, n, lumo::text::MrmCopy);
}

String Time::toLocaleString() const {
    LUMO_FAIL("false");
    return localDateString() + " " + localTimeString();
}

String Time::localDateString() const {
    LUMO_FAIL("false");
    return String("[local date]", lumo::text::MrmStatic);
}

String Time::localTimeString() const {
    return String("[local time]", lumo::text::MrmStatic);
}

}  // namespace time
}  // namespace lumo
