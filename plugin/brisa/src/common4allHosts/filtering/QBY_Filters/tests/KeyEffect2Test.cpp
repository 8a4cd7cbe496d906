/*
 * Checks how two key effects, each a graph of an engine, a key filter, a tone curve and a contrast
 * curve, hand their outer parameters to those inner filters. One test reads the inner values right
 * after construction, the next sets one outer parameter at a time and reads what arrived, and the
 * last renders. Expected values are listed as stage, name and number, and expectInner resolves
 * them through innerValue and valueOf.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/KeyEffect2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/EffectInputs.h"

namespace lumo {
namespace brisa {
namespace {

using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

// A parameter can hold several numbers; for a curve point, components 0 and 1 are its two
// coordinates.
float valueOf(const SharedFilter& filter, const char* name, int component = 0) {
    return filter->readLock()->parameterValues(String(name))[size_t(component)];
}

// One expected inner value; stage is engine, key, tone or contrast.
struct Inner {
    const char* stage;
    const char* name;
    float value;
};

float innerValue(const KeyGraphFilter& graph, const Inner& inner) {
    const std::string stage = inner.stage;
    // A stage that matches none of the three names falls through to the contrast curve, so a new
    // stage needs its own branch here.
    const SharedFilter& filter = stage == "engine" ? graph.engine()
                                 : stage == "key"  ? graph.keyFilter()
                                 : stage == "tone" ? graph.toneCurve()
                                                   : graph.contrastCurve();
    return valueOf(filter, inner.name);
}

void expectInner(const KeyGraphFilter& graph, const std::vector<Inner>& values) {
    for (const Inner& v : values) {
        // Compared with a tolerance of a few float steps, since values such as 0.41667f * 60.0f
        // are rounded products.
        EXPECT_FLOAT_EQ(innerValue(graph, v), v.value) << v.stage << " " << v.name;
    }
}

// Every default reaches the inner filters when the graph is made.
TEST(KeyEffect2, InnerFiltersFollowTheDefaults) {
    HighKey2Filter high(true);
    // Saturation reaches two stages: -42 and 0.14 both fit an outer value of 0.28, as -70 + 100 *
    // 0.28 and 0.28 / 2.
    expectInner(high, {{"key", "glow", 0.66f},
                       {"key", "strength", 0.16f},
                       {"key", "saturation", 0.14f},
                       {"engine", "strength0", 0.41667f * 60.0f},
                       {"engine", "strength1", 0.41667f * 60.0f},
                       {"engine", "saturation", -42.0f},
                       {"engine", "protectShadows", 0},
                       {"engine", "boostHighlights", 0},
                       {"engine", "tileSizeLevel1", 2},
                       {"engine", "sigma21", 60},
                       {"engine", "lemmingType0", 1},
                       {"tone", "strength", 0},
                       {"contrast", "strength", 86}});
    LowKey2Filter low(true);
    // Low Key has a gentler saturation slope: -14 fits -70 + 80 * 0.7, and the key filter's
    // saturation stays 0.
    expectInner(low, {{"key", "glow", 0.5f},
                      {"key", "strength", 0.3f},
                      {"key", "saturation", 0},
                      {"engine", "strength0", 0},
                      {"engine", "strength1", 0},
                      {"engine", "saturation", -14.0f},
                      {"engine", "tileSizeLevel0", 1},
                      {"engine", "lemmingType1", 2},
                      {"engine", "modifier_B", 48},
                      {"tone", "strength", 10},
                      {"contrast", "strength", 100}});
    EXPECT_EQ(valueOf(low.contrastCurve(), "RGBnumPoints"), 4.0f);
    EXPECT_FLOAT_EQ(valueOf(low.contrastCurve(), "RGBpoint2", 0), 0.07f);
    EXPECT_FLOAT_EQ(valueOf(low.contrastCurve(), "RGBpoint3", 1), 0.98f);
    for (const char* channel : {"RGB", "SmartBrightness"}) {
        const std::string c = channel;
        EXPECT_EQ(valueOf(high.toneCurve(), (c + "numPoints").c_str()), 5.0f);
        EXPECT_FLOAT_EQ(valueOf(high.toneCurve(), (c + "point2").c_str(), 1), 0.094445f);
        EXPECT_FLOAT_EQ(valueOf(high.toneCurve(), (c + "point4").c_str(), 0), 0.566667f);
        // Points 0 and 1 are the curve's ends, with the upper end first; the shaped points start
        // at index 2, so a count of 5 means three inner points.
        EXPECT_EQ(valueOf(high.toneCurve(), (c + "point0").c_str(), 0), 1.0f);
        EXPECT_EQ(valueOf(high.toneCurve(), (c + "point1").c_str(), 1), 0.0f);
    }
    // The separate red curve keeps two points, so the shaping is not repeated there.
    EXPECT_EQ(valueOf(high.toneCurve(), "RnumPoints"), 2.0f);
}

TEST(KeyEffect2, ForwardingRules) {
    struct Case {
        bool high;
        const char* name;
        float value;
        std::vector<Inner> expected;
    };
    // Protection goes out twice, as a percentage and as half of it for the boost: 0.5 gives 50 and
    // 25. The saturation rows pin both ends of the two slopes.
    const Case cases[] = {
        {true, "saturation", 0, {{"engine", "saturation", -70}, {"key", "saturation", 0}}},
        {true, "saturation", 1, {{"engine", "saturation", 30}, {"key", "saturation", 0.5f}}},
        {false, "saturation", 0, {{"engine", "saturation", -70}, {"key", "saturation", 0}}},
        {false, "saturation", 1, {{"engine", "saturation", 10}, {"key", "saturation", 0}}},
        {true, "combo_lsc", 1, {{"engine", "strength0", 60}, {"engine", "strength1", 60}}},
        {false, "combo_lsc", 0, {{"engine", "strength0", 0}, {"engine", "strength1", 0}}},
        {true,
         "protect_shadows",
         0.5f,
         {{"engine", "protectShadows", 50}, {"engine", "boostShadows", 25}}},
        {false,
         "protect_hilights",
         0.3f,
         {{"engine", "protectHighlights", 30}, {"engine", "boostHighlights", 15}}},
        {true, "strength_bl", 40, {{"tone", "strength", 40}}},
        {false, "strength_wh", 50, {{"tone", "strength", 50}}},
        {true, "contrast", 0, {{"contrast", "strength", 0}}},
        {true, "strength_gl", 0.9f, {{"key", "strength", 0.9f}}},
        {true, "glow", 0.2f, {{"key", "glow", 0.2f}}},
        // Low Key's glow is the key filter's own parameter.
        {false, "glow", 0.7f, {{"key", "glow", 0.7f}}},
        {false,
         "originalWidth",
         4000,
         {{"engine", "originalWidth", 4000},
          {"tone", "originalWidth", 4000},
          {"contrast", "originalWidth", 4000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.high ? "high " : "low ") << c.name << " " << c.value);
        // A fresh graph per case keeps an earlier setting from affecting the next. The casts give
        // both branches of the conditional one pointer type.
        const SharedFilter graph = lumo::filtering::Filter::makeSharedFilter(
            c.high ? static_cast<KeyGraphFilter*>(new HighKey2Filter(true))
                   : static_cast<KeyGraphFilter*>(new LowKey2Filter(true)));
        // The write lock is a temporary and ends with this statement, before the read lock below
        // is taken.
        graph->writeLock()->setParameter(String(c.name), c.value);
        expectInner(static_cast<const KeyGraphFilter&>(*graph->readLock()), c.expected);
    }
}

TEST(KeyEffect2, RendersTheSameOverTilingsAndThreads) {
    pluginfilter::effecttest::expectSameOverTilingsAndThreads<HighKey2Filter>();
    // High Key starts with tone strength 0 and no shadow protection, so this run brings those
    // parts in.
    pluginfilter::effecttest::expectSameOverTilingsAndThreads<HighKey2Filter>(
        {{"strength_bl", 60.0f}, {"protect_shadows", 0.4f}});
    pluginfilter::effecttest::expectSameOverTilingsAndThreads<LowKey2Filter>();
}

}  // namespace
}  // namespace brisa
}  // namespace lumo
