/*
 * Exercises a growable text buffer: formatting, removal, slicing, searching, number output,
 * hashing, comparison and conversion to UTF-16. Misuse such as null text or deleting too much must
 * leave the buffer usable and produce a report. LogCapture collects those reports, and
 * countReports finds them by the text of the violated condition.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/text/StringBuffer.h"

using lumo::text::StringBuffer;

TEST(StringBuffer, FormatsTextLongerThanTheFixedBuffer) {
    const std::string word(1500, 'w');
    StringBuffer buffer;
    buffer.format("<%s|%d>", word.c_str(), 42);
    EXPECT_EQ(buffer.string(), "<" + word + "|42>");
    buffer.appendFormat("%s", word.c_str());
    // The first text has 1500 letters plus the five characters "<|42>", and the append adds 1500
    // more, giving 3005.
    EXPECT_EQ(buffer.getSize(), word.size() * 2 + 5);
}

TEST(StringBuffer, RemovesCharactersWhereverTheyStand) {
    StringBuffer line(" a\tb  c \r\n");
    line.removeWhitespace();
    EXPECT_EQ(line, "abc");

    // The explicit length of 5 keeps the embedded zero in the buffer. removeChars then takes out
    // that zero along with the ';', as the expected "xyz" shows.
    StringBuffer withZero(std::string("x\0y;z", 5));
    withZero.removeChars(";");
    EXPECT_EQ(withZero.string(), "xyz");

    StringBuffer letters("banana");
    letters.removeChar('a');
    EXPECT_EQ(letters, "bnn");
}

TEST(StringBuffer, DeletingMoreThanItHoldsEmptiesItAndReports) {
    LogCapture capture;
    StringBuffer buffer("abc");
    buffer.deleteLast(5);
    EXPECT_TRUE(buffer.empty());
    // The string must match the source text of the condition, so rewording that condition requires
    // a change here.
    EXPECT_EQ(countReports(capture, "size_t(numberOfCharsToDelete) <= getSize()"), 1);

    StringBuffer other("abcdef");
    other.deleteFirst(2);
    other.deleteLast(1);
    EXPECT_EQ(other, "cde");
}

TEST(StringBuffer, NullTextIsReportedAndTreatedAsEmpty) {
    LogCapture capture;
    const char* none = nullptr;
    StringBuffer buffer(none);
    buffer.append(none).append(none, 3);
    buffer = none;
    EXPECT_TRUE(buffer.empty());
    // One report each comes from the constructor, the two appends and the assignment.
    EXPECT_EQ(countReports(capture, "str"), 4);
    EXPECT_TRUE(buffer == none);
    EXPECT_EQ(countReports(capture, "buf"), 1);
}

TEST(StringBuffer, QueriesAndSlices) {
    const StringBuffer text("hello world");
    EXPECT_EQ(text.find("o w"), 4);
    EXPECT_EQ(text.find(""), 0);
    EXPECT_EQ(text.find("xyz"), -1);
    EXPECT_TRUE(text.startsWith("hello"));
    EXPECT_TRUE(text.endsWith("world"));
    // A suffix longer than the text must give false rather than compare from before its start.
    EXPECT_FALSE(text.endsWith("a longer text than this"));
    EXPECT_EQ(text.left(5), "hello");
    EXPECT_EQ(text.right(5), "world");
    EXPECT_EQ(text.right(50), text);
    EXPECT_EQ(text.count('o'), 2u);
    EXPECT_TRUE(text.containsAnyOf("xyz w"));
    EXPECT_FALSE(text.contains('z'));
}

TEST(StringBuffer, NumbersHashAndXml) {
    StringBuffer buffer(-12);
    buffer.appendInt(7).appendHex(255);
    // The constructor stores the number as text, so "-12", "7" and "FF" simply follow one another.
    EXPECT_EQ(buffer, "-127FF");
    // An empty buffer returns the hash's start value. The next check shifts that value left by one
    // and xors in the single byte, sign-extended to 0xFFFFFF80.
    EXPECT_EQ(StringBuffer().hash(), 0xA4508269u);
    // Bytes above 0x7F count as negative values.
    EXPECT_EQ(StringBuffer("\x80").hash(), (0xA4508269u << 1) ^ 0xFFFFFF80u);
    EXPECT_EQ(StringBuffer("a<b & \"c\"").xmlEncoded(), "a&lt;b &amp; &quot;c&quot;");
}

TEST(StringBuffer, ComparisonStopsAtTheFirstZeroButEqualsDoesNot) {
    const StringBuffer a(std::string("ab\0x", 4));
    const StringBuffer b(std::string("ab\0y", 4));
    // The operator sees just "ab" on both sides, whereas equals compares all four characters and
    // finds 'x' against 'y'.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.equals(b));
    EXPECT_EQ("x" + StringBuffer("y") + "z", "xyz");
}

TEST(StringBuffer, WideTextIsUtf16) {
    str::wchar16* wide = StringBuffer("a\xC3\xA9\xF0\x9F\x98\x80").toWide();
    // The emoji lies above 0xFFFF and takes two units, so three characters become four units plus
    // the closing zero.
    const str::wchar16 expected[] = {0x61, 0xE9, 0xD83D, 0xDE00, 0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(wide[i], expected[i]) << i;
    }
    // The caller owns the array returned by toWide and has to release it with freeString.
    str::freeString(wide);
}
