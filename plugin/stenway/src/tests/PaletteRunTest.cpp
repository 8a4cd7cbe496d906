// The palette in the host as a user meets it: orvane-host palette StenwayPalette.plugin over a
// plug-ins folder that holds the products' bundles and their ".config" files, the host's side
// played from a script; the event log compared line for line and the document pixel for pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "platform/testing/TestFolder.h"
#include "plugin/stenway/src/PaletteConfiguration.h"
#include "plugin/stenway/src/tests/TestPictures.h"

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

const char kSkyConfig[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<config><arch><m64>yes</m64></arch><host><ps>1</ps></host>\n"
    "<localization><language>en</language><twirler>\n"
    "  <caption>Rinmoor</caption><layerPrefix>Rinmoor</layerPrefix><sectionPosition>b"
    "</sectionPosition>\n"
    "  <tab><tabcaption>Brush filters</tabcaption><columns>1</columns>\n"
    "    <filter><id>com.corvia.rinmoorsky</id><name>Sky</name></filter>\n"
    "    <filter><id>com.orvane.host.testinvert</id><name>Invert</name>\n"
    "      <param name=\"str:mode=full\"/></filter>\n"
    "  </tab></twirler></localization></config>\n";

// A plug-ins folder: the products' bundles, the palette in a folder of its own, the
// products' configuration files and the palette's installation file.
class PaletteRun : public ::testing::Test {
protected:
    PaletteRun() : dir("palette") {
        fs::create_directories(dir.file("plugins/Stenway"));
        fs::create_directories(dir.file("plugins/Products/Rinmoor"));
        fs::create_directories(dir.file("config"));
        fs::create_directories(dir.file("out"));
        fs::create_directory_symlink(ORVANE_BRUSH_BUNDLE_DIR "/RinmoorSky.plugin",
                                     dir.file("plugins/RinmoorSky.plugin"));
        fs::create_directory_symlink(ORVANE_TEST_INVERT, dir.file("plugins/TestInvert.plugin"));
        // A copy: the palette finds its folder from where its shared object lies.
        fs::copy(ORVANE_PALETTE_BUNDLE, dir.file("plugins/Stenway/StenwayPalette.plugin"),
                 fs::copy_options::recursive);
        // The shared controls' texts beside it.
        fs::copy(fs::path(ORVANE_PALETTE_BUNDLE).parent_path() / "loc",
                 dir.file("plugins/Stenway/loc"), fs::copy_options::recursive);
        dir.write("plugins/Products/Rinmoor/Rinmoor.config", kSkyConfig);
        dir.write("plugins/Stenway/StnToolInst.cfg", "HostType=1\nDisableDialog=1\n");
    }

    // Runs the palette over `picture` with `script`, under `driver` when one is given; the
    // host's output, its status in `status`.
    std::string run(const std::string& script, const Picture& picture, int& status,
                    const std::string& driver = std::string()) {
        writeTiff(picture, dir.file("photo.tif"));
        dir.write("run.txt", script);
        const std::string command =
            "env XDG_CONFIG_HOME=" + quoted(dir.file("config")) + " NO_AT_BRIDGE=1 " +
            quoted(ORVANE_WITH_XVFB) + " --screen 1280x800x24 " + driver +
            quoted(ORVANE_HOST_PROGRAM) + " palette " +
            quoted(dir.file("plugins/Stenway/StenwayPalette.plugin")) + " --plugins " +
            quoted(dir.file("plugins")) + " --doc " + quoted(dir.file("photo.tif")) + " --script " +
            quoted(dir.file("run.txt")) + " --out-dir " + quoted(dir.file("out")) + " 2>" +
            quoted(dir.file("err.txt"));
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, n);
        }
        const int raw = pipe ? pclose(pipe) : -1;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return out;
    }

    // RinmoorSky's result on `picture`, through orvane-host apply.
    Picture sky(const Picture& picture) {
        writeTiff(picture, dir.file("apply-in.tif"));
        const std::string command = "env NO_AT_BRIDGE=1 " + quoted(ORVANE_WITH_XVFB) + " " +
                                    quoted(ORVANE_HOST_PROGRAM) + " apply " +
                                    quoted(ORVANE_BRUSH_BUNDLE_DIR "/RinmoorSky.plugin") +
                                    " --in " + quoted(dir.file("apply-in.tif")) + " --out " +
                                    quoted(dir.file("apply-out.tif")) + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return readTiff(dir.file("apply-out.tif"));
    }

    orvane_testing::TestFolder dir;
};

TEST_F(PaletteRun, AFilterRunFromTheHostsMenuIsReplayedOnAMaskedWorkLayer) {
    const Picture photo = pattern(67, 41);
    int status = -1;
    const std::string log =
        run("play \"com.corvia.rinmoorsky\" with\n  dRes long 5102\nend\n", photo, status);
    ASSERT_EQ(status, 0) << log << dir.read("err.txt");
    // The work layer is a copy of the filtered layer, with a hide-all mask added where the
    // copy has none; the filter runs again on it with 'dRes' 1, then its mask is cleared
    // black and the brush set up white on black.
    EXPECT_EQ(log,
              "message SP Interface / Startup -> 0\n"
              "add notifier All\\x20\n"
              "play \"com.corvia.rinmoorsky\" -> 0\n"
              "notify \"com.corvia.rinmoorsky\"\n"
              "  play Dplc -> 0\n"
              "  play setd -> 0\n"
              "  play slct -> -25920\n"
              "    refused: the layer * Orvane * has no mask\n"
              "  play Mk\\x20\\x20 -> 0\n"
              "  play slct -> 0\n"
              "  play \"com.corvia.rinmoorsky\" -> 0\n"
              "  play slct -> 0\n"
              "  play Fl\\x20\\x20 -> 0\n"
              "  play slct -> 0\n"
              "  play setd -> 0\n"
              "  play setd -> 0\n"
              "message SP Interface / Shutdown -> 0\n"
              "remove notifier All\\x20\n"
              "document 1 photo.tif (changed)\n"
              "  layer * Orvane * (target) (mask)\n"
              "  layer Background\n");
    // The user's own run filtered the layer; the work layer's effect stays hidden.
    const Picture result = readTiff(dir.file("out/photo.tif"));
    EXPECT_EQ(result.rgb, sky(photo).rgb);
}

}  // namespace

