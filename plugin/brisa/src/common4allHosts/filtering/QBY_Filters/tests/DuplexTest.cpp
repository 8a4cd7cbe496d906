/*
 * Checks a filter that prints an image in a tint, mixed with a glow from a blurred copy. The first
 * test hands the base stage both the image and a made-up blurred image, and recomputes each pixel
 * in integers from the stage's own tone, gamma and contrast tables. The second pins some table
 * values and runs the complete filter, which is given the image alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Duplex.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;

struct DuplexCase {
    float diffusion;
    float saturation;
    float strength;
    float contrast;
    Rgb colour;
};

// The print of each pixel over its blurred surroundings, for diffusion, saturation, strength,
// contrast and tint from one end of their ranges to the other.
TEST(DuplexFilter, PrintsEveryPixelFromItsToneGlowAndTint) {
    const std::vector<Rgb> image = {{0, 0, 0},      {255, 255, 255}, {200, 40, 90},
                                    {12, 180, 250}, {128, 128, 127}, {90, 60, 30}};
    const std::vector<Rgb> blurred = {{40, 40, 40},   {255, 255, 255}, {10, 10, 10},
                                      {250, 200, 90}, {128, 0, 255},   {90, 60, 30}};
    const DuplexCase cases[] = {{0.7f, 0.6f, 0.7f, 0.0f, {200, 140, 80}},
                                {0.0f, 0.0f, 0.0f, 1.0f, {255, 0, 0}},
                                {1.0f, 1.0f, 1.0f, 0.5f, {0, 128, 255}},
                                {0.35f, 0.6f, 0.2f, 0.0f, {255, 255, 255}}};
    for (const DuplexCase& dc : cases) {
        SCOPED_TRACE(::testing::Message() << "diffusion " << dc.diffusion << " saturation "
                                          << dc.saturation << " strength " << dc.strength);
        const int d = int(dc.diffusion * 100.0f);
        const int s = int(dc.saturation * 100.0f);
        const int st = int(dc.strength * 100.0f);
        // The data takes its settings by position: contrast third, then saturation, diffusion and
        // strength, all in percent.
        const auto data = dataFor<duplex::QBYPreprocessData, DuplexFilterBaseCPU>(
            {0, 0, int(dc.contrast * 100.0f), s, d, st});
        int tint[3];
        const int mean = (dc.colour[0] + dc.colour[1] + dc.colour[2]) / 3;
        for (int c = 0; c < 3; ++c) {
            // Strength scales the tint's distance from its mean by 50/350 up to 150/350, so some
            // tint remains at 0. Red (255, 0, 0) at strength 0 has mean 85 and becomes (109, 73,
            // 73).
            tint[c] = mean + ((dc.colour[c] - mean) * (st + 50)) / 350;
        }
        expectPixels(
            [&] {
                const SharedFilter f =
                    lumo::filtering::Filter::makeSharedFilter(new DuplexFilterBaseCPU(true));
                set(f, "diffusion", dc.diffusion);
                set(f, "saturation", dc.saturation);
                set(f, "strength", dc.strength);
                set(f, "contrast", dc.contrast);
                set(f, "advancedColor_Red", dc.colour[0] / 255.0f);
                set(f, "advancedColor_Green", dc.colour[1] / 255.0f);
                set(f, "advancedColor_Blue", dc.colour[2] / 255.0f);
                return f;
            },
            {image, blurred},
            [&](const std::vector<Rgb>& in) {
                int g[3];
                for (int c = 0; c < 3; ++c) {
                    const int t = data->tone(in[0][c]);
                    // The glow is the blurred tone multiplied by the pixel's own, mixed with the
                    // plain tone by the diffusion percentage. The divisions truncate, so their
                    // order is part of the expected result.
                    g[c] = data->gamma(((in[1][c] * t / 2048) * d + t * (100 - d)) / 100);
                }
                // The weights add up to 4/3, so a grey of 900 gives 1200; the clamp bounds the
                // index into the contrast table.
                const int l = std::clamp((2 * g[0] + g[1] + g[2]) / 3, -1000, 3000);
                Rgb o{};
                for (int c = 0; c < 3; ++c) {
                    // Saturation 70 returns the channel itself, 0 collapses it to l, and 100
                    // pushes it past its own value.
                    const int recoloured = l + ((g[c] - l) * s) / 70;
                    // A tint of 135 is neutral. The lower bound of 3 keeps the division defined
                    // when l is zero or negative.
                    o[c] = (((data->contrast(l) * tint[c]) / 135) * recoloured) / std::max(l, 3);
                }
                return o;
            });
    }
}

// The gamma of the glow lifts black by 19, 71 and 124 at diffusion 0, 0.7 and 1; the default
// tint of (200, 140, 80) at the default strength is (160, 140, 120), so grey prints in that
// ratio.
TEST(DuplexFilter, GammaLiftsBlackAndTheDefaultTintIsWarm) {
    const int lifts[][2] = {{0, 19}, {70, 71}, {100, 124}};
    for (const auto& lift : lifts) {
        const auto data =
            dataFor<duplex::QBYPreprocessData, DuplexFilterBaseCPU>({0, 0, 0, 60, lift[0], 70});
        EXPECT_EQ(data->gamma(0), lift[1]) << lift[0];
    }
    // With saturation 0 the three channels share one recoloured value, so they can differ only by
    // the tint. The 16-bit format keeps rounding well inside the 0.002 tolerance.
    const SharedFilter f = DuplexFilter::create(true);
    set(f, "saturation", 0.0f);
    const Flat<PfRGB16> grey = render<PfRGB16>(f, {row<PfRGB16>({{30000, 30000, 30000}})});
    EXPECT_NEAR(double(grey.at(0, 0, 0)) / grey.at(0, 0, 1), 160.0 / 140.0, 0.002);
    EXPECT_NEAR(double(grey.at(0, 0, 2)) / grey.at(0, 0, 1), 120.0 / 140.0, 0.002);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
