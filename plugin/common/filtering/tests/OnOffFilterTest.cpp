/*
 * Checks a filter that hands on one of its two inputs unchanged: index 0 while either switch is
 * set, index 1 otherwise. The helpers write parameters through the shared holder's write lock and
 * read the chosen index back through its read lock. One test walks through a sequence of switch
 * values, while the other compares rendered pixels and watches the result's version, which must
 * rise when the choice changes and stay put when a parameter is set to the value it already has.
 */
#include "plugin/common/filtering/OnOffFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/tests/TestFilters.h"

namespace lumo::plugin_common {
namespace onofftest {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::testing::PatternImage;
using lumo::filtering::testing::render;
typedef lumo::filtering::FilterData::String String;

SharedFilter makeSwitch() {
    return lumo::filtering::Filter::makeSharedFilter(new OnOffFilter());
}

void set(const SharedFilter& holder, const char* name, float value) {
    holder->writeLock()->setParameter(String(name), value);
}

// The cast is unchecked, so the holder must come from makeSwitch().
int32_t selected(const SharedFilter& holder) {
    return static_cast<const OnOffFilter*>(holder->readLock().get())->referenceSourceIndex();
}

TEST(OnOffFilter, PassesTheInputThroughWhileEitherSwitchIsSet) {
    struct Step {
        float disable;
        float inking;
        int32_t input;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The last step: the filter keeps its value when given a NaN.
    const std::vector<Step> steps = {
        {1, 0, 0}, {0, 0, 1},    {0, 1, 0},     {1, 1, 0},   {0, 1, 0},
        {0, 0, 1}, {0.5f, 0, 0}, {-0.0f, 0, 1}, {nan, 0, 1},
    };
    const SharedFilter holder = makeSwitch();
    EXPECT_EQ(selected(holder), 1);
    // All steps share one filter, so each starts from the state the last one left. In the NaN step
    // the disable value therefore stays at the -0.0 of the step before, which counts as off, and
    // input 1 is expected.
    for (size_t i = 0; i < steps.size(); ++i) {
        set(holder, OnOffFilter::DISABLE_FILTER, steps[i].disable);
        set(holder, OnOffFilter::DISABLE_FILTER_DUE_TO_INKING, steps[i].inking);
        EXPECT_EQ(selected(holder), steps[i].input) << "step " << i;
    }
}

TEST(OnOffFilter, ItsResultIsTheSelectedInputAndNeverComputesATileOfItsOwn) {
    lumo::testkit::usePool(2);
    const ImagePtr before =
        PatternImage::create(lumo::math::Vec2i(37, 21), lumo::math::Vec2i(16, 16));
    // Inverting makes the second input differ from the first, so the render comparisons can tell
    // which one was chosen.
    const SharedFilter invert = lumo::filtering::testing::InvertFilter::create(false);
    const ImagePtr processed = invert->readLock()->createResultImage({before});
    const SharedFilter holder = makeSwitch();
    LogCapture log;
    const ImagePtr result = holder->readLock()->createResultImage({before, processed});
    ASSERT_TRUE(result);
    EXPECT_EQ(render(result), render(processed));

    // The first write delivers the base's update of the new result; equal values then change
    // nothing.
    set(holder, OnOffFilter::DISABLE_FILTER_DUE_TO_INKING, 0);
    const uint64_t version = result->version();
    set(holder, OnOffFilter::DISABLE_FILTER_DUE_TO_INKING, 0);
    set(holder, OnOffFilter::DISABLE_FILTER, 0);
    EXPECT_EQ(result->version(), version);

    set(holder, OnOffFilter::DISABLE_FILTER, 1);
    EXPECT_GT(result->version(), version);
    EXPECT_EQ(render(result), render(before));
    set(holder, OnOffFilter::DISABLE_FILTER, 0);
    EXPECT_EQ(render(result), render(processed));
    EXPECT_EQ(log.count("\"false\""), 0);
}

}  // namespace onofftest
}  // namespace lumo::plugin_common
