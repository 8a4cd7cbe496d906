/*
 * Checks the text form of a parameter set, written by one set and read into another, and the set's
 * detection of changed values. A set holds the addresses of the caller's variables, so reading a
 * text writes straight into them and the tests inspect plain locals. Entries are matched by name,
 * or by a number when they have none, so writer and reader must add their parameters in the same
 * order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "plugin/rinmoor/src/kernel/ParameterSet.h"

using LUMO_STD::cParameterSet;

namespace {

std::string writeText(cParameterSet& set) {
    int size = 0;
    // The caller owns the returned array; the reported size must cover at least the text's length.
    std::unique_ptr<char[]> text(set.WriteScripting(size));
    EXPECT_LE(std::strlen(text.get()), static_cast<size_t>(size));
    return text.get();
}

// The text is taken by value because ReadScripting wants a writable buffer; the caller's string
// stays as it was.
void readText(cParameterSet& set, std::string text) {
    char* cursor = nullptr;
    int number = 0;
    set.ReadScripting(text.data(), &cursor, number);
}

}  // namespace

TEST(ParameterTextTest, UnnamedIntegersAreNumberedAndSeparatedByBlanks) {
    int four = 4, five = 5, hidden = 9;
    cParameterSet set;
    set.AddScriptParameter(&four, nullptr);
    set.AddParameter(&hidden, "hidden");
    set.AddScriptParameter(&five, nullptr);
    // Each entry brings its own leading and trailing blank, hence two between neighbours. The
    // parameter added without scripting is neither written nor counted, so five becomes
    // Parameter1.
    EXPECT_EQ(writeText(set), " Parameter0 4  Parameter1 5 ");
}

TEST(ParameterTextTest, EveryKindRoundTripsWithEscapes) {
    unsigned char bytes[3] = {0x22, 0x5C, 0x00};
    char name[16] = "a \"q\" \\ b";
    char* missing = nullptr;
    int negative = -123;
    cParameterSet out;
    out.AddBinaryScriptParameter(bytes, 3, "Bytes");
    out.AddScriptParameter(name, 16, nullptr);
    out.AddScriptParameter(&missing, 0, nullptr);
    out.AddScriptParameter(&negative, "Level");
    std::string text = writeText(out);
    // The three bytes are a quote, a backslash and a zero, each written as a backslash pair so
    // that none of them ends the quoted value early.
    EXPECT_NE(text.find("\"\\\"\\\\\\0\""), std::string::npos) << text;
    // Named entries use up numbers too: this is the third entry, hence Parameter2. Its null string
    // is written as an empty one.
    EXPECT_NE(text.find(" Parameter2 \"\" "), std::string::npos) << text;

    unsigned char readBytes[3] = {1, 1, 1};
    char readName[16] = "";
    char* created = nullptr;
    int readLevel = 0;
    cParameterSet in;
    in.AddBinaryScriptParameter(readBytes, 3, "Bytes");
    in.AddScriptParameter(readName, 16, nullptr);
    in.AddScriptParameter(&created, 0, nullptr);
    in.AddScriptParameter(&readLevel, "Level");
    readText(in, text);
    EXPECT_EQ(0, std::memcmp(readBytes, bytes, 3));
    EXPECT_STREQ(readName, name);
    // The null string comes back as an allocated empty string, so null and empty can't be told
    // apart after a round trip. The caller releases it with free.
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created, "");
    EXPECT_EQ(readLevel, -123);
    EXPECT_EQ(writeText(in), text);
    std::free(created);
}

TEST(ParameterTextTest, NamesMatchWholeSoAMissingEntryDoesNotSwallowOthers) {
    // Entries 0 to 50 numbered; entry 5 is missing from the text.
    std::string text;
    for (int i = 0; i <= 50; ++i) {
        if (i != 5) {
            text += " Parameter" + std::to_string(i) + " " + std::to_string(100 + i) + " ";
        }
    }
    int values[51];
    cParameterSet set;
    for (int& value : values) {
        value = -1;
        set.AddScriptParameter(&value, nullptr);
    }
    readText(set, text);
    // Parameter5 is also the beginning of Parameter50 to the reader; a match on the prefix alone
    // would fill entry 5 from entry 50 instead of leaving -1.
    EXPECT_EQ(values[5], -1);
    for (int i = 0; i <= 50; ++i) {
        if (i != 5) {
            EXPECT_EQ(values[i], 100 + i) << i;
        }
    }
}

TEST(ParameterTextTest, DamagedEntriesLeaveValuesAlone) {
    struct Case {
        const char* text;
        int integer;
        const char* string;
    };
    const Case cases[] = {
        {" Count  Name \"x\" ", 0, "x"},              // no digits read as 0
        {" Count 7 Name \"unterminated ", 7, "old"},  // unterminated value stays
        {" Count 7 Name \"ends in \\", 7, "old"},     // ends after a backslash
        {" Count 7 Name no quote", 7, "old"},
        {" Counter 7 Names \"x\" ", 3, "old"},  // longer names are other entries
        {"", 3, "old"},
    };
    for (const Case& c : cases) {
        // The starting values 3 and "old" differ from what the texts offer, so finding them again
        // proves that an entry was skipped. A damaged name doesn't undo a count already read.
        int count = 3;
        char name[8] = "old";
        cParameterSet set;
        set.AddScriptParameter(&count, "Count");
        set.AddScriptParameter(name, 8, "Name");
        readText(set, c.text);
        EXPECT_EQ(count, c.integer) << c.text;
        EXPECT_STREQ(name, c.string) << c.text;
    }
}

TEST(ParameterTextTest, ChangesAreSeenUntilCommitted) {
    int value = 0;
    unsigned char bytes[2] = {0, 0};
    cParameterSet set;
    set.AddParameter(&value, "v");
    set.AddParameter(bytes, 2);
    // Adding a parameter records its current value, so a new set counts as unchanged.
    EXPECT_FALSE(set.hasChanged());
    bytes[1] = 3;
    EXPECT_TRUE(set.hasChanged());
    // Change takes the current values as the new state to compare with.
    set.Change();
    EXPECT_FALSE(set.hasChanged());
    // Parameters are removed by address; later writes to these bytes no longer count as a change.
    set.DeleteParameter(bytes);
    bytes[0] = 1;
    EXPECT_FALSE(set.hasChanged());
    EXPECT_EQ(set.Count(), 1u);
}

TEST(ParameterTextTest, PointerFormBytesAreCreatedOnRead) {
    void* created = nullptr;
    cParameterSet set;
    set.AddBinaryScriptParameter(&created, 0, "Blob");
    readText(set, " Blob \"ab\\0c\" ");
    ASSERT_NE(created, nullptr);
    // The value has four bytes with a zero in the middle, so the comparison goes by length, not as
    // a string. Writing it back needs the length kept from the read, as the zero would cut the
    // text to "ab".
    EXPECT_EQ(0, std::memcmp(created, "ab\0c", 4));
    EXPECT_EQ(writeText(set), " Blob \"ab\\0c\" ");
    std::free(created);
}
