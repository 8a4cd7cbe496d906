// orvane-host automate with the host's own automation bundles: the files they save compared
// pixel for pixel, the event log line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace automate_cases {

// The folder is fixed when the tests are built. The automation runs look there for the filter
// bundle that the filter event names.
std::string pluginsFolder() {
    return ORVANE_TEST_PLUGINS;
}

// The descriptor of the run: the files to open and the folder to save into.
std::string filesDescriptor(const std::vector<std::string>& files, const std::string& folder) {
    // Gives an open list, one indented line for each path, a closing brace and then the folder
    // under the four-character key "T" plus three spaces, written as \x20. No files give an empty
    // list. Paths go in as they are, so one with a line break would spoil the text.
    std::string text = "\"filesList\" VlLs {\n";
    for (const std::string& f : files) {
        text += "  alis " + f + "\n";
    }
    return text + "}\nT\\x20\\x20\\x20 alis " + folder + "\n";
}

// Leaves out the bit depth and file type, since the automation saves a PNG as a TIFF. Width,
// height and channel count are compared first so that the sample index means the same in both
// images.
void expectInvertedFile(const ImageFile& input, const ImageFile& output) {
    ASSERT_EQ(output.width, input.width);
    ASSERT_EQ(output.height, input.height);
    ASSERT_EQ(output.channels(), input.channels());
    const std::int64_t count = std::int64_t(input.width) * input.height * input.channels();
    for (std::int64_t i = 0; i < count; ++i) {
        const int channel = static_cast<int>(i % input.channels());
        ASSERT_EQ(sampleAt(output, i), invertedSample(input, channel, sampleAt(input, i)))
            << "sample " << i;
    }
}

