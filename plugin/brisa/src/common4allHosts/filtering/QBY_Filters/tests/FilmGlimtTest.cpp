/*
 * Checks three film looks, each a chain of simpler stages ending in, or steered by, a curves stage
 * whose points come from a table of film types. For each look the tests compare the table with
 * expected points, then check how settings reach the stages. Two looks are also rendered against
 * the same stages built by hand and run in order, which pins down the order and the forwarded
 * values to the bit. The last tests cover switching types during a render, and tilings and thread
 * counts.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "filters/GrainBlurAndMixFilter.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ClassicalSoftFocus.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypeNostalgic.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmtypesStaleAndFaded2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmtypesVintage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/EffectInputs.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/FilmLookChecks.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace lumo {
namespace brisa {
namespace filmglimttest {

using namespace lumo::pluginfilter::filmlooktest;
using lumo::pluginfilter::analogtest::set;

// Gives access to the stages of a look without taking its lock. `Kind` must be the filter's real
// type, as the cast is unchecked, and the pointer is valid only while some SharedFilter keeps the
// look alive.
template <class Kind>
Kind* inside(const SharedFilter& filter) {
    return static_cast<Kind*>(filter->unsafeGet());
}

// Gives `to` every plain parameter value of `from`, a stage of the same kind.
void copyParameters(const SharedFilter& from, const SharedFilter& to) {
    // Both locks are held for the whole copy, so `from` and `to` have to be two different filters.
    const auto source = from->readLock();
    const auto target = to->writeLock();
    for (int32_t p = 0; p < source->parameterCount(); ++p) {
        const auto* info = source->parameterInfo(p);
        // Parameters with custom values are skipped, since `values` and `components` describe
        // plain ones only.
        if (!info->customValue) {
            // The index is looked up by name in the target, so the copy does not depend on both
            // filters numbering their parameters alike.
            target->setParameter(target->parameterIndex(info->name), info->components,
                                 info->values);
        }
    }
}

TEST(FilmtypesVintageFilter, TheTwentyNineTypes) {
    const SharedFilter filter = FilmtypesVintageFilter::create(true);
    // Fetched anew at each call, so the check sees the stage the look holds after a type has been
    // selected.
    const auto curves = [&] { return inside<FilmtypesVintageFilter>(filter)->curves(); };
    const auto select = [&](int t) { set(filter, "lacCurves", float(t)); };
    // One row per type, 0 to 28, with the number of points of each of the five curves. The third
    // column is G and the fourth B, as the counts in the next test show. A curve listed as "reset"
    // further down counts as two points.
    expectPointCounts(
        curves,
        {{2, 3, 4, 3, 4}, {4, 4, 2, 3, 4}, {2, 2, 3, 4, 4}, {2, 2, 3, 4, 4}, {2, 4, 4, 4, 4},
         {2, 3, 3, 4, 4}, {4, 2, 2, 2, 4}, {4, 3, 2, 3, 4}, {2, 3, 4, 4, 4}, {2, 3, 3, 3, 4},
         {2, 3, 3, 3, 4}, {2, 4, 3, 3, 4}, {2, 3, 3, 2, 4}, {4, 3, 3, 3, 4}, {2, 4, 3, 3, 4},
         {2, 4, 4, 4, 2}, {2, 4, 4, 4, 2}, {2, 4, 4, 4, 4}, {2, 4, 2, 3, 4}, {3, 3, 2, 3, 2},
         {2, 3, 4, 3, 4}, {2, 4, 4, 3, 3}, {2, 3, 4, 3, 4}, {2, 4, 5, 4, 4}, {2, 4, 5, 4, 4},
         {4, 4, 3, 3, 4}, {3, 4, 5, 5, 4}, {3, 4, 5, 5, 4}, {4, 2, 5, 5, 4}},
        select);
    // The full points of a few types, as counts alone cannot tell apart types such as 2 and 3 or
    // 15 and 16. Each curve lists its end points at 1 and 0 first and its inner points after them,
    // not sorted by position.
    expectTypeRows(
        curves,
        {{0,
          {"reset", "(1, 1) (0, 0) (0.533333, 0.455556)",
           "(1, 1) (0, 0) (0.888889, 0.922222) (0.172222, 0.133333)",
           "(1, 1) (0, 0.261111) (0.622222, 0.516667)",
           "(1, 1) (0, 0) (0.85, 0.911111) (0.122222, 0.0722222)"}},
         {8,
          {"(1, 0.894444) (0, 0)", "(1, 1) (0, 0) (0.788889, 0.922222)",
           "(1, 1) (0, 0.0833333) (0.138889, 0.0888889) (0.427778, 0.511111)",
           "(1, 0.816667) (0, 0) (0.355556, 0.28125) (0.633333, 0.809523)",
           "(1, 1) (0, 0.155556) (0.372222, 0.233333) (0.688889, 0.833333)"}},
         {18,
          {"reset", "(1, 1) (0, 0.1722222) (0.777778, 0.883333) (0.233333, 0.127778)", "reset",
           "(1, 1) (0, 0.311111) (0.35, 0.112903)",
           "(1, 0.777778) (0, 0.133333) (0.911111, 0.822222) (0.472222, 0.396552)"}},
         {21,
          {"reset", "(1, 1) (0, 0) (0.394444, 0.488889) (0.833333, 0.944444)",
           "(1, 0.794444) (0, 0) (0.772222, 0.895105) (0.355556, 0.27972)",
           "(1, 0.638889) (0, 0.155556) (0.183333, 0.0689647)",
           "(1, 1) (0, 0) (0.938889, 0.988889)"}},
         {28,
          {"(1, 0.927778) (0, 0) (0.872222, 0.94012) (0.422222, 0.433333)", "reset",
           "(1, 1) (0, 0) (0.85, 0.950704) (0.0888889, 0.0492957) (0.383333, 0.429577)",
           "(1, 0.633333) (0, 0.244444) (0.85, 0.957265) (0.127778, 0.0526317) (0.494444, "
           "0.526316)",
           "(1, 1) (0, 0) (0.144444, 0.0666667) (0.772222, 0.75)"}}},
        select);
}

// A new filter's stages; the type's whole part selects it, values past the table take its
// nearest end, and a shorter curve counts only its own points.
TEST(FilmtypesVintageFilter, SettingsAndTypeValues) {
    const SharedFilter filter = FilmtypesVintageFilter::create(true);
    auto* vintage = inside<FilmtypesVintageFilter>(filter);
    EXPECT_EQ(valueOf(vintage->vignette(), "vigSize"), 70.0f);
    // The look's strength is multiplied by 66 on its way to the vignette: 0.6476 gives about
    // 42.74, and the -1 set further down gives -66. The expected value is computed in float so
    // that it can be compared exactly.
    EXPECT_EQ(valueOf(vintage->vignette(), "vigStrength"), 0.6476f * 66.0f);
    EXPECT_EQ(valueOf(vintage->vignette(), "brightness"), 0.0f);
    EXPECT_EQ(valueOf(vintage->brillianceWarmth(), "saturation"), 0.42f);
    EXPECT_EQ(valueOf(vintage->brillianceWarmth(), "warmth"), 0.65f);
    EXPECT_EQ(valueOf(vintage->grain(), "grainSliderStrength"), 410.0f);
    EXPECT_EQ(valueOf(vintage->curves(), "strength"), 80.0f);
    EXPECT_EQ(int(channelPoints(vintage->curves(), "B").size()), 3);
    const auto gCount = [&] { return int(channelPoints(vintage->curves(), "G").size()); };
    // 2.9 selects type 2, with three G points; -1 falls back to type 0, and 29 and 1e6 to type 28.
    // Going from type 23 with five points to type 9 with three shows that no points of the longer
    // curve remain.
    const std::pair<float, int> values[] = {{2.9f, 3},  {28.0f, 5}, {0.0f, 4},  {-1.0f, 4},
                                            {29.0f, 5}, {1e6f, 5},  {23.0f, 5}, {9.0f, 3}};
    for (const auto& v : values) {
        set(filter, "lacCurves", v.first);
        EXPECT_EQ(gCount(), v.second) << v.first;
    }
    set(filter, "vigStrength", -1.0f);
    EXPECT_EQ(valueOf(vintage->vignette(), "vigStrength"), -66.0f);
    set(filter, "originalWidth", 640.0f);
    // The image size has to reach every stage, since each one holds its own copy of the parameter.
    for (const SharedFilter& stage :
         {vintage->vignette(), vintage->brillianceWarmth(), vintage->grain(), vintage->curves()}) {
        EXPECT_EQ(valueOf(stage, "originalWidth"), 640.0f);
    }
}

// The look against its four stages made and run one after the other: a vignette of size 70 at
// 0.6476 x 66, brilliance/warmth at the look's "saturation" and "warmth", grain 410 and a curves
// filter holding the look's film type at "strength" 80. Warmer settings lift red over blue,
// and more saturation moves the channels further from their grey.
TEST(FilmtypesVintageFilter, SaturationAndWarmthActBetweenVignetteAndGrain) {
    using lumo::filtering::kit::Flat;
    using lumo::imaging::PfRGB8;
    using lumo::pluginfilter::analogtest::render;
    const Flat<PfRGB8> photo = lumo::filtering::kit::randomFlat<PfRGB8>(53, 37, 11);
    // Builds the chain by hand. Only the curves are copied from a fresh look, because their points
    // come from its film type table; the other stages get their values spelled out, so a changed
    // constant in the look makes the comparison fail.
    const auto alone = [&](float saturation, float warmth) {
        const SharedFilter vignette =
            lumo::filtering::Filter::makeSharedFilter(new VignetteFilter(true));
        set(vignette, "vigSize", 70.0f);
        set(vignette, "vigStrength", 0.6476f * 66.0f);
        const SharedFilter brillianceWarmth =
            lumo::pluginfilter::BrillianceWarmthFilter::create(true);
        set(brillianceWarmth, "saturation", saturation);
        set(brillianceWarmth, "warmth", warmth);
        const SharedFilter grain = lumo::filtering::GrainFilter::create(true);
        set(grain, "grainSliderStrength", 410.0f);
        const SharedFilter curves = lumo::filtering::Filter::makeSharedFilter(
            new lumo::filtering::LevelsAndCurvesFilter2(true));
        copyParameters(
            inside<FilmtypesVintageFilter>(FilmtypesVintageFilter::create(true))->curves(), curves);
        Flat<PfRGB8> image = photo;
        // Each stage reads the 8-bit result of the one before it, so the order in this list is
        // part of what is tested.
        for (const SharedFilter& stage : {vignette, brillianceWarmth, grain, curves}) {
            image = render<PfRGB8>(stage, {image});
        }
        return image;
    };
    const auto look = [&](float saturation, float warmth) {
        const SharedFilter filter = FilmtypesVintageFilter::create(true);
        set(filter, "saturation", saturation);
        set(filter, "warmth", warmth);
        return render<PfRGB8>(filter, {photo});
    };
    // Returns two averages per pixel: red minus blue, and the summed distance of the channels from
    // their grey. A pixel of (120, 100, 60) has grey 95 and adds 60 to the first and 25 + 5 + 35 =
    // 65 to the second.
    const auto means = [](const Flat<PfRGB8>& image) {
        double redOverBlue = 0.0;
        double spread = 0.0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const double r = image.at(x, y, 0);
                const double g = image.at(x, y, 1);
                const double b = image.at(x, y, 2);
                const double grey = (r + 2 * g + b) / 4;
                redOverBlue += r - b;
                spread += std::fabs(r - grey) + std::fabs(g - grey) + std::fabs(b - grey);
            }
        }
        const double n = double(image.width) * image.height;
        return std::array<double, 2>{redOverBlue / n, spread / n};
    };
    // Starts from the values of a new look and then varies one setting at a time, so a mismatch
    // points to the stage that caused it.
    const std::array<float, 2> settings[] = {
        {0.42f, 0.65f}, {0.15f, 0.65f}, {0.75f, 0.65f}, {0.42f, 0.15f}, {0.42f, 0.75f}};
    for (const auto& s : settings) {
        EXPECT_EQ(look(s[0], s[1]).samples, alone(s[0], s[1]).samples) << s[0] << " " << s[1];
    }
    // Equality with the hand-built chain would also hold if both ignored a setting, so these two
    // checks demand a visible effect: 5 levels more red over blue, and half as much spread again.
    EXPECT_GT(means(look(0.42f, 0.75f))[0], means(look(0.42f, 0.15f))[0] + 5.0);
    EXPECT_GT(means(look(0.75f, 0.65f))[1], means(look(0.15f, 0.65f))[1] * 1.5);
}

TEST(FilmtypesStaleAndFaded2Filter, TheTwelveTypes) {
    const SharedFilter filter = FilmtypesStaleAndFaded2Filter::create(true);
    const auto curves = [&] { return inside<FilmtypesStaleAndFaded2Filter>(filter)->curves(); };
    const auto select = [&](int t) { set(filter, "lacCurves", float(t)); };
    // Types 0, 1, 8 and 10 share the same counts, as do 3 and 6, so a mix-up among them would go
    // unnoticed here.
    expectPointCounts(curves,
                      {{2, 4, 4, 3, 2},
                       {2, 4, 4, 3, 2},
                       {4, 3, 4, 4, 2},
                       {2, 2, 2, 2, 2},
                       {2, 3, 4, 2, 2},
                       {2, 3, 5, 4, 2},
                       {2, 2, 2, 2, 2},
                       {2, 2, 4, 2, 2},
                       {2, 4, 4, 3, 2},
                       {2, 4, 3, 3, 2},
                       {2, 4, 4, 3, 2},
                       {2, 3, 4, 3, 2}},
                      select);
    // Type 6 has two points in every curve, yet two of its curves are not reset: they lift black
    // to 0.244444 and 0.272222. Selecting type 4 afterwards goes from short curves to longer ones.
    expectTypeRows(
        curves,
        {{0,
          {"reset", "(1, 0.922222) (0, 0) (0.605556, 0.783133) (0.283333, 0.217687)",
           "(1, 1) (0, 0) (0.838889, 0.966667) (0.333333, 0.294444)",
           "(1, 0.816667) (0, 0) (0.783333, 0.870748)", "reset"}},
         {6, {"reset", "(1, 1) (0, 0.244444)", "reset", "(1, 1) (0, 0.272222)", "reset"}},
         {4,
          {"reset", "(1, 1) (0, 0.405556) (0.233333, 0.0373824)",
           "(1, 1) (0, 0) (0.844444, 0.955556) (0.622222, 0.755556)", "reset", "reset"}}},
        select);
}

// A new filter's stages, the protections' pairs, and type values.
TEST(FilmtypesStaleAndFaded2Filter, SettingsAndTypeValues) {
    const SharedFilter filter = FilmtypesStaleAndFaded2Filter::create(true);
    auto* faded = inside<FilmtypesStaleAndFaded2Filter>(filter);
    // Each entry keeps its stage as a SharedFilter, so the table can mix stages and one loop can
    // check them all.
    const struct {
        SharedFilter stage;
        const char* name;
        float value;
    } expected[] = {{faded->engine(), "brightness", 40},
                    {faded->engine(), "contrast", 50},
                    {faded->engine(), "saturation", -20},
                    {faded->engine(), "protectShadows", 0},
                    {faded->engine(), "boostShadows", 0},
                    {faded->engine(), "protectHighlights", 0.2f * 100.0f},
                    {faded->engine(), "boostHighlights", 0.2f * 100.0f},
                    {faded->engine(), "deltaT", 0},
                    {faded->engine(), "sigma20", 35},
                    {faded->engine(), "modifier_D", 80},
                    {faded->haze(), "blurRadius", 0.05f},
                    {faded->haze(), "blending", 40},
                    {faded->grain(), "grainSliderStrength", 400},
                    {faded->grain(), "grainSliderSoftness", 0},
                    {faded->curves(), "strength", 70},
                    {faded->vignette(), "vigStrength", 33},
                    {faded->vignette(), "vigSize", 50}};
    // The values are compared exactly, which is why the highlight entries are written as 0.2f *
    // 100.0f, the same float product, and not as 20.
    for (const auto& e : expected) {
        EXPECT_EQ(valueOf(e.stage, e.name), e.value) << e.name;
    }
    set(filter, "protect_hilights", 0.5f);
    // One protection setting drives a pair of engine values, protect and boost, both scaled by
    // 100. The shadow pair must stay at 0 when only the highlights change.
    EXPECT_EQ(valueOf(faded->engine(), "protectHighlights"), 50.0f);
    EXPECT_EQ(valueOf(faded->engine(), "boostHighlights"), 50.0f);
    EXPECT_EQ(valueOf(faded->engine(), "protectShadows"), 0.0f);
    const auto gCount = [&] { return int(channelPoints(faded->curves(), "G").size()); };
    // 11.9 still selects type 11 and 0.5 type 0, as fractions are cut off and not rounded. -1 and
    // 12 fall back to the first and last type, which both have four G points.
    const std::pair<float, int> values[] = {{11.9f, 4}, {0.5f, 4},  {3.0f, 2}, {5.0f, 5},
                                            {9.0f, 3},  {-1.0f, 4}, {12.0f, 4}};
    for (const auto& v : values) {
        set(filter, "lacCurves", v.first);
        EXPECT_EQ(gCount(), v.second) << v.first;
    }
}

TEST(FilmTypeNostalgicFilter, TheTwelveTypes) {
    const SharedFilter filter = FilmTypeNostalgicFilter::create(true);
    const auto curves = [&] { return inside<FilmTypeNostalgicFilter>(filter)->curves(); };
    const auto select = [&](int t) { set(filter, "lacCurves", float(t)); };
    // Types 4 to 11 have the same counts as in the faded look above; types 0 to 3 differ, so these
    // rows tell the two tables apart.
    expectPointCounts(curves,
                      {{2, 3, 2, 4, 2},
                       {4, 3, 4, 2, 2},
                       {2, 3, 2, 3, 2},
                       {2, 4, 4, 2, 5},
                       {2, 3, 4, 2, 2},
                       {2, 3, 5, 4, 2},
                       {2, 2, 2, 2, 2},
                       {2, 2, 4, 2, 2},
                       {2, 4, 4, 3, 2},
                       {2, 4, 3, 3, 2},
                       {2, 4, 4, 3, 2},
                       {2, 3, 4, 3, 2}},
                      select);
    // Type 3 has the only five-point curve in the last column. Type 6 is expected to match the
    // faded look's type 6 point for point.
    expectTypeRows(
        curves,
        {{0,
          {"reset", "(1, 1) (0, 0.233333) (0.172222, 0.115942)", "(1, 0.838889) (0, 0)",
           "(1, 0.844444) (0, 0.333333) (0.533333, 0.366667) (0.555556, 0.408333)", "reset"}},
         {3,
          {"reset", "(1, 1) (0, 0) (0.927778, 0.977778) (0.672222, 0.8)",
           "(1, 0.927778) (0, 0) (0.777778, 0.850299) (0.116667, 0.0658682)",
           "(1, 0.577778) (0, 0.0555556)",
           "(1, 1) (0, 0) (0.916667, 0.972222) (0.566667, 0.705556) (0.05, "
           "0.0166667)"}},
         {6, {"reset", "(1, 1) (0, 0.244444)", "reset", "(1, 1) (0, 0.272222)", "reset"}}},
        select);
}

// A new filter's stages; "lacCurves" 2.5 takes type 2 whole, values past the table its ends.
TEST(FilmTypeNostalgicFilter, SettingsAndTypeValues) {
    const SharedFilter filter = FilmTypeNostalgicFilter::create(true);
    auto* nostalgic = inside<FilmTypeNostalgicFilter>(filter);
    // Only values that a new look sets or leaves in its stages are listed; "brightness" occurs for
    // both the engine and the soft focus, and the look's own setting belongs to the latter, as the
    // render test below shows.
    const struct {
        SharedFilter stage;
        const char* name;
        float value;
    } expected[] = {{nostalgic->engine(), "totalStrength", 80},
                    {nostalgic->engine(), "saturation", -25},
                    {nostalgic->engine(), "brightness", 0},
                    {nostalgic->engine(), "protectShadows", 0},
                    {nostalgic->engine(), "boostHighlights", 0},
                    {nostalgic->engine(), "modifier_B", 48},
                    {nostalgic->softFocus(), "method", 2},
                    {nostalgic->softFocus(), "diffuse", 0.5f},
                    {nostalgic->softFocus(), "brightness", 0.25f},
                    {nostalgic->softFocus(), "strength", 0.4f},
                    {nostalgic->vignette(), "vigSize", 60},
                    {nostalgic->vignette(), "vigStrength", 10},
                    {nostalgic->grain(), "grainSliderStrength", 450},
                    {nostalgic->curves(), "strength", 80}};
    for (const auto& e : expected) {
        EXPECT_EQ(valueOf(e.stage, e.name), e.value) << e.name;
    }
    set(filter, "originalWidth", 640.0f);
    // All five stages are checked, since a stage left out when the size is forwarded would not
    // show in the table above.
    for (const SharedFilter& stage :
         {nostalgic->engine(), nostalgic->softFocus(), nostalgic->vignette(), nostalgic->grain(),
          nostalgic->curves()}) {
        EXPECT_EQ(valueOf(stage, "originalWidth"), 640.0f);
    }
    set(filter, "protect_shadows", 0.5f);
    // As in the faded look, one protection sets both engine values of its pair: 0.5 becomes 50
    // twice.
    EXPECT_EQ(valueOf(nostalgic->engine(), "protectShadows"), 50.0f);
    EXPECT_EQ(valueOf(nostalgic->engine(), "boostShadows"), 50.0f);
    const auto bCount = [&] { return int(channelPoints(nostalgic->curves(), "B").size()); };
    // The B counts separate the cases: 2.5 gives type 2 with three points, where rounding up to
    // type 3 would give two. -4 gives type 0 with four points, and 40 gives type 11 with three.
    const std::pair<float, int> values[] = {{2.5f, 3},  {11.0f, 3}, {-4.0f, 4},
                                            {40.0f, 3}, {5.0f, 4},  {6.0f, 2}};
    for (const auto& v : values) {
        set(filter, "lacCurves", v.first);
        EXPECT_EQ(bCount(), v.second) << v.first;
    }
}

// The look against its five stages made and run one after the other: the engine, vignette,
// grain and curves as the look set them, and a soft focus of method 2 and diffuse 0.5 at the
// look's "brightness" and with "diffuseStrength" as its strength. A higher brightness lightens
// the image.
TEST(FilmTypeNostalgicFilter, BrightnessAndGlowActBetweenEngineAndVignette) {
    using lumo::filtering::kit::Flat;
    using lumo::imaging::PfRGB8;
    using lumo::pluginfilter::analogtest::render;
    using lumo::pluginfilter::effecttest::renderEffect;
    const Flat<PfRGB8> photo = lumo::filtering::kit::randomFlat<PfRGB8>(53, 37, 14);
    const auto alone = [&](float brightness, float glow) {
        const SharedFilter look = FilmTypeNostalgicFilter::create(true);
        // A plain pointer into `look`, which therefore has to stay alive until the last
        // copyParameters call.
        const auto* stages = inside<FilmTypeNostalgicFilter>(look);
        const SharedFilter engine = lumo::pluginfilter::LscAndSinterFilter::create(true);
        // The engine is set up by copying because the look gives it many values; the soft focus is
        // spelled out instead, as it is the stage whose settings are under test.
        copyParameters(stages->engine(), engine);
        const SharedFilter softFocus = lumo::filtering::Filter::makeSharedFilter(
            new lumo::pluginfilter::ClassicalSoftFocusFilter(true));
        set(softFocus, "method", 2.0f);
        set(softFocus, "diffuse", 0.5f);
        set(softFocus, "brightness", brightness);
        set(softFocus, "strength", glow);
        const SharedFilter vignette =
            lumo::filtering::Filter::makeSharedFilter(new VignetteFilter(true));
        copyParameters(stages->vignette(), vignette);
        const SharedFilter grain = lumo::filtering::GrainFilter::create(true);
        copyParameters(stages->grain(), grain);
        const SharedFilter curves = lumo::filtering::Filter::makeSharedFilter(
            new lumo::filtering::LevelsAndCurvesFilter2(true));
        copyParameters(stages->curves(), curves);
        // renderEffect returns bare samples, so the image is created first to carry the width and
        // height for the following stages.
        Flat<PfRGB8> image(photo.width, photo.height);
        // The engine needs the original image and the tile histograms besides its input, which
        // renderEffect supplies; the later stages take a single image and go through the plain
        // render.
        image.samples = renderEffect(engine, photo, 16);
        for (const SharedFilter& stage : {softFocus, vignette, grain, curves}) {
            image = render<PfRGB8>(stage, {image});
        }
        return image.samples;
    };
    const auto look = [&](float brightness, float glow) {
        const SharedFilter filter = FilmTypeNostalgicFilter::create(true);
        set(filter, "brightness", brightness);
        set(filter, "diffuseStrength", glow);
        // The whole look needs the same inputs as its engine, so it is rendered in the same way
        // and with the same tile size as the engine in the hand-built chain.
        return renderEffect(filter, photo, 16);
    };
    // Begins with the values of a new look, then changes brightness alone and the glow alone, the
    // latter at both ends, 0 and 1.
    const std::array<float, 2> settings[] = {
        {0.25f, 0.4f}, {-0.5f, 0.4f}, {0.75f, 0.4f}, {0.25f, 0.0f}, {0.25f, 1.0f}};
    for (const auto& s : settings) {
        EXPECT_EQ(look(s[0], s[1]), alone(s[0], s[1])) << s[0] << " " << s[1];
    }
    // Averages over all samples of all three channels, so it measures overall lightness and
    // ignores colour shifts that cancel out.
    const auto mean = [](const std::vector<uint8_t>& samples) {
        double sum = 0.0;
        for (uint8_t v : samples) {
            sum += v;
        }
        return sum / double(samples.size());
    };
    // Guards against both chains ignoring a setting. For brightness the direction is known, so at
    // least 5 levels are required; for the glow only a difference is.
    EXPECT_GT(mean(look(0.75f, 0.4f)), mean(look(-0.5f, 0.4f)) + 5.0);
    EXPECT_NE(look(0.25f, 0.0f), look(0.25f, 1.0f));
}

// While one thread switches between two film types, a render on another never shows half of
// each: the vintage look, whose curves are the result, and the faded look, whose vignette reads
// them.
TEST(FilmGlimt, AFilmTypeSwitchIsNeverSeenHalfDone) {
    // Types 23 and 27 differ in the counts of two curves, so points of one combined with counts of
    // the other would form a curve that belongs to neither.
    expectNoHalfSwitch([] { return FilmtypesVintageFilter::create(true); }, "lacCurves", 23, 27);
    // Types 5 and 9 differ in three of the five curves. This look contains the engine, so it also
    // needs a function that makes its inputs from the image; the vintage look gets by with the
    // image alone.
    expectNoHalfSwitch([] { return FilmtypesStaleAndFaded2Filter::create(true); }, "lacCurves", 5,
                       9,
                       [](const lumo::filtering::ImagePtr& image) {
                           // Without statistics this gives the image twice, followed by the
                           // histograms, which is the input order the engine's looks read.
                           return lumo::pluginfilter::effecttest::effectInputs(image);
                       });
}

// The three looks at their defaults give the same bits over tilings and thread counts.
TEST(FilmGlimt, DefaultsRenderTheSameOverTilingsAndThreads) {
    // The vintage look takes one image, so the plain helper is enough. The other two go through
    // the helper that builds histograms, which also requires that their defaults visibly change
    // both 8- and 16-bit images.
    lumo::pluginfilter::analogtest::expectSameOverTilings(
        [] { return FilmtypesVintageFilter::create(true); });
    lumo::pluginfilter::effecttest::expectSameOverTilingsAndThreads<
        FilmtypesStaleAndFaded2Filter>();
    lumo::pluginfilter::effecttest::expectSameOverTilingsAndThreads<FilmTypeNostalgicFilter>();
}

}  // namespace filmglimttest
}  // namespace brisa
}  // namespace lumo
