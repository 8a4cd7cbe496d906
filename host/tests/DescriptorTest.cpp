#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "host/run/Descriptor.h"
#include "platform/hostapi/Descriptors.h"

namespace orvane::host {
namespace {

DescriptorItem item(std::uint32_t key, std::uint32_t type) {
    DescriptorItem i;
    i.key = key;
    i.type = type;
    return i;
}

TEST(DescriptorText, RoundTripsEveryValueExactly) {
    Descriptor d;
    for (std::int32_t v : {0, -1, 5104, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max()}) {
        d.items.push_back(item(ORVANE_FOUR_CC('d', 'R', 'e', 's'), typeInteger));
        d.items.back().integer = v;
    }
    for (double v : {0.1, -0.0, 1e-310, 2.5, std::numeric_limits<double>::max(), 1.0 / 3}) {
        d.items.push_back(item(ORVANE_FOUR_CC('r', 'a', 't', 'e'), typeFloat));
        d.items.back().real = v;
    }
    for (const char* text : {"", "plain text", "trailing space ", "back\\slash"}) {
        d.items.push_back(item(ORVANE_FOUR_CC('p', '0', '0', '0'), typeChar));
        d.items.back().text = text;
    }
    d.items.push_back(item(ORVANE_FOUR_CC('c', 'o', 'n', 'f'), typeChar));
    d.items.back().text = std::string("nul\0, newline\n, byte \xff", 22);
    d.items.push_back(item(ORVANE_FOUR_CC('L', 'y', 'r', ' '), typeInteger));  // a space in a key
    d.items.push_back(item(ORVANE_FOUR_CC(0, '0', '0', '1'), typeChar));       // a zero byte
    const std::string text = d.format();
    const Descriptor back = Descriptor::parse(text, "t");
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.format(), text);
    EXPECT_TRUE(std::signbit(back.items[6].real));
}

TEST(DescriptorText, IsReadableAndKeepsTheOrder) {
    const Descriptor d = Descriptor::parse(
        "# recorded\n\ndRes long 5104\nname TEXT Marlow (MLW2)\nLyr\\x20 long 3\np000 TEXT\n", "t");
    ASSERT_EQ(d.items.size(), 4u);
    EXPECT_EQ(d.items[0].integer, 5104);
    EXPECT_EQ(d.items[1].text, "Marlow (MLW2)");
    EXPECT_EQ(d.items[2].key, ORVANE_FOUR_CC('L', 'y', 'r', ' '));
    EXPECT_EQ(d.items[3].text, "");
}

TEST(DescriptorText, RefusesMalformedLinesNamingThem) {
    const char* broken[] = {
        "dRes",                      // no type
        "dRe long 1",                // three-character key
        "dRes long",                 // no integer
        "dRes long 12abc",           // trailing characters
        "dRes long 2147483648",      // beyond 32 bits
        "rate doub x",               // not a number
        "name TEXT bad \\q escape",  // unknown escape
        "name TEXT cut \\x4",        // short escape
        "name blob 1",               // unknown type
        "name TEXT tab\there",       // raw control character
    };
    for (const char* line : broken) {
        try {
            Descriptor::parse(std::string("okay long 1\n") + line + "\n", "settings.txt");
            ADD_FAILURE() << line;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("settings.txt:2: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace orvane::host
