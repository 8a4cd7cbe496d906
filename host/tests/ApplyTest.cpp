// orvane-host apply with the test bundles, results checked pixel for pixel.
#include <gtest/gtest.h>

#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace {

// An ASSERT here returns from this helper alone, so a caller goes on after a failure. The size
// checks come first because the loop indexes both images by the count taken from the input.
void expectInverted(const ImageFile& input, const ImageFile& output) {
    ASSERT_EQ(output.width, input.width);
    ASSERT_EQ(output.height, input.height);
    ASSERT_EQ(output.channels(), input.channels());
    ASSERT_EQ(output.bitsPerSample, input.bitsPerSample);
    // Widened to 64 bits before the first multiplication, so the product is not formed in int. A
    // 301 by 157 RGB image has 301 * 157 * 3 = 141771 samples.
    const std::int64_t count = std::int64_t(input.width) * input.height * input.channels();
    for (std::int64_t i = 0; i < count; ++i) {
        // Samples are walked pixel by pixel with the channels side by side, so the remainder is
        // the channel: with four channels, sample 7 is channel 3 of the second pixel. The expected
        // value is asked for per channel.
        const int channel = static_cast<int>(i % input.channels());
        ASSERT_EQ(sampleAt(output, i), invertedSample(input, channel, sampleAt(input, i)))
            << "sample " << i;
    }
}

// One parameter set for the suite below. The type, mode, bits and alpha shape the pattern image,
// while the layout is handed to the host as an option and does not change the expected pixels.
struct InvertCase {
    const char* bundle;
    FileType type;
    ColorMode mode;
    int bits;
    bool alpha;
    const char* layout;
};

// Builds the test's name from the parameters. GoogleTest accepts letters, digits and underscores
// there and wants the names unique, so two cases equal in every field would clash. An RGB case
// with 16 bits, alpha and interleaved layout ends in "RGB16_alpha_interleaved".
std::string caseName(const ::testing::TestParamInfo<InvertCase>& info) {
    // Indexed by the numeric value of ColorMode, so the order must match the enumerators, and a
    // new mode needs an entry here.
    static const char* const modes[] = {"Grey", "RGB", "CMYK", "Lab"};
    const InvertCase& c = info.param;
    return std::string(c.bundle) + "_" + extensionOf(c.type) + "_" +
           modes[static_cast<int>(c.mode)] + std::to_string(c.bits) + (c.alpha ? "_alpha_" : "_") +
           c.layout;
}

class InvertThroughHost : public ::testing::TestWithParam<InvertCase> {};

// Writes a pattern image, sends it through the host as a separate command, reads the result back
// and compares it with inverted values computed here. Input and output share a file type, so the
// depth and the channels have to survive as well.
TEST_P(InvertThroughHost, InvertsEveryColourSample) {
    const InvertCase& c = GetParam();
    TempDir dir;
    const std::string in = dir.path(std::string("in.") + extensionOf(c.type));
    const std::string out = dir.path(std::string("out.") + extensionOf(c.type));
    // Odd sizes so that the last tiles are partial.
    ImageFile input = patternImage(c.type, c.mode, c.bits, c.alpha, 301, 157);
    // Set before the file is written, so that the checks at the end show metadata travelling from
    // the input file through the host into the output file.
    input.metadata.xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
    input.metadata.xResolution = input.metadata.yResolution = 240;
    writeImageFile(input, in);
    const HostRun run =
        runHost({"apply", bundlePath(c.bundle), "--in", in, "--out", out, "--layout", c.layout});
    // Stops before the output is read, as a failed run may have left none, and shows what the host
    // printed to its error stream.
    ASSERT_EQ(run.status, 0) << run.err;
    const ImageFile output = readImageFile(out);
    expectInverted(input, output);
    EXPECT_EQ(output.metadata.xmp, input.metadata.xmp);
    // A tolerance is needed because a file format may round the resolution. PNG stores whole
    // pixels per metre: 240 per inch is 9448.8, stored as 9449, which reads back as about 240.005.
    EXPECT_NEAR(output.metadata.xResolution, 240, 0.1);
}

