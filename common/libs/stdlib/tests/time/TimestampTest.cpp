#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/tests/text/Literal.h"
#include "common/libs/stdlib/time/Duration.h"
#include "common/libs/stdlib/time/Time.h"
#include "common/libs/stdlib/time/Timestamp.h"

using namespace lumo::time;
typedef lumo::text::FastString<char> String;

TEST(Timestamp, Arithmetic) {
    EXPECT_EQ(Timestamp::fromTime_t(1).unitsFromRefTime(), 1000);
    EXPECT_EQ(Timestamp(1999).toTime_t(), 1);
    EXPECT_EQ(Timestamp(-1999).toTime_t(), -1);
    EXPECT_EQ(Timestamp(500) - Timestamp(200), 300);
    EXPECT_EQ((Timestamp(500) + 5).unitsFromRefTime(), 505);
    EXPECT_TRUE(Timestamp(1) < Timestamp(2));
    EXPECT_TRUE(Timestamp(2) >= Timestamp(2));
    EXPECT_GT(Timestamp::now().unitsFromRefTime(),
              Timestamp::fromDate(2020, 1, 1, 0, 0, 0).unitsFromRefTime());
}

TEST(Timestamp, FromDate) {
    EXPECT_EQ(Timestamp::fromDate(1970, 1, 1, 0, 0, 0).unitsFromRefTime(), 0);
    EXPECT_EQ(Timestamp::fromDate(2012, 5, 1, 10, 11, 12).unitsFromRefTime(), 1335867072000LL);
    EXPECT_EQ(Timestamp::fromDate(1970, 1, 1, 25, 0, 0).unitsFromRefTime(), 25LL * 3600 * 1000);
    EXPECT_EQ(Timestamp::fromDate(1400, 1, 1, 0, 0, 0).unitsFromRefTime(), -17987443200000LL);
    // The top of the range lies beyond what the platform's boost accepts.
    EXPECT_EQ(Timestamp::fromDate(10000, 1, 1, 0, 0, 0).unitsFromRefTime(), 253402300800000LL);
    EXPECT_EQ(Timestamp::fromDate(10000, 12, 31, 0, 0, 0).unitsFromRefTime() -
                  Timestamp::fromDate(10000, 1, 1, 0, 0, 0).unitsFromRefTime(),
              365LL * 86400000);
}

