/*
 * Checks how one light filter sets up its structure, glow and curves stages and how it hands user
 * parameters on to them. The values are read back from the stages themselves, so a parameter
 * forwarded to the wrong stage or under the wrong name shows up. The first test looks at a freshly
 * built filter, the second changes one shared filter step by step, and the last hands the filter
 * type to a shared rendering check.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FloodLight2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/EffectInputs.h"

namespace lumo {
namespace pluginfilter {
namespace {

using lumo::brisa::FloodLight2Filter;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

// The temporary read lock lives until the end of the return expression, so the component is copied
// out as a float before the lock goes.
float valueOf(const SharedFilter& filter, const char* name, int component = 0) {
    return filter->readLock()->parameterValues(String(name))[component];
}

// The stages start from their fixed settings with the user's defaults in place of the engine's
// own strength, brightness and saturation.
TEST(FloodLight2, StagesAfterConstruction) {
    FloodLight2Filter light(true);
    EXPECT_EQ(light.sourceCount(), 8u);
    const struct {
        const char* name;
        float value;
    } engine[] = {{"strengthFactor", 20},     {"brightness", 10}, {"saturation", -10},
                  {"sinterStrucLscMode1", 3}, {"sigma21", 130},   {"maxDeriv0", 8},
                  {"strength0", 75},          {"deltaT", 30},     {"numberOfTimesteps", 4},
                  {"modifier_A", 0.75f},      {"modifier_D", 75}, {"csStrength", 1}};
    for (const auto& e : engine) {
        EXPECT_FLOAT_EQ(valueOf(light.structure(), e.name), e.value) << e.name;
    }
    EXPECT_FLOAT_EQ(valueOf(light.glow(), "glow"), 0.5f);
    EXPECT_FLOAT_EQ(valueOf(light.glow(), "saturation"), 0.0f);
    // The glow's warmth is derived from the light temperature as (60 - t) / 25, so the default of
    // 53.1 gives 0.276 and higher temperatures give lower warmth.
    EXPECT_FLOAT_EQ(valueOf(light.glow(), "warmth"), (60.0f - 53.1f) / 25.0f);
    EXPECT_FLOAT_EQ(valueOf(light.curves(), "strength"), 40.0f);
    EXPECT_FLOAT_EQ(valueOf(light.curves(), "RGBnumPoints"), 5.0f);
    EXPECT_FLOAT_EQ(valueOf(light.curves(), "RGBpoint2", 0), 0.5f);
    EXPECT_FLOAT_EQ(valueOf(light.curves(), "RGBpoint2", 1), 0.42f);
    EXPECT_FLOAT_EQ(valueOf(light.curves(), "RGBpoint3", 1), 0.97f);
    EXPECT_FLOAT_EQ(valueOf(light.curves(), "RGBpoint4", 0), 0.04f);
}

TEST(FloodLight2, UserParametersReachTheirStage) {
    const SharedFilter light = Filter::makeSharedFilter(new FloodLight2Filter(true));
    // The raw pointer stays valid while light owns the filter. The read lock ends with this
    // statement, so it is not still held when setTo asks for the write lock.
    const auto* stages = static_cast<const FloodLight2Filter*>(light->readLock().get());
    const auto setTo = [&](const char* name, float value) {
        light->writeLock()->setParameter(String(name), value);
    };
    setTo("light_temperature", 51.0f);
    EXPECT_NEAR(valueOf(stages->glow(), "warmth"), 0.36f, 1e-6f);
    setTo("light_temperature", 77.0f);
    EXPECT_NEAR(valueOf(stages->glow(), "warmth"), -0.68f, 1e-6f);
    // The user's contrast becomes the strength of the curves stage: the curve points keep their
    // values, and the structure stage's own contrast stays at 0.
    setTo("contrast", 75.0f);
    EXPECT_FLOAT_EQ(valueOf(stages->curves(), "strength"), 75.0f);
    EXPECT_FLOAT_EQ(valueOf(stages->curves(), "RGBpoint2", 1), 0.42f);
    EXPECT_FLOAT_EQ(valueOf(stages->structure(), "contrast"), 0.0f);
    setTo("strengthFactor", 66.0f);
    setTo("brightness", -33.0f);
    setTo("saturation", 30.0f);
    EXPECT_FLOAT_EQ(valueOf(stages->structure(), "strengthFactor"), 66.0f);
    EXPECT_FLOAT_EQ(valueOf(stages->structure(), "brightness"), -33.0f);
    EXPECT_FLOAT_EQ(valueOf(stages->structure(), "saturation"), 30.0f);
    // The image width goes to both stages that have such a parameter. The glow stage has none,
    // which the index of -1 below confirms.
    setTo("originalWidth", 1234.0f);
    EXPECT_FLOAT_EQ(valueOf(stages->structure(), "originalWidth"), 1234.0f);
    EXPECT_FLOAT_EQ(valueOf(stages->curves(), "originalWidth"), 1234.0f);
    EXPECT_EQ(stages->glow()->readLock()->parameterIndex(String("originalWidth"), false), -1);
}

TEST(FloodLight2, RendersTheSameOverTilingsAndThreads) {
    effecttest::expectSameOverTilingsAndThreads<FloodLight2Filter>();
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
