/*
 * Tests three effects that act along a gradient: colour sets, a user colour and neutral density.
 * The reference finds a pixel's position in double precision, adds the pixel's own dither and
 * passes it to a formula supplied by the test, which reads the curves built by the filter's
 * preprocessing. Errors in direction, dither or mixing therefore show up in the pixels, while
 * errors in the curves are caught by separate checks of worked values. The percents given to the
 * data must describe the same settings as the fractions given to the filter, including those left
 * at their defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Gradient.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedFilters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedNeutralDensity.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedUser.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;
using lumo::filtering::Filter;
using FiltersData = graduatedfilters::QBYPreprocessData;
using UserData = graduateduser::QBYPreprocessData;
using DensityData = graduatedneutraldensity::QBYPreprocessData;

// Odd sizes put the centre exactly on pixel (20, 16), and the offsets are divided by 20 + 16 = 36.
constexpr int kW = 41;
constexpr int kH = 33;

// The gradient position of pixel (x, y) in double precision, from the rotation in percent:
// the offset from the centre along the direction in thousandths of the half sizes' sum.
double referencePosition(int rotation, int x, int y) {
    // Rotation 90 gives (40 * 47.2 / 180 + 36.7) / 15 = 3.146, close to half a turn, so the
    // gradient rises towards the left.
    const double angle = ((rotation - 50) * 47.2 / 180 + 36.7) / 15;
    const double cx = std::trunc((kW - 1) / 2.0);
    const double cy = std::trunc((kH - 1) / 2.0);
    // Cutting to whole thousandths, and the quotient below towards zero, is part of the expected
    // result; keeping the fractions would move some positions by a step.
    const double c = std::trunc(std::cos(angle) * 1000);
    const double s = std::trunc(std::sin(angle) * 1000);
    return std::trunc(((x - cx) * c + (y - cy) * s) / (cx + cy));
}

// Renders `filter` over a random 8-bit image and expects every channel of every pixel within
// one 8-bit step of `reference(tones of the pixel, its dithered position, channel)` in the
// 11-bit domain.
void expectGradient(const SharedFilter& filter, int rotation, int ditherSpan, int centre,
                    const std::function<double(const Rgb&, int, int)>& reference) {
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(kW, kH, 31);
    const Flat<PfRGB8> out = render<PfRGB8>(filter, {photo});
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The dither has to be drawn from a fresh PixelDraws at the pixel's own coordinates. A
            // span of 6 with centre 1021 and one of 10 with centre 1019 both spread evenly about
            // 1023.5, the middle of the range. The upper limit is 2048, one more than the highest
            // tone.
            const int p = int(std::clamp(
                referencePosition(rotation, x, y) + PixelDraws(x, y).next() % ditherSpan + centre,
                0.0, 2048.0));
            Rgb tones{};
            for (int c = 0; c < 3; ++c) {
                tones[c] = int(std::lround(photo.at(x, y, c) * 2047.0 / 255.0));
            }
            for (int c = 0; c < 3; ++c) {
                // The formulas may overshoot the tone range, so the reference is clamped before it
                // is scaled to 8 bits; the tolerance of 1 there is about 8 tones.
                const double v = std::clamp(reference(tones, p, c), 0.0, 2047.0);
                ASSERT_NEAR(out.at(x, y, c), v * 255.0 / 2047.0, 1.0)
                    << x << ", " << y << " channel " << c;
            }
        }
    }
}

// Takes over the raw filter pointer by wrapping it at once, then applies the parameters in the
// order given.
SharedFilter configured(Filter* filter,
                        std::initializer_list<std::pair<const char*, float>> values) {
    const SharedFilter shared = Filter::makeSharedFilter(filter);
    for (const auto& v : values) {
        set(shared, v.first, v.second);
    }
    return shared;
}

TEST(GraduatedFilters, CurvesOfTheSets) {
    // The numbers are shift, blend, set and the two protections. The ramp maps its pivot to
    // itself: 1248 / 5.26 = 237 positions below it the line reaches 0, and 800 / 5.26 = 152 above
    // it the full value.
    const auto defaults = dataFor<FiltersData, GraduatedFiltersFilterCPU>({40, 33, 1, 0, 0});
    // Pivot 1248 at 526 %: empty below 1010, full from 1400 on, before the smoothing.
    EXPECT_EQ(defaults->ramp(960), 0);
    EXPECT_EQ(defaults->ramp(1450), 2047);
    // Red is cut hardest, blue least; even a gain of 100 % darkens through the gamma.
    EXPECT_LT(defaults->gains[0](1600), defaults->gains[1](1600));
    EXPECT_LT(defaults->gains[1](1600), defaults->gains[2](1600));
    EXPECT_LT(defaults->gains[2](1600), 1600);
    EXPECT_EQ(graduatedfilters::colourSet(6).first[0], 145);
    EXPECT_EQ(graduatedfilters::colourSet(19).second[2], -45);
    EXPECT_EQ(graduatedfilters::colourSet(15).second[1], 100);
    // Set 17 uses bands instead of gains: a channel's curve ends at thirty times its offset, and a
    // weight out of 200 makes the tint weaker in dark pixels, 67 at black against 199 in the
    // middle.
    const auto bands = dataFor<FiltersData, GraduatedFiltersFilterCPU>({40, 33, 17, 0, 0});
    EXPECT_EQ(bands->weight(0), 67);
    EXPECT_EQ(bands->weight(1024), 199);
    EXPECT_NEAR(bands->bands[0](2047), 30 * 15, 2);
    EXPECT_NEAR(bands->bands[2](2047), 30 * -40, 5);
    // The protections: shadows 1 and highlights 1 alone.
    IntLut shadows;
    // Shadow protection lifts black to 400 and leaves white alone; highlight protection lowers
    // white to 1719 and leaves black alone.
    graduatedfilters::buildProtectCurve(shadows, 100, 0);
    IntLut highlights;
    graduatedfilters::buildProtectCurve(highlights, 0, 100);
    const int at[5] = {0, 512, 1024, 1536, 2047};
    const int lifted[5] = {400, 742, 1142, 1602, 2047};
    const int lowered[5] = {0, 492, 942, 1352, 1719};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shadows(at[i]), lifted[i]) << at[i];
        EXPECT_EQ(highlights(at[i]), lowered[i]) << at[i];
    }
}

// The gain sets in two passes and the two-band sets against the formulas over the built
// curves, with the positions computed in double precision.
TEST(GraduatedFilters, PixelsOfGainAndBandSets) {
    // The choice covers both sides of the border between the kinds: up to 15 a set works with
    // gains, from 16 on with bands.
    for (int set : {1, 6, 12, 15, 16, 19}) {
        SCOPED_TRACE(testing::Message() << "set " << set);
        // Shift 55, blend 20 and protections 30 and 20 repeat the fractions set on the filter
        // below; changing one side alone breaks the comparison.
        const auto data = dataFor<FiltersData, GraduatedFiltersFilterCPU>({55, 20, set, 30, 20});
        const int opacity = 90;
        const SharedFilter filter =
            configured(new GraduatedFiltersFilter(true), {{"colorSet", float(set)},
                                                          {"vshift", 0.55f},
                                                          {"blend", 0.2f},
                                                          {"opacity", 0.9f},
                                                          {"rotation", 1.3f},
                                                          {"protect_shadows", 0.3f},
                                                          {"protect_hilights", 0.2f}});
        expectGradient(filter, 130, 6, 1021, [&](const Rgb& t, int p, int c) -> double {
            if (set >= 16) {
                // The weight follows the mean of the three channels, so one pixel's channels are
                // tinted by the same share.
                const int w = data->weight((t[0] + t[1] + t[2]) / 3);
                return t[c] + (data->bands[c](data->ramp(p)) * w / 200) * opacity / 80.0;
            }
            // An opacity of 64 already counts as a full mix. At 90 a full ramp gives 2047 * 90 /
            // 64 = 2878, more than 2048, so the share of the original turns negative and the mix
            // goes beyond the gain curve.
            const double e = double(data->ramp(p) * opacity) / 64;
            // The first pass reads its gain curve at the protected tone. The second reads its own
            // curve, three tables further on, at the first pass's result, but mixes that again
            // with the original tone rather than with the first result.
            const double m = (e * data->gains[c](data->protect(t[c])) + t[c] * (2048 - e)) / 2048;
            return (t[c] * (2048 - e) + e * data->gains[c + 3](int(m))) / 2048;
        });
    }
}

// No set and no opacity leave the image as it is.
TEST(GraduatedFilters, NoSetOrOpacityKeepsTheImage) {
    const Flat<PfRGB16> photo = kit::randomFlat<PfRGB16>(23, 19, 8);
    const auto kept = [&](const SharedFilter& filter) {
        const auto out = render<PfRGB16>(filter, {photo});
        for (size_t i = 0; i < out.samples.size(); ++i) {
            ASSERT_EQ(out.samples[i], sampleOf<PfRGB16>(toneOf<PfRGB16>(photo.samples[i])));
        }
    };
    // Opacity 0 is tried with the default set and with the band set 18, as the two kinds mix in
    // different ways.
    kept(configured(new GraduatedFiltersFilter(true), {{"colorSet", 0.0f}}));
    kept(configured(new GraduatedFiltersFilter(true), {{"opacity", 0.0f}}));
    kept(configured(new GraduatedFiltersFilter(true), {{"opacity", 0.0f}, {"colorSet", 18.0f}}));
    kept(configured(new GraduatedUserFilter(true), {{"opacity", 0.0f}}));
    // A colour value of 128 is the neutral point of the user colour and gives offsets of 0, so
    // grey leaves the image alone even at the default opacity.
    kept(configured(new GraduatedUserFilter(true), {{"advancedColor_Red", 128.0f / 255.0f},
                                                    {"advancedColor_Green", 128.0f / 255.0f},
                                                    {"advancedColor_Blue", 128.0f / 255.0f}}));
    kept(configured(new GraduatedNeutralDensityFilter(true), {{"upperTon", 0.0f}}));
}

TEST(GraduatedUser, BandsOfTheUserColour) {
    const auto data = dataFor<UserData, GraduatedUserFilterCPU>({64, 100, 137, 0, 0, 0, 0});
    // First band (1, -25, -25), second (4, -64, -64), thirty times each.
    EXPECT_NEAR(data->bands[0](2047), 30 * 4, 2);
    EXPECT_NEAR(data->bands[1](2047), 30 * -64, 5);
    // The first band's offset is reached inside the curve, near 1275, and the second's at its end;
    // smoothing calls for the wider tolerance here.
    EXPECT_NEAR(data->bands[1](1275), 30 * -25, 60);
    const auto white = dataFor<UserData, GraduatedUserFilterCPU>({64, 100, 255, 255, 255, 0, 0});
    EXPECT_NEAR(white->bands[2](2047), 30 * 63, 2);
    // Protected highlights lower every offset by 10.
    const auto lowered =
        dataFor<UserData, GraduatedUserFilterCPU>({64, 100, 255, 255, 255, 0, 100});
    EXPECT_NEAR(lowered->bands[2](2047), 30 * 53, 2);
    // The default ramp: pivot 768 at 190 %.
    EXPECT_EQ(data->ramp(300), 0);
    EXPECT_EQ(data->ramp(1500), 2047);
    // Shift, blend and colour are not set, so the filter's defaults must equal the numbers data
    // was built from.
    const SharedFilter filter =
        configured(new GraduatedUserFilter(true), {{"rotation", 2.7f}, {"opacity", 0.6f}});
    expectGradient(filter, 270, 6, 1021, [&](const Rgb& t, int p, int c) -> double {
        const int w = data->weight((t[0] + t[1] + t[2]) / 3);
        return t[c] + (data->bands[c](data->ramp(p)) * w / 200) * 60 / 80.0;
    });
}

TEST(GraduatedNeutralDensity, TonalityAlongTheGradient) {
    const auto data = dataFor<DensityData, GraduatedNeutralDensityFilterCPU>({50, 25, 10, 30});
    // The pairs cover a change at one end, the same full darkening at both ends, and opposite
    // signs that cross zero along the gradient.
    for (const auto& tones :
         {std::make_pair(0.0f, -0.25f), std::make_pair(1.0f, -1.0f), std::make_pair(-0.4f, 0.7f)}) {
        SCOPED_TRACE(testing::Message() << "lower " << tones.first << " upper " << tones.second);
        const int lower = int(tones.first * 100);
        const int upper = int(tones.second * 100);
        const SharedFilter filter =
            configured(new GraduatedNeutralDensityFilter(true), {{"lowerTon", tones.first},
                                                                 {"upperTon", tones.second},
                                                                 {"rotation", 0.4f},
                                                                 {"protect_shadows", 0.1f},
                                                                 {"protect_hilights", 0.3f}});
        expectGradient(filter, 40, 10, 1019, [&](const Rgb& t, int p, int c) -> double {
            const double q = data->ramp(p);
            // The two tonalities are blended by the ramp, and dividing by 205 leaves about ten
            // times the percent: an upper value of 100 at full ramp gives 998. Cutting to a whole
            // number matters because the amount is multiplied by the curve's distance afterwards.
            const double amount = std::trunc((q * upper + (2048 - q) * lower) / 205);
            // The protected tone replaces the original before the change, so the protections act
            // even where the amount is 0.
            const int k = data->protect(t[c]);
            return k + (data->mid(k) - k) * amount / 100;
        });
    }
    // Full ramp at the defaults: mid grey 1024 becomes 775; black and white stay.
    const auto defaults = dataFor<DensityData, GraduatedNeutralDensityFilterCPU>({50, 25, 0, 0});
    const int amount = (2047 * -25) / 205;
    EXPECT_EQ(amount, -249);
    // The middle curve gives 1124 at 1024, so the distance of 100 times -249 / 100 takes 249 off.
    EXPECT_EQ(1024 + ((defaults->mid(1024) - 1024) * amount) / 100, 775);
}

TEST(GraduatedEffects, RenderTheSameOverTilingsAndThreads) {
    expectSameOverTilings(
        [] { return Filter::makeSharedFilter(new GraduatedFiltersFilter(true)); });
    // Set 17 sends the tiling check through the band formula, which the default gain set does not
    // use.
    expectSameOverTilings([] {
        return configured(new GraduatedFiltersFilter(true), {{"colorSet", 17.0f}});
    });
    expectSameOverTilings([] { return Filter::makeSharedFilter(new GraduatedUserFilter(true)); });
    expectSameOverTilings(
        [] { return Filter::makeSharedFilter(new GraduatedNeutralDensityFilter(true)); });
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
