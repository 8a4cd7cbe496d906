/*
 * Checks the manager that executes commands, records them for undo and redo, and announces what
 * happened through signals. Commands and signals write to one log, so a comparison shows how the
 * two interleave, for example that canUndo is announced before the first command runs. The tests
 * cover merging, nested and cancelled groups, commands handed over by a running command, and calls
 * with nothing to act on. Several clear the log after their setup so that the comparison sees only
 * the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/tests/util/undo/UndoTestCommand.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"

namespace lumo::util {
namespace commandmanagertest {

using undotest::LoggedCommand;
using undotest::String;
typedef std::vector<std::string> Log;

// A manager whose five signals write to the same log as its commands.
struct Watched {
    // The slots capture `this`, so the object must not be copied or moved.
    Watched() {
        manager.commandExecuted.connect(Function0<void>([this] { log.push_back("executed"); }));
        manager.commandUndone.connect(Function0<void>([this] { log.push_back("undone"); }));
        manager.commandRedone.connect(Function0<void>([this] { log.push_back("redone"); }));
        manager.canUndoChanged.connect(Function1<void, bool>(
            [this](bool b) { log.push_back(std::string("canUndo ") + (b ? "1" : "0")); }));
        manager.canRedoChanged.connect(Function1<void, bool>(
            [this](bool b) { log.push_back(std::string("canRedo ") + (b ? "1" : "0")); }));
    }
    // The manager takes ownership of the result and deletes it. Commands with the default key stay
    // separate steps in these tests.
    LoggedCommand* command(const char* label, int mergeKey = -1) {
        return new LoggedCommand(&log, label, mergeKey);
    }

    // Declared before the manager and so destroyed after it: the commands still write their
    // deletion here when the manager goes.
    Log log;
    CommandManager manager;
};

// Runs `inner` commands from inside its own execute.
class SpawningCommand : public LoggedCommand {
public:
    SpawningCommand(Log* log, CommandManager* manager)
        : LoggedCommand(log, "outer"), _manager(manager), _log(log) {}
    // Writes its own line first, then hands over two commands while the manager is still inside
    // this call. They must wait until it returns.
    void execute() override {
        LoggedCommand::execute();
        _manager->execute_it(new LoggedCommand(_log, "first"));
        _manager->execute_it(new LoggedCommand(_log, "second"));
    }

private:
    CommandManager* _manager;
    Log* _log;
};

TEST(CommandManager, RecordsRunsAndAnnouncesTheFirstCommand) {
    Watched w;
    // The last argument makes the command report itself as empty. The manager deletes it without
    // running, recording or announcing it.
    w.manager.execute_it(new LoggedCommand(&w.log, "empty", -1, true));
    EXPECT_EQ(w.log, (Log{"delete empty"}));
    EXPECT_EQ(w.manager.numCommands(), 0u);
    w.log.clear();
    w.manager.execute_it(w.command("a"));
    EXPECT_EQ(w.log, (Log{"canUndo 1", "execute a", "executed"}));
    EXPECT_TRUE(w.manager.canUndo());
    EXPECT_FALSE(w.manager.canRedo());
}

TEST(CommandManager, ANewCommandAfterUndoDiscardsTheUndonePartAndDoesNotMerge) {
    Watched w;
    w.manager.execute_it(w.command("a", 1));
    w.manager.execute_it(w.command("b", 1));
    // "a" and "b" have already become one step through their common key. This keeps "c" apart,
    // which gives the two steps asserted below.
    w.manager.preventMerge();
    w.manager.execute_it(w.command("c", 1));
    ASSERT_EQ(w.manager.numCommands(), 2u);
    w.manager.undo();
    w.log.clear();
    w.manager.execute_it(w.command("d", 1));
    // "c" is deleted before "d" runs. "d" has the same key as the merged step but is still added
    // as a new one, so the count is again 1 + 1 = 2.
    EXPECT_EQ(w.log, (Log{"delete c", "canRedo 0", "execute d", "executed"}));
    EXPECT_EQ(w.manager.numCommands(), 2u);
    EXPECT_EQ(w.manager.redoOffset(), 2u);
}

TEST(CommandManager, CommandsHandedOverFromARunningCommandRunAfterItLatestFirst) {
    Watched w;
    w.manager.execute_it(new SpawningCommand(&w.log, &w.manager));
    // The three commands are recorded one by one but announced together by a single "executed".
    EXPECT_EQ(w.log,
              (Log{"canUndo 1", "execute outer", "execute second", "execute first", "executed"}));
    EXPECT_EQ(w.manager.numCommands(), 3u);

    w.log.clear();
    // Queuing alone runs nothing; the command waits for the next execute_it() and runs after that
    // call's own command.
    w.manager.enqueueCommand(w.command("queued"));
    w.manager.execute_it(w.command("now"));
    EXPECT_EQ(w.log, (Log{"execute now", "execute queued", "executed"}));
}

TEST(CommandManager, GroupsRecordOneStepWhenTheOutermostCloses) {
    Watched w;
    w.manager.beginCommandGroup();
    // An empty group leaves no step and fires no signal.
    w.manager.endCommandGroup(String("nothing"));
    EXPECT_TRUE(w.log.empty());

    w.manager.beginCommandGroup();
    w.manager.execute_it(w.command("a"));
    w.manager.beginCommandGroup();
    w.manager.execute_it(w.command("b"));
    w.manager.endCommandGroup(String());
    // Closing the inner group announces nothing, since the outer one is still open.
    EXPECT_EQ(w.log, (Log{"execute a", "execute b"}));
    w.manager.execute_it(w.command("c"));
    // No text is given, so the step is described by one of its commands. With `true` that is the
    // first, "a"; without it, in the next group, it is the last, "e".
    w.manager.endCommandGroup(String(), true);
    EXPECT_EQ(w.log.back(), "executed");
    ASSERT_EQ(w.manager.numCommands(), 1u);
    EXPECT_EQ(w.manager.commandAt(0)->description(), "a");

    w.manager.beginCommandGroup();
    w.manager.execute_it(w.command("d"));
    w.manager.execute_it(w.command("e"));
    w.manager.endCommandGroup(String());
    EXPECT_EQ(w.manager.commandAt(1)->description(), "e");

    w.log.clear();
    w.manager.undo();
    // The whole group goes back with one undo() and one "undone", its commands in reverse order.
    EXPECT_EQ(w.log, (Log{"canRedo 1", "undo e", "undo d", "undone"}));
}

TEST(CommandManager, CancellingAGroupRevertsItAndRecordsNothing) {
    Watched w;
    w.manager.execute_it(w.command("kept"));
    w.manager.beginCommandGroup();
    w.manager.execute_it(w.command("a"));
    w.manager.execute_it(w.command("b"));
    w.log.clear();
    w.manager.cancelCommandGroup();
    // The commands are undone from last to first and then deleted from first to last. No signal
    // fires, because the history itself has not changed.
    EXPECT_EQ(w.log, (Log{"undo b", "undo a", "delete a", "delete b"}));
    EXPECT_EQ(w.manager.numCommands(), 1u);
    // Goes straight into the history, from 1 to 2, which shows that no group is open any more.
    w.manager.execute_it(w.command("next"));
    EXPECT_EQ(w.manager.numCommands(), 2u);
}

TEST(CommandManager, UndoingAndRedoingEverythingAnnouncesEachEndOnce) {
    Watched w;
    for (const char* label : {"a", "b", "c"}) {
        w.manager.execute_it(w.command(label));
    }
    w.log.clear();
    for (int i = 0; i < 3; ++i) {
        w.manager.undo();
    }
    // The canUndo and canRedo signals fire only when their answer changes: canRedo at the first
    // undo, and canUndo before the last command is undone.
    EXPECT_EQ(w.log, (Log{"canRedo 1", "undo c", "undone", "undo b", "undone", "canUndo 0",
                          "undo a", "undone"}));
    w.log.clear();
    for (int i = 0; i < 3; ++i) {
        w.manager.redo();
    }
    EXPECT_EQ(w.log, (Log{"canUndo 1", "redo a", "redone", "redo b", "redone", "canRedo 0",
                          "redo c", "redone"}));
}

TEST(CommandManager, MisuseIsReportedAndLeavesTheHistoryUsable) {
    Watched w;
    LogCapture log;
    w.manager.undo();
    w.manager.redo();
    w.manager.endCommandGroup(String("late"));
    w.manager.cancelCommandGroup();
    // An index past the end gives a report and null.
    EXPECT_EQ(w.manager.commandAt(0), nullptr);
    EXPECT_EQ(countReports(log, "_offsetRedo != _cmdList.begin()"), 1);
    EXPECT_EQ(countReports(log, "_offsetRedo != _cmdList.end()"), 1);
    // Once for endCommandGroup() and once for cancelCommandGroup(). One entry always lies on the
    // stack, so an open group means more than one.
    EXPECT_EQ(countReports(log, "_cmdGroupStack.size() > 1"), 2);
    EXPECT_EQ(countReports(log, "index < _cmdList.size()"), 1);
    EXPECT_TRUE(log.contains("endCommandGroup without beginCommandGroup", debug::WARNING));
    EXPECT_TRUE(w.log.empty());
    w.manager.execute_it(w.command("a"));
    EXPECT_TRUE(w.manager.canUndo());
}

// Changes made while undoing are the undo itself, never new history.
TEST(CommandManager, IgnoresRecordingWhileUndoing) {
    Watched w;
    class Recording : public LoggedCommand {
    public:
        Recording(Log* log, CommandManager* manager) : LoggedCommand(log, "r"), _manager(manager) {}
        // Tries to record a command, wrapped in a group, in the middle of an undo. The base class
        // is not called, so nothing is logged for the undo itself.
        void undo() override {
            _manager->beginCommandGroup();
            _manager->execute_it(new LoggedCommand(nullptr, "echo"));
            _manager->endCommandGroup(String());
        }

    private:
        CommandManager* _manager;
    };
    w.manager.execute_it(new Recording(&w.log, &w.manager));
    w.manager.undo();
    // "echo" was not added, and the count stays 1 because an undone command remains in the list
    // for redo.
    EXPECT_EQ(w.manager.numCommands(), 1u);
    EXPECT_FALSE(w.manager.isUndoingOrRedoing());

    w.manager.clear();
    EXPECT_EQ(w.manager.numCommands(), 0u);
    EXPECT_FALSE(w.manager.canRedo());

    // A cancelled group's undo records nothing either: not into the group it undoes, not into
    // the history.
    w.manager.beginCommandGroup();
    w.manager.execute_it(new Recording(&w.log, &w.manager));
    w.manager.cancelCommandGroup();
    EXPECT_EQ(w.manager.numCommands(), 0u);
    EXPECT_FALSE(w.manager.isUndoingOrRedoing());
    // Recording has to work again once the cancelling is over.
    w.manager.execute_it(w.command("next"));
    EXPECT_EQ(w.manager.numCommands(), 1u);
}

}  // namespace commandmanagertest
}  // namespace lumo::util
