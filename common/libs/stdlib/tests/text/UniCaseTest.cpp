/*
 * Checks uppercasing of single code points and whole UTF-8 strings, comparison that ignores case,
 * the ranges of combining marks, and the replacement of three dots by one ellipsis character. The
 * cases favour spots where a plain offset rule would fail, and text that ends in the middle of a
 * UTF-8 sequence.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/libs/stdlib/text/Ellipsis.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/text/utf.h"

using namespace lumo::text;
typedef FastString<char> String;

TEST(UniCase, UpperCaseTable) {
    struct Case {
        unsigned cp;
        unsigned upper;
    };
    // Irregular entries matter most here. 0xDF has no single uppercase code point and stays as it
    // is, 0xF7 is a division sign amid letters that shift by 0x20, and 0xFF, 0x131 and 0x17F map
    // far away to 0x178, 'I' and 'S'.
    const Case cases[] = {
        {'a', 'A'},       {'z', 'Z'},         {'A', 'A'},     {0xDF, 0xDF},   {0xE0, 0xC0},
        {0xF7, 0xF7},     {0xFE, 0xDE},       {0xFF, 0x178},  {0x101, 0x100}, {0x100, 0x100},
        {0x131, 0x49},    {0x137, 0x136},     {0x13A, 0x139}, {0x148, 0x147}, {0x14B, 0x14A},
        {0x17A, 0x179},   {0x17F, 0x53},      {0x217, 0x216}, {0x430, 0x410}, {0x451, 0x401},
        {0x45D, 0x45D},   {0x45F, 0x40F},     {0x461, 0x460}, {0x561, 0x531}, {0xFF41, 0xFF21},
        {0xFF5B, 0xFF5B}, {0x1F600, 0x1F600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUniUpper(c.cp), c.upper) << std::hex << c.cp;
    }
    EXPECT_TRUE(isUniUpper(0xD7));
    EXPECT_TRUE(isUniUpper('Q'));
    EXPECT_FALSE(isUniUpper('q'));
    EXPECT_FALSE(isUniUpper('1'));
    EXPECT_FALSE(isUniUpper(0xE9));
}

TEST(UniCase, Upcase) {
    // The literals are split because an 'e' right after \x9F would be read as another hex digit.
    // The result is a byte shorter than the input: the two-byte 0x131 becomes a one-byte 'I'.
    EXPECT_EQ(upcase(String("stra\xC3\x9F"
                            "e \xC3\xBF \xC4\xB1",
                            MrmStatic)),
              String("STRA\xC3\x9F"
                     "E \xC5\xB8 I",
                     MrmStatic));
    EXPECT_EQ(upcase(String("src/a.cpp", MrmStatic)), "SRC/A.CPP");
    EXPECT_TRUE(upcase(String()).empty());
}

TEST(UniCase, CaseInsensitiveComparison) {
    struct Case {
        std::string a;
        std::string b;
        int expected;
    };
    // Results are exactly -1, 0 or 1, and a prefix sorts before the longer text. Cut-off sequences
    // must compare equal to themselves without reading past the end.
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"abc", "ABCD", -1},
        {"b", "A", 1},
        {"", "", 0},
        {"", "a", -1},
        {"\xC3\xA9", "\xC3\x89", 0},
        {"\xC3", "\xC3", 0},
        {"\xE2", "\xE2\x82", -1},
        {"\xF0\x9F", "\xF0\x9F", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stricmp(String(c.a), String(c.b)), c.expected) << c.a << " / " << c.b;
    }
}

TEST(UniCase, CombiningMarks) {
    for (unsigned cp : {0x300u, 0x36Fu, 0x1DC0u, 0x20FFu, 0xFE2Fu}) {
        EXPECT_TRUE(isUniCombiningChar(cp)) << cp;
    }
    // These values lie directly beside the ranges sampled above, so a limit that is off by one
    // shows up here.
    for (unsigned cp : {0x2FFu, 0x370u, 0xFE30u}) {
        EXPECT_FALSE(isUniCombiningChar(cp)) << cp;
    }
    EXPECT_TRUE(isUniDoubleCombiningChar(0x34F));
    EXPECT_TRUE(isUniDoubleCombiningChar(0x362));
    EXPECT_FALSE(isUniDoubleCombiningChar(0x363));
}

TEST(Ellipsis, Normalize) {
    EXPECT_EQ(ellipsis(), String("\xE2\x80\xA6", MrmStatic));
    EXPECT_EQ(normalizeEllipsis(String("Wait...", MrmStatic)),
              String("Wait\xE2\x80\xA6", MrmStatic));
    // Dots are replaced from the left in groups of three, so the fourth one is left over.
    EXPECT_EQ(normalizeEllipsis(String("....", MrmStatic)), String("\xE2\x80\xA6.", MrmStatic));
    // Two dots are too few and stay, while six become two ellipsis characters.
    EXPECT_EQ(normalizeEllipsis(String("a..b...c......", MrmStatic)),
              String("a..b\xE2\x80\xA6"
                     "c\xE2\x80\xA6\xE2\x80\xA6",
                     MrmStatic));
    EXPECT_EQ(normalizeEllipsis(String("none", MrmStatic)), "none");
}
