/*
 * Checks time points counted in milliseconds from the 1970 epoch: arithmetic, construction from
 * calendar fields and parsing of metadata date texts. Calendar errors throw when fields are given
 * directly, but for texts they become a warning in the log and a default timestamp. The collecting
 * log writer tells that case apart from texts that are quietly treated as having no date.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/time/Timestamp.h"

namespace {

using lumo::text::FastString;
using lumo::time::Timestamp;

TEST(TimestampTest, Arithmetic) {
    EXPECT_EQ(Timestamp::unitsPerSecond(), 1000);
    // Whole seconds are cut towards zero: -1500 ms gives -1, where rounding down would give -2.
    EXPECT_EQ(Timestamp(-1500).toTime_t(), -1);
    EXPECT_EQ(Timestamp::fromTime_t(1).unitsFromRefTime(), 1000);
    EXPECT_EQ(Timestamp(5000) - Timestamp(2000), 3000);
    EXPECT_TRUE(Timestamp(1) < Timestamp(2));
    EXPECT_EQ((Timestamp(10) + 5).unitsFromRefTime(), 15);
    Timestamp first = Timestamp::now();
    Timestamp second = Timestamp::now();
    EXPECT_LE(first, second);
    EXPECT_GT(first.unitsFromRefTime(), 1700000000000LL);
}

TEST(TimestampTest, FromDate) {
    EXPECT_EQ(Timestamp::fromDate(1969, 12, 31, 23, 59, 59, 0).unitsFromRefTime(), -1000);
    // The hour is not range-checked; 25 simply runs on into the next day. The day of the month is
    // checked, as the leap-year cases show.
    EXPECT_EQ(Timestamp::fromDate(1970, 1, 1, 25, 0, 0, 0).unitsFromRefTime(), 25 * 3600 * 1000LL);
    EXPECT_NO_THROW(Timestamp::fromDate(2000, 2, 29, 0, 0, 0, 0));
    EXPECT_THROW(Timestamp::fromDate(2001, 2, 29, 0, 0, 0, 0), std::out_of_range);
}

TEST(TimestampTest, MetadataTexts) {
    CollectingLogWriter log;
    const Timestamp expected = Timestamp::fromDate(2013, 5, 17, 10, 20, 30, 0);
    for (const char* text :
         {"2013-05-17T10:20:30", "2013:05:17 10:20:30", "2013-05-17T10:20:30+02:00"}) {
        // The separators may vary and a zone offset is ignored: +02:00 leaves the time at
        // 10:20:30.
        EXPECT_EQ(Timestamp::fromMetaString(FastString<char>(text)), expected) << text;
    }
    // An all-zero date and a text one digit short both give the default timestamp without a
    // warning. The epoch itself gives the same value, so callers cannot tell them apart.
    EXPECT_EQ(Timestamp::fromMetaString(FastString<char>("0000-00-00T00:00:00")), Timestamp());
    EXPECT_EQ(Timestamp::fromMetaString(FastString<char>("2013-05-17T10:20:3")), Timestamp());
    EXPECT_EQ(Timestamp::fromMetaString(FastString<char>("1970-01-01T00:00:00")), Timestamp());
    EXPECT_TRUE(log.lines.empty());

    // A substring of a longer text is read through the scratch buffer.
    FastString<char> longer("x2013-05-17T10:20:30y");
    // Starts at offset 1 and takes 19 characters, leaving out the x and the y around the date.
    EXPECT_EQ(Timestamp::fromMetaString(FastString<char>(longer, 1, 19)), expected);

    // Well formed but impossible, with a month 13 and an April 31, so these do reach the log.
    for (const char* bad : {"2013-13-17T10:20:30", "2013-04-31T10:20:30"}) {
        log.lines.clear();
        EXPECT_EQ(Timestamp::fromMetaString(FastString<char>(bad)), Timestamp()) << bad;
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, lumo::debug::LOG_WARNING);
        // Position 0 means the line begins with this text; the reason that follows is left open.
        EXPECT_EQ(log.lines[0].text.find(std::string("Failed to convert meta date/time string: '") +
                                         bad + "': "),
                  0u);
    }
}

}  // namespace
