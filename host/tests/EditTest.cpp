// orvane-host edit: the input copied, the application started on the copy, the rewrite judged.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace {

namespace fs = std::filesystem;

// The mode is the tail of the bundle's name: editor("keep") gives "Test Editor keep.app" in the
// folder ORVANE_TEST_APPS names. A new mode in a test therefore needs a bundle of that name there.
// The name holds spaces, so it has to reach the host as one argument.
std::string editor(const std::string& mode) {
    return std::string(ORVANE_TEST_APPS) + "/Test Editor " + mode + ".app";
}

// An input of its own in the test's folder: an 8-bit RGB TIFF.
std::string writeInput(const TempDir& dir, const char* name = "in.tif") {
    const std::string in = dir.path(name);
    writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 37, 19), in);
    return in;
}

TEST(Edit, TheApplicationRewritesTheCopyAndTheInputStaysAsItWas) {
    TempDir dir;
    const std::string in = writeInput(dir);
    const std::string before = readFile(in);
    // A relative output path: the application is handed the absolute one.
    const std::string out = fs::relative(dir.path("edited copy.tif")).string();
    // The output's name holds a space as well, and its folder is given relative to the test's
    // working directory.
    const HostRun run = runHost({"edit", editor("invert"), "--in", in, "--out", out});
    // Stops the test here on failure, since the output is read and decoded next.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(in), before);
    const ImageFile input = readImageFile(in);
    const ImageFile output = readImageFile(out);
    ASSERT_EQ(output.type, FileType::Tiff);
    // The sizes must agree before the loop, which indexes both sample arrays by the input's
    // length.
    ASSERT_EQ(output.samples.size(), input.samples.size());
    for (std::size_t i = 0; i < input.samples.size(); ++i) {
        // Decoded samples are compared, not file bytes, so the application may encode the TIFF
        // differently. A sample of 200 has to come back as 55.
        ASSERT_EQ(output.samples[i], 255 - input.samples[i]) << "byte " << i;
    }
}

TEST(Edit, ApplicationsThatDoNotRewriteTheFileInItsTypeFailTheRun) {
    struct Case {
        const char* mode;
        int status;
        const char* message;
    };
    // A crash has a status of its own, 3, while an application that ends by itself without a
    // usable rewrite gives 2. The crash message is matched only up to the signal number.
    const Case cases[] = {
        {"keep", 2, "ended without rewriting"},
        {"fail", 2, "ended with status 4"},
        {"crash", 3, "crashed (signal 6"},
        {"other-type", 2, "as PNG, not as TIFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new folder for each mode, so that no out.tif of an earlier case can be mistaken for
        // this one's.
        TempDir dir;
        const std::string in = writeInput(dir);
        const std::string before = readFile(in);
        const HostRun run =
            runHost({"edit", editor(c.mode), "--in", in, "--out", dir.path("out.tif")});
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(readFile(in), before);
        // The application left the copy alone in these two modes, so the output must equal the
        // input byte for byte. For the other two the output's content is not checked.
        if (std::string(c.mode) == "keep" || std::string(c.mode) == "fail") {
            EXPECT_EQ(readFile(dir.path("out.tif")), before);  // the unedited copy
        }
    }
}

TEST(Edit, BadArgumentsAreRefusedBeforeTheApplicationStarts) {
    TempDir dir;
    const std::string in = writeInput(dir);
    writeFile(dir.path("text.tif"), "not an image");
    // The name has the right extension, so the refusal has to come from its being a folder.
    fs::create_directory(dir.path("folder.tif"));
    // An application whose Info.plist points its executable outside Contents/MacOS.
    const std::string escaping = dir.path("Escape.app");
    fs::create_directories(escaping + "/Contents/MacOS");
    // From Contents/MacOS the four steps up pass Contents, Escape.app and the test's folder, so
    // the path ends outside the bundle.
    writeFile(escaping + "/Contents/Info.plist",
              "<plist><dict><key>CFBundleExecutable</key><string>../../../../bin/true</string>"
              "</dict></plist>");
    const std::string existing = dir.path("existing.tif");
    // A marker that shows whether a refused run wrote to its output: it is read again after each
    // case.
    writeFile(existing, "kept");
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"edit", editor("invert"), "--in", in, "--out", in}, "--in"},
        {{"edit", editor("invert"), "--in", dir.path("text.tif"), "--out", existing}, "text.tif"},
        {{"edit", editor("invert"), "--in", dir.path("missing.tif"), "--out", existing},
         "missing.tif"},
        {{"edit", editor("invert"), "--in", in, "--out", dir.path("out.png")},
         "matching extension"},
        {{"edit", editor("invert"), "--in", in, "--out", dir.path("folder.tif")}, "folder.tif"},
        {{"edit", dir.path("Missing.app"), "--in", in, "--out", existing}, "not an application"},
        {{"edit", escaping, "--in", in, "--out", existing}, "must name a file in Contents/MacOS"},
        {{"edit", editor("invert"), "--in", in}, "edit needs --in and --out"},
        {{"edit", editor("invert"), "--in", in, "--out", existing, "--dialog"}, "unknown option"},
    };
    for (const Case& c : cases) {
        expectFailure(c.arguments, c.message);
        EXPECT_EQ(readFile(existing), "kept");
        EXPECT_FALSE(fileExists(dir.path("out.png")));
    }
    // Nothing may have been put inside the folder that was named as the output.
    EXPECT_EQ(folderEntries(dir.path("folder.tif")).size(), 0u);
}

}  // namespace
}  // namespace orvane::host::test
