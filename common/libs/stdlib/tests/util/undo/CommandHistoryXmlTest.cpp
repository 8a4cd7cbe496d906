/*
 * Checks that a command history can be written to XML and read back with its order, nesting and
 * redo position. A fixture holds a manager to write from and a factory whose numbers identify the
 * command classes in the XML. Some tests write a history and read it into a second manager, others
 * read handwritten XML. Reading has to be all or nothing: after a failure the manager must still
 * hold what it had before. Writing while a group is open has to fail before anything reaches the
 * document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/tests/util/undo/UndoTestCommand.h"
#include "common/libs/stdlib/util/undo/CommandFactory.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"

namespace lumo::util {
namespace historyxmltest {

using undotest::LoggedCommand;
using undotest::String;
using xml::XmlDocumentRapid;

std::string str(const String& s) {
    return std::string(s.data(), s.length());
}

struct History {
    // The order of registration fixes the class ids in the XML: 0 is a group and 1 a
    // LoggedCommand. The handwritten texts in these tests depend on it.
    History() {
        factory.registerClass<CommandGroup>();
        factory.registerClass<LoggedCommand>();
    }
    std::string write() {
        const XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(String("history"));
        manager.serializeCommandManager(doc->rootNode(), nullptr, factory);
        return str(doc->rootNode().toString());
    }
    // Reads `text` into `into`; the exception's text, or "" when it was read.
    std::string read(const std::string& text, CommandManager& into) {
        const XmlDocumentRapid::Ptr doc = XmlDocumentRapid::loadFromData(String(text));
        // Reports a mistake in a test's own XML separately from a history that the manager
        // refuses.
        EXPECT_TRUE(doc) << text;
        try {
            into.deserializeCommandManager(doc->rootNode(), nullptr, factory);
        } catch (const xml::XmlException& e) {
            return e.what();
        }
        return std::string();
    }

    CommandFactory factory;
    CommandManager manager;
};

// Drops the line breaks and tabs of the indented output so that it can be compared with one-line
// text. Spaces stay, since they separate attributes.
std::string compact(std::string text) {
    std::string out;
    for (char c : text) {
        if (c != '\n' && c != '\t') {
            out += c;
        }
    }
    return out;
}

TEST(CommandHistoryXml, AnEmptyHistoryWritesItsDefaults) {
    History h;
    const std::string xml = h.write();
    EXPECT_NE(xml.find("offsetRedo=\"0\" cmdDescription=\"\" mergeEnabled=\"1\" undoing=\"0\" "
                       "redoing=\"0\" recursiveCallFlag=\"0\""),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<cmdList/>"), std::string::npos) << xml;
}

TEST(CommandHistoryXml, CommandsAndNestedGroupsRoundTrip) {
    History h;
    h.manager.execute_it(new LoggedCommand(nullptr, "a"));
    h.manager.beginCommandGroup();
    h.manager.execute_it(new LoggedCommand(nullptr, "b"));
    h.manager.beginCommandGroup();
    h.manager.execute_it(new LoggedCommand(nullptr, "c"));
    // The inner group closes first and becomes a command of the outer one, after "b".
    h.manager.endCommandGroup(String("inner"));
    h.manager.endCommandGroup(String("outer"));
    // Moves the redo position from 2 to 1, between "a" and the outer group, so the stored history
    // has something to undo and something to redo.
    h.manager.undo();
    const std::string xml = compact(h.write());
    EXPECT_NE(xml.find("<command classId=\"1\" label=\"a\"/><command classId=\"0\" "
                       "cmdDescription=\"outer\" mergeEnabled=\"1\"><command classId=\"1\" "
                       "label=\"b\"/><command classId=\"0\" cmdDescription=\"inner\""),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("offsetRedo=\"1\""), std::string::npos);

    CommandManager loaded;
    EXPECT_EQ(h.read(xml, loaded), "");
    // Only the top level counts: "a" and the outer group.
    ASSERT_EQ(loaded.numCommands(), 2u);
    EXPECT_TRUE(loaded.canUndo());
    EXPECT_TRUE(loaded.canRedo());
    EXPECT_EQ(str(loaded.commandAt(1)->description()), "outer");
}

TEST(CommandHistoryXml, FindsTheListPastOtherNodesAndSkipsComments) {
    History h;
    std::vector<std::string> log;
    CommandManager loaded;
    // key="1" gives the loaded command the merge key that "b" has below. Without it the two would
    // stay apart anyway and the test would say nothing about mergeEnabled.
    EXPECT_EQ(h.read("<h offsetRedo=\"1\" cmdDescription=\"d\" mergeEnabled=\"2\" undoing=\"0\" "
                     "redoing=\"0\" recursiveCallFlag=\"0\"><!-- note --><other/><cmdList><!-- x "
                     "--><command classId=\"1\" label=\"a\" key=\"1\"/></cmdList></h>",
                     loaded),
              "");
    ASSERT_EQ(loaded.numCommands(), 1u);
    EXPECT_EQ(str(loaded.description()), "d");
    // "mergeEnabled" 2 is off: the next command is not folded in.
    loaded.execute_it(new LoggedCommand(&log, "b", 1));
    EXPECT_EQ(loaded.numCommands(), 2u);
}

// A history that cannot be read whole leaves the present one as it was.
TEST(CommandHistoryXml, RefusesIncompleteHistoriesAndKeepsThePresentOne) {
    History h;
    h.manager.execute_it(new LoggedCommand(nullptr, "kept"));
    // A full set of valid attributes, so that the cases using it fail only because of their child
    // nodes.
    const std::string attributes =
        "offsetRedo=\"0\" cmdDescription=\"\" mergeEnabled=\"1\" undoing=\"0\" redoing=\"0\" "
        "recursiveCallFlag=\"0\"";
    struct Case {
        std::string text;
        std::string message;
    };
    // Each text has one defect, and the message must match exactly. With one command the redo
    // position may be 0 or 1, so 2 is refused; "00" is refused as a number although it consists of
    // digits.
    const Case cases[] = {
        {"<h cmdDescription=\"\" mergeEnabled=\"1\" undoing=\"0\" redoing=\"0\" "
         "recursiveCallFlag=\"0\"><cmdList/></h>",
         "Required xml attribute 'offsetRedo' not found"},
        {"<h " + attributes + "/>", "unnamednamespace::CommandManager Cannot find node cmdList"},
        {"<h " + attributes + "><cmdList><command label=\"a\"/></cmdList></h>",
         "Required xml attribute 'classId' not found"},
        {"<h offsetRedo=\"00\" cmdDescription=\"\" mergeEnabled=\"1\" undoing=\"0\" redoing=\"0\" "
         "recursiveCallFlag=\"0\"><cmdList/></h>",
         "Cannot convert to int"},
        {"<h " + attributes + "><cmdList><command classId=\"0\" mergeEnabled=\"1\"/></cmdList></h>",
         "Required xml attribute 'cmdDescription' not found"},
        // The redo position must name a place in the list it comes with.
        {"<h offsetRedo=\"2\" cmdDescription=\"\" mergeEnabled=\"1\" undoing=\"0\" redoing=\"0\" "
         "recursiveCallFlag=\"0\"><cmdList><command classId=\"1\" label=\"a\"/></cmdList></h>",
         "offsetRedo is outside the command list"},
        {"<h offsetRedo=\"-1\" cmdDescription=\"\" mergeEnabled=\"1\" undoing=\"0\" redoing=\"0\" "
         "recursiveCallFlag=\"0\"><cmdList/></h>",
         "offsetRedo is outside the command list"},
    };
    // All cases read into the same manager, so a change left behind by one of them would also show
    // in the next.
    for (const Case& c : cases) {
        EXPECT_EQ(h.read(c.text, h.manager), c.message) << c.text;
        EXPECT_EQ(h.manager.numCommands(), 1u);
        // "kept" was executed and not undone, so the redo position stays at the end, which is 1.
        EXPECT_EQ(h.manager.redoOffset(), 1u);
    }
}

// A history written while an undo or a redo ran loads as one at rest: later commands are
// recorded, and undo and redo work.
TEST(CommandHistoryXml, AStoredUndoOrRedoUnderWayIsNotRestored) {
    History h;
    // Either flag alone and both together, since each could leave the manager refusing to record.
    for (const char* flags : {"undoing=\"1\" redoing=\"0\"", "undoing=\"0\" redoing=\"1\"",
                              "undoing=\"1\" redoing=\"1\""}) {
        std::vector<std::string> log;
        CommandManager loaded;
        EXPECT_EQ(
            h.read(std::string("<h offsetRedo=\"1\" cmdDescription=\"\" mergeEnabled=\"1\" ") +
                       flags +
                       " recursiveCallFlag=\"0\"><cmdList><command classId=\"1\" "
                       "label=\"a\"/></cmdList></h>",
                   loaded),
            "")
            << flags;
        EXPECT_FALSE(loaded.isUndoingOrRedoing()) << flags;
        // If the flags were restored, this would count as a change made during an undo and would
        // not be recorded, leaving the count at 1.
        loaded.execute_it(new LoggedCommand(&log, "b"));
        EXPECT_EQ(loaded.numCommands(), 2u) << flags;
        loaded.undo();
        loaded.redo();
        // Only "b" writes to this log. The undo reaches it first as the latest command, and the
        // redo runs it again, so the loaded "a" is not touched.
        EXPECT_EQ(log, (std::vector<std::string>{"execute b", "undo b", "redo b"})) << flags;
    }
}

TEST(CommandHistoryXml, WritingWithAnOpenGroupThrowsAndWritesNothing) {
    History h;
    // The group is left open on purpose; its commands are not yet part of the history that would
    // be written.
    h.manager.beginCommandGroup();
    LogCapture log;
    const XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(String("history"));
    EXPECT_THROW(h.manager.serializeCommandManager(doc->rootNode(), nullptr, h.factory),
                 xml::XmlException);
    // Neither a child nor an attribute: the check for an open group comes before the first write.
    EXPECT_FALSE(doc->rootNode().beginChildren().valid());
    EXPECT_FALSE(doc->rootNode().beginAttributes().valid());
}

}  // namespace historyxmltest
}  // namespace lumo::util
