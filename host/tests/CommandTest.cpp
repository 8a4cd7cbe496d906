// orvane-host's commands and their errors: bundles, entries and image files that are not right.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace {

namespace fs = std::filesystem;

// A copy of a test bundle whose Info.plist is replaced.
std::string bundleWithPlist(const TempDir& dir, const std::string& name, const std::string& plist) {
    // Copies the whole bundle and gives the executable the new bundle's name, so that the two
    // agree when the plist names no executable. Each name can be used once per folder, since
    // fs::copy reports an error for a file that already exists.
    const std::string copy = dir.path(name + ".plugin");
    fs::copy(bundlePath("TestInvert"), copy, fs::copy_options::recursive);
    fs::rename(copy + "/Contents/MacOS/TestInvert", copy + "/Contents/MacOS/" + name);
    writeFile(copy + "/Contents/Info.plist", plist);
    return copy;
}

// An empty argument leaves out the key together with its value, so "no entry named" can be told
// from an empty name. The strings are not escaped for XML, so they must hold no markup characters.
std::string plistNaming(const std::string& entry, const std::string& executable = "") {
    return "<plist><dict><key>CFBundleIdentifier</key><string>x</string>" +
           (executable.empty()
                ? std::string()
                : "<key>CFBundleExecutable</key><string>" + executable + "</string>") +
           (entry.empty() ? std::string()
                          : "<key>OrvanePlugInEntry</key><string>" + entry + "</string>") +
           "</dict></plist>";
}

// Each bundle is wrong in one way and must be refused with that reason, before any output is
// written.
TEST(Bundles, ThatCannotBeUsedAreNamedInTheError) {
    TempDir dir;
    writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 8, 8),
                   dir.path("in.tif"));
    struct Case {
        std::string bundle;
        const char* message;
    };
    // The changed bundles are built while this table is initialised, so they are all in place
    // before the first run.
    const Case cases[] = {
        {dir.path("Missing.plugin"), "no such bundle folder"},
        {bundlePath("TestNoEntry"), "does not export the entry \"filterMain\""},
        {bundleWithPlist(dir, "NoKey", plistNaming("")), "names no entry"},
        // The plist must not make the host call anything but a filter entry.
        {bundleWithPlist(dir, "Exit", plistNaming("exit")), "names the entry \"exit\""},
        {bundleWithPlist(dir, "Escape", plistNaming("filterMain", "../../../bin/sh")),
         "is not a file name"},
        {bundleWithPlist(dir, "Broken", "<plist><dict>"), "malformed XML"},
    };
    for (const Case& c : cases) {
        // The input is a valid image, which leaves the bundle as the reason for the failure.
        expectFailure({"apply", c.bundle, "--in", dir.path("in.tif"), "--out", dir.path("out.tif")},
                      c.message);
        EXPECT_FALSE(fileExists(dir.path("out.tif"))) << c.bundle;
    }
}

// The info command reports on a bundle instead of running it, so a missing entry is part of its
// output and the status stays 0, where apply fails on the same bundle.
TEST(Bundles, InfoAndAbout) {
    const HostRun info = runHost({"info", bundlePath("TestContinue")});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("CFBundleIdentifier = com.orvane.host.testcontinue"),
              std::string::npos);
    EXPECT_NE(info.out.find("OrvanePlugInEntry = plugin_main"), std::string::npos);
    EXPECT_NE(info.out.find("entry       exported"), std::string::npos);
    const HostRun missing = runHost({"info", bundlePath("TestNoEntry")});
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.out.find("does not export"), std::string::npos) << missing.out;
    // This one does call the plug-in, as the answer in the output shows.
    const HostRun about = runHost({"about", bundlePath("TestInvert")});
    EXPECT_EQ(about.status, 0) << about.err;
    EXPECT_NE(about.out.find("About answered 0"), std::string::npos);
}

// Keeps the leading part, with the length rounded down: half of a file of 101 bytes is 50 bytes.
std::string truncated(const std::string& path, double fraction) {
    const std::string bytes = readFile(path);
    return bytes.substr(0, static_cast<std::size_t>(bytes.size() * fraction));
}

// Little-endian TIFF header and one directory claiming a size but holding no strips.
std::string tiffClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes t;
    // The length of 8 is given because the literal contains zero bytes, at the first of which the
    // string would otherwise end. The header puts the directory at offset 8, and the 6 must equal
    // the number of entries that follow.
    t.text(std::string("II*\0\x08\0\0\0", 8)).u16(6);
    t.entry(256, 4, 1, width).entry(257, 4, 1, height).entry(258, 3, 1, 8);
    // The strip is said to start at byte 200, but header, count, six entries of 12 bytes and the
    // closing zero come to 8 + 2 + 72 + 4 = 86 bytes, so the data it points to is not there.
    t.entry(262, 3, 1, 1).entry(273, 4, 1, 200).entry(279, 4, 1, 1).u32(0);
    return t.b;
}

