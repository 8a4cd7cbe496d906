#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "filters/GrainBlurAndMixFilter.h"
#include "filters/LevelsAndCurvesChannel.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BleachBypass3.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmGrain.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmtypesStaleAndFaded2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmtypesVintage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/EffectInputs.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/FilmLookChecks.h"

namespace lumo {
namespace brisa {
namespace filmgraintest {

using namespace lumo::pluginfilter::analogtest;
using namespace lumo::pluginfilter::filmlooktest;

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The fixed curves hold exactly the stated single-precision values (0.177778 and 0.17777 being
// two of them), the other channels the identity; a new filter's strengths and grain.
TEST(FilmGrainFilter, FixedCurvesBitForBitAndSettings) {
    const SharedFilter filter = FilmGrainFilter::create(true);
    auto* grain = static_cast<FilmGrainFilter*>(filter->unsafeGet());
    const float stages[3][4][2] = {
        {{1, 1}, {0, 0.15556f}, {0.466667f, 0.375f}, {0.177778f, 0.111842f}},
        {{1, 0.7333f}, {0, 0}, {0.75f, 0.85f}, {0.17777f, 0.24f}},
        {{1, 1}, {0, 0}, {0.05f, 0.02f}, {0.95f, 0.98f}}};
    EXPECT_FALSE(sameBits(0.177778f, 0.17777f));
    const float strengths[3] = {10, 10, 50};
    for (int s = 0; s < 3; ++s) {
        const std::vector<Point> points = channelPoints(grain->curves(s), "RGB");
        ASSERT_EQ(points.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(sameBits(points[k][0], stages[s][k][0])) << s << " " << k;
            EXPECT_TRUE(sameBits(points[k][1], stages[s][k][1])) << s << " " << k;
        }
        EXPECT_EQ(valueOf(grain->curves(s), "RGBgamma"), 0.0f);
        for (int c = 1; c < 5; ++c) {
            EXPECT_EQ(channelPoints(grain->curves(s), channelName(c)), kIdentityPoints);
        }
        EXPECT_EQ(valueOf(grain->curves(s), "strength"), strengths[s]);
    }
    EXPECT_EQ(valueOf(grain->grain(), "grainSliderStrength"), 450.0f);
    EXPECT_EQ(valueOf(grain->grain(), "grainSliderSoftness"), 0.0f);
    set(filter, "grainSliderSoftness", -100.0f);
    EXPECT_EQ(valueOf(grain->grain(), "grainSliderSoftness"), -100.0f);
    set(filter, "contrast", 30.0f);
    EXPECT_EQ(valueOf(grain->curves(2), "strength"), 30.0f);
}

// With the three strengths at 0 the look is the grain alone, and the grain keeps the mean of a
// grey ramp while spreading it, in every band of luminance as well; the full shadow curve lifts
// black to 0.15556; the look gives the same bits over tilings and threads.
TEST(FilmGrainFilter, GrainAloneShadowLiftAndTilings) {
    Flat<PfRGB16> ramp(512, 32);
    for (int y = 0; y < ramp.height; ++y) {
        for (int x = 0; x < ramp.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                ramp.at(x, y, c) = uint16_t(x * 65535 / 511);
            }
        }
    }
    const SharedFilter look = FilmGrainFilter::create(true);
    for (const char* name : {"contrast", "protect_shadows", "protect_hilights"}) {
        set(look, name, 0.0f);
    }
    set(look, "grainSliderStrength", 50.0f);
    set(look, "grainSliderSoftness", 30.0f);
    const SharedFilter alone = lumo::filtering::GrainFilter::create(true);
    set(alone, "grainSliderStrength", 50.0f);
    set(alone, "grainSliderSoftness", 30.0f);
    const Flat<PfRGB16> out = render<PfRGB16>(look, {ramp}, 64);
    EXPECT_EQ(out.samples, render<PfRGB16>(alone, {ramp}, 64).samples);
    double inAll = 0, meanAll = 0, spreadAll = 0;
    for (size_t i = 0; i < out.samples.size(); i += 3) {
        inAll += ramp.samples[i] / 65535.0;
        meanAll += out.samples[i] / 65535.0;
        spreadAll += std::fabs(double(out.samples[i]) - ramp.samples[i]) / 65535.0;
    }
    const double pixels = double(out.samples.size() / 3);
    EXPECT_NEAR(meanAll / pixels, inAll / pixels, 0.005);
    EXPECT_GT(spreadAll / pixels, 0.05);
    // Band by band the grain stays close to the band's luminance.
    for (int band = 1; band < 7; ++band) {
        double in = 0, mean = 0, spread = 0, n = 0;
        for (int y = 0; y < ramp.height; ++y) {
            for (int x = band * 64; x < band * 64 + 64; ++x) {
                in += ramp.at(x, y, 0) / 65535.0;
                mean += out.at(x, y, 0) / 65535.0;
                spread += std::fabs(out.at(x, y, 0) - ramp.at(x, y, 0)) / 65535.0;
                ++n;
            }
        }
        EXPECT_NEAR(mean / n, in / n, 0.02) << "band " << band;
        EXPECT_GT(spread / n, 0.02) << "band " << band;
    }
    const SharedFilter lift = FilmGrainFilter::create(true);
    set(lift, "grainSliderStrength", 500.0f);
    set(lift, "protect_shadows", 100.0f);
    set(lift, "protect_hilights", 0.0f);
    set(lift, "contrast", 0.0f);
    const Flat<PfRGB16> black = render<PfRGB16>(lift, {row<PfRGB16>({{0, 0, 0}})});
    EXPECT_NEAR(black.at(0, 0, 0) / 65535.0, 0.15556, 1.0 / 255);
    expectSameOverTilings([] { return FilmGrainFilter::create(true); });
}

// A new filter leaves the engine at the effect's defaults and its gradient fix as the result;
// the protections reach the protection settings times 100 and leave the boosts alone; the look
// gives the same bits over tilings and threads.
TEST(BleachBypass3Filter, EngineSettingsForwardsAndTilings) {
    const SharedFilter filter = BleachBypass3Filter::create(true);
    const SharedFilter engine = static_cast<BleachBypass3Filter*>(filter->unsafeGet())->engine();
    const std::pair<const char*, float> expected[] = {
        {"brightness", 0},      {"saturation", -50},      {"contrast", 55},
        {"strengthFactor", 50}, {"protectShadows", 0},    {"protectHighlights", 0},
        {"boostShadows", 0},    {"boostHighlights", 0},   {"deltaT", 27},
        {"csStrength", 1},      {"numberOfTimesteps", 4}, {"sinterStrucLscMode1", 1},
        {"sigma21", 40},        {"maxDeriv1", 4},         {"strength1", 30},
        {"modifier_D", 255}};
    for (const auto& e : expected) {
        EXPECT_EQ(valueOf(engine, e.first), e.second) << e.first;
    }
    const auto* inner = static_cast<lumo::pluginfilter::LscAndSinterFilter*>(engine->unsafeGet());
    EXPECT_EQ(inner->resultFilter(), inner->gradientFix());
    set(filter, "protect_shadows", 1.0f);
    set(filter, "protect_hilights", 0.25f);
    set(filter, "saturation", 20.0f);
    EXPECT_EQ(valueOf(engine, "protectShadows"), 100.0f);
    EXPECT_EQ(valueOf(engine, "boostShadows"), 0.0f);
    EXPECT_EQ(valueOf(engine, "protectHighlights"), 25.0f);
    EXPECT_EQ(valueOf(engine, "saturation"), 20.0f);
    lumo::pluginfilter::effecttest::expectSameOverTilingsAndThreads<BleachBypass3Filter>();
}

}  // namespace filmgraintest
}  // namespace brisa
}  // namespace lumo

