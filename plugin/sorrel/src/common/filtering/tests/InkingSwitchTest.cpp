/*
 * Drives three filter graphs through the same series of handle changes and checks which inner node
 * supplies the result and what the inking signal sends. Graph hides the concrete type of each
 * graph behind functions that make it and fetch its normal and inking nodes, so one loop serves
 * them all. The signal must fire only when the shown state changes, and only after the caller has
 * let go of the write lock, because a slot may lock the filter again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "filters/CombinedFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Reference.h"
#include "imaging/ImagePyramid.h"
#include "plugin/sorrel/src/common/filtering/GlobalAdjustments.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerWithControlPoints.h"
#include "plugin/sorrel/src/common/filtering/tests/LaneInputs.h"

namespace lumo {
namespace sorrel {
namespace inkingswitchtest {

using namespace lumo::filtering::kit;
using lumo::filtering::CombinedFilter;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA8;
using String = lumo::filtering::FilterData::String;

constexpr int kW = 40;
constexpr int kH = 28;

float valueOf(const SharedFilter& filter, const char* name) {
    const float* v = filter->readLock()->parameterValues(String(name));
    return v ? v[0] : -12345.0f;
}

// Gives the inner node that currently supplies the output. The cast is unchecked, so the filter
// must be a CombinedFilter. It takes a read lock of its own, which is why the test calls it after
// its write lock has ended.
SharedFilter resultOf(const SharedFilter& filter) {
    return static_cast<const CombinedFilter&>(*filter->readLock()).resultFilter();
}

// The two graphs with an inking view: how to make one, its normal node and its inking node.
struct Graph {
    const char* name;
    std::function<SharedFilter()> make;
    std::function<SharedFilter(const SharedFilter&)> normal;
    std::function<SharedFilter(const SharedFilter&)> inking;
};

// G must be the type that `make` really creates, since the casts are unchecked. `normal` is a
// plain function pointer, so the lambdas passed for it cannot capture anything; naming G
// explicitly at the call lets them convert.
template <class G>
Graph graphOf(const char* name, std::function<SharedFilter()> make,
              SharedFilter (*normal)(const G&)) {
    return Graph{
        name, make,
        [normal](const SharedFilter& f) { return normal(static_cast<const G&>(*f->readLock())); },
        [](const SharedFilter& f) { return static_cast<const G&>(*f->readLock()).inking(); }};
}

std::vector<Graph> graphs() {
    // The normal node is adjustment() here and textureBlend() in the two texture graphs. The
    // template arguments 0 and 1 have to match the function that makes each graph.
    return {graphOf<GlobalAdjustments>(
                "global adjustments",
                [] { return Filter::makeSharedFilter(new GlobalAdjustments(false)); },
                [](const GlobalAdjustments& g) { return g.adjustment(); }),
            graphOf<TextureSamplerWithControlPoints<0>>(
                "multi-scale texture", [] { return makeMultiscaleTextureWithControlPoints(false); },
                [](const TextureSamplerWithControlPoints<0>& g) { return g.textureBlend(); }),
            graphOf<TextureSamplerWithControlPoints<1>>(
                "bordered texture", [] { return makeBorderTextureWithControlPoints(false); },
                [](const TextureSamplerWithControlPoints<1>& g) { return g.textureBlend(); })};
}

InkingSwitchFilter& switchOf(const SharedFilter& filter) {
    return static_cast<InkingSwitchFilter&>(*filter->readLock());
}

// A change of one handle parameter, and what the result and the signal must do.
struct Step {
    const char* parameter;
    float value;
    // Whether the inking node must be the result once the step is done.
    bool inked;
    // The signals sent by this step alone; empty when the shown state stays as it was.
    std::vector<uint32_t> emitted;
};

TEST(InkingSwitch, TheInkingMaskShowsWhileAnActivatedPointIsInked) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The steps build on each other and act on one handle. A new handle counts as activated, since
    // the first step already inks. Values of 0.5 and NaN count as off for inking, as 0.5 does for
    // activation. Inking a deactivated point sends nothing until activation returns to 1. The last
    // step leaves the point inked but deactivated.
    const Step steps[] = {
        {"inking", 1, true, {1}},       {"inking", 1, true, {}},    {"inking", 0, false, {0}},
        {"activated", 0.5f, false, {}}, {"inking", 1, false, {}},   {"activated", 1, true, {1}},
        {"inking", 0.5f, false, {0}},   {"inking", nan, false, {}}, {"inking", 1, true, {1}},
        {"activated", 0, false, {0}},
    };
    for (const Graph& graph : graphs()) {
        SCOPED_TRACE(graph.name);
        const SharedFilter filter = graph.make();
        std::vector<uint32_t> emitted;
        std::vector<int32_t> lockCounts;
        switchOf(filter).inkingStateChanged.connect(
            lumo::util::Function1<void, uint32_t>([&](const uint32_t& state) {
                emitted.push_back(state);
                // Read before the slot takes its own lock, so that it counts only locks held by
                // whoever sends the signal.
                lockCounts.push_back(filter->lockCount());
                // A slot may render: it takes the filter's lock.
                (void)filter->readLock()->parameterCount();
            }));
        EXPECT_TRUE(resultOf(filter) == graph.normal(filter));
        const int64_t id = filter->writeLock()->addHandle();
        for (const Step& step : steps) {
            SCOPED_TRACE(::testing::Message() << step.parameter << " " << step.value);
            // Cleared for each step, so the comparison below sees no earlier signals.
            emitted.clear();
            {
                auto locked = filter->writeLock();
                locked->setHandleParameter(id, String(step.parameter), step.value);
                // Nothing is told while the caller holds the lock.
                EXPECT_TRUE(emitted.empty());
            }
            // The signal is delivered as the write lock is released, so the list is complete by
            // now.
            EXPECT_EQ(emitted, step.emitted);
            EXPECT_TRUE(resultOf(filter) ==
                        (step.inked ? graph.inking(filter) : graph.normal(filter)));
        }
        // Inking is still 1 from the earlier steps, so activating the point is enough to show the
        // mask again. Its signal is dropped, and removing the handle must then send exactly one 0.
        filter->writeLock()->setHandleParameter(id, String("activated"), 1.0f);
        emitted.clear();
        filter->writeLock()->removeHandle(id);
        EXPECT_EQ(emitted, std::vector<uint32_t>({0}));
        EXPECT_TRUE(resultOf(filter) == graph.normal(filter));
        // Every slot ran with no lock of the filter held.
        for (int32_t count : lockCounts) {
            EXPECT_EQ(count, 0);
        }
        // A point added inked switches at once.
        emitted.clear();
        {
            auto locked = filter->writeLock();
            const int64_t inked = locked->addHandle();
            // Activation is left at its default. Adding and inking happen under one lock and must
            // arrive as a single signal.
            locked->setHandleParameter(inked, String("inking"), 1.0f);
        }
        EXPECT_EQ(emitted, std::vector<uint32_t>({1}));
    }
}

}  // namespace inkingswitchtest
}  // namespace sorrel
}  // namespace lumo
