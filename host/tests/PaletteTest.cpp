// orvane-host palette with the host's test palette: what its notifier does to the layers,
// compared pixel for pixel, and the event log line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace palette_cases {

const char kBrushScript[] =
    "# the user runs the filter from the host's menu and asks to brush\n"
    "play \"com.orvane.host.testinvert\" with\n"
    "  dRes long 5102\n"
    "end\n"
    "play \"newPlacedLayer\" silent\n"
    "play \"noSuchEvent\"\n"
    "doit 1\n";

// May be called again with the same folder: the document and script are replaced, and
// create_directory accepts a folder that already exists. The files in out remain for the caller to
// read while its TempDir lives.
HostRun runPalette(TempDir& dir, const std::string& script, const ImageFile& image) {
    writeImageFile(image, dir.path("doc.png"));
    writeFile(dir.path("script.txt"), script);
    std::filesystem::create_directory(dir.path("out"));
    return runHost({"palette", bundlePath("TestPalette"), "--plugins", ORVANE_TEST_PLUGINS, "--doc",
                    dir.path("doc.png"), "--script", dir.path("script.txt"), "--out-dir",
                    dir.path("out")});
}

// The seven indented plays are the palette's answer to the user's filter event. Its own plays
// bring no further notify lines, not even the nested filter, so it does not react to itself. The
// silent event is still notified, while the unknown one is answered with -1708 and not notified,
// and the run ends with status 0 all the same.
TEST(Palette, ReactsToTheFilterEventWithAMaskedWorkLayerAndMergesIt) {
    TempDir dir;
    const ImageFile image = patternImage(FileType::Png, ColorMode::RGB, 8, false, 31, 17);
    const HostRun run = runPalette(dir, kBrushScript, image);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "message SP Interface / Startup -> 0\n"
              "add notifier All\\x20\n"
              "play \"com.orvane.host.testinvert\" -> 0\n"
              "notify \"com.orvane.host.testinvert\"\n"
              "  play Dplc -> 0\n"
              "  play Mk\\x20\\x20 -> 0\n"
              "  play slct -> 0\n"
              "  play \"com.orvane.host.testinvert\" -> 0\n"
              "  play slct -> 0\n"
              "  play Fl\\x20\\x20 -> 0\n"
              "  play Mrg2 -> 0\n"
              "play \"newPlacedLayer\" -> 0\n"
              "notify \"newPlacedLayer\"\n"
              "play \"noSuchEvent\" -> -1708\n"
              "  refused: no such event\n"
              "message PS Photoshop / Do It -> 0\n"
              "message SP Interface / Shutdown -> 0\n"
              "remove notifier All\\x20\n"
              "document 1 doc.png (changed)\n"
              "  layer Background (target) (smart object)\n");
    // Inverted by the user's event, the work layer inverted back and revealed over it whole.
    const ImageFile result = readImageFile(dir.path("out/doc.png"));
    // The sizes must match first, because std::equal with three iterators trusts the second range
    // to be as long as the first.
    ASSERT_EQ(result.samples.size(), image.samples.size());
    // Inverting twice restores a sample: 200 becomes 55 and then 200 again. The document is still
    // logged as changed.
    EXPECT_TRUE(std::equal(result.samples.begin(), result.samples.end(), image.samples.begin()));
}

// Do It removes the notifier, so the removal at Shutdown finds none registered. That error becomes
// Shutdown's answer and turns the exit status into 2.
TEST(Palette, ANotifierRemovedTwiceIsRefused) {
    TempDir dir;
    const ImageFile image = patternImage(FileType::Png, ColorMode::Grey, 8, false, 4, 4);
    const HostRun run = runPalette(dir, "doit 2\n", image);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the palette's Shutdown answered -50"), std::string::npos) << run.err;
    EXPECT_EQ(run.out,
              "message SP Interface / Startup -> 0\n"
              "add notifier All\\x20\n"
              "message PS Photoshop / Do It -> 0\n"
              "remove notifier All\\x20\n"
              "message SP Interface / Shutdown -> -50\n"
              "remove notifier All\\x20 refused: none is registered\n"
              "document 1 doc.png\n"
              "  layer Background (target)\n");
    // After a failed Shutdown no document is saved, though the log still lists it.
    EXPECT_TRUE(folderEntries(dir.path("out")).empty());
}

TEST(Palette, EventsOnMissingLayersAndDocumentsAreRefused) {
    TempDir dir;
    const ImageFile image = patternImage(FileType::Png, ColorMode::RGB, 8, false, 4, 4);
    // The close comes before the flatten so that the last event meets no document. Deleting is
    // tried on the sole layer, which has to stay.
    const HostRun run = runPalette(dir,
                                   "play slct with\n"
                                   "null obj\\x20 {\n"
                                   "  name Lyr\\x20 Nowhere\n"
                                   "}\n"
                                   "end\n"
                                   "play Dlt\\x20 with\n"
                                   "null obj\\x20 {\n"
                                   "  Enmr Lyr\\x20 Ordn Trgt\n"
                                   "}\n"
                                   "end\n"
                                   "play Cls\\x20\n"
                                   "play FltI\n",
                                   image);
    // Refused events are logged with their error but do not make the run fail.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("play slct -> -1728\n  refused: no such layer\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("play Dlt\\x20 -> -50\n  refused: a document keeps at least one "
                           "layer\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("play FltI -> -1728\n  refused: there is no document to flatten\n"),
              std::string::npos)
        << run.out;
}

