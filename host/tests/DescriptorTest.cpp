/*
 * Checks the text form of descriptors by going through it in both directions: values built in
 * memory are formatted and parsed back, and hand-written text is parsed and formatted again. Round
 * trips compare the values and also the text, so a second pass must change nothing. Malformed text
 * has to raise an exception whose message starts with the source name and the line number. The
 * helpers build single items, a descriptor covering the types, and deeply nested text for the
 * depth limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "host/run/Descriptor.h"
#include "host/run/StringIds.h"
#include "platform/hostapi/ActionSuites.h"

namespace orvane::host {
namespace {

// Sets the key and type and leaves the rest at its defaults. The tests append the result and then
// fill in the field that belongs to the type through back().
DescriptorItem item(std::uint32_t key, std::uint32_t type) {
    DescriptorItem i;
    i.key = key;
    i.type = type;
    return i;
}

TEST(DescriptorText, RoundTripsEveryValueExactly) {
    Descriptor d;
    // Includes both ends of the 32-bit range, where a parser that reads the digits before applying
    // the sign would overflow on the minimum.
    for (std::int32_t v : {0, -1, 5104, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max()}) {
        d.items.push_back(item(ORVANE_FOUR_CC('d', 'R', 'e', 's'), typeInteger));
        d.items.back().integer = v;
    }
    // Values that are easily lost in text: 0.1 and 1/3 have no exact binary form and need up to 17
    // digits, 1e-310 is below the normal range of a double, and -0.0 has a sign but no size.
    for (double v : {0.1, -0.0, 1e-310, 2.5, std::numeric_limits<double>::max(), 1.0 / 3}) {
        d.items.push_back(item(ORVANE_FOUR_CC('r', 'a', 't', 'e'), typeFloat));
        d.items.back().real = v;
    }
    // The empty text and the trailing space would be lost if the parser trimmed or skipped them,
    // and the backslash is the escape character itself.
    for (const char* text : {"", "plain text", "trailing space ", "back\\slash"}) {
        d.items.push_back(item(ORVANE_FOUR_CC('p', '0', '0', '0'), typeChar));
        d.items.back().text = text;
    }
    d.items.push_back(item(ORVANE_FOUR_CC('c', 'o', 'n', 'f'), typeChar));
    // The length of 22 is given because the text has a zero byte as its fourth character, where a
    // plain literal would end. It must be kept in step with the literal.
    d.items.back().text = std::string("nul\0, newline\n, byte \xff", 22);
    d.items.push_back(item(ORVANE_FOUR_CC('L', 'y', 'r', ' '), typeInteger));  // a space in a key
    d.items.push_back(item(ORVANE_FOUR_CC(0, '0', '0', '1'), typeChar));       // a zero byte
    const std::string text = d.format();
    const Descriptor back = Descriptor::parse(text, "t");
    EXPECT_EQ(back, d);
    // Formatting the parsed copy must give the same text again, which also shows differences that
    // the comparison of values may not see.
    EXPECT_EQ(back.format(), text);
    // Needed because -0.0 == 0.0 is true for doubles. Item 6 is the second of the real numbers,
    // after five integers and 0.1.
    EXPECT_TRUE(std::signbit(back.items[6].real));
}

TEST(DescriptorText, IsReadableAndKeepsTheOrder) {
    const Descriptor d = Descriptor::parse(
        "# recorded\n\ndRes long 5104\nname TEXT Marlow (MLW2)\nLyr\\x20 long 3\np000 TEXT\n", "t");
    // Comment and empty lines make no items, so four remain. The count is asserted because the
    // checks below index the items.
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
            // Reached when parse returned without throwing, which means that the broken line was
            // accepted.
            ADD_FAILURE() << line;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match at the start alone, so this tests for a prefix; the
            // wording after it is left open.
            EXPECT_EQ(std::string(e.what()).rfind("settings.txt:2: ", 0), 0u) << e.what();
        }
    }
}

// One key of every type, nested values inside nested values, string identifiers and every
// byte that needs escaping.
Descriptor everyType() {
    // An identifier made from a string, holding a quote, a backslash, a tab and bytes outside
    // ASCII. It is used below both as a key and as a class, so it must be written correctly in
    // either place.
    const std::uint32_t quoted = typeIdOfString("with \"quote\" \\ and\tbytes \xc3\xa9");
    std::string allBytes;
    // The counter is an int, since an 8-bit one could not reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c) {
        allBytes += static_cast<char>(c);
    }
    // Used twice, as an object inside the list and as the object under "bounds", so the same
    // content is written at two depths.
    Descriptor inner;
    inner.items.push_back(item(ORVANE_FOUR_CC('T', 'o', 'p', ' '), typeUnitFloat));
    inner.items.back().unit = ORVANE_FOUR_CC('#', 'P', 'x', 'l');
    inner.items.back().real = 1023.7;
    inner.items.push_back(item(quoted, typeBoolean));
    inner.items.back().integer = 1;

    DescriptorItem reference = item(ORVANE_FOUR_CC('n', 'u', 'l', 'l'), typeObjectSpecifier);
    // One element is reused for the different reference forms. It is reset before each, so that a
    // value set for one form, such as the property's identifier, does not linger in the next,
    // where the text may have no place for it.
    ReferenceElement e;
    e.form = formProperty;
    e.desiredClass = ORVANE_FOUR_CC('P', 'r', 'p', 'r');
    e.value = typeIdOfString("smartObject");
    reference.reference.push_back(e);
    e = ReferenceElement();
    e.form = formName;
    e.desiredClass = ORVANE_FOUR_CC('L', 'y', 'r', ' ');
    e.name = "* Orvane * \\ \x01";
    reference.reference.push_back(e);
    e = ReferenceElement();
    e.form = formIndex;
    e.desiredClass = ORVANE_FOUR_CC('D', 'c', 'm', 'n');
    // The largest unsigned 32-bit value, which would turn into -1 if it passed through a signed
    // integer.
    e.value = 4294967295u;
    reference.reference.push_back(e);
    e = ReferenceElement();
    e.form = formOffset;
    e.desiredClass = ORVANE_FOUR_CC('D', 'c', 'm', 'n');
    // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the minimum
    // cannot be written as one int literal.
    e.offset = -2147483647 - 1;
    reference.reference.push_back(e);
    e = ReferenceElement();
    e.form = formEnumerated;
    e.desiredClass = ORVANE_FOUR_CC('L', 'y', 'r', ' ');
    e.enumType = ORVANE_FOUR_CC('O', 'r', 'd', 'n');
    e.value = ORVANE_FOUR_CC('T', 'r', 'g', 't');
    reference.reference.push_back(e);
    e = ReferenceElement();
    e.form = formClass;
    e.desiredClass = ORVANE_FOUR_CC('c', 'a', 'p', 'p');
    reference.reference.push_back(e);
    e = ReferenceElement();
    e.form = formIdentifier;
    e.desiredClass = ORVANE_FOUR_CC('L', 'y', 'r', ' ');
    e.value = 7;
    reference.reference.push_back(e);

    // Items in a list have no key, so they are built with key 0.
    DescriptorItem list = item(typeIdOfString("filesList"), typeValueList);
    list.items.push_back(item(0, typeAlias));
    list.items.back().text = "/tmp/a folder/IMG 1.tif";
    list.items.push_back(item(0, typeValueList));  // an empty list inside the list
    list.items.push_back(item(0, typeObject));
    list.items.back().unit = ORVANE_FOUR_CC('R', 'c', 't', 'n');
    list.items.back().items = inner.items;
    list.items.push_back(reference);
    // The copied reference carries the key it has at the top level. In a list the key is not
    // written, so it has to be cleared or the parsed copy would differ.
    list.items.back().key = 0;

    Descriptor d;
    d.items.push_back(item(ORVANE_FOUR_CC('d', 'R', 'e', 's'), typeInteger));
    d.items.back().integer = -5102;
    d.items.push_back(item(ORVANE_FOUR_CC('E', 'x', 'p', 's'), typeFloat));
    d.items.back().real = -0.0;
    d.items.push_back(item(ORVANE_FOUR_CC('A', 'p', 'l', 'y'), typeBoolean));
    d.items.push_back(item(ORVANE_FOUR_CC('c', 'o', 'n', 'f'), typeChar));
    d.items.back().text = allBytes;
    // An enumeration uses two fields: unit holds its type and value its member. The items below
    // use unit for their class, and the unit number above uses it for its unit.
    d.items.push_back(item(ORVANE_FOUR_CC('M', 'd', ' ', ' '), typeEnumerated));
    d.items.back().unit = ORVANE_FOUR_CC('B', 'l', 'n', 'M');
    d.items.back().value = ORVANE_FOUR_CC('N', 'r', 'm', 'l');
    d.items.push_back(item(ORVANE_FOUR_CC('A', 's', ' ', ' '), typeType));
    d.items.back().unit = ORVANE_FOUR_CC('T', 'I', 'F', 'F');
    d.items.push_back(item(ORVANE_FOUR_CC('G', 'c', 'l', 's'), typeGlobalClass));
    d.items.back().unit = quoted;
    d.items.push_back(item(typeIdOfString("bounds"), typeObject));
    d.items.back().unit = ORVANE_FOUR_CC('R', 'c', 't', 'n');
    d.items.back().items = inner.items;
    d.items.push_back(item(ORVANE_FOUR_CC('G', 'o', 'b', 'j'), typeGlobalObject));
    // A code made of a zero byte, a quote, a backslash and the delete character, none of which can
    // stand unescaped in the text.
    d.items.back().unit = ORVANE_FOUR_CC(0, '"', '\\', 0x7f);
    d.items.push_back(list);
    d.items.push_back(reference);
    d.items.push_back(item(ORVANE_FOUR_CC('F', 'i', 'l', 'R'), typeAlias));
    d.items.back().text = "/tmp/\xe2\x82\xac.tif";
    d.items.push_back(item(ORVANE_FOUR_CC('D', 'a', 't', 'a'), typeRawData));
    // 512 bytes, every byte value twice, so the data also has to survive at more than 256 bytes.
    // The item after it covers data of length zero.
    d.items.back().text = allBytes + allBytes;
    d.items.push_back(item(ORVANE_FOUR_CC('E', 'm', 't', 'y'), typeRawData));
    return d;
}

// Besides the round trip, the text itself must consist of printable ASCII and line breaks,
// whatever bytes the values hold.
TEST(DescriptorText, RoundTripsEveryTypeAndByte) {
    const Descriptor d = everyType();
    const std::string text = d.format();
    const Descriptor back = Descriptor::parse(text, "t");
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.format(), text);
    for (const char c : text) {
        // Plain char may be signed, in which case a byte such as 0xff would be negative and the
        // range test would depend on the platform.
        const auto u = static_cast<unsigned char>(c);
        ASSERT_TRUE(c == '\n' || (u >= ' ' && u <= '~')) << "raw byte " << int(u) << " in the text";
    }
}

// The input has a comment and uneven indentation. The output must drop the comment and indent by
// two spaces per level, so the text is normalised and not merely copied.
TEST(DescriptorText, WritesNestedValuesIndentedAndCodesByName) {
    const Descriptor d = Descriptor::parse(
        "null obj\\x20 {\n"
        "  Enmr Lyr\\x20 Ordn Trgt\n"
        "}\n"
        "\"bounds\" Objc Rctn {\n"
        "    # comments and any indentation are allowed inside\n"
        "  Top\\x20 UntF #Pxl 0.5\n"
        "  \"smartObject\" bool true\n"
        "}\n"
        "list VlLs {\n"
        "  long 3\n"
        "  VlLs {\n"
        "  }\n"
        "}\n",
        "t");
    EXPECT_EQ(d.format(),
              "null obj\\x20 {\n"
              "  Enmr Lyr\\x20 Ordn Trgt\n"
              "}\n"
              "\"bounds\" Objc Rctn {\n"
              "  Top\\x20 UntF #Pxl 0.5\n"
              "  \"smartObject\" bool true\n"
              "}\n"
              "list VlLs {\n"
              "  long 3\n"
              "  VlLs {\n"
              "  }\n"
              "}\n");
    ASSERT_EQ(d.items.size(), 3u);
    // A quoted key stands for the identifier of that string, so it must equal what typeIdOfString
    // returns in the same process.
    EXPECT_EQ(d.items[1].key, typeIdOfString("bounds"));
    EXPECT_EQ(d.items[1].items[1].key, typeIdOfString("smartObject"));
}

TEST(DescriptorText, RefusesMalformedNestedValuesNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"okay long 1\nnull Objc Rctn\n", "t:2: a nested value ends its line with \"{\""},
        {"null Objc Rctn {\n  aaaa long 1\n", "t:2: the text ends inside a nested value"},
        {"}\n", "t:1: \"}\" closes nothing"},
        {"null obj\\x20 {\n  Enmr Lyr\\x20 Ordn\n}\n", "t:2: the enumeration value"},
        {"null obj\\x20 {\n  what Lyr\\x20\n}\n", "t:2: unknown reference form what"},
        {"null obj\\x20 {\n  indx Dcmn -1\n}\n", "t:2: \"-1\" is not a 32-bit integer"},
        {"null obj\\x20 {\n", "t:1: the text ends inside a reference"},
        {"flag bool yes\n", "t:1: a boolean is true or false"},
        {"\"\" long 1\n", "t:1: the key \"\"\"\" is neither"},
        {"Md\\x20\\x20 enum BlnM Nrml extra\n", "t:1: unexpected \"extra\""},
        {"u UntF #Pxl 1\n", "t:1: the key \"u\""},
    };
    for (const Case& c : cases) {
        try {
            Descriptor::parse(c.text, "t");
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// `levels` objects (keyed, each under the key "null") or lists nested inside each other, one
// to a line (unindented: the indentation is optional).
std::string nested(int levels, const char* opening, const char* innermost) {
    // Items of a list have no key, so with lists the key stands on the outermost line alone, while
    // each object needs its own. Two lists with nothing inside give "null VlLs {", "VlLs {", "}"
    // and "}", each on its own line.
    const bool list = std::string(opening) == "VlLs";
    std::string text;
    for (int level = 0; level < levels; ++level) {
        text += std::string(level == 0 || !list ? "null " : "") + opening + " {\n";
    }
    text += innermost;
    for (int level = 0; level < levels; ++level) {
        text += "}\n";
    }
    return text;
}

TEST(DescriptorText, RefusesNestingBeyondTheLimitNamingTheLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string tooDeep = "values nest deeper than 64 levels";
    const Case cases[] = {
        {nested(65, "Objc Rctn", ""), "t:65: " + tooDeep},
        {nested(65, "VlLs", ""), "t:65: " + tooDeep},
        {nested(64, "VlLs", "obj\\x20 {\nClss Dcmn\n}\n"), "t:65: " + tooDeep},
        {nested(20000, "Objc Rctn", ""), "t:65: " + tooDeep},
        {nested(200000, "VlLs", ""), "t:65: " + tooDeep},
    };
    for (const Case& c : cases) {
        try {
            Descriptor::parse(c.text, "t");
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            // The message is a std::string, so this compares the characters and not pointers, and
            // it compares the full message where the tests above look at its start.
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // The deepest nesting allowed reads, writes and reads back the same.
    const Descriptor deepest = Descriptor::parse(nested(64, "Objc Rctn", "leaf long 1\n"), "t");
    // Exactly 64 levels have to work in both directions, which pins the limit from below: one
    // level fewer allowed, in reading or in writing, would fail here.
    EXPECT_EQ(Descriptor::parse(deepest.format(), "t"), deepest);
}

}  // namespace
}  // namespace orvane::host
