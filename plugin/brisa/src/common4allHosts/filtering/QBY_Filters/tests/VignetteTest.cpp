/*
 * Checks the vignette masks and blends in three steps: distance and ramp functions against worked
 * values, single filters against formulas in double precision, and whole effects for equal results
 * over tilings and for out-of-range settings. The stages form a chain: a shape's distance plus a
 * brightness bias indexes the ramp table, the table gives the mask, and a blend filter weights the
 * image by that mask. The formulas work on a scale of about 0 to 2047, so one 8-bit step is about
 * eight units. The blend tests feed hand-made masks as extra inputs and so do not depend on the
 * mask filters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Vignette.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/VignetteBlur.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Vignette_Pre1.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/LightEffectTesting.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;
using lighttest::referenceDistance;
using lumo::filtering::Filter;
using vignettemask::shapeDistance;

// The ramp of a mask as a straight line through (pivot, pivot), before its smoothing.
double rampBeforeSmoothing(double index, double pivot, double slope) {
    // The pivot stays fixed whatever the slope. With pivot 1128 and slope 2.35, index 1000 gives
    // 1128 - 128 * 2.35 = 827.2, while index 600 gives -112.8, which is cut to 0.
    return std::clamp(pivot + (index - pivot) * slope, 0.0, 2047.0);
}

// Takes the table from the CPU class itself, smoothing included. MatchesItsFormula therefore tests
// distance and bias but takes the ramp as given; the ramp has its own test below.
std::unique_ptr<vignettemask::QBYPreprocessData> colourRamp(int size, int transition) {
    return dataFor<vignettemask::QBYPreprocessData, Vignette_Pre1BaseCPU>({size, transition});
}

TEST(VignetteMask, WorkedDistancesOfA3000By2000Image) {
    const Vec2i level(3000, 2000);
    struct Case {
        int shape;
        int x, y;
        int cx, cy;
        int64_t distance;
    };
    // Shape 1 scales each axis on its own, so the image counts as 3000 units both ways: 1499 and
    // 999 pixels both become 1499, and the corner is their hypotenuse, 2120. Shape 0 uses one
    // scale for both axes, so 1499 pixels become about 1499 * 3000 / 2500 = 1799. Shapes 2 and 3
    // reach 2048 at the border, and shape 2 goes negative well inside it.
    const Case cases[] = {
        {1, 1499, 999, 1499, 999, 0},   // the centre
        {1, 0, 999, 1499, 999, 1499},   // the middle of the left side
        {1, 1499, 0, 1499, 999, 1499},  // the middle of the top
        {1, 0, 0, 1499, 999, 2120},     // a corner
        {1, 2999, 1999, 0, 0, 4243},    // the far corner of a centre at (0, 0)
        {0, 0, 999, 1499, 999, 1799},   // the circle measures against the mean side
        {0, 1499, 0, 1499, 999, 1199},    {2, 0, 500, 1499, 999, 2048},  // the rectangle's border
        {2, 1499, 999, 1499, 999, -1150},                                // its centre, far inside
        {3, 0, 999, 1499, 999, 2048},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shapeDistance(c.shape, c.x, c.y, level, c.cx, c.cy), c.distance)
            << "shape " << c.shape << " at " << c.x << ", " << c.y;
    }
}

// Sizes are declared up to a million pixels: the scaled distances of such a level stay exact.
TEST(VignetteMask, DistancesOfTheLargestLevelsDoNotOverflow) {
    // Scaling 999999 pixels by 3000 before dividing passes through about 3 * 10^9, more than a
    // signed 32-bit integer holds. In the rectangle case, 300000 pixels from the nearest side
    // lower the border's 2048 by 300000 * 8000 / 1000000 = 2400.
    const Vec2i level(1000000, 1000000);
    EXPECT_EQ(shapeDistance(1, 0, 0, level, 499999, 499999), 2120);
    EXPECT_EQ(shapeDistance(0, 999999, 999999, level, 0, 0), 4243);
    EXPECT_EQ(shapeDistance(2, 0, 400000, level, 499999, 499999), 2048);
    EXPECT_EQ(shapeDistance(2, 300000, 400000, level, 499999, 499999), 2048 - 2400);
    // A one-pixel-wide image measures no horizontal distance.
    EXPECT_EQ(shapeDistance(1, 0, 5, Vec2i(1, 11), 0, 5), 0);
}

TEST(VignetteMask, RampsOfSizeAndTransition) {
    // Both pivots used here fit 2048 - 20 * size: 1128 for size 46, and 848 for size 60 in the
    // blur's ramp below. The tolerances of 1 to 3 leave room for the smoothing, which the straight
    // line lacks.
    const auto defaults = colourRamp(46, 80);
    EXPECT_EQ(defaults->lut(0), 0);
    EXPECT_EQ(defaults->lut(600), 0);
    EXPECT_NEAR(defaults->lut(1128), 1128, 1);
    EXPECT_EQ(defaults->lut(1600), 2047);
    EXPECT_NEAR(defaults->lut(1000), rampBeforeSmoothing(1000, 1128, 2.35), 2);
    // The smoothing reaches the start of the flattest, widest ramp.
    EXPECT_GT(colourRamp(100, 100)->lut(0), 0);
    // Below a transition of 5 % the ramp is as steep as at 5 %.
    for (int i = -500; i <= 2547; i += 97) {
        // Indices run below 0 and above 2047 because the table is also read with biased distances,
        // from -500 to 2547.
        EXPECT_EQ(colourRamp(30, 0)->lut(i), colourRamp(30, 5)->lut(i));
    }
    const auto blur = dataFor<vignettemask::QBYPreprocessData, VignetteBlur_Pre1BaseCPU>({60, 80});
    EXPECT_NEAR(blur->lut(848), 848, 1);
    EXPECT_NEAR(blur->lut(700), rampBeforeSmoothing(700, 848, 2.10), 3);
}

// The mask of every shape, centre and brightness bias against its formula in double precision,
// within one 8-bit step.
TEST(VignetteMask, MatchesItsFormula) {
    struct Case {
        int shape;
        float cx, cy, adapt;
        int grey;
    };
    // The cases include centres on the edges and, with (-1, 2), outside the image, plus black and
    // white photos that push the bias to both extremes.
    const Case cases[] = {{0, 0.5f, 0.5f, 0.0f, 128}, {1, 0.5f, 0.5f, 0.2f, 200},
                          {1, 0.0f, 0.0f, 0.0f, 90},  {2, 0.3f, 0.7f, 0.5f, 30},
                          {3, 0.5f, 0.5f, 1.0f, 255}, {3, 1.0f, 0.2f, 1.0f, 0},
                          {1, -1.0f, 2.0f, 0.0f, 10}, {2, 1.0f, 1.0f, 0.0f, 70}};
    const int W = 47;
    const int H = 31;
    // The mask filter below is never given a size or transition, so this table must be built from
    // the filter's defaults, 46 and 80. If those defaults change, these numbers must follow.
    const auto ramp = colourRamp(46, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " centre " << c.cx << ", " << c.cy
                                        << " adapt " << c.adapt);
        // A uniform grey keeps the brightness bias equal at every pixel, so one value computed
        // outside the loops serves the whole image.
        Flat<PfRGB8> photo(W, H);
        std::fill(photo.samples.begin(), photo.samples.end(), uint8_t(c.grey));
        const SharedFilter mask = Filter::makeSharedFilter(new Vignette_Pre1(true));
        set(mask, "shape", float(c.shape));
        set(mask, "vignetteCenterX", c.cx);
        set(mask, "vignetteCenterY", c.cy);
        set(mask, "adaptEdges", c.adapt);
        const Flat<PfRGB8> out = render<PfRGB8>(mask, {photo}, 16);
        // A centre outside the image is expected to act like the nearest edge: (-1, 2) becomes (0,
        // 1).
        const double sx = std::clamp(double(c.cx), 0.0, 1.0);
        const double sy = std::clamp(double(c.cy), 0.0, 1.0);
        const double g = c.grey * 2047.0 / 255.0;
        // The bias is zero at a level of 224 or an adapt of 0. Grey 200 with adapt 0.2 gives g =
        // 1605.5 and a bias of 1381.5 * 20 / 256, about 108. Shape 3 divides by 16 and so reacts
        // sixteen times as strongly: white at adapt 1 gives about 11394, far past the table's end,
        // which is why the sum is clamped before the lookup.
        const double bias = (g - 224) * int(c.adapt * 100) / (c.shape == 3 ? 16.0 : 256.0);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const double value = std::clamp(
                    referenceDistance(c.shape, x, y, W, H, sx, sy) + bias, -500.0, 2547.0);
                const double expected =
                    std::lround(ramp->lut(int32_t(std::lround(value))) * 255.0 / 2047.0);
                // A fatal assertion stops the test at the first wrong pixel instead of reporting
                // every pixel of the image.
                ASSERT_NEAR(out.at(x, y, 0), expected, 1) << x << ", " << y;
                // The mask is grey, and the blend formulas below read just its first channel.
                ASSERT_EQ(out.at(x, y, 1), out.at(x, y, 0));
                ASSERT_EQ(out.at(x, y, 2), out.at(x, y, 0));
            }
        }
    }
}

// The colour vignette's blend against its formula: the image pulled towards the colour by the
// mask times the opacity, overshooting beyond the colour above an opacity of 1.
TEST(Vignette, BlendMatchesItsFormula) {
    struct Case {
        float opacity;
        float colour[3];
    };
    const Case cases[] = {{0.82f, {0.0f, 0.0f, 0.0f}},
                          {1.0f, {1.0f, 1.0f, 1.0f}},
                          {0.0f, {0.3f, 0.6f, 0.9f}},
                          {2.0f, {0.2f, 0.5f, 0.0f}}};
    const std::vector<Rgb> image = {{0, 0, 0},     {255, 255, 255}, {128, 64, 200},
                                    {10, 250, 90}, {77, 77, 77},    {255, 0, 128}};
    const std::vector<Rgb> masks = {{0, 0, 0},       {255, 255, 255}, {128, 128, 128},
                                    {200, 200, 200}, {30, 30, 30},    {255, 255, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opacity " << c.opacity);
        const auto make = [&] {
            const SharedFilter blend = Filter::makeSharedFilter(new Vignette_FilterBaseCPU(true));
            set(blend, "opacity", c.opacity);
            set(blend, "advancedColor_Red", c.colour[0]);
            set(blend, "advancedColor_Green", c.colour[1]);
            set(blend, "advancedColor_Blue", c.colour[2]);
            return blend;
        };
        expectPixels(make, {image, masks}, [&](const std::vector<Rgb>& t) {
            // The opacity is first cut to a whole percentage and the product is truncated again,
            // so this order matters for exact results. At opacity 2 the weight can pass 2048,
            // which makes the image's share negative and causes the overshoot.
            const double weight = std::trunc(t[1][0] * int(c.opacity * 100) / 100.0);
            Rgb out{};
            for (int ch = 0; ch < 3; ++ch) {
                // The colour is cut to 8 bits before scaling: 0.5 becomes 127 * 8 = 1016, and full
                // white is 2040 rather than 2047.
                const double target = int(c.colour[ch] * 255) * 8;
                // Overshooting towards a dark colour can go below zero, hence the lower bound: at
                // weight 4096, an image value of 2000 and target 0 give -2000, stored as 0.
                out[ch] = int(std::max(
                    std::floor((t[0][ch] * (2048 - weight) + target * weight) / 2048), 0.0));
            }
            return out;
        });
    }
}

TEST(Vignette, MaskBlurFollowsTheTransition) {
    const float k = 1.0f / kReferenceDiagonal;
    // The radius steps in whole units of k: 25 times the transition, rounded down and at least 1.
    // So 0.05 gives 1.25, cut to 1, and 0.08 gives 2. Transitions outside 0 to 1 act like the
    // nearest end.
    const std::pair<float, float> cases[] = {{0.0f, 1 * k},  {0.04f, 1 * k}, {0.05f, 1 * k},
                                             {0.08f, 2 * k}, {0.8f, 20 * k}, {1.0f, 25 * k},
                                             {7.0f, 25 * k}, {-1.0f, 1 * k}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(vignette::maskBlurRadius(c.first), c.second) << c.first;
    }
    // This radius grows with its argument up to 0.5 and stays at 90 units from there on.
    const std::pair<float, float> blurs[] = {
        {0.0f, 15 * k}, {0.49f, 87 * k}, {0.5f, 90 * k}, {1.0f, 90 * k}};
    for (const auto& c : blurs) {
        EXPECT_FLOAT_EQ(vignetteblur::maskBlurRadius(c.first), c.second) << c.first;
    }
    EXPECT_FLOAT_EQ(vignetteblur::imageBlurRadius(1.0f), 30 * k);
    EXPECT_FLOAT_EQ(vignetteblur::imageBlurRadius(2.0f), 15 * k);
}

// The vignette blur's blend: towards the blurred copy with a dither of -25 to 24, the blurred
// copy lifted by 600 for type 1, near-white for type 3; shape 2 blends by the blurred mask.
TEST(VignetteBlur, BlendMatchesItsFormula) {
    const std::vector<Rgb> image = {{0, 0, 0},     {255, 255, 255}, {128, 64, 200},
                                    {10, 250, 90}, {77, 77, 77},    {255, 0, 128}};
    const std::vector<Rgb> sharp = {{0, 0, 0},       {255, 255, 255}, {128, 128, 128},
                                    {200, 200, 200}, {255, 255, 255}, {60, 60, 60}};
    // Differs from the sharp mask at every pixel, so a blend that reads the wrong mask shows up.
    const std::vector<Rgb> soft = {{40, 40, 40}, {100, 100, 100}, {255, 255, 255},
                                   {0, 0, 0},    {128, 128, 128}, {255, 255, 255}};
    const std::vector<Rgb> blurred = {{50, 60, 70},    {200, 200, 200}, {0, 0, 0},
                                      {255, 255, 255}, {128, 30, 220},  {90, 90, 90}};
    for (int type = 0; type <= 3; ++type) {
        for (int shape : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " shape " << shape);
            const auto make = [&] {
                const SharedFilter blend =
                    Filter::makeSharedFilter(new VignetteBlurFilterBaseCPU(true));
                set(blend, "type", float(type));
                set(blend, "shape", float(shape));
                set(blend, "opacity", 0.9f);
                return blend;
            };
            // Counts the pixels as the lambda is called, so the expected dither is right only if
            // expectPixels visits them once each, from left to right. It restarts for each type
            // and shape.
            int x = 0;
            expectPixels(make, {image, sharp, soft, blurred}, [&](const std::vector<Rgb>& t) {
                // One draw serves all three channels, so the dither shifts brightness and not hue.
                // The draw depends on the pixel's position, which lets the test repeat it exactly.
                const int n = PixelDraws(x++ % 6, 0).next() % 50;
                // The 90 is the opacity of 0.9 set above as a whole percentage; the two must
                // change together.
                const double weight = std::trunc(t[shape == 2 ? 2 : 1][0] * 90 / 100.0);
                Rgb out{};
                for (int ch = 0; ch < 3; ++ch) {
                    // Type 3 ignores both the blurred copy and the dither. For type 1, a blurred
                    // value of 1000 with n = 10 gives 1000 + 600 - 15 = 1585. Types 0 and 2 share
                    // the plain formula.
                    const double target =
                        type == 3 ? 2000 : t[3][ch] + (type == 1 ? 600 : 0) + n - 25;
                    out[ch] = int(std::max(
                        std::floor((t[0][ch] * (2048 - weight) + target * weight) / 2048), 0.0));
                }
                return out;
            });
        }
    }
}

// Type 3 at full mask and opacity leaves every channel near white whatever the image.
TEST(VignetteBlur, WhiteTargetAtAFullMask) {
    const std::vector<Rgb> image = {{0, 0, 0}, {255, 255, 255}, {10, 200, 90}};
    const std::vector<Rgb> full = {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}};
    const auto make = [] {
        const SharedFilter blend = Filter::makeSharedFilter(new VignetteBlurFilterBaseCPU(true));
        set(blend, "type", 3.0f);
        return blend;
    };
    // The inputs go in the order image, sharp mask, soft mask, blurred copy. The target of 2000 is
    // 2000 * 255 / 2047, about 249, in 8 bits, and the bounds allow one step less for rounding.
    const Flat<PfRGB8> out = render<PfRGB8>(
        make(),
        {row<PfRGB8>({image[0], image[1], image[2]}), row<PfRGB8>({full[0], full[1], full[2]}),
         row<PfRGB8>({full[0], full[1], full[2]}), row<PfRGB8>({image[0], image[1], image[2]})});
    for (uint8_t v : out.samples) {
        EXPECT_GE(v, 248);
        EXPECT_LE(v, 249);
    }
}

// Compares renderings with each other and not with expected pixels, so a wrong but consistent
// result would pass here; the formula tests cover correctness.
TEST(VignetteEffects, DefaultsRenderTheSameOverTilingsAndThreads) {
    expectSameOverTilings([] { return Filter::makeSharedFilter(new Vignette_Pre1(true)); });
    expectSameOverTilings([] { return Filter::makeSharedFilter(new VignetteBlur_Pre1(true)); });
    expectSameOverTilings([] { return Filter::makeSharedFilter(new Vignette_Filter(true)); });
    expectSameOverTilings([] { return Filter::makeSharedFilter(new VignetteBlurFilter(true)); });
}

// Tiny images, shapes and types outside their lists and centres on and beyond the edges render
// like the nearest allowed values, without reading outside any table.
TEST(VignetteEffects, BadInputActsAsTheNearestAllowedValue) {
    // A side of one pixel is the extreme case for scaling, as there is no distance to measure
    // along it.
    for (const Vec2i size : {Vec2i(1, 1), Vec2i(2, 2), Vec2i(1, 9)}) {
        const Flat<PfRGB16> photo = kit::randomFlat<PfRGB16>(size.x, size.y, 3);
        for (const float centre : {-1.0f, 0.0f, 1.0f}) {
            const auto renderWith = [&](float shape, float type) {
                const SharedFilter vignette = Filter::makeSharedFilter(new Vignette_Filter(true));
                set(vignette, "shape", shape);
                set(vignette, "vignetteCenterX", centre);
                set(vignette, "vignetteCenterY", centre);
                const SharedFilter blur = Filter::makeSharedFilter(new VignetteBlurFilter(true));
                set(blur, "shape", shape);
                set(blur, "type", type);
                set(blur, "vignetteCenterX", centre);
                set(blur, "originalWidth", 0.0f);
                return std::make_pair(render<PfRGB16>(vignette, {photo}, 8, false).samples,
                                      render<PfRGB16>(blur, {photo}, 8, false).samples);
            };
            const auto high = renderWith(9.0f, 7.0f);
            // The two effects have different highest shapes, 3 for the vignette and 2 for the
            // blur, so each half of the pair needs its own reference. At the low end both stop at
            // 0, and whole pairs can be compared.
            EXPECT_EQ(high.first, renderWith(3.0f, 3.0f).first);
            EXPECT_EQ(high.second, renderWith(2.0f, 3.0f).second);
            EXPECT_EQ(renderWith(-4.0f, -2.0f), renderWith(0.0f, 0.0f));
        }
    }
}

// The vignette model's filter at shapes outside its range and no size: the image renders, every
// sample a number of the format, shapes beyond the range like the nearest end.
TEST(VignetteEffects, ModelFilterAtShapesOutsideItsRange) {
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(33, 21, 4);
    const auto renderWith = [&](float shape, float size) {
        const SharedFilter vignette = Filter::makeSharedFilter(new VignetteFilter(true));
        set(vignette, "vigShape", shape);
        set(vignette, "vigSize", size);
        return render<PfRGB8>(vignette, {photo}).samples;
    };
    // The model's shapes run from 2 to 4.5, unlike the lists starting at 0 above.
    EXPECT_EQ(renderWith(1.0f, 60.0f), renderWith(2.0f, 60.0f));
    EXPECT_EQ(renderWith(5.0f, 60.0f), renderWith(4.5f, 60.0f));
    // At size 0 just the number of samples is checked, not their values.
    EXPECT_EQ(renderWith(3.0f, 0.0f).size(), photo.samples.size());
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
