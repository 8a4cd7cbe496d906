#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filterModule/SSBOptimizedModel.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo {
namespace pluginfilter {
namespace {

namespace pc = lumo::plugin_common;
using String = lumo::filtermodule::String;

float forceNoSimd(const SSBOptimizedModel& model) {
    return model.getFilter()->readLock()->parameterValues(String("forceNoSimd"))[0];
}

// The setting is read when a model is made: without a configuration or the key the blur keeps
// its vector kernels; a model made before the setting changed keeps its value.
TEST(SSBOptimizedModel, TheDeveloperSettingForcesThePlainKernels) {
    EXPECT_EQ(forceNoSimd(SSBOptimizedModel()), 0.0f);
    const auto configuration = lumo::util::SharedPtr<pc::Configuration>(new pc::Configuration);
    const auto previous = pc::GlobalConfiguration::storeInstance(configuration);
    const SSBOptimizedModel before;
    EXPECT_EQ(forceNoSimd(before), 0.0f);
    configuration->setProperty(String("INTERN"), String("SSBForceNoSimd"), true, true);
    EXPECT_EQ(forceNoSimd(SSBOptimizedModel()), 1.0f);
    EXPECT_EQ(forceNoSimd(before), 0.0f);
    EXPECT_EQ(SSBOptimizedModel().sourceCount(), 1u);
    pc::GlobalConfiguration::storeInstance(previous);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
