#include <gtest/gtest.h>

#include <cctype>
#include <thread>

#include "installer/log/Log.h"
#include "installer/tests/LogRecords.h"
#include "platform/testing/TestFolder.h"

namespace orvane::installer {
namespace {

using testing::logLines;
using testing::recordOf;

TEST(Log, WritesOneStampedRecordPerLine) {
    orvane_testing::TestFolder folder;
    Log log(folder.file("run.txt"));
    EXPECT_TRUE(folder.has("run.txt"));
    log.writeToLog("Commands", "copyObject", "path", "string", "/a <b> \"c\"");
    const auto lines = logLines(log.getFileName());
    ASSERT_EQ(lines.size(), 1u);
    const std::string head =
        recordOf("Commands", "copyObject", "path", "string", "/a <b> \"c\"") + " time=\"";
    ASSERT_EQ(lines[0].rfind(head, 0), 0u) << lines[0];
    const std::string time = lines[0].substr(head.size());
    ASSERT_EQ(time.size(), 17u) << time;  // HH-mm-ss-uuuuuu, then the quote and ">"
    EXPECT_EQ(time.substr(15), "\">");
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_TRUE(i % 3 == 2 && i < 9 ? time[i] == '-'
                                        : std::isdigit(static_cast<unsigned char>(time[i])))
            << time;
    }
    EXPECT_LT(std::stoi(time.substr(0, 2)), 24);
}

TEST(Log, ControlCharactersCannotForgeRecords) {
    orvane_testing::TestFolder folder;
    Log log(folder.file("run.txt"));
    const std::string forged = "x\" time=\"00-00-00-000000\">\n<class name=\"Forged";
    log.writeToLog("Values", "generateLog", "path", "string", "a\\b\tc\r" + forged + '\x01');
    const auto lines = logLines(log.getFileName());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(
        lines[0].find(R"(value="a\\b\tc\rx" time="00-00-00-000000">\n<class name="Forged\x01")"),
        std::string::npos)
        << lines[0];
}

TEST(Log, KeepsEveryRecordOfConcurrentWriters) {
    orvane_testing::TestFolder folder;
    Log log(folder.file("run.txt"));
    const auto write = [&](const char* who) {
        for (int i = 0; i < 200; ++i) {
            log.writeToLog(who, "f", "i", "int", std::to_string(i));
        }
    };
    std::thread a(write, "A"), b(write, "B");
    a.join();
    b.join();
    const auto lines = logLines(log.getFileName());
    ASSERT_EQ(lines.size(), 400u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("<class name=\"", 0), 0u) << line;
    }
    EXPECT_TRUE(testing::hasRecord(lines, recordOf("B", "f", "i", "int", "199")));
}

}  // namespace
}  // namespace orvane::installer
