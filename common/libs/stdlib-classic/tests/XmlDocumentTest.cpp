#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/xml/XmlDocumentRapid.h"

namespace {

using lumo::text::FastString;
using lumo::xml::XmlDocumentRapid;
using lumo::xml::XmlException;
typedef XmlDocumentRapid::NodeIterator NodeIterator;
typedef XmlDocumentRapid::AttributeIterator AttributeIterator;

FastString<char> S(const std::string& text) {
    return FastString<char>(text);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

XmlDocumentRapid::Ptr parse(const char* text) {
    return XmlDocumentRapid::loadFromData(FastString<char>(text));
}

TEST(XmlDocumentTest, CursorsKeepTheDocumentAlive) {
    NodeIterator child;
    {
        XmlDocumentRapid::Ptr doc =
            parse("<?xml version=\"1.0\"?><!-- c --><r a=\"1\"><!-- x --><k/><m>text</m></r>");
        ASSERT_TRUE(doc);
        child = doc->rootNode().beginChildren();
    }
    EXPECT_EQ(child.name().str(), "k");
    ++child;
    EXPECT_EQ(child.name().str(), "m");
    EXPECT_EQ(child.value().str(), "text");
    AttributeIterator attribute = child.parent().beginAttributes();
    ++child;
    EXPECT_FALSE(child.valid());
    EXPECT_TRUE(child == child.endChildren());
    EXPECT_THROW(child.name(), XmlException);
    // The attribute cursor still holds the document.
    EXPECT_EQ(attribute.name().str(), "a");
    EXPECT_EQ(attribute.node().name().str(), "r");
}

TEST(XmlDocumentTest, ParentsAndComments) {
    XmlDocumentRapid::Ptr doc = parse("<root><a/><!-- gone --><b/></root>");
    NodeIterator root = doc->rootNode();
    NodeIterator top = root.parent();
    ASSERT_TRUE(top.valid());
    EXPECT_EQ(top.name().str(), "");
    EXPECT_FALSE(top.parent().valid());
    NodeIterator b = root.beginChildren();
    ++b;
    EXPECT_EQ(b.name().str(), "b");
    --b;
    EXPECT_EQ(b.name().str(), "a");
    EXPECT_EQ(doc->toString().str().find("gone"), std::string::npos);
    EXPECT_EQ(doc->toString().str().find("<?xml"), std::string::npos);
}

TEST(XmlDocumentTest, BuildAttributesAndPrint) {
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(S("configuration"));
    NodeIterator root = doc->rootNode();
    NodeIterator group = root.appendChild(S("group"));
    group.appendAttribute(S("name"), S("A&B"));
    AttributeIterator first = group.appendAttribute(S("a"), 1);
    AttributeIterator second = group.appendAttribute(S("a"), 2);
    EXPECT_TRUE(first == second);  // the first of the name
    group.appendAttribute(S("d"), 0.1);
    group.appendAttribute(S("e"), 1234567.0);
    NodeIterator text = root.appendChild(S("note"));
    text.setValue(S("hi"));
    const std::string printed = doc->toString().str();
    EXPECT_NE(printed.find("<group name=\"A&amp;B\" a=\"1\" a=\"2\" d=\"0.1\" e=\"1.23457e+06\"/>"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("<note>hi</note>"), std::string::npos) << printed;
    EXPECT_THROW(group.findAttributeChecked(S("missing")), XmlException);
    try {
        group.findAttributeChecked(S("Name"));
        FAIL();
    } catch (const XmlException& e) {
        EXPECT_STREQ(e.what(), "Required xml attribute 'Name' not found");
    }
}

TEST(XmlDocumentTest, EraseAttributesAndNodes) {
    XmlDocumentRapid::Ptr doc = parse("<r x=\"1\" y=\"2\" z=\"3\"><a/><b/></r>");
    NodeIterator root = doc->rootNode();
    AttributeIterator y = root.findAttribute(S("y"));
    EXPECT_EQ(root.erase(y).name().str(), "z");
    EXPECT_FALSE(root.erase(root.findAttribute(S("z"))).valid());
    CollectingLogWriter log;
    EXPECT_FALSE(root.erase(AttributeIterator()).valid());
    EXPECT_TRUE(log.contains("\"attrib != AttributeIterator()\""));
    EXPECT_EQ(root.beginAttributes().name().str(), "x");
    root.erase(root.beginChildren());
    EXPECT_EQ(root.beginChildren().name().str(), "b");
}

TEST(XmlDocumentTest, SetValueOfLoadedTextKeepsThePrintedChild) {
    XmlDocumentRapid::Ptr doc = parse("<r>old</r>");
    NodeIterator root = doc->rootNode();
    root.setValue(S("new"));
    EXPECT_EQ(root.value().str(), "new");
    EXPECT_NE(doc->toString().str().find("old"), std::string::npos);
}

TEST(XmlDocumentTest, TypedValues) {
    XmlDocumentRapid::Ptr doc = parse(
        "<r i0=\"0\" i1=\"42abc\" i2=\" 7\" i3=\"00\" i4=\"-0\" i5=\"abc\" i6=\"\""
        " d0=\"0\" d1=\"0.0\" d2=\"1e3\" d3=\"0.00\" d4=\"nan\" d5=\"abc\" d6=\"1,5\""
        " l0=\"-5\" l1=\"0\" l2=\"x\"/>");
    NodeIterator r = doc->rootNode();
    auto attr = [&](const char* name) { return r.findAttribute(S(name)); };
    EXPECT_EQ(attr("i0").valueInt(), 0);
    EXPECT_EQ(attr("i1").valueInt(), 42);
    EXPECT_EQ(attr("i2").valueInt(), 7);
    for (const char* bad : {"i3", "i4", "i5", "i6"}) {
        EXPECT_THROW(attr(bad).valueInt(), XmlException) << bad;
    }
    EXPECT_EQ(attr("d0").valueDouble(), 0.0);
    EXPECT_EQ(attr("d1").valueDouble(), 0.0);
    EXPECT_EQ(attr("d2").valueDouble(), 1000.0);
    EXPECT_EQ(attr("d6").valueDouble(), 1.0);
    for (const char* bad : {"d3", "d4", "d5"}) {
        EXPECT_THROW(attr(bad).valueDouble(), XmlException) << bad;
    }
    EXPECT_EQ(attr("l0").valueLong(), -5);
    EXPECT_EQ(attr("l1").valueLong(), 0);
    EXPECT_THROW(attr("l2").valueLong(), XmlException);
    EXPECT_THROW(AttributeIterator().valueInt(), XmlException);
}

TEST(XmlDocumentTest, BrokenTextGivesNoDocument) {
    CollectingLogWriter log;
    for (const char* broken : {"<a>", "<a", "<a x=1/>", "<a b='' c", "<<>"}) {
        EXPECT_FALSE(parse(broken)) << broken;
    }
    EXPECT_TRUE(log.contains("Error parsing data"));
}

class XmlFileTest : public ::testing::Test {
protected:
    std::string path() const { return folder.file("doc.xml"); }
    TempFolder folder;
};

TEST_F(XmlFileTest, SaveViaTemporaryReplacesTheFileAndLeavesNoTwin) {
    std::ofstream(path()) << "<old/>";
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(S("fresh"));
    doc->save(S(path()), true, true);
    EXPECT_EQ(readAll(path()), "<fresh/>\n\n");
    EXPECT_FALSE(fileExists(path() + ".tmp"));
    XmlDocumentRapid::Ptr back = XmlDocumentRapid::load(S(path()), true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rootNode().name().str(), "fresh");
    doc->save(S(path()), false, false);
    EXPECT_EQ(readAll(path()), "<fresh/>\n\n");
}

TEST_F(XmlFileTest, LoadTakesOverALeftOverTemporaryFile) {
    std::ofstream(path() + ".tmp") << "<saved/>";
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::load(S(path()), false);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->rootNode().name().str(), "saved");
    EXPECT_TRUE(fileExists(path()));
    EXPECT_FALSE(fileExists(path() + ".tmp"));
}

TEST_F(XmlFileTest, LoadRemovesATemporaryFileLeftBesideAWholeFile) {
    std::ofstream(path()) << "<whole/>";
    std::ofstream(path() + ".tmp") << "<cut";  // a save ended half-way
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::load(S(path()), true);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->rootNode().name().str(), "whole");
    EXPECT_FALSE(fileExists(path() + ".tmp"));
    // Without the twin, a file removed later is not replaced by what the cut save left.
    unlink(path().c_str());
    EXPECT_FALSE(XmlDocumentRapid::load(S(path()), true));
}

TEST_F(XmlFileTest, MissingOrBrokenFilesAreLoggedNotThrown) {
    CollectingLogWriter log;
    EXPECT_FALSE(XmlDocumentRapid::load(S(path()), true));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Error neither '" + path() + "' nor '" + path() + ".tmp' exist");
    EXPECT_EQ(log.lines[0].level, lumo::debug::LOG_ERROR);
    std::ofstream(path()) << "<a><b></a>";
    EXPECT_FALSE(XmlDocumentRapid::load(S(path()), false));
    EXPECT_TRUE(log.contains("Error parsing data"));
}

TEST_F(XmlFileTest, SavingIntoAMissingFolderThrowsAfterThreeAttempts) {
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(S("x"));
    const std::string target = folder.file("no/such/file.xml");
    try {
        doc->save(S(target), true, true);
        FAIL();
    } catch (const XmlException& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write xml file" + target);
    }
}

TEST_F(XmlFileTest, FailedSaveLeavesTheOldFileWhole) {
    std::ofstream(path()) << "<old/>";
    // The temporary twin cannot be written: the old file is never touched.
    ASSERT_EQ(mkdir((path() + ".tmp").c_str(), 0700), 0);
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(S("new"));
    EXPECT_THROW(doc->save(S(path()), true, true), XmlException);
    EXPECT_EQ(readAll(path()), "<old/>");
}

// A full disk makes the write or the flush fail, which is reported and retried.
TEST_F(XmlFileTest, WriteAndFlushFailuresAreReportedAndRetried) {
    if (!fileExists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(S("x"));
    CollectingLogWriter log;
    // Writing straight to a device that is always full fails at write or flush time.
    EXPECT_THROW(doc->save(S("/dev/full"), false, false), XmlException);
    EXPECT_TRUE(log.contains("XmlDocument: failed to write file '/dev/full': "));
    EXPECT_EQ(log.lines.size(), 3u);
}

}  // namespace
