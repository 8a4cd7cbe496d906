/*
 * Checks how a metadata record merges values that arrive one component at a time, as text through
 * setValue or as raw bytes through setFromReader and setFromMemory. Several cases feed the same
 * record again and again, so a later expectation depends on what earlier calls left behind and the
 * order of the calls matters. The user comment decoder and the text helpers are also called
 * directly, without a record. Lists are compared as components joined by the byte 0x1F.
 */
#include "metadata/MetaData.h"

#include <gtest/gtest.h>

#include "metadata/MetaDataText.h"

namespace lumo::metadata {
namespace {

using binary_parse::ByteCursor;

// The status of getValue is dropped, so a test that must know whether a property is absent asks
// hasProperty instead.
std::string valueOf(const MetaData& record, const std::string& name) {
    std::string text;
    record.getValue(name, text);
    return text;
}

// Which value survives depends on the name. A width of 6000 outlasts 4000 but gives way to 8000,
// an orientation of 6 is not replaced by 1, the second make wins, and the first ExifVersion stays.
TEST(MetaDataTest, WhichOfTwoValuesStays) {
    MetaData record;
    record.setValue("tiff:ImageWidth", "6000", 0, 1, true);
    record.setValue("tiff:ImageWidth", "4000", 0, 1, true);
    EXPECT_EQ(valueOf(record, "tiff:ImageWidth"), "6000");
    record.setValue("tiff:ImageWidth", "8000", 0, 1, true);
    EXPECT_EQ(valueOf(record, "tiff:ImageWidth"), "8000");
    record.setValue("tiff:Orientation", "6", 0, 1, true);
    record.setValue("tiff:Orientation", "1", 0, 1, true);
    EXPECT_EQ(valueOf(record, "tiff:Orientation"), "6");
    record.setValue("tiff:Make", "A", 0, 1, true);
    record.setValue("tiff:Make", "B", 0, 1, true);
    EXPECT_EQ(valueOf(record, "tiff:Make"), "B");
    record.setValue("exif:ExifVersion", "0220", 0, 1, true);
    record.setValue("exif:ExifVersion", "0230", 0, 1, true);
    EXPECT_EQ(valueOf(record, "exif:ExifVersion"), "0220");
}

TEST(MetaDataTest, ComponentsAreJoinedAndLimited) {
    MetaData record;
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(record.setValue("tiff:BitsPerSample", "8", i, 3, true), 0);
    }
    // The literal is split because a \x escape takes in every hex digit that follows: "\x1F8"
    // would be one escape, not a separator and an 8.
    EXPECT_EQ(valueOf(record, "tiff:BitsPerSample"),
              "8\x1F"
              "8\x1F"
              "8");
    // Unlike the bit depths above, these four components are joined with no separator.
    const char* digits[] = {"0", "2", "3", "0"};
    for (uint32_t i = 0; i < 4; ++i) {
        record.setValue("exif:ExifVersion", digits[i], i, 4, true);
    }
    EXPECT_EQ(valueOf(record, "exif:ExifVersion"), "0230");
    // A total of 100000 components is refused with 4 and nothing is stored. An empty name or an
    // empty value is no error, yet the empty value does not create the property either.
    EXPECT_EQ(record.setValue("tiff:Make", "x", 0, 100000, true), 4);
    EXPECT_FALSE(record.hasProperty("tiff:Make"));
    EXPECT_EQ(record.setValue("", "x", 0, 1, true), 0);
    EXPECT_EQ(record.setValue("tiff:Make", "", 0, 1, true), 0);
    EXPECT_FALSE(record.hasProperty("tiff:Make"));
}

TEST(MetaDataTest, GpsVersionCoordinatesAndTimeStamp) {
    MetaData record;
    const char* version[] = {"2", "2", "0", "0"};
    for (uint32_t i = 0; i < 4; ++i) {
        record.setValue("exif:GPSVersionID", version[i], i, 4, true);
    }
    EXPECT_EQ(valueOf(record, "exif:GPSVersionID"), "2.2.0.0");
    // Only two of the four announced components arrive, so the property must stay invisible until
    // the set is complete.
    MetaData partial;
    partial.setValue("exif:GPSVersionID", "2", 0, 4, true);
    partial.setValue("exif:GPSVersionID", "2", 1, 4, true);
    EXPECT_FALSE(partial.hasProperty("exif:GPSVersionID"));

    // The reference goes in before the coordinate, with index 3, one past the coordinate's own
    // indexes 0 to 2. It ends up as the letter at the end of the coordinate and not as a property
    // of its own.
    record.setValue("exif:GPSLatitudeRef", "N", 3, 1, true);
    // Whole minutes take in the seconds: 1234/100 is 12.34 seconds, 12.34 / 60 is 0.20567, so 42
    // minutes become 42.20567.
    const char* latitude[] = {"35/1", "42/1", "1234/100"};
    for (uint32_t i = 0; i < 3; ++i) {
        record.setValue("exif:GPSLatitude", latitude[i], i, 3, true);
    }
    EXPECT_EQ(valueOf(record, "exif:GPSLatitude"), "35,42.20567N");
    EXPECT_FALSE(record.hasProperty("exif:GPSLatitudeRef"));
    // No reference precedes this second coordinate and the earlier N is not used again, so the raw
    // rationals are stored as a list in place of the finished text.
    const char* again[] = {"1/1", "2/1", "3/1"};
    for (uint32_t i = 0; i < 3; ++i) {
        record.setValue("exif:GPSLatitude", again[i], i, 3, true);
    }
    EXPECT_EQ(valueOf(record, "exif:GPSLatitude"),
              "1/1\x1F"
              "2/1\x1F"
              "3/1");

    MetaData minutes;
    minutes.setValue("exif:GPSLongitudeRef", "W", 3, 1, true);
    // 4212/100 is 42.12, minutes that already have a fraction, so the 12.34 seconds are left out.
    // Adding them would give 42.32567.
    const char* longitude[] = {"35/1", "4212/100", "1234/100"};
    for (uint32_t i = 0; i < 3; ++i) {
        minutes.setValue("exif:GPSLongitude", longitude[i], i, 3, true);
    }
    EXPECT_EQ(valueOf(minutes, "exif:GPSLongitude"), "35,42.12000W");

    // The seconds are 56.49 and only the whole part, 56, reaches the text.
    const char* time[] = {"12/1", "34/1", "5649/100"};
    for (uint32_t i = 0; i < 3; ++i) {
        record.setValue("exif:GPSTimeStamp", time[i], i, 3, true);
    }
    EXPECT_EQ(valueOf(record, "exif:GPSTimeStamp"), "12:34:56");
}

// Pads the prefix with zero bytes to the 8 bytes that a character code takes up in front of an
// EXIF user comment. A longer prefix would be cut to 8.
std::string comment(const std::string& prefix, const std::string& body) {
    std::string raw = prefix;
    raw.resize(8, '\0');
    return raw + body;
}

TEST(MetaDataTest, UserCommentByCharacterCode) {
    EXPECT_EQ(decodeUserComment(comment("ASCII", "Hello"), true), "Hello");
    EXPECT_EQ(decodeUserComment(comment("ASCII", ""), true), "");
    // The explicit length of 4 is needed because the text starts with a zero byte, and a plain
    // literal would end there. The flag gives the byte order: 00 48 is H when the high byte comes
    // first, 48 00 when it comes last.
    EXPECT_EQ(decodeUserComment(comment("UNICODE", std::string("\0H\0i", 4)), true), "Hi");
    EXPECT_EQ(decodeUserComment(comment("UNICODE", std::string("H\0i\0", 4)), false), "Hi");
    // A lone low surrogate in the file's order: the other order is valid and taken.
    EXPECT_EQ(decodeUserComment(comment("UNICODE", std::string("\xDC\x00", 2)), false), "\xC3\x9C");
    // 0xDCDC is a lone low surrogate in both byte orders, so no valid reading is left and the text
    // is empty.
    EXPECT_EQ(decodeUserComment(comment("UNICODE", std::string("\xDC\xDC", 2)), true), "");
    EXPECT_EQ(decodeUserComment(comment("JIS", "abc"), true), "");

    MetaData record;
    const std::string raw = comment("ASCII", "Hi");
    // Sends 10 components, 8 for the code and 2 for the text. The padding goes in as strings of
    // length one that hold a zero byte, which are not empty strings.
    for (uint32_t i = 0; i < raw.size(); ++i) {
        record.setValue("exif:UserComment", std::string(1, raw[i]), i, uint32_t(raw.size()), true);
    }
    EXPECT_EQ(valueOf(record, "exif:UserComment"), "Hi");
}

TEST(MetaDataTest, FieldsFromReaderMergeSubSecondsAndGpsDate) {
    MetaData record;
    const std::string date = "2011:05:01 10:20:30";
    ASSERT_EQ(record.setFromReader("exif:DateTimeOriginal", ByteCursor(date.data(), date.size()), 2,
                                   uint32_t(date.size()), true, 0),
              0);
    EXPECT_EQ(valueOf(record, "exif:DateTimeOriginal"), "2011-05-01T10:20:30");
    // The length of 3 keeps the terminating zero in the value, and it must not show up in the
    // merged text. The fraction is added to the date already stored under DateTimeOriginal.
    const std::string subSecond("12\0", 3);
    ASSERT_EQ(record.setFromReader("exif:SubSecTimeOriginal",
                                   ByteCursor(subSecond.data(), subSecond.size()), 2, 3, true, 0),
              0);
    EXPECT_EQ(valueOf(record, "exif:DateTimeOriginal"), "2011-05-01T10:20:30.12");

    // Three rationals of 8 bytes each, high byte first: 12/1, 34/1 and 56/1.
    const uint8_t stamp[] = {0, 0, 0, 12, 0, 0, 0, 1,  0, 0, 0, 34,
                             0, 0, 0, 1,  0, 0, 0, 56, 0, 0, 0, 1};
    ASSERT_EQ(
        record.setFromReader("exif:GPSTimeStamp", ByteCursor(stamp, sizeof stamp), 5, 3, true, 0),
        0);
    // The count of 11 allows for a terminator that the 10 bytes of the cursor do not contain, and
    // the call must still succeed. The day is then put in front of the stored time.
    const std::string day = "2011:05:01";
    ASSERT_EQ(record.setFromReader("exif:GPSDateStamp", ByteCursor(day.data(), day.size()), 2, 11,
                                   true, 0),
              0);
    EXPECT_EQ(valueOf(record, "exif:GPSTimeStamp"), "2011-05-01T12:34:56");

    // A time without seconds cannot be brought into the date form, which the caller sees as 1.
    const std::string broken = "2013:06:01 12:30";
    EXPECT_EQ(record.setFromReader("xmp:ModifyDate", ByteCursor(broken.data(), broken.size()), 2,
                                   16, true, 0),
              1);
}

TEST(MetaDataTest, FieldsFromReaderStopAtTheRange) {
    MetaData record;
    // Five bytes hold two whole shorts and half of a third, so reading three of them runs out with
    // 7. The other calls fail differently: 4 for the huge count and 6 for the type 14.
    const uint8_t shorts[] = {0, 8, 0, 8, 0};
    EXPECT_EQ(record.setFromReader("tiff:BitsPerSample", ByteCursor(shorts, 5), 3, 3, true, 0), 7);
    EXPECT_EQ(record.setFromReader("tiff:BitsPerSample", ByteCursor(shorts, 5), 3, 100000, true, 0),
              4);
    EXPECT_EQ(record.setFromReader("tiff:Make", ByteCursor(shorts, 5), 14, 1, true, 0), 6);
    MetaData fresh;
    // No length is passed here, so the caller must make sure that count times type size can be
    // read: 2 shorts need 4 of the 5 bytes.
    fresh.setFromMemory("exif:ISOSpeedRatings", shorts, 3, 2, true, 0);
    EXPECT_EQ(valueOf(fresh, "exif:ISOSpeedRatings"),
              "8\x1F"
              "8");
}

TEST(MetaDataTest, TextHelpers) {
    // An empty part between two separators is kept, while a separator at the very end adds no
    // empty part.
    EXPECT_EQ(splitText("a\x1F\x1F"
                        "b\x1F",
                        '\x1F'),
              (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(splitText("", '\x1F').empty());
    EXPECT_EQ(formatDecimal(2, true, 1.5), "+1.50");
    EXPECT_EQ(formatDecimal(2, true, -1.5), "-1.50");
    EXPECT_EQ(rationalToDecimal("28/10", 1, false), "2.8");
    EXPECT_EQ(rationalToDecimal("", 1, false), "");
    const ParsedRational reduced = parseRational("-6/3");
    EXPECT_EQ(reduced.denominator, 3u);
    const ParsedRational whole = parseRational("8/2");
    EXPECT_EQ(whole.numerator, 4);
    EXPECT_EQ(whole.denominator, 1u);
    EXPECT_DOUBLE_EQ(parseRational("2.5").value, 2.5);
    // The number does not fit into 32 bits and is held at the largest value instead of wrapping
    // around.
    EXPECT_EQ(leadingInteger("99999999999"), INT32_MAX);
}

}  // namespace
}  // namespace lumo::metadata
