/*
 * Exercises the XML parser and the node tree it builds. Most cases parse a short literal, fetch
 * the root through rootOf and step down with childAt, then compare names, attributes, text and
 * parent links. A failed parse yields a null document and a report on stderr, so those cases
 * capture stderr around the call. The later cases build elements by hand to pin down child
 * ownership, text handling and attribute lookup without the parser.
 */
#include "common/libs/stdlib-classic/LanguageSDK/DOMElement.h"
#include "common/libs/stdlib-classic/LanguageSDK/DOMParser.h"

#include <gtest/gtest.h>

using GUI_Common::DOMAttribute;
using GUI_Common::DOMDocument;
using GUI_Common::DOMElement;
using GUI_Common::DOMNode;
using GUI_Common::DOMParser;

namespace {

// Gives null for a null document, a document with no root and a root that is not an element, so a
// single ASSERT_NE on the result covers a failed parse too.
const DOMElement* rootOf(const std::unique_ptr<DOMDocument>& document) {
    return document ? dynamic_cast<const DOMElement*>(document->getRoot()) : nullptr;
}

// Checks neither the list nor the index. children() is null on an element that never had a child,
// so assert the child count first where it is in doubt. The result points into the tree and is
// valid only while the document lives.
const DOMElement* childAt(const DOMNode* node, std::size_t index) {
    return dynamic_cast<const DOMElement*>((*node->children())[index].get());
}

}  // namespace

TEST(DOMParser, BuildsElementsAttributesAndParents) {
    DOMParser parser;
    auto document = parser.parseString(
        "<?xml version=\"1.0\"?><root xmlns:xsi=\"urn:x\" a=\"1\" b=\"2\">"
        "<child name=\"x\"/><child name=\"y\">text</child><!-- note --><?pi data?></root>");
    const DOMElement* root = rootOf(document);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->nodeName(), "root");
    EXPECT_EQ(root->nodeType(), DOMNode::ELEMENT);
    EXPECT_EQ(root->parentNode(), nullptr);
    ASSERT_NE(root->getAttributes(), nullptr);
    ASSERT_EQ(root->getAttributes()->size(), 3u);
    // Without namespace processing a namespace declaration is an ordinary attribute.
    EXPECT_EQ((*root->getAttributes())[0]->nodeName(), "xmlns:xsi");
    EXPECT_EQ(root->valueOfAttributeNamed("b"), "2");
    EXPECT_EQ((*root->getAttributes())[1]->parentNode(), root);
    // The comment and the processing instruction leave no node behind, so only the two child
    // elements count.
    ASSERT_EQ(root->children()->size(), 2u);
    const DOMElement* second = childAt(root, 1);
    EXPECT_EQ(second->parentNode(), root);
    EXPECT_EQ(second->valueOfAttributeNamed("name"), "y");
    EXPECT_EQ(second->textContent(), "text");
    EXPECT_EQ(childAt(root, 0)->getAttributes()->front()->nodeValue(), "x");
    EXPECT_FALSE(childAt(root, 0)->hasChildren());
    // A missing attribute reads as an empty string, the same as an attribute with an empty value.
    // Only attributeNamed, which returns null, tells the two apart. Names are case-sensitive: "a"
    // exists here, "A" does not.
    EXPECT_EQ(root->valueOfAttributeNamed("missing"), "");
    EXPECT_EQ(root->attributeNamed("A"), nullptr);
}

