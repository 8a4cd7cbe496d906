/*
 * Tests failed checks that log and carry on, the stack trace hook, the fatal mode and the file
 * that lists disabled assertions. Tests that stay in this process read the log through a
 * LogCapture. Cases that need fatal assertions or their own disabled list run in death test
 * children, so that state never reaches the parent. The last test does change the parent's set,
 * with a file name that no other case uses.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/libs/stdlib/debug/Assertions.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"

namespace assertions_test {
using namespace lumo::debug;
using namespace lumo::base;

namespace {

// With a check that only logs, the return value shows that execution went on past it: -4 logs one
// line and still gives -3.
int failingSite(int x) {
    LUMO_ASSERT(x > 0);
    return x + 1;
}

struct HookCall {
    std::string message;
    LogLevel level = TRACE;
    // Number of lines captured when the hook ran; 0 means the hook came before the log line.
    size_t linesBefore = 0;
    LogCapture* capture = nullptr;
};

// The user pointer must be a HookCall with its capture set, as both are used without a null check.
void hook(const char* message, LogLevel level, void* user) {
    HookCall* call = static_cast<HookCall*>(user);
    call->message = message;
    call->level = level;
    call->linesBefore = call->capture->lines.size();
}

}  // namespace

TEST(Assertions, FailedCheckLogsOnceAndContinues) {
    LogCapture capture;
    EXPECT_EQ(failingSite(1), 2);
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_EQ(failingSite(-4), -3);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, CRITICAL);
    const std::string& text = capture.lines[0].text;
    // A search from the back that starts at position 0 can match only there, so this tests the
    // prefix.
    EXPECT_EQ(text.rfind("assertion failed ", 0), 0u) << text;
    EXPECT_NE(text.find("AssertionsTest.cpp:"), std::string::npos) << text;
    // The quoted expression is seven characters long: five for x > 0 and two quotes.
    EXPECT_EQ(text.substr(text.size() - 7), "\"x > 0\"") << text;
    // The record names the file that does the logging; the failing site appears only in the text.
    EXPECT_NE(capture.lines[0].file.find("Assertions.cpp"), std::string::npos);
}

TEST(Assertions, HookSeesTheMessageBeforeTheLogLine) {
    LogCapture capture;
    HookCall call;
    call.capture = &capture;
    set_log_with_stacktrace_callback(&hook, &call);
    log_with_stacktrace("exact text", CRITICAL);
    // The registration holds the address of a local, so it is cleared before that local goes away.
    set_log_with_stacktrace_callback(nullptr, nullptr);
    EXPECT_EQ(call.message, "exact text");
    EXPECT_EQ(call.level, 5);
    EXPECT_EQ(call.linesBefore, 0u);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].text, "exact text");
}

TEST(AssertionsDeathTest, FatalAssertionsAbortAfterTheirMessage) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // EXPECT_DEATH matches the child's stderr, so Echo copies the log text there, unbuffered so
    // that nothing is lost in the abort.
    EXPECT_DEATH(
        {
            makeAssertionsFatal();
            setvbuf(stderr, nullptr, _IONBF, 0);
            struct Echo : ILogWriter {
                void write(const char*, int, LogLevel, const char* text) override {
                    std::fprintf(stderr, "%s\n", text);
                }
            };
            static Echo echo;
            registerLogWriter(&echo);
            failingSite(0);
        },
        "An assertion was hit and the application will now halt.");
}

namespace {

// Each case runs in a child process: the disabled set is read once per process.
void expectDisabled(const std::string& content, const char* file, int line, const char* expr,
                    bool expectedEnabled) {
    const TempFolder folder;
    folder.write("disabled.txt", content);
    const std::string path = folder.file("disabled.txt");
    // Exit code 0 means the answer was the expected one, and the empty pattern accepts whatever
    // the child prints.
    EXPECT_EXIT(
        {
            setenv("LUMO_DISABLED_ASSERTIONS", path.c_str(), 1);
            std::exit(assertionEnabled(file, line, expr) == expectedEnabled ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << testing::PrintToString(content) << " " << file << ":" << line << " " << expr;
}

}  // namespace

TEST(AssertionsDeathTest, DisabledAssertionsFile) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    struct Case {
        std::string content;
        const char* file;
        int line;
        const char* expr;
        bool enabled;
    };
    // Four whole records of file, line and expression, then a fifth without its expression: d, 4,
    // w is found, while e, 5 stays enabled.
    const std::string four = "a\n1\nx\nb\n2\ny\nc\n3\nz\nd\n4\nw\ne\n5\n";
    const Case cases[] = {
        {"a.cpp\n12\nx > 0\n", "a.cpp", 12, "x > 0", false},
        {"a.cpp\n12\nx > 0", "a.cpp", 12, "x > 0", false},
        {"a.cpp\n12\nx > 0\n", "a.cpp", 13, "x > 0", true},
        {"a.cpp\n12\nx > 0\n", "b.cpp", 12, "x > 0", true},
        {"a.cpp\r\n12\r\nx > 0\r\n", "a.cpp", 12, "x > 0", true},
        {"a.cpp\nabc\nx > 0\n", "a.cpp", 0, "x > 0", true},
        {"", "a.cpp", 12, "x > 0", true},
        {four, "d", 4, "w", false},
        {four, "e", 5, "", true},
        {"a.cpp\n12\n", "a.cpp", 12, "", true},
        {std::string(600, 'p') + "\n1\nq\n", "p", 1, "q", true},
    };
    for (const Case& c : cases) {
        expectDisabled(c.content, c.file, c.line, c.expr, c.enabled);
    }
    EXPECT_EXIT(
        {
            unsetenv("LUMO_DISABLED_ASSERTIONS");
            std::exit(assertionEnabled("a.cpp", 12, "x > 0") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Assertions, DisableAssertionTakesEffectAtOnceAndPrintsTheLoaderFormat) {
    // Asking first shows that a later disableAssertion also changes an answer already given.
    EXPECT_TRUE(assertionEnabled("z.cpp", 9, "y != 0"));
    testing::internal::CaptureStderr();
    disableAssertion("z.cpp", 9, "y != 0");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(assertionEnabled("z.cpp", 9, "y != 0"));
    EXPECT_TRUE(assertionEnabled("z.cpp", 10, "y != 0"));
    // The printed lines are file, line and expression, the same order the cases above load.
    EXPECT_EQ(err,
              "To permanently disable this assertion, add the following to your "
              "LUMO_DISABLED_ASSERTIONS file:\nz.cpp\n9\ny != 0\n");
}
}  // namespace assertions_test
