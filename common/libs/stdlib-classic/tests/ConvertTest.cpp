/*
 * Checks the conversions between text and numbers, URLs, lists, Base64 and XML, with the edge
 * cases written out as literal results. Bad input mostly gives a fallback value instead of an
 * exception, so some cases also collect the log to see that an assertion was reported. The locale
 * cases need a locale with a decimal comma: their fixture compiles one into a temporary folder,
 * selects it through the environment and skips the case if that does not work. There a second
 * thread prints numbers at the same time, to show that a conversion does not change the locale for
 * others.
 */
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <sys/wait.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <climits>
#include <cstdio>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/text/Convert.h"

namespace {

using lumo::text::FastString;
namespace text = lumo::text;

// Plain strings in a vector can be compared with a literal list, and the test library prints them
// readably on failure.
std::vector<std::string> pieces(const std::list<FastString<char>>& list) {
    std::vector<std::string> out;
    for (const FastString<char>& piece : list) {
        out.push_back(piece.str());
    }
    return out;
}

TEST(ConvertTest, IntegersToText) {
    // The sign is written in front of the magnitude in every radix, so this is "-FF" and not a
    // two's complement pattern.
    EXPECT_EQ(text::itostr(-255, 16).str(), "-FF");
    EXPECT_EQ(text::itostr(0, 2).str(), "0");
    // The smallest value has no positive counterpart in its own type, so simply negating it before
    // taking the digits would overflow.
    EXPECT_EQ(text::itostr(LLONG_MIN, 10).str(), "-9223372036854775808");
    EXPECT_EQ(text::itostr(INT_MIN, 10).str(), "-2147483648");
    EXPECT_EQ(text::itostr(ULLONG_MAX, 16).str(), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(text::itostr(35u, 36).str(), "Z");
    EXPECT_EQ(text::ptostr(nullptr).str(), "0x0");
    EXPECT_EQ(text::ptostr(reinterpret_cast<void*>(0xABC)).str(), "0xABC");
}

TEST(ConvertTest, TextToNumbers) {
    EXPECT_EQ(text::strtoi(FastString<char>("  -42abc")), -42);
    EXPECT_EQ(text::strtoi(std::string("x")), 0);
    EXPECT_EQ(text::strtoi("123456", 3), 123);
    // The length 50 is refused with -1, which a caller cannot tell from a text that really says
    // -1.
    EXPECT_EQ(text::strtoi("123456", 50), -1);
    // A substring is terminated before atoi sees it.
    FastString<char> digits("12345");
    // Offset 1 and length 2 select "23"; running on to the end of the shared text would give 2345.
    EXPECT_EQ(text::strtoi(FastString<char>(digits, 1, 2)), 23);

    CollectingLogWriter log;
    EXPECT_EQ(text::strtoui64(FastString<char>("ff"), 16), 255u);
    // A space holds a place like a zero digit: the total goes 1, 10, 101. Skipping it would give
    // 11.
    EXPECT_EQ(text::strtoui64(FastString<char>("1 1"), 10), 101u);
    EXPECT_EQ(text::strtoui64(FastString<char>("18446744073709551615"), 10), ULLONG_MAX);
    EXPECT_TRUE(log.lines.empty());
    // A digit outside the radix throws away what was read so far, so "1g" ends at 0. Reading then
    // goes on, which is why "g1" below still gives 1.
    EXPECT_EQ(text::strtoui64(FastString<char>("1g"), 16), 0u);
    EXPECT_TRUE(log.contains("\"digit >= 0 && digit < radix\""));
    EXPECT_EQ(text::strtoui64(FastString<char>("g1"), 16), 1u);

    EXPECT_DOUBLE_EQ(text::frstrtod("1/250"), 0.004);
    EXPECT_DOUBLE_EQ(text::frstrtod("10/1"), 10.0);
    // A zero numerator, a zero denominator and a missing slash all give 0, so a caller never gets
    // infinity from "5/0".
    for (const char* zero : {"0/5", "5/0", "5"}) {
        EXPECT_EQ(text::frstrtod(zero), 0.0) << zero;
    }
    for (const char* yes : {"TRUE", "true", "1"}) {
        EXPECT_TRUE(text::strtob(yes)) << yes;
    }
    // Words such as "yes" and "on" count as false, and so does the empty text; nothing reports
    // them as invalid.
    for (const char* no : {"yes", "on", "0", "false", ""}) {
        EXPECT_FALSE(text::strtob(no)) << no;
    }
}

TEST(ConvertTest, DoublesInTheCLocaleKeepSixDigits) {
    // Six significant digits are kept: 1234567 is rounded to 1.23457 and needs an exponent.
    EXPECT_EQ(text::dtostr(1234567.0, text::LOCALE_C).str(), "1.23457e+06");
    EXPECT_EQ(text::dtostr(0.1, text::LOCALE_C).str(), "0.1");
    EXPECT_EQ(text::dtostr(0.5, text::LOCALE_C).str(), "0.5");
    EXPECT_DOUBLE_EQ(text::strtod(FastString<char>("2.5x"), text::LOCALE_C), 2.5);
    // Text without a number gives 0, which looks the same as a real zero.
    EXPECT_EQ(text::strtod(std::string("none"), text::LOCALE_C), 0.0);
}

TEST(ConvertTest, UnsupportedLocaleSettingAssertsAndLeavesTheLocale) {
    CollectingLogWriter log;
    // The value 7 is no known setting. The conversion reports that and still produces text in the
    // locale already in effect.
    EXPECT_EQ(text::dtostr(0.5, 7).str(), "0.5");
    EXPECT_TRUE(log.contains("Unsupported locale setting: '%*'"));
}

// A user locale with a decimal comma, compiled into a temporary folder. The C
// library keeps a little memory for good when it loads a locale from LOCPATH;
// the leak check is paused for this thread meanwhile.
class UserLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        __lsan_disable();
#endif
        std::string command =
            "localedef -i de_DE -f UTF-8 " + folder.path() + "/de_DE.UTF-8 >/dev/null 2>&1";
        int status = std::system(command.c_str());
        // localedef exits with 1 when it only had warnings and still wrote the locale; higher
        // values, including the shell's 127 for a missing command, mean there is nothing to load.
        if (status == -1 || WEXITSTATUS(status) > 1) {
            GTEST_SKIP() << "localedef cannot build de_DE";
        }
        // The value is copied before setenv runs, because that call may invalidate the pointer
        // getenv returned.
        saved = getenv("LC_ALL") ? getenv("LC_ALL") : "";
        setenv("LOCPATH", folder.path().c_str(), 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        // An empty name makes newlocale follow the environment just set, so this tries the same
        // lookup that the user's locale needs.
        locale_t probe = newlocale(LC_ALL_MASK, "", nullptr);
        if (!probe) {
            GTEST_SKIP() << "de_DE did not load";
        }
        freelocale(probe);
    }
    void TearDown() override {
#ifdef __SANITIZE_ADDRESS__
        // TearDown also runs when SetUp skipped the test, so the pause of the leak check is ended
        // on that path too.
        __lsan_enable();
#endif
        unsetenv("LOCPATH");
        if (saved.empty()) {
            unsetenv("LC_ALL");
        } else {
            setenv("LC_ALL", saved.c_str(), 1);
        }
    }

    TempFolder folder;
    std::string saved;
};

TEST_F(UserLocaleTest, DecimalCommaOnlyForTheCallingThread) {
    EXPECT_EQ(text::dtostr(0.5, text::LOCALE_USER).str(), "0,5");
    EXPECT_DOUBLE_EQ(text::strtod(FastString<char>("0,25"), text::LOCALE_USER), 0.25);
    EXPECT_EQ(text::dtostr(0.5, text::LOCALE_C).str(), "0.5");
    // The process locale is never switched, so other threads keep printing
    // with a full stop while this one converts in the user's locale.
    bool otherThreadSawComma = false;
    std::thread other([&] {
        for (int i = 0; i < 2000; ++i) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%g", 0.5);
            // Only this thread writes the flag, and the main thread reads it after join, so it
            // needs no lock.
            otherThreadSawComma |= std::string(buffer) != "0.5";
        }
    });
    // These conversions run while the other thread is printing; a switch of the process locale in
    // here could show up there as "0,5".
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(text::dtostr(0.5, text::LOCALE_USER).str(), "0,5");
    }
    other.join();
    EXPECT_FALSE(otherThreadSawComma);
    // A null argument only asks for the current process locale; it must still be the "C" that a
    // program starts with.
    EXPECT_STREQ(setlocale(LC_ALL, nullptr), "C");
}

