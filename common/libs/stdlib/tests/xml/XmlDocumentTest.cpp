/*
 * Checks the XML document from building and navigating a tree through to saving it under failing
 * conditions. The helpers convert between std::string and the library's string, search the
 * captured log and turn an expected exception into its text. File tests work in a temporary folder
 * and look at both the target and its ".tmp" twin, which a save writes first and load can recover.
 * The failure tests provoke real system errors: a non-empty folder as target, a full device and a
 * file size limit in a forked child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"

using lumo::xml::XmlDocumentRapid;
using lumo::xml::XmlException;
typedef XmlDocumentRapid::String String;
typedef XmlDocumentRapid::NodeIterator NodeIterator;
typedef XmlDocumentRapid::AttributeIterator AttributeIterator;

namespace xml_document_test {

String S(const std::string& text) {
    return String(text);
}

std::string str(const String& text) {
    // Copies by length, so the text needs no terminator and may contain zero bytes.
    return std::string(text.data(), text.length());
}

// Looks for an exact text at ERROR level anywhere in the log; other lines and their order do not
// matter.
bool logged(const LogCapture& capture, const std::string& text) {
    for (const LogCapture::Line& line : capture.lines) {
        if (line.level == lumo::debug::ERROR && line.text == text) {
            return true;
        }
    }
    return false;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture and get the document as
// an argument. Only XmlException is turned into text; another exception type escapes and fails the
// test.
std::string exceptionText(void (*call)(const XmlDocumentRapid::Ptr&),
                          const XmlDocumentRapid::Ptr& doc) {
    try {
        call(doc);
    } catch (const XmlException& e) {
        return e.what();
    }
    return "no exception";
}

// A document large enough that a small file-size limit cuts its save short.
XmlDocumentRapid::Ptr bigDocument() {
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(S("big"));
    NodeIterator root = doc->rootNode();
    // Even the shortest element, <item index="0"/>, takes 17 bytes, so 2000 of them exceed 34000
    // bytes, far above the 4096-byte limit used later.
    for (int i = 0; i < 2000; ++i) {
        root.appendChild(S("item")).appendAttribute(S("index"), i);
    }
    return doc;
}

TEST(XmlDocument, BuildsSavesAndLoadsATree) {
    TempFolder folder;
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(S("settings"));
    NodeIterator root = doc->rootNode();
    NodeIterator child = root.appendChild(S("entry"));
    child.appendAttribute(S("name"), S("a&b"));
    child.appendAttribute(S("count"), -3);
    child.appendAttribute(S("ratio"), 0.5);
    root.appendChild(S("text")).setValue(S("<hello>"));
    doc->save(folder.at("doc.xml"), true, true);
    // A finished save leaves no twin behind.
    EXPECT_FALSE(boost::filesystem::exists(folder.file("doc.xml.tmp")));

    XmlDocumentRapid::Ptr loaded = XmlDocumentRapid::load(folder.at("doc.xml"), true);
    ASSERT_TRUE(loaded);
    NodeIterator entry = loaded->rootNode().beginChildren();
    EXPECT_EQ(str(entry.name()), "entry");
    // The ampersand must be escaped on saving and restored on loading for this to match.
    EXPECT_EQ(str(entry.findAttributeChecked(S("name")).value()), "a&b");
    EXPECT_EQ(entry.findAttribute(S("count")).valueInt(), -3);
    EXPECT_EQ(str(entry.findAttribute(S("ratio")).value()), "0.5");
    EXPECT_DOUBLE_EQ(entry.findAttribute(S("ratio")).valueDouble(), 0.5);
    ++entry;
    EXPECT_EQ(str(entry.value()), "<hello>");
    EXPECT_EQ(str(entry.parent().name()), "settings");
    // The iterator stands on the second child, so its parent is the root element. Two further
    // steps up leave the tree and give the same value as a default-constructed iterator.
    EXPECT_EQ(entry.parent().parent().parent(), NodeIterator());
}

TEST(XmlDocument, LoadPrefersTheFileAndRecoversTheTwin) {
    TempFolder folder;
    folder.write("a.xml", "<a/>");
    folder.write("a.xml.tmp", "<twin/>");
    EXPECT_EQ(str(XmlDocumentRapid::load(folder.at("a.xml"), false)->rootNode().name()), "a");
    // When both files exist the main one is read, and the twin stays as it was.
    EXPECT_EQ(folder.read("a.xml.tmp"), "<twin/>");

    // With only the twin present, load reads it and also moves it to the main name, so the next
    // load finds an ordinary file.
    folder.write("b.xml.tmp", "<twin/>");
    XmlDocumentRapid::Ptr recovered = XmlDocumentRapid::load(folder.at("b.xml"), true);
    ASSERT_TRUE(recovered);
    EXPECT_EQ(str(recovered->rootNode().name()), "twin");
    EXPECT_FALSE(boost::filesystem::exists(folder.file("b.xml.tmp")));
    EXPECT_EQ(folder.read("b.xml"), "<twin/>");

    LogCapture capture;
    // With neither file there is no document, and the log names both paths that were tried.
    EXPECT_FALSE(XmlDocumentRapid::load(folder.at("c.xml"), false));
    EXPECT_TRUE(logged(capture, "Error neither '" + folder.file("c.xml") + "' nor '" +
                                    folder.file("c.xml.tmp") + "' exist"));
}

TEST(XmlDocument, EmptyFilesMarksCommentsAndDeclarations) {
    TempFolder folder;
    // An empty file counts as a document without a root, not as a parse error.
    folder.write("empty.xml", "");
    XmlDocumentRapid::Ptr empty = XmlDocumentRapid::load(folder.at("empty.xml"), false);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->rootNode().valid());

    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::loadFromData(
        S("\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- first --><r><!-- c --><x/><!-- d --><y/></r>"));
    ASSERT_TRUE(doc);
    NodeIterator it = doc->rootNode();
    EXPECT_EQ(str(it.name()), "r");
    // Iteration sees elements only: the comment before <x/> is skipped going down, and the one
    // between <x/> and <y/> in both directions.
    it = it.beginChildren();
    EXPECT_EQ(str(it.name()), "x");
    EXPECT_EQ(str((++it).name()), "y");
    EXPECT_EQ(str((--it).name()), "x");
    // From x the first step reaches y and the second passes the end, which makes the iterator
    // invalid.
    it++;
    it++;
    EXPECT_FALSE(it.valid());
    // Stepping past the end is allowed; reading through the iterator there is what throws.
    EXPECT_EQ(exceptionText(
                  [](const XmlDocumentRapid::Ptr& d) {
                      NodeIterator last = d->rootNode().beginChildren();
                      ++last;
                      ++last;
                      last.name();
                  },
                  doc),
              "Node is not valid");
    // Comments and the declaration do not come back in the output. Children are indented by a tab,
    // and the document text ends with an additional newline after the one closing the root line.
    EXPECT_EQ(str(doc->toString()), "<r>\n\t<x/>\n\t<y/>\n</r>\n\n");
}

TEST(XmlDocument, AttributesKeepDuplicatesAndConvertStrictly) {
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::loadFromData(S("<n a=\"1\" b=\"x\" z=\"0\"/>"));
    NodeIterator node = doc->rootNode();
    // Appending an existing name keeps both attributes. The returned iterator stands on the
    // earlier one, hence the value "1" and not "2".
    AttributeIterator older = node.appendAttribute(S("a"), S("2"));
    EXPECT_EQ(str(older.value()), "1");
    AttributeIterator it = node.beginAttributes();
    int count = 0;
    for (; it != node.endAttributes(); ++it) {
        ++count;
    }
    // Three loaded attributes and the appended duplicate make four.
    EXPECT_EQ(count, 4);
    // A real zero must convert normally and not be taken for a failed conversion.
    EXPECT_EQ(node.findAttribute(S("z")).valueInt(), 0);
    // A lookup by name finds the first of the duplicates.
    EXPECT_EQ(node.findAttribute(S("a")).valueLong(), 1);
    EXPECT_EQ(
        exceptionText(
            [](const XmlDocumentRapid::Ptr& d) { d->rootNode().findAttribute(S("b")).valueInt(); },
            doc),
        "Cannot convert to int");
    EXPECT_EQ(exceptionText(
                  [](const XmlDocumentRapid::Ptr& d) {
                      d->rootNode().findAttribute(S("b")).valueDouble();
                  },
                  doc),
              "Cannot convert to double");
    EXPECT_EQ(exceptionText(
                  [](const XmlDocumentRapid::Ptr& d) {
                      d->rootNode().findAttributeChecked(S("missing"));
                  },
                  doc),
              "Required xml attribute 'missing' not found");
    EXPECT_EQ(exceptionText([](const XmlDocumentRapid::Ptr&) { AttributeIterator().name(); }, doc),
              "Attribute is not valid");

    // Erasing returns the attribute that followed the erased one, so a loop can go on from the
    // result.
    AttributeIterator after = node.erase(node.findAttribute(S("b")));
    EXPECT_EQ(str(after.name()), "z");
    after.setValue(S("9"));
    // The appended duplicate stands at the end, after z, which shows that appending does not
    // insert beside the older a.
    EXPECT_EQ(str(node.toString()), "<n a=\"1\" z=\"9\" a=\"2\"/>\n");
}

TEST(XmlDocument, IteratorsKeepTheDocumentAlive) {
    NodeIterator child;
    {
        XmlDocumentRapid::Ptr doc = XmlDocumentRapid::loadFromData(S("<r><c>v</c></r>"));
        child = doc->rootNode().beginChildren();
    }
    // The document pointer has gone out of scope, so only the iterator still holds the tree that
    // this value is read from.
    EXPECT_EQ(str(child.value()), "v");
    NodeIterator parent = child.parent();
    parent.erase(child);
    EXPECT_FALSE(parent.beginChildren().valid());
}

TEST(XmlDocument, ChangedValuesOfLoadedElementsAreSaved) {
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::loadFromData(S("<r>old</r>"));
    // The loaded text "old" must give way to the new value in the output, with neither the old
    // text nor both being written.
    doc->rootNode().setValue(S("new"));
    EXPECT_EQ(str(doc->toString()), "<r>new</r>\n\n");
}

TEST(XmlDocument, SaveGivesUpAfterThreeAttempts) {
    TempFolder folder;
    // A folder with an entry cannot be replaced by a file.
    boost::filesystem::create_directories(folder.file("target.xml/inside"));
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(S("x"));
    LogCapture capture;
    std::string message;
    try {
        doc->save(folder.at("target.xml"), true, true);
    } catch (const XmlException& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Unable to write xml file" + folder.file("target.xml"));
    int failures = 0;
    for (const LogCapture::Line& line : capture.lines) {
        // rfind with position 0 matches only at the start of the line, so this counts lines with
        // the prefix and leaves the system's reason after the colon open.
        failures +=
            line.text.rfind(
                "XmlDocument: failed to write file '" + folder.file("target.xml") + "': ", 0) == 0;
    }
    EXPECT_EQ(failures, 3);
    // The three failed attempts must leave the folder in the way and its entry intact.
    EXPECT_TRUE(boost::filesystem::is_directory(folder.file("target.xml/inside")));
}

TEST(XmlDocument, AFailedWriteNeverReplacesTheFile) {
    // /dev/full is a Linux device whose writes fail with "No space left on device"; where it
    // cannot be written the test has nothing to provoke the error with.
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    TempFolder folder;
    folder.write("doc.xml", "<old/>");
    // The first attempt writes the twin onto a device that is always full; the failed twin is
    // removed, and the next attempt writes a file of its own.
    ASSERT_EQ(symlink("/dev/full", folder.file("doc.xml.tmp").c_str()), 0);
    LogCapture capture;
    XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(S("new"));
    doc->save(folder.at("doc.xml"), true, true);
    // Exactly one logged failure means the second attempt succeeded.
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].text, "XmlDocument: failed to write file '" +
                                         folder.file("doc.xml") + "': No space left on device");
    EXPECT_EQ(folder.read("doc.xml"), str(doc->toString()));
    // Removing the failed twin must remove the symbolic link and not the device it points to.
    EXPECT_TRUE(access("/dev/full", W_OK) == 0);
}

TEST(XmlDocument, AFileSizeLimitCutsTheTwinAndKeepsTheOldFile) {
    TempFolder folder;
    const std::string old = "<old attribute=\"kept\"/>";
    folder.write("doc.xml", old);
    XmlDocumentRapid::Ptr doc = bigDocument();
    // The limit applies to a whole process, and an unprivileged process cannot raise a lowered
    // hard limit again. A child takes it on, so the parent can still save without a limit below.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process at the limit. Ignored, it lets the write fail with
        // an error that save can report.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            doc->save(folder.at("doc.xml"), false, true);
        } catch (const XmlException&) {
            // _exit skips destructors and exit handlers, so the child neither destroys its copy of
            // the temporary folder object nor runs the test framework's shutdown. Code 0 stands
            // for the expected exception, 1 for a save that returned.
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    // The old file is whole and the twin is gone, so the cut-off text did not reach the target.
    EXPECT_EQ(folder.read("doc.xml"), old);
    EXPECT_FALSE(boost::filesystem::exists(folder.file("doc.xml.tmp")));

    // Without the limit the same save replaces the file whole.
    doc->save(folder.at("doc.xml"), false, true);
    EXPECT_EQ(folder.read("doc.xml"), str(doc->toString()));
}
}  // namespace xml_document_test