TEST(Palette, BrushStrokesPaintTheSelectedMaskAndNothingElse) {
    TempDir dir;
    const ImageFile image = patternImage(FileType::Png, ColorMode::Grey, 8, false, 5, 4);
    // These fragments stop after the closing brace, so each use has to add the "end" that finishes
    // the descriptor.
    const char* const target = "null obj\\x20 {\n  Enmr Lyr\\x20 Ordn Trgt\n}\n";
    const char* const mask = "null obj\\x20 {\n  Enmr Chnl Chnl Msk\\x20\n}\n";
    // The first stroke comes before there is a mask and must be refused. Then a white copy gets a
    // mask that hides it whole, and the mask is selected so that the two later strokes land on it.
    const std::string script =
        std::string("paint white 0 0 5 4\n") + "play Dplc with\n" + target + "end\n" +
        "play Fl\\x20\\x20 with\nUsng enum FlCn Wht\\x20\nend\n" +
        "play Mk\\x20\\x20 with\nNw\\x20\\x20 type Chnl\nAt\\x20\\x20 obj\\x20 {\n"
        "  Enmr Chnl Chnl Msk\\x20\n}\nUsng enum UsrM HdAl\nend\n" +
        "play slct with\n" + mask + "end\n" + "paint white 1 1 3 9\n" + "paint black 2 2 3 3\n";
    const HostRun run = runPalette(dir, script, image);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("paint white 0,0,5,4 refused: no layer mask is selected\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("paint white 1,1,3,9\npaint black 2,2,3,3\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("notify paint"), std::string::npos) << "a stroke is no event";
    // The white copy shows where the mask was painted white, clipped to the document.
    const ImageFile result = readImageFile(dir.path("out/doc.png"));
    for (std::int64_t y = 0; y < 4; ++y) {
        for (std::int64_t x = 0; x < 5; ++x) {
            // Strokes give left, top, right and bottom, with the last two excluded. White 1 1 3 9
            // covers columns 1 and 2 from row 1 down to the last row, 3; black then hides (2,2)
            // again. Five pixels stay white, and the rest show the background.
            const bool shown = x >= 1 && x < 3 && y >= 1 && !(x == 2 && y == 2);
            EXPECT_EQ(sampleAt(result, y * 5 + x), shown ? 255 : sampleAt(image, y * 5 + x))
                << x << "," << y;
        }
    }
}

// The new layer is renamed Top, then Background is selected and copied, which puts the copy just
// above it. Hiding Top and moving the copy to the front follow, and undo takes back the move
// alone: the copy is below Top again, while Top stays hidden.
TEST(Palette, LayersKeepTheirNamesOrderAndVisibilityAndChangesUndo) {
    TempDir dir;
    const ImageFile image = patternImage(FileType::Png, ColorMode::RGB, 16, false, 9, 5);
    const char* const target = "null obj\\x20 {\n  Enmr Lyr\\x20 Ordn Trgt\n}\n";
    const std::string script =
        std::string("play Mk\\x20\\x20 with\nnull obj\\x20 {\n  Clss Lyr\\x20\n}\nend\n") +
        "play setd with\n" + target +
        "T\\x20\\x20\\x20 Objc Lyr\\x20 {\n  Nm\\x20\\x20 TEXT Top\n}\nend\n" +
        "play slct with\nnull obj\\x20 {\n  name Lyr\\x20 Background\n}\nend\n" +
        "play Dplc with\n" + target + "end\n" +
        "play Hd\\x20\\x20 with\nnull obj\\x20 {\n  name Lyr\\x20 Top\n}\nend\n" +
        "play move with\n" + target +
        "T\\x20\\x20\\x20 obj\\x20 {\n  Enmr Lyr\\x20 Ordn Frnt\n}\nend\n" + "play undo\n";
    const HostRun run = runPalette(dir, script, image);
    ASSERT_EQ(run.status, 0) << run.err;
    // If the log had no document line, find would return npos and substr would throw, which also
    // fails the test.
    const std::string end = run.out.substr(run.out.find("document 1"));
    EXPECT_EQ(end,
              "document 1 doc.png (changed)\n"
              "  layer Top (hidden)\n"
              "  layer Background copy (target)\n"
              "  layer Background\n")
        << run.out;
    const ImageFile result = readImageFile(dir.path("out/doc.png"));
    ASSERT_EQ(result.samples.size(), image.samples.size());
    EXPECT_TRUE(std::equal(result.samples.begin(), result.samples.end(), image.samples.begin()))
        << "the hidden empty layer adds nothing, the copy covers the background exactly";
}

// Blank lines count towards the number, and a missing "end" is reported at the line that opened
// the descriptor. A bad value inside a descriptor is reported at its own line.
TEST(Palette, AScriptLineThatDoesNotParseIsRefusedWithItsNumber) {
    TempDir dir;
    const ImageFile image = patternImage(FileType::Png, ColorMode::Grey, 8, false, 4, 4);
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"play slct\nfly away\n", "script.txt:2: expected \"play EVENT"},
        {"\n\nplay toolong\n", "script.txt:3: the event \"toolong\" is neither"},
        {"play slct loudly\n", "script.txt:1: the play option is dialog, nodialog or silent"},
        {"doit 3\n", "script.txt:1: expected"},
        {"play slct with\nnull long 1\n", "script.txt:1: the descriptor has no line \"end\""},
        {"about\nplay slct with\nnull long x\nend\n", "script.txt:3: \"x\" is not a 32-bit"},
    };
    for (const Case& c : cases) {
        const HostRun run = runPalette(dir, c.script, image);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "nothing was sent to the palette";
    }
}

}  // namespace palette_cases
}  // namespace orvane::host::test
