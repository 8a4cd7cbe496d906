/*
 * Checks RandomAccessFileStd in its four open modes, its reading and writing at a position, and
 * its answers to misuse. A file is opened either by the constructor, which throws RAFException on
 * failure, or by Open(), which returns false. Content is prepared and read back through
 * TempFolder, apart from the class under test. Misuse returns false or 0 and logs a line, which
 * countFalse finds again by its ending.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"

using lumo::filesystem::RAFException;
using lumo::filesystem::RandomAccessFile;
using lumo::filesystem::RandomAccessFileStd;
using lumo::filesystem::RFCreate;
using lumo::filesystem::RFCreateNew;
using lumo::filesystem::RFOpenMode;
using lumo::filesystem::RFRead;
using lumo::filesystem::RFReadWrite;

namespace {

// Opens the file by the constructor and gives back the text of its exception. The object lives
// inside the try block only, so a file that did open is given up before "opened" is returned.
std::string messageOf(const TempFolder& folder, const std::string& name, RFOpenMode mode) {
    try {
        RandomAccessFileStd file(folder.at(name), mode);
    } catch (const RAFException& e) {
        return e.what();
    }
    return "opened";
}

// Failed checks of "false" that end with `message`.
int countFalse(const LogCapture& capture, const std::string& message) {
    // The start of a log line is ignored; what counts is an ending such as "false" in quotes
    // followed by No open file.
    const std::string tail = "\"false\" " + message;
    int count = 0;
    for (const LogCapture::Line& line : capture.lines) {
        // The length is compared before the subtraction below, which would wrap around for a line
        // shorter than the tail.
        if (line.level == lumo::debug::CRITICAL && line.text.size() >= tail.size() &&
            line.text.compare(line.text.size() - tail.size(), tail.size(), tail) == 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace

TEST(RandomAccessFile, CreateNewNeverTouchesAnExistingFile) {
    TempFolder folder;
    folder.write("readable", "keep");
    folder.write("unreadable", "keep too");
    chmod(folder.file("unreadable").c_str(), 0);

    RandomAccessFileStd file;
    EXPECT_FALSE(file.Open(folder.at("readable"), RFCreateNew));
    EXPECT_EQ(messageOf(folder, "readable", RFCreateNew), "file already exists");
    // Also when the file cannot be read: the exclusive create refuses it instead of truncating.
    EXPECT_EQ(messageOf(folder, "unreadable", RFCreateNew), "file already exists");
    EXPECT_EQ(folder.read("readable"), "keep");
    // The file had no permissions at all, so they must be restored before its content can be read
    // back.
    chmod(folder.file("unreadable").c_str(), 0600);
    EXPECT_EQ(folder.read("unreadable"), "keep too");

    // The object whose Open() failed above can be used for another try.
    ASSERT_TRUE(file.Open(folder.at("new"), RFCreateNew));
    int64_t size = -1;
    EXPECT_TRUE(file.Size(&size));
    EXPECT_EQ(size, 0);
}

TEST(RandomAccessFile, ModesAndOpenFailures) {
    TempFolder folder;
    folder.write("data", "0123456789");
    EXPECT_EQ(messageOf(folder, "missing", RFRead),
              "failed to open file " + folder.file("missing"));
    // RFReadWrite needs an existing file and does not create one.
    EXPECT_EQ(messageOf(folder, "missing", RFReadWrite),
              "failed to open file " + folder.file("missing"));
    { RandomAccessFileStd truncated(folder.at("data"), RFCreate); }
    // The block above ends the life of the object first; RFCreate alone has emptied the file.
    EXPECT_EQ(folder.read("data"), "");

    folder.write("data", "0123456789");
    {
        // The inner block destroys the file before its content is read back. Two bytes written at
        // offset 2 replace "23" and leave the rest in place.
        RandomAccessFileStd file(folder.at("data"), RFReadWrite);
        ASSERT_TRUE(file.Seek(2, RandomAccessFile::OriginBegin));
        EXPECT_EQ(file.Write(2, "ab"), 2u);
    }
    EXPECT_EQ(folder.read("data"), "01ab456789");
}

TEST(RandomAccessFile, ReadSeekTellAndSize) {
    TempFolder folder;
    folder.write("data", std::string(100, 'x'));
    RandomAccessFileStd file(folder.at("data"), RFReadWrite);
    char buffer[100];
    // 40 bytes before the end of 100 is position 60, so a request for 100 bytes gets the 40 that
    // remain.
    ASSERT_TRUE(file.Seek(-40, RandomAccessFile::OriginEnd));
    EXPECT_EQ(file.Read(100, buffer), 40u);
    int64_t position = 0;
    EXPECT_TRUE(file.Tell(&position));
    EXPECT_EQ(position, 100);

    // C streams allow a write right after a read that has hit the end of the file; otherwise a
    // seek has to come between them.
    EXPECT_EQ(file.Write(10, "0123456789"), 10u);
    int64_t size = 0;
    // Flushing first makes sure that the ten new bytes count in the size.
    ASSERT_TRUE(file.Flush());
    ASSERT_TRUE(file.Size(&size));
    EXPECT_EQ(size, 110);
    // From 110 back to 105, where the last five digits begin. The seek also permits reading after
    // the write.
    ASSERT_TRUE(file.Seek(-5, RandomAccessFile::OriginCurrent));
    EXPECT_EQ(file.Read(5, buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "56789");
}

TEST(RandomAccessFile, MisuseIsReportedAndFails) {
    TempFolder folder;
    folder.write("data", "abc");
    LogCapture capture;
    RandomAccessFileStd closed;
    int64_t value = 0;
    char byte;
    EXPECT_FALSE(closed.Size(&value));
    EXPECT_FALSE(closed.Flush());
    EXPECT_EQ(closed.Read(1, &byte), 0u);
    EXPECT_EQ(closed.Write(1, "x"), 0u);
    EXPECT_FALSE(closed.Seek(0, RandomAccessFile::OriginBegin));
    // The missing file is noticed before the null pointer, which makes this the sixth report of
    // "No open file".
    EXPECT_FALSE(closed.Tell(nullptr));
    EXPECT_EQ(countFalse(capture, "No open file"), 6);

    RandomAccessFileStd open(folder.at("data"), RFRead);
    EXPECT_FALSE(open.Size(nullptr));
    EXPECT_EQ(open.Read(1, nullptr), 0u);
    EXPECT_EQ(open.Write(1, nullptr), 0u);
    EXPECT_FALSE(open.Tell(nullptr));
    // The value 3 lies outside the valid origins.
    EXPECT_FALSE(open.Seek(0, static_cast<RandomAccessFile::Origin>(3)));
    EXPECT_FALSE(open.Open(folder.at("data"), RFRead));
    EXPECT_EQ(countFalse(capture, "Invalid origin"), 1);
    EXPECT_EQ(countFalse(capture, "2. call to fopen. Used wrong constructor?"), 1);
    // Six calls on the closed object and six on the open one, with one line each.
    EXPECT_EQ(capture.lines.size(), 12u);
    // The first stream is still the one in use.
    char three[3];
    // All three bytes are still to come, so none of the failed calls has moved the position.
    EXPECT_EQ(open.Read(3, three), 3u);
}
