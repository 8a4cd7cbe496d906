/*
 * Checks a skin softener that splits the image into bands between the picture and three
 * increasingly blurred copies, damps each band by how close the colour is to a chosen skin tone,
 * and adds them up again. The blending stage is tested with hand-made copies against a reference
 * formula, so no blur is involved there. The complete filter, which is given only the image, is
 * used just for the tiling test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/DynamicSkinSoftener.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;
using lumo::filtering::Filter;

// Reach and details are fractions from 0 to 1; the skin colour is in 8-bit steps and is divided by
// 255 when it is set.
struct SkinSettings {
    float reach;
    float details[3];
    int skin[3];
};

SharedFilter softenerStage(const SkinSettings& s) {
    const SharedFilter stage = Filter::makeSharedFilter(new DynamicSkinSoftenerFilterBaseCPU(true));
    set(stage, "colorReach", s.reach);
    set(stage, "details_small", s.details[0]);
    set(stage, "details_medium", s.details[1]);
    set(stage, "details_large", s.details[2]);
    set(stage, "advancedColor_Red", s.skin[0] / 255.0f);
    set(stage, "advancedColor_Green", s.skin[1] / 255.0f);
    set(stage, "advancedColor_Blue", s.skin[2] / 255.0f);
    return stage;
}

// The skin weight of a lightly blurred colour and the three bands' damping, in double precision.
Rgb referenceSoftening(const SkinSettings& s, const std::vector<Rgb>& t) {
    const int small = int(s.details[0] * 200) / 3;
    const int medium = int(s.details[1] * 200) / 3;
    const int large = int(s.details[2] * 200) / 3;
    const int reach = int(s.reach * 100);
    const Rgb& b2 = t[1];
    // Tones have eight times the scale of the 8-bit skin colour, so the sum is divided by 3 * 8.
    const double lum = std::trunc((b2[0] + b2[1] + b2[2]) / 24.0);
    const double avg = std::trunc((s.skin[0] + s.skin[1] + s.skin[2]) / 3.0);
    const double c1 = std::trunc((b2[0] - b2[1]) / 8.0) + s.skin[1] - s.skin[0];
    const double c2 = std::trunc((b2[0] - b2[2]) / 8.0) + s.skin[2] - s.skin[0];
    // Differences between channels count double against brightness, so a shaded skin tone stays
    // closer than one of another hue.
    const double dist = std::abs(lum - avg) + 2 * std::abs(c1) + 2 * std::abs(c2);
    // From reach 95 every colour counts as skin. Below that the weight falls with distance: at
    // reach 25 a distance of 45 gives 120 - 40 = 80, and from 135 on it is 0.
    const int x =
        reach >= 95 ? 100 : int(std::clamp(120 - std::trunc(dist * 40 / (reach + 20)), 0.0, 100.0));
    const int keep = 100 - x * small / 100;
    // The added 1 keeps the divisor in `soft` above zero. Full skin weight with details of 0.1 and
    // 0.05 gives 31 and 16, the widths used in the worked values below.
    const double sm = x * medium / 20 + 1;
    const double sl = x * large / 20 + 1;
    const auto soft = [](double d, double k) { return std::trunc(d - k * std::atan(d / k)); };
    Rgb out{};
    for (int c = 0; c < 3; ++c) {
        // Without damping the bands cancel out to the image itself; the finest one is scaled by a
        // percentage, the two coarser ones by the arctangent curve.
        out[c] = int(std::trunc((t[0][c] - b2[c]) * keep / 100.0) + t[3][c] +
                     soft(b2[c] - t[2][c], sm) + soft(t[2][c] - t[3][c], sl));
    }
    return out;
}

TEST(DynamicSkinSoftener, PixelsAgainstTheBands) {
    const std::vector<Rgb> image = {{200, 140, 100}, {255, 255, 255}, {210, 150, 90},
                                    {10, 250, 90},   {190, 130, 110}, {0, 0, 0}};
    const std::vector<Rgb> b2 = {{200, 140, 100}, {250, 250, 250}, {205, 145, 95},
                                 {30, 200, 100},  {180, 120, 100}, {10, 10, 10}};
    const std::vector<Rgb> b5 = {{190, 150, 90}, {230, 240, 250}, {180, 150, 100},
                                 {60, 160, 110}, {160, 120, 90},  {30, 20, 10}};
    const std::vector<Rgb> b8 = {{170, 160, 80}, {200, 220, 240}, {160, 140, 120},
                                 {90, 120, 120}, {140, 100, 80},  {60, 30, 0}};
    const SkinSettings cases[] = {{0.25f, {0.2f, 0.1f, 0.05f}, {200, 140, 100}},
                                  {0.6f, {1.0f, 0.7f, 0.9f}, {190, 130, 110}},
                                  {0.0f, {0.0f, 0.0f, 0.0f}, {200, 140, 100}},
                                  {0.95f, {0.5f, 0.5f, 0.5f}, {0, 0, 255}}};
    for (const SkinSettings& s : cases) {
        SCOPED_TRACE(testing::Message() << "reach " << s.reach);
        expectPixels([&] { return softenerStage(s); }, {image, b2, b5, b8},
                     [&](const std::vector<Rgb>& t) { return referenceSoftening(s, t); });
    }
}

TEST(DynamicSkinSoftener, WorkedBandsAndFlatRegions) {
    EXPECT_EQ(dynamicskinsoftener::softened(0, 31), 0);
    EXPECT_EQ(dynamicskinsoftener::softened(10, 31), 0);
    // Small differences vanish, while large ones lose at most about 1.57 times the width: 16 *
    // atan(62.5) is about 24.9, which truncates to -975.
    EXPECT_EQ(dynamicskinsoftener::softened(-1000, 16), -975);
    EXPECT_EQ(dynamicskinsoftener::softened(2, 1), 0);
    // Where the four sources agree the image passes unchanged, skin or not, in both formats.
    const Flat<PfRGB8> flat8 = kit::randomFlat<PfRGB8>(40, 3, 9);
    const Flat<PfRGB16> flat16 = kit::randomFlat<PfRGB16>(40, 3, 9);
    const SkinSettings defaults{0.25f, {0.2f, 0.1f, 0.05f}, {200, 140, 100}};
    EXPECT_EQ(render<PfRGB8>(softenerStage(defaults), {flat8, flat8, flat8, flat8}).samples,
              flat8.samples);
    const Flat<PfRGB16> out16 =
        render<PfRGB16>(softenerStage(defaults), {flat16, flat16, flat16, flat16});
    for (size_t i = 0; i < out16.samples.size(); ++i) {
        ASSERT_EQ(out16.samples[i], sampleOf<PfRGB16>(toneOf<PfRGB16>(flat16.samples[i])));
    }
}

// The blurs scale with the image: a level large enough for them to reach a neighbour.
TEST(DynamicSkinSoftener, RendersTheSameOverTilingsAndThreads) {
    expectSameOverTilings(
        [] {
            // In the reference formula a reach of 1 gives full weight to every colour, so random
            // pixels are softened too instead of mostly passing through.
            const SharedFilter softener =
                Filter::makeSharedFilter(new DynamicSkinSoftenerFilter(true));
            set(softener, "colorReach", 1.0f);
            return softener;
        },
        Vec2i(160, 120));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
