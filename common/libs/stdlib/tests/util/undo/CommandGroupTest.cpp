/*
 * Checks the two parts that undo histories are built from: a group that treats several commands as
 * one, and a factory that maps command classes to numbers and back. The group tests read a shared
 * log in which the test commands note each undo, redo, merge and deletion. The factory tests check
 * the numbers, and the exception and report for an unknown class or number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/tests/util/undo/UndoTestCommand.h"
#include "common/libs/stdlib/util/undo/CommandFactory.h"
#include "common/libs/stdlib/util/undo/CommandGroup.h"

namespace lumo::util {
namespace commandgrouptest {

using undotest::LoggedCommand;
using undotest::String;
typedef std::vector<std::string> Log;

TEST(CommandGroup, UndoesBackwardsRedoesForwardsAndOwnsItsCommands) {
    // Lives outside the block because the commands still write to it when the group deletes them.
    Log log;
    {
        CommandGroup group;
        for (const char* label : {"a", "b", "c"}) {
            group.addCommand(new LoggedCommand(&log, label));
        }
        group.undo();
        group.redo();
        EXPECT_EQ(log, (Log{"undo c", "undo b", "undo a", "redo a", "redo b", "redo c"}));
        log.clear();
    }
    // Deletion goes in the order of addition, unlike undo.
    EXPECT_EQ(log, (Log{"delete a", "delete b", "delete c"}));
}

TEST(CommandGroup, FoldsAcceptedCommandsUnlessMergingIsOffForOneAddition) {
    Log log;
    CommandGroup group;
    // Both commands have merge key 1, so "a" takes in "b", and the group then deletes "b" as no
    // longer needed.
    group.addCommand(new LoggedCommand(&log, "a", 1));
    group.addCommand(new LoggedCommand(&log, "b", 1));
    EXPECT_EQ(log, (Log{"merge a+b", "delete b"}));
    // Holds for the next addition only: "c" stays separate, while "d" folds into "c". Undo
    // therefore meets two commands, "c" and then "a".
    group.disableMerge();
    group.addCommand(new LoggedCommand(&log, "c", 1));
    group.addCommand(new LoggedCommand(&log, "d", 1));
    log.clear();
    group.undo();
    EXPECT_EQ(log, (Log{"undo c", "undo a"}));
}

TEST(CommandGroup, DescribesItselfByItsOwnTextOrItsFirstCommand) {
    CommandGroup group;
    EXPECT_TRUE(group.description().empty());
    group.addCommand(new LoggedCommand(nullptr, "first"));
    group.addCommand(new LoggedCommand(nullptr, "second"));
    EXPECT_EQ(group.description(), "first");
    group.setDescription(String("HEADING\tentry", text::MrmStatic));
    EXPECT_EQ(group.description(), "HEADING\tentry");

    CommandGroup other;
    other.addCommand(new LoggedCommand(nullptr, "x"));
    EXPECT_FALSE(group.canMerge(other));
}

TEST(CommandFactory, NumbersClassesInRegistrationOrderAndRefusesOthers) {
    CommandFactory factory;
    EXPECT_EQ(factory.registerClass<CommandGroup>(), 0);
    EXPECT_EQ(factory.registerClass<LoggedCommand>(), 1);
    // A class that is already known keeps its number and takes up no new one.
    EXPECT_EQ(factory.registerClass<CommandGroup>(), 0);
    const LoggedCommand command;
    EXPECT_EQ(factory.classId(command), 1);
    ICommand* made = factory.createCommand(1);
    EXPECT_NE(dynamic_cast<LoggedCommand*>(made), nullptr);
    // createCommand() passes ownership to the caller.
    delete made;

    LogCapture log;
    CommandFactory empty;
    EXPECT_THROW(empty.classId(command), xml::XmlException);
    EXPECT_EQ(countReports(log, "it != _classIds.end()"), 1);
    // Two classes are registered, so 2 is the first number past the end; the others lie below zero
    // and far above.
    for (int id : {2, -1, 1 << 30}) {
        EXPECT_THROW(factory.createCommand(id), xml::XmlException) << id;
    }
    EXPECT_EQ(countReports(log, "id < static_cast<int>(_factoryFunctions.size())"), 3);
}

}  // namespace commandgrouptest
}  // namespace lumo::util
