/*
 * Runs whole scripts through ScriptExecutor with a recording receiver in place of the controller.
 * The executor reads the file when it is made; after start() its worker posts commands, which run
 * only while the test's thread serves the main-thread queue through serveUntil or serveFor. The
 * receiver notes keyword, sequence number and time, then reports the command done unless its
 * keyword is held, in which case the test sends the report itself. This lets the tests steer
 * order, pauses, time-outs and an early end of the run.
 */
#include "plugin/common/scripting/ScriptExecutor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "plugin/common/base/ScriptCommand.h"
#include "plugin/common/scripting/Commands.h"

namespace script_executor_test {

namespace sc = lumo::plugin_common::scripting;
using String = lumo::text::FastString<char>;
using Clock = std::chrono::steady_clock;

std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

// Stands in for the controller: records what reaches the main thread and reports each
// command done at once, except those of the keywords in `held`, which report when told.
class RecordingReceiver : public sc::CommandReceiver {
public:
    struct Run {
        std::string keyword;
        uint64_t sequence;
        Clock::time_point at;
    };

    // Runs on the test's thread, from within processJobs(), and not on the worker.
    void executeCommand(const lumo::util::SharedPtr<sc::Command>& command,
                        uint64_t sequence) override {
        const std::string keyword = str(command->keyword());
        {
            // The lock ends with this block, before the report goes out: a handler that came back
            // to the receiver on this thread would otherwise block on a mutex that is already
            // held.
            std::lock_guard<std::mutex> lock(mutex);
            runs.push_back(Run{keyword, sequence, Clock::now()});
        }
        // `held` is read without the lock, so a test has to fill it before it starts the executor.
        if (!held.count(keyword)) {
            commandExecuted.emit(sequence);
        }
    }
    // Called on two threads: on the test's while the script is read, and on the worker's for the
    // closing QUIT, hence the lock. The line is noted before it is parsed, so lines that are then
    // refused appear in madeLines too.
    lumo::util::SharedPtr<sc::Command> createCommand(const String& line) override {
        std::lock_guard<std::mutex> lock(mutex);
        madeLines.push_back(str(line));
        return sc::createCommand(line);
    }

    // Hands out a copy made under the lock, so that a test can compare it while the run goes on.
    std::vector<std::string> keywords() {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        for (const Run& run : runs) {
            out.push_back(run.keyword);
        }
        return out;
    }
    size_t runCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return runs.size();
    }

    std::mutex mutex;
    std::vector<Run> runs;
    std::vector<std::string> madeLines;
    std::set<std::string> held;
};

class ScriptExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's thread is the main thread of the posted commands.
        lumo::eos::mainThreadCaller();
        receiver = lumo::util::SharedPtr<RecordingReceiver>(new RecordingReceiver);
    }
    // By now the test body has ended and its local executors have joined their workers, so no
    // worker is left to post to the released caller.
    void TearDown() override { lumo::eos::releaseMainThreadCaller(); }

    String script(const std::string& text) {
        // Binary mode keeps the line ends as given. The temporary stream closes at the end of this
        // statement, so the text is on disk before the path is returned. Each call overwrites the
        // same file, which works because an executor has read its script by the time its
        // constructor returns.
        std::ofstream(folder.file("script.txt"), std::ios::binary) << text;
        return folder.at("script.txt");
    }
    // Binds the executor to the receiver current at this moment; a test that replaces `receiver`
    // has to do so before this call.
    std::unique_ptr<sc::ScriptExecutor> executor(const std::string& text) {
        return std::unique_ptr<sc::ScriptExecutor>(new sc::ScriptExecutor(
            script(text), lumo::util::SharedPtr<sc::CommandReceiver>(receiver)));
    }
    // Serves the posted commands until `done` holds; false after twenty seconds.
    bool serveUntil(const std::function<bool()>& done) {
        const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end) {
            // The queue is served before the check, so `done` sees what this round ran. Without
            // this loop a run would get no further than its first posted command, since the worker
            // waits for its report. The short sleep gives the worker time to post the next one.
            lumo::eos::mainThreadCaller()->processJobs();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Serves the posted commands for a while, for checks that nothing more happens.
    void serveFor(std::chrono::milliseconds span) {
        const Clock::time_point end = Clock::now() + span;
        while (Clock::now() < end) {
            lumo::eos::mainThreadCaller()->processJobs();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    TempFolder folder;
    lumo::util::SharedPtr<RecordingReceiver> receiver;
};

TEST_F(ScriptExecutorTest, PostsCommandsInOrderSkippingBlankCommentAndUnknownLines) {
    LogCapture log;
    auto run = executor(
        "SETZOOMFACTOR(2)\n"
        "\n"
        "// a comment\n"
        "FROBNICATE(1)\n"
        "1 + 2\n"
        "selectimage( 1 )\n"
        "QUIT()\n"
        "LOGOUTPUT(\"after the end\")\n");
    // These are already logged before start(), because the lines are parsed in the constructor.
    EXPECT_EQ(log.count("SCRIPTING: FROBNICATE(1) will be ignored", lumo::debug::INFO), 1);
    EXPECT_EQ(log.count("SCRIPTING: 1 + 2 will be ignored", lumo::debug::INFO), 1);
    run->start();
    ASSERT_TRUE(serveUntil([&] { return receiver->runCount() == 3; }));
    serveFor(std::chrono::milliseconds(100));
    EXPECT_EQ(receiver->keywords(),
              (std::vector<std::string>{"SETZOOMFACTOR", "SELECTIMAGE", "QUIT"}));
    // Blank and comment lines take a number without being posted.
    EXPECT_EQ(receiver->runs[0].sequence, 1u);
    EXPECT_EQ(receiver->runs[1].sequence, 4u);
    EXPECT_EQ(receiver->runs[2].sequence, 5u);
    // The one QUIT() is the script's own line, noted while reading; a closing one would make it
    // two.
    EXPECT_EQ(std::count(receiver->madeLines.begin(), receiver->madeLines.end(), "QUIT()"), 1)
        << "a script that quits gets no closing QUIT";
}

TEST_F(ScriptExecutorTest, AScriptThatRunsOutIsClosedWithAQuit) {
    // An empty file, a file with one blank line, and a last line without a line break, which has
    // to run all the same.
    for (const std::string& text : {std::string(), std::string("\n"), std::string("TIMESTAMP()")}) {
        // A new receiver for each text, so that the records of the last run do not satisfy the
        // checks of this one.
        receiver = lumo::util::SharedPtr<RecordingReceiver>(new RecordingReceiver);
        auto run = executor(text);
        run->start();
        ASSERT_TRUE(serveUntil([&] {
            // The count is checked first because back() must not be called on an empty list.
            return receiver->runCount() >= 1 && receiver->keywords().back() == "QUIT";
        })) << "script \""
            << text << "\"";
        const std::vector<std::string> expected =
            text == "TIMESTAMP()" ? std::vector<std::string>{"TIMESTAMP", "QUIT"}
                                  : std::vector<std::string>{"QUIT"};
        EXPECT_EQ(receiver->keywords(), expected);
        EXPECT_EQ(receiver->madeLines.back(), "QUIT()") << "made by the worker";
    }
}

TEST_F(ScriptExecutorTest, AMissingScriptIsAnError) {
    try {
        sc::ScriptExecutor run(folder.at("none.txt"),
                               lumo::util::SharedPtr<sc::CommandReceiver>(receiver));
        FAIL() << "made an executor without a script";
    } catch (const lumo::Exception& e) {
        EXPECT_STREQ(e.what(), "Scripting Filename error");
    }
}

TEST_F(ScriptExecutorTest, ReadingStopsAtALineTooLongAndTheRunStillEnds) {
    LogCapture log;
    // The second line has 1,113 characters, 1,100 and 13 around them. Reading ends there, so the
    // third line is lost as well, and the worker adds QUIT after the one command it has.
    auto run = executor("SETZOOMFACTOR(1)\nLOGOUTPUT(\"" + std::string(1100, 'x') +
                        "\")\nSETZOOMFACTOR(3)\n");
    EXPECT_EQ(log.count("SCRIPTING: reading", lumo::debug::ERROR), 1);
    run->start();
    ASSERT_TRUE(serveUntil([&] { return receiver->runCount() == 2; }));
    EXPECT_EQ(receiver->keywords(), (std::vector<std::string>{"SETZOOMFACTOR", "QUIT"}));
    // Lines of 1,023 characters are read whole.
    receiver = lumo::util::SharedPtr<RecordingReceiver>(new RecordingReceiver);
    // The keyword, parentheses and quotes take 13 characters, which leaves 1,010 for the text.
    const std::string longest = "LOGOUTPUT(\"" + std::string(1023 - 13, 'y') + "\")";
    ASSERT_EQ(longest.size(), 1023u);
    auto second = executor(longest + "\nQUIT()");
    // Still the one error of the first script, as the capture covers the whole test.
    EXPECT_EQ(log.count("SCRIPTING: reading", lumo::debug::ERROR), 1);
    second->start();
    ASSERT_TRUE(serveUntil([&] { return receiver->runCount() == 2; }));
    EXPECT_EQ(receiver->keywords(), (std::vector<std::string>{"LOGOUTPUT", "QUIT"}));
}

TEST_F(ScriptExecutorTest, WaitPausesTheWorkerAndNonPositiveWaitsDoNot) {
    // The waits are handled in the worker and never reach the receiver, so three commands are
    // expected from seven lines. The word soon has no leading number and reads as 0, which is no
    // pause.
    auto run =
        executor("TIMESTAMP()\nWAIT(0.3)\nTIMESTAMP()\nWAIT(0)\nWAIT(-1)\nWAIT(soon)\nQUIT()\n");
    const Clock::time_point started = Clock::now();
    run->start();
    ASSERT_TRUE(serveUntil([&] { return receiver->runCount() == 3; }));
    EXPECT_EQ(receiver->keywords(), (std::vector<std::string>{"TIMESTAMP", "TIMESTAMP", "QUIT"}));
    // Checks a lower bound alone, since a busy machine can lengthen the pause at will.
    EXPECT_GE(receiver->runs[1].at - started, std::chrono::milliseconds(300));
}

TEST_F(ScriptExecutorTest, WaitForFinishGoesOnAtTheCompletionOrTheTimeOut) {
    LogCapture log;
    // Holding both keywords leaves it to the test when these commands finish; TIMESTAMP and QUIT
    // still report at once.
    receiver->held = {"WAITFORFINISH", "SETZOOMFACTOR"};
    auto run = executor(
        "WAITFORFINISH(0)\n"
        "WAITFORFINISH(0.2)\n"
        "TIMESTAMP()\n"
        "WAITFORFINISH(-1)\n"
        "SETZOOMFACTOR(1)\n"
        "TIMESTAMP()\n"
        "QUIT()\n");
    const Clock::time_point started = Clock::now();
    run->start();
    // No time-out: logged and skipped. A time-out without a completion: the worker goes on.
    ASSERT_TRUE(serveUntil([&] { return receiver->runCount() == 3; }));
    EXPECT_EQ(log.count("WAITFORFINISH without timeout", lumo::debug::ERROR), 1);
    EXPECT_EQ(receiver->keywords(),
              (std::vector<std::string>{"WAITFORFINISH", "TIMESTAMP", "WAITFORFINISH"}));
    EXPECT_GE(receiver->runs[1].at - started, std::chrono::milliseconds(200));
    // A negative time-out waits for the completion, which comes here.
    serveFor(std::chrono::milliseconds(300));
    EXPECT_EQ(receiver->runCount(), 3u);
    // Kept for two reports: the first ends the wait, the second comes when the worker already
    // waits for another number.
    const uint64_t waited = receiver->runs[2].sequence;
    receiver->commandExecuted.emit(waited);
    ASSERT_TRUE(serveUntil([&] { return receiver->runCount() == 4; }));
    EXPECT_EQ(receiver->runs[3].keyword, "SETZOOMFACTOR");
    // A second, late report of the finished wait does not release the held SETZOOMFACTOR.
    receiver->commandExecuted.emit(waited);
    serveFor(std::chrono::milliseconds(300));
    EXPECT_EQ(receiver->runCount(), 4u);
    // The report with the number of SETZOOMFACTOR itself releases the worker, and the last two
    // commands bring the count to 6.
    receiver->commandExecuted.emit(receiver->runs[3].sequence);
    ASSERT_TRUE(serveUntil([&] { return receiver->runCount() == 6; }));
    EXPECT_EQ(receiver->keywords().back(), "QUIT");
}

TEST_F(ScriptExecutorTest, DestroyingTheExecutorEndsTheRunWithACommandOutstanding) {
    receiver->held = {"SETZOOMFACTOR"};
    auto run = executor("SETZOOMFACTOR(1)\nTIMESTAMP()\nQUIT()\n");
    run->start();
    ASSERT_TRUE(serveUntil([&] { return receiver->runCount() == 1; }));
    // The worker is waiting for a report that has not come, and this thread serves no jobs during
    // the reset. The destructor therefore has to wake and join the worker without either, or the
    // test would hang here.
    run.reset();
    // The report the worker was waiting for, as 1 is the number of the first line. Coming after
    // the end, it must not set off TIMESTAMP.
    receiver->commandExecuted.emit(1);
    serveFor(std::chrono::milliseconds(100));
    EXPECT_EQ(receiver->keywords(), std::vector<std::string>{"SETZOOMFACTOR"});
    EXPECT_TRUE(receiver->commandExecuted.empty()) << "disconnected";
}

}  // namespace script_executor_test
