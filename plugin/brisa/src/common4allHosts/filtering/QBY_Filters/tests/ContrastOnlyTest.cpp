/*
 * Pins the arithmetic of two contrast filters to worked integers in an 11-bit domain of 0 to 2047.
 * effectData builds the tone data from a settings key; toneTable reads it out entry by entry,
 * while the pixel tests pass the same data to truncatedPixel with the kernel parameters. The two
 * filters order their keys differently, so a key cannot be moved from one to the other. The last
 * test renders whole images through the filters themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ContrastColorRange.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ContrastOnly.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ToneEffectChecks.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace lumo::filtering::kit;
using effecttest::truncatedPixel;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;

// The tone table of the key (in the effect's key order) on 0 to 2047.
template <class CPU>
std::vector<int32_t> toneTable(const std::vector<int32_t>& key) {
    const auto data = effecttest::effectData<CPU, typename CPU::QBYPreprocessData>(key);
    std::vector<int32_t> table;
    // The bound is inclusive, giving 2048 entries whose index is the input value; the flat table
    // below is compared with a vector of that length.
    for (int32_t v = 0; v <= 2047; ++v) {
        table.push_back(data->tone.at(v));
    }
    return table;
}

TEST(ContrastOnlyFilter, ToneTables) {
    struct Case {
        std::vector<int32_t> key;  // contrast, brightness, shadows, highlights
        std::vector<std::pair<int32_t, int32_t>> entries;
    };
    const Case cases[] = {
        {{50, 50, 0, 0}, {{0, 0}, {512, 707}, {1024, 1474}, {1500, 2047}}},
        {{50, 50, 100, 100}, {{0, 206}, {300, 467}, {1024, 1435}, {2047, 2047}}},
    };
    for (const Case& c : cases) {
        const auto t = toneTable<ContrastOnlyFilterCPU>(c.key);
        for (const auto& e : c.entries) {
            EXPECT_EQ(t[size_t(e.first)], e.second) << c.key[2] << " at " << e.first;
        }
    }
    // Neutral settings: the +50 of a negative product truncates toward zero below the middle.
    const auto neutral = toneTable<ContrastOnlyFilterCPU>({0, 0, 0, 0});
    // Input 0 gives 1, and 1023 gives 1024 just as 1024 does, so the neutral table is not an
    // identity. ASSERT stops at the first wrong entry instead of reporting up to 2048.
    for (int32_t i = 0; i <= 2047; ++i) {
        ASSERT_EQ(neutral[size_t(i)], i < 1024 ? i + 1 : i) << i;
    }
    const auto flat = toneTable<ContrastOnlyFilterCPU>({-100, 50, 0, 0});
    EXPECT_EQ(flat, std::vector<int32_t>(2048, 1024));
}

TEST(ContrastOnlyFilter, WorkedPixels) {
    struct Case {
        std::vector<int32_t> key;
        // Kept out of the key because the tone data is built without it; it reaches the pixel step
        // as a kernel parameter.
        int32_t saturation;
        bool sixteen;
        std::vector<int> in;
        std::vector<int32_t> out;
    };
    const std::vector<int32_t> neutral = {0, 0, 0, 0};
    const std::vector<int32_t> defaults = {50, 50, 0, 0};
    // Neutral 16-bit black gives 32 because table entry 0 is 1, and 1 * 65535 / 2047 truncates to
    // 32. With the defaults at saturation 0, 200, 100, 50 becomes 248, 148, 98: each channel moves
    // by 48 and the differences stay. Saturation -100 removes the differences, and 100 about
    // doubles the gap between green and blue, from 50 to 99.
    const Case cases[] = {
        {neutral, 0, false, {200, 100, 50}, {200, 100, 50}},
        {neutral, 0, false, {255, 255, 255}, {254, 254, 254}},
        {neutral, 0, true, {0, 0, 0}, {32, 32, 32}},
        {neutral, 0, true, {65535, 65535, 65535}, {65535, 65535, 65535}},
        {defaults, 0, false, {128, 128, 128}, {184, 184, 184}},
        {defaults, 0, false, {200, 100, 50}, {248, 148, 98}},
        {defaults, 0, false, {0, 0, 0}, {0, 0, 0}},
        {defaults, 0, false, {255, 255, 255}, {255, 255, 255}},
        {defaults, 0, true, {65535, 32768, 0}, {65535, 47158, 14406}},
        {defaults, -100, false, {200, 100, 50}, {160, 160, 160}},
        {defaults, 100, false, {200, 100, 50}, {255, 135, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "contrast " << c.key[0] << " saturation " << c.saturation << " pixel "
                     << c.in[0] << " " << c.in[1] << " " << c.in[2]);
        const auto data = effecttest::effectData<ContrastOnlyFilterCPU>(c.key);
        EXPECT_EQ(truncatedPixel(*data, {c.saturation}, c.in, c.sixteen), c.out);
    }
}

TEST(ContrastColorRangeFilter, ToneTables) {
    // Keys: shadows, highlights, brightness, contrast.
    const auto defaults = toneTable<ContrastColorRangeFilterCPU>({0, 0, 0, 25});
    EXPECT_EQ(defaults[0], 0);
    // The entries follow a slope of 1.25 around 1024: 1536 lies 512 above, and 512 * 1.25 = 640
    // gives 1664. Below the middle, 1024 - 640 = 384 ends one higher at 385, like the neutral
    // table of the other filter. 1900 would reach 2119 and is clamped to 2047.
    EXPECT_EQ(defaults[512], 385);
    EXPECT_EQ(defaults[1024], 1024);
    EXPECT_EQ(defaults[1536], 1664);
    EXPECT_EQ(defaults[1900], 2047);
    const auto protectedTable = toneTable<ContrastColorRangeFilterCPU>({100, 100, 0, 25});
    EXPECT_EQ(protectedTable[0], 130);
    EXPECT_EQ(protectedTable[1024], 1024);
    EXPECT_EQ(protectedTable[2047], 1918);
}

TEST(ContrastColorRangeFilter, WorkedPixels) {
    struct Case {
        std::vector<int32_t> kernel;  // hue, colour contrast, brightness, contrast
        bool sixteen;
        std::vector<int> in;
        std::vector<int32_t> out;
    };
    const Case cases[] = {
        // Greys stay grey.
        {{0, 69, 0, 0}, false, {128, 128, 128}, {127, 127, 127}},
        {{0, 69, 0, 0}, false, {255, 255, 255}, {254, 254, 254}},
        {{0, 69, 0, 0}, true, {0, 0, 0}, {32, 32, 32}},
        {{0, 69, 0, 0}, true, {32768, 32768, 32768}, {32783, 32783, 32783}},
        {{0, 69, 50, 0}, false, {128, 128, 128}, {238, 238, 238}},
        {{0, 69, -50, 0}, false, {128, 128, 128}, {62, 62, 62}},
        {{0, 69, 0, 25}, false, {64, 64, 64}, {48, 48, 48}},
        {{0, 69, 0, 25}, false, {128, 128, 128}, {128, 128, 128}},
        {{0, 69, 0, 25}, false, {200, 200, 200}, {217, 217, 217}},
        {{0, 69, 0, 25}, false, {200, 100, 50}, {255, 187, 130}},
        {{0, 69, 0, 25}, false, {50, 100, 200}, {0, 51, 200}},
        {{180, 69, 0, 25}, false, {200, 100, 50}, {214, 76, 13}},
        {{180, 69, 0, 25}, false, {50, 100, 200}, {18, 81, 218}},
        {{330, 69, 0, 25}, false, {200, 100, 50}, {187, 36, 0}},
        {{330, 69, 0, 25}, false, {50, 100, 200}, {200, 237, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "hue " << c.kernel[0] << " brightness " << c.kernel[2] << " pixel "
                     << c.in[0] << " " << c.in[1] << " " << c.in[2]);
        // Brightness and contrast go in twice, into the key of the tone table and into the kernel,
        // so both must come from the same case. Hue and colour contrast are in the kernel alone.
        const auto data =
            effecttest::effectData<ContrastColorRangeFilterCPU>({0, 0, c.kernel[2], c.kernel[3]});
        EXPECT_EQ(truncatedPixel(*data, c.kernel, c.in, c.sixteen), c.out);
    }
    // The power is an approximation whose error is part of the expected result: 0.5 to the power 1
    // is 0.50004. The tolerance of 1e-5 is tighter than that error, so an exact pow would fail
    // here.
    EXPECT_NEAR(contrastColorRangePower(0.5f, 1.0f), 0.50004f, 1e-5f);
    EXPECT_NEAR(contrastColorRangePower(1.0f, 0.5f), 1.00008f, 1e-5f);
    EXPECT_EQ(contrastColorRangePower(0.0f, 0.0f), 1.0f);
    // A zero base gives 0 even for a negative exponent, where std::pow would return infinity.
    EXPECT_EQ(contrastColorRangePower(0.0f, -3.0f), 0.0f);
}

// The strongest negative exponent (colour contrast 2, brightness 1, a saturated pixel inside
// the hue window) powers a dark channel far past the integers: it ends at white, without
// overflow, whatever the spread.
TEST(ContrastColorRangeFilter, HugePowersEndAtWhite) {
    for (int32_t contrast : {0, 50, 100}) {
        const auto data =
            effecttest::effectData<ContrastColorRangeFilterCPU>({0, 0, 100, contrast});
        int32_t rgb[3] = {2046, 0, 8};
        const int32_t kernel[4] = {30, 200, 100, contrast};
        data->mapRow(rgb, 1, kernel);
        EXPECT_EQ(rgb[2], 2047) << contrast;
        for (int32_t v : rgb) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 2047);
        }
    }
}

// The kernel parameters (saturation, hue) change the image without a table of their own.
TEST(ContrastFilters, RenderTheSameOverTilingsAndThreads) {
    effecttest::expectStableRendering<ContrastOnlyFilter>();
    effecttest::expectStableRendering<ContrastColorRangeFilter>();
    const Flat<PfRGB8> photo = randomFlat<PfRGB8>(19, 13, 8);
    // A filter that ignored saturation or hue could still render the same over every tiling, so
    // these comparisons demand that the parameter changes pixels.
    EXPECT_NE(effecttest::renderFront<ContrastOnlyFilter>(photo, 8, {{"saturation", 0.6f}}),
              effecttest::renderFront<ContrastOnlyFilter>(photo, 8));
    EXPECT_NE(effecttest::renderFront<ContrastColorRangeFilter>(photo, 8, {{"hue", 1.8f}}),
              effecttest::renderFront<ContrastColorRangeFilter>(photo, 8));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