TEST(ConvertTest, Urls) {
    EXPECT_EQ(text::urlToLocalPath(FastString<char>("file:///")).str(), "/");
    EXPECT_EQ(text::urlToLocalPath(FastString<char>("file:///a/b")).str(), "/a/b");
    // A host between the second and third slash is refused with an empty result, and so is the
    // scheme in capitals below.
    EXPECT_EQ(text::urlToLocalPath(FastString<char>("file://host/x")).str(), "");
    EXPECT_EQ(text::urlToLocalPath(FastString<char>("FILE:///x")).str(), "");
    // The space is left as it is, since this does no escaping. The relative path below gets the
    // missing leading slash.
    EXPECT_EQ(text::localPathToUrl(FastString<char>("/a b")).str(), "file:///a b");
    EXPECT_EQ(text::localPathToUrl(FastString<char>("a")).str(), "file:///a");
    EXPECT_EQ(text::localPathToUrl(FastString<char>()).str(), "");
    // The flag chooses how a space is written, '+' for false and "%20" for true; the other
    // characters are treated alike.
    EXPECT_EQ(text::urlEncode(FastString<char>("a b&~"), false).str(), "a+b%26~");
    EXPECT_EQ(text::urlEncode(FastString<char>("a b&~"), true).str(), "a%20b%26~");
    // The byte C3 is negative where char is signed, so it has to be taken as unsigned to give
    // exactly two hex digits.
    EXPECT_EQ(text::urlEncode(FastString<char>("\xC3-._"), true).str(), "%C3-._");
}

