/*
 * Runs one LscAndSinterLaneFilter on the CPU and compares whole result images to find out which
 * parameter values change the output. A fixture builds the filter, its input images and a single
 * result image once; each step then writes one parameter and computes that same image again.
 * Parameters stay set between steps, so the comparisons depend on the order in which they run. A
 * second test reads the declared sources and parameter defaults without rendering anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Reference.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/LscAndSinterLaneFilter.h"
#include "plugin/sorrel/src/common/filtering/tests/LaneInputs.h"

namespace lumo {
namespace sorrel {
namespace lanetest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfR16;
using lumo::imaging::PfRGB16;
using String = lumo::filtering::FilterData::String;

constexpr int kW = 90;
constexpr int kH = 60;

// The image and its tile histograms at the lane's six tile sizes.
std::vector<ImagePtr> laneInputs() {
    // The pattern is cut into tiles of 32, so the 90 by 60 image spans several tiles in both
    // directions and has partial ones at its right and bottom edges.
    return withTileHistograms(toImage<PfRGB16>(pattern<PfRGB16>(kW, kH), 32));
}

// The members are initialised in the order they are declared, so the filter and its inputs exist
// before the constructor body links them into the result.
struct Lane {
    SharedFilter filter = Filter::makeSharedFilter(new LscAndSinterLaneFilter(false));
    std::vector<ImagePtr> inputs = laneInputs();
    ImagePtr result;

    Lane() {
        // This switch is global, not a property of this filter, and it is set before the result
        // image is created.
        lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
        {
            // The write lock lives only in this inner block, because a read lock on the same
            // filter is taken right after it.
            auto locked = filter->writeLock();
            locked->setParameter(String("originalWidth"), float(kW));
            locked->setParameter(String("originalHeight"), float(kH));
        }
        result = filter->readLock()->createResultImage(inputs);
    }
    // Returns the samples of the whole image after one more parameter change. Nothing is reset, so
    // each call builds on all the earlier ones.
    std::vector<uint16_t> set(const char* name, float value) {
        // The temporary lock ends with this statement, before the image is computed.
        filter->writeLock()->setParameter(String(name), value);
        return toFlat<PfR16>(lumo::filtering::computeImage(result)).samples;
    }
};

TEST(LscAndSinterLaneFilter, ModeAndLevelChooseTheResult) {
    Lane lane;
    const auto plain0 = lane.set("sinterStrucLscMode", 1.0f);
    // Modes 1 and 6 give equal samples, as do 2 and 7 below, while 3, 4 and 5 share a third
    // result.
    EXPECT_EQ(lane.set("sinterStrucLscMode", 6.0f), plain0);
    const auto structure0 = lane.set("sinterStrucLscMode", 2.0f);
    EXPECT_NE(structure0, plain0);
    EXPECT_EQ(lane.set("sinterStrucLscMode", 7.0f), structure0);
    const auto second0 = lane.set("sinterStrucLscMode", 3.0f);
    EXPECT_NE(second0, plain0);
    EXPECT_NE(second0, structure0);
    EXPECT_EQ(lane.set("sinterStrucLscMode", 4.0f), second0);
    EXPECT_EQ(lane.set("sinterStrucLscMode", 5.0f), second0);
    // Level 4 with mode 5, then mode 2 keeps the level.
    const auto second4 = lane.set("tileSizeLevel", 4.0f);
    EXPECT_NE(second4, second0);
    // Only the mode changes here, so a difference from structure0 shows that level 4 is still in
    // force.
    const auto structure4 = lane.set("sinterStrucLscMode", 2.0f);
    EXPECT_NE(structure4, structure0);
    EXPECT_NE(structure4, second4);
    // A level that is not whole, or a mode outside the range, leaves the result.
    EXPECT_EQ(lane.set("tileSizeLevel", 2.5f), structure4);
    // The level parameter still holds the rejected 2.5 at this point, so both odd values are set
    // at once and the picture is still that of level 4 with mode 2.
    EXPECT_EQ(lane.set("sinterStrucLscMode", 1.5f), structure4);
    // A spread change reaches the transfer functions of the current level.
    lane.set("tileSizeLevel", 4.0f);
    lane.set("sinterStrucLscMode", 2.0f);
    // Level and mode are back at 4 and 2, which leaves sigma2, moved from its default 20 to 3, as
    // the only difference from structure4.
    EXPECT_NE(lane.set("sigma2", 3.0f), structure4);
}

TEST(LscAndSinterLaneFilter, DeclaresItsSourcesAndParameters) {
    const SharedFilter lane = Filter::makeSharedFilter(new LscAndSinterLaneFilter(false));
    const auto locked = lane->readLock();
    ASSERT_EQ(locked->sourceCount(), 7u);
    // With seven sources the indices run from 0 to 6, so the sixth histogram is the last source.
    EXPECT_EQ(locked->sourceIndex(String("histogram5")), 6);
    for (const auto& expected : {std::pair<const char*, float>{"tileSizeLevel", 0.0f},
                                 {"sinterStrucLscMode", 1.0f},
                                 {"selectedChannel", 1.0f},
                                 {"histogramWidth", 64.0f},
                                 {"sigma2", 20.0f},
                                 {"maxDeriv", 2.0f},
                                 {"lemmingType", 0.0f},
                                 {"originalWidth", 0.0f},
                                 {"originalHeight", 0.0f}}) {
        // An assertion rather than an expectation, since the next line reads the first value of
        // this parameter.
        ASSERT_TRUE(locked->hasParameter(String(expected.first))) << expected.first;
        EXPECT_EQ(locked->parameterValues(String(expected.first))[0], expected.second)
            << expected.first;
    }
}

}  // namespace lanetest
}  // namespace sorrel
}  // namespace lumo
