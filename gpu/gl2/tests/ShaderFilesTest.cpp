/*
 * Follows a shader name to its text: the hash that can stand in for a file name, the scrambling of
 * hashed files, the search over a list of folders, the reading, and the header put before the
 * source. The fixture makes two search folders, and the tests write the files they need into them.
 * find() gives a location with a flag for scrambled content, while load() does the search, the
 * reading and the unscrambling in one call on the renderer's own paths.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "gpu/gl2/ShaderFiles.h"
#include "gpu/tests/StubRenderer.h"

namespace lumo {
namespace gpu {
namespace {

namespace fs = std::filesystem;
using String = text::FastString<char>;

// Two search paths in a fresh temporary folder.
class ShaderFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path would make root relative, so the folders below would land in the working
        // directory. A fatal failure here also keeps the test body from running.
        ASSERT_FALSE(folder.path().empty());
        root = folder.path();
        fs::create_directories(root / "a" / "filters");
        fs::create_directories(root / "b" / "filters");
        paths = {String((root / "a").string()), String((root / "b").string())};
    }
    void write(const fs::path& path, const std::string& text) {
        // Binary mode protects scrambled bytes from newline translation. The stream is a
        // temporary, so the file is flushed and closed when the statement ends.
        std::ofstream(path, std::ios::binary) << text;
    }

    const TempFolder folder;
    fs::path root;
    std::vector<String> paths;
};

// The last check uses 0xe9 and 0x69, which differ only in the top bit, so a hash that dropped that
// bit would make them equal.
TEST(ShaderFileNames, HashIsJenkinsOneAtATime) {
    EXPECT_EQ(shaderfiles::nameHash(""), 0u);
    EXPECT_EQ(shaderfiles::nameHash("a"), 0xca2e9442u);
    EXPECT_EQ(shaderfiles::nameHash("The quick brown fox jumps over the lazy dog"), 0x519e91f5u);
    // Bytes above 127 count as negative values.
    EXPECT_NE(shaderfiles::nameHash("\xe9"), shaderfiles::nameHash("\x69"));
}

// Scrambling twice gives the text back, so one function serves both ways. As the plain text is 80
// equal characters, any variation comes from the key: positions 0 to 35 repeat at 36 to 71, but
// not one position further on.
TEST(ShaderFileNames, ScramblingRestartsTheKeyAtEveryFileAndRoundTrips) {
    const std::string plain(80, 'x');
    std::string text = plain;
    shaderfiles::scramble(text);
    EXPECT_NE(text, plain);
    EXPECT_EQ(text.size(), plain.size());
    EXPECT_EQ(text.substr(0, 36), text.substr(36, 36));  // 36-character key
    EXPECT_NE(text.substr(0, 36), text.substr(1, 36));
    shaderfiles::scramble(text);
    EXPECT_EQ(text, plain);
}

// The hashed file lies in the first path and the plain one in the second, so a search that tried
// both kinds path by path would return the wrong one. Only the name after the directory is hashed,
// and the decimal hash is looked up inside that directory.
TEST_F(ShaderFilesTest, PlainFilesWinInEveryPathBeforeHashedOnes) {
    std::string scrambled = "hashed";
    shaderfiles::scramble(scrambled);
    const std::string hashed = std::to_string(shaderfiles::nameHash("x.glsl"));
    write(root / "a" / "filters" / hashed, scrambled);
    write(root / "b" / "filters" / "x.glsl", "plain");
    shaderfiles::Location found = shaderfiles::find(paths, "filters/x.glsl");
    EXPECT_EQ(found.path, (root / "b" / "filters" / "x.glsl").string());
    EXPECT_FALSE(found.scrambled);

    fs::remove(root / "b" / "filters" / "x.glsl");
    found = shaderfiles::find(paths, "filters/x.glsl");
    EXPECT_EQ(found.path, (root / "a" / "filters" / hashed).string());
    EXPECT_TRUE(found.scrambled);

    StubRenderer renderer;
    for (const String& p : paths) {
        renderer.addShaderSearchPath(p);
    }
    // The text comes back unscrambled and with a newline added at its end.
    EXPECT_EQ(shaderfiles::load(renderer, "filters/x.glsl"), "hashed\n");
}

TEST_F(ShaderFilesTest, NamesWithoutDirectoryLookInTheDotFolder) {
    write(root / "a" / "top.glsl", "top");
    const shaderfiles::Location found = shaderfiles::find(paths, "top.glsl");
    EXPECT_EQ(found.path, (root / "a").string() + "/./top.glsl");
}

// Three errors are expected in call order: find() logs the missing name and returns it unchanged,
// read() then fails to open it, and the existing but empty file counts as a read error.
TEST_F(ShaderFilesTest, MissingAndEmptyFilesAreLoggedAndGiveEmptyText) {
    LogCapture capture;
    const shaderfiles::Location missing = shaderfiles::find(paths, "filters/none.glsl");
    EXPECT_EQ(missing.path, "filters/none.glsl");
    EXPECT_EQ(shaderfiles::read(missing.path), "");
    write(root / "a" / "filters" / "empty.glsl", "");
    EXPECT_EQ(shaderfiles::read((root / "a" / "filters" / "empty.glsl").string()), "");
    std::vector<std::string> errors;
    for (const auto& line : capture.lines) {
        if (line.level == debug::ERROR) {
            errors.push_back(line.text);
        }
    }
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "File does not exist in available search paths: filters/none.glsl");
    EXPECT_EQ(errors[1], "Failed to open shader file 'filters/none.glsl'");
    EXPECT_EQ(errors[2].find("Error reading from file '"), 0u);
}

// A DEBUG definition with a value suppresses the default line, while a bare "#define DEBUG" at the
// end of the text does not.
TEST(ShaderFileHeader, DefinesTheStageAndDebugUnlessGiven) {
    EXPECT_EQ(shaderfiles::header("#define A 1", true),
              "\n#version 110\n#define A 1\n#define DEBUG 0\n#define FRAGMENT_PROGRAM 1\n"
              "#define STDLIB_OPENGL_1 1 \n#define HIGHP\n");
    const std::string withDebug = shaderfiles::header("#define DEBUG 2", false);
    EXPECT_EQ(withDebug.find("#define DEBUG 0"), std::string::npos);
    EXPECT_NE(withDebug.find("#define FRAGMENT_PROGRAM 0\n"), std::string::npos);
    EXPECT_NE(shaderfiles::header("#define DEBUG", true).find("#define DEBUG 0\n"),
              std::string::npos);
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