TEST(ConvertTest, SplitJoinAndTrim) {
    // Neighbouring separators and one at the end each give an empty piece, so the result has one
    // piece more than there are separators; empty text gives one empty piece.
    EXPECT_EQ(pieces(text::split(FastString<char>("a,,b,"), FastString<char>(","))),
              (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(pieces(text::split(FastString<char>(""), FastString<char>(","))),
              (std::vector<std::string>{""}));
    EXPECT_EQ(pieces(text::split(FastString<char>("a::b"), FastString<char>("::"))),
              (std::vector<std::string>{"a", "b"}));
    // There are no literals for this character type, so the texts are arrays that end in a zero
    // element.
    const unsigned int wide[] = {'x', '-', 'y', 0};
    const unsigned int dash[] = {'-', 0};
    EXPECT_EQ(text::split(FastString<unsigned int>(wide), FastString<unsigned int>(dash)).size(),
              2u);

    EXPECT_EQ(text::join({}, FastString<char>(",")).str(), "");
    EXPECT_EQ(text::join({FastString<char>("a"), FastString<char>(""), FastString<char>("c")},
                         FastString<char>(", "))
                  .str(),
              "a, , c");
    // The text is cut at the last separator, which is dropped too; without a separator the text
    // comes back whole.
    EXPECT_EQ(text::rsplitStrRel2Sep(FastString<char>("a/b/c"), '/').str(), "a/b");
    EXPECT_EQ(text::rsplitStrRel2Sep(FastString<char>("/a"), '/').str(), "");
    EXPECT_EQ(text::rsplitStrRel2Sep(FastString<char>("abc"), '/').str(), "abc");

    EXPECT_EQ(text::trim(FastString<char>(" \tx \t")).str(), "x");
    // Only spaces and tabs are trimmed, so a line end stays.
    EXPECT_EQ(text::trim(FastString<char>("\n")).str(), "\n");
    EXPECT_EQ(text::trim(FastString<char>(" \t ")).str(), "");
}

TEST(ConvertTest, Base64) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>("abc");
    EXPECT_EQ(text::base64Encode(bytes, 3).str(), "YWJj");
    // Three bytes make four characters; two bytes leave one '=' of padding and one byte leaves
    // two.
    EXPECT_EQ(text::base64Encode(bytes, 2).str(), "YWI=");
    EXPECT_EQ(text::base64Encode(bytes, 1).str(), "YQ==");
    EXPECT_EQ(text::base64Encode(bytes, 0).str(), "");

    unsigned char buffer[8] = {};
    unsigned long size = sizeof buffer;
    EXPECT_TRUE(text::base64Decode(FastString<char>("YWI="), buffer, &size));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2), "ab");
    // On a real decode the size stays at the buffer's capacity of 8, although two bytes were
    // written, so it does not tell the decoded length.
    EXPECT_EQ(size, sizeof buffer);
    unsigned long query = 0;
    // A null buffer with a size of 0 asks for the length: "YQ==" needs one byte. Missing padding
    // is accepted too, as the next query shows.
    EXPECT_TRUE(text::base64Decode(FastString<char>("YQ=="), nullptr, &query));
    EXPECT_EQ(query, 1u);
    query = 0;
    EXPECT_TRUE(text::base64Decode(FastString<char>("YWI"), nullptr, &query));
    EXPECT_EQ(query, 2u);
    EXPECT_FALSE(text::base64Decode(FastString<char>("YW!="), buffer, &size));
    EXPECT_FALSE(text::base64Decode(FastString<char>("YWI="), buffer, nullptr));
    EXPECT_FALSE(text::base64Decode(FastString<char>("YWI="), nullptr, &size));

    FastString<char> decoded("unchanged");
    EXPECT_TRUE(text::base64Decode(FastString<char>("YWI"), decoded));
    EXPECT_EQ(decoded.str(), "ab");
    // The failed decode must leave the earlier result in place, so the target may only be changed
    // once the input has been accepted.
    EXPECT_FALSE(text::base64Decode(FastString<char>("Y!=="), decoded));
    EXPECT_EQ(decoded.str(), "ab");
    const unsigned char withNul[] = {0, 'x', 0};
    ASSERT_TRUE(text::base64Decode(text::base64Encode(withNul, 3), decoded));
    // The expected string is built with an explicit length, because the zero byte at its start
    // would otherwise end it at once.
    EXPECT_EQ(decoded.str(), std::string("\0x\0", 3));
}

