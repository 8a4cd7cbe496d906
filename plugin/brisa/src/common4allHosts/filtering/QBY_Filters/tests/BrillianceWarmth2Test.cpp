/*
 * Checks a filter that passes its parameters on to two inner stages, an engine and a colour stage.
 * Values are set on the outer filter and read back from the stages without rendering in between,
 * so forwarding has to happen as a parameter is set. A second test renders the whole graph over
 * tilings and thread counts.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/EffectInputs.h"

namespace lumo {
namespace brisa {
namespace {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

// Both read locks last until the end of the statement, so one thread holds two on the same filter
// at that moment.
float valueOf(const SharedFilter& f, const char* name) {
    return f->readLock()->parameterValues(f->readLock()->parameterIndex(String(name)))[0];
}

// The user's parameters reach their stages only: the engine keeps its own saturation.
TEST(BrillianceWarmth2Filter, ForwardsEachParameterToItsStage) {
    const SharedFilter filter = Filter::makeSharedFilter(new BrillianceWarmth2Filter(true));
    // The lock is released after this line, but the pointer stays valid because filter keeps the
    // object alive. The cast relies on the type created just above.
    const auto* graph = static_cast<const BrillianceWarmth2Filter*>(filter->readLock().get());
    const SharedFilter engine = graph->engine();
    const SharedFilter colour = graph->colour();
    EXPECT_EQ(valueOf(colour, "saturation"), 0.5f);
    EXPECT_EQ(valueOf(colour, "warmth"), 0.5f);
    EXPECT_EQ(valueOf(engine, "totalStrength"), 0.0f);
    EXPECT_EQ(valueOf(engine, "saturation"), -25.0f);
    const auto set = [&](const char* name, float v) {
        filter->writeLock()->setParameter(String(name), v);
    };
    set("saturation", 1.0f);
    set("warmth", 0.2f);
    set("totalStrength", 40.0f);
    set("originalWidth", 3000.0f);
    EXPECT_EQ(valueOf(colour, "saturation"), 1.0f);
    EXPECT_EQ(valueOf(colour, "warmth"), 0.2f);
    // Both stages have a parameter of this name, so the user's 1.0 must not replace the engine's
    // -25.
    EXPECT_EQ(valueOf(engine, "saturation"), -25.0f);
    EXPECT_EQ(valueOf(engine, "totalStrength"), 40.0f);
    EXPECT_EQ(valueOf(colour, "originalWidth"), 3000.0f);
    EXPECT_EQ(valueOf(engine, "originalWidth"), 3000.0f);
}

TEST(BrillianceWarmth2Filter, RendersTheSameOverTilingsAndThreads) {
    // The strength is set because it starts at 0, and warmth is moved off its default of 0.5.
    pluginfilter::effecttest::expectSameOverTilingsAndThreads<BrillianceWarmth2Filter>(
        {{"totalStrength", 30.0f}, {"warmth", 0.8f}});
}

}  // namespace
}  // namespace brisa
}  // namespace lumo
