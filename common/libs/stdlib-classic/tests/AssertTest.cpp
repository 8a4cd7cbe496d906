/*
 * Tests the assertion macros and the means of disabling single assertions. Cases that stay in the
 * process inspect the log through CollectingLogWriter or the captured error output. Those that
 * depend on the disabled-assertions file or on halting run in a child process, judged by its exit
 * code or its error output.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

namespace {

namespace base = lumo::base;

TEST(AssertTest, LibraryFormLogsTheSourceLineAndGoesOn) {
    CollectingLogWriter log;
    int fallback = 0;
    // The assertion must stay on the very next line, or the expected line number is wrong.
    const int line = __LINE__ + 1;
    LUMO_ASSERT(1 + 1 == 3);
    fallback = 1;
    EXPECT_EQ(fallback, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string expected =
        std::string("assertion failed ") + __FILE__ + ":" + std::to_string(line) + "\"1 + 1 == 3\"";
    EXPECT_EQ(log.lines[0].text, expected);
    EXPECT_EQ(log.lines[0].level, lumo::debug::LOG_CRITICAL);
}

TEST(AssertTest, NoteIsAppended) {
    CollectingLogWriter log;
    LUMO_ASSERT_NOTE(false, "No open file");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("\"false\" No open file"), std::string::npos);
}

// The disabled-assertions file is read once per process, so each case runs in
// a child process of its own.
class DisabledAssertionsTest : public ::testing::Test {
protected:
    // A child that starts afresh has not read the file yet.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    // The flag is global to the process, so the style is set back for the tests that follow.
    void TearDown() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    std::string writeFile(const std::string& content) {
        std::string path = folder.file("disabled.txt");
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before a child reads it.
        std::ofstream(path) << content;
        return path;
    }
    TempFolder folder;
};

// The child sets the variable for itself and leaves the parent's environment alone. It exits with
// 10 for enabled and 20 for disabled, so an ordinary exit with 0 or 1 cannot pass for either
// answer.
void expectEnabledInChild(const std::string& file, const char* path, int line, const char* expr,
                          bool expected) {
    EXPECT_EXIT(
        {
            setenv("LUMO_DISABLED_ASSERTIONS", file.c_str(), 1);
            exit(base::assertionEnabled(path, line, expr) ? 10 : 20);
        },
        ::testing::ExitedWithCode(expected ? 10 : 20), "")
        << path << ":" << line << " " << expr;
}

// An entry is three lines: path, line number and expression. Another line number, a capital in the
// path or a trailing blank in the expression is enough for the assertion to stay enabled.
TEST_F(DisabledAssertionsTest, ExactTriplesAreDisabled) {
    std::string file = writeFile("/a/x.cpp\n12\nptr != 0\n/a/y.cpp\n7\nok\n");
    expectEnabledInChild(file, "/a/x.cpp", 12, "ptr != 0", false);
    expectEnabledInChild(file, "/a/y.cpp", 7, "ok", false);
    expectEnabledInChild(file, "/a/x.cpp", 13, "ptr != 0", true);
    expectEnabledInChild(file, "/a/X.cpp", 12, "ptr != 0", true);
    expectEnabledInChild(file, "/a/x.cpp", 12, "ptr != 0 ", true);
}

// The second entry has text where its line number belongs. The first entry still counts, but
// "third" stays enabled although its own entry is well formed.
TEST_F(DisabledAssertionsTest, ReadingStopsAtABadEntry) {
    std::string file = writeFile(
        "/a/x.cpp\n1\nfirst\n/a/x.cpp\nnot a number\nsecond\n/a/x.cpp\n3\nthird\n/a/z.cpp\n4\n");
    expectEnabledInChild(file, "/a/x.cpp", 1, "first", false);
    expectEnabledInChild(file, "/a/x.cpp", 3, "third", true);
    expectEnabledInChild(file, "/a/z.cpp", 4, "", true);
}

TEST_F(DisabledAssertionsTest, MissingFileDisablesNothing) {
    expectEnabledInChild(folder.file("absent"), "/a/x.cpp", 1, "first", true);
}

// Nothing here undoes the disabling, so the test uses a path that no other test in the process
// relies on.
TEST(AssertTest, DisablingInTheProcessTellsHowToMakeItPermanent) {
    testing::internal::CaptureStderr();
    base::disableAssertion("/p/q.cpp", 9, "cond");
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(base::assertionEnabled("/p/q.cpp", 9, "cond"));
    EXPECT_NE(told.find("LUMO_DISABLED_ASSERTIONS file:\n/p/q.cpp\n9\ncond\n"), std::string::npos);
}

// Relies on assertions not being fatal in this process; the death test below makes them fatal only
// in its child.
TEST(AssertTest, PluginFormWithoutDebuggerGoesOn) {
    CollectingLogWriter log;
    LUMO_PLUGIN_ASSERT(false);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(base::abortIfAssertionsAreFatal());
}

// A death test sees only the child's error output, so the log has to be forwarded there; lines
// collected in memory would be lost with the child.
class StderrWriter : public lumo::debug::ILogWriter {
public:
    void write(const char*, int, lumo::debug::LogLevel, const char* text) override {
        fprintf(stderr, "%s\n", text);
    }
};

TEST(AssertDeathTest, FatalAssertionsLogAndHalt) {
    EXPECT_DEATH(
        {
            static StderrWriter writer;
            lumo::debug::registerLogWriter(&writer);
            base::makeAssertionsFatal();
            LUMO_ASSERT(false);
        },
        "\"false\"\n.*An assertion was hit and the application will now halt\\.");
}

}  // namespace
