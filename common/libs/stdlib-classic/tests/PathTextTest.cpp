#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib-classic/filesystem/PathText.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

namespace {

namespace fs = lumo::filesystem;
using lumo::text::FastString;

std::string S(const FastString<char>& text) {
    return text.str();
}

FastString<char> P(const char* text) {
    return FastString<char>(text);
}

TEST(PathTextTest, JoinDropsOneSlashOnEachSide) {
    struct {
        const char *a, *b, *joined;
    } table[] = {{"", "b", "b"},       {"a/", "/b", "a/b"}, {"a", "", "a"},
                 {"a//", "b", "a//b"}, {"/", "a", "/a"},    {"a\\", "b", "a\\/b"}};
    for (const auto& row : table) {
        EXPECT_EQ(S(fs::pathJoin(P(row.a), P(row.b))), row.joined) << row.a << " + " << row.b;
    }
    CollectingLogWriter log;
    EXPECT_EQ(S(fs::pathJoin(P(""), P(""))), "");
    EXPECT_TRUE(log.contains("\"!path1.empty() || !path2.empty()\""));
}

TEST(PathTextTest, NamesAndParents) {
    EXPECT_EQ(S(fs::leaf(P("/a/b/"))), "");
    EXPECT_EQ(S(fs::leaf(P("C:\\x\\y.txt"))), "y.txt");
    EXPECT_EQ(S(fs::leaf(P("plain"))), "plain");
    EXPECT_EQ(S(fs::folderName(P("/a/b/"))), "b");
    EXPECT_EQ(S(fs::folderName(P("b"))), "b");
    EXPECT_EQ(S(fs::folderName(P("/"))), "");
    EXPECT_EQ(S(fs::parentPath(P("/a/b"))), "/a");
    EXPECT_EQ(S(fs::parentPath(P("/a/b/"))), "/a");
    EXPECT_EQ(S(fs::parentPath(P("/a"))), "/");
    EXPECT_EQ(S(fs::parentPath(P("C:\\x"))), "C:");
    CollectingLogWriter log;
    for (const char* noParent : {"", "a", "a/"}) {
        EXPECT_EQ(S(fs::parentPath(P(noParent))), noParent);
    }
    EXPECT_TRUE(log.contains("\"leafBegin > 0\""));
}

TEST(PathTextTest, Extensions) {
    struct {
        const char *path, *ext, *truncated;
    } table[] = {{"a.b.txt", ".txt", "a.b"},     {"a.", ".", "a"},
                 {".profile", "", ".profile"},   {"/x/.profile", "", "/x/.profile"},
                 {"/x.d/file", "", "/x.d/file"}, {"C:\\d.x\\f.jpg", ".jpg", "C:\\d.x\\f"}};
    for (const auto& row : table) {
        EXPECT_EQ(S(fs::extension(P(row.path))), row.ext) << row.path;
        EXPECT_EQ(S(fs::truncateExtension(P(row.path))), row.truncated) << row.path;
    }
}

TEST(PathTextTest, PlatformForms) {
    EXPECT_EQ(S(fs::normalizePath(P("a/b/"))), "a/b/");
    EXPECT_EQ(S(fs::normalizePathWin(P("/a/b"))), "\\a\\b");
    CollectingLogWriter log;
    EXPECT_EQ(S(fs::normalizePathWin(P(""))), "");
    EXPECT_TRUE(log.contains("\"!path.empty()\""));
}

TEST(PathTextTest, SpecialCharacters) {
    EXPECT_EQ(S(fs::replaceSpecialChars(P("  a:b.  "), P("_"))), "a_b_");
    EXPECT_EQ(S(fs::replaceSpecialChars(P("."), P("_"))), "_");
    EXPECT_EQ(S(fs::replaceSpecialChars(P(".."), P(""))), "");
    EXPECT_EQ(S(fs::replaceSpecialChars(P("   "), P("_"))), " ");
    EXPECT_EQ(S(fs::replaceSpecialChars(P("a/b\\c*d?e\"f<g>h|i.j"), P("--"))),
              "a--b--c--d--e--f--g--h--i.j");
    EXPECT_EQ(S(fs::replaceSpecialChars(P(""), P("_"))), "");
}

TEST(PathTextTest, CommandArguments) {
    std::vector<std::string> args;
    for (const FastString<char>& a : fs::parseCommandArgument(P("a \"b c\" d\\ e"))) {
        args.push_back(a.str());
    }
    EXPECT_EQ(args, (std::vector<std::string>{"a", "b c", "d e"}));
    args.clear();
    for (const FastString<char>& a : fs::parseCommandArgument(P("x \"\" \"q\\\"r\" end\\"))) {
        args.push_back(a.str());
    }
    EXPECT_EQ(args, (std::vector<std::string>{"x", "", "q\"r", "end\\"}));
    CollectingLogWriter log;
    fs::parseCommandArgument(P("a \"open"));
    EXPECT_TRUE(log.contains("\"!quoted\""));
}

}  // namespace
