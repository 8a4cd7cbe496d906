/*
 * Pins down the path text helpers, the creation and removal of folders, and the choice of the
 * temporary folder. The text helpers are compared on plain strings, while the rest works inside a
 * TempFolder. The temporary folder depends on environment variables and on a choice remembered
 * between calls, so its fixture sets up and clears both around each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

#include "common/libs/stdlib-classic/filesystem/Directory.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"

namespace {

namespace fs = lumo::filesystem;

TEST(DirectoryTest, StringPathTexts) {
    // Exactly one trailing slash is removed, so "/" becomes empty and "a//" keeps one.
    EXPECT_EQ(fs::normalizePath(std::string("/")), "");
    EXPECT_EQ(fs::normalizePath(std::string("a//")), "a/");
    // Each piece loses a trailing slash but not a leading one, hence "a//b" for "/b". An empty
    // piece still gets its separators.
    EXPECT_EQ(fs::joinPath("a/", "b/"), "a/b");
    EXPECT_EQ(fs::joinPath("a", "/b"), "a//b");
    EXPECT_EQ(fs::joinPath("a", "", "c"), "a//c");
    EXPECT_EQ(fs::Directory::dirName("/a"), "");
    EXPECT_EQ(fs::Directory::dirName("a"), ".");
    EXPECT_EQ(fs::Directory::baseName("/x/y.z"), "y.z");
    // The pieces are appended, so "kept" stays in front. The leading slash and the double slash
    // each yield an empty piece.
    std::vector<std::string> pieces{"kept"};
    fs::splitPath("/a//b", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "", "a", "", "b"}));
    // The extension is whatever follows the last dot of the final component, even if that dot
    // starts the name. Dots in folder names do not count.
    EXPECT_EQ(fs::getExtension("/x/.bashrc"), "bashrc");
    EXPECT_EQ(fs::getExtension("/x.y/file"), "");
}

TEST(DirectoryTest, CreateEraseAndCreatePath) {
    TempFolder folder;
    const std::string x = folder.file("x");
    // An empty or null name returns false, whereas a failure such as an existing folder throws.
    // Callers have to handle both.
    EXPECT_FALSE(fs::Directory::createDirectory(""));
    EXPECT_FALSE(fs::Directory::createDirectory(nullptr));
    EXPECT_TRUE(fs::Directory::createDirectory(x.c_str()));
    EXPECT_THROW(fs::Directory::createDirectory(x.c_str()), std::runtime_error);
    fs::createPath(x + "/y/");
    EXPECT_TRUE(fs::Directory::exists((x + "/y").c_str()));
    EXPECT_TRUE(fs::Directory::exists((x + "/y/").c_str()));
    // Unlike createDirectory, createPath accepts folders that already exist.
    fs::createPath(x + "/y/");
    fs::createPath(x);
    EXPECT_TRUE(fs::Directory::eraseDirectory((x + "/y").c_str()));
    EXPECT_THROW(fs::Directory::eraseDirectory((x + "/y").c_str()), std::runtime_error);

    std::ofstream(folder.file("plain")) << "x";
    EXPECT_FALSE(fs::Directory::exists(folder.file("plain").c_str()));
    EXPECT_THROW(fs::createPath(folder.file("plain") + "/sub"), std::runtime_error);

    // Starts at -1 so that a value above 0 proves the call wrote it. On failure it is set to 0,
    // not left as it was.
    double freeBytes = -1;
    EXPECT_TRUE(fs::Directory::getFreeSpace(folder.path().c_str(), &freeBytes));
    EXPECT_GT(freeBytes, 0);
    EXPECT_FALSE(fs::Directory::getFreeSpace(folder.file("absent").c_str(), &freeBytes));
    EXPECT_EQ(freeBytes, 0);
    EXPECT_FALSE(fs::driveName(folder.path()).empty());
    EXPECT_EQ(fs::driveName(folder.file("absent")), "");
    EXPECT_EQ(fs::driveName("/"), "/");
}

class TempDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TEMP takes precedence over TMP, so one inherited from the caller's environment would
        // hide the folder set here.
        unsetenv("TEMP");
        setenv("TMP", (folder.path() + "/").c_str(), 1);
        fs::Directory::setTempDirectory("");
    }
    void TearDown() override {
        unsetenv("TMP");
        fs::Directory::setTempDirectory("");
    }
    TempFolder folder;
};

TEST_F(TempDirectoryTest, TemporaryNamesAreCreatedFilesThatNobodyElseGets) {
    EXPECT_EQ(std::string(fs::Directory::getDefaultTempDirectory()), folder.path() + "/");
    const std::string first = fs::getTempFilename("img");
    const std::string second = fs::getTempFilename("img");
    ASSERT_EQ(first.rfind(folder.path() + "/img", 0), 0u) << first;
    // Folder, one slash, the 3 letters of "img" and 6 generated characters. TMP ends in a slash,
    // and no second one is added.
    EXPECT_EQ(first.size(), folder.path().size() + 1 + 3 + 6);
    EXPECT_NE(first.substr(first.size() - 6), "XXXXXX");
    EXPECT_NE(first, second);
    // The name is taken at once: the file exists and is empty.
    struct stat info;
    ASSERT_EQ(stat(first.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    setenv("TEMP", "/elsewhere", 1);
    EXPECT_STREQ(fs::Directory::getDefaultTempDirectory(), "/elsewhere");
    // The folder chosen first stays until it is set again.
    EXPECT_EQ(std::string(fs::Directory::getTempDirectory()), folder.path() + "/");
    unsetenv("TEMP");
}

}  // namespace
