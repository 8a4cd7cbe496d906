/*
 * Checks the reflector effects from their lookup tables up to whole renders, with effect 0 as
 * gold, 1 as soft and 2 as silver. reflectorTables() exposes the precomputed tables for given
 * percentages, while reflectorStage() builds a CPU filter whose parameters are set as floats. The
 * render tests pass two images, the photo and its blurred copy, and mostly check relations between
 * results instead of fixed pixels.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Gradient.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ReflectorEffects.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;
using lumo::filtering::Filter;
using ReflectorData = reflectoreffects::QBYPreprocessData;

std::unique_ptr<ReflectorData> reflectorTables(int position, int falloff, int effect) {
    return dataFor<ReflectorData, ReflectorEffectsFilterBaseCPU>({position, falloff, effect});
}

SharedFilter reflectorStage(float effect, float brightness) {
    const SharedFilter stage = Filter::makeSharedFilter(new ReflectorEffectsFilterBaseCPU(true));
    set(stage, "effect", effect);
    set(stage, "brightness", brightness);
    return stage;
}

TEST(ReflectorEffects, TablesOfTheMethods) {
    // Silver's midtone table is a hump: nearly equal at both ends and about three times as high in
    // the middle.
    const auto silver = reflectorTables(50, 50, 2);
    EXPECT_EQ(silver->midtoneTable(0), 67);
    EXPECT_EQ(silver->midtoneTable(1024), 199);
    EXPECT_EQ(silver->midtoneTable(2047), 66);
    EXPECT_EQ(silver->tintTables[0](0), 0);
    EXPECT_NEAR(silver->tintTables[1](2047), 450, 2);
    EXPECT_LT(silver->tintTables[2](1100), 240);
    EXPECT_GT(silver->tintTables[2](1100), 0);
    // The ramp's pivot follows the position, its steepness the falloff.
    EXPECT_NEAR(silver->gradientTable(1047), 1047, 1);
    // The pivot is 2047 - 20 * position, so position 50 puts it at 1047, and the pivot maps to
    // itself. At falloff 50 the slope is 1.81, so 100 steps above the pivot add 181.
    EXPECT_NEAR(silver->gradientTable(1147), 1047 + 181, 2);
    // Position 0 moves the pivot to 2047. Entry 1900 lies 147 below it and so drops by 147 * 181 /
    // 100 = 266, to about 1781.
    EXPECT_NEAR(reflectorTables(0, 50, 2)->gradientTable(1900), 2047 - 147 * 181 / 100, 2);
    EXPECT_NEAR(reflectorTables(100, 50, 2)->gradientTable(147), 47 + 181, 2);
    const auto steep = reflectorTables(50, 0, 2);
    // Falloff 0 must fall from 1047 to 0 within 120 entries, a slope of at least 8.7 against 1.81
    // above.
    EXPECT_EQ(steep->gradientTable(1047 - 120), 0);
    EXPECT_EQ(steep->gradientTable(1047 + 120), 2047);
    const auto gold = reflectorTables(50, 50, 0);
    // Gold lifts red by 400 and green by 200 in the middle and leaves blue alone, which warms the
    // tone.
    EXPECT_EQ(gold->boostTables[0](1024), 1024 + 400);
    EXPECT_EQ(gold->boostTables[1](1024), 1024 + 200);
    EXPECT_EQ(gold->boostTables[2](1024), 1024);
    const auto soft = reflectorTables(50, 50, 1);
    // Soft darkens the lower quarter point and brightens the upper one by the same 300, an
    // S-shaped contrast curve.
    EXPECT_EQ(soft->contrastTable(512), 512 - 300);
    EXPECT_EQ(soft->contrastTable(1536), 1536 + 300);
}

TEST(ReflectorEffects, DirectionOfTheRotation) {
    const auto top = BandDirection::of(0);
    // Sine and cosine are scaled to about 1000. Rotation 0 points along the sine axis, and a half
    // turn reverses its sign.
    EXPECT_EQ(top.sine, 999);
    EXPECT_EQ(top.cosine, -1);
    const auto turned = BandDirection::of(180);
    EXPECT_LT(turned.sine, -990);
}

// With no brightness the image passes through; silver never reads the blurred copy; the light
// of the default rotation grows from the top row to the bottom one.
TEST(ReflectorEffects, BrightnessBlurAndDirection) {
    const Flat<PfRGB16> photo = kit::randomFlat<PfRGB16>(31, 29, 2);
    const Flat<PfRGB16> blurred = kit::randomFlat<PfRGB16>(31, 29, 3);
    for (float effect : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(effect);
        const auto out = render<PfRGB16>(reflectorStage(effect, 0.0f), {photo, blurred});
        for (size_t i = 0; i < out.samples.size(); ++i) {
            // The expected value takes the same trip through the tone domain and back, so
            // precision lost in that conversion does not count as a change.
            ASSERT_EQ(out.samples[i], sampleOf<PfRGB16>(toneOf<PfRGB16>(photo.samples[i])));
        }
    }
    // Swapping the blurred copy for the photo itself must change nothing for silver.
    EXPECT_EQ(render<PfRGB16>(reflectorStage(2, 1), {photo, blurred}).samples,
              render<PfRGB16>(reflectorStage(2, 1), {photo, photo}).samples);
    Flat<PfRGB8> grey(40, 40);
    std::fill(grey.samples.begin(), grey.samples.end(), uint8_t(100));
    for (float effect : {0.0f, 1.0f}) {
        const Flat<PfRGB8> lit = render<PfRGB8>(reflectorStage(effect, 1), {grey, grey});
        // A row has 40 * 3 = 120 samples. The added 120 * 8 asks for the bottom row to be more
        // than 8 levels brighter per sample on average, so rounding alone cannot pass.
        const auto rowSum = [&](int y) {
            return std::accumulate(lit.samples.begin() + y * 120,
                                   lit.samples.begin() + y * 120 + 120, 0);
        };
        EXPECT_LT(rowSum(0) + 120 * 8, rowSum(39)) << effect;
    }
}

// Images of one and two pixels, an unset "originalWidth" (the level's own) and one far off the
// level's render without overflow and give the expected relations.
TEST(ReflectorEffects, TinyImagesAndOriginalWidths) {
    for (const Vec2i size : {Vec2i(1, 1), Vec2i(2, 2), Vec2i(2, 1)}) {
        const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(size.x, size.y, 5);
        for (float effect : {0.0f, 1.0f, 2.0f}) {
            EXPECT_EQ(render<PfRGB8>(reflectorStage(effect, 1), {photo, photo}).samples.size(),
                      photo.samples.size());
        }
    }
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(37, 21, 6);
    const auto renderWith = [&](float originalWidth, float position) {
        const SharedFilter stage = reflectorStage(0, 0.8f);
        set(stage, "originalWidth", originalWidth);
        set(stage, "position", position);
        return render<PfRGB8>(stage, {photo, photo}, 16, false).samples;
    };
    // An original width of 0 stands for the level's own width, 37 here. The next check shows that
    // position does alter the picture, so this equality is not met by an effect that does nothing.
    EXPECT_EQ(renderWith(0, 0.2f), renderWith(37, 0.2f));
    EXPECT_NE(renderWith(37, 0.2f), renderWith(37, 0.8f));
    // For widths far from the level's own, just the size of the result is checked, at both ends of
    // the position range.
    EXPECT_EQ(renderWith(1000000, 0.0f).size(), photo.samples.size());
    EXPECT_EQ(renderWith(1, 1.0f).size(), photo.samples.size());
}

TEST(ReflectorEffects, RendersTheSameOverTilingsAndThreads) {
    for (float effect : {0.0f, 1.0f, 2.0f}) {
        // The helper receives a factory and not a finished filter, and the lambda copies `effect`
        // so that it does not depend on the loop variable.
        expectSameOverTilings(
            [effect] {
                const SharedFilter reflector =
                    Filter::makeSharedFilter(new ReflectorEffectsFilter(true));
                set(reflector, "effect", effect);
                return reflector;
            },
            Vec2i(160, 120));
    }
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
