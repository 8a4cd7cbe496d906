/*
 * Tests conversions between text and numbers, URLs, paths, lists, escapes and Base64. Many tests
 * are tables of input and expected result in which the odd inputs matter most: empty text, stray
 * characters, overflow and missing parts. Most failures show up as a neutral value such as 0 or an
 * empty string, whereas Base64 decoding returns a flag. Strings here can be parts of a larger
 * buffer with no terminator behind them, so several cases check that a conversion stops at the
 * given length. Number formatting must also work independently of the thread's locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "common/libs/stdlib/tests/text/Literal.h"
#include "common/libs/stdlib/text/ScopedLocale.h"
#include "common/libs/stdlib/text/convert.h"

using namespace lumo::text;
typedef FastString<char> String;

TEST(Convert, IntegersToText) {
    EXPECT_EQ(itostr(255, 16), "FF");
    EXPECT_EQ(itostr(-10, 10), "-10");
    EXPECT_EQ(itostr(0, 10), "0");
    EXPECT_EQ(itostr(0u, 2), "0");
    EXPECT_EQ(itostr(35u, 36), "Z");
    EXPECT_EQ(itostr(5, 2), "101");
    // The smallest value has no positive counterpart in its type, so code that simply negates it
    // would overflow.
    EXPECT_EQ(itostr(std::numeric_limits<long long>::min(), 10), "-9223372036854775808");
    EXPECT_EQ(itostr(std::numeric_limits<unsigned long long>::max(), 16), "FFFFFFFFFFFFFFFF");
    // Negative numbers are written as a sign and magnitude in any radix, not as their bit pattern
    // FFFF...
    EXPECT_EQ(itostr(-1L, 16), "-1");
    // A radix below 2 cannot express numbers and gives empty text.
    EXPECT_TRUE(itostr(10, 1).empty());
    EXPECT_TRUE(itostr(10, 0).empty());
    EXPECT_EQ(ptostr(reinterpret_cast<void*>(0x1A2B)), "0x1A2B");
    EXPECT_EQ(ptostr(nullptr), "0x0");
}

TEST(Convert, DoublesToTextMatchPrintfG) {
    EXPECT_EQ(dtostr(0.5, LsCLocale), "0.5");
    // Six significant digits are kept, so 1234567 is rounded to 1.23457e+06.
    EXPECT_EQ(dtostr(1234567.0, LsCLocale), "1.23457e+06");
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -2.5,
                             100000.0,
                             999999.5,
                             1e-5,
                             1e-4,
                             0.1,
                             1.0 / 3,
                             123456.0,
                             1e300,
                             -1e-300,
                             5e-324,
                             1e308,
                             65536.0,
                             0.0001234,
                             2.0 / 3 * 1e10,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::nan("")};
    for (double v : values) {
        char expected[32];
        std::snprintf(expected, sizeof(expected), "%g", v);
        EXPECT_EQ(dtostr(v, LsCLocale), expected) << expected;
    }
    // Values of every magnitude, with a fixed seed.
    std::mt19937_64 random(1234);
    for (int i = 0; i < 20000; ++i) {
        // Random bits taken as a double spread over the whole range of exponents, and may also
        // form infinities, NaNs and denormals.
        const uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof(v));
        char expected[32];
        std::snprintf(expected, sizeof(expected), "%g", v);
        ASSERT_EQ(dtostr(v, LsCLocale), expected) << expected;
    }
}

TEST(Convert, NumberConversionsLeaveOtherThreadsLocaleAlone) {
    // A locale with a decimal comma on this thread must survive conversions
    // made by other threads, and conversions here must ignore it.
    locale_t comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    // The German locale may not be installed. The fallback may lack a decimal comma, so the test
    // records what snprintf prints now and compares with that, not with "0,5".
    if (comma == static_cast<locale_t>(0)) {
        comma = newlocale(LC_NUMERIC_MASK, "C.UTF-8", static_cast<locale_t>(0));
    }
    ASSERT_NE(comma, static_cast<locale_t>(0));
    // uselocale changes the calling thread only and returns the former locale, which is put back
    // at the end.
    const locale_t before = uselocale(comma);
    char mine[32];
    std::snprintf(mine, sizeof(mine), "%g", 0.5);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 2000; ++i) {
                ASSERT_EQ(dtostr(0.25, LsCLocale), "0.25");
                ASSERT_EQ(strtod(lit("1.5"), LsCLocale), 1.5);
                // Enters and leaves the user's locale at once, to provoke interference with the
                // other threads.
                ScopedLocale user(LsUserLocale);
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        char now[32];
        std::snprintf(now, sizeof(now), "%g", 0.5);
        ASSERT_STREQ(now, mine);
        ASSERT_EQ(dtostr(0.5, LsCLocale), "0.5");
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // Passing 0 asks for the current locale without changing it.
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), comma);
    // The locale must be out of use before it is freed.
    uselocale(before);
    freelocale(comma);
}

TEST(Convert, UnsupportedLocaleSettingKeepsTheLocale) {
    const locale_t before = uselocale(static_cast<locale_t>(0));
    {
        // 7 is not a known setting, so the scope must neither switch the locale on entry nor
        // disturb it on exit.
        ScopedLocale bad(7);
        EXPECT_EQ(uselocale(static_cast<locale_t>(0)), before);
    }
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), before);
}

TEST(Convert, TextToInt) {
    struct Case {
        const char* text;
        int expected;
    };
    // Leading white space is skipped, one sign is taken, and reading stops at the first character
    // that is no digit, so "0x10" gives 0. Values out of range end at the nearest limit of int.
    const Case cases[] = {
        {"42", 42},
        {"  -17xyz", -17},
        {"+8", 8},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"12 34", 12},
        {"\t\n 7", 7},
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483647 - 1},
        {"0x10", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strtoi(lit(c.text)), c.expected) << c.text;
        EXPECT_EQ(strtoi(std::string(c.text)), c.expected) << c.text;
    }
    const String whole("123456", MrmCopy);
    // This part covers "23" but "456" follows in the same buffer; reading past its length would
    // give 23456.
    EXPECT_EQ(strtoi(String(whole, 1, 2)), 23);
    EXPECT_EQ(strtoi("123456", 3), 123);
    EXPECT_EQ(strtoi("12", 10), 12);
    // A length of zero or less reads nothing.
    EXPECT_EQ(strtoi("12", 0), 0);
    EXPECT_EQ(strtoi("12", -4), 0);
    // A length of 50 is refused with -1, which a caller cannot tell from the parsed number -1.
    EXPECT_EQ(strtoi("1", 50), -1);
    // Only the length of 3 ends this text.
    const char unterminated[3] = {'9', '8', '7'};
    EXPECT_EQ(strtoi(unterminated, 3), 987);
}

TEST(Convert, TextToUnsigned64) {
    struct Case {
        const char* text;
        int radix;
        unsigned long long expected;
    };
    // Parsing does not stop at odd characters. In "1-1" the dash acts as a zero digit: 1, 10, 101.
    // A digit too large for the radix wipes what came before, so "19" in radix 8 ends at 0 and
    // "91" at 1. One more than the largest 64-bit value gives 0.
    const Case cases[] = {
        {"ff", 16, 255},
        {"FF", 16, 255},
        {"1-1", 10, 101},
        {"19", 8, 0},
        {"91", 8, 1},
        {"", 10, 0},
        {"zz", 36, 35 * 36 + 35},
        {"18446744073709551615", 10, 18446744073709551615ull},
        {"18446744073709551616", 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strtoui64(lit(c.text), c.radix), c.expected) << c.text;
    }
}

TEST(Convert, TextToDoubleFractionAndBool) {
    EXPECT_EQ(strtod(lit("2.5"), LsCLocale), 2.5);
    EXPECT_EQ(strtod(std::string(" -1e3x"), LsCLocale), -1000.0);
    EXPECT_EQ(strtod(lit("x"), LsCLocale), 0.0);
    EXPECT_EQ(strtod(lit(""), LsCLocale), 0.0);
    // Overflow gives HUGE_VAL, as in the C library.
    EXPECT_EQ(strtod(lit("1e999"), LsCLocale), HUGE_VAL);
    // Hexadecimal floats are understood: 1 times 2 to the power 3.
    EXPECT_EQ(strtod(lit("0x1p3"), LsCLocale), 8.0);
    const String whole("3.25;7", MrmCopy);
    // The part ends after "3.2", so the 5 behind it must not be read.
    EXPECT_EQ(strtod(String(whole, 0, 3), LsCLocale), 3.2);

    struct Fraction {
        const char* text;
        double expected;
    };
    // Both sides of the slash must be numbers and the denominator not zero; otherwise the result
    // is 0. A plain "250" has no slash and gives 0 as well.
    const Fraction fractions[] = {{"1/250", 0.004}, {"250", 0.0},  {"0/5", 0.0},  {"1/0", 0.0},
                                  {"3/", 0.0},      {"/4", 0.0},   {"10/4", 2.5}, {"", 0.0},
                                  {"1/x", 0.0},     {"-1/2", -0.5}};
    for (const Fraction& f : fractions) {
        EXPECT_DOUBLE_EQ(frstrtod(f.text), f.expected) << f.text;
    }

    for (const char* yes : {"true", "TRUE", "True", "1"}) {
        EXPECT_TRUE(strtob(yes)) << yes;
    }
    // The whole text has to match, so a prefix, a longer word or a leading space counts as false.
    for (const char* no : {"false", "0", "", "yes", "truex", "tru", " 1", "11"}) {
        EXPECT_FALSE(strtob(no)) << no;
    }
}

TEST(Convert, FileUrls) {
    struct Case {
        const char* url;
        const char* path;
    };
    const Case cases[] = {
        {"file:///tmp/a", "/tmp/a"}, {"file://host/a", ""}, {"file:///", "/"}, {"file:///x", "/x"},
        {"FILE:///x", ""},           {"file:/", ""},        {"", ""},          {"http:///x", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(urlToLocalPath(lit(c.url)), c.path) << c.url;
    }
    EXPECT_EQ(localPathToUrl(lit("/tmp/a")), "file:///tmp/a");
    // A relative path gets the missing slash, so converting it back yields "/rel/a" and not the
    // original.
    EXPECT_EQ(localPathToUrl(lit("rel/a")), "file:///rel/a");
    EXPECT_TRUE(localPathToUrl(String()).empty());
}

TEST(Convert, SplitAndJoin) {
    const String text("a,,b,", MrmCopy);
    const std::list<String> pieces = split(text, lit(","));
    // Neighbouring separators and one at the end produce empty pieces, so three commas give four
    // pieces.
    const std::vector<String> expected = {lit("a"), lit(""), lit("b"), lit("")};
    EXPECT_EQ(std::vector<String>(pieces.begin(), pieces.end()), expected);
    // The first piece points into the source text, so splitting did not copy it.
    EXPECT_EQ(pieces.front().data(), text.data());
    EXPECT_EQ(split(String(), lit(",")).size(), 1u);
    // Matching runs from the left: the pieces are "a", "b" and ":c".
    EXPECT_EQ(split(lit("a::b:::c"), lit("::")).size(), 3u);
    // An empty separator never matches, and the text stays in one piece.
    EXPECT_EQ(split(lit("abc"), String()).size(), 1u);

    // The text is 1, 0, 2. Zero is an ordinary element here and serves as the separator.
    const FastString<unsigned int> cps = FastString<unsigned int>(1, 1u) + 0u + 2u;
    EXPECT_EQ(split(cps, FastString<unsigned int>(1, 0u)).size(), 2u);

    EXPECT_EQ(join(expected, lit("-")), "a--b-");
    EXPECT_TRUE(join({}, lit("-")).empty());
    // This cuts at the first separator, whereas the rsplit form below cuts at the last; without a
    // separator both return the whole text.
    EXPECT_EQ(splitStrRel2Sep(lit("key=value=x"), lit("=")), "key");
    EXPECT_EQ(splitStrRel2Sep(lit("plain"), lit("=")), "plain");
    EXPECT_EQ(rsplitStrRel2Sep(lit("a/b/c"), '/'), "a/b");
    EXPECT_EQ(rsplitStrRel2Sep(lit("/a"), '/'), "");
    EXPECT_EQ(rsplitStrRel2Sep(lit("abc"), '/'), "abc");
}

TEST(Convert, Escapes) {
    // The flag chooses how a space is written: "+" when false, "%20" when true. Bytes outside
    // ASCII are escaped one by one.
    EXPECT_EQ(urlEncode(lit("a b/\xC3\xA9"), false), "a+b%2F%C3%A9");
    EXPECT_EQ(urlEncode(lit("a b"), true), "a%20b");
    EXPECT_EQ(urlEncode(lit("-._~AZaz09"), true), "-._~AZaz09");
    // 0xFF has to be handled as an unsigned byte, as a negative char would not give two proper hex
    // digits.
    EXPECT_EQ(urlEncode(String("\x01\xFF", 2, MrmCopy), true), "%01%FF");
    EXPECT_EQ(xmlEncode("<a href=\"x\">&'</a>"),
              "&lt;a href=&quot;x&quot;&gt;&amp;&apos;&lt;/a&gt;");
    EXPECT_EQ(xmlEncode(""), "");
}

TEST(Base64, Encode) {
    const unsigned char abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(base64Encode(abc, 3), "YWJj");
    // Two bytes are 16 bits, which need three characters of 6 bits; one "=" fills the group of
    // four.
    EXPECT_EQ(base64Encode(abc, 2), "YWI=");
    EXPECT_EQ(base64Encode(abc, 1), "YQ==");
    EXPECT_TRUE(base64Encode(abc, 0).empty());
    // These bytes produce "/" and "+", the two characters of the alphabet that are neither letters
    // nor digits.
    const unsigned char all[] = {0x00, 0xFF, 0xFE, 0x10};
    EXPECT_EQ(base64Encode(all, 4), "AP/+EA==");
}

TEST(Base64, DecodeTable) {
    struct Case {
        const char* text;
        bool ok;
        const char* bytes;
        size_t size;
    };
    // Padding may be left out. A single "Y" carries only 6 bits, too few for a byte, and decodes
    // to nothing without being an error. Spaces, line ends and other characters outside the
    // alphabet make decoding fail.
    const Case cases[] = {
        {"YWJj", true, "abc", 3},
        {"YWI=", true, "ab", 2},
        {"YWI", true, "ab", 2},
        {"YQ==", true, "a", 1},
        {"YQ", true, "a", 1},
        {"Y", true, "", 0},
        {"", true, "", 0},
        {"AP/+EA==", true, "\x00\xFF\xFE\x10", 4},
        {"YW J", false, "", 0},
        {"YWJj\n", false, "", 0},
        {"YW\xC3\xA9", false, "", 0},
        {"YWJjZA", true, "abcd", 4},
        {"YWJj*A==", false, "", 0},
    };
    for (const Case& c : cases) {
        // Starts with known text to show that a failed decoding leaves the result alone.
        String result("unchanged", MrmStatic);
        EXPECT_EQ(base64Decode(lit(c.text), result), c.ok) << c.text;
        if (c.ok) {
            // The size is passed because one expected value begins with a zero byte.
            EXPECT_EQ(result, String(c.bytes, c.size, MrmBorrow)) << c.text;
        } else {
            EXPECT_EQ(result, "unchanged") << c.text;
        }
    }
}

TEST(Base64, DecodeIntoABufferNeverWritesPastItsSize) {
    size_t size = 0;
    // A null buffer with size 0 only asks for the size: eight characters give 6 bytes.
    ASSERT_TRUE(base64Decode(lit("YWJjZGVm"), nullptr, &size));
    EXPECT_EQ(size, 6u);
    unsigned char out[8];
    std::memset(out, '#', sizeof(out));
    // A buffer that is too small is no error: the first 4 of 6 bytes are written and the size
    // reports 4.
    size = 4;
    ASSERT_TRUE(base64Decode(lit("YWJjZGVm"), out, &size));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::memcmp(out, "abcd####", 8), 0);

    EXPECT_FALSE(base64Decode(lit("YWJj"), nullptr, nullptr));
    size = 3;
    // A null buffer is accepted only together with size 0.
    EXPECT_FALSE(base64Decode(lit("YWJj"), nullptr, &size));

    std::memset(out, '#', sizeof(out));
    size = 8;
    EXPECT_FALSE(base64Decode(lit("YWJj?GVm"), out, &size));
    // Unlike the string form, this one writes as it goes: the first group is already stored when
    // "?" ends the decoding.
    EXPECT_EQ(std::memcmp(out, "abc#", 4), 0);
}