TEST(DOMParser, CharacterDataDropsTabsAndLineBreaksOnly) {
    struct Case {
        const char* xml;
        const char* text;
    };
    // Spaces survive even where a line break beside them goes, so "one\n  two" keeps its two
    // spaces. Tabs and breaks written as character references vanish as well. Text on both sides
    // of a child element is joined on the parent, giving "beforeafter", while "inner" stays out of
    // it. The last row is multi-byte UTF-8 that must pass through byte for byte.
    const Case cases[] = {
        {"<e>one\n  two</e>", "one  two"},
        {"<e>\n\t\t\n</e>", ""},
        {"<e>   </e>", "   "},
        {"<e>a&amp;b</e>", "a&b"},
        {"<e>a&#10;b&#13;c&#9;d</e>", "abcd"},
        {"<e>before<x>inner</x>after</e>", "beforeafter"},
        {"<e>\xC3\xA4\xE6\x96\xB9</e>", "\xC3\xA4\xE6\x96\xB9"},
    };
    for (const Case& c : cases) {
        DOMParser parser;
        auto document = parser.parseString(c.xml);
        ASSERT_NE(rootOf(document), nullptr) << c.xml;
        EXPECT_EQ(rootOf(document)->textContent(), c.text) << c.xml;
    }
}

TEST(DOMParser, OwnEntitiesAreNotExpandedAndExternalSubsetFails) {
    DOMParser parser;
    // The reference to a declared entity disappears without failing the parse: "a&big;b" becomes
    // "ab", not "aexpandedb".
    auto document = parser.parseString("<!DOCTYPE e [<!ENTITY big \"expanded\">]><e>a&big;b</e>");
    ASSERT_NE(rootOf(document), nullptr);
    EXPECT_EQ(rootOf(document)->textContent(), "ab");

    // The capture only keeps the expected error report out of the test output; its text is
    // dropped. Each capture must be ended before the next one starts.
    testing::internal::CaptureStderr();
    auto external = parser.parseString("<!DOCTYPE e SYSTEM \"e.dtd\"><e/>");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(external, nullptr);
}

TEST(DOMParser, MalformedTextReportsAndParserStaysUsable) {
    DOMParser parser;
    testing::internal::CaptureStderr();
    auto broken = parser.parseString("<a>\n<b></a>");
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(report,
              "parseData - parser error   :mismatched tag\n"
              "parseData - stopped at line:2 column:5 bytes:9\n");

    // Empty input, an unclosed element, bare text, a wrong closing tag and a second root must each
    // give null and some report. The same parser object serves every round and the good document
    // afterwards, so a failure may leave no state behind.
    for (const char* bad : {"", "<a>", "no xml", "<a></b>", "<a/><b/>"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(parser.parseString(bad), nullptr) << bad;
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << bad;
    }
    auto good = parser.parseString("<ok>fine</ok>");
    ASSERT_NE(rootOf(good), nullptr);
    EXPECT_EQ(rootOf(good)->textContent(), "fine");
}

TEST(DOMParser, ParsedDocumentOutlivesParser) {
    std::unique_ptr<DOMDocument> document;
    {
        DOMParser parser;
        // The parser is destroyed at the end of this block, before the tree is read. Nodes that
        // relied on memory owned by the parser would dangle in the checks below.
        document = parser.parseString("<a><b/></a>");
    }
    ASSERT_NE(rootOf(document), nullptr);
    EXPECT_EQ(childAt(document->getRoot(), 0)->nodeName(), "b");
}

TEST(DOMNode, EqualityComparesNamesAttributesAndChildrenButNotText) {
    struct Case {
        const char* left;
        const char* right;
        bool equal;
    };
    // The second row is the surprising one: differing text still counts as equal. Attribute names
    // and values, child names and the number of children all matter.
    const Case cases[] = {
        {"<a x=\"1\"><b/></a>", "<a x=\"1\"><b/></a>", true},
        {"<a>one</a>", "<a>two</a>", true},
        {"<a x=\"1\"><b/></a>", "<a x=\"1\"><c/></a>", false},
        {"<a><b/></a>", "<a><b/><b/></a>", false},
        {"<a/>", "<a x=\"1\"/>", false},
        {"<a x=\"1\"/>", "<a x=\"2\"/>", false},
        {"<a x=\"1\"/>", "<a y=\"1\"/>", false},
        {"<a/>", "<b/>", false},
    };
    for (const Case& c : cases) {
        DOMParser parser;
        auto left = parser.parseString(c.left);
        auto right = parser.parseString(c.right);
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->getRoot()->isEqualToNode(right->getRoot()), c.equal)
            << c.left << " vs " << c.right;
    }
    DOMParser parser;
    auto one = parser.parseString("<a/>");
    EXPECT_TRUE(one->getRoot()->isEqualToNode(one->getRoot()));
    // A node built directly as DOMNode answers "unknown" as its name and must not equal an
    // element.
    DOMNode plain(nullptr);
    EXPECT_FALSE(one->getRoot()->isEqualToNode(&plain));
    EXPECT_EQ(plain.nodeName(), "unknown");
}