TEST(Timestamp, FromDateRejectsInvalidDates) {
    struct Case {
        int year, month, day;
        const char* message;
    };
    const Case cases[] = {
        {1399, 1, 1, "Year is out of valid range: 1400..10000"},
        {10001, 1, 1, "Year is out of valid range: 1400..10000"},
        {-5, 1, 1, "Year is out of valid range: 1400..10000"},
        {2012, 13, 1, nullptr},
        {2012, 0, 1, nullptr},
        {2012, 1, 32, nullptr},
        {2011, 2, 29, nullptr},
        {10000, 2, 30, nullptr},
    };
    for (const Case& c : cases) {
        try {
            Timestamp::fromDate(c.year, c.month, c.day, 0, 0, 0);
            ADD_FAILURE() << c.year << "-" << c.month << "-" << c.day;
        } catch (const std::out_of_range& e) {
            if (c.message != nullptr) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
    EXPECT_NO_THROW(Timestamp::fromDate(2012, 2, 29, 0, 0, 0));
}

TEST(Timestamp, FromMetaString) {
    LogCapture capture;
    EXPECT_EQ(Timestamp::fromMetaString(lit("2012-05-01T10:11:12")),
              Timestamp::fromDate(2012, 5, 1, 10, 11, 12));
    EXPECT_EQ(Timestamp::fromMetaString(lit("2012:05:01 10:11:12.25+02:00")),
              Timestamp::fromDate(2012, 5, 1, 10, 11, 12));
    EXPECT_EQ(Timestamp::fromMetaString(lit("0000-00-00T00:00:00")), Timestamp());
    EXPECT_EQ(Timestamp::fromMetaString(lit("2012-05-01")), Timestamp());
    EXPECT_EQ(Timestamp::fromMetaString(lit("2012-05-01T10:11:1")), Timestamp());
    EXPECT_TRUE(capture.lines.empty());

    const char* bad[] = {"2012-13-01T10:11:12", "1399-05-01T10:11:12", "abcd-ef-ghTij:kl:mn"};
    for (const char* text : bad) {
        EXPECT_EQ(Timestamp::fromMetaString(lit(text)), Timestamp()) << text;
    }
    ASSERT_EQ(capture.lines.size(), 3u);
    EXPECT_EQ(capture.lines[0].level, lumo::debug::WARNING);
    EXPECT_EQ(capture.lines[1].text,
              "Failed to convert meta date/time string: '1399-05-01T10:11:12': Year is out of "
              "valid range: 1400..10000");
}

TEST(Time, BrokenDownTimestamps) {
    const Time epoch(Timestamp(0), 0);
    EXPECT_EQ(epoch.year(), 1970);
    EXPECT_EQ(epoch.month(), 1);
    EXPECT_EQ(epoch.day(), 1);
    EXPECT_EQ(epoch.dayOfWeek(), 4);
    EXPECT_EQ(epoch.dayOfYear(), 1);
    EXPECT_EQ(epoch.weekNumber(), 1);
    EXPECT_EQ(epoch.hours(), 0);

    const Time before(Timestamp(-1), 7);
    EXPECT_EQ(before.year(), 1969);
    EXPECT_EQ(before.day(), 31);
    EXPECT_EQ(before.hours(), 23);
    EXPECT_EQ(before.seconds(), 59);
    EXPECT_EQ(before.kind(), 7);

    const Time far(Timestamp::fromDate(10000, 3, 1, 12, 0, 0), 0);
    EXPECT_EQ(far.year(), 10000);
    EXPECT_EQ(far.month(), 3);
    EXPECT_EQ(far.dayOfWeek(), 3);
    EXPECT_EQ(far.toTimestamp(), Timestamp::fromDate(10000, 3, 1, 12, 0, 0));

    const Time old(Timestamp::fromDate(1400, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(old.year(), 1400);
    EXPECT_EQ(Time(Timestamp(INT64_MIN / 4), 0).month() >= 1, true);
}

TEST(Time, IsoAndRfc1123Texts) {
    const Time t = Time::fromIsoString(lit("2012-05-01T09:05:03"));
    EXPECT_EQ(t.toIsoString(), "2012-05-01T09:05:03");
    EXPECT_EQ(t.kind(), 0);
    EXPECT_EQ(t.dayOfWeek(), 0);
    EXPECT_EQ(Time::fromIsoString(lit("2012-05-01T09:05")), Time());
    EXPECT_THROW(Time::fromIsoString(lit("2012-02-30T09:05:03")), std::out_of_range);

    const Time r = Time::fromRfc1123String(lit("Tue, 01 May 2012 10:11:12 GMT"));
    EXPECT_EQ(r.toIsoString(), "2012-05-01T10:11:12");
    EXPECT_EQ(Time::fromRfc1123String(lit("Tue, 01 May 2012 10:11:12 GMT ")), Time());
    EXPECT_THROW(Time::fromRfc1123String(lit("Tue, 01 jan 2012 10:11:12 GMT")), std::out_of_range);

    const Time large(Date(12345, 1, 2, 0), TimeOfDay(100, 3, 4, 0), 0);
    EXPECT_EQ(large.toIsoString(), "12345-01-02T100:03:04");
}

TEST(Time, FormatAndStandIns) {
    const Time t(Timestamp::fromDate(2012, 5, 1, 9, 5, 3), 0);
    EXPECT_EQ(t.format("%Y/%m/%d %H.%M.%S %a %j"), "2012/05/01 09.05.03 Tue 122");
    EXPECT_TRUE(t.format(std::string(300, 'x').c_str()).empty());
    EXPECT_EQ(t.toLocaleString(), "[local date] [local time]");
}

TEST(Time, ComparisonsAndClocks) {
    const Time a(Date(2012, 5, 1, 0), TimeOfDay(1, 0, 0, 0), 0);
    const Time b(Date(2012, 5, 1, 0), TimeOfDay(1, 0, 0, 1), 2);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(a >= b);
    EXPECT_NE(a, Time(a.date(), a.timeOfDay(), 2));
    EXPECT_EQ(Time::now().kind(), 2);
    EXPECT_EQ(Time::utcNow().kind(), 0);
    EXPECT_GE(Time::utcNow().year(), 2020);
    EXPECT_GE(Time::now().dayOfYear(), 1);
    EXPECT_EQ(TimeOfDay(1, 2, 3, 4).totalMicroseconds(), 3723000004LL);
}

TEST(Stopwatch, AccumulatesAcrossStops) {
    Stopwatch idle;
    EXPECT_EQ(idle.elapsed().microseconds(), 0);
    Stopwatch s(true);
    s.stop();
    const int64_t first = s.elapsed().microseconds();
    EXPECT_GE(first, 0);
    EXPECT_EQ(s.elapsed().microseconds(), first);
    s.start();
    EXPECT_GE(s.elapsed().microseconds(), first);
    s.reset();
    EXPECT_LT(s.seconds(), 1.0);
    EXPECT_EQ(Duration(2500).milliseconds(), 2);
    EXPECT_DOUBLE_EQ(Duration(2500).seconds(), 0.0025);
    EXPECT_EQ((Instant(10) + Duration(5)).microseconds(), 15);
    EXPECT_EQ((Instant(10) - Instant(4)).microseconds(), 6);
    EXPECT_EQ(Instant::now().microseconds() % 1000, 0);
}
