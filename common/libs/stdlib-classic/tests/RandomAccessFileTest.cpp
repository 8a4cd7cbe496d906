#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "common/libs/stdlib-classic/filesystem/RandomAccessFile.h"
#include "common/libs/stdlib-classic/filesystem/VirtualFile.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

namespace {

namespace fs = lumo::filesystem;

TEST(RandomAccessFileTest, CreateNewNeverTouchesAnExistingFile) {
    TempFolder folder;
    const std::string path = folder.file("kept");
    std::ofstream(path) << "precious";
    try {
        fs::RandomAccessFileStd file(path.c_str(), fs::RFCreateNew);
        FAIL();
    } catch (const fs::RAFException& e) {
        EXPECT_STREQ(e.what(), "file already exists");
    }
    fs::RandomAccessFileStd later;
    EXPECT_FALSE(later.Open(path.c_str(), fs::RFCreateNew));
    std::ifstream in(path);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "precious");
    // Through a dangling link an exclusive creation refuses as well.
    ASSERT_EQ(symlink(folder.file("target").c_str(), folder.file("link").c_str()), 0);
    EXPECT_FALSE(later.Open(folder.file("link").c_str(), fs::RFCreateNew));
    EXPECT_FALSE(std::ifstream(folder.file("target")).good());
}

TEST(RandomAccessFileTest, ReadWriteSeekTell) {
    TempFolder folder;
    const std::string path = folder.file("data");
    {
        fs::RandomAccessFileStd file(path.c_str(), fs::RFCreateNew);
        EXPECT_EQ(file.Write(5, "hello"), 5u);
        EXPECT_TRUE(file.Flush());
        int64_t size = 0;
        EXPECT_TRUE(file.Size(&size));
        EXPECT_EQ(size, 5);
        EXPECT_TRUE(file.Seek(1, fs::RandomAccessFile::Begin));
        char two[2];
        EXPECT_EQ(file.Read(2, two), 2u);
        EXPECT_EQ(std::string(two, 2), "el");
        int64_t at = 0;
        EXPECT_TRUE(file.Tell(&at));
        EXPECT_EQ(at, 3);
        CollectingLogWriter log;
        EXPECT_FALSE(file.Seek(0, static_cast<fs::RandomAccessFile::Origin>(3)));
        EXPECT_FALSE(file.Tell(nullptr));
        EXPECT_EQ(file.Read(1, nullptr), 0u);
        EXPECT_FALSE(file.Open(path.c_str(), fs::RFRead));
        EXPECT_TRUE(log.contains("Invalid origin"));
        EXPECT_TRUE(log.contains("'position' pointer may not be null"));
        EXPECT_TRUE(log.contains("2. call to fopen. Used wrong constructor?"));
    }
    EXPECT_THROW(fs::RandomAccessFileStd(folder.file("absent").c_str(), fs::RFRead),
                 fs::RAFException);
    fs::RandomAccessFileStd closed;
    CollectingLogWriter log;
    int64_t size;
    EXPECT_FALSE(closed.Size(&size));
    EXPECT_FALSE(closed.Flush());
    EXPECT_EQ(closed.Write(1, "x"), 0u);
    EXPECT_TRUE(log.contains("No open file"));
    fs::RandomAccessFileStd always(path.c_str(), fs::RFCreateAlways);
    EXPECT_TRUE(always.Size(&size));
    EXPECT_EQ(size, 0);
}

TEST(VirtualFileTest, GapsAreZeroAndReadsStopAtTheEnd) {
    fs::VirtualFile file;
    EXPECT_TRUE(file.Seek(10, fs::RandomAccessFile::Begin));
    EXPECT_EQ(file.Write(2, "ab"), 2u);
    int64_t size = 0;
    EXPECT_TRUE(file.Size(&size));
    EXPECT_EQ(size, 12);
    EXPECT_TRUE(file.Seek(0, fs::RandomAccessFile::Begin));
    std::vector<char> all(20, 'x');
    EXPECT_EQ(file.Read(20, all.data()), 12u);
    EXPECT_EQ(std::string(all.data(), 12), std::string(10, '\0') + "ab");
    EXPECT_EQ(file.Read(1, all.data()), 0u);
    EXPECT_FALSE(file.Seek(-1, fs::RandomAccessFile::Begin));
    EXPECT_TRUE(file.Seek(-2, fs::RandomAccessFile::End));
    int64_t at = 0;
    file.Tell(&at);
    EXPECT_EQ(at, 10);
    CollectingLogWriter log;
    EXPECT_FALSE(file.Seek(5, static_cast<fs::RandomAccessFile::Origin>(3)));
    EXPECT_EQ(file.Read(1, nullptr), 0u);
    EXPECT_EQ(file.Write(1, nullptr), 0u);
    // A write inside the data keeps what follows it.
    EXPECT_TRUE(file.Seek(0, fs::RandomAccessFile::Begin));
    EXPECT_EQ(file.Write(1, "z"), 1u);
    EXPECT_TRUE(file.Size(&size));
    EXPECT_EQ(size, 12);
}

TEST(VirtualFileTest, StartsFromBytesAndGrowsLarge) {
    fs::VirtualFile file(std::vector<uint8_t>{1, 2, 3});
    uint8_t byte = 0;
    EXPECT_EQ(file.Read(1, &byte), 1u);
    EXPECT_EQ(byte, 1);
    std::vector<uint8_t> big(100000, 7);
    EXPECT_TRUE(file.Seek(0, fs::RandomAccessFile::End));
    EXPECT_EQ(file.Write(big.size(), big.data()), big.size());
    int64_t size = 0;
    file.Size(&size);
    EXPECT_EQ(size, 100003);
}

}  // namespace