namespace lumo {
namespace brisa {
namespace filmgraintest {

// The stated worked values of the looks' curve stages, each stage rendered alone over a black
// or white pixel in 16 bits: Film Grain's shadow and highlight stages at their default
// strengths, the faded look's type 6 and the vintage look's type 5 at full strength.
TEST(FilmLooks, WorkedValuesOfTheCurveStages) {
    const SharedFilter grain = FilmGrainFilter::create(true);
    auto* film = static_cast<FilmGrainFilter*>(grain->unsafeGet());
    const SharedFilter faded = FilmtypesStaleAndFaded2Filter::create(true);
    set(faded, "lacCurves", 6.0f);
    set(faded, "strength", 100.0f);
    const SharedFilter vintage = FilmtypesVintageFilter::create(true);
    set(vintage, "lacCurves", 5.0f);
    set(vintage, "strength", 100.0f);
    const SharedFilter vintageCurves =
        static_cast<FilmtypesVintageFilter*>(vintage->unsafeGet())->curves();
    // The vintage type 5's RGB curve alone: R, G, B and the luminance curve reset.
    for (int channel = 1; channel < 5; ++channel) {
        lumo::filtering::resetCurveChannel(*vintageCurves->writeLock(), channel);
    }
    const struct {
        const char* what;
        SharedFilter stage;
        int in;
        double out[3];
    } cases[] = {{"film grain shadows", film->curves(0), 0, {0.015556, 0.015556, 0.015556}},
                 {"film grain highlights", film->curves(1), 65535, {0.97333, 0.97333, 0.97333}},
                 {"faded type 6",
                  static_cast<FilmtypesStaleAndFaded2Filter*>(faded->unsafeGet())->curves(),
                  0,
                  {0.244444, 0, 0.272222}},
                 {"vintage type 5 master", vintageCurves, 65535, {0.894444, 0.894444, 0.894444}}};
    for (const auto& c : cases) {
        const Flat<PfRGB16> out =
            render<PfRGB16>(c.stage, {row<PfRGB16>({{c.in, c.in, c.in}})}, 16, false);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(out.at(0, 0, k) / 65535.0, c.out[k], 1.0 / 1024) << c.what << " " << k;
        }
    }
}

}  // namespace filmgraintest
}  // namespace brisa
}  // namespace lumo