// A chosen spread and not the full product of the fields, so a new combination has to be added by
// hand. CMYK and Lab appear with TIFF alone, since PNG has no such colour types. Both bundles are
// held to the same expected pixels.
INSTANTIATE_TEST_SUITE_P(
    Bundles, InvertThroughHost,
    ::testing::Values(
        InvertCase{"TestInvert", FileType::Tiff, ColorMode::RGB, 8, false, "interleaved"},
        InvertCase{"TestInvert", FileType::Tiff, ColorMode::RGB, 16, true, "interleaved"},
        InvertCase{"TestInvert", FileType::Tiff, ColorMode::RGB, 16, false, "planar"},
        InvertCase{"TestInvert", FileType::Tiff, ColorMode::CMYK, 8, false, "interleaved"},
        InvertCase{"TestInvert", FileType::Tiff, ColorMode::CMYK, 16, false, "planar"},
        InvertCase{"TestInvert", FileType::Tiff, ColorMode::Lab, 16, false, "interleaved"},
        InvertCase{"TestInvert", FileType::Tiff, ColorMode::Grey, 8, true, "planar"},
        InvertCase{"TestInvert", FileType::Png, ColorMode::RGB, 16, true, "interleaved"},
        InvertCase{"TestInvert", FileType::Png, ColorMode::Grey, 8, false, "interleaved"},
        InvertCase{"TestContinue", FileType::Tiff, ColorMode::RGB, 8, true, "interleaved"},
        InvertCase{"TestContinue", FileType::Tiff, ColorMode::RGB, 16, false, "planar"},
        InvertCase{"TestContinue", FileType::Tiff, ColorMode::Lab, 8, false, "interleaved"},
        InvertCase{"TestContinue", FileType::Png, ColorMode::Grey, 16, false, "planar"}),
    caseName);

// Runs the identity bundle and expects the input's samples back, allowing for nothing but the
// host's own 16-bit conversion.
TEST(ApplyIdentity, GivesLargeImagesBackInEveryLayoutAndFileType) {
    // Large enough that the host's buffers, its copies for the plug-in and its conversions are
    // split across threads, and that the TIFF result takes several strips, the last one short.
    const struct {
        FileType type;
        ColorMode mode;
        int bits;
        const char* layout;
    } cases[] = {{FileType::Tiff, ColorMode::RGB, 16, "interleaved"},
                 {FileType::Tiff, ColorMode::RGB, 16, "planar"},
                 {FileType::Tiff, ColorMode::CMYK, 8, "interleaved"},
                 {FileType::Png, ColorMode::RGB, 16, "interleaved"}};
    for (const auto& c : cases) {
        // Adds the case to failure messages inside the loop, which would otherwise not tell which
        // of the cases was running.
        SCOPED_TRACE(std::string(extensionOf(c.type)) + " " + std::to_string(c.bits) + " " +
                     c.layout);
        TempDir dir;
        const std::string in = dir.path(std::string("in.") + extensionOf(c.type));
        const std::string out = dir.path(std::string("out.") + extensionOf(c.type));
        // 1001 * 703 * 3 gives 2111109 samples for RGB, twice that in bytes at 16 bits. Neither
        // side is a round number, so work split by rows or blocks is likely to end on an uneven
        // remainder.
        const ImageFile input = patternImage(c.type, c.mode, c.bits, false, 1001, 703);
        writeImageFile(input, in);
        const HostRun run = runHost(
            {"apply", bundlePath("TestIdentity"), "--in", in, "--out", out, "--layout", c.layout});
        ASSERT_EQ(run.status, 0) << run.err;
        const ImageFile output = readImageFile(out);
        // Equal sizes make the indexing below valid for both images. A failure here leaves the
        // whole test, so the cases after it do not run.
        ASSERT_EQ(output.samples.size(), input.samples.size());
        const std::int64_t count = std::int64_t(input.width) * input.height * input.channels();
        for (std::int64_t i = 0; i < count; ++i) {
            const std::uint16_t v = sampleAt(input, i);
            // A 16-bit sample is converted to the host's range and back on its way through, so the
            // expected value takes the same two steps and any rounding in them is not counted as
            // an error. An 8-bit sample must come back unchanged.
            ASSERT_EQ(sampleAt(output, i), c.bits == 16 ? toFile16(toHost16(v)) : v)
                << "sample " << i;
        }
    }
}

// Compares with the input as decoded from its JPEG file, not with the pattern in memory. The loss
// of the first encoding thus drops out, and the tolerance has to cover the second encoding.
TEST(ApplyJpeg, InvertsWithinTheCodecsError) {
    TempDir dir;
    ImageFile input = patternImage(FileType::Jpeg, ColorMode::RGB, 8, false, 64, 48);
    for (std::size_t i = 0; i < input.samples.size(); ++i) {  // smooth, so JPEG keeps it well
        // i / 3 is the pixel and its remainder by 64, the image width, is the column, so all three
        // channels form the same ramp from 0 to 252. Sample 200 is pixel 66, column 2, value 8.
        input.samples[i] = static_cast<std::uint8_t>((i / 3 % 64) * 4);
    }
    writeImageFile(input, dir.path("in.jpg"));
    const ImageFile decoded = readImageFile(dir.path("in.jpg"));
    const HostRun run = runHost({"apply", bundlePath("TestInvert"), "--in", dir.path("in.jpg"),
                                 "--out", dir.path("out.jpg")});
    ASSERT_EQ(run.status, 0) << run.err;
    const ImageFile output = readImageFile(dir.path("out.jpg"));
    int worst = 0;
    for (std::size_t i = 0; i < decoded.samples.size(); ++i) {
        // The operands are promoted to int, so the difference can be negative before abs. A
        // decoded 100 should become 155; an output of 158 counts as an error of 3.
        worst = std::max(worst, std::abs(int(output.samples[i]) - (255 - decoded.samples[i])));
    }
    EXPECT_LE(worst, 12);
}

