/*
 * Runs the free filesystem functions and the DirectoryIterator against real files and pins down
 * their results, exception texts and log lines. Each test builds its own TempFolder, fills it
 * through write() and passes paths on through at(), while file() gives the same names as strings
 * for system calls. Where a log line is expected, a LogCapture is set up shortly before the call,
 * so that earlier steps do not add to its count.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "common/libs/stdlib/filesystem/DirectoryIterator.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"

namespace fsys = lumo::filesystem;
using lumo::filesystem::FSException;
typedef lumo::filesystem::Path Path;

namespace {

// Turns the outcome of a call into a text that can be compared. The parameter is a plain function
// pointer, so a lambda passed here must not capture anything and gets the folder as its argument.
// A call that does not throw yields "no exception", which then shows up in the failed comparison.
std::string messageOf(void (*call)(const TempFolder&), const TempFolder& folder) {
    try {
        call(folder);
    } catch (const FSException& e) {
        return e.what();
    }
    return "no exception";
}

}  // namespace

TEST(FileOperations, QueriesOfFilesAndFolders) {
    TempFolder folder;
    folder.write("f.txt", "12345");
    EXPECT_TRUE(fsys::exists(folder.at("f.txt")));
    EXPECT_FALSE(fsys::exists(folder.at("missing")));
    EXPECT_FALSE(fsys::isDirectory(folder.at("f.txt")));
    // An empty name gives the folder's own path with a slash at the end, so this also covers
    // trailing separators.
    EXPECT_TRUE(fsys::isDirectory(folder.at("")));
    EXPECT_EQ(fsys::size(folder.at("f.txt")), 5u);
    // A regular file counts as "not an empty directory" and must not throw.
    EXPECT_FALSE(fsys::isDirectoryEmpty(folder.at("f.txt")));
    EXPECT_FALSE(fsys::isDirectoryEmpty(folder.at("")));
    fsys::createDirectories(folder.at("a/b/c"));
    // The folder exists already, and creating it again must not throw.
    fsys::createDirectory(folder.at("a/b/c"));
    EXPECT_TRUE(fsys::isDirectoryEmpty(folder.at("a/b/c")));

    struct stat info;
    ASSERT_EQ(stat(folder.file("f.txt").c_str(), &info), 0);
    // The units are milliseconds, while st_mtime holds whole seconds: 1000 s must come back as
    // 1000000. The cast comes first, so the product is computed in 64 bits.
    EXPECT_EQ(fsys::lastWriteTime(folder.at("f.txt")).unitsFromRefTime(),
              int64_t(info.st_mtime) * 1000);
    EXPECT_THROW(fsys::size(folder.at("missing")), FSException);
    // The size of a directory is an error too, not 0.
    EXPECT_THROW(fsys::size(folder.at("a")), FSException);
}

TEST(FileOperations, ExistsLogsAnErrorAndSaysNo) {
    TempFolder folder;
    // A link to itself: asking for anything below it fails with a loop, not "not found".
    ASSERT_EQ(symlink("loop", folder.file("loop").c_str()), 0);
    LogCapture capture;
    EXPECT_FALSE(fsys::exists(folder.at("loop/x")));
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, lumo::debug::WARNING);
    // rfind with position 0 can match at the start alone, which makes this a test for the prefix.
    // The rest of the line is left open.
    EXPECT_EQ(capture.lines[0].text.rfind("File possibly not there: ", 0), 0u);
    // The same path that exists() answers with false makes isDirectory() throw.
    EXPECT_THROW(fsys::isDirectory(folder.at("loop/x")), FSException);
}

TEST(FileOperations, RemoveMoveAndCopy) {
    TempFolder folder;
    // Removing something that is not there is no error; an exception here would fail the test.
    fsys::remove(folder.at("missing"));
    fsys::createDirectories(folder.at("tree/sub"));
    folder.write("tree/sub/f", "x");
    // The folder still holds a subfolder with a file, so remove() has to work recursively.
    fsys::remove(folder.at("tree"));
    EXPECT_FALSE(fsys::exists(folder.at("tree")));

    folder.write("src", "content");
    fsys::copyFile(folder.at("src"), folder.at("copy"));
    EXPECT_EQ(folder.read("copy"), "content");
    fsys::move(folder.at("copy"), folder.at("moved"));
    EXPECT_EQ(folder.read("moved"), "content");
    EXPECT_FALSE(fsys::exists(folder.at("copy")));
}

TEST(FileOperations, MessagesNameThePaths) {
    TempFolder folder;
    const std::string dir = folder.path();
    // These texts are compared character by character, including the missing blank between dst and
    // its quote. move() and size() end with the system's reason, copyFile() and creationTime()
    // with a text of their own.
    EXPECT_EQ(messageOf([](const TempFolder& f) { fsys::move(f.at("a"), f.at("b")); }, folder),
              "src \"" + dir + "/a\" dst\"" + dir + "/b\" No such file or directory");
    EXPECT_EQ(messageOf([](const TempFolder& f) { fsys::copyFile(f.at("a"), f.at("b")); }, folder),
              "src \"" + dir + "/a\" dst\"" + dir + "/b\" Couldn't copy file");
    EXPECT_EQ(messageOf([](const TempFolder& f) { fsys::size(f.at("a")); }, folder),
              "\"" + dir + "/a\" No such file or directory");
    EXPECT_EQ(messageOf([](const TempFolder& f) { fsys::creationTime(f.at("a")); }, folder),
              "\"" + dir + "/a\" couldn't retrieve creation time");
}

TEST(FileOperations, TwoPathsCutFromOneTextAreNotConfused) {
    TempFolder folder;
    folder.write("one", "1");
    // Neither path is terminated inside the joined text, so both need a terminated copy at once.
    const Path both(folder.file("one") + "|" + folder.file("two") + "|");
    const size_t bar = both.find('|');
    const Path source(both, 0, bar);
    // The length leaves out the first path and both bars. For "/t/one|/t/two|" the total is 14 and
    // the bar is at 6, so the second path starts at 7 and has 14 - 6 - 2 = 6 characters.
    const Path destination(both, bar + 1, both.length() - bar - 2);
    fsys::move(source, destination);
    EXPECT_FALSE(fsys::exists(source));
    EXPECT_EQ(folder.read("two"), "1");
    // The roles are swapped now: "one" is gone after the move and is made again from "two".
    fsys::copyFile(destination, source);
    EXPECT_EQ(folder.read("one"), "1");
}

TEST(FileOperations, HiddenReadOnlyAndAccess) {
    TempFolder folder;
    folder.write(".dot", "");
    folder.write("plain", "");
    folder.write("listed", "");
    // A file called .hidden names further hidden entries of its folder, one per line. That is why
    // "listed" counts as hidden below although it has no leading dot.
    folder.write(".hidden", "listed\n");
    EXPECT_TRUE(fsys::isHidden(folder.at(".dot")));
    EXPECT_TRUE(fsys::isHidden(folder.at("listed")));
    EXPECT_FALSE(fsys::isHidden(folder.at("plain")));
    EXPECT_TRUE(fsys::canAccessRW(folder.at("plain")));
    EXPECT_FALSE(fsys::canAccessR(folder.at("missing")));
    EXPECT_FALSE(fsys::isReadOnly(folder.at("missing")));
    // The byte 0xFF cannot occur in UTF-8; such a name must give false, not an exception.
    EXPECT_FALSE(fsys::canAccessR(Path(folder.file("bad\xFF"))));
    // Root may write regardless of the mode bits, so the check makes sense for other users only.
    if (geteuid() != 0) {
        chmod(folder.file("plain").c_str(), 0444);
        EXPECT_TRUE(fsys::isReadOnly(folder.at("plain")));
    }
}

TEST(DirectoryIterator, ListsEveryEntryOnce) {
    TempFolder folder;
    folder.write("a", "");
    folder.write("b", "");
    fsys::createDirectory(folder.at("c"));
    std::set<std::string> seen;
    // A default constructed iterator is the end of any listing.
    for (fsys::DirectoryIterator it(folder.at("")); it != fsys::DirectoryIterator(); ++it) {
        seen.insert(std::string(it.path().data(), it.path().length()));
    }
    // The set makes the order in which the system lists entries irrelevant. The paths hold a
    // single separator although the folder was given with one at its end.
    EXPECT_EQ(seen, (std::set<std::string>{folder.file("a"), folder.file("b"), folder.file("c")}));
    EXPECT_TRUE(fsys::DirectoryIterator(folder.at("c")) == fsys::DirectoryIterator());
}

TEST(DirectoryIterator, CopiesShareTheListingAndErrorsThrow) {
    TempFolder folder;
    folder.write("only", "");
    fsys::DirectoryIterator it(folder.at(""));
    fsys::DirectoryIterator copy(it);
    EXPECT_TRUE(it == copy);
    // With one entry in the folder, a single step brings the copy to the end.
    ++copy;
    EXPECT_TRUE(copy == fsys::DirectoryIterator());
    EXPECT_THROW(fsys::DirectoryIterator(folder.at("missing")), FSException);
    EXPECT_THROW(fsys::DirectoryIterator(folder.at("only")), FSException);
    LogCapture capture;
    // Stepping past the end does not throw: it logs one line and the path stays empty.
    ++copy;
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(copy.path(), "");
}
