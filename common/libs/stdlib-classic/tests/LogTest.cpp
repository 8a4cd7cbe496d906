#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/text/Convert.h"

namespace {

namespace debug = lumo::debug;
using lumo::text::FastString;

class LogTest : public ::testing::Test {
protected:
    void TearDown() override { debug::setLogMinLevel(debug::LOG_TRACE); }
};

TEST_F(LogTest, LevelNames) {
    EXPECT_STREQ(debug::ILogWriter::nameForLevel(debug::LOG_CRITICAL), "CRITICAL");
    EXPECT_STREQ(debug::ILogWriter::nameForLevel(debug::LOG_TRACE), "TRACE");
    EXPECT_STREQ(debug::ILogWriter::nameForLevel(static_cast<debug::LogLevel>(6)), "UNKNOWN");
    EXPECT_STREQ(debug::ILogWriter::nameForLevel(static_cast<debug::LogLevel>(-1)), "UNKNOWN");
}

TEST_F(LogTest, LineIsFormattedAndWrittenOnceWhenTheStreamEnds) {
    CollectingLogWriter log;
    {
        lumo::text::FormatStream stream =
            debug::logf("/x/src/mod/File.cpp", 12, debug::LOG_INFO, "%* items in %*");
        stream % lumo::text::itostr(3) % "box";
        EXPECT_TRUE(log.lines.empty());
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "3 items in box");
    EXPECT_EQ(log.lines[0].file, "src/mod/File.cpp");
    EXPECT_EQ(log.lines[0].line, 12);
    EXPECT_EQ(log.lines[0].level, debug::LOG_INFO);
}

TEST_F(LogTest, FileIsShortenedAtItsFirstSrcInAnyCase) {
    CollectingLogWriter log;
    debug::logf("/home/Src/a/src/b.cpp", 1, debug::LOG_INFO, "x");
    debug::logf("/home/lib/b.cpp", 1, debug::LOG_INFO, "x");
    debug::logf(nullptr, 1, debug::LOG_INFO, "x");
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].file, "Src/a/src/b.cpp");
    EXPECT_EQ(log.lines[1].file, "/home/lib/b.cpp");
    EXPECT_EQ(log.lines.back().file, "");
}

TEST_F(LogTest, MinimumLevelAndRegistrationOrder) {
    CollectingLogWriter first;
    CollectingLogWriter second;
    debug::registerLogWriter(&first);
    debug::setLogMinLevel(debug::LOG_WARNING);
    EXPECT_EQ(debug::getLogLevel(), debug::LOG_WARNING);
    LUMO_LOG(debug::LOG_INFO, "dropped");
    EXPECT_TRUE(first.lines.empty());
    LUMO_LOG(debug::LOG_WARNING, "kept");
    EXPECT_EQ(first.lines.size(), 2u);  // registered twice
    EXPECT_EQ(second.lines.size(), 1u);
    debug::unregisterLogWriter(&first);
    LUMO_LOG(debug::LOG_ERROR, "again");
    EXPECT_EQ(first.lines.size(), 3u);
}

TEST_F(LogTest, CancelledLineIsNotWritten) {
    CollectingLogWriter log;
    LUMO_LOG(debug::LOG_ERROR, "never").cancel();
    EXPECT_TRUE(log.lines.empty());
}

class ThrowingWriter : public debug::ILogWriter {
public:
    void write(const char*, int, debug::LogLevel, const char*) override {
        throw std::runtime_error("disk gone");
    }
};

TEST_F(LogTest, ThrowingWriterIsReportedNotFatalAndFreesTheLock) {
    ThrowingWriter thrower;
    debug::registerLogWriter(&thrower);
    testing::internal::CaptureStderr();
    LUMO_LOG(debug::LOG_ERROR, "line %*") % "one";
    std::string reported = testing::internal::GetCapturedStderr();
    debug::unregisterLogWriter(&thrower);
    EXPECT_NE(reported.find("disk gone"), std::string::npos);
    // The logger's mutex was released: logging goes on.
    CollectingLogWriter log;
    LUMO_LOG(debug::LOG_ERROR, "after");
    EXPECT_TRUE(log.contains("after"));
}

TEST_F(LogTest, StacktraceHookSeesTheMessageFirst) {
    static std::string seen;
    static void* seenUser = nullptr;
    int marker = 0;
    debug::set_log_with_stacktrace_callback(
        [](const char* message, debug::LogLevel, void* user) {
            seen = message;
            seenUser = user;
        },
        &marker);
    CollectingLogWriter log;
    debug::log_with_stacktrace("boom %1", debug::LOG_ERROR);
    debug::set_log_with_stacktrace_callback(nullptr, nullptr);
    EXPECT_EQ(seen, "boom %1");
    EXPECT_EQ(seenUser, &marker);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "boom %1");  // the message is an argument, not a format
}

}  // namespace
