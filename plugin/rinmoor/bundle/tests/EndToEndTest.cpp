// Rinmoor 2 through orvane-host, one host process per case, each under its own
// virtual display and with its preferences in the test's own folder.
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "EndToEndSupport.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"
#include "plugin/rinmoor/filter/ProfileFile.h"

namespace rinmoor_e2e {
namespace {

// Profile choice 0 means no noise profile, and such a run must hand the samples back unchanged.
const char kNoProfile[] = "AuLd long 0\n";

// Samples across the whole range; 16-bit values are those a host sample keeps
// exactly through the file (the host works in 0 to 32768).
TestImage patternImage(Mode mode, int bits, int width, int height, unsigned seed) {
    TestImage image;
    image.mode = mode;
    image.bits = bits;
    image.width = width;
    image.height = height;
    // channels() takes no argument and reads the image itself, so the fields above are filled in
    // before the size is computed.
    image.samples.resize(std::size_t(width) * height * image.channels());
    std::mt19937 random(seed);
    for (std::uint16_t& s : image.samples) {
        if (bits == 8) {
            s = std::uint16_t(random() % 256);
        } else {
            // The modulus is 32769 so that 32768, full scale in the host, can be drawn too. Host 1
            // is stored as 2, 16384 as 32768 (32767.5 rounded away from zero) and 32768 as 65535.
            const std::uint32_t host = random() % 32769;
            s = std::uint16_t(std::lround(host * 65535.0 / 32768.0));
        }
    }
    return image;
}

// The flat top-left patch of noisyScene, away from its edges.
double flatDeviation(const std::vector<std::uint16_t>& samples, int width) {
    // Measures channel 1 of an interleaved three-channel image. For a width of 256 the square
    // starts at 8 and is 112 wide, so it ends at 119, clear of the middle at 128. The height is
    // taken from the width as well, so the image must be at least width / 2 - 8 high.
    return deviation(samples, width, 3, 1, 8, 8, width / 2 - 16, width / 2 - 16);
}

}  // namespace

TEST(RinmoorEndToEndTest, WithoutProfileTheResultIsAnExactCopy) {
    struct Case {
        Mode mode;
        const char* name;
    };
    const Case modes[] = {
        {Mode::Grey, "grey"}, {Mode::RGB, "RGB"}, {Mode::CMYK, "CMYK"}, {Mode::Lab, "Lab"}};
    for (const Case& mode : modes) {
        for (int bits : {8, 16}) {
            // The image is 141 by 77, so tiles of 64 split it and leave narrow remainders of 13
            // both ways, while 768 and 1000 are larger than the whole image.
            for (int tile : {64, 768, 1000}) {
                SCOPED_TRACE(std::string(mode.name) + " " + std::to_string(bits) + " bits, tile " +
                             std::to_string(tile));
                // A fresh folder for each combination keeps the preferences and the output of the
                // one before from being read again.
                Workspace space;
                space.writePreferences("FilterTileWidth=" + std::to_string(tile) +
                                       "\nFilterTileHeight=" + std::to_string(tile) + "\n");
                writeText(space.path("settings.txt"), kNoProfile);
                writeTiff(patternImage(mode.mode, bits, 141, 77, unsigned(tile + bits)),
                          space.path("in.tif"));
                const HostResult run = space.apply(space.path("in.tif"), space.path("out.tif"),
                                                   {"--settings", space.path("settings.txt")});
                // A failed run ends the whole test, because there would be no output to compare. A
                // mere difference in samples is noted and the loop goes on.
                ASSERT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(readSamples(space.path("out.tif")), readSamples(space.path("in.tif")));
            }
        }
    }
}

TEST(RinmoorEndToEndTest, AutomaticProfileRemovesNoise) {
    Workspace space;
    const int size = 256;
    // Both pictures share size and seed and differ in sigma alone, so the clean one can serve as
    // the reference for the noisy one.
    writeTiff(noisyScene(size, size, 12.0, 7), space.path("noisy.tif"));
    writeTiff(noisyScene(size, size, 0.0, 7), space.path("clean.tif"));
    // No settings: the bundle's own ask for automatic profiling.
    const HostResult run = space.apply(space.path("noisy.tif"), space.path("out.tif"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto clean = readSamples(space.path("clean.tif"));
    const auto noisy = readSamples(space.path("noisy.tif"));
    const auto out = readSamples(space.path("out.tif"));
    const double before = psnr(noisy, clean, 255), after = psnr(out, clean, 255);
    // Noise of sigma 12 puts the input near 26.5 dB (20 log10 of 255 / 12), so the result has to
    // reach about 31.5 dB. A gain of 5 dB means the mean squared error falls to less than a third.
    EXPECT_GT(after, before + 5.0) << before << " dB -> " << after << " dB";
    // Plain blurring would also smooth the flat patch, but it would cost PSNR at the edges. The
    // two checks together ask for less noise with the edges kept.
    EXPECT_LT(flatDeviation(out, size), flatDeviation(noisy, size) / 2);
}

TEST(RinmoorEndToEndTest, RecordedSettingsReplayToTheSameImage) {
    Workspace space;
    writeTiff(noisyScene(200, 160, 10.0, 11), space.path("noisy.tif"));
    // This run profiles the noise automatically and writes the settings it used, which the second
    // run then takes as its input.
    HostResult run = space.apply(space.path("noisy.tif"), space.path("first.tif"),
                                 {"--record", space.path("recorded.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    run = space.apply(space.path("noisy.tif"), space.path("second.tif"),
                      {"--settings", space.path("recorded.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readSamples(space.path("second.tif")), readSamples(space.path("first.tif")));
    // Without this check, two runs that merely copied the input would pass the comparison above.
    EXPECT_NE(readSamples(space.path("first.tif")), readSamples(space.path("noisy.tif")));
}

// A profile measured on a much noisier picture than the one filtered, so that
// its use shows.
void saveStrongProfile(const std::string& path, const std::string& model, const std::string& iso) {
    // The ASSERT macros need a function returning void, and a failure leaves this function alone,
    // not the test that calls it.
    ASSERT_EQ(rinmoor2_openLibrary(), 0);
    const TestImage noisy = noisyScene(128, 128, 30.0, 5);
    // The scene has 8-bit values held in 16-bit samples, so narrowing loses nothing. The tile
    // below points into this vector, which therefore has to outlive the conversion.
    std::vector<unsigned char> bytes(noisy.samples.begin(), noisy.samples.end());
    lbImage source{};
    source.kind = LB_IMAGE_TILE;
    // The layout is interleaved RGB, with 128 * 3 = 384 bytes to a row and 3 to a pixel.
    source.tile = lbTile{{0, 0, 128, 128}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 17, 1, 128 * 3, 3,
                         bytes.data(),     nullptr};
    lbTile* ycbcr = nullptr;
    const lbRect whole{0, 0, 128, 128};
    // The measurement works on YCbCr, so the library allocates a planar float tile here. This
    // function owns it and gives it back once the profile has been computed.
    ASSERT_EQ(lbCreateTile(&whole, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR, &ycbcr),
              0);
    ASSERT_EQ(rinmoor2_adobergb2ycbcr(&source, ycbcr), 0);
    auto traits = std::make_unique<rinmoor2_FeatureTraitSet>();
    traits->count = 1;
    // The rectangle stays below 64 both ways, inside the flat top-left patch, so that edges are
    // not measured as noise.
    const lbRect flat{4, 4, 56, 56};
    ASSERT_EQ(rinmoor2_measureFeature(ycbcr, &flat, &traits->traits[0]), 0);
    auto profile = std::make_unique<rinmoor2_Profile>();
    ASSERT_EQ(rinmoor2_traitSetToProfile(traits.get(), profile.get()), 0);
    lbDestroyTile(ycbcr);
    ASSERT_TRUE(ProfileFile::Save(profile.get(), model, iso, path));
}

TEST(RinmoorEndToEndTest, CameraProfileIsFoundByModelAndIso) {
    Workspace space;
    const std::string profiles = space.path("profiles");
    ASSERT_EQ(mkdir(profiles.c_str(), 0755), 0);
    // The model and the ISO stored here have to equal the EXIF values of the matching image. The
    // profile comes from noise of sigma 30, while the image has 6.
    saveStrongProfile(profiles + "/testcam.rinmoor", "TestCam X1", "800");
    space.writePreferences("ProfilesPath=" + profiles + "/\n");
    // Choice 3 asks for the camera's profile.
    writeText(space.path("camera.txt"), "AuLd long 3\n");
    TestImage image = noisyScene(160, 160, 6.0, 3);
    image.model = "TestCam X1";
    image.iso = 800;
    writeTiff(image, space.path("matching.tif"));
    // The pixels and the ISO stay the same and the model alone changes, so a difference between
    // the two results comes from the profile. With no match, the noise is profiled automatically.
    image.model = "Other Camera";
    writeTiff(image, space.path("other.tif"));
    HostResult run = space.apply(space.path("matching.tif"), space.path("matched.tif"),
                                 {"--settings", space.path("camera.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    run = space.apply(space.path("other.tif"), space.path("automatic.tif"),
                      {"--settings", space.path("camera.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    // The same profile as the last-used one gives the same image.
    const std::string last = space.dataHome() + "/com.corvia.rinmoor2";
    // mkdir makes a single level and fails on an existing folder, so the data folder must be there
    // already and the two runs before must not have made this one.
    ASSERT_EQ(mkdir(last.c_str(), 0755), 0);
    // The scene behind the profile has a fixed size, sigma and seed, so this call measures the
    // same noise as the first.
    saveStrongProfile(last + "/LastProfile.rinmoor", "TestCam X1", "800");
    writeText(space.path("last.txt"), "AuLd long 2\n");
    run = space.apply(space.path("matching.tif"), space.path("last.tif"),
                      {"--settings", space.path("last.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto matched = readSamples(space.path("matched.tif"));
    // Equality with the last-used profile shows which profile the camera lookup picked; the two
    // checks below show that it was not the automatic one.
    EXPECT_EQ(matched, readSamples(space.path("last.tif")));
    EXPECT_NE(matched, readSamples(space.path("automatic.tif")));
    EXPECT_LT(flatDeviation(matched, 160),
              flatDeviation(readSamples(space.path("automatic.tif")), 160));
}

TEST(RinmoorEndToEndTest, AbortWritesNothing) {
    Workspace space;
    // Small tiles divide the 256 by 256 picture into several pieces, so work is still left when
    // the abort comes.
    space.writePreferences("FilterTileWidth=64\nFilterTileHeight=64\n");
    writeTiff(noisyScene(256, 256, 10.0, 1), space.path("noisy.tif"));
    const HostResult run =
        space.apply(space.path("noisy.tif"), space.path("out.tif"), {"--abort-after", "2"});
    EXPECT_EQ(run.status, 2) << run.err;
    // -128 is the classic Mac OS code for a cancelled operation. Exit status 2 is shared with
    // other failures, so the code in the message tells them apart.
    EXPECT_NE(run.err.find("-128"), std::string::npos) << run.err;
    EXPECT_FALSE(exists(space.path("out.tif")));
}

std::string readText(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RinmoorEndToEndTest, AllowedStatisticsCountTheRun) {
    Workspace space;
    {
        // The suite configuration of the workspace allows sending, to a server on
        // this machine where nothing listens.
        setenv("XDG_CONFIG_HOME", space.configHome().c_str(), 1);
        setenv("XDG_CONFIG_DIRS", space.path("machine").c_str(), 1);
        auto constants = BasePluginConstantsStore::create();
        lumo::plugin_common::SharedConfigFile suite(
            lumo::plugin_common::SharedConfigFile::ReadWrite);
        suite.setProperty("Instrumentation", "AllowSending", true, true);
        suite.setProperty("Instrumentation", "Server", lumo::text::FastString<char>("127.0.0.1"),
                          true);
    }
    // The block above has closed the configuration by now, while the variables still pointed into
    // the workspace. They are cleared so that later tests in this process do not inherit them.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CONFIG_DIRS");
    writeText(space.path("settings.txt"), kNoProfile);
    writeTiff(noisyScene(64, 64, 5.0, 2), space.path("in.tif"));
    const HostResult run = space.apply(space.path("in.tif"), space.path("out.tif"),
                                       {"--settings", space.path("settings.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string statistics =
        readText(space.configHome() + "/Corvia/Rinmoor 2/statistics.txt");
    // The line break belongs to the pattern: it pins the count to exactly 1, where c=10 would
    // otherwise match too.
    EXPECT_NE(statistics.find("HostPhotoshop:c=1\n"), std::string::npos) << statistics;
    EXPECT_NE(statistics.find("OS_"), std::string::npos) << statistics;
    // The upload failed, so the time of the last one is not recorded.
    EXPECT_EQ(readText(space.configHome() + "/Corvia/Rinmoor 2/Rinmoor2.cfg").find("TransmitDate"),
              std::string::npos);
}

TEST(RinmoorEndToEndTest, WhatCannotRunSaysWhy) {
    Workspace space;
    writeTiff(noisyScene(64, 64, 5.0, 2), space.path("in.tif"));
    // A display is needed even though no dialog was asked for. The message has to name both the
    // cause and the tool that supplies a display.
    HostResult run = space.applyWithoutDisplay(space.path("in.tif"), space.path("out.tif"));
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("xvfb-run"), std::string::npos) << run.err;
}

}  // namespace rinmoor_e2e
