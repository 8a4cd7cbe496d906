/*
 * Runs the built bundles through the host program in a shell and judges them by the files they
 * leave behind. Each test draws a synthetic picture, usually adds noise from a fixed seed, writes
 * it as TIFF, calls Space::apply and reads back the picture, the recorded settings, the error text
 * or the preferences. Files of one test share the folder owned by its Space, so later runs in a
 * test see the preferences left by earlier ones. The window test runs only when its environment
 * variable is set.
 */
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/testing/TestFolder.h"

// The six bundles as users run them: orvane-host apply BUNDLE --in noisy.tif --out clean.tif.
namespace {

// A default Picture has width 0 and no samples, which is also how readTiff reports a file it could
// not open.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // interleaved
    std::uint8_t& at(int x, int y, int c) {
        // With a width of 437, at(2, 1, 1) is sample (437 + 2) * 3 + 1 = 1318. Coordinates are not
        // checked.
        return rgb[(static_cast<size_t>(y) * width + x) * 3 + c];
    }
};

void writeTiff(const Picture& p, const std::string& path) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    // A fatal assertion in a helper returns from the helper only; the calling test carries on and
    // fails at a later step as well.
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, p.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, p.height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // The contiguous layout matches the interleaved samples in Picture, so a row can be handed to
    // the library without repacking.
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
    for (int y = 0; y < p.height; ++y) {
        TIFFWriteScanline(tiff,
                          const_cast<std::uint8_t*>(&p.rgb[static_cast<size_t>(y) * p.width * 3]),
                          static_cast<uint32_t>(y), 0);
    }
    TIFFClose(tiff);
}

Picture readTiff(const std::string& path) {
    Picture p;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff) {
        return p;
    }
    uint32_t w = 0, h = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    p.width = static_cast<int>(w);
    p.height = static_cast<int>(h);
    // Room for three 8-bit samples per pixel, the layout writeTiff produces; the scanline reads
    // below rely on it.
    p.rgb.resize(static_cast<size_t>(w) * h * 3);
    for (uint32_t y = 0; y < h; ++y) {
        TIFFReadScanline(tiff, &p.rgb[static_cast<size_t>(y) * w * 3], y, 0);
    }
    TIFFClose(tiff);
    return p;
}

// Peak signal-to-noise ratio in dB over all samples; higher means closer. An error of 8 in every
// sample gives 10 * log10(65025 / 64), about 30.1 dB. Both pictures must have the same size, as
// the index runs over the first one, and equal pictures give infinity.
double psnr(const Picture& a, const Picture& b) {
    double squares = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) {
        double d = static_cast<double>(a.rgb[i]) - b.rgb[i];
        squares += d * d;
    }
    return 10 * std::log10(255.0 * 255.0 / (squares / static_cast<double>(a.rgb.size())));
}

// The limits come before the cast, since an 8-bit cast would wrap 260 round to 4. Halves round
// away from zero, so 127.5 becomes 128.
std::uint8_t clamp8(double v) {
    return static_cast<std::uint8_t>(std::lround(std::min(255.0, std::max(0.0, v))));
}

// Scenes of the kinds the bundles are named for, 8-bit RGB, sizes no multiple of 200.
Picture scene(const std::string& kind, int width = 437, int height = 311) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgb.resize(static_cast<size_t>(width) * height * 3);
    std::mt19937 random(21);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double t = static_cast<double>(y) / height, s = static_cast<double>(x) / width;
            double base[3];
            if (kind == "shadows") {
                base[0] = 25 + 20 * s, base[1] = 22 + 15 * t, base[2] = 30 + 10 * s;
            } else if (kind == "texture") {
                // Integer division makes a checkerboard of 6 by 6 squares: at x = 7, y = 0 the sum
                // is 1, which is odd, so red is 160; at x = 0 it is 80.
                double stripe = ((x / 6 + y / 6) % 2) ? 40 : -40;
                base[0] = 120 + stripe, base[1] = 110 + stripe, base[2] = 100 + stripe;
            } else {
                // Smooth gradient for every other kind, "edge" included: red 90 to 150 and green
                // 140 to 190 downwards, blue 220 to 200 across.
                base[0] = 90 + 60 * t, base[1] = 140 + 50 * t, base[2] = 220 - 20 * s;
            }
            // Lowers the right half by 80. The smallest value is red at the top, 90 - 80 = 10, so
            // nothing is cut off at 0 and the step keeps its full height.
            if (kind == "edge" && x >= width / 2) {
                for (double& b : base) {
                    b -= 80;
                }
            }
            for (int c = 0; c < 3; ++c) {
                p.at(x, y, c) = clamp8(base[c]);
            }
        }
    }
    return p;
}

