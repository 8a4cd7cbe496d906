/*
 * Follows a line from the caller to the writers: minimum level, shortened path, registration,
 * formatting, file output and use from many threads; the last two tests cover a separate printer
 * for message lines. Most tests register a LogCapture and inspect what it kept. A logf call takes
 * its values through the % operator and the line is written when the statement ends, so checks
 * belong in a later statement.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "common/libs/stdlib/debug/FileLogWriter.h"
#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/LogFormat.h"
#include "common/libs/stdlib/debug/Logger.h"
#include "common/libs/stdlib/debug/MessageLinePrinter.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/time/TimeOfDay.h"

namespace logger_test {
using namespace lumo::debug;

namespace {

// Restores the minimum level a test changes.
class LoggerTest : public testing::Test {
protected:
    void SetUp() override { _saved = getLogLevel(); }
    void TearDown() override { setLogMinLevel(_saved); }

private:
    LogLevel _saved;
};

// A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(LoggerTest, LinesBelowTheMinimumLevelAreDropped) {
    LogCapture capture;
    setLogMinLevel(INFO);
    logf("a.cpp", 1, DEBUG, "hidden %*") % 1;
    logf("a.cpp", 2, INFO, "shown %*") % 2;
    // A negative level lies below the minimum too, so only the line with INFO gets through.
    logf("a.cpp", 3, static_cast<LogLevel>(-1), "negative");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].text, "shown 2");
    EXPECT_EQ(capture.lines[0].level, INFO);
    EXPECT_EQ(capture.lines[0].line, 2);
}

TEST_F(LoggerTest, ReportedPathStartsAtSrc) {
    struct Case {
        const char* path;
        const char* reported;
    };
    // The path is cut to begin at src in upper or lower case. The letters need not be a whole
    // folder name: libsrcs gives srcs/x.cpp. Without a match, or when shorter than src, the path
    // is returned whole.
    const Case cases[] = {
        {"/build/x/src/lumo/debug/Logger.cpp", "src/lumo/debug/Logger.cpp"},
        {"/home/a/Src/a.cpp", "Src/a.cpp"},
        {"/home/a/libsrcs/x.cpp", "srcs/x.cpp"},
        {"common/libs/stdlib/debug/Logger.cpp", "common/libs/stdlib/debug/Logger.cpp"},
        {"/p/\xC3\xA9t\xC3\xA9/sRc/b.cpp", "sRc/b.cpp"},
        {"/p/\xC3\xA9t\xC3\xA9/b.cpp", "/p/\xC3\xA9t\xC3\xA9/b.cpp"},
        {"sr", "sr"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(reportedPath(c.path), c.reported);
    }
    LogCapture capture;
    logf("/build/x/src/a.cpp", 5, ERROR, "x");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].file, "src/a.cpp");
}

TEST_F(LoggerTest, DuplicateRegistrationWritesTwiceUntilUnregistered) {
    LogCapture capture;
    // The capture registered itself when it was made, so this is its second entry and one log call
    // gives two lines.
    registerLogWriter(&capture);
    log("f", 1, INFO, "twice");
    EXPECT_EQ(capture.lines.size(), 2u);
    unregisterLogWriter(&capture);
    log("f", 1, INFO, "once");
    // One entry is left after the single removal, so the count goes from 2 to 3.
    EXPECT_EQ(capture.lines.size(), 3u);
    LogCapture* unknown = nullptr;
    // Removing a writer that was never registered, here a null pointer, must have no effect.
    unregisterLogWriter(unknown);
}

TEST_F(LoggerTest, CancelledLineWritesNothing) {
    LogCapture capture;
    // Values can still be passed after cancel, and even a CRITICAL line is then dropped.
    logf("f", 1, CRITICAL, "never %*").cancel() % 3;
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(LoggerTest, LevelNames) {
    EXPECT_STREQ(ILogWriter::nameForLevel(TRACE), "TRACE");
    EXPECT_STREQ(ILogWriter::nameForLevel(CRITICAL), "CRITICAL");
    // Numbers outside the enumeration, above or below, get a fixed name instead of reading past a
    // table.
    EXPECT_STREQ(ILogWriter::nameForLevel(static_cast<LogLevel>(9)), "UNKNOWN");
    EXPECT_STREQ(ILogWriter::nameForLevel(static_cast<LogLevel>(-3)), "UNKNOWN");
}

TEST_F(LoggerTest, FileLineFormat) {
    char buffer[256] = {};
    std::FILE* out = fmemopen(buffer, sizeof(buffer), "w");
    // The thread id is padded to five characters, and the last part of the time is printed with
    // six digits, so 123 becomes 000123.
    FileLogWriter::writeLine(out, INFO, 3, lumo::time::TimeOfDay(9, 5, 7, 123), "a.cpp", 12, "x");
    FileLogWriter::writeLine(out, static_cast<LogLevel>(9), 101, lumo::time::TimeOfDay(), "b", 1,
                             "y");
    // Closing flushes the stream, so the buffer is complete before the comparison.
    std::fclose(out);
    EXPECT_STREQ(buffer,
                 "INFO\t    3\t09:05:07.000123\ta.cpp:12 x \n"
                 "UNKNOWN\t  101\t00:00:00.000000\tb:1 y \n");
}

TEST_F(LoggerTest, FileWriterWritesRegisteredLinesAndUnregistersItself) {
    const std::string path = testing::TempDir() + "stdtext_log.txt";
    {
        FileLogWriter writer(path.c_str());
        registerLogWriter(&writer);
        logf("src/x.cpp", 7, WARNING, "value %*") % 42;
    }
    // The writer has left the list in its destructor, so this line must neither reach the file nor
    // touch the dead object.
    log("src/x.cpp", 8, WARNING, "after the writer is gone");
    const std::string text = readFile(path);
    EXPECT_EQ(text.rfind("WARNING\t", 0), 0u) << text;
    EXPECT_NE(text.find("\tsrc/x.cpp:7 value 42 \n"), std::string::npos) << text;
    EXPECT_EQ(text.find("gone"), std::string::npos);
    std::remove(path.c_str());
}

TEST_F(LoggerTest, UnopenableFileGivesASilentWriter) {
    LogCapture capture;
    // The failed open is reported as a failed check on _file at CRITICAL, and later writes are
    // dropped.
    FileLogWriter writer("/nonexistent-dir/x/log.txt");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, CRITICAL);
    EXPECT_NE(capture.lines[0].text.find("\"_file\""), std::string::npos);
    writer.write("f", 1, INFO, "dropped");
}

TEST_F(LoggerTest, LinesOfManyThreadsNeverInterleave) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 300; ++i) {
                // The thread number serves both as the line number and as the start of the text,
                // so a record mixed from two threads would disagree with itself.
                logf("f", t, INFO, "%*-%*") % t % i;
                if (i % 50 == 0) {
                    // Changes the level while other threads log; TRACE is low enough that no INFO
                    // line is lost.
                    setLogMinLevel(TRACE);
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // 6 threads with 300 lines each.
    ASSERT_EQ(capture.lines.size(), 1800u);
    for (const LogCapture::Line& l : capture.lines) {
        EXPECT_EQ(l.text.rfind(std::to_string(l.line) + "-", 0), 0u);
    }
}

TEST(MessageLinePrinter, FatalLineIsPrintedAndReportedToTheCaller) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(printLogMessageLine(MlInfo, "/x/icc/Profile.cpp", 10, "read tag"));
    EXPECT_TRUE(printLogMessageLine(MlError, "Profile.cpp", 11, "bad tag"));
    // Only the fatal line returns false, which tells the caller not to go on.
    EXPECT_FALSE(printLogMessageLine(MlFatal, "/x/icc/Profile.cpp", 12, "broken"));
    const std::string out = testing::internal::GetCapturedStdout();
    // The folders are cut off, leaving the file name.
    EXPECT_NE(out.find(" Profile.cpp:10] INFO: read tag\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" Profile.cpp:11] ERROR: bad tag\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" Profile.cpp:12] FATAL: broken\n"), std::string::npos) << out;
    EXPECT_EQ(out[0], '[');
}

TEST(MessageLinePrinter, LongPrefixIsCut) {
    const std::string longName(200, 'n');
    testing::internal::CaptureStdout();
    printLogMessageLine(MlWarning, longName.c_str(), 1, "tail");
    const std::string out = testing::internal::GetCapturedStdout();
    // The prefix with the 200 character name is cut to 99 characters, then come the 4 of the
    // message and the line end, 104 in all.
    EXPECT_EQ(out.size(), 99u + 4 + 1);
    EXPECT_EQ(out.substr(99), "tail\n");
}
}  // namespace logger_test