// Starts from good files and cuts them at different places, so that some fail in the header and
// others in the pixel data. Made-up TIFF headers add sizes that are zero or far too large.
TEST(ImageFilesGiven, ThatAreBrokenGiveAClearErrorAndNoOutput) {
    TempDir dir;
    writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 64, 64),
                   dir.path("good.tif"));
    writeImageFile(patternImage(FileType::Png, ColorMode::RGB, 8, false, 64, 64),
                   dir.path("good.png"));
    writeImageFile(patternImage(FileType::Jpeg, ColorMode::RGB, 8, false, 64, 64),
                   dir.path("good.jpg"));
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The text file shows that the type is judged by the content and not by the name. The huge
    // case claims 1000000 * 1000000 pixels, a product that does not fit in 32 bits.
    const Case cases[] = {
        {"empty.tif", "", "not a TIFF, PNG or JPEG file"},
        {"text.tif", "hello, world", "not a TIFF, PNG or JPEG file"},
        {"cut.tif", truncated(dir.path("good.tif"), 0.5), "not a readable TIFF file"},
        {"nodata.tif", tiffClaiming(64, 64), "truncated or damaged"},
        {"header.tif", truncated(dir.path("good.tif"), 0.001), "TIFF"},
        {"huge.tif", tiffClaiming(1000000, 1000000), "too large"},
        {"none.tif", tiffClaiming(0, 10), "TIFF"},
        {"cut.png", truncated(dir.path("good.png"), 0.5), "truncated or damaged"},
        {"header.png", truncated(dir.path("good.png"), 0.1), "truncated or damaged"},
        {"cut.jpg", truncated(dir.path("good.jpg"), 0.5), "truncated or damaged"},
        {"header.jpg", truncated(dir.path("good.jpg"), 0.05), "truncated or damaged"},
    };
    for (const Case& c : cases) {
        writeFile(dir.path(c.name), c.bytes);
        // The output name keeps the input's extension, because a result in another file type is
        // refused and that error would hide the one expected here.
        const std::string out = dir.path(std::string("out-") + c.name);
        expectFailure({"apply", bundlePath("TestInvert"), "--in", dir.path(c.name), "--out", out},
                      c.message);
        EXPECT_FALSE(fileExists(out)) << c.name;
    }
    expectFailure({"apply", bundlePath("TestInvert"), "--in", dir.path("absent.tif"), "--out",
                   dir.path("out.tif")},
                  "cannot be opened");
}

// Each call has one thing wrong and is otherwise complete, so the message can be tied to that one
// argument.
TEST(Arguments, ThatAreWrongAreRefused) {
    TempDir dir;
    writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 8, 8),
                   dir.path("in.tif"));
    const std::string b = bundlePath("TestInvert"), in = dir.path("in.tif"),
                      out = dir.path("o.tif");
    expectFailure({}, "no command given");
    expectFailure({"apply", b, "--in", in}, "needs --in and --out");
    expectFailure({"apply", b, "--in", in, "--out", dir.path("o.png")}, "written as TIFF");
    // The image is 8 by 8, so a right edge of 8 would still fit and 9 is the first value outside.
    expectFailure({"apply", b, "--in", in, "--out", out, "--rect", "0,0,9,8"}, "inside the image");
    expectFailure({"apply", b, "--in", in, "--out", out, "--rect", "1,2,3"},
                  "LEFT,TOP,RIGHT,BOTTOM");
    expectFailure({"apply", b, "--in", in, "--out", out, "--layout", "tiled"}, "neither");
    expectFailure({"apply", b, "--in", in, "--out", out, "--abort-after", "x"}, "not a number");
    // As large as the input, so that the colour mode is what makes it unfit as a selection.
    writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 8, 8),
                   dir.path("rgb.tif"));
    expectFailure({"apply", b, "--in", in, "--out", out, "--selection", dir.path("rgb.tif")},
                  "grey image");
    // The value is a word where an integer is due. The error must give the file name and the line,
    // as "bad.txt:1:".
    writeFile(dir.path("bad.txt"), "tile long seven\n");
    expectFailure({"apply", b, "--in", in, "--out", out, "--settings", dir.path("bad.txt")},
                  "bad.txt:1:");
    // One check at the end is enough for the calls that were given this output path.
    EXPECT_FALSE(fileExists(out));
}

}  // namespace
}  // namespace orvane::host::test
