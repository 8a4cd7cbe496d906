/*
 * Checks the path helpers, the temporary folder settings, creating and erasing folders, volume
 * queries and whole-file reads. Most of it works on real files in a temporary folder. The temp
 * directory and the environment are shared by the whole process, so tests that change them put
 * them back.
 */
#include "common/libs/stdlib/filesystem/Directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <stdexcept>

#include "common/libs/stdlib/filesystem/File.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/tests/util/ScopedEnv.h"

using lumo::filesystem::Directory;
using lumo::filesystem::File;
namespace fs = lumo::filesystem;

TEST(Directory, DefaultTempFolderFollowsTempThenTmp) {
    {
        ScopedEnv temp("TEMP", nullptr);
        ScopedEnv tmp("TMP", "/var/tmp");
        EXPECT_STREQ(Directory::getDefaultTempDirectory(), "/var/tmp");
    }
    {
        // An empty TEMP is still set, so it wins over TMP; only an absent variable passes the
        // choice on.
        ScopedEnv temp("TEMP", "");
        ScopedEnv tmp("TMP", "/var/tmp");
        EXPECT_STREQ(Directory::getDefaultTempDirectory(), "");
    }
    ScopedEnv temp("TEMP", nullptr);
    ScopedEnv tmp("TMP", nullptr);
    EXPECT_STREQ(Directory::getDefaultTempDirectory(), "/tmp");
}

TEST(Directory, TempFilenameNamesAFreshFileOfItsOwn) {
    TempFolder folder;
    // The trailing slash must not be doubled in the names made from it; the length check below
    // would notice.
    Directory::setTempDirectory((folder.path() + "/").c_str());
    const std::string first = fs::getTempFilename("img");
    const std::string second = fs::getTempFilename("img");
    // Set back before the first ASSERT, which can leave the test early and would let the setting
    // leak into later tests.
    Directory::setTempDirectory("");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.rfind(folder.path() + "/img", 0), 0u) << first;
    // Folder, one slash, the three letters of img and a suffix of six characters.
    EXPECT_EQ(first.size(), folder.path().size() + 1 + 3 + 6);
    EXPECT_NE(first, second);
    // The name is taken: the file exists, empty and private to the user.
    struct stat info;
    ASSERT_EQ(stat(first.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // With no folder to put the file in, the result is an empty name rather than an exception.
    Directory::setTempDirectory(folder.file("missing").c_str());
    EXPECT_EQ(fs::getTempFilename("img"), "");
    Directory::setTempDirectory("");
}

TEST(Directory, PathTexts) {
    std::vector<std::string> parts;
    fs::splitPath("/a/b/", parts);
    EXPECT_EQ(parts, (std::vector<std::string>{"", "a", "b", ""}));
    // Cleared so that the next result holds whether or not splitPath keeps what is already in the
    // vector.
    parts.clear();
    fs::splitPath("a", parts);
    EXPECT_EQ(parts, (std::vector<std::string>{"a"}));

    // One trailing slash of each part goes away, while normalizePath shrinks a run of slashes to
    // one and keeps that.
    EXPECT_EQ(fs::joinPath("/var/tmp/", "x/"), "/var/tmp/x");
    EXPECT_EQ(fs::joinPath("a", "b/", "c"), "a/b/c");
    EXPECT_EQ(fs::normalizePath(std::string("a//")), "a/");
    EXPECT_EQ(Directory::baseName("/a/b.txt"), "b.txt");
    EXPECT_EQ(Directory::baseName("b.txt"), "b.txt");
    EXPECT_EQ(Directory::dirName("/a/b.txt"), "/a");
    EXPECT_EQ(Directory::dirName("b.txt"), ".");
    EXPECT_EQ(fs::getExtension("/x.y/photo.tar.gz"), "gz");
    // Only the last path component is searched, so the dot in x.y does not count.
    EXPECT_EQ(fs::getExtension("/x.y/photo"), "");
    EXPECT_EQ(fs::getExtension(".hidden"), "hidden");
}

TEST(Directory, CreatePathMakesTheMissingFoldersFromTheTop) {
    TempFolder folder;
    EXPECT_FALSE(Directory::createDirectory(""));
    EXPECT_FALSE(Directory::createDirectory(nullptr));
    const std::string deep = folder.file("a/b/c/");
    fs::createPath(folder.file("a"));
    fs::createPath(deep);
    EXPECT_TRUE(Directory::exists(deep.c_str()));
    EXPECT_TRUE(Directory::exists(folder.file("a/b").c_str()));
    fs::createPath(deep);  // existing: nothing happens

    // createDirectory makes exactly one new folder and throws if it exists, whereas createPath
    // accepts existing ones.
    EXPECT_THROW(Directory::createDirectory(folder.file("a").c_str()), std::runtime_error);
    folder.write("a/b/c/f", "x");
    // A folder with content is not erased. The file in it also blocks createPath, which cannot
    // make a folder below a file; once it is erased, the folder can go.
    EXPECT_THROW(Directory::eraseDirectory(deep.c_str()), std::runtime_error);
    EXPECT_THROW(fs::createPath(folder.file("a/b/c/f/g")), std::runtime_error);
    ASSERT_EQ(File::Erase(folder.file("a/b/c/f").c_str()), 0);
    EXPECT_TRUE(Directory::eraseDirectory(deep.c_str()));
    EXPECT_FALSE(Directory::exists(deep.c_str()));
    EXPECT_FALSE(Directory::exists(nullptr));
}

TEST(Directory, VolumeQueries) {
    TempFolder folder;
    // Starts at -1 so that the test sees the value being written. A failed query sets it to 0.
    double bytes = -1;
    EXPECT_TRUE(Directory::getFreeSpace(folder.path().c_str(), &bytes));
    EXPECT_GT(bytes, 0);
    EXPECT_FALSE(Directory::getFreeSpace(folder.file("missing").c_str(), &bytes));
    EXPECT_EQ(bytes, 0);
    const std::string drive = fs::driveName(folder.path());
    ASSERT_FALSE(drive.empty());
    // The drive is a prefix of the path it was asked for.
    EXPECT_EQ(folder.path().rfind(drive == "/" ? "/" : drive, 0), 0u) << drive;
    EXPECT_EQ(fs::driveName(folder.file("missing")), "");
}

TEST(Directory, ReadFileReadsAllOrThrows) {
    TempFolder folder;
    const std::string content(100000, 'q');
    folder.write("f", content);
    // The old text must be replaced, not appended to.
    std::string out = "old";
    fs::readFile(folder.file("f"), out);
    EXPECT_EQ(out, content);
    try {
        fs::readFile(folder.file("missing"), out);
        // Reached only when nothing was thrown, so a missing exception fails the test.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "file could not open.");
    }
    try {
        // A folder can be opened for reading but not read, which reaches the second error message
        // instead of the first.
        fs::readFile(folder.path(), out);  // a folder has no bytes to read
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "file could not read");
    }
}