// Takes the picture by value, so the caller keeps its noise-free copy for comparison. The fixed
// seed makes the noise repeatable.
Picture withGaussianNoise(Picture p, double sigma, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, sigma);
    for (auto& v : p.rgb) {
        v = clamp8(v + noise(random));
    }
    return p;
}

// Isolated hot pixels, one in every 400, at least three pixels apart.
Picture withHotPixels(Picture p, unsigned seed) {
    std::mt19937 random(seed);
    for (int y = 2; y + 2 < p.height; y += 4) {
        // Steps of 4 to 203 columns here and 4 rows outside leave at least three untouched pixels
        // between two hot ones. Starting at 2 and stopping 2 short keeps them off the border.
        for (int x = 2 + static_cast<int>(random() % 4); x + 2 < p.width;
             x += 4 + static_cast<int>(random() % 200)) {
            for (int c = 0; c < 3; ++c) {
                p.at(x, y, c) = 255;
            }
        }
    }
    return p;
}

class Space {
public:
    Space() : _folder("brush") {}
    std::string path(const std::string& name) const { return _folder.file(name); }
    // orvane-host apply on the bundle, with the preference and data folders inside the test's
    // folder; the exit status. `launcher` runs the host (a display, a driver of its windows).
    int apply(const std::string& bundle, const std::string& in, const std::string& out,
              const std::string& extra = "", const std::string& launcher = "") const {
        // The variables set by env reach the launcher and, through it, the host. Paths are quoted
        // for the shell, but launcher and extra are inserted as they are, so they can hold several
        // arguments and must bring their own quotes. The error text is overwritten by each run.
        std::string command = "env XDG_CONFIG_HOME='" + path("config") + "' XDG_DATA_HOME='" +
                              path("data") + "' NO_AT_BRIDGE=1 " + launcher + " '" +
                              ORVANE_HOST_PROGRAM + "' apply '" + ORVANE_BRUSH_BUNDLE_DIR + "/" +
                              bundle + ".plugin' --in '" + in + "' --out '" + out + "' " + extra +
                              " 2>'" + path("err.txt") + "'";
        int status = std::system(command.c_str());
        // system returns a wait status, not an exit code. A shell ended by a signal gives -1,
        // which no check for 0 can mistake for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The common preferences the brush filters share with Rinmoor 2.
    std::string preferencesPath() const {
        return path("config") + "/com.corvia.rinmoor2.common.prefs";
    }
    void writePreferences(const std::string& text) const {
        // The stream does not create folders, so this one has to exist first. If an earlier run
        // made it, mkdir fails harmlessly and its result is ignored.
        mkdir(path("config").c_str(), 0755);
        std::ofstream(preferencesPath()) << text;
    }
    // A file that cannot be opened reads as an empty string.
    std::string read(const std::string& name) const {
        std::ifstream file(path(name));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    orvane_testing::TestFolder _folder;
};

}  // namespace

TEST(BrushEndToEnd, EachBundleRaisesThePsnrOnTheNoiseItIsNamedFor) {
    struct Case {
        const char* bundle;
        const char* kind;
        bool impulse;
        double sigma, gain;
    };
    // The gain is the least improvement in dB. 6 dB means the mean squared error falls to about a
    // quarter; 2 dB, asked of the texture, means it falls to about 63 percent.
    const Case cases[] = {
        {"RinmoorHotPixels", "sky", true, 0, 6},
        {"RinmoorStrongNoise", "sky", false, 14, 5},
        {"RinmoorSky", "sky", false, 8, 6},
        {"RinmoorShadows", "shadows", false, 6, 4},
        {"RinmoorBackground", "sky", false, 8, 6},
        {"RinmoorFineStructures", "texture", false, 6, 2},
    };
    Space space;
    for (const Case& c : cases) {
        Picture clean = scene(c.kind);
        Picture noisy = c.impulse ? withHotPixels(clean, 5) : withGaussianNoise(clean, c.sigma, 7);
        writeTiff(noisy, space.path("noisy.tif"));
        ASSERT_EQ(space.apply(c.bundle, space.path("noisy.tif"), space.path("clean.tif")), 0)
            << c.bundle << ": " << space.read("err.txt");
        Picture out = readTiff(space.path("clean.tif"));
        // psnr indexes both pictures alike, so the sizes must agree first. An output that could
        // not be opened stops here too, with no samples at all.
        ASSERT_EQ(out.rgb.size(), clean.rgb.size()) << c.bundle;
        double before = psnr(noisy, clean), after = psnr(out, clean);
        std::printf("%s: PSNR %.2f dB -> %.2f dB\n", c.bundle, before, after);
        EXPECT_GE(after - before, c.gain) << c.bundle;
    }
}

TEST(BrushEndToEnd, HotPixelsGoAndAnEdgeStays) {
    Space space;
    Picture clean = scene("edge", 240, 120);
    Picture noisy = withHotPixels(clean, 9);
    writeTiff(noisy, space.path("noisy.tif"));
    ASSERT_EQ(space.apply("RinmoorHotPixels", space.path("noisy.tif"), space.path("clean.tif")), 0)
        << space.read("err.txt");
    Picture out = readTiff(space.path("clean.tif"));
    int left = 0;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Green in this scene never exceeds 190, so a 255 in the noisy picture marks a hot
            // pixel.
            if (noisy.at(x, y, 1) == 255 && clean.at(x, y, 1) != 255) {
                // Gone but for the colour step's cap of ten 8-bit steps on its chroma.
                EXPECT_LE(std::abs(out.at(x, y, 1) - clean.at(x, y, 1)), 16) << x << "," << y;
            }
        }
    }
    // The edge between columns 119 and 120 stays where it is: the step of 80 lies there.
    for (int y = 10; y < out.height - 10; y += 10) {
        int steepest = 0, at = 0;
        for (int x = 100; x < 140; ++x) {
            // The step at x lies between columns x - 1 and x, so the edge is expected at x = 120.
            int step = std::abs(out.at(x, y, 1) - out.at(x - 1, y, 1));
            // Of equal steps the first one counts. A row with no step at all leaves the position
            // at 0, which fails the check below.
            if (step > steepest) {
                steepest = step, at = x;
            }
        }
        EXPECT_LE(std::abs(at - 120), 1) << y;
        ++left;
    }
    // Counts the rows examined, ten of them at this height, so the test cannot pass with the loop
    // never entered.
    EXPECT_GT(left, 0);
}