// Combines a grey mask with a rectangle. The expected pixel is the blend of the source and its
// inverse by the mask value, with a mask of zero outside the rectangle.
TEST(ApplySelection, LeavesUnselectedPixelsAndBlendsPartialOnes) {
    TempDir dir;
    const ImageFile input = patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 40, 30);
    writeImageFile(input, dir.path("in.tif"));
    ImageFile mask = patternImage(FileType::Tiff, ColorMode::Grey, 8, false, 40, 30);
    for (std::int32_t y = 0; y < 30; ++y) {
        for (std::int32_t x = 0; x < 40; ++x) {
            // Three vertical bands: columns 0 to 9 are unselected, 10 to 19 about half selected,
            // and 20 to 39 fully selected.
            mask.samples[y * 40 + x] = x < 10 ? 0 : x < 20 ? 128 : 255;
        }
    }
    writeImageFile(mask, dir.path("mask.tif"));
    // The rectangle is left, top, right, bottom with the last two exclusive, so rows 0 to 24 are
    // filtered and rows 25 to 29 must keep their input values even where the mask is 255.
    const HostRun run =
        runHost({"apply", bundlePath("TestInvert"), "--in", dir.path("in.tif"), "--out",
                 dir.path("out.tif"), "--selection", dir.path("mask.tif"), "--rect", "0,0,40,25"});
    ASSERT_EQ(run.status, 0) << run.err;
    const ImageFile output = readImageFile(dir.path("out.tif"));
    for (std::int32_t y = 0; y < 30; ++y) {
        for (std::int32_t x = 0; x < 40; ++x) {
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (y * 40 + x) * 3 + c;
                const int s = input.samples[i], r = 255 - s;
                const int m = y >= 25 ? 0 : mask.samples[y * 40 + x];
                const int n = (r - s) * m;
                // Rounds to the nearest value. Integer division cuts towards zero, so the half
                // that is added takes the sign of n. For s = 10 and m = 128, n is 235 * 128 =
                // 30080, (30080 + 127) / 255 = 118, and 128 is expected. A mask of 0 gives s and
                // 255 gives r exactly.
                const int expected = s + (n + (n >= 0 ? 127 : -127)) / 255;
                ASSERT_EQ(output.samples[i], expected) << x << "," << y << "," << c;
            }
        }
    }
}

// Sends a settings file in and takes a record out of the same run. The comment line must be gone
// from the record while the value stays, and 50 is not a multiple of 7, so uneven tiles must come
// out right too.
TEST(ApplySettings, PlaysRecordedSettingsAndRecordsWhatThePlugInWrote) {
    TempDir dir;
    const ImageFile input = patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 50, 50);
    writeImageFile(input, dir.path("in.tif"));
    writeFile(dir.path("settings.txt"), "# a tile side of 7\ntile long 7\n");
    const HostRun run = runHost({"apply", bundlePath("TestInvert"), "--in", dir.path("in.tif"),
                                 "--out", dir.path("out.tif"), "--settings",
                                 dir.path("settings.txt"), "--record", dir.path("record.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir.path("record.txt")), "tile long 7\n");
    expectInverted(input, readImageFile(dir.path("out.tif")));
}

// Zero and negative sides must be refused with an error. The largest 32-bit integer must work,
// although adding it to any positive 32-bit start would overflow, and 49 falls one short of the
// width of 50.
TEST(ApplySettings, TileSidesOfTheInvertBundleAreCheckedBeforeUse) {
    TempDir dir;
    const ImageFile input = patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 50, 30);
    writeImageFile(input, dir.path("in.tif"));
    struct Case {
        const char* tile;
        int status;
    };
    for (const Case& c : {Case{"0", 2}, Case{"-5", 2}, Case{"2147483647", 0}, Case{"49", 0}}) {
        writeFile(dir.path("settings.txt"), std::string("tile long ") + c.tile + "\n");
        const HostRun run =
            runHost({"apply", bundlePath("TestInvert"), "--in", dir.path("in.tif"), "--out",
                     dir.path("out.tif"), "--settings", dir.path("settings.txt")});
        // Ends the test on the wrong status, because the branch below picks its check by the
        // expected status and reads the output file when that is 0.
        ASSERT_EQ(run.status, c.status) << c.tile << ": " << run.err;
        if (c.status == 0) {
            expectInverted(input, readImageFile(dir.path("out.tif")));
        } else {
            EXPECT_NE(run.err.find("answered -30100"), std::string::npos) << run.err;
        }
    }
}

// An output file from an earlier run must survive a failed one untouched, and no record may
// appear. The cases cover an error answered by the plug-in, a cancelled run, a crash and an
// escaped exception.
TEST(ApplyFailures, LeaveNoOutputAndSayWhy) {
    struct Case {
        const char* bundle;
        std::vector<std::string> extra;
        // The crash has a status of its own, 3, while the other failures here end with 2.
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"TestFailing", {}, 2, "Start answered -30100"},
        {"TestInvert", {"--abort-after", "3"}, 2, "answered -128 (cancelled)"},
        {"TestCrash", {}, 3, "crashed"},
        {"TestThrow",
         {},
         2,
         "during Start: the plug-in broke the interface: an exception came out of its entry "
         "(the settings folder is not a folder)"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so that a file left by one run cannot influence the checks
        // on the next.
        TempDir dir;
        writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 300, 200),
                       dir.path("in.tif"));
        // Known content that is not an image, so any write to the output path shows up in the
        // comparison after the run.
        writeFile(dir.path("out.tif"), "earlier");
        std::vector<std::string> arguments{
            "apply", bundlePath(c.bundle), "--in",     dir.path("in.tif"),
            "--out", dir.path("out.tif"),  "--record", dir.path("record.txt")};
        // The case's own options go after the common ones, such as the option that leads to the
        // cancelled answer.
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const HostRun run = runHost(arguments);
        EXPECT_EQ(run.status, c.status) << c.bundle;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(readFile(dir.path("out.tif")), "earlier") << c.bundle;
        EXPECT_FALSE(fileExists(dir.path("record.txt"))) << c.bundle;
    }
}

