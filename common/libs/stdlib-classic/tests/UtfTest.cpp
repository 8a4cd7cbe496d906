#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/text/Utf.h"

namespace {

using lumo::text::FastString;
namespace text = lumo::text;

const char kMixed[] = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // A, e acute, euro, emoji

std::vector<unsigned int> codepoints(const FastString<unsigned int>& s) {
    return std::vector<unsigned int>(s.begin(), s.end());
}

std::vector<unsigned short> units(const FastString<unsigned short>& s) {
    return std::vector<unsigned short>(s.begin(), s.end());
}

TEST(UtfTest, LengthsAndRoundTrips) {
    const unsigned int ucs4[] = {0x41, 0xE9, 0x20AC, 0x1F600, 0};
    EXPECT_EQ(text::utf8_len(ucs4), 10u);
    EXPECT_EQ(text::ucs4_len(kMixed, 10), 4u);
    EXPECT_EQ(text::utf16_len(kMixed, 10), 5u);
    EXPECT_EQ(text::ucs4_len(kMixed), 4u);

    FastString<char> utf8(kMixed);
    EXPECT_EQ(codepoints(text::utf8_to_ucs4(utf8)),
              (std::vector<unsigned int>{0x41, 0xE9, 0x20AC, 0x1F600}));
    FastString<unsigned short> utf16 = text::utf8_to_utf16(utf8);
    EXPECT_EQ(units(utf16), (std::vector<unsigned short>{0x41, 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(text::utf16_to_utf8(utf16), utf8);
    EXPECT_EQ(codepoints(text::utf16_to_ucs4(utf16)), codepoints(text::utf8_to_ucs4(utf8)));
    EXPECT_EQ(text::ucs4_to_utf8(FastString<unsigned int>(ucs4)), utf8);
    EXPECT_TRUE(text::utf8_to_utf16(FastString<char>()).empty());
}

TEST(UtfTest, SurrogatesAndSixByteForms) {
    EXPECT_EQ(units(text::utf8_to_utf16(text::ucs4_to_utf8(0xFFFFu))),
              (std::vector<unsigned short>{0xFFFF}));
    EXPECT_EQ(units(text::utf8_to_utf16(text::ucs4_to_utf8(0x10FFFFu))),
              (std::vector<unsigned short>{0xDBFF, 0xDFFF}));
    EXPECT_EQ(codepoints(text::utf8_to_ucs4(FastString<char>("\xF1\x80\x80\x80"))),
              (std::vector<unsigned int>{0x40000}));
    EXPECT_EQ(text::ucs4_to_utf8(0x7FFFFFFFu).length(), 6u);
    CollectingLogWriter log;
    EXPECT_TRUE(text::ucs4_to_utf8(0x80000000u).empty());
    EXPECT_TRUE(log.contains("\"false\""));
}

TEST(UtfTest, MalformedInputLogsAndGoesOn) {
    CollectingLogWriter log;
    // A lone continuation byte decodes as U+0000.
    EXPECT_EQ(units(text::utf8_to_utf16(FastString<char>("\x80"))),
              (std::vector<unsigned short>{0}));
    EXPECT_TRUE(log.contains("\"false\""));

    // A high surrogate before a 0 unit.
    const unsigned short broken[] = {0xD800, 0, 0x41};
    std::vector<unsigned int> out(3, 7);
    EXPECT_EQ(text::utf16_to_ucs4(out.data(), broken, 3, true), 3u);
    EXPECT_EQ(out, (std::vector<unsigned int>{0, 0, 0x41}));

    // A three-byte sequence cut by the end of the input is not read past it.
    FastString<char> cut("\xE2\x82\xAC", 2);
    EXPECT_EQ(text::utf16_len(cut.data(), cut.length()), 2u);

    log.lines.clear();
    unsigned short ucs2[4];
    EXPECT_EQ(text::utf8_to_ucs2(ucs2, "a\xC3\xA9", 3, true), 2u);
    EXPECT_EQ(ucs2[1], 0xE9);
    EXPECT_TRUE(log.contains("\"false\""));
    EXPECT_EQ(text::utf8_to_ucs2(ucs2, "a", 1, false), 1u);
    EXPECT_EQ(ucs2[0], 0x6100);
}

TEST(UtfTest, ByteOrderOfUcs4Output) {
    unsigned int out[1];
    text::utf8_to_ucs4(out, "A", 1, false);
    EXPECT_EQ(out[0], 0x41000000u);
}

TEST(UtfTest, UpperCaseTable) {
    struct {
        unsigned int in, out;
    } table[] = {{'a', 'A'},     {0xDF, 0xDF},   {0xF7, 0xF7},   {0xFF, 0x178},  {0x101, 0x100},
                 {0x100, 0x100}, {0x131, 0x49},  {0x13A, 0x139}, {0x139, 0x139}, {0x17F, 0x53},
                 {0x430, 0x410}, {0x451, 0x401}, {0x561, 0x531}, {0x3B1, 0x3B1}, {0xFF41, 0xFF21}};
    for (const auto& row : table) {
        EXPECT_EQ(text::toUniUpper(row.in), row.out) << std::hex << row.in;
    }
    EXPECT_TRUE(text::isUniUpper(0x20AC));
    EXPECT_FALSE(text::isUniUpper('1'));
    EXPECT_FALSE(text::isUniUpper('a'));
    EXPECT_TRUE(text::isUniUpper('A'));

    EXPECT_EQ(text::upcase(FastString<char>("stra\xC3\x9F"
                                            "e \xC3\xBF"))
                  .str(),
              "STRA\xC3\x9F"
              "E \xC5\xB8");
    const unsigned int embedded[] = {'a', 0, 'b'};
    EXPECT_EQ(codepoints(text::upcase(FastString<unsigned int>(embedded, 3))),
              (std::vector<unsigned int>{'A'}));
}

TEST(UtfTest, CaseInsensitiveOrder) {
    EXPECT_EQ(text::stricmp(FastString<char>("abc"), FastString<char>("ABC")), 0);
    EXPECT_EQ(text::stricmp(FastString<char>("ab"), FastString<char>("abc")), -1);
    EXPECT_EQ(text::stricmp(FastString<char>("abd"), FastString<char>("ABC")), 1);
    EXPECT_EQ(text::stricmp(FastString<char>("\xC3\xA9"), FastString<char>("\xC3\x89")), 0);
}

TEST(UtfTest, CombiningMarksAndWideStrings) {
    EXPECT_TRUE(text::isUniCombiningChar(0x301));
    EXPECT_FALSE(text::isUniCombiningChar(0x41));
    EXPECT_TRUE(text::isUniDoubleCombiningChar(0x35C));
    EXPECT_FALSE(text::isUniDoubleCombiningChar(0x301));
    EXPECT_EQ(text::utf8_to_wstr(FastString<char>("\xE9"))[0], static_cast<wchar_t>(-23));
    EXPECT_EQ(text::wstr_to_utf8(std::wstring(1, 0x20AC)).str(), "\xAC");
}

}  // namespace
