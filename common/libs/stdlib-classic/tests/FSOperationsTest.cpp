#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "common/libs/stdlib-classic/filesystem/FSOperations.h"
#include "common/libs/stdlib-classic/filesystem/FSOperationsMac.h"
#include "common/libs/stdlib-classic/filesystem/File.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

namespace {

namespace fs = lumo::filesystem;
using lumo::text::FastString;

class FSOperationsTest : public ::testing::Test {
protected:
    FastString<char> path(const std::string& name) const {
        return FastString<char>(folder.file(name));
    }
    void write(const std::string& name, const std::string& content) {
        std::ofstream(folder.file(name)) << content;
    }
    TempFolder folder;
};

TEST_F(FSOperationsTest, QueriesFollowLinksExceptIsSymlink) {
    write("file", "12345");
    ASSERT_EQ(symlink(folder.file("missing").c_str(), folder.file("dangling").c_str()), 0);
    EXPECT_TRUE(fs::exists(path("file")));
    EXPECT_TRUE(fs::isRegularFile(path("file")));
    EXPECT_FALSE(fs::isDirectory(path("file")));
    EXPECT_EQ(fs::size(path("file")), 5u);
    EXPECT_FALSE(fs::exists(path("dangling")));
    EXPECT_TRUE(fs::isSymlink(path("dangling")));
    EXPECT_FALSE(fs::isSymlink(path("file")));
    EXPECT_FALSE(fs::isDirectory(path("absent")));
    EXPECT_FALSE(fs::isRegularFile(path("absent")));
    EXPECT_TRUE(fs::isDirectory(FastString<char>(folder.path())));
    EXPECT_TRUE(fs::canAccessR(path("file")));
    EXPECT_TRUE(fs::canAccessRW(path("file")));
    EXPECT_FALSE(fs::canAccessR(path("absent")));
    EXPECT_NEAR(fs::lastWriteTime(path("file")).toTime_t(), ::time(nullptr), 60);
}

TEST_F(FSOperationsTest, FailuresNameThePath) {
    try {
        fs::size(FastString<char>(folder.path()));
        FAIL();
    } catch (const fs::FSException& e) {
        EXPECT_EQ(std::string(e.what()).rfind("\"" + folder.path() + "\" ", 0), 0u) << e.what();
    }
    EXPECT_THROW(fs::size(path("absent")), fs::FSException);
    try {
        fs::move(path("absent"), path("target"));
        FAIL();
    } catch (const fs::FSException& e) {
        const std::string expected =
            "src \"" + folder.file("absent") + "\" dst\"" + folder.file("target") + "\" ";
        EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
    }
    try {
        fs::copyFile(path("absent"), path("target"));
        FAIL();
    } catch (const fs::FSException& e) {
        EXPECT_EQ(std::string(e.what()), "src \"" + folder.file("absent") + "\" dst\"" +
                                             folder.file("target") + "\" Couldn't copy file");
    }
}

TEST_F(FSOperationsTest, ChangesAndEmptiness) {
    const FastString<char> deep = path("a/b/c");
    fs::createDirectory(deep);
    EXPECT_TRUE(fs::isDirectory(deep));
    fs::createDirectories(deep);
    EXPECT_TRUE(fs::isDirectoryEmpty(deep));
    write("a/b/c/f", "x");
    write("empty", "");
    EXPECT_FALSE(fs::isDirectoryEmpty(deep));
    EXPECT_TRUE(fs::isDirectoryEmpty(path("empty")));
    EXPECT_TRUE(fs::copyFile(path("a/b/c/f"), path("copy")));
    EXPECT_EQ(fs::size(path("copy")), 1u);
    EXPECT_THROW(fs::copyFile(path("a/b/c/f"), path("copy")), fs::FSException);
    fs::move(path("copy"), path("moved"));
    EXPECT_FALSE(fs::exists(path("copy")));
    EXPECT_TRUE(fs::exists(path("moved")));
    fs::remove(path("a"));
    EXPECT_FALSE(fs::exists(path("a")));
    fs::remove(path("a"));
}

TEST_F(FSOperationsTest, FileInfoAndHidden) {
    write("f", "abc");
    fs::createDirectory(path("d"));
    fs::FileInfo file = fs::getFileInfo(path("f"));
    EXPECT_EQ(file.type, fs::FileInfo::RegularFile);
    EXPECT_EQ(file.size, 3u);
    fs::FileInfo dir = fs::getFileInfo(path("d"));
    EXPECT_EQ(dir.type, fs::FileInfo::Directory);
    EXPECT_EQ(dir.size, 0u);
    CollectingLogWriter log;
    fs::FileInfo missing = fs::getFileInfo(path("absent"));
    EXPECT_EQ(missing.type, fs::FileInfo::Other);
    EXPECT_EQ(missing.size, 0u);
    EXPECT_FALSE(missing.readOnly);
    EXPECT_TRUE(log.contains("Couldn't get all file info properties for "));
    EXPECT_TRUE(fs::isHidden(FastString<char>("/x/.cache")));
    EXPECT_FALSE(fs::isHidden(FastString<char>("/x/")));
    EXPECT_FALSE(fs::isHidden(path("f")));
}

TEST_F(FSOperationsTest, IteratorSharesItsWalk) {
    fs::createDirectory(path("empty"));
    EXPECT_TRUE(fs::DirectoryIterator(path("empty")) == fs::DirectoryIterator());
    fs::createDirectory(path("d"));
    write("d/1", "");
    write("d/2", "");
    write("d/3", "");
    std::set<std::string> seen;
    fs::DirectoryIterator it(path("d"));
    fs::DirectoryIterator copy(it);
    EXPECT_TRUE(it == copy);
    for (; it != fs::DirectoryIterator(); ++it) {
        seen.insert(it.path().str());
    }
    EXPECT_EQ(seen,
              (std::set<std::string>{folder.file("d/1"), folder.file("d/2"), folder.file("d/3")}));
    // The copy shares the walk, which has ended.
    EXPECT_TRUE(copy == fs::DirectoryIterator());
    EXPECT_EQ(copy.path().str(), "");
    CollectingLogWriter log;
    ++it;
    EXPECT_TRUE(log.contains("\"_position\""));
    EXPECT_THROW(fs::DirectoryIterator(path("absent")), fs::FSException);
}

// Creation times are universal seconds: the local zone must not move them.
TEST_F(FSOperationsTest, CreationTimeIgnoresTheLocalZone) {
    write("new", "x");
    const char* savedZone = getenv("TZ");
    std::string saved = savedZone ? savedZone : "";
    setenv("TZ", "XYZ-07:00", 1);
    tzset();
    lumo::time::Timestamp created;
    const bool known = fs::creationTimeMac(path("new"), &created);
    const int64_t fileCreated = fs::File::createTime(folder.file("new").c_str());
    if (savedZone) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    if (!known) {
        GTEST_SKIP() << "this file system keeps no birth times";
    }
    EXPECT_NEAR(created.toTime_t(), ::time(nullptr), 60);
    EXPECT_NEAR(fileCreated, ::time(nullptr), 60);
    EXPECT_EQ(fs::creationTime(path("new")), created);
    EXPECT_THROW(fs::creationTime(path("absent")), fs::FSException);
}

}  // namespace
