/*
 * Checks a graph filter with five inner nodes: two analysis lanes, two fixes and a mix. An outer
 * parameter is followed into the nodes it should reach, sometimes under another name or, for the
 * sigmas, through a curve, and control point handles are counted in the mix. The last test builds
 * the same graph by hand, where a lane's result feeds its fix and both fixes feed the mix, and
 * demands identical samples.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/CombinedFilter.h"
#include "filters/GradfixFilter.h"
#include "filters/testing/Reference.h"
#include "plugin/sorrel/src/common/filtering/LscAndSinterCpFilter.h"
#include "plugin/sorrel/src/common/filtering/LscAndSinterMixCpFilter.h"
#include "plugin/sorrel/src/common/filtering/tests/ControlPointFixture.h"
#include "plugin/sorrel/src/common/filtering/tests/LaneInputs.h"

namespace lumo {
namespace sorrel {
namespace cpfiltertest {

using namespace lumo::filtering::kit;
using lumo::filtering::CombinedFilter;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using String = lumo::filtering::FilterData::String;

// A name the node lacks reads as -12345. The routing test depends on this: such a probe gives the
// same number before and after a write and so counts as unchanged.
float valueOf(const SharedFilter& filter, const std::string& name) {
    const float* v = filter->readLock()->parameterValues(String(name.c_str(), lumo::text::MrmCopy));
    return v ? v[0] : -12345.0f;
}

// The CPU side of a switch front, where its handle count is kept.
SharedFilter currentSide(const SharedFilter& front) {
    return static_cast<const CombinedFilter&>(*front->readLock()).resultFilter();
}

// The order in the vector is a contract: indices 0 and 1 are the lanes, 2 and 3 the fixes, 4 the
// mix. Route::target uses the same order, and the tests index by these numbers.
struct Nodes {
    SharedFilter outer = Filter::makeSharedFilter(new LscAndSinterCpFilter(false));
    std::vector<SharedFilter> all;
    Nodes() {
        const auto& f = static_cast<const LscAndSinterCpFilter&>(*outer->readLock());
        all = {f.lane(0), f.lane(1), f.fix(0), f.fix(1), f.mix()};
    }
};

TEST(LscAndSinterCpFilter, DeclaresItsParametersInOrderAndStartsTheLanesConsistent) {
    const Nodes nodes;
    const std::vector<std::string> expected = {"sinterStrucLscMode0",
                                               "sinterStrucLscMode1",
                                               "tileSizeLevel0",
                                               "tileSizeLevel1",
                                               "selectedChannel0",
                                               "selectedChannel1",
                                               "histogramWidth",
                                               "sigma20",
                                               "sigma21",
                                               "maxDeriv0",
                                               "maxDeriv1",
                                               "lemmingType0",
                                               "lemmingType1",
                                               "originalWidth",
                                               "originalHeight",
                                               "strength0",
                                               "strength0_hi",
                                               "strength0_med",
                                               "strength0_low",
                                               "strength1",
                                               "strength1_hi",
                                               "strength1_med",
                                               "strength1_low",
                                               "strengthFactor",
                                               "totalStrength",
                                               "brightness",
                                               "contrast",
                                               "saturation",
                                               "boostShadows",
                                               "boostHighlights",
                                               "protectShadows",
                                               "protectHighlights"};
    {
        const auto locked = nodes.outer->readLock();
        // Has to stop the test on a mismatch, because the loop asks for parameter info by index up
        // to the expected size.
        ASSERT_EQ(locked->parameterCount(), int32_t(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(locked->parameterInfo(int32_t(i))->name ==
                        String(expected[i].c_str(), lumo::text::MrmCopy))
                << i << " " << expected[i];
        }
        EXPECT_EQ(locked->handleParameterCount(), 1);
        EXPECT_EQ(locked->sourceCount(), 10u);
        // Index 9 is the last of the ten sources, which is why the wiring test appends the control
        // point rows at the end of its list.
        EXPECT_EQ(locked->sourceIndex(String("cpParameterImage")), 9);
    }
    EXPECT_EQ(valueOf(nodes.outer, "sigma20"), 40.0f);
    EXPECT_EQ(valueOf(nodes.outer, "sigma21"), 40.0f);
    // Nothing has been written yet, so the lanes must already hold the curved value of the outer
    // default: 40 becomes 8.320803.
    EXPECT_FLOAT_EQ(valueOf(nodes.all[0], "sigma2"), 8.320803f);
    EXPECT_FLOAT_EQ(valueOf(nodes.all[1], "sigma2"), 8.320803f);
    for (int i : {2, 3}) {
        EXPECT_EQ(valueOf(nodes.all[i], "numberOfTimesteps"), 2.0f);
        EXPECT_EQ(valueOf(nodes.all[i], "deltaT"), 10.0f);
    }
}

TEST(LscAndSinterCpFilter, TheSigmaCurveKeepsTheEnds) {
    // The expected numbers follow 0.5 + (s - 0.5)^2 / 199.5. For 40 that is 0.5 + 1560.25 / 199.5,
    // about 8.3208. At 0.5 the square vanishes and at 200 it gives 199.5, so both ends map to
    // themselves.
    const float cases[][2] = {{0.5f, 0.5f},       {200.0f, 200.0f},   {20.0f, 2.406015f},
                              {40.0f, 8.320803f}, {80.0f, 32.18045f}, {90.0f, 40.65163f}};
    for (const auto& c : cases) {
        // The tolerance is relative: 0.004 at 200 but 0.00001 at 0.5, so the small end is held as
        // tightly as the large one.
        EXPECT_NEAR(LscAndSinterCpFilter::laneSigma(c[0]), c[1], 2e-5f * c[1]) << c[0];
    }
}

// Which nodes an outer parameter reaches, and under what name: lanes 0 and 1, fixes 0 and 1,
// the mix. An empty name: not reached.
struct Route {
    const char* outer;
    float value;
    const char* target[5];
};

TEST(LscAndSinterCpFilter, ForwardsEachParameterToItsNodesOnly) {
    // Settings of one lane lose their digit inside the lane but keep it in the mix, as with
    // selectedChannel1. The width goes to the fixes as well, the height to the lanes alone. The
    // sigmas are missing here because the value that arrives differs from the one written; they
    // are checked after the loop.
    const Route routes[] = {
        {"sinterStrucLscMode0", 5, {"sinterStrucLscMode", "", "", "", "sinterStrucLscMode0"}},
        {"sinterStrucLscMode1", 3, {"", "sinterStrucLscMode", "", "", "sinterStrucLscMode1"}},
        {"tileSizeLevel0", 2, {"tileSizeLevel", "", "", "", ""}},
        {"tileSizeLevel1", 4, {"", "tileSizeLevel", "", "", ""}},
        {"selectedChannel0", 2, {"selectedChannel", "", "", "", "selectedChannel0"}},
        {"selectedChannel1", 3, {"", "selectedChannel", "", "", "selectedChannel1"}},
        {"histogramWidth", 100, {"histogramWidth", "histogramWidth", "", "", ""}},
        {"maxDeriv0", 7, {"maxDeriv", "", "", "", ""}},
        {"maxDeriv1", 3, {"", "maxDeriv", "", "", ""}},
        {"lemmingType0", 1, {"lemmingType", "", "", "", ""}},
        {"lemmingType1", 2, {"", "lemmingType", "", "", ""}},
        {"originalWidth",
         640,
         {"originalWidth", "originalWidth", "originalWidth", "originalWidth", ""}},
        {"originalHeight", 480, {"originalHeight", "originalHeight", "", "", ""}},
        {"strength0", 55, {"", "", "", "", "strength0"}},
        {"strength1_low", -20, {"", "", "", "", "strength1_low"}},
        {"strengthFactor", 40, {"", "", "", "", "strengthFactor"}},
        {"totalStrength", 70, {"", "", "", "", "totalStrength"}},
        {"contrast", -35, {"", "", "", "", "contrast"}},
        {"protectHighlights", 60, {"", "", "", "", "protectHighlights"}},
        {"boostShadows", 25, {"", "", "", "", "boostShadows"}},
    };
    const char* const probes[] = {"sinterStrucLscMode", "tileSizeLevel",  "selectedChannel",
                                  "histogramWidth",     "maxDeriv",       "lemmingType",
                                  "originalWidth",      "originalHeight", "sigma2"};
    for (const Route& route : routes) {
        SCOPED_TRACE(route.outer);
        // A fresh graph for each route, so a write from an earlier route cannot hide or cause a
        // change.
        const Nodes nodes;
        std::vector<std::vector<float>> before;
        for (const SharedFilter& node : nodes.all) {
            std::vector<float> values;
            // Takes the state before the write, which makes the comparison below independent of
            // the nodes' default values.
            for (const char* probe : probes) {
                values.push_back(valueOf(node, probe));
            }
            before.push_back(values);
        }
        nodes.outer->writeLock()->setParameter(String(route.outer), route.value);
        for (size_t n = 0; n < nodes.all.size(); ++n) {
            if (*route.target[n]) {
                EXPECT_EQ(valueOf(nodes.all[n], route.target[n]), route.value) << n;
            }
            // The lanes' and fixes' other settings stay.
            for (size_t p = 0; p < std::size(probes); ++p) {
                // Skips the probe that is this route's own target, as it is meant to change. The
                // limit of 4 leaves the mix out of this comparison.
                if (std::string(probes[p]) != route.target[n] && n < 4) {
                    EXPECT_EQ(valueOf(nodes.all[n], probes[p]), before[n][p]) << n << probes[p];
                }
            }
        }
    }
    const Nodes nodes;
    nodes.outer->writeLock()->setParameter(String("sigma20"), 20.0f);
    EXPECT_NEAR(valueOf(nodes.all[0], "sigma2"), 2.406015f, 1e-4f);
    // Lane 1 must still hold the curved default after the write for lane 0.
    EXPECT_FLOAT_EQ(valueOf(nodes.all[1], "sigma2"), 8.320803f);
    nodes.outer->writeLock()->setParameter(String("sigma21"), 90.0f);
    EXPECT_NEAR(valueOf(nodes.all[1], "sigma2"), 40.65163f, 1e-3f);
    // No outer parameter reaches the fixes' diffusion settings.
    for (int i : {2, 3}) {
        EXPECT_EQ(valueOf(nodes.all[i], "numberOfTimesteps"), 2.0f);
        EXPECT_EQ(valueOf(nodes.all[i], "deltaT"), 10.0f);
    }
}

TEST(LscAndSinterCpFilter, TheMixCountsTheHandlesUpToSixtyFour) {
    const Nodes nodes;
    // Fetched once and read again after later changes, so the counts below have to appear in this
    // same filter object.
    const SharedFilter side = currentSide(nodes.all[4]);
    EXPECT_EQ(valueOf(side, "handleCount"), 0.0f);
    // Stays locked for the rest of the test: the counts must reach the mix during the calls
    // themselves, not when the lock is released.
    auto locked = nodes.outer->writeLock();
    std::vector<int64_t> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(locked->addHandle());
    }
    EXPECT_EQ(valueOf(side, "handleCount"), 3.0f);
    // Removes the middle of three handles, so the count has to fall to 2 when the handle is
    // neither the first nor the last.
    locked->removeHandle(ids[1]);
    EXPECT_EQ(valueOf(side, "handleCount"), 2.0f);
    while (locked->handleCount() < 64) {
        // Also ends the loop: if adding failed before 64, the count would stop growing and the
        // condition would stay true.
        ASSERT_GE(locked->addHandle(), 0);
    }
    // Past the limit, the refusal is a negative id, and the count in the mix stays at 64.
    EXPECT_LT(locked->addHandle(), 0);
    EXPECT_EQ(valueOf(side, "handleCount"), 64.0f);
}

// Applies the pairs in the given order under one write lock, which is released on return, so the
// caller can read or lock the filter again straight away.
void setAll(const SharedFilter& filter, const std::vector<std::pair<const char*, float>>& values) {
    auto locked = filter->writeLock();
    for (const auto& v : values) {
        locked->setParameter(String(v.first), v.second);
    }
}

// The graph gives what its nodes give when wired by hand: the lanes analyse the original, the
// fixes and the mix work on the input.
TEST(LscAndSinterCpFilter, EqualsItsNodesWiredByHand) {
    constexpr int kW = 48;
    constexpr int kH = 32;
    const Flat<PfRGB16> photo = pattern<PfRGB16>(kW, kH);
    Flat<PfRGB16> original = photo;
    for (size_t i = 0; i < original.samples.size(); ++i) {
        // Makes an original that differs clearly from the input: a sample of 0 becomes 65535 and
        // 65535 becomes 32768. With equal pictures, a lane wired to the wrong source would go
        // unnoticed.
        original.samples[i] = uint16_t(65535 - original.samples[i] / 2);
    }
    const ImagePtr input = toImage<PfRGB16>(photo, 16);
    const std::vector<ImagePtr> analysed =
        lanetest::withTileHistograms(toImage<PfRGB16>(original, 16));
    cptest::Point point = cptest::pointAt(12, 9, 0.3, kW, kH, 0.5, 0.4, 0.3);
    point.strength = 0.2;
    point.strengthFactor = 0.6;
    point.level = 0.5;
    const ImagePtr rows = cptest::parameterImage({point});

    const std::vector<std::pair<const char*, float>> size = {{"originalWidth", float(kW)},
                                                             {"originalHeight", float(kH)}};
    const Nodes nodes;
    setAll(nodes.outer, size);
    // The lanes get different settings on purpose: strengths of opposite sign, and a channel, tile
    // level and sigma changed for lane 1 alone. Swapped lanes would then have a chance to show in
    // the result.
    setAll(nodes.outer, {{"strength0", 60},
                         {"strength1", -40},
                         {"selectedChannel1", 3},
                         {"tileSizeLevel1", 2},
                         {"sigma21", 80},
                         {"contrast", 30}});
    // One handle for the single row built above. The hand-made mix gets one too, so both sides
    // work with the same count.
    nodes.outer->writeLock()->addHandle();
    // The order is fixed by the graph: the input, the analysed images of the original, the input
    // again and the control point rows last.
    std::vector<ImagePtr> sources = {input};
    sources.insert(sources.end(), analysed.begin(), analysed.end());
    sources.push_back(input);
    sources.push_back(rows);
    const auto graph = toFlat<PfRGB16>(
        lumo::filtering::computeImage(nodes.outer->readLock()->createResultImage(sources)));

    std::vector<ImagePtr> lanes;
    for (int i = 0; i < 2; ++i) {
        const SharedFilter lane = Filter::makeSharedFilter(new LscAndSinterLaneFilter(false));
        setAll(lane, size);
        // Repeats by hand what the outer filter does. Lane 0 uses its untouched settings, sigma
        // 40, channel 1 and level 0, while lane 1 uses the values set above. The curve must be
        // applied here because a lane takes the curved sigma: 80 becomes about 32.18.
        setAll(lane, {{"sigma2", LscAndSinterCpFilter::laneSigma(i == 0 ? 40.0f : 80.0f)},
                      {"selectedChannel", i == 0 ? 1.0f : 3.0f},
                      {"tileSizeLevel", i == 0 ? 0.0f : 2.0f}});
        const SharedFilter fix =
            Filter::makeSharedFilter(new lumo::filtering::GradfixFilterCPU(3, 1, false));
        // Sets the width alone, in line with the routing table, where the height does not reach
        // the fixes.
        setAll(fix, {{"originalWidth", float(kW)}});
        lanes.push_back(fix->readLock()->createResultImage(
            {input, lane->readLock()->createResultImage(analysed)}));
    }
    // Gets no original size, since the graph does not forward one to its mix. The parameters set
    // here are those of the outer list that the table routes to the mix.
    const SharedFilter mix = Filter::makeSharedFilter(new LscAndSinterMixCpFilterCPU(false));
    setAll(mix, {{"strength0", 60}, {"strength1", -40}, {"selectedChannel1", 3}, {"contrast", 30}});
    mix->writeLock()->addHandle();
    const auto byHand = toFlat<PfRGB16>(lumo::filtering::computeImage(
        mix->readLock()->createResultImage({input, lanes[0], lanes[1], input, rows})));
    // Exact equality without tolerance: the same nodes with the same settings and sources must
    // give the same samples, so any difference points to wiring or forwarding.
    EXPECT_EQ(graph.samples, byHand.samples);
    // Rules out a match in which both sides merely return the input unchanged.
    EXPECT_NE(graph.samples, photo.samples);
}

}  // namespace cpfiltertest
}  // namespace sorrel
}  // namespace lumo
