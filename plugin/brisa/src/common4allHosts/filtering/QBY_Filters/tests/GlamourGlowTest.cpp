/*
 * Tests a glow effect whose look comes from four lookup curves: one base curve and one warmth
 * curve for each colour channel. The curves are checked first, then the CPU stage is compared with
 * a reference that reads the same curves and applies the glow rules in integer arithmetic. The GPU
 * stage is finally measured against the CPU stage, which by then serves as the reference, with a
 * tolerance that grows with the glow. Both stages take the image as first input and the glow as
 * second, and get their settings through one shared helper.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "filters/tests/GPUFilterFixture.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GlamourGlow.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;
using lumo::filtering::Filter;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using GlowData = glamourglowfilter::QBYPreprocessData;

// Settings as the fractions the filter parameters take; the curves and the reference formula work
// with the percents derived from them.
struct GlowSettings {
    float glow, saturation, warmth, shadows, highlights;
};

// Configures the CPU and the GPU stage through the same code, so both sides of the comparison get
// the same parameters.
template <class Stage>
SharedFilter glowStage(const GlowSettings& s) {
    const SharedFilter stage = Filter::makeSharedFilter(new Stage(true));
    set(stage, "glow", s.glow);
    set(stage, "saturation", s.saturation);
    set(stage, "warmth", s.warmth);
    set(stage, "protect_shadows", s.shadows);
    set(stage, "protect_hilights", s.highlights);
    return stage;
}

TEST(GlamourGlow, WarmthCurves) {
    const std::unique_ptr<GlowData> neutral(glamourglowfilter::buildTables(0));
    // The base curve lifts black to 49 and keeps white at 2047.
    EXPECT_EQ(neutral->tables[0](0), 49);
    EXPECT_EQ(neutral->tables[0](2047), 2047);
    const std::unique_ptr<GlowData> warm(glamourglowfilter::buildTables(60));
    for (int v = 0; v < 2048; v += 89) {
        for (int r = 1; r < 4; ++r) {
            EXPECT_EQ(neutral->tables[r](v), neutral->tables[0](v));
        }
        // Positive warmth raises red most, green less, and pushes blue below the base curve. The
        // two ends are left out because the strict order is claimed for the tones between them.
        if (v > 0 && v < 2047) {
            EXPECT_GT(warm->tables[1](v), warm->tables[2](v)) << v;
            EXPECT_GT(warm->tables[2](v), warm->tables[0](v)) << v;
            EXPECT_LT(warm->tables[3](v), warm->tables[0](v)) << v;
        }
    }
    // The texture holds each curve in steps of 8.
    const auto texels = neutral->preprocessDataTile->getDataR8();
    // One texture row holds one curve, in the order of the tables. Black gives 49 / 8 = 6, and the
    // last of the 256 texels gives 2047 / 8 = 255.
    EXPECT_EQ(texels->line(0)[0], 49 / 8);
    EXPECT_EQ(texels->line(3)[255], 2047 / 8);
}

// Every pixel against the glow rules over the curves: the glow tinted by the saturation, its
// strength per channel through the warmth curves, the base saturated, lightened or darkened
// within its protected head-room.
TEST(GlamourGlow, PixelsAgainstTheGlowRules) {
    const std::vector<Rgb> image = {{0, 0, 0},     {255, 255, 255}, {128, 128, 128},
                                    {10, 250, 90}, {200, 80, 40},   {128, 128, 128}};
    const std::vector<Rgb> glow = {{40, 40, 40}, {100, 200, 100}, {255, 255, 255},
                                   {0, 0, 0},    {128, 30, 220},  {0, 0, 0}};
    const GlowSettings cases[] = {{0.27f, -0.29f, 0.0f, 0.41f, 0.44f},
                                  {1.0f, 1.0f, 1.0f, 0.0f, 0.0f},
                                  {0.6f, -1.0f, -0.7f, 1.0f, 1.0f},
                                  {0.0f, 0.3f, 0.2f, 0.5f, 0.5f}};
    for (const GlowSettings& s : cases) {
        SCOPED_TRACE(testing::Message() << "glow " << s.glow << " warmth " << s.warmth);
        const std::unique_ptr<GlowData> data(glamourglowfilter::buildTables(int(s.warmth * 100)));
        const int gp = int(s.glow * 100);
        // Saturation from -1 to 1 becomes 0 to 100, so the -0.29 of the first case gives 35.5, cut
        // to 35.
        const int sat = int((s.saturation + 1) * 50);
        expectPixels([&] { return glowStage<GlamourGlowFilterBaseCPU>(s); }, {image, glow},
                     [&](const std::vector<Rgb>& t) {
                         const auto& T = data->tables;
                         Rgb g{};
                         for (int c = 0; c < 3; ++c) {
                             g[c] = T[0](t[1][c]);
                         }
                         // Grey value with weights 1, 2, 1 for red, green and blue, which the
                         // shift by 2 divides by their sum.
                         const int gl = (g[0] + g[2] + 2 * g[1]) >> 2;
                         const int il = (t[0][0] + t[0][2] + 2 * t[0][1]) >> 2;
                         Rgb out{};
                         for (int c = 0; c < 3; ++c) {
                             // The glow's distance from its grey is scaled by sat / 64, so 64
                             // keeps its colour, 0 makes it grey and 100 exaggerates it. The curve
                             // value is then taken relative to the middle tone 1024, so a bright
                             // glow lightens and a dark one darkens.
                             const int strength =
                                 (T[c + 1](gl + (g[c] - gl) * sat / 64) - 1024) * gp;
                             // The image's own colour is neutral at a saturation of 48 and still
                             // keeps 80 / 128 of its distance from grey at 0.
                             const int base = il + (t[0][c] - il) * (sat + 80) / 128;
                             // A strength from -32 to 32 divides to 0 by 33 further down, so the
                             // side chosen there does not matter. Lightening is limited by the
                             // distance to 2048, darkening by the distance to 0; a protection of
                             // 100 % still leaves 28 / 128 of that room.
                             const int room = strength >= 33
                                                  ? (2048 - base) * (128 - int(s.highlights * 100))
                                                  : base * (128 - int(s.shadows * 100));
                             out[c] = T[0](base + (strength / 33) * (room / 128) / 2048);
                         }
                         return out;
                     });
    }
}

TEST(GlamourGlow, WorkedGreysAtTheDefaults) {
    const GlowSettings defaults{0.27f, -0.29f, 0.0f, 0.41f, 0.44f};
    const Flat<PfRGB8> grey = row<PfRGB8>({{128, 128, 128}, {128, 128, 128}});
    const Flat<PfRGB8> glows = row<PfRGB8>({{255, 255, 255}, {0, 0, 0}});
    const Flat<PfRGB8> out =
        render<PfRGB8>(glowStage<GlamourGlowFilterBaseCPU>(defaults), {grey, glows});
    // Tone 1028 under white glow: strength 1023 * 27 = 27621, over 33 gives 837; room 1020 * 84 /
    // 128 = 669; 837 * 669 / 2048 adds 273. The base curve then turns 1301 into about 164 in 8
    // bits.
    EXPECT_NEAR(out.at(0, 0, 0), 164, 1);
    EXPECT_NEAR(out.at(1, 0, 0), 99, 1);
    // Without glow only the base curve acts.
    const GlowSettings none{0.0f, -0.29f, 0.0f, 0.41f, 0.44f};
    const Flat<PfRGB8> greys = row<PfRGB8>({{0, 0, 0}, {128, 128, 128}, {255, 255, 255}});
    const Flat<PfRGB8> flat =
        render<PfRGB8>(glowStage<GlamourGlowFilterBaseCPU>(none), {greys, greys});
    // Black comes out at 6 even without glow, since the base curve's 49 is 49 * 255 / 2047 in 8
    // bits.
    EXPECT_EQ(flat.at(0, 0, 0), 6);
    EXPECT_NEAR(flat.at(1, 0, 0), 130, 1);
    EXPECT_EQ(flat.at(2, 0, 0), 255);
}

TEST(GlamourGlow, RendersTheSameOverTilingsAndThreads) {
    expectSameOverTilings([] { return Filter::makeSharedFilter(new GlamourGlowFilter(true)); },
                          Vec2i(160, 120));
}

// Gives these tests their own suite name while the set-up comes from the base fixture.
class GlamourGlowGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

// Random colours with a fixed alpha of 0.5, so a result with alpha 1 cannot simply have been
// copied from an input. The seed makes the image repeatable.
Flat<PfRGBA16F> halfPhoto(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Flat<PfRGBA16F> photo(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                photo.at(x, y, c) = lumo::imaging::floatToHalf(c == 3 ? 0.5f : unit(rng));
            }
        }
    }
    return photo;
}

// The GLSL stage on Mesa's software renderer against the CPU stage over the same pixels. The
// texture holds the curves in steps of 8 of the 11-bit domain; the last lookup moves a result by
// up to 8 steps, and the glow's strength multiplies the error of the first two by the glow
// percent (a step of the base curve, tinted by up to 100/64 and read from a warmth curve, is
// worth some 80 steps at full glow). So the twins agree within 0.012 + 0.04 x glow of full
// scale; the result is opaque.
TEST_F(GlamourGlowGPUTest, MatchesTheCpuStageWithinTheTexturesSteps) {
    constexpr int kW = 37;
    constexpr int kH = 23;
    const Flat<PfRGBA16F> photo = halfPhoto(kW, kH, 3);
    const Flat<PfRGBA16F> glow = halfPhoto(kW, kH, 4);
    Flat<PfRGB16> photo16(kW, kH);
    Flat<PfRGB16> glow16(kW, kH);
    for (size_t i = 0; i < size_t(kW * kH); ++i) {
        for (size_t c = 0; c < 3; ++c) {
            // The CPU stage gets the same pixels as 16-bit words, rounded to the nearest. The
            // values are taken from the halves rather than the original floats, so both stages
            // start from what the GPU sees; the index strides differ because the alpha is dropped.
            const auto word = [](lumo::imaging::half h) {
                return uint16_t(std::lround(lumo::imaging::halfToFloat(h) * 65535.0f));
            };
            photo16.samples[3 * i + c] = word(photo.samples[4 * i + c]);
            glow16.samples[3 * i + c] = word(glow.samples[4 * i + c]);
        }
    }
    const GlowSettings cases[] = {{0.27f, -0.29f, 0.0f, 0.41f, 0.44f},
                                  {1.0f, 1.0f, 0.8f, 0.0f, 0.0f},
                                  {0.5f, -1.0f, -1.0f, 1.0f, 1.0f}};
    double worst = 0.0;
    for (const GlowSettings& s : cases) {
        SCOPED_TRACE(testing::Message() << "glow " << s.glow << " warmth " << s.warmth);
        const SharedFilter gpu = glowStage<GlamourGlowFilterBaseGPU>(s);
        const ImagePtr result = gpu->readLock()->createResultImage(
            {kit::toImage<PfRGBA16F>(photo, 16), kit::toImage<PfRGBA16F>(glow, 16)});
        ASSERT_TRUE(result);
        Flat<PfRGBA32F> out(0, 0);
        onWorker([&] { out = kit::toFlat<PfRGBA32F>(lumo::filtering::computeImage(result)); });
        // The loops below index by the expected size, so a result of another size must stop the
        // test here.
        ASSERT_EQ(out.samples.size(), size_t(kW * kH * 4));
        const Flat<PfRGB16> twin =
            render<PfRGB16>(glowStage<GlamourGlowFilterBaseCPU>(s), {photo16, glow16});
        double error = 0.0;
        for (size_t i = 0; i < size_t(kW * kH); ++i) {
            for (size_t c = 0; c < 3; ++c) {
                const double e =
                    std::fabs(out.samples[4 * i + c] - twin.samples[3 * i + c] / 65535.0);
                // A NaN fails every comparison and would slip through a plain maximum, so it is
                // turned into an error of 1e9, which breaks the bound below.
                error = e <= error ? error : (std::isnan(e) ? 1e9 : e);
            }
            EXPECT_EQ(out.samples[4 * i + 3], 1.0f);
        }
        // This allows 0.0228 at the default glow of 0.27 and 0.052 at full glow.
        EXPECT_LE(error, 0.012 + 0.04 * s.glow);
        worst = std::max(worst, error);
        std::printf("glow %.2f warmth %.2f: GPU within %.4f of the CPU\n", double(s.glow),
                    double(s.warmth), error);
    }
    RecordProperty("worstTwin", std::to_string(worst));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