// The position in the table is the case number sent to the bundle, so the order is part of the
// test: entry 5 is run with "case long 5" and must produce the message about wantLayout 7. A new
// case belongs at the end, under the number the bundle knows it by.
TEST(ApplyBadRequests, AreRefusedNeverClamped) {
    const char* expected[] = {
        "lies outside the image",  // output beyond the right edge
        "is inverted",             // right < left
        "input planes 0 to 3",     // past the last plane
        "answered -50",            // padding asking for an error: the plug-in gets it
        "more than maxSpace",      // too large a buffer
        "wantLayout 7",            // no such layout
        "output planes 1 to 0",    // hi < lo
        "lies outside the image",  // 16-bit rectangle read once the flag is cleared
        "a handle the host did not give out",
        "asked for the same pixels 1000 times",
        "progressProc was called from a thread other than the entry's",
        "asked for bufferSpace 1073741825, more than maxSpace (1073741824)",
    };
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        TempDir dir;
        writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 20, 10),
                       dir.path("in.tif"));
        // The settings file is how the bundle learns which bad request to make; the command line
        // is otherwise the same for each case.
        writeFile(dir.path("case.txt"), "case long " + std::to_string(i) + "\n");
        const HostRun run =
            runHost({"apply", bundlePath("TestBadRequest"), "--in", dir.path("in.tif"), "--out",
                     dir.path("out.tif"), "--settings", dir.path("case.txt")});
        // EXPECT lets the remaining cases run after a failure, and the index in the message names
        // the one that failed.
        EXPECT_EQ(run.status, 2) << i << ": " << run.err;
        EXPECT_NE(run.err.find(expected[i]), std::string::npos) << i << ": " << run.err;
        EXPECT_FALSE(fileExists(dir.path("out.tif"))) << i;
    }
}

}  // namespace
// The filter asks the action suites about the layer it filters: the input is the one
// document, its layer a smart object exactly when asked for.
TEST(ApplySmartObject, TheActionSuitesAnswerWhetherTheFilteredLayerIsASmartObject) {
    TempDir dir;
    writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 12, 9),
                   dir.path("in.tif"));
    // Both runs share one folder, so the second has to replace the first run's output and record.
    // The expected records differ, so a stale one would be noticed.
    for (const bool smart : {false, true}) {
        std::vector<std::string> arguments = {
            "apply",    std::string(ORVANE_TEST_PLUGINS) + "/TestSmartQuery.plugin",
            "--in",     dir.path("in.tif"),
            "--out",    dir.path("out.tif"),
            "--record", dir.path("record.txt")};
        if (smart) {
            arguments.push_back("--smart-object");
        }
        const HostRun run = runHost(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        // The record holds what the plug-in wrote down, which makes it the way to see the answer
        // it got: 1 with the option and 0 without.
        EXPECT_EQ(readFile(dir.path("record.txt")), smart ? "smrt long 1\n" : "smrt long 0\n");
    }
}
}  // namespace orvane::host::test