TEST(BrushEndToEnd, SettingsCarryAParameterTextAndTheRecordWritesItBack) {
    Space space;
    writeTiff(withGaussianNoise(scene("sky", 260, 230), 8, 3), space.path("noisy.tif"));
    ASSERT_EQ(space.apply("RinmoorSky", space.path("noisy.tif"), space.path("first.tif"),
                          "--record '" + space.path("first.rec") + "'"),
              0)
        << space.read("err.txt");
    const std::string recorded = space.read("first.rec");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    ASSERT_EQ(recorded.rfind("par1 TEXT lumo ", 0), 0u) << recorded;
    EXPECT_NE(recorded.find(" Parameter50 102 "), std::string::npos);

    // Played back, the recorded text gives the same pixels and is recorded again byte for byte.
    {
        // The inner block closes the stream, so the text is on disk before the host process reads
        // it.
        std::ofstream settings(space.path("settings.txt"));
        settings << recorded;
    }
    ASSERT_EQ(space.apply("RinmoorSky", space.path("noisy.tif"), space.path("second.tif"),
                          "--settings '" + space.path("settings.txt") + "' --record '" +
                              space.path("second.rec") + "'"),
              0)
        << space.read("err.txt");
    EXPECT_EQ(space.read("second.rec"), recorded);
    EXPECT_EQ(readTiff(space.path("second.tif")).rgb, readTiff(space.path("first.tif")).rgb);

    // A damaged text is ignored; after "dRes" 3 (no separate layer) the filter works on the
    // active layer, here without its warning, which the user turned off.
    {
        std::ofstream settings(space.path("damaged.txt"));
        // The doubled backslash puts the four characters \x01 into the file, inside the identifier
        // at the start of the text. The output must then match the first run, which had no
        // settings.
        settings << "par1 TEXT lu\\x01mo Parameter50 zz\ndRes long 3\n";
    }
    // Must be written before the run: with the warning on, the window would wait for an answer.
    // Should that happen, timeout ends the run with status 124 and the assertion fails.
    space.writePreferences("ShowErrorCreateLayer=0\n");
    ASSERT_EQ(space.apply("RinmoorSky", space.path("noisy.tif"), space.path("third.tif"),
                          "--settings '" + space.path("damaged.txt") + "'", "timeout 120"),
              0)
        << space.read("err.txt");
    EXPECT_EQ(space.read("err.txt").find("WARNING"), std::string::npos) << space.read("err.txt");
    EXPECT_EQ(readTiff(space.path("third.tif")).rgb, readTiff(space.path("first.tif")).rgb);
}

