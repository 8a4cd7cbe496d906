/*
 * Checks on a real folder that a replacement happens whole or not at all. After success,
 * abandonment and failure, the target's text and the number of entries in the folder show what was
 * left behind. The steps build on each other, each starting from the state the one before left.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "plugin/common/util/ReplacingFile.h"

namespace plugin_util_replacing_file_test {

using lumo::plugin_common::util::ReplacingFile;

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int entries(const std::string& folder) {
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir)) {
        // Skipping leading dots drops `.` and `..`; a temporary still counts, since its path
        // begins with the target's.
        count += entry->d_name[0] != '.';
    }
    closedir(dir);
    return count;
}

TEST(PluginReplacingFileTest, ReplacesWholeOrNotAtAll) {
    TempFolder folder;
    const std::string target = folder.file("stats.txt");
    // The unnamed stream closes at the end of the statement, so the text is written before the
    // reader opens the file.
    std::ofstream(target) << "old";
    std::ifstream reader(target);  // a reader of the old file keeps its bytes
    ASSERT_TRUE(ReplacingFile::replaceWith(target, "new text\n"));
    EXPECT_EQ(readFile(target), "new text\n");
    std::ostringstream old;
    old << reader.rdbuf();
    EXPECT_EQ(old.str(), "old");
    EXPECT_EQ(entries(folder.path()), 1) << "no temporary is left";

    {
        // Without a commit, leaving the block must remove the temporary.
        ReplacingFile abandoned(target);
        ASSERT_TRUE(abandoned.write("partial"));
        EXPECT_NE(abandoned.temporaryPath(), target);
        EXPECT_EQ(abandoned.temporaryPath().compare(0, target.size(), target), 0) << "beside it";
    }
    EXPECT_EQ(readFile(target), "new text\n");
    EXPECT_EQ(entries(folder.path()), 1);

    // Two at once get two temporaries; the later commit wins.
    ReplacingFile first(target);
    ReplacingFile second(target);
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());
    first.write("first");
    second.write("second");
    first.commit();
    second.commit();
    EXPECT_EQ(readFile(target), "second");

    // No temporary can be made in a folder that does not exist: the static call returns false
    // where the constructor throws.
    EXPECT_FALSE(ReplacingFile::replaceWith(folder.file("missing/x.txt"), "x"));
    EXPECT_THROW(ReplacingFile(folder.file("missing/x.txt")), std::runtime_error);
    // A target that cannot be replaced (a folder) keeps everything and leaves no temporary.
    ASSERT_EQ(mkdir(folder.file("dir").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(folder.file("dir/inside").c_str(), 0700), 0);
    EXPECT_FALSE(ReplacingFile::replaceWith(folder.file("dir"), "x"));
    // These are stats.txt and dir; `inside` lies one level deeper and is not counted.
    EXPECT_EQ(entries(folder.path()), 2);
}

}  // namespace plugin_util_replacing_file_test
