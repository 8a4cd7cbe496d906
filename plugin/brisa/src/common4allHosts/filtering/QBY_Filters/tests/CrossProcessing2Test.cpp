#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossProcessing2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypes.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/FilmLookChecks.h"

namespace lumo {
namespace brisa {
namespace crossprocessing2test {

using namespace lumo::pluginfilter::analogtest;
using namespace lumo::pluginfilter::filmlooktest;

// The point counts of the channels RGB, R, G and B of every preset, as the presets' table lists
// their nodes (0 and 14 have no preset).
const int kPointCounts[21][4] = {
    {0, 0, 0, 0}, {4, 3, 4, 4}, {4, 4, 3, 5}, {2, 4, 4, 3}, {4, 3, 3, 5}, {4, 3, 3, 3},
    {4, 3, 3, 4}, {3, 3, 4, 3}, {5, 2, 2, 4}, {5, 2, 2, 3}, {6, 3, 3, 4}, {4, 3, 2, 3},
    {4, 3, 4, 4}, {4, 4, 4, 4}, {0, 0, 0, 0}, {4, 5, 5, 4}, {4, 2, 3, 3}, {4, 3, 3, 4},
    {4, 3, 3, 4}, {4, 2, 3, 3}, {2, 3, 3, 4}};

// Every preset writes its point counts into the four channels, an identity cell as the two end
// points alone, and leaves "SmartBrightness" at the identity; the stated points and film-types
// values land where the tables put them.
TEST(CrossProcessing2Filter, PresetsWriteTheirTables) {
    const SharedFilter filter = CrossProcessing2Filter::create(true);
    auto* effect = static_cast<CrossProcessing2Filter*>(filter->unsafeGet());
    for (int method = 1; method <= 20; ++method) {
        if (method == 14) {
            EXPECT_EQ(lacCurve(method), nullptr);
            continue;
        }
        SCOPED_TRACE(::testing::Message() << "method " << method);
        set(filter, "Method", float(method));
        for (int c = 0; c < 4; ++c) {
            const std::vector<Point> points = channelPoints(effect->curves(), channelName(c));
            EXPECT_EQ(int(points.size()), kPointCounts[method][c]) << channelName(c);
            if (points.size() == 2) {
                EXPECT_EQ(points, kIdentityPoints) << channelName(c);
            }
            EXPECT_EQ(valueOf(effect->curves(), std::string(channelName(c)) + "gamma"), 0.0f);
        }
        EXPECT_EQ(channelPoints(effect->curves(), "SmartBrightness"), kIdentityPoints);
        EXPECT_EQ(valueOf(effect->filmTypes(), "brightness"), 0.0f);
        EXPECT_EQ(valueOf(effect->filmTypes(), "contrastslider"), 0.0f);
    }
    const struct {
        int method;
        const char* channel;
        std::vector<Point> points;
    } curves[] = {
        {1, "R", {{0.8375f, 0.825f}, {0.125f, 0}, {0.5125f, 0.38125f}}},
        {1, "B", {{0.88125f, 0.975f}, {0, 0.125f}, {0.21875f, 0.2625f}, {0.525f, 0.76875f}}},
        {2, "R", {{1, 1}, {0, 0}, {0.275f, 0.16785f}, {0.83125f, 0.86875f}}},
        {10, "B", {{1, 0.38125f}, {0, 0.0375f}, {0.06875f, 0.125f}, {0.44375f, 0.3375f}}},
        {15, "B", {{1, 1}, {0, 0.125f}, {0.3625f, 0.1f}, {0.7125f, 0.7875f}}},
        {20, "B", {{1, 0.45f}, {0, 0}, {0.09375f, 0.125f}, {0.4f, 0.35625f}}}};
    for (const auto& c : curves) {
        set(filter, "Method", float(c.method));
        EXPECT_EQ(channelPoints(effect->curves(), c.channel), c.points) << c.method << c.channel;
    }
    const struct {
        int method;
        const char* name;
        float value;
    } types[] = {{2, "saturationred", 0.08f},      {2, "saturationyellow", 0.04f},
                 {2, "sensitivityred", 0.0f},      {2, "saturationgreen", 0.0f},
                 {5, "saturationcyan", -0.02f},    {10, "sensitivitygreen", -0.01f},
                 {10, "saturationmagenta", 0.06f}, {11, "sensitivityblue", -0.06f},
                 {12, "sensitivityblue", -0.06f},  {20, "sensitivityblue", 0.06f},
                 {20, "sensitivitygreen", -0.42f}, {13, "saturationmagenta", 0.04f}};
    for (const auto& t : types) {
        set(filter, "Method", float(t.method));
        EXPECT_EQ(valueOf(effect->filmTypes(), t.name), t.value) << t.method << " " << t.name;
    }
}

// A new filter holds preset 2 and strength 33; 0 and 14 (also 14.5) keep the previous preset
// whole, 2.7 selects 2, values past the list take its nearest end, and a shorter curve counts
// only its own points.
TEST(CrossProcessing2Filter, MethodValuesAndStrength) {
    const SharedFilter filter = CrossProcessing2Filter::create(true);
    auto* effect = static_cast<CrossProcessing2Filter*>(filter->unsafeGet());
    EXPECT_EQ(valueOf(filter, "Method"), 2.0f);
    EXPECT_EQ(valueOf(effect->curves(), "strength"), 33.0f);
    EXPECT_EQ(valueOf(effect->filmTypes(), "saturationred"), 0.08f);
    EXPECT_EQ(int(channelPoints(effect->curves(), "B").size()), 5);
    for (float keep : {0.0f, 14.0f, 14.5f, -3.0f}) {
        set(filter, "Method", 10.0f);
        set(filter, "Method", keep);
        EXPECT_EQ(valueOf(effect->filmTypes(), "saturationred"), 0.07f) << keep;
        EXPECT_EQ(valueOf(effect->filmTypes(), "sensitivitygreen"), -0.01f) << keep;
        EXPECT_EQ(int(channelPoints(effect->curves(), "RGB").size()), 6) << keep;
    }
    set(filter, "Method", 10.0f);
    set(filter, "Method", 20.0f);
    EXPECT_EQ(channelPoints(effect->curves(), "RGB"), kIdentityPoints);
    set(filter, "Method", 2.7f);
    EXPECT_EQ(valueOf(effect->filmTypes(), "saturationred"), 0.08f);
    set(filter, "Method", 31.0f);
    EXPECT_EQ(valueOf(effect->filmTypes(), "sensitivityblue"), 0.06f);
    set(filter, "CrossProcessingStrength", 0.5f);
    EXPECT_EQ(valueOf(effect->curves(), "strength"), 50.0f);
    set(filter, "protect_shadows", 0.4f);
    EXPECT_EQ(valueOf(effect->filmTypes(), "protect_shadows"), 0.4f);
}

// At strength 0 the result is the film-types stage's alone; over tilings and threads the look
// gives the same bits.
TEST(CrossProcessing2Filter, StrengthZeroAndTilings) {
    const Flat<PfRGB16> photo = kit::randomFlat<PfRGB16>(29, 13, 9);
    const SharedFilter filter = CrossProcessing2Filter::create(true);
    set(filter, "Method", 11.0f);
    set(filter, "CrossProcessingStrength", 0.0f);
    const SharedFilter alone = lumo::pluginfilter::FilmTypesFilter::create(true);
    const char* const names[] = {"sensitivityred",  "sensitivityyellow", "sensitivitygreen",
                                 "sensitivitycyan", "sensitivityblue",   "sensitivitymagenta",
                                 "saturationred",   "saturationyellow",  "saturationgreen",
                                 "saturationcyan",  "saturationblue",    "saturationmagenta"};
    auto* effect = static_cast<CrossProcessing2Filter*>(filter->unsafeGet());
    for (const char* name : names) {
        set(alone, name, valueOf(effect->filmTypes(), name));
    }
    EXPECT_EQ(render<PfRGB16>(filter, {photo}).samples, render<PfRGB16>(alone, {photo}).samples);
    expectSameOverTilings([] { return CrossProcessing2Filter::create(true); });
}

// While one thread switches between two presets, a render on another never shows half of
// each.
TEST(CrossProcessing2Filter, APresetSwitchIsNeverSeenHalfDone) {
    expectNoHalfSwitch([] { return CrossProcessing2Filter::create(true); }, "Method", 2.0f, 10.0f);
}

}  // namespace crossprocessing2test
}  // namespace brisa
}  // namespace lumo
