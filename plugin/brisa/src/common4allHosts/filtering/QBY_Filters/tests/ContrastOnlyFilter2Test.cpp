/*
 * Checks how a graph of four inner stages and one engine is set up and how its outer parameters
 * reach them. The tests read the inner filters' parameters back through one helper, first as the
 * constructor leaves them and then after a single outer parameter has been set. The last test
 * renders the graph and compares the output over tilings and thread counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ContrastOnlyFilter2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/EffectInputs.h"

namespace lumo {
namespace brisa {
namespace {

using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

// A stage (0 to 3) or the engine (-1), a parameter, a component and its value.
struct Inner {
    int stage;
    std::string name;
    float value;
    // Defaults to the first component, so only entries for the second value of a curve point have
    // to name it.
    int component = 0;
};

void expectInner(const ContrastOnlyFilter2& graph, const std::vector<Inner>& values) {
    for (const Inner& v : values) {
        // The sign is tested before the cast, because -1 converted to size_t would become a huge
        // index.
        const SharedFilter& filter = v.stage < 0 ? graph.engine() : graph.stage(size_t(v.stage));
        // EXPECT_FLOAT_EQ allows a few units in the last place, which scaled values such as 0.7 *
        // 100 may need.
        EXPECT_FLOAT_EQ(
            filter->readLock()->parameterValues(String(v.name.c_str()))[size_t(v.component)],
            v.value)
            << "stage " << v.stage << " " << v.name << "[" << v.component << "]";
    }
}

TEST(ContrastOnlyFilter2, StagesAndEngineAfterConstruction) {
    ContrastOnlyFilter2 graph(true);
    expectInner(graph, {{0, "strength", 0},
                        {1, "strength", 50},
                        {2, "strength", 0},
                        {3, "strength", 0},
                        {-1, "strengthFactor", 0},
                        {-1, "protectShadows", 0},
                        {-1, "boostHighlights", 0},
                        {-1, "strength0", 93},
                        {-1, "sinterStrucLscMode0", 4},
                        {-1, "maxDeriv1", 2},
                        {-1, "deltaT", 34},
                        {-1, "numberOfTimesteps", 2},
                        {-1, "csStrength", 0}});
    // The fixed curves: C0's RGB S-curve, C2's flattened RGB and its mild luminance curve,
    // C1's luminance S-curve, and neutral channels elsewhere.
    expectInner(graph, {{0, "RGBnumPoints", 4},
                        {0, "RGBpoint2", 0.716667f},
                        {0, "RGBpoint2", 0.872222f, 1},
                        {0, "RGBpoint3", 0.322222f},
                        {0, "RGBpoint3", 0.166667f, 1},
                        {2, "RGBnumPoints", 3},
                        {2, "RGBpoint0", 1},
                        {2, "RGBpoint0", 0.7f, 1},
                        {2, "RGBpoint1", 0},
                        {2, "RGBpoint1", 0.3f, 1},
                        {2, "RGBpoint2", 0.5f, 1},
                        {2, "SmartBrightnessnumPoints", 3},
                        {2, "SmartBrightnesspoint0", 0.95f, 1},
                        {3, "SmartBrightnesspoint1", 0.3f, 1},
                        {3, "RGBpoint1", 0.05f, 1},
                        {1, "SmartBrightnessnumPoints", 4},
                        {1, "SmartBrightnesspoint3", 0.166667f, 1},
                        {1, "RGBnumPoints", 2},
                        {1, "RGBpoint0", 1, 1},
                        {1, "RGBpoint1", 0, 1},
                        {0, "GnumPoints", 2},
                        {3, "BnumPoints", 2}});
}

TEST(ContrastOnlyFilter2, ForwardingRules) {
    struct Case {
        const char* name;
        float value;
        std::vector<Inner> expected;
    };
    // A signed contrast drives a pair of stages: standard_contrast 1 sets stage 0 to 100 and stage
    // 2 to 0, while -0.5 sets them to 0 and 50. The strength parameter does the same with stages 1
    // and 3. Protection is scaled by 100 and also sets a boost, in both cases a seventh of it: 70
    // gives 10 and 35 gives 5. Brightness and saturation pass unscaled.
    const Case cases[] = {
        {"standard_contrast", 1, {{0, "strength", 100}, {2, "strength", 0}}},
        {"standard_contrast", -0.5f, {{0, "strength", 0}, {2, "strength", 50}}},
        {"strength", -1, {{1, "strength", 0}, {3, "strength", 100}}},
        {"protect_shadows", 0.7f, {{-1, "protectShadows", 70}, {-1, "boostShadows", 10}}},
        {"protect_hilights", 0.35f, {{-1, "protectHighlights", 35}, {-1, "boostHighlights", 5}}},
        {"strengthFactor", -1, {{-1, "strengthFactor", -100}}},
        {"brightness", 30, {{-1, "brightness", 30}}},
        {"saturation", -20, {{-1, "saturation", -20}}},
        {"originalWidth",
         5000,
         {{-1, "originalWidth", 5000},
          {0, "originalWidth", 5000},
          {1, "originalWidth", 5000},
          {2, "originalWidth", 5000},
          {3, "originalWidth", 5000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.value);
        // A new graph for each case keeps the parameters of earlier cases from affecting the
        // values read.
        const SharedFilter graph =
            lumo::filtering::Filter::makeSharedFilter(new ContrastOnlyFilter2(true));
        graph->writeLock()->setParameter(String(c.name), c.value);
        // The cast reaches stage() and engine(), and holds because the graph was created as this
        // type just above. The temporary read lock lives until the end of the full expression, so
        // it covers the whole check.
        expectInner(static_cast<const ContrastOnlyFilter2&>(*graph->readLock()), c.expected);
    }
}

TEST(ContrastOnlyFilter2, RendersTheSameOverTilingsAndThreads) {
    pluginfilter::effecttest::expectSameOverTilingsAndThreads<ContrastOnlyFilter2>();
    // The negative contrast brings in stage 2, which the run at defaults leaves at strength 0.
    pluginfilter::effecttest::expectSameOverTilingsAndThreads<ContrastOnlyFilter2>(
        {{"standard_contrast", -0.6f}, {"strengthFactor", 0.5f}, {"protect_shadows", 0.4f}});
}

}  // namespace
}  // namespace brisa
}  // namespace lumo
