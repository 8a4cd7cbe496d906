/*
 * Exercises the str helpers on plain character arrays: bounded copying and appending, comparison,
 * search, allocation, formatting and encoding conversion. Buffer sizes sit right at the limit, so
 * one character too many or too few changes the expected text. Arrays that the helpers allocate go
 * back through str::free or str::freeString. A null pointer is an error for some helpers and
 * accepted by others, and the cases fix which is which.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "common/libs/stdlib-classic/text/CString.h"

namespace {

TEST(CStringTest, CopyAndConcatAlwaysTerminate) {
    char buffer[6];
    // The fill leaves no zero byte behind, so a terminator found later must have been written by
    // copy.
    std::memset(buffer, 'x', sizeof buffer);
    str::copy(buffer, sizeof buffer, "abcdefgh");
    EXPECT_STREQ(buffer, "abcde");
    // The last argument caps the characters taken from the source, here 2, although the buffer has
    // room for 5.
    str::copy(buffer, sizeof buffer, "abcdefgh", 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_THROW(str::copy(buffer, 0, "a"), std::runtime_error);
    str::copy(buffer, sizeof buffer, "ab");
    // "ab" leaves room for three characters and the terminator, so "cde" fits and "fg" is dropped.
    str::concat(buffer, sizeof buffer, "cdefg");
    EXPECT_STREQ(buffer, "abcde");
    // No zero lies within the three bytes, so there is no end to append at and concat must throw.
    char unterminated[3] = {'a', 'b', 'c'};
    try {
        str::concat(unterminated, sizeof unterminated, "d");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid arguments");
    }
}

TEST(CStringTest, ComparisonsAndSearch) {
    EXPECT_TRUE(str::equals("abc", "abc"));
    EXPECT_TRUE(str::equals("abcd", "abce", 3));
    EXPECT_LT(str::compare("abc", "abd"), 0);
    EXPECT_TRUE(str::caseequals("ABC", "abc"));
    EXPECT_EQ(str::casecmp("abc", "ABD", 2), 0);
    EXPECT_EQ(str::len("abc"), 3u);
    EXPECT_EQ(str::len("abcdef", 4), 4u);
    const char* text = "path/to:file";
    EXPECT_EQ(str::find(text, ':'), text + 7);
    // The second argument is a set of characters: the '/' at index 4 comes before the ':' at index
    // 7.
    EXPECT_EQ(str::find(text, ":/"), text + 4);
    EXPECT_EQ(str::find(text, "?*"), nullptr);
    char upper[] = "mixed Case 1";
    str::upr(upper);
    EXPECT_STREQ(upper, "MIXED CASE 1");
    str::upr(nullptr);
    EXPECT_THROW(str::upper(nullptr), std::runtime_error);
}

TEST(CStringTest, AllocationHelpers) {
    char* copy = str::duplicate("dup");
    EXPECT_STREQ(copy, "dup");
    str::free(copy);
    EXPECT_EQ(str::xduplicate(nullptr), nullptr);
    EXPECT_THROW(str::duplicate(nullptr), std::runtime_error);
    EXPECT_THROW(str::free(nullptr), std::runtime_error);
    str::xfree(nullptr);
    char* block = str::alloc(4);
    // Index 4 must be writable: alloc counts characters and adds room for the terminator.
    block[4] = 0;
    str::freeString(block);
}

TEST(CStringTest, FormattingIntoBuffersAndNewArrays) {
    char small[5];
    EXPECT_TRUE(str::sformat(small, sizeof small, "%d", 1234));
    // Four digits and the terminator fill the buffer exactly; six digits are cut to "1234", still
    // terminated, and reported as false.
    EXPECT_FALSE(str::sformat(small, sizeof small, "%d", 123456));
    EXPECT_STREQ(small, "1234");
    EXPECT_THROW(str::sformat(nullptr, 4, "x"), std::runtime_error);

    char* shortText = str::format("%s-%d", "a", 7);
    EXPECT_STREQ(shortText, "a-7");
    str::free(shortText);
    // Longer than the first buffer: the second pass must see the same arguments.
    const std::string big(3000, 'q');
    char* longText = str::format("%s|%d|%s", big.c_str(), 42, "tail");
    EXPECT_EQ(std::string(longText), big + "|42|tail");
    str::free(longText);
    const std::string huge(200000, 'h');
    char* cut = str::format("%s", huge.c_str());
    // The result is capped at 131071 characters, one below 131072, and the rest of the 200000 is
    // dropped.
    EXPECT_EQ(std::strlen(cut), 131071u);
    str::free(cut);
}

TEST(CStringTest, NewlinesBecomeCarriageReturns) {
    char text[] = "a\r\nb\nc";
    EXPECT_TRUE(str::convert_newlines(text, sizeof text));
    EXPECT_STREQ(text, "a\rb\rc");
    char tight[] = "a\nb";
    // The text needs four bytes with its terminator, so a size of 3 is refused and nothing is
    // changed.
    EXPECT_FALSE(str::convert_newlines(tight, 3));
    EXPECT_STREQ(tight, "a\nb");
}

TEST(CStringTest, WideConversions) {
    wchar_t* wide = str::utf82wc("a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(std::wstring(wide), (std::wstring{L'a', 0xE9, 0x20AC}));
    char* back = str::wc2mb(wide, 3);
    EXPECT_STREQ(back, "a\xC3\xA9\xE2\x82\xAC");
    str::freeString(wide);
    str::freeString(back);
    wchar_t* western = str::mb2wc("caf\xE9", 1252);
    EXPECT_EQ(std::wstring(western), (std::wstring{L'c', L'a', L'f', 0xE9}));
    str::freeString(western);
    wchar_t into[3];
    // Room for three wide characters holds two and the terminator; the returned count leaves the
    // terminator out.
    EXPECT_EQ(str::mb2wc(into, 3, "abc"), 2);
    EXPECT_EQ(std::wstring(into), L"ab");
}

}  // namespace
