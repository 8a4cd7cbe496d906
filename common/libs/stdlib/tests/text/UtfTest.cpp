/*
 * Checks the converters between UTF-8, UTF-16 and 32-bit code points together with the length
 * functions that size their output. The central rule is that a length function and its converter
 * agree on malformed input as well as on good input, since callers allocate by the counted length
 * and a mismatch would overrun the buffer. Bad input therefore has fixed results, often 0, instead
 * of raising an error. Hand-made tables come first and seeded random data last.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/libs/stdlib/text/utf.h"

using namespace lumo::text;
typedef FastString<char> String;
typedef FastString<unsigned short> String16;
typedef FastString<unsigned int> String32;

namespace {

// Taking a std::string lets a case carry embedded zeros together with its true length.
String bytes(const std::string& s) {
    return String(s);
}

std::vector<unsigned> cps(const String32& s) {
    return std::vector<unsigned>(s.begin(), s.end());
}

std::vector<unsigned short> units(const String16& s) {
    return std::vector<unsigned short>(s.begin(), s.end());
}

}  // namespace

TEST(Utf, WellFormedRoundTrips) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
    const String utf8 = bytes(text);
    EXPECT_EQ(cps(utf8_to_ucs4(utf8)), (std::vector<unsigned>{'a', 0xE9, 0x20AC, 0x1F600, 'z'}));
    const String16 utf16 = utf8_to_utf16(utf8);
    // The five characters need 1, 2, 3, 4 and 1 bytes in UTF-8, but six units in UTF-16, because
    // 0x1F600 becomes a surrogate pair.
    EXPECT_EQ(units(utf16), (std::vector<unsigned short>{'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, 'z'}));
    EXPECT_EQ(utf16_to_utf8(utf16), utf8);
    EXPECT_EQ(ucs4_to_utf8(utf8_to_ucs4(utf8)), utf8);
    EXPECT_EQ(utf16_to_ucs4(utf16), utf8_to_ucs4(utf8));
    EXPECT_EQ(utf16_len(text.c_str()), 6u);
    EXPECT_EQ(ucs4_len(text.c_str()), 5u);
    EXPECT_EQ(utf8_len(utf16.data(), utf16.length()), text.size());
    EXPECT_EQ(ucs4_len(utf16.data()), 5u);
}

TEST(Utf, SurrogatePairsAndTheLastBmpCodePoint) {
    // 0x1F600 minus 0x10000 is 0xF600. Its upper bits, 0x3D, go into 0xD83D and its lower ten
    // bits, 0x200, into 0xDE00.
    EXPECT_EQ(units(utf8_to_utf16(ucs4_to_utf8(0x1F600))),
              (std::vector<unsigned short>{0xD83D, 0xDE00}));
    // 0xFFFF is the last value that fits one unit; a limit that is off by one would turn it into a
    // pair.
    EXPECT_EQ(units(utf8_to_utf16(ucs4_to_utf8(0xFFFF))), (std::vector<unsigned short>{0xFFFF}));
    const unsigned pair[] = {0x1F600, 0xFFFF, 0};
    // Without a count the array is read up to its zero: two units for the first value and one for
    // the second.
    EXPECT_EQ(utf16_len(pair), 3u);
    EXPECT_EQ(utf16_len(pair, 1), 2u);
    EXPECT_EQ(ucs4_to_utf8(0x10FFFF), bytes("\xF4\x8F\xBF\xBF"));
}

TEST(Utf, FourByteLeadF1) {
    const String s = bytes("\xF1\x80\x80\x80");
    const String32 decoded = utf8_to_ucs4(s);
    ASSERT_EQ(decoded.length(), 1u);
    // The lead byte 0xF1 contributes 1 << 18, which is 0x40000, and three continuation bytes can
    // add at most 0x3FFFF. The two bounds span what this lead can encode.
    EXPECT_GE(decoded[0], 0x40000u);
    EXPECT_LE(decoded[0], 0x7FFFFu);
    EXPECT_EQ(ucs4_len(s.data(), s.length()), 1u);
}

// Malformed, truncated and overlong UTF-8: the counted size is always the
// converted size, and nothing is read or written past either buffer (the
// sanitizer build checks the latter).
TEST(Utf, MalformedUtf8ConvertsWithinTheCountedSize) {
    struct Case {
        std::string text;
        std::vector<unsigned> expected;
    };
    // A stray byte, or each byte of a sequence cut off by the end, becomes one 0. The second byte
    // is not checked for being a continuation: 0xC3 followed by 'A' (0x41) gives 0x03 << 6 | 0x01,
    // or 0xC1. A zero byte does end a sequence, so the lead gives 0 and the zero itself another 0.
    // Overlong forms, surrogates and 0x110000 are decoded as they stand, not rejected.
    const std::vector<Case> cases = {
        {"\x80"
         "abc",
         {0, 'a', 'b', 'c'}},
        {"ab\xC3", {'a', 'b', 0}},
        {"\xC3", {0}},
        {"\xE2\x82", {0, 0}},
        {"\xF0\x9F\x98", {0, 0, 0}},
        {"\xC3"
         "A",
         {(0x03u << 6) | 0x01}},
        {"\xFF\xFE", {0, 0}},
        {"\xF8\x88\x80\x80\x80", {0, 0, 0, 0, 0}},
        {"\xC0\x80", {0}},
        {"\xED\xA0\x80", {0xD800}},
        {"\xF4\x90\x80\x80", {0x110000}},
        {std::string("\xC3\0x", 3), {0, 0, 'x'}},
    };
    for (const Case& c : cases) {
        const String text = bytes(c.text);
        EXPECT_EQ(cps(utf8_to_ucs4(text)), c.expected) << testing::PrintToString(c.text);
        const String16 utf16 = utf8_to_utf16(text);
        EXPECT_EQ(utf16.length(), utf16_len(text.data(), text.length()));
        const String back = utf16_to_utf8(utf16);
        // Only the length is compared on the way back, since malformed bytes are not restored:
        // 0x80, for example, has already become 0.
        EXPECT_EQ(back.length(), utf8_len(utf16.data(), utf16.length()));
    }
}

TEST(Utf, ArrayConvertersWriteExactlyTheCountedUnits) {
    const std::string inputs[] = {
        "\x80"
        "abc",
        "\xF0\x9F\x98\x80", "x\xE2", ""};
    for (const std::string& input : inputs) {
        const size_t n = ucs4_len(input.data(), input.size());
        // The array has the counted size plus one spare element, so a converter that writes more
        // than that leaves the allocation and trips the sanitizer.
        std::unique_ptr<unsigned[]> exact(new unsigned[n + 1]);
        EXPECT_EQ(utf8_to_ucs4(exact.get(), input.data(), input.size(), true), n);
        const size_t m = utf16_len(input.data(), input.size());
        std::unique_ptr<unsigned short[]> exact16(new unsigned short[m + 1]);
        EXPECT_EQ(utf8_to_utf16(exact16.get(), input.data(), input.size()), m);
    }
}

TEST(Utf, ByteOrderOfArrayConverters) {
    unsigned out[2];
    // With false as the last argument the bytes of each output unit are reversed, so 'A' is stored
    // as 0x41000000 instead of 0x41.
    EXPECT_EQ(utf8_to_ucs4(out, "A\xC3\xA9", 3, false), 2u);
    EXPECT_EQ(out[0], 0x41000000u);
    EXPECT_EQ(out[1], 0xE9000000u);
    const unsigned short in[] = {0xD83D, 0xDE00};
    EXPECT_EQ(utf16_to_ucs4(out, in, 2, false), 1u);
    EXPECT_EQ(out[0], __builtin_bswap32(0x1F600u));
    unsigned short ucs2[3];
    EXPECT_EQ(utf8_to_ucs2(ucs2, "A\xE2\x82\xAC", 4, false), 2u);
    EXPECT_EQ(ucs2[0], 0x4100);
    EXPECT_EQ(ucs2[1], 0xAC20);
    // A sequence cut off by the end is not read beyond it.
    EXPECT_EQ(utf8_to_ucs2(ucs2, "\xE2", 1, true), 1u);
    // The lead byte keeps its payload, 2 << 12, and the absent bytes add nothing. utf8_to_ucs4
    // differs here and gives 0 for a cut-off sequence.
    EXPECT_EQ(ucs2[0], 0x2000);
}

TEST(Utf, MalformedUtf16) {
    struct Case {
        std::vector<unsigned short> text;
        std::vector<unsigned> expected;
    };
    // A surrogate of either kind takes the next unit as its second half without checking it. So
    // 0xDE00 followed by 'a' gives 0x10000 + (0x200 << 10) + 0x61, or 0x90061. At the end of the
    // text, or before a zero, there is nothing to pair with and the surrogate becomes 0.
    const std::vector<Case> cases = {
        {{0xD83D}, {0}},
        {{'a', 0xD83D}, {'a', 0}},
        {{0xDE00, 'a'}, {0x10000 + ((0xDE00u & 0x3FF) << 10) + 'a'}},
        {{0xD83D, 'b'}, {0x10000 + (0x3Du << 10) + 'b'}},
        {{0xDBFF, 0xDFFF}, {0x10FFFF}},
        {{0xD83D, 0, 'c'}, {0, 0, 'c'}},
    };
    for (const Case& c : cases) {
        const String16 text(c.text.data(), c.text.size(), lumo::text::MrmCopy);
        EXPECT_EQ(cps(utf16_to_ucs4(text)), c.expected);
        const String utf8 = utf16_to_utf8(text);
        EXPECT_EQ(utf8.length(), utf8_len(text.data(), text.length()));
    }
}

TEST(Utf, CodePointsBeyondTheStandardRange) {
    // 0x200000 needs 22 bits, one more than four bytes can hold, so the older five-byte form is
    // used. Six bytes reach up to 31 bits, and beyond that the result is empty.
    EXPECT_EQ(ucs4_to_utf8(0x200000), bytes("\xF8\x88\x80\x80\x80"));
    EXPECT_EQ(ucs4_to_utf8(0x7FFFFFFF).length(), 6u);
    EXPECT_TRUE(ucs4_to_utf8(0x80000000u).empty());
    const unsigned mixed[] = {'a', 0x80000000u, 'b', 0x110000, 'c'};
    const String32 text(mixed, 5, lumo::text::MrmCopy);
    EXPECT_EQ(ucs4_to_utf8(text).length(), utf8_len(mixed, 5));
    // UTF-16 cannot carry 0x110000: counting and converting stop there alike.
    EXPECT_EQ(utf16_len(mixed, 5), 1u);
    const unsigned tooLarge[] = {'a', 'b', 0x110000, 'c'};
    EXPECT_EQ(utf16_len(tooLarge, 4), 2u);
    unsigned short out[8];
    const String utf8 = ucs4_to_utf8(text);
    EXPECT_EQ(utf8_to_utf16(out, utf8.data(), utf8.length()),
              utf16_len(utf8.data(), utf8.length()));
}

TEST(Utf, NextCodepoint) {
    // The value 77 is a marker: where no code point can be read, cp must keep it.
    unsigned cp = 77;
    // The cast selects the char overload, since a plain nullptr would fit the unsigned short one
    // as well.
    EXPECT_EQ(next_codepoint(static_cast<const char*>(nullptr), cp), nullptr);
    const char* text = "\xC3\xA9!";
    const char* p = next_codepoint(text, cp);
    EXPECT_EQ(cp, 0xE9u);
    EXPECT_EQ(p, text + 2);
    cp = 77;
    const char* cut = "\xE2\x82";
    // On a bad sequence the pointer moves on by a single unit, so a loop over the text always
    // makes progress.
    EXPECT_EQ(next_codepoint(cut, cp), cut + 1);
    EXPECT_EQ(cp, 77u);
    const char* stray = "\x80Z";
    EXPECT_EQ(next_codepoint(stray, cp), stray + 1);
    EXPECT_EQ(cp, 77u);
    const unsigned short lone[] = {0xD800, 0};
    EXPECT_EQ(next_codepoint(lone, cp), lone + 1);
    EXPECT_EQ(cp, 77u);
}

TEST(Utf, WideStringsCarryOneBytePerCharacter) {
    const std::wstring w = utf8_to_wstr(bytes("A\xC3"));
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], L'A');
    // Bytes are widened one by one, not decoded. 0xC3 is -61 as a signed char and keeps that
    // value, which lets wstr_to_utf8 restore the byte even from an incomplete sequence.
    EXPECT_EQ(w[1], static_cast<wchar_t>(-61));
    EXPECT_EQ(wstr_to_utf8(w), bytes("A\xC3"));
    EXPECT_TRUE(utf8_to_utf16(String()).empty());
}

// Random bytes and units with a fixed seed: every converter stays within the
// counted size (checked by the sanitizer build) and the forms agree.
TEST(Utf, RandomInputStaysWithinItsBuffers) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(42);
    for (int round = 0; round < 400; ++round) {
        const size_t n = random() % 24;
        std::string raw(n, '\0');
        std::vector<unsigned short> raw16(n);
        for (size_t i = 0; i < n; ++i) {
            // A quarter of the bytes are forced to 0x80 or above, and below a third of the units
            // are forced into the surrogate range, so broken sequences turn up often. Lengths run
            // from 0 to 23 and include empty input.
            raw[i] = static_cast<char>(random() % 4 == 0 ? 0x80 + random() % 0x80 : random() % 256);
            raw16[i] = static_cast<unsigned short>(random() % 3 == 0 ? 0xD800 + random() % 0x800
                                                                     : random() % 0x10000);
        }
        // The strings borrow raw and raw16, so the converters read those buffers directly; both
        // live until the round ends.
        const String text(raw.data(), raw.size(), lumo::text::MrmBorrow);
        const String32 decoded = utf8_to_ucs4(text);
        EXPECT_EQ(decoded.length(), ucs4_len(raw.data(), raw.size()));
        const String16 utf16 = utf8_to_utf16(text);
        // The count may shrink but not grow: UTF-16 output stops at a value above 0x10FFFF, and
        // two separately decoded surrogates can merge into one code point.
        EXPECT_EQ(utf16_to_ucs4(utf16).length() <= decoded.length(), true);
        const String16 text16(raw16.data(), raw16.size(), lumo::text::MrmBorrow);
        const String back = utf16_to_utf8(text16);
        EXPECT_EQ(back.length(), utf8_len(raw16.data(), raw16.size()));
        EXPECT_EQ(utf16_to_ucs4(text16).length(), ucs4_len(raw16.data(), raw16.size()));
        // The result is dropped on purpose; the call is made just so the sanitizer can watch its
        // memory accesses.
        ucs4_to_utf8(decoded);
    }
}
