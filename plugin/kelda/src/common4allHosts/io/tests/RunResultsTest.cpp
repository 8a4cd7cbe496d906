// The run-results file, byte for byte, and a target that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/util/Exception.h"
#include "plugin/kelda/src/common4allHosts/io/RunResults.h"

namespace kelda_run_results_test {

using Text = lumo::text::FastString<char>;

// Reads in binary mode so that the bytes come back untranslated. A file that cannot be opened
// reads as an empty string, not as an error.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RunResults, TheFileHoldsExactlyTheOutcome) {
    TempFolder folder;
    const struct {
        const char* name;
        const char* fileName;
        bool abort, reimport, stack;
        std::string text;
    } cases[] = {
        {"abort", "/tmp/ignored.tif", true, true, true, "result=abort"},
        {"a result", "/tmp/x_HDR.tif", false, true, false,
         "result=ok\nreimport=yes\nstack=no\nfilename=/tmp/x_HDR.tif"},
        {"stacked, not reimported", "r.tif", false, false, true,
         "result=ok\nreimport=no\nstack=yes\nfilename=r.tif"},
        {"no name", "", false, true, false, "result=ok\nreimport=yes\nstack=no\nfilename="},
        {"a name in UTF-8", "/Bilder/Schlo\xc3\x9f \xe6\x9d\xb1.tif", false, false, false,
         "result=ok\nreimport=no\nstack=no\nfilename=/Bilder/Schlo\xc3\x9f \xe6\x9d\xb1.tif"},
    };
    const std::string path = folder.file("results.txt");
    // Any old bytes left behind by the first write would show in the comparison. The temporary
    // stream closes at the end of this statement, so the text is on disk before the loop starts.
    std::ofstream(path) << std::string(200, 'x');  // longer than any outcome
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lumo::kelda::writeRunResults(Text(path.c_str()), Text(c.fileName), c.abort, c.reimport,
                                     c.stack);
        EXPECT_EQ(contents(path), c.text);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        // The mask strips the file type bits; what remains must be read and write for the owner
        // alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    // The results file must be the only entry, so no helper file may stay behind after the five
    // writes.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A target that cannot be written is reported and left as it was, with nothing beside it.
TEST(RunResults, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("a folder"));
    std::filesystem::create_directory(folder.file("closed"));
    std::ofstream(folder.file("closed/results.txt")) << "old";
    // The old file has to be written before this, since 0500 forbids new entries in the folder. It
    // does not protect results.txt itself, so the case expects a writer that needs to create or
    // replace an entry there.
    chmod(folder.file("closed").c_str(), 0500);
    // A privileged user such as root can write despite the mode, and the loop then skips this
    // target.
    const bool privileged = access(folder.file("closed").c_str(), W_OK) == 0;
    const std::string targets[] = {folder.file("missing/results.txt"), folder.file("a folder"),
                                   folder.file("closed/results.txt"), ""};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        if (privileged && target == folder.file("closed/results.txt")) {
            continue;
        }
        try {
            lumo::kelda::writeRunResults(Text(target.c_str()), Text("x.tif"), false, true, false);
            // Reached only when nothing was thrown; an exception of another type leaves the try
            // block and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const lumo::Exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Couldn't write to run-results-file file '" + target + "'!");
        }
    }
    EXPECT_EQ(contents(folder.file("closed/results.txt")), "old");
    // Deleting the folder's contents needs write permission on it, so the mode is restored.
    chmod(folder.file("closed").c_str(), 0700);
    // The two entries are "a folder" and "closed"; "missing" must not have been created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              2);
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("a folder")));
}

}  // namespace kelda_run_results_test
