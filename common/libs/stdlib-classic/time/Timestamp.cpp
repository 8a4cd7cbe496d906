/*
 * Converts between millisecond timestamps and whole seconds, the system clock, calendar fields and
 * metadata text. Calendar input goes through sinceReference, which measures the distance from the
 * 1970 reference in microseconds and divides it down. Impossible dates make fromDate throw, while
 * fromMetaString catches the exception and returns zero.
 */
#include "common/libs/stdlib-classic/time/Timestamp.h"

#include <stdlib.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstring>
#include <exception>

#include "common/libs/stdlib-classic/debug/Log.h"

namespace lumo {
namespace time {

namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

const pt::ptime& referenceTime() {
    static const pt::ptime s_reference(gr::date(1970, 1, 1));
    return s_reference;
}

// Time fields are added as durations, so they carry over: hour 24 means midnight of the next day.
// 1970-01-02 00:00:01 gives 86401000.
Timestamp sinceReference(const gr::date& date, int hour, int minute, int second) {
    pt::ptime moment =
        pt::ptime(date) + pt::hours(hour) + pt::minutes(minute) + pt::seconds(second);
    return Timestamp((moment - referenceTime()).total_microseconds() / 1000);
}

// atoi stops at the first non-digit and yields 0 when there is none, so malformed fields raise no
// error here.
int fieldAt(const text::FastString<char>& text, unsigned long begin, unsigned long length) {
    return atoi(text::FastString<char>(text, begin, length).terminated());
}

}  // namespace

Timestamp Timestamp::fromTime_t(long seconds) {
    return Timestamp(static_cast<long long>(seconds) * 1000);
}

long Timestamp::toTime_t() const {
    return static_cast<long>(_units / 1000);
}

Timestamp Timestamp::now() {
    pt::ptime moment = pt::microsec_clock::universal_time();
    return Timestamp((moment - referenceTime()).total_microseconds() / 1000);
}

Timestamp Timestamp::fromDate(int year, unsigned month, unsigned day, unsigned hour,
                              unsigned minute, unsigned second, unsigned) {
    gr::date date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                  static_cast<unsigned short>(day));
    return sinceReference(date, static_cast<int>(hour), static_cast<int>(minute),
                          static_cast<int>(second));
}

Timestamp Timestamp::fromMetaString(const text::FastString<char>& text) {
    // The last field starts at 17 and takes two characters, so 19 keeps each fieldAt call inside
    // the text.
    if (text.length() < 19) {
        return Timestamp();
    }
    // Catches the blank date early; other zero dates reach gr::date, which throws for year 0, and
    // end as zero with a warning logged.
    if (text.length() == 19 && std::memcmp(text.data(), "0000-00-00T00:00:00", 19) == 0) {
        return Timestamp();
    }
    const int year = fieldAt(text, 0, 4);
    const int month = fieldAt(text, 5, 2);
    const int day = fieldAt(text, 8, 2);
    const int hour = fieldAt(text, 11, 2);
    const int minute = fieldAt(text, 14, 2);
    const int second = fieldAt(text, 17, 2);
    try {
        gr::date date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                      static_cast<unsigned short>(day));
        return sinceReference(date, hour, minute, second);
    } catch (const std::exception& e) {
        LUMO_LOG(debug::LOG_WARNING, "Failed to convert meta date/time string: '%*': %*") % text %
            e.what();
        return Timestamp();
    }
}

}  // namespace time
}  // namespace lumo