// Prepare starts the window toolkit for the warning; without a display it cannot, and the
// run ends as cancelled with the reason, writing nothing.
TEST(BrushEndToEnd, WithoutADisplayTheRunIsCancelledWithItsReason) {
    Space space;
    writeTiff(scene("sky", 64, 48), space.path("in.tif"));
    // The launcher removes both display variables for this run alone, so the result does not
    // depend on the desktop where the test runs.
    EXPECT_NE(space.apply("RinmoorSky", space.path("in.tif"), space.path("out.tif"), "",
                          "env -u DISPLAY -u WAYLAND_DISPLAY"),
              0);
    EXPECT_NE(space.read("err.txt").find("no display is set"), std::string::npos)
        << space.read("err.txt");
    // Width 0 means that no readable output picture was left behind.
    EXPECT_EQ(readTiff(space.path("out.tif")).width, 0);
}

// The create-layer warning as a user meets it, on a 1280 x 800 display of its own: the box
// ticked and OK clicked with the mouse turn it off for later runs. A window test (its label);
// skipped elsewhere.
TEST(BrushWarningWindow, TickedDoNotShowAgainTurnsTheWarningOff) {
    if (!std::getenv("ORVANE_BRUSH_WINDOW_RUNS")) {
        GTEST_SKIP() << "a window test: run with the window label";
    }
    Space space;
    Picture noisy = withGaussianNoise(scene("sky"), 8, 7);
    writeTiff(noisy, space.path("noisy.tif"));
    {
        std::ofstream settings(space.path("nolayer.txt"));
        settings << "dRes long 3\n";
    }
    const std::string settings = "--settings '" + space.path("nolayer.txt") + "'";
    // Gives the run a virtual screen. The timeout stands outside it, so a window waiting for an
    // answer turns into status 124 instead of hanging the test.
    const std::string display =
        std::string("timeout 120 '") + ORVANE_WITH_XVFB + "' --screen 1280x800x24";
    // The reference run, without settings; the two later runs must produce the same pixels.
    ASSERT_EQ(
        space.apply("RinmoorSky", space.path("noisy.tif"), space.path("plain.tif"), "", display), 0)
        << space.read("err.txt");

    const std::string shot = space.path("warning.xwd");
    // apply puts the launcher in front of the host command, so everything after the closing -- is
    // the command for the driver to start.
    const std::string driver = std::string("'") + ORVANE_WITH_XVFB + "' --screen 1280x800x24 '" +
                               ORVANE_DRIVE_WARNING + "' '" + shot + "' --";
    const int status = space.apply("RinmoorSky", space.path("noisy.tif"), space.path("warned.tif"),
                                   settings, driver);
    // Converts the screenshots before the status is asserted, so they are kept for a failed run
    // too. Its own result is ignored: a failed conversion does not fail the test.
    std::system(("convert '" + shot + "' '" + ORVANE_TEST_SHOTS + "/brush-warning.png' && " +
                 "convert '" + space.path("warning-ticked.xwd") + "' '" + ORVANE_TEST_SHOTS +
                 "/brush-warning-ticked.png'")
                    .c_str());
    ASSERT_EQ(status, 0) << "124: the warning did not show\n" << space.read("err.txt");
    // Working on the active layer must change where the result goes, not its pixels.
    EXPECT_EQ(readTiff(space.path("warned.tif")).rgb, readTiff(space.path("plain.tif")).rgb);
    std::ifstream prefs(space.preferencesPath());
    const std::string text((std::istreambuf_iterator<char>(prefs)), {});
    // The ticked box has to reach the preferences file, since the next run is a new process and
    // can learn of it only from there.
    EXPECT_NE(text.find("ShowErrorCreateLayer=0"), std::string::npos) << text;

    // The next run goes straight through: no window waits for an answer.
    EXPECT_EQ(space.apply("RinmoorSky", space.path("noisy.tif"), space.path("again.tif"), settings,
                          display),
              0)
        << space.read("err.txt");
    EXPECT_EQ(readTiff(space.path("again.tif")).rgb, readTiff(space.path("plain.tif")).rgb);
}
