/*
 * Feeds broken and unusual XML to the loader and checks what it refuses and what it tolerates.
 * Each refused text goes through expectRefused, which loads it once from a file and once from
 * memory and counts the errors logged. The accepted texts are loaded from memory only.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"

using lumo::xml::XmlDocumentRapid;
typedef XmlDocumentRapid::String String;

namespace {

std::string repeat(const std::string& piece, size_t times) {
    std::string result;
    // Reserving the full size first avoids repeated reallocation for the large inputs, such as
    // 200000 copies of a three-byte tag.
    result.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) {
        result += piece;
    }
    return result;
}

struct BadInput {
    const char* what;
    // A std::string rather than a C string, because some inputs contain zero bytes that must stay
    // part of the text.
    std::string text;
};

// Every input is refused with one logged error, through the file and through memory.
void expectRefused(const BadInput& input) {
    TempFolder folder;
    folder.write("bad.xml", input.text);
    // Capturing starts just before the two loads, so the count below covers one line for each of
    // them.
    LogCapture capture;
    EXPECT_FALSE(XmlDocumentRapid::load(folder.at("bad.xml"), false)) << input.what;
    EXPECT_FALSE(XmlDocumentRapid::loadFromData(String(input.text))) << input.what;
    // ASSERT stops here on a wrong count, so the index below cannot run past an empty list.
    ASSERT_EQ(capture.lines.size(), 2u) << input.what;
    EXPECT_EQ(capture.lines[0].text, "Error parsing data") << input.what;
}

}  // namespace

TEST(XmlBadInput, MalformedTruncatedAndHugeFilesAreRefused) {
    const std::string good = "<root a=\"1\"><child>text &amp; more</child><![CDATA[x]]></root>";
    // Texts with embedded zeros pass their length explicitly, since a plain literal would end at
    // the first zero: "<a>x", the zero and "</a>" make 4 + 1 + 4 = 9 bytes. The nesting cases show
    // that depth is refused even when every tag is closed, as with the 3000 levels around <b/>.
    const BadInput inputs[] = {
        {"truncated in a tag", good.substr(0, 8)},
        {"truncated in a value", good.substr(0, 12)},
        {"truncated in an entity", good.substr(0, 32)},
        {"truncated in CDATA", good.substr(0, good.size() - 8)},
        {"unclosed root", "<root><child/>"},
        {"text after the root", "<a/>trailing"},
        {"attribute without quotes", "<a b=1/>"},
        {"unterminated attribute", "<a b=\"1/>"},
        {"text before root", "text<a/>"},
        {"unterminated comment", "<a/><!-- no end"},
        {"unterminated declaration", "<?xml version=\"1.0\""},
        {"lone angle", "<"},
        {"end tag only", "</a>"},
        {"zero byte inside", std::string("<a>x\0</a>", 9)},
        {"UTF-16 text", std::string("\xFF\xFE<\0a\0/\0>\0", 10)},
        {"deep nesting", repeat("<a>", 200000)},
        {"deep self-closing tail", repeat("<a>", 3000) + "<b/>" + repeat("</a>", 3000)},
        {"huge unclosed value", "<a v=\"" + std::string(4 << 20, 'v')},
    };
    for (const BadInput& input : inputs) {
        expectRefused(input);
    }
}

TEST(XmlBadInput, OddButWellFormedFilesLoad) {
    const char* inputs[] = {
        "<a>caf\xE9</a>",  // Latin-1 bytes pass through as they are
        "<a></b>",         // end tags are not matched against their start tags
        "<a>&unknown;</a>",
    };
    for (const char* text : inputs) {
        EXPECT_TRUE(XmlDocumentRapid::loadFromData(String(text, lumo::text::MrmCopy))) << text;
    }
    // 100000 siblings load although 3000 nested levels are refused, so the loader must not count
    // siblings as depth.
    std::string wide = "<r>" + repeat("<item k=\"v\">t</item>", 100000) + "</r>";
    EXPECT_TRUE(XmlDocumentRapid::loadFromData(String(wide)));
}
