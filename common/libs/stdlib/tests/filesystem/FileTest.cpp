/*
 * Checks the static functions of File, which work on descriptors and on C string paths.
 * Descriptors come from the Open functions and are handed to each read, write or seek until
 * File::Close. Failures are mostly told by return values such as -1 or 0, while a null name in
 * matchExtension and isProtected throws. Results are compared with the bytes that TempFolder reads
 * back on its own.
 */
#include "common/libs/stdlib/filesystem/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>

#include "common/libs/stdlib/testing/TempFolder.h"

using lumo::filesystem::File;

TEST(File, LittleEndianIntegers) {
    TempFolder folder;
    folder.write("bytes", std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9));
    // The lowest byte comes first: 01 02 03 04 is read as 0x04030201, which is 67305985.
    const int fd = File::OpenRead(folder.file("bytes").c_str());
    ASSERT_GE(fd, 0);
    int32_t small = 0;
    EXPECT_EQ(File::ReadInt32(fd, &small), 4);
    EXPECT_EQ(small, 67305985);
    uint64_t large = 7;
    // A short read fails as a whole and leaves the target alone, hence the 7 that is still there.
    EXPECT_EQ(File::ReadInt64(fd, &large), -1);  // only 5 bytes left
    EXPECT_EQ(large, 7u);
    File::Close(fd);

    const int out = File::OpenWrite(folder.file("out").c_str());
    EXPECT_EQ(File::WriteInt32(out, -2), 4);
    EXPECT_EQ(File::WriteInt64(out, 0x0102030405060708ull), 8);
    File::Close(out);
    EXPECT_EQ(folder.read("out"),
              std::string("\xfe\xff\xff\xff\x08\x07\x06\x05\x04\x03\x02\x01", 12));
    // The first argument is the upper half: 1 * 2^32 + 2.
    EXPECT_EQ(File::toUInt64(1, 2), 0x100000002ull);
}

TEST(File, WritesLargeBuffersInPiecesAndAppends) {
    TempFolder folder;
    std::string data(200000, '\0');
    for (size_t i = 0; i < data.size(); ++i) {
        // 251 is prime, so the pattern does not line up with block sizes that are powers of two. A
        // piece written twice or at the wrong place would change the content.
        data[i] = static_cast<char>(i % 251);
    }
    const std::string path = folder.file("big");
    int fd = File::OpenWrite(path.c_str());
    EXPECT_EQ(File::Write(fd, data.data(), data.size()), 200000);
    EXPECT_EQ(File::Flush(fd), 0);
    EXPECT_EQ(File::Length(fd), 200000);
    File::Close(fd);
    fd = File::OpenAppend(path.c_str());
    EXPECT_EQ(File::Write(fd, "xy", 2), 2);
    EXPECT_EQ(File::Write(-1, "xy", 2), -1);
    File::Close(fd);
    // The old 200000 bytes must still be there, so OpenAppend may not truncate.
    EXPECT_EQ(folder.read("big"), data + "xy");
    EXPECT_EQ(File::Size(path.c_str()), 200002);
    // Two different answers to failure: Size gives 0 for a missing path, Length gives -1 for a bad
    // descriptor.
    EXPECT_EQ(File::Size(folder.file("missing").c_str()), 0);
    EXPECT_EQ(File::Length(-1), -1);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // A file made by OpenWrite is readable and writable for its owner alone. The mask drops the
    // file type bits from the mode.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    fd = File::OpenReadWrite(path.c_str());
    // Without a third argument the offset counts from the start. The next call adds 5 to the 10
    // reached here.
    EXPECT_EQ(File::SeekOffset(fd, 10), 10);
    EXPECT_EQ(File::SeekOffset(fd, 5, SEEK_CUR), 15);
    EXPECT_EQ(File::CurrentPostion(fd), 15);
    EXPECT_EQ(File::Rewind(fd), 0);
    char first[3] = {};
    EXPECT_EQ(File::Read(fd, first, 2), 2);
    // Byte i holds i % 251, so a value of 1 at index 1 proves that reading began at the start
    // again.
    EXPECT_EQ(first[1], 1);
    File::Close(fd);
}

TEST(File, MatchExtension) {
    // A lone star matches any name, even an empty one. Otherwise one leading star is dropped and
    // the rest must equal the end of the name, ignoring case. Thus "jpg" works without a dot,
    // "**.jpg" keeps a star that the name lacks, and ".png" is longer than "png".
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"anything", "*", true},        {"photo.JPG", "*.jpg", true},
        {"photo.jpg", ".jpg", true},    {"photo.jpg", "jpg", true},
        {"png", ".png", false},         {"photo.jpgx", "*.jpg", false},
        {"photo.jpg", "**.jpg", false}, {"", "*", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(File::matchExtension(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
    }
    EXPECT_THROW(File::matchExtension(nullptr, "*"), std::runtime_error);
    EXPECT_THROW(File::matchExtension("a", nullptr), std::runtime_error);
}

TEST(File, QueriesOfPaths) {
    TempFolder folder;
    folder.write("f", "abc");
    const std::string path = folder.file("f");
    EXPECT_TRUE(File::exists(path.c_str()));
    EXPECT_TRUE(File::exists((folder.path() + "/").c_str()));
    EXPECT_FALSE(File::exists(folder.file("missing").c_str()));
    EXPECT_TRUE(File::isDirectory(folder.path().c_str()));
    EXPECT_FALSE(File::isDirectory(path.c_str()));
    EXPECT_FALSE(File::isProtected(path.c_str()));
    // A path whose folder does not exist counts as protected.
    EXPECT_TRUE(File::isProtected(folder.file("missing/x").c_str()));
    EXPECT_THROW(File::isProtected(nullptr), std::runtime_error);

    const int64_t now = File::now();
    // now() and modTime() must share unit and epoch; the margin of 600 allows for the time between
    // the two.
    EXPECT_LE(std::abs(File::modTime(path.c_str()) - now), 600);
    EXPECT_EQ(File::modTime(folder.file("missing").c_str()), 0);
    // The start value -1 shows that the zeros for a missing file were really written.
    int64_t created = -1, modified = -1, accessed = -1;
    File::fileTime(folder.file("missing").c_str(), &created, &modified, &accessed);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(modified, 0);
    File::fileTime(path.c_str(), &created, &modified, &accessed);
    EXPECT_EQ(modified, File::modTime(path.c_str()));
    EXPECT_NE(created, 0);

    EXPECT_EQ(File::fileRename(path.c_str(), folder.file("g").c_str()), 0);
    EXPECT_EQ(File::Erase(folder.file("g").c_str()), 0);
    // The first call has removed the file, so erasing it again has to report failure.
    EXPECT_NE(File::Erase(folder.file("g").c_str()), 0);
}
