/*
 * Checks C-style string helpers: bounded copying and formatting, line-end conversion, searching
 * and conversion between UTF-16 and byte encodings. Two patterns recur. Bounded functions cut the
 * text but still terminate it, and functions that return a new buffer hand it to the caller, which
 * the tests release through a helper. Bad arguments raise std::runtime_error, compared by its
 * message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "common/libs/stdlib/text/CString.h"

namespace {

// Takes over the buffer: the text is copied first, then released with the library's own function.
std::string takeString(char* text) {
    std::string result(text);
    str::freeString(text);
    return result;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
void expectRuntimeError(void (*call)(), const char* message) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

}  // namespace

TEST(CString, BoundedCopiesAlwaysTerminate) {
    char small[4];
    str::copy(small, sizeof(small), "0123456789");
    EXPECT_STREQ(small, "012");
    // The count of 2 applies before the buffer size does, leaving room for the one character that
    // concat adds below.
    str::copy(small, sizeof(small), "0123456789", 2);
    EXPECT_STREQ(small, "01");
    str::concat(small, sizeof(small), "abc");
    EXPECT_STREQ(small, "01a");
}

TEST(CString, InvalidArgumentsThrow) {
    expectRuntimeError([] { str::copy(nullptr, 0, "x"); }, "invalid arguments");
    expectRuntimeError(
        [] {
            // There is no terminator within the three bytes, so the end to append at cannot be
            // found.
            char unterminated[3] = {'a', 'b', 'c'};
            str::concat(unterminated, sizeof(unterminated), "d");
        },
        "invalid arguments");
    expectRuntimeError([] { str::duplicate(nullptr); }, "invalid argument");
    expectRuntimeError([] { str::free(nullptr); }, "invalid argument");
    expectRuntimeError([] { str::upper(nullptr); }, "invalid argument");
    expectRuntimeError(
        [] {
            char buffer[4];
            str::sformat(buffer, 0, "%d", 1);
        },
        "invalid argument");
    // The forms with x accept null where the plain ones throw.
    EXPECT_EQ(str::xduplicate(nullptr), nullptr);
    str::xfree(nullptr);
}

TEST(CString, FormatReturnsTheFormattedTextAtAnyLength) {
    EXPECT_EQ(takeString(str::format("%s-%d", "a", 5)), "a-5");
    // With its terminator this text takes exactly 1024 bytes.
    const std::string exact(1023, 'e');
    EXPECT_EQ(takeString(str::format("%s", exact.c_str())), exact);
    const std::string longer(200000, 'l');
    EXPECT_EQ(takeString(str::format("[%s]%d", longer.c_str(), 9)), "[" + longer + "]9");
}

TEST(CString, SformatCutsAtTheBoundAndSaysSo) {
    char buffer[6];
    EXPECT_FALSE(str::sformat(buffer, sizeof(buffer), "%d", 1234567));
    EXPECT_STREQ(buffer, "12345");
    EXPECT_TRUE(str::sformat(buffer, sizeof(buffer), "%s", "ok"));
    EXPECT_STREQ(buffer, "ok");
}

TEST(CString, LineEndsBecomeSingleCarriageReturns) {
    // A "\r\n" pair becomes one "\r", not two, and a lone "\r" stays.
    std::string text = "a\r\nb\nc\rd\r\n";
    str::convert_newlines(text);
    EXPECT_EQ(text, "a\rb\rc\rd\r");

    char buffer[8] = "x\r\ny\n";
    EXPECT_TRUE(str::convert_newlines(buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "x\ry\r");

    std::string replaced = "aaa";
    // Inserted text is not searched again, or replacing "a" by "aa" would never end.
    str::replaceAll(replaced, "a", "aa");
    EXPECT_EQ(replaced, "aaaaaa");
}

TEST(CString, SearchCaseAndLength) {
    const char* text = "path/to/file";
    EXPECT_EQ(str::find(text, '/'), text + 4);
    EXPECT_EQ(str::findLast(text, '/'), text + 7);
    // The second argument is a set of characters, not a substring: the 't' in "path" is the first
    // match.
    EXPECT_EQ(str::find(text, "xyt"), text + 2);
    EXPECT_EQ(str::find(text, "xyz"), nullptr);
    EXPECT_TRUE(str::caseequals("AbC", "aBc"));
    EXPECT_TRUE(str::caseequals("AbCd", "aBcX", 3));
    EXPECT_EQ(str::len("abcdef", 3), 3u);
    char upper[] = "mixed Case";
    str::upr(upper);
    EXPECT_STREQ(upper, "MIXED CASE");
}

TEST(CString, Utf16AndCodePages) {
    // The last two units are a surrogate pair for one character, which takes four bytes in UTF-8.
    const str::wchar16 units[] = {0x48, 0xE9, 0xD83D, 0xDE00};
    EXPECT_EQ(takeString(str::wc2mb(units, 4)), "H\xC3\xA9\xF0\x9F\x98\x80");
    char tooSmall[3];
    // After "H", the next character needs two bytes and the terminator one, but only two are left,
    // so the text is cut before it and not through it.
    EXPECT_FALSE(str::wc2mb(tooSmall, sizeof(tooSmall), units, 4));
    EXPECT_STREQ(tooSmall, "H");

    str::wchar16 wide[8];
    ASSERT_TRUE(str::mb2wc(wide, 8, "caf\xE9", 1252));
    EXPECT_EQ(wide[3], 0xE9);
    EXPECT_EQ(wide[4], 0);
    // 65001 is the code page number of UTF-8; the one character needs two UTF-16 units.
    EXPECT_EQ(str::wcNeededLength("\xF0\x9F\x98\x80", 65001), 2u);
    EXPECT_FALSE(str::mb2wc(wide, 3, "abcdef"));
    EXPECT_EQ(wide[2], 0);
}
