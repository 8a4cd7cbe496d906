/*
 * Checks the step that turns raw tag bytes into text, and the tables and entry readers that go
 * with it. Single values are converted both from a bounded cursor and from a bare pointer, and
 * both must agree. Flash and CFA pattern values go into a record as several fields, so those cases
 * read the record back by name. Status codes are compared as plain numbers, with 0 for success.
 */
#include "metadata/StringConverter.h"

#include <gtest/gtest.h>

#include "metadata/DirectoryEntry.h"
#include "metadata/MetaData.h"
#include "metadata/TagTables.h"

namespace lumo::metadata {
namespace {

using binary_parse::ByteCursor;

// One raw value and the text it must become. The name is left empty where the case does not depend
// on it.
struct ValueCase {
    std::vector<uint8_t> bytes;
    uint32_t type;
    bool bigEndian;
    std::string name;
    std::string text;
};

TEST(StringConverterTest, ValuesToTexts) {
    // The name can change the outcome: a byte of 5 becomes the digit "5" for GPSAltitudeRef, but
    // type 7 under UserComment stays the raw byte. The type decides the sign, so FF FF is 65535 as
    // type 3 and -1 as type 8. The float nearest to 0.1 shows its error in 16 digits, while the
    // double prints as 0.1.
    const ValueCase cases[] = {
        {{5}, 1, true, "exif:GPSAltitudeRef", "5"},
        {{5}, 7, true, "exif:UserComment", "\x05"},
        {{65}, 1, true, "", "A"},
        {{0xFF, 0xFF}, 3, true, "", "65535"},
        {{0xFF, 0xFF}, 8, true, "", "-1"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 4, false, "", "4294967295"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 9, false, "", "-1"},
        {{0, 0, 0, 1, 0, 0, 0, 100}, 5, true, "", "1/100"},
        {{5, 0, 0, 0, 0, 0, 0, 0}, 5, false, "", "5/0"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 3}, 10, true, "", "-1/3"},
        {{0x3F, 0xC0, 0, 0}, 11, true, "", "1.5"},
        {{0, 0, 0xC0, 0x3F}, 11, false, "", "1.5"},
        {{0x3D, 0xCC, 0xCC, 0xCD}, 11, true, "", "0.1000000014901161"},
        {{0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}, 12, true, "", "0.1"},
        {{7}, 6, true, "", ""},
    };
    const StringConverter converter;
    for (const ValueCase& c : cases) {
        uint32_t count = 1;
        // A starting text that no case expects shows that type 6 really sets the text to empty and
        // does not just leave it alone.
        std::string text = "unchanged";
        EXPECT_EQ(converter.valueToString(ByteCursor(c.bytes.data(), c.bytes.size()), c.type, count,
                                          c.bigEndian, c.name, text),
                  0);
        EXPECT_EQ(text, c.text) << "type " << c.type;
        // The converter takes the count by reference and may change it, so it is set again before
        // the second call.
        count = 1;
        EXPECT_EQ(converter.valueToString(c.bytes.data(), c.type, count, c.bigEndian, c.name),
                  c.text);
    }
}

TEST(StringConverterTest, AsciiIsTakenWholeAndCutToTheCountInMemory) {
    const std::string canon("Canon\0", 6);
    const StringConverter converter;
    uint32_t count = 6;
    EXPECT_EQ(
        converter.valueToString(reinterpret_cast<const uint8_t*>(canon.data()), 2, count, true, ""),
        "Canon");
    // The whole text counts as one component afterwards, so the count of 6 bytes comes back as 1.
    // A caller that loops over the count would otherwise read the text again from each byte.
    EXPECT_EQ(count, 1u);
    // With a count of 3 no terminator lies in range, so the count alone ends the text.
    count = 3;
    EXPECT_EQ(
        converter.valueToString(reinterpret_cast<const uint8_t*>(canon.data()), 2, count, true, ""),
        "Can");
}

TEST(StringConverterTest, ReadsOutsideTheCursorFail) {
    const uint8_t two[] = {0, 1};
    const ByteCursor cursor(two, 2);
    const StringConverter converter;
    // A failed read must leave the caller's text as it was, which the last check on this string
    // proves after three failures.
    std::string text = "kept";
    uint32_t count = 1;
    EXPECT_EQ(converter.valueToString(cursor, 4, count, true, "", text), 7);
    EXPECT_EQ(converter.valueToString(cursor, 5, count, true, "", text), 7);
    EXPECT_EQ(converter.valueToString(cursor, 12, count, true, "", text), 4);
    EXPECT_EQ(text, "kept");
    // Advancing a copy leaves the first cursor at its start. With both bytes used up, even a
    // single byte cannot be read.
    ByteCursor end(cursor);
    end.advance(2);
    EXPECT_EQ(converter.valueToString(end, 1, count, true, "", text), 7);
}

TEST(StringConverterTest, FlashExpandsIntoItsFiveFields) {
    const StringConverter converter;
    // The fields are bit groups: bit 0 is Fired, bits 1 and 2 Return, bits 3 and 4 Mode, bit 5
    // Function, bit 6 RedEyeMode. For example 95 is 64 + 16 + 8 + 4 + 2 + 1, which gives True, 3,
    // 3, False, True.
    const struct {
        uint16_t value;
        std::vector<std::string> fields;
    } cases[] = {
        {0, {"False", "0", "0", "False", "False"}},
        {25, {"True", "0", "3", "False", "False"}},
        {32, {"False", "0", "0", "True", "False"}},
        {95, {"True", "3", "3", "False", "True"}},
    };
    const char* names[] = {"exif:Flash/exif:Fired", "exif:Flash/exif:Return",
                           "exif:Flash/exif:Mode", "exif:Flash/exif:Function",
                           "exif:Flash/exif:RedEyeMode"};
    for (const auto& c : cases) {
        MetaData record;
        // The high byte goes first to match the byte order flag passed below.
        const uint8_t bytes[] = {uint8_t(c.value >> 8), uint8_t(c.value)};
        ASSERT_EQ(converter.convertFlash(ByteCursor(bytes, 2), record, true), 0);
        for (int i = 0; i < 5; ++i) {
            std::string text;
            record.getValue(names[i], text);
            EXPECT_EQ(text, c.fields[i]) << c.value << " " << names[i];
        }
    }
    // A flash field that is already there wins over the raw value: Fired stays True although the
    // value is 0, and the other fields are not filled in.
    MetaData record;
    record.setValue("exif:Flash/exif:Fired", "True", 0, 1, true);
    const uint8_t zero[] = {0, 0};
    converter.convertFlash(zero, record, true);
    std::string fired;
    record.getValue("exif:Flash/exif:Fired", fired);
    EXPECT_EQ(fired, "True");
    EXPECT_FALSE(record.hasProperty("exif:Flash/exif:Mode"));
}

TEST(StringConverterTest, CfaPatternDimensionsAreBigEndianAlways) {
    const StringConverter converter;
    MetaData record;
    // Two 16-bit dimensions of 2 come first, then 2 * 2 = 4 one-byte values. The flag says little
    // endian, yet the dimensions are still read high byte first.
    const uint8_t pattern[] = {0, 2, 0, 2, 0, 1, 1, 2};
    ASSERT_EQ(converter.convertCfaPattern(ByteCursor(pattern, 8), 8, record, false), 0);
    std::string text;
    record.getValue("exif:CFAPattern/exif:Columns", text);
    EXPECT_EQ(text, "2");
    record.getValue("exif:CFAPattern/exif:Values", text);
    EXPECT_EQ(text,
              "0\x1F"
              "1\x1F"
              "1\x1F"
              "2");

    MetaData swapped;
    // Read high byte first, 02 00 is 512. The dimensions are stored before the values are read, so
    // Rows remains in the record although the call fails with 7 for lack of bytes.
    const uint8_t little[] = {2, 0, 2, 0};
    EXPECT_EQ(converter.convertCfaPattern(ByteCursor(little, 4), 4, swapped, false), 7);
    swapped.getValue("exif:CFAPattern/exif:Rows", text);
    EXPECT_EQ(text, "512");
    EXPECT_FALSE(swapped.hasProperty("exif:CFAPattern/exif:Values"));
}

TEST(StringConverterTest, DatesBecomeTheXmpForm) {
    // Single digits are padded, and text without any date becomes all zeros with result 0. Where
    // the result is 1, the text comes back as it went in.
    const struct {
        std::string in;
        std::string out;
        int32_t result;
    } cases[] = {
        {"2013:06:01 12:30:45", "2013-06-01T12:30:45", 0},
        {"20130601", "2013-06-01", 0},
        {"2013:06:01", "2013-06-01", 0},
        {"2013:6:1 2:3:4", "2013-06-01T02:03:04", 0},
        {"2013:06:01 12:30:45.12", "2013-06-01T12:30:45.12", 0},
        {"", "0000-00-00T00:00:00", 0},
        {"abc", "0000-00-00T00:00:00", 0},
        {"2013-06-01T12:30:45", "2013-06-01T12:30:45", 0},
        {"2013/06/01", "2013/06/01", 0},
        {"2011-05-01T10:20:30.12", "2011-05-01T10:20:30.12", 0},
        {"12/31/99", "12/31/99", 1},
        {"2013:06:01 12:30", "2013:06:01 12:30", 1},
    };
    const StringConverter converter;
    for (const auto& c : cases) {
        // The date is rewritten in place, so each case works on a copy and the input stays
        // available for the failure message.
        std::string text = c.in;
        EXPECT_EQ(converter.normalizeDate(text), c.result) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(StringConverterTest, TablesAndKinds) {
    // The sizes are fixed here, so adding or removing a table row means changing these numbers
    // too.
    EXPECT_EQ(ExifTagTable::copyTable().size(), 116u);
    EXPECT_EQ(IptcTagTable::copyTable().size(), 24u);
    EXPECT_EQ(ExifTagTable::kindOf("dc:subject"), Simple);
    EXPECT_EQ(ExifTagTable::kindOf("exif:Flash"), FlashStructure);
    EXPECT_EQ(ExifTagTable::kindOf("exif:ExifVersion"), Bag);
    const TagMap table = ExifTagTable::copyTable();
    EXPECT_EQ(rowFor(table, 33437).name, "exif:FNumber");
    // A tag without a row is answered with a row whose name is empty, so callers test the name.
    EXPECT_TRUE(rowFor(table, 19).name.empty());
    EXPECT_EQ(rowFor(IptcTagTable::copyTable(), 537).name, "dc:subject");
}

TEST(StringConverterTest, EntryHelpers) {
    int32_t result = 0;
    EXPECT_EQ(typeSize(13, &result), 4u);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(typeSize(14, &result), 0u);
    EXPECT_EQ(result, 6);
    // Starting from 3 shows that type 0 leaves the result untouched, whereas type 14 sets it to 6.
    result = 3;
    typeSize(0, &result);
    EXPECT_EQ(result, 3);

    // One 12-byte little-endian entry: tag 0x0101, type 3, count 1, value 0x20. The two bytes
    // after it are too few for a second entry, so index 1 fails and the cursor records the
    // overflow.
    const uint8_t entries[] = {1, 1, 3, 0, 1, 0, 0, 0, 0x20, 0, 0, 0, 2, 1};
    const ByteCursor cursor(entries, sizeof entries);
    RawEntry entry;
    ASSERT_TRUE(readEntry(cursor, 0, entry));
    EXPECT_EQ(entryTag(entry, false), 0x0101);
    EXPECT_EQ(entryType(entry, false), 3);
    EXPECT_EQ(entryCount(entry, false), 1u);
    EXPECT_EQ(entryValue(entry, false), 0x20u);
    EXPECT_FALSE(readEntry(cursor, 1, entry));
    EXPECT_EQ(cursor.status(), binary_parse::CursorOverflow);
}

}  // namespace
}  // namespace lumo::metadata
