/*
 * Converts between dates and day counts from 1970-01-01. Boost does the calendar arithmetic on a
 * year it accepts, and whole 400-year cycles are taken out before and put back after.
 */
#include "common/libs/stdlib/time/Calendar.h"

#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>

#include "common/libs/stdlib/math/GenVec.h"

namespace lumo {
namespace time {

namespace {

// 400 * 365 days plus 97 leap days. The sum is a multiple of 7, so weekdays and ISO week numbers
// repeat with the cycle too.
const int64_t s_daysPer400Years = 146097;

const boost::gregorian::date& epoch() {
    static const boost::gregorian::date day(1970, 1, 1);
    return day;
}

}  // namespace

int64_t checkedDaysFromCivil(int year, int month, int day) {
    // Our range includes 10000, which the boost of this platform rejects.
    if (year < 1400 || year > 10000) {
        throw std::out_of_range("Year is out of valid range: 1400..10000");
    }
    // Year 10000 is computed as 9600, which has the same leap rule, plus 146097 days.
    const int cycles = year > 9999 ? 1 : 0;
    const boost::gregorian::date date(static_cast<unsigned short>(year - cycles * 400),
                                      static_cast<unsigned short>(month),
                                      static_cast<unsigned short>(day));
    return (date - epoch()).days() + cycles * s_daysPer400Years;
}

CalendarDay civilFromDays(int64_t daysSinceEpoch) {
    // Move into the 400 years from 1601-01-01, well inside boost's range.
    const int64_t cycleStart = -134774;
    // Flooring keeps shifted within -134774..11322 for negative counts too. Day -134775 gives
    // cycles -1 and shifted 11322, which is 2000-12-31, and so 1600-12-31 after the year is moved
    // back.
    const int64_t cycles = lumo::math::floor_div(daysSinceEpoch - cycleStart, s_daysPer400Years);
    const int64_t shifted = daysSinceEpoch - cycles * s_daysPer400Years;
    const boost::gregorian::date date = epoch() + boost::gregorian::date_duration(shifted);
    CalendarDay result;
    result.year = int64_t(date.year()) + cycles * 400;
    result.month = date.month();
    result.day = date.day();
    result.dayOfYear = date.day_of_year();
    result.dayOfWeek = date.day_of_week();
    result.weekNumber = date.week_number();
    return result;
}

}  // namespace time
}  // namespace lumo
