/*
 * Checks which items a ParamWriter puts into a host descriptor: their keys, their exact bytes, and
 * the texts it leaves out. The fixture opens a descriptor on a fake host when it is built, a test
 * writes into it, and Close ends it and hands back the items for comparison. Texts take numbered
 * keys from a running count, so the order of the writes decides the keys a test expects. The last
 * test needs no host and checks how decimal marks are turned into points.
 */
#include "classic/params/ParamWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <locale>
#include <string>

#include "classic/host/testing/FakeHost.h"

namespace {

// Spells a key as its four characters, highest byte first. A zero byte is shown as '0' and so
// looks like the digit, which is why the test for a key without a letter looks at the raw high
// byte.
std::string KeyText(DescriptorKeyID key) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>(key >> shift);
        text += c ? c : '0';
    }
    return text;
}

class ParamWriterTest : public ::testing::Test {
protected:
    ParamWriterTest() : writer(host.WriteProcs(), host.Handles()) { writer.openDescriptor(); }

    const std::vector<FakeHost::Item>& Close() {
        descriptor = writer.closeDescriptor();
        return host.DescriptorItems(descriptor);
    }

    // Must stay above writer: members are built in the order of their declaration, and the
    // writer's constructor takes its procs and handles from the host.
    FakeHost host;
    ParamWriter writer;
    Handle descriptor = nullptr;
};

TEST_F(ParamWriterTest, KeysRunThroughLowerThenUpperCase) {
    for (int i = 0; i < 2001; ++i) {
        writer.writeIntParam("n", i);
    }
    const auto& items = Close();
    ASSERT_EQ(items.size(), 2001u);
    EXPECT_EQ(KeyText(items[0].key), "p000");
    // The number restarts with the letter's case: 0 to 999 give p000 to p999, 1000 to 1999 give
    // P000 to P999. That makes 2000 usable keys, and the text after them is still written.
    EXPECT_EQ(KeyText(items[2].key), "p002");
    EXPECT_EQ(KeyText(items[999].key), "p999");
    EXPECT_EQ(KeyText(items[1000].key), "P000");
    EXPECT_EQ(KeyText(items[1999].key), "P999");
    EXPECT_EQ(items[2000].key >> 24, 0u) << "the 2001st text gets a key nobody reads";
    // The length is passed because the item ends in a zero byte, which a plain literal would lose.
    EXPECT_EQ(items[0].bytes, std::string("int:n=0\0", 8));
    EXPECT_EQ(KeyText(writer.formatValID(1001)), "V001");
}

TEST_F(ParamWriterTest, TextsThatDoNotFitAreSkippedWithoutAKey) {
    struct Case {
        const char* what;
        std::function<void()> write;
        // The count includes the closing zero byte. For the first row it is "int:" 4 + name 240 +
        // "=" 1 + digit 1 + zero 1 = 247.
        int length;  // the Pascal length byte, 0 when skipped
    };
    const wxString name240(240, 'a'), name250(250, 'a'), name249(249, 'a');
    const Case cases[] = {
        {"int, 240-byte name", [&] { writer.writeIntParam(name240, 7); }, 247},
        {"int, 250-byte name", [&] { writer.writeIntParam(name250, 7); }, 0},
        {"int, name fits but the number does not",
         [&] { writer.writeIntParam(name249, -2000000000); }, 0},
        {"string of 248 bytes with its name",
         [&] { writer.writeStringParam(wxString(200, 'n'), wxString(48, 'v')); }, 254},
        {"string of 249 bytes with its name",
         [&] { writer.writeStringParam(wxString(200, 'n'), wxString(49, 'v')); }, 0},
        {"bool true for a", [&] { writer.writeBoolParam("a", true); }, 12},
        {"double of huge magnitude", [&] { writer.writeDoubleParam(name240, 1e300); }, 0},
        {"unknown kind", [&] { writer.writeUnknownParam("ab"); }, 12},
        {"unknown kind, 245-byte name", [&] { writer.writeUnknownParam(wxString(245, 'u')); }, 0},
        {"kind text of a point", [&] { writer.writeKindParam("pt:", "p", "(1,2)"); }, 11},
        {"kind text over the limit",
         [&] { EXPECT_EQ(writer.writeKindParam("pt:", name249, "(123,456)"), -50); }, 0},
    };
    int expectedKey = 0;
    for (const Case& test : cases) {
        test.write();
        if (test.length) {
            ++expectedKey;
        }
        // Asking for the next key does not use it up, so its last digit must equal the count of
        // texts written so far. A skipped text that took a number would put the two out of step.
        EXPECT_EQ(writer.formatParamID() & 0xff, uint32_t('0' + expectedKey % 10)) << test.what;
    }
    const auto& items = Close();
    size_t written = 0;
    for (const Case& test : cases) {
        if (!test.length) {
            continue;
        }
        ASSERT_LT(written, items.size()) << test.what;
        EXPECT_EQ(static_cast<int>(items[written].bytes.size()), test.length) << test.what;
        EXPECT_EQ(items[written].bytes.back(), '\0') << test.what;
        ++written;
    }
    EXPECT_EQ(written, items.size());
    EXPECT_EQ(items.back().bytes, std::string("pt:p=(1,2)\0", 11));
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(ParamWriterTest, DoublesAreWrittenInTheCLocaleWhateverTheUsers) {
    // The locale owns the new facet and deletes it. The old global locale is put back before the
    // checks, so a failed one cannot leave the comma to other tests.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimal));
    writer.writeDoubleParam("d", 0.5);
    writer.writeDoubleParam("d", -3);
    std::locale::global(previous);
    const auto& items = Close();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].bytes, std::string("dbl:d=0.5000\0", 13));
    EXPECT_EQ(items[1].bytes, std::string("dbl:d=-3.0000\0", 14));
}

