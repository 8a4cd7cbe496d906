/*
 * Checks two colour effects that work on an image together with a blurred copy of it. Flat colours
 * make the copy equal the image, so the colour arithmetic can be compared with worked pixels, and
 * a textured picture then shows that the blur matters. The second effect also adds grain that
 * depends on position, so its test takes the drawn grain out and puts known values in before
 * comparing. The size of the grain follows the ratio between the level's width and the full
 * image's.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Midnight.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/MondayMorning.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ColourEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace colourtest;

// Flat areas, where the blurred copy equals the image.
TEST(MidnightFilter, WorkedPixels) {
    const EffectSettings blue = {{"colorstyle", 1.0f}};
    expectWorked<MidnightFilterBaseCPU>(&MidnightFilter::create,
                                        {{{}, {128, 128, 128}, {53, 53, 53}},
                                         {{}, {255, 255, 255}, {250, 250, 250}},
                                         {{}, {200, 100, 50}, {88, 31, 14}},
                                         {{}, {0, 0, 0}, {0, 0, 0}},
                                         {blue, {128, 128, 128}, {38, 46, 69}},
                                         {blue, {255, 255, 255}, {212, 236, 255}},
                                         {blue, {200, 100, 50}, {61, 26, 17}}});
    const auto data =
        effecttest::effectData<MidnightFilterBaseCPU, midnight::QBYPreprocessData>({20, 0, 40});
    EXPECT_EQ(data->tone(0), 100);
    EXPECT_EQ(data->tone(1024), 1049);
    EXPECT_EQ(data->tone(2047), 2045);
    // Indices outside 0 to 2047 are accepted and end at the limits: -1000 gives 0 and 3048 gives
    // 2047. Inside, the curve stops short by 7 at both ends.
    const int32_t contrast[][2] = {{-1000, 0}, {0, 7}, {1024, 1024}, {2047, 2040}, {3048, 2047}};
    for (const auto& e : contrast) {
        EXPECT_EQ(data->contrast(e[0]), e[1]) << e[0];
    }
}

TEST(MidnightFilter, BlurSliderSteps) {
    // The cases fit 3 + 25 * slider, rounded down and held between 3 and 24: 0.5 gives 15.5 and so
    // 15, while 1 would give 28 and is held at 24.
    const struct {
        float slider;
        int steps;
    } cases[] = {{0.0f, 3},  {0.5f, 15}, {0.04f, 4}, {0.84f, 24},
                 {1.0f, 24}, {-1.0f, 3}, {7.0f, 24}};
    for (const auto& c : cases) {
        // The radius is a number of steps divided by a fixed factor, so multiplying by that factor
        // gets the step count back.
        EXPECT_FLOAT_EQ(midnightBlurRadius(c.slider) * 4635.8618f, float(c.steps)) << c.slider;
    }
    // A stronger blur changes a textured image; the tables stay.
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(400, 300, 9);
    // The picture must have texture, because on a flat one the blurred copy is the same at both
    // radii.
    EXPECT_NE(
        render<PfRGB8>(made(&MidnightFilter::create, {{"blurRadius", 0.0f}}), {photo}).samples,
        render<PfRGB8>(made(&MidnightFilter::create, {{"blurRadius", 1.0f}}), {photo}).samples);
}

// The kernel's values before the grain, at the first two pixels of a tile at (0, 0) at full
// resolution, plus the grain drawn there the way a sequence from the tile's corner would
// (37, then -5), come out as the worked values.
TEST(MondayMorningFilter, WorkedPixelsAndGrain) {
    const Rgb expected[5][2] = {{{132, 132, 132}, {200, 160, 150}},
                                {{126, 136, 144}, {188, 166, 166}},
                                {{134, 142, 128}, {196, 172, 152}},
                                {{136, 138, 130}, {198, 168, 152}},
                                {{142, 128, 136}, {204, 158, 158}}};
    const int32_t sequenceGrain[2] = {37, -5};
    for (int set = 0; set < 5; ++set) {
        SCOPED_TRACE(set);
        MondayMorningFilterBaseCPU cpu(false);
        // The full width of 2 equals the width of the row mapped below, which matches the level
        // scale of 1.0 passed to grainOf.
        const Quantised q = quantisedAt(cpu, {{"colorstyle", float(set)}, {"originalWidth", 2.0f}});
        const std::unique_ptr<ColourEffectData> data(cpu.createData(q.key));
        const mondaymorning::Grain grain = mondaymorning::grainOf(1.0, 20);
        EXPECT_EQ(grain.range, 56);
        EXPECT_EQ(grain.offset, -48);
        const Rgb in[2] = {{128, 128, 128}, {200, 100, 50}};
        std::vector<int32_t> rgb;
        // The two pixels go in twice, so that both sources of the kernel are equal: 12 numbers in
        // all.
        for (int s = 0; s < 2; ++s) {
            for (const Rgb& p : in) {
                for (int c = 0; c < 3; ++c) {
                    // Brings 0..255 to the 0..2047 range of the tables and drops the fraction: 128
                    // becomes 1027.
                    rgb.push_back(int32_t(float(p[c]) * 8.0274506f));
                }
            }
        }
        // Works in place: the results are read back from the first six numbers of the same buffer.
        effecttest::mapAligned(*data, rgb.data(), 2, q.kernel.data(), 2);
        for (int x = 0; x < 2; ++x) {
            const int32_t n = mondaymorning::grainAt(x, 0, grain);
            EXPECT_GE(n, -48);
            // The upper bound follows from the range and the offset: -48 + 2 * (56 - 1) = 62.
            EXPECT_LE(n, 62);
            for (int c = 0; c < 3; ++c) {
                // Swaps the position's own grain for the fixed one, so the expected pixels do not
                // depend on how grain is drawn. This needs the kernel to add grain last and
                // without clipping at these pixels.
                const int32_t o = rgb[size_t(3 * x + c)] - n + sequenceGrain[x];
                EXPECT_EQ(int(float(o) * 0.12457255f), expected[set][x][c]) << x << " " << c;
            }
        }
    }
}

TEST(MondayMorningFilter, GrainFollowsTheLevelScale) {
    // With x as the whole part of scale * g / 4, held between 0 and 1 << 18, the ranges fit 8 * x
    // + 16: a scale of 0.5 and g of 20 give x = 2 and range 32. The offsets fit -16 * (x / 2 + 1)
    // in whole numbers, but stay at -32 when x is 0.
    const struct {
        double scale;
        int32_t g, range, offset;
    } cases[] = {{1.0, 0, 16, -32},   {1.0, 20, 56, -48},
                 {0.5, 20, 32, -32},  {1.0, 100, 216, -208},
                 {-1.0, 20, 16, -32}, {1e30, 100, 8 * (1 << 18) + 16, -16 * ((1 << 17) + 1)}};
    for (const auto& c : cases) {
        const mondaymorning::Grain grain = mondaymorning::grainOf(c.scale, c.g);
        EXPECT_EQ(grain.range, c.range) << c.scale << " " << c.g;
        EXPECT_EQ(grain.offset, c.offset) << c.scale << " " << c.g;
    }
    // An unset full width counts as the level's own; a level half as wide has less grain.
    const auto spread = [&](float originalWidth) {
        const SharedFilter f = MondayMorningFilter::create(true);
        set(f, "grain", 1.0f);
        const Flat<PfRGB8> flat = [&] {
            Flat<PfRGB8> g(48, 32);
            std::fill(g.samples.begin(), g.samples.end(), uint8_t(100));
            return g;
        }();
        set(f, "originalWidth", originalWidth);
        const auto out = render<PfRGB8>(f, {flat}, 16, false).samples;
        // The iterators point into out, which is why the samples are kept in a variable first.
        const auto [lo, hi] = std::minmax_element(out.begin(), out.end());
        return int(*hi) - int(*lo);
    };
    EXPECT_EQ(spread(0.0f), spread(48.0f));
    // A full width of 96 makes this 48-pixel level half size, so its grain must spread less.
    EXPECT_LT(spread(96.0f), spread(48.0f));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