TEST(DOMNode, RemoveChildsWithNodeNameRemovesAdjacentMatchesAndTheirSubtrees) {
    DOMParser parser;
    // The first two x elements are adjacent, so a loop that steps on after erasing would miss the
    // second. "keep" goes with its parent, and the x elements nested in k and m go too, leaving r
    // with k holding m, and an empty m.
    auto document = parser.parseString("<r><x><keep/></x><x/><k><x/><m/></k><m><x/></m></r>");
    ASSERT_NE(document, nullptr);
    document->removeChildsWithNodeName("x");
    auto expected = parser.parseString("<r><k><m/></k><m/></r>");
    EXPECT_TRUE(document->getRoot()->isEqualToNode(expected->getRoot()));

    // The root itself can match, which leaves the document with a null root. The repeated call
    // checks that removal copes with such a document.
    document->removeChildsWithNodeName("r");
    EXPECT_EQ(document->getRoot(), nullptr);
    document->removeChildsWithNodeName("r");
}

TEST(DOMNode, ChildListAndTextOperations) {
    DOMElement root(nullptr, "root");
    EXPECT_EQ(root.children(), nullptr);
    EXPECT_EQ(root.firstChild(), nullptr);
    // The parent is handed to the constructor, while addChild takes over ownership. The raw
    // pointer is kept to recognise the child after the move.
    auto owned = std::make_unique<DOMElement>(&root, "child");
    DOMElement* child = owned.get();
    root.addChild(std::move(owned));
    EXPECT_EQ(root.firstChild(), child);

    DOMElement stranger(nullptr, "stranger");
    // Removing a node that is not a child returns null. Removing a real child hands its ownership
    // back to the caller.
    EXPECT_EQ(root.removeChild(&stranger), nullptr);
    std::unique_ptr<DOMNode> removed = root.removeChild(child);
    EXPECT_EQ(removed.get(), child);
    // The list outlives its last child, so a non-null children() does not mean there are any;
    // hasChildren is the test for that.
    EXPECT_NE(root.children(), nullptr);
    EXPECT_FALSE(root.hasChildren());

    // The text becomes " 2.5e1x!". Reading a number skips the leading space, takes 2.5e1 as 25 and
    // ignores the rest, still reporting success. Only text that does not start with a number, such
    // as "none", clears the flag.
    root.setTextContent(" 2.5e1x");
    root.addTextContent("!");
    bool ok = false;
    EXPECT_DOUBLE_EQ(root.doubleTextContent(ok), 25.0);
    EXPECT_TRUE(ok);
    root.setTextContent("none");
    root.doubleTextContent(ok);
    EXPECT_FALSE(ok);
}

TEST(DOMElement, SetAttributeAppendsAndEarlierValueStillAnswers) {
    DOMElement element(nullptr, "e");
    element.setAttributeNamed("k", "first");
    // Setting a name again adds a second entry instead of replacing the first, and lookups by name
    // go on answering with "first".
    element.setAttributeNamed("k", "second");
    ASSERT_EQ(element.getAttributes()->size(), 2u);
    EXPECT_EQ(element.valueOfAttributeNamed("k"), "first");
    EXPECT_EQ(element.attributeNamed("k")->nodeValue(), "first");
    EXPECT_TRUE(element.hasAttributeNamed("k"));
    EXPECT_FALSE(element.hasAttributeNamed("K"));
    EXPECT_EQ(element.attributeNamed("k")->parentNode(), &element);
    EXPECT_EQ(element.attributeNamed("k")->nodeType(), DOMNode::ATTRIBUTE);
}
