/*
 * Checks brilliance/warmth and White Neutralizer at the level of their tables and row kernels.
 * Data objects are built from quantised keys, and single pixels of 11-bit values are sent through
 * them with a separate kernel, so each number can be worked out by hand. Warmth is part of the key
 * and brilliance part of the kernel; for White Neutralizer the gains and curves come from the key,
 * while the amount and the white are given again in the kernel.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/WhiteNeutralizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ColourEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace colourtest;

// Works on its own copy of the pixels, which mapRow changes in place. The vector must hold whole
// RGB triples, as the pixel count is its size divided by 3.
std::vector<int32_t> mapped(const ColourEffectData& data, std::vector<int32_t> rgb,
                            const std::vector<int32_t>& kernel) {
    data.mapRow(rgb.data(), int(rgb.size() / 3), kernel.data());
    return rgb;
}

TEST(BrillianceWarmthFilter, WarmthTablesAndBrilliance) {
    const std::unique_ptr<ColourEffectData> warm(brilliancewarmth::buildData({100}));
    // Warmth 100 has slopes of 108, 102 and 92 %, applied twice. The first pass gives 1080, 1020,
    // 920; brilliance 50 keeps the distances; the second gives 1166, 1040 and 846.
    EXPECT_EQ(mapped(*warm, {1000, 1000, 1000}, {50}), (std::vector<int32_t>{1166, 1040, 846}));
    // Brilliance 0 turns the pixel grey before the second pass, 1 doubles the distances.
    const std::unique_ptr<ColourEffectData> neutral(brilliancewarmth::buildData({50}));
    // The grey is (1200 + 2 × 800 + 400) / 4 = 800, and no distance from it is left.
    EXPECT_EQ(mapped(*neutral, {1200, 800, 400}, {0}), (std::vector<int32_t>{800, 800, 800}));
    // Doubling the distances of +400, 0 and -400 around 800 gives 1600, 800 and 0.
    EXPECT_EQ(mapped(*neutral, {1200, 800, 400}, {100}), (std::vector<int32_t>{1600, 800, 0}));
    const struct {
        int32_t key;
        int32_t slopes[3];
    } cases[] = {{0, {92, 98, 108}}, {100, {108, 102, 92}}, {50, {100, 100, 100}}};
    for (const auto& c : cases) {
        const std::unique_ptr<ColourEffectData> data(brilliancewarmth::buildData({c.key}));
        const auto& d = static_cast<const brilliancewarmth::QBYPreprocessData&>(*data);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(d.table[ch](1000), (1000 * c.slopes[ch] + 50) / 100) << c.key << " " << ch;
            // Spreading the colours can leave the 11-bit range on either side before the second
            // lookup, so the table has to take such inputs and stay within 0 to 2047.
            EXPECT_EQ(d.table[ch](-5), 0);
            EXPECT_LE(d.table[ch](4000), 2047);
        }
    }
    expectIdentity(&BrillianceWarmthFilter::create, {});
    expectIdentity(&BrillianceWarmthFilter::create, {{"vibrance", 0.9f}});
}

// The lookup tile: row 0 the tables rounded to 8 bits with black and white exact, row 1 black.
TEST(BrillianceWarmthFilter, LookupTile) {
    for (int32_t key : {0, 50, 100}) {
        const std::unique_ptr<ColourEffectData> data(brilliancewarmth::buildData({key}));
        const auto tile = data->preprocessDataTile;
        ASSERT_TRUE(tile);
        // An ASSERT, because the loops below index the rows by this size.
        ASSERT_EQ(tile->size(), Vec2i(256, 2));
        const auto pixels = tile->getDataRGB8();
        for (int i = 0; i < 256; ++i) {
            for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(pixels->line(1)[3 * i + c], 0);
            }
        }
        EXPECT_EQ(pixels->line(0)[0], 0);
        // This is the green entry of the last column. At key 0 its slope is 98 %, so white ends at
        // 255 × 0.98 = 249.9, rounded to 250; the other keys have slopes of at least 100 % and
        // stay at 255.
        EXPECT_EQ(pixels->line(0)[3 * 255 + 1], key == 0 ? 250 : 255);
    }
}

TEST(WhiteNeutralizerFilter, GainsAndCurves) {
    // An adjust of 0 gives no gain even for a strongly tinted white, and a neutral white gains
    // equally in its three channels.
    const struct {
        int32_t white[3];
        int32_t adjust;
        int32_t gains[3];
    } cases[] = {{{255, 235, 160}, 30, {0, 3, 26}},
                 {{128, 128, 128}, 30, {0, 0, 0}},
                 {{128, 128, 128}, 100, {25, 25, 25}},
                 {{255, 255, 255}, 80, {5, 5, 5}},
                 {{200, 100, 50}, 0, {0, 0, 0}}};
    for (const auto& c : cases) {
        int32_t gains[3];
        whiteneutralizerfilter::channelGains(c.white, c.adjust, gains);
        EXPECT_EQ(std::vector<int32_t>(gains, gains + 3),
                  std::vector<int32_t>(c.gains, c.gains + 3))
            << c.white[0] << "," << c.white[1] << "," << c.white[2] << " adjust " << c.adjust;
    }
    const std::unique_ptr<ColourEffectData> data(
        whiteneutralizerfilter::buildData({0, 0, 30, 30, 255, 235, 160}));
    const auto& d = static_cast<const whiteneutralizerfilter::QBYPreprocessData&>(*data);
    // With both protections at 0 the tone curve must be the identity, so the gain checks that
    // follow see untouched input.
    for (int32_t v : {0, 500, 1024, 2047}) {
        EXPECT_EQ(d.tone(v), v);
    }
    // Blue: a slope of 104 % and an arc of 78 at the middle; green an arc of 9.
    EXPECT_NEAR(d.gain[2](1024), 1024 * 104 / 100 + 78, 3);
    // The arcs are three times the gains in the table above: green's 3 gives 9 and blue's 26 gives
    // 78. Blue's expected middle is 1064 + 78 = 1142.
    EXPECT_NEAR(d.gain[1](1024), 1024 + 9, 2);
    EXPECT_NEAR(d.gain[0](1024), 1024, 1);
    const std::unique_ptr<ColourEffectData> both(
        whiteneutralizerfilter::buildData({100, 100, 30, 30, 255, 235, 160}));
    // Full protection of both ends must lift even black, well clear of 0.
    EXPECT_GT(static_cast<const whiteneutralizerfilter::QBYPreprocessData&>(*both).tone(0), 390);
}

TEST(WhiteNeutralizerFilter, NeutralizeBlendsTowardsTheGrey) {
    const std::vector<int32_t> white = {255, 235, 160};
    const std::unique_ptr<ColourEffectData> data(
        whiteneutralizerfilter::buildData({0, 0, 0, 0, 255, 235, 160}));
    // Neutralize 0 leaves the curves' result; 1 draws a pixel of the named white's colour (in
    // the 11-bit domain) towards its grey.
    const std::vector<int32_t> cast = {1600, 1440, 840};
    EXPECT_EQ(mapped(*data, cast, {0, 255, 235, 160}), cast);
    const std::vector<int32_t> drawn = mapped(*data, cast, {100, 255, 235, 160});
    const int32_t grey = (1600 + 1440 + 840) / 3;
    // The grey is 3880 / 3 = 1293, and each channel only has to move closer to it; how far is left
    // open. The distant colour tested after this loop must come back exactly, so the blend weight
    // has to reach a true 0.
    for (int c = 0; c < 3; ++c) {
        EXPECT_LT(std::abs(drawn[size_t(c)] - grey), std::abs(cast[size_t(c)] - grey)) << c;
    }
    // A colour far from the white keeps its colour.
    EXPECT_EQ(mapped(*data, {200, 1500, 300}, {100, 255, 235, 160}),
              (std::vector<int32_t>{200, 1500, 300}));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