TEST_F(ParamWriterTest, IntegerAndTextKeysUseNoKeyNumber) {
    writer.writeIntParam(long(ORVANE_FOUR_CC('d', 'R', 'e', 's')), 5104);
    char data[] = "payload";
    writer.writeTextParam(long(ORVANE_FOUR_CC('P', 'r', 'o', 'f')), data, 7);
    // A length of 0 adds no item, which is why three items are expected from four writes. The text
    // written above is stored as its 7 bytes, without a closing zero.
    writer.writeTextParam(long(ORVANE_FOUR_CC('P', 'r', 'o', 'f')), data, 0);
    writer.writeIntParam("x", 1);
    const auto& items = Close();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].integer, 5104);
    EXPECT_EQ(items[1].bytes, "payload");
    EXPECT_EQ(KeyText(items[2].key), "p000");
    EXPECT_EQ(host.LiveHandles(), 1u) << "only the descriptor is left";

    // Without the handle procs a text cannot be written; the call must return quietly and leave
    // the descriptor empty.
    ParamWriter noHandles(host.WriteProcs(), nullptr);
    noHandles.openDescriptor();
    noHandles.writeTextParam(1, data, 7);
    EXPECT_TRUE(host.DescriptorItems(noHandles.closeDescriptor()).empty());
}

// The text is changed in place, and the returned position is where the number ends. An exponent is
// not part of it, so "-0,25e3" leaves "e3". fractionDigits limits how far that position moves, not
// the text: "1,2345" with 2 leaves "45". With 0 the point itself is still passed, and -1 sets no
// limit.
TEST(FixParamStringFloatTest, DecimalMarksBecomePoints) {
    struct Case {
        const char* text;
        bool skipLeading;
        int fractionDigits;
        const char* fixed;
        const char* rest;  // what follows the returned position
    };
    const Case cases[] = {
        {"12,5", false, -1, "12.5", ""},
        {"-0,25e3", false, -1, "-0.25e3", "e3"},
        {"7", false, -1, "7", ""},
        {"x=3,5", true, -1, "x=3.5", ""},
        {"1,2345", false, 2, "1.2345", "45"},
        {"1,25", false, 0, "1.25", "25"},
        {"", true, -1, "", ""},
    };
    for (const Case& test : cases) {
        char text[32];
        std::strcpy(text, test.text);
        const char* end = FixParamStringFloat(text, test.skipLeading, test.fractionDigits);
        EXPECT_STREQ(text, test.fixed) << test.text;
        EXPECT_STREQ(end, test.rest) << test.text;
    }
}

}  // namespace
