/*
 * Produces millisecond timestamps from the system clock, from calendar fields or from metadata
 * text. The text path parses fixed offsets and goes through fromDate, whose exceptions it turns
 * into a logged warning and a zero timestamp.
 */
#include "common/libs/stdlib/time/Timestamp.h"

#include <exception>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/time/Calendar.h"

namespace lumo {
namespace time {

Timestamp Timestamp::now() {
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    return Timestamp(
        (boost::posix_time::microsec_clock::universal_time() - epoch).total_milliseconds());
}

Timestamp Timestamp::fromDate(int year, int month, int day, int hours, int minutes, int seconds) {
    const int64_t days = checkedDaysFromCivil(year, month, day);
    // Clock fields beyond their range carry over: hour 25 on 1970-01-01 gives 90000 seconds, which
    // is 01:00 the next day.
    const int64_t secondsOfDay = int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds;
    return Timestamp((days * 86400 + secondsOfDay) * 1000);
}

Timestamp Timestamp::fromMetaString(const lumo::text::FastString<char>& text) {
    // All zeros is taken as no date, before parsing, so it logs no warning.
    if (text.length() < 19 || text == "0000-00-00T00:00:00") {
        return Timestamp();
    }
    const char* s = text.data();
    try {
        using lumo::text::strtoi;
        return fromDate(strtoi(s, 4), strtoi(s + 5, 2), strtoi(s + 8, 2), strtoi(s + 11, 2),
                        strtoi(s + 14, 2), strtoi(s + 17, 2));
    } catch (const std::exception& e) {
        LUMO_LOGF(WARNING, "Failed to convert meta date/time string: '%*': %*") % text % e.what();
    }
    return Timestamp();
}

}  // namespace time
}  // namespace lumo