// Two files of different type, depth and shape are processed while a third document stays open.
// The files must come out inverted and the open document unchanged.
TEST(Automate, OpensFiltersAndSavesEachFileAndKeepsTheOpenDocument) {
    TempDir dir;
    const ImageFile first = patternImage(FileType::Png, ColorMode::RGB, 8, false, 37, 23);
    const ImageFile second = patternImage(FileType::Tiff, ColorMode::RGB, 16, false, 20, 41);
    const ImageFile open = patternImage(FileType::Png, ColorMode::Grey, 8, false, 9, 9);
    writeImageFile(first, dir.path("first.png"));
    writeImageFile(second, dir.path("second.tif"));
    writeImageFile(open, dir.path("open.png"));
    // Made beforehand, because the host refuses an output folder that does not exist.
    std::filesystem::create_directory(dir.path("out"));
    writeFile(dir.path("run.txt"),
              filesDescriptor({dir.path("first.png"), dir.path("second.tif")}, dir.path("out")));
    const HostRun run = runHost({"automate", bundlePath("TestAutomate"), "--doc",
                                 dir.path("open.png"), "--out-dir", dir.path("out"), "--plugins",
                                 pluginsFolder(), "--descriptor", dir.path("run.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole log is compared, so the order counts: each file is opened, filtered, saved and
    // closed before the next is opened. What remains at the end is the document given with --doc,
    // with its layer as the target.
    EXPECT_EQ(run.out,
              "message PS Photoshop / Do It -> 0\n"
              "play Opn\\x20 -> 0\n"
              "  opened first.png\n"
              "play \"com.orvane.host.testinvert\" -> 0\n"
              "play save -> 0\n"
              "  saved first.png as first.png.tif\n"
              "play Cls\\x20 -> 0\n"
              "  closed first.png\n"
              "play Opn\\x20 -> 0\n"
              "  opened second.tif\n"
              "play \"com.orvane.host.testinvert\" -> 0\n"
              "play save -> 0\n"
              "  saved second.tif as second.tif.tif\n"
              "play Cls\\x20 -> 0\n"
              "  closed second.tif\n"
              "document 1 open.png\n"
              "  layer Background (target)\n");
    // The complete listing is compared, so a stray temporary file would fail the test. The
    // automation's files get .tif added to their full name, first.png becoming first.png.tif,
    // while the open document keeps its name.
    EXPECT_EQ(folderEntries(dir.path("out")),
              (std::vector<std::string>{"first.png.tif", "open.png", "second.tif.tif"}));
    expectInvertedFile(first, readImageFile(dir.path("out/first.png.tif")));
    expectInvertedFile(second, readImageFile(dir.path("out/second.tif.tif")));
    const ImageFile kept = readImageFile(dir.path("out/open.png"));
    // With both ends given for both ranges, std::equal also returns false when the lengths differ.
    EXPECT_TRUE(std::equal(kept.samples.begin(), kept.samples.end(), open.samples.begin(),
                           open.samples.end()));
}

// The list names a file that does not exist. The code -43, the classic Mac OS "file not found",
// must come back from the failed play through the entry's answer to the host's error text, with
// status 2.
TEST(Automate, AFailedPlayEndsTheRunWithItsCodeAndWritesNoDocument) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("out"));
    writeFile(dir.path("run.txt"), filesDescriptor({dir.path("missing.png")}, dir.path("out")));
    const HostRun run =
        runHost({"automate", bundlePath("TestAutomate"), "--out-dir", dir.path("out"), "--plugins",
                 pluginsFolder(), "--descriptor", dir.path("run.txt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the automation entry answered -43"), std::string::npos) << run.err;
    // The exact log shows that nothing is played after the refused open, and that no document is
    // listed at the end.
    EXPECT_EQ(run.out,
              "message PS Photoshop / Do It -> -43\n"
              "play Opn\\x20 -> -43\n"
              "  refused: " +
                  dir.path("missing.png") + ": no such file\n");
    EXPECT_TRUE(folderEntries(dir.path("out")).empty());
}

// The plug-ins folder exists but is empty, so opening the file works and the filter event after it
// fails with -1708, the Apple event code for an event nobody handled.
TEST(Automate, TheFilterEventNeedsItsBundleInThePlugInsFolder) {
    TempDir dir;
    const ImageFile first = patternImage(FileType::Png, ColorMode::RGB, 8, false, 8, 8);
    writeImageFile(first, dir.path("first.png"));
    std::filesystem::create_directory(dir.path("out"));
    std::filesystem::create_directory(dir.path("empty"));
    writeFile(dir.path("run.txt"), filesDescriptor({dir.path("first.png")}, dir.path("out")));
    const HostRun run =
        runHost({"automate", bundlePath("TestAutomate"), "--out-dir", dir.path("out"), "--plugins",
                 dir.path("empty"), "--descriptor", dir.path("run.txt")});
    EXPECT_EQ(run.status, 2);
    // Searches for the two lines instead of comparing the whole log, which also holds the lines of
    // the steps before them.
    EXPECT_NE(run.out.find("play \"com.orvane.host.testinvert\" -> -1708\n"
                           "  refused: no such event\n"),
              std::string::npos)
        << run.out;
}

// Gives the loader bundle the same kind of descriptor as the automation bundle. The inverted file
// in the output folder is the proof that the message was passed on and acted upon.
TEST(AutomateLoader, FindsItsOwnBundleAndForwardsToTheBundleBesideIt) {
    TempDir dir;
    const ImageFile first = patternImage(FileType::Png, ColorMode::RGB, 8, false, 12, 7);
    writeImageFile(first, dir.path("first.png"));
    std::filesystem::create_directory(dir.path("out"));
    writeFile(dir.path("run.txt"), filesDescriptor({dir.path("first.png")}, dir.path("out")));
    const HostRun run =
        runHost({"automate", bundlePath("TestLoader"), "--out-dir", dir.path("out"), "--plugins",
                 pluginsFolder(), "--descriptor", dir.path("run.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    expectInvertedFile(first, readImageFile(dir.path("out/first.png.tif")));
}

// The answer is still 0, and the exact one-line log shows that no event was played.
TEST(AutomateLoader, AMissingBundleIsNoErrorAndNothingHappens) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("out"));
    const HostRun plain =
        runHost({"automate", bundlePath("TestLoaderMissing"), "--out-dir", dir.path("out")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, "message PS Photoshop / Do It -> 0\n");
}

// The output folder is the one the document came from, and a document is written under its own
// name, so the result would land on its source. Bytes are compared instead of samples, so even a
// rewrite with equal pixels would be noticed.
TEST(Automate, NeverWritesADocumentOverItsOwnFile) {
    TempDir dir;
    const ImageFile image = patternImage(FileType::Png, ColorMode::RGB, 8, false, 6, 6);
    writeImageFile(image, dir.path("doc.png"));
    const std::string before = readFile(dir.path("doc.png"));
    expectFailure({"automate", bundlePath("TestLoaderMissing"), "--doc", dir.path("doc.png"),
                   "--out-dir", dir.path("")},
                  "would replace the document's own file");
    EXPECT_EQ(readFile(dir.path("doc.png")), before);
}

TEST(AutomateOptions, AreRefusedWithTheReason) {
    TempDir dir;
    // A real output folder lets the cases that are about something else get past the folder check.
    std::filesystem::create_directory(dir.path("out"));
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string automate = bundlePath("TestAutomate");
    // The bundle kind is tested both ways: automate refuses a filter bundle, whose kind is empty,
    // and apply refuses an automation bundle. In the latter case a.png does not exist, yet the
    // kind is what must be reported. The last case passes a folder as the descriptor file, and the
    // error has to name its path.
    const Case cases[] = {
        {{"automate", automate}, "the command needs --out-dir"},
        {{"automate", automate, "--out-dir", dir.path("none")}, "no such folder"},
        {{"automate", automate, "--out-dir", dir.path("out"), "--out-dir", dir.path("out")},
         "--out-dir is given twice"},
        {{"automate", automate, "--out-dir", dir.path("out"), "--bogus"}, "unknown option --bogus"},
        {{"automate", bundlePath("TestInvert"), "--out-dir", dir.path("out")},
         "declares the kind \"\" (key OrvanePlugInKind), not automation"},
        {{"apply", automate, "--in", dir.path("a.png"), "--out", dir.path("b.png")},
         "declares the kind \"automation\" (key OrvanePlugInKind), not filter"},
        {{"automate", automate, "--out-dir", dir.path("out"), "--descriptor", dir.path("out")},
         dir.path("out")},
    };
    for (const Case& c : cases) {
        expectFailure(c.arguments, c.message);
    }
}

}  // namespace automate_cases
}  // namespace orvane::host::test
