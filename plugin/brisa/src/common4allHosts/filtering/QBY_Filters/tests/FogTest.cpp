/*
 * Tests two fog effects from their lookup curves up to rendered pixels. The preprocess data is
 * built directly to check curve values, then serves in a reference formula that the rendered
 * output of the CPU stage must match. Tones are 11-bit numbers from 0 to 2047, and the protection
 * settings appear as percents in the data but as fractions in the filter parameters, so the two
 * must be kept in step. The graduated fog adds a position along a direction and a ramp over that
 * position, each tested alone before the rendering tests use them together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Fog.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedFog.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/LightEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;
using lumo::filtering::Filter;

TEST(Fog, ToneCurveOfTheProtections) {
    const auto neutral = dataFor<fog::QBYPreprocessData, FogFilterBaseCPU>({0, 0});
    for (int v = 0; v < 2048; v += 73) {
        EXPECT_EQ(neutral->tone(v), v);
    }
    // s = h = 50: a slope of 63 %, lifted by 250, 895 at 1024 before a bump of 64.
    const auto both = dataFor<fog::QBYPreprocessData, FogFilterBaseCPU>({50, 50});
    // The bump adds nothing at black, which leaves the bare lift of 250; at 1024 the line gives
    // 250 + 645 = 895.
    EXPECT_EQ(both->tone(0), 250);
    EXPECT_EQ(both->tone(1024), 895 + 64);
}

// Every method: the blurred sample through the curve, halved, lifted to the method's base and
// varied by two draws of the pixel's position, mixed with the image by the strength; the flat
// grey method without variation.
TEST(Fog, PixelsOfEveryMethod) {
    for (int method = 0; method <= 3; ++method) {
        SCOPED_TRACE(testing::Message() << "method " << method);
        // These percents must match the protect_shadows and protect_hilights fractions set on the
        // stage below, as the expected pixels are read from this curve.
        const auto data = dataFor<fog::QBYPreprocessData, FogFilterBaseCPU>({30, 60});
        // Strength 0.7 as a weight out of 2048: 143360 / 100 is cut to 1433.
        const int w = 70 * 2048 / 100;
        const int base = method == 0 ? 1523 : (method == 1 ? 1000 : 1300);
        int x = 0;
        expectPixels(
            [&] {
                const SharedFilter stage = Filter::makeSharedFilter(new FogFilterBaseCPU(true));
                set(stage, "method", float(method));
                set(stage, "strength", 0.7f);
                set(stage, "protect_shadows", 0.3f);
                set(stage, "protect_hilights", 0.6f);
                return stage;
            },
            lighttest::blurredRows(),
            [&](const std::vector<Rgb>& t) {
                // The variation depends on the pixel's place in the row, so the counter relies on
                // the pixels being visited once and in order; it starts again at 0 for the next
                // method.
                const int n = lighttest::twoDraws(x++ % 6, 50) - 50;
                Rgb out{};
                for (int c = 0; c < 3; ++c) {
                    // Method 2 takes its blurred sample from the third input, the others from the
                    // second; method 3 reads it but does not use it.
                    const int b = t[method == 2 ? 2 : 1][c];
                    const int f = method == 3 ? 2000 : data->tone(b) / 2 + base + n;
                    // With method 3 over a black pixel this gives 2000 * 1433 / 2048 = 1399.
                    out[c] = (f * w + t[0][c] * (2048 - w)) / 2048;
                }
                return out;
            });
    }
}

// Full strength over flat grey; none keeps the image.
TEST(Fog, StrengthEnds) {
    const Flat<PfRGB16> photo = kit::randomFlat<PfRGB16>(19, 11, 4);
    const auto renderWith = [&](float strength, float method) {
        const SharedFilter stage = Filter::makeSharedFilter(new FogFilterBaseCPU(true));
        set(stage, "strength", strength);
        set(stage, "method", method);
        return render<PfRGB16>(stage, {photo, photo, photo}).samples;
    };
    for (uint16_t v : renderWith(1, 3)) {
        ASSERT_EQ(v, sampleOf<PfRGB16>(2000));
    }
    // The result is compared with the photo after a trip through the 11-bit tones, since a 16-bit
    // sample loses its lowest bits there even when no fog is mixed in.
    const auto kept = renderWith(0, 0);
    for (size_t i = 0; i < kept.size(); ++i) {
        ASSERT_EQ(kept[i], sampleOf<PfRGB16>(toneOf<PfRGB16>(photo.samples[i])));
    }
}

TEST(GraduatedFog, WorkedPositionsOfA3000By2000Image) {
    const Vec2i level(3000, 2000);
    struct Case {
        int rotation;
        int x, y;
        int64_t position;
    };
    // Rotation 180 points up, 0 down, 90 left, 270 right.
    const Case cases[] = {{180, 1499, 0, 1420}, {180, 1499, 1999, 622}, {180, 1499, 999, 1021},
                          {0, 1499, 0, 622},    {0, 1499, 1999, 1420},  {90, 0, 999, 1620},
                          {90, 2999, 999, 422}, {270, 0, 999, 422},     {270, 2999, 999, 1620}};
    // The centre is pixel (1499, 999) and the offset is divided by 1499 + 999 = 2498. At rotation
    // 180 the top row gives -999 * -999 / 2498 = 399, and 1021 + 399 = 1420. The division cuts
    // towards zero: the bottom row gives -399.9, which becomes -399 and so 622, where rounding
    // down would give 621.
    for (const Case& c : cases) {
        EXPECT_EQ(gradientPosition(BandDirection::of(c.rotation), c.x, c.y, level), c.position)
            << "rotation " << c.rotation << " at " << c.x << ", " << c.y;
    }
    // Sine and cosine are whole thousandths, and the angle misses the axis slightly, which is why
    // 6 and -4 stand here instead of 0.
    const BandDirection up = BandDirection::of(180);
    EXPECT_EQ(up.sine, -999);
    EXPECT_EQ(up.cosine, 6);
    const BandDirection left = BandDirection::of(90);
    EXPECT_EQ(left.sine, -4);
    EXPECT_EQ(left.cosine, -999);
}

TEST(GraduatedFog, RampOfShiftAndBlend) {
    const auto defaults =
        dataFor<graduatedfog::QBYPreprocessData, GraduatedFogFilterBaseCPU>({0, 0, 50, 25});
    // Pivot 1048, slope 6.66: 0 below 891, full above 1197 before the smoothing.
    EXPECT_EQ(defaults->gradient(820), 0);
    // The ramp turns about its pivot, so the pivot maps to itself; 1048 / 6.66 = 157 positions
    // below it the line reaches 0.
    EXPECT_NEAR(defaults->gradient(1048), 1048, 2);
    EXPECT_EQ(defaults->gradient(1280), 2047);
    // A blend of 0 makes the ramp steeper: it now runs from empty to full within the 200 positions
    // between 950 and 1150.
    const auto sharp =
        dataFor<graduatedfog::QBYPreprocessData, GraduatedFogFilterBaseCPU>({0, 0, 50, 0});
    EXPECT_EQ(sharp->gradient(950), 0);
    EXPECT_EQ(sharp->gradient(1150), 2047);
}

// The fog covers the side the rotation points to: the top at the defaults, the bottom at 0;
// no opacity keeps the image.
TEST(GraduatedFog, FogsTheSideTheRotationPointsTo) {
    Flat<PfRGB8> grey(30, 40);
    std::fill(grey.samples.begin(), grey.samples.end(), uint8_t(60));
    const auto renderWith = [&](float rotation, float opacity) {
        const SharedFilter stage = Filter::makeSharedFilter(new GraduatedFogFilterBaseCPU(true));
        set(stage, "rotation", rotation);
        set(stage, "opacity", opacity);
        return render<PfRGB8>(stage, {grey, grey, grey});
    };
    // Rotation 1.8 stands for 180. In this 30 by 40 image the top row lies near position 1596 and
    // the bottom row near 416, well outside the default ramp of 891 to 1197, so one edge is fully
    // fogged and the other keeps its exact value.
    const Flat<PfRGB8> up = renderWith(1.8f, 0.8f);
    const Flat<PfRGB8> down = renderWith(0.0f, 0.8f);
    EXPECT_GT(up.at(15, 0, 0), 150);
    EXPECT_EQ(up.at(15, 39, 0), 60);
    EXPECT_GT(down.at(15, 39, 0), 150);
    EXPECT_EQ(down.at(15, 0, 0), 60);
    EXPECT_EQ(renderWith(1.8f, 0.0f).samples, grey.samples);
}

TEST(FogEffects, RenderTheSameOverTilingsAndThreads) {
    expectSameOverTilings([] { return Filter::makeSharedFilter(new FogFilter(true)); });
    expectSameOverTilings([] {
        const SharedFilter graduated = Filter::makeSharedFilter(new GraduatedFogFilter(true));
        // Unset, the full variation shows.
        set(graduated, "originalWidth", 0.0f);
        return graduated;
    });
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
