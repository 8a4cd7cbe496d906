#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "common/libs/stdlib-classic/filesystem/File.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"

namespace {

namespace fs = lumo::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileTest, LittleEndianIntegers) {
    TempFolder folder;
    const std::string path = folder.file("ints");
    int fd = fs::File::OpenWrite(path.c_str());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(fs::File::WriteInt32(fd, 0x01020304), 4);
    EXPECT_EQ(fs::File::WriteInt64(fd, 0x1122334455667788ull), 8);
    fs::File::Close(fd);
    EXPECT_EQ(readAll(path), std::string("\x04\x03\x02\x01\x88\x77\x66\x55\x44\x33\x22\x11", 12));
    struct stat info;
    stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    fd = fs::File::OpenRead(path.c_str());
    int32_t small = 0;
    uint64_t large = 0;
    EXPECT_EQ(fs::File::ReadInt32(fd, &small), 4);
    EXPECT_EQ(small, 0x01020304);
    EXPECT_EQ(fs::File::ReadInt64(fd, &large), 8);
    EXPECT_EQ(large, 0x1122334455667788ull);
    EXPECT_EQ(fs::File::ReadInt32(fd, &small), -1);
    EXPECT_EQ(fs::File::Length(fd), 12);
    EXPECT_EQ(fs::File::CurrentPostion(fd), 12);
    EXPECT_EQ(fs::File::Rewind(fd), 0);
    fs::File::Close(fd);
    EXPECT_EQ(fs::File::OpenReadWrite(folder.file("absent").c_str()), -1);
}

TEST(FileTest, ChunkedWriteAndWholeFileRead) {
    TempFolder folder;
    const std::string path = folder.file("big");
    std::vector<char> data(200000);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>(i * 7);
    }
    int fd = fs::File::OpenWrite(path.c_str());
    EXPECT_EQ(fs::File::Write(fd, data.data(), data.size()), 200000);
    EXPECT_EQ(fs::File::Flush(fd), 0);
    fs::File::Close(fd);
    std::string back;
    fs::readFile(path.c_str(), back);
    EXPECT_EQ(back, std::string(data.begin(), data.end()));
    EXPECT_EQ(fs::File::Size(path.c_str()), 200000);
    EXPECT_EQ(fs::File::Size(folder.file("absent").c_str()), 0);
    EXPECT_THROW(fs::readFile(folder.file("absent").c_str(), back), std::runtime_error);
    fd = fs::File::OpenAppend(path.c_str());
    EXPECT_EQ(fs::File::Write(fd, "z", 1), 1);
    fs::File::Close(fd);
    EXPECT_EQ(fs::File::Size(path.c_str()), 200001);
}

TEST(FileTest, ExistenceExtensionsAndRename) {
    TempFolder folder;
    const std::string path = folder.file("a.jpg");
    std::ofstream(path) << "x";
    EXPECT_TRUE(fs::File::exists(path.c_str()));
    EXPECT_TRUE(fs::File::exists((path + "/").c_str()));
    EXPECT_FALSE(fs::File::isDirectory(path.c_str()));
    EXPECT_TRUE(fs::File::isDirectory(folder.path().c_str()));
    EXPECT_FALSE(fs::File::isProtected(path.c_str()));
    EXPECT_THROW(fs::File::isProtected(nullptr), std::runtime_error);
    EXPECT_TRUE(fs::File::matchExtension("a.jpg", "*.JPG"));
    EXPECT_TRUE(fs::File::matchExtension("a.jpg", ".jpg"));
    EXPECT_TRUE(fs::File::matchExtension("ajpg", "jpg"));
    EXPECT_TRUE(fs::File::matchExtension("anything", "*"));
    EXPECT_FALSE(fs::File::matchExtension("a.png", "*.jpg"));
    EXPECT_FALSE(fs::File::matchExtension("g", ".jpg"));
    EXPECT_THROW(fs::File::matchExtension(nullptr, "*"), std::runtime_error);
    EXPECT_THROW(fs::File::matchExtension("a", nullptr), std::runtime_error);
    EXPECT_EQ(fs::fileRename(path.c_str(), folder.file("b.jpg").c_str()), 0);
    EXPECT_FALSE(fs::File::exists(path.c_str()));
    uint64_t created, modified, accessed;
    EXPECT_TRUE(fs::File::fileTime(folder.file("b.jpg").c_str(), created, modified, accessed));
    EXPECT_NEAR(static_cast<double>(modified), static_cast<double>(fs::File::now()), 60);
    EXPECT_EQ(fs::File::modTime(folder.file("b.jpg").c_str()), static_cast<int64_t>(modified));
    EXPECT_FALSE(fs::File::fileTime(path.c_str(), created, modified, accessed));
    EXPECT_EQ(fs::File::Erase(folder.file("b.jpg").c_str()), 0);
    EXPECT_EQ(fs::toUInt64(1, 2), (1ull << 32) | 2u);
    EXPECT_EQ(fs::toUInt64(-1, 0), 0xFFFFFFFF00000000ull);
}

}  // namespace