namespace {

// The whole road with the palette's window, clicked with the mouse on a display of its own:
// under the window label, skipped where the other tests run.
class PaletteWindow : public PaletteRun {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANE_PALETTE_WINDOW_RUNS")) {
            GTEST_SKIP() << "runs under the window label";
        }
        dir.write("plugins/Stenway/StnToolInst.cfg", "HostType=1\n");
        // Apply merges the brushed layer into the one below rather than keeping it.
        dir.write("config/com.corvia.stenway.prefs", "Apply=0\n");
    }
};

TEST_F(PaletteWindow, SkysButtonPaintAndApplyBrushTheFilterInWhereTheMaskWasPainted) {
    // The driver finds the controls on the screen; the screenshots stay beside the test.
    const std::string driver = quoted(ORVANE_DRIVE_PALETTE) + " " +
                               quoted((fs::current_path() / "palette-window").string()) + " -- ";
    const Picture photo = pattern(67, 41);
    int status = -1;
    const std::string log =
        run("about\ndoit 1\npaint white 10 8 40 30\ndoit 1\n", photo, status, driver);
    ASSERT_EQ(status, 0) << log << dir.read("err.txt");
    // The palette's own events reach its notifier too, which leaves them alone: a stamped work
    // layer under a hide-all mask, the filter, the mask cleared and the brush set up (twice:
    // brushing starts, then Paint), the stroke, and Apply's merge.
    EXPECT_EQ(log,
              "message SP Interface / Startup -> 0\n"
              "add notifier All\\x20\n"
              "message SP Interface / About -> 0\n"
              "message PS Photoshop / Do It -> 0\n"
              "play Mk\\x20\\x20 -> 0\n"
              "notify Mk\\x20\\x20\n"
              "play move -> 0\n"
              "notify move\n"
              "play MrgV -> 0\n"
              "notify MrgV\n"
              "play setd -> 0\n"
              "notify setd\n"
              "play Mk\\x20\\x20 -> 0\n"
              "notify Mk\\x20\\x20\n"
              "play slct -> 0\n"
              "notify slct\n"
              "play \"com.corvia.rinmoorsky\" -> 0\n"
              "notify \"com.corvia.rinmoorsky\"\n"
              "play slct -> 0\n"
              "notify slct\n"
              "play Fl\\x20\\x20 -> 0\n"
              "notify Fl\\x20\\x20\n"
              "play slct -> 0\n"
              "notify slct\n"
              "play setd -> 0\n"
              "notify setd\n"
              "play setd -> 0\n"
              "notify setd\n"
              "play slct -> 0\n"
              "notify slct\n"
              "play slct -> 0\n"
              "notify slct\n"
              "play setd -> 0\n"
              "notify setd\n"
              "play setd -> 0\n"
              "notify setd\n"
              "paint white 10,8,40,30\n"
              "message PS Photoshop / Do It -> 0\n"
              "play slct -> 0\n"
              "notify slct\n"
              "play Mrg2 -> 0\n"
              "notify Mrg2\n"
              "message SP Interface / Shutdown -> 0\n"
              "remove notifier All\\x20\n"
              "document 1 photo.tif (changed)\n"
              "  layer Background (target)\n");
    EXPECT_NE(dir.read("err.txt").find("Stenway: Selective editing is on"), std::string::npos)
        << "closing the palette while brushing is refused";
    // OK in the settings stored what they showed; the palette's place was kept at the end.
    const auto settings = ReadSettingsFile(dir.file("config/com.corvia.stenway.prefs"));
    EXPECT_EQ(settings.at("Apply"), "0");
    EXPECT_EQ(settings.at("StampVisible"), "0");
    EXPECT_EQ(settings.at("PSLaunch"), "1");
    EXPECT_EQ(settings.count("DialogX"), 1u);
    const Picture filtered = sky(photo);
    const Picture result = readTiff(dir.file("out/photo.tif"));
    ASSERT_EQ(result.rgb.size(), photo.rgb.size());
    ASSERT_EQ(filtered.rgb.size(), photo.rgb.size());
    ASSERT_NE(filtered.rgb, photo.rgb) << "the filter changes the picture";
    for (int y = 0; y < photo.height; ++y) {
        for (int x = 0; x < photo.width; ++x) {
            const bool painted = x >= 10 && x < 40 && y >= 8 && y < 30;
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * photo.width + x) * 3 + c;
                ASSERT_EQ(result.rgb[i], painted ? filtered.rgb[i] : photo.rgb[i])
                    << x << "," << y << " painted " << painted;
            }
        }
    }
}

}  // namespace