TEST(ConvertTest, XmlEncodeAndEllipsis) {
    EXPECT_EQ(text::xmlEncode("a<b & \"c\" 'd'>"), "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;");
    EXPECT_EQ(text::ellipsis().str(), "\xE2\x80\xA6");
    EXPECT_EQ(text::normalizeEllipsis(FastString<char>("wait...")).str(), "wait\xE2\x80\xA6");
    // Dots are taken in threes from the left, so of four the last one stays, and six below give
    // two ellipses.
    EXPECT_EQ(text::normalizeEllipsis(FastString<char>("a....b")).str(), "a\xE2\x80\xA6.b");
    EXPECT_EQ(text::normalizeEllipsis(FastString<char>("......")).str(),
              "\xE2\x80\xA6\xE2\x80\xA6");
    EXPECT_EQ(text::normalizeEllipsis(FastString<char>("..")).str(), "..");
}

TEST(ConvertTest, ReplaceAllNeverRescansInsertedText) {
    std::string s = "aaa";
    // Each of the three letters is doubled once, giving six. Searching the inserted text again
    // would find another "a" each time and never end.
    replaceAll(s, "a", "aa");
    EXPECT_EQ(s, "aaaaaa");
    std::string t = "x\r\ny";
    replaceAll(t, "\r\n", "\r");
    EXPECT_EQ(t, "x\ry");
}

}  // namespace
