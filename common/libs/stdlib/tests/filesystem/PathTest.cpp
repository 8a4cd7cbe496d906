/*
 * Checks the path functions that work on text alone; no file is created for the paths used here.
 * P() makes a Path from a literal, and the result is compared with the expected text. Input that
 * breaks a function's precondition still yields a result, but leaves a report with the text of the
 * failed condition, which countReports looks up in a LogCapture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/tests/filesystem/PathText.h"
#include "common/libs/stdlib/tests/util/Reports.h"

namespace fsys = lumo::filesystem;
typedef lumo::filesystem::Path Path;

namespace {

// One row of the table below: a function from path to path, its name for the failure message, the
// input and the expected result.
struct TextCase {
    Path (*function)(const Path&);
    const char* name;
    const char* input;
    const char* expected;
};

}  // namespace

TEST(Path, TextFunctions) {
    // Both slash and backslash separate. A separator at the end is skipped by folderName and
    // parentPath, but gives leaf an empty result. parentPath cuts one separator, so "a//b" becomes
    // "a/", and it keeps the root. A dot counts as an extension neither in a folder name nor at
    // the start of a name.
    const TextCase cases[] = {
        {fsys::leaf, "leaf", "dir\\file.txt", "file.txt"},
        {fsys::leaf, "leaf", "dir/", ""},
        {fsys::leaf, "leaf", "name", "name"},
        {fsys::folderName, "folderName", "a/b/", "b"},
        {fsys::folderName, "folderName", "///", ""},
        {fsys::parentPath, "parentPath", "a/b/c", "a/b"},
        {fsys::parentPath, "parentPath", "a//b", "a/"},
        {fsys::parentPath, "parentPath", "/x", "/"},
        {fsys::parentPath, "parentPath", "a/b/", "a"},
        {fsys::extension, "extension", "archive.tar.gz", ".gz"},
        {fsys::extension, "extension", "dir.d/file", ""},
        {fsys::extension, "extension", ".hidden", ""},
        {fsys::truncateExtension, "truncateExtension", "a/b.c", "a/b"},
        {fsys::truncateExtension, "truncateExtension", "a.d/b", "a.d/b"},
        {fsys::normalizePathWin, "normalizePathWin", "a/b/c", "a\\b\\c"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.function(P(c.input)), c.expected) << c.name << "(" << c.input << ")";
    }
}

TEST(Path, JoinRemovesOneSeparatorOnEachSide) {
    EXPECT_EQ(fsys::pathJoin(P("a/"), P("/b")), "a/b");
    // Of "a//" one separator is removed and one is put in for the join, which leaves two.
    EXPECT_EQ(fsys::pathJoin(P("a//"), P("b")), "a//b");
    EXPECT_EQ(fsys::pathJoin(P("a"), P("")), "a");
    EXPECT_EQ(fsys::pathJoin(P(""), P("b")), "b");
    LogCapture capture;
    EXPECT_EQ(fsys::pathJoin(P(""), P("")), "");
    EXPECT_EQ(countReports(capture, "!path1.empty() || !path2.empty()"), 1);
}

TEST(Path, ParentOfANameWithoutSeparatorIsReported) {
    LogCapture capture;
    // Without a separator there is no parent, and the name comes back unchanged.
    EXPECT_EQ(fsys::parentPath(P("name")), "name");
    EXPECT_EQ(countReports(capture, "leafBegin > 0"), 1);
}

TEST(Path, SpecialCharactersAreReplaced) {
    // The outer blanks go first, leaving "a:b."; then the colon and the final dot are replaced.
    EXPECT_EQ(fsys::replaceSpecialChars(P(" a:b. "), P("_")), "a_b_");
    EXPECT_EQ(fsys::replaceSpecialChars(P(".cfg"), P("-")), "-cfg");
    // A name made of blanks shrinks to one blank instead of vanishing.
    EXPECT_EQ(fsys::replaceSpecialChars(P("   "), P("_")), " ");
    EXPECT_EQ(fsys::replaceSpecialChars(P(""), P("_")), "");
    // An empty replacement deletes the nine special characters.
    EXPECT_EQ(fsys::replaceSpecialChars(P("a/\\:*?\"<>|b"), P("")), "ab");
}

TEST(Path, CommandLinesSplitAtBlanksOutsideQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> arguments;
    };
    // Empty quotes still make an argument, while an empty line makes none. An opening quote starts
    // the argument afresh, so x"y" gives y. A backslash protects a blank or a quote, but stays in
    // the text before other characters, as in path\x.
    const Case cases[] = {
        {"-o \"a b\" c\\ d", {"-o", "a b", "c d"}},
        {"\"\"", {""}},
        {"x\"y\"", {"y"}},
        {"", {}},
        {"  one\t  two  ", {"one", "two"}},
        {"\"say \\\"hi\\\"\" path\\x", {"say \"hi\"", "path\\x"}},
    };
    for (const Case& c : cases) {
        const std::vector<Path> parsed = fsys::parseCommandArgument(P(c.line));
        std::vector<std::string> got;
        for (const Path& p : parsed) {
            got.emplace_back(p.data(), p.length());
        }
        EXPECT_EQ(got, c.arguments) << c.line;
    }
}

TEST(Path, UnclosedQuoteKeepsTheRestAndReports) {
    LogCapture capture;
    const std::vector<Path> parsed = fsys::parseCommandArgument(P("a \"b c"));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1], "b c");
    EXPECT_EQ(countReports(capture, "!quoted"), 1);
}
