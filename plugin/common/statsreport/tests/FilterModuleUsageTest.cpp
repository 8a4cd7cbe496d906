/*
 * Checks the usage counters by their exact metric names, since the name carries the reported data.
 * Each test sets up a metric collection, calls a report function and reads the count back through
 * `counted`. Filter modules come from `module`, and the system's data from a fake object, so the
 * expected names do not depend on the machine that runs the test.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "plugin/common/statsreport/FilterModuleUsage.h"

namespace plugin_usage_report_test {

using lumo::stats_report::MetricCollection;
using String = lumo::text::FastString<char>;
namespace fm = lumo::filtermodule;

// A metric that was not registered reads as 0, so a test can check that a name was never counted
// without telling "absent" from "zero".
int64_t counted(const std::string& name) {
    const auto* metric = MetricCollection::GetMetric(name);
    return metric ? static_cast<const lumo::stats_report::IntegerMetricBase*>(metric)->value() : 0;
}

// Builds one parameter for each way a default is found. The slider's default is a percentage of
// its range: 25 of 0 to 1 gives 0.25. "plain" has no control info at all, and "unlisted" is there
// to be left out of the names.
lumo::util::SharedPtr<fm::IFilterModule> module(const std::string& id) {
    lumo::util::SharedPtr<fm::FilterModel> model(
        new fm::FilterModel(fm::modeltest::makeFilter(), false));
    auto* slider = new fm::SliderControlInfo();
    slider->valueMinimum = 0.0f;
    slider->valueMaximum = 1.0f;
    slider->sliderDefault = 25.0f;
    model->addParameter(new fm::FloatParameter(String("film_grain"), slider, 0.5f));
    model->addParameter(
        new fm::BoolParameter(String("toned"), new fm::CheckboxControlInfo(), true));
    model->addParameter(
        new fm::IntParameter(String("plain"), static_cast<fm::ParameterControlInfo*>(nullptr), 3));
    model->addParameter(new fm::IntParameter(String("unlisted"), new fm::NoUiIntControlInfo(), 9));
    return lumo::util::SharedPtr<fm::IFilterModule>(new fm::modeltest::TestModule(id, model));
}

TEST(FilterModuleUsageTest, StacksAndParametersAreCountedByName) {
    const auto collection = MetricCollection::Init();
    const auto grain = module("grain_blur");
    lumo::plugin_common::reportFilterModuleList({grain, module("vignette")});
    // An empty stack must not leave a bare "LIST" counter behind, which is checked below.
    lumo::plugin_common::reportFilterModuleList({});
    EXPECT_EQ(counted("LIST_grain_blur_vignette"), 1);
    EXPECT_EQ(counted("LIST"), 0);

    // Made before the reports, so that the message about "plain" is caught.
    LogCapture log;
    const lumo::plugin_common::ParameterNames names = {String("film_grain"), String("toned"),
                                                       String("plain")};
    lumo::plugin_common::MetricReport(grain, names);
    // With no names nothing is reported, so the counts below stay at 1.
    lumo::plugin_common::MetricReport(grain, {});
    EXPECT_EQ(counted("PARAMCHANGE_grain-blur_film-grain_0.25_0.5"), 1);
    EXPECT_EQ(counted("PARAMCHANGE_grain-blur_toned_0_1"), 1);
    // Without control info the default is left empty, hence the two underscores before the value
    // 3.
    EXPECT_EQ(counted("PARAMCHANGE_grain-blur_plain__3"), 1);
    EXPECT_EQ(counted("PARAMCHANGE_grain-blur_unlisted_0_9"), 0);
    EXPECT_TRUE(
        log.contains("MetricReport: No controlInfo for parameter plain.", lumo::debug::DEBUG));
}

// The limits belong to the upper bucket: 4000 x 3000 is exactly 12,000,000 and counts as 12, while
// 3999 x 3000 is 11,997,000 and falls to 10. For -5 x 7 the product -35 becomes 4,294,967,261 as
// an unsigned 32-bit number, far above 80 megapixels.
TEST(FilterModuleUsageTest, ImageSizesFallIntoInclusiveBuckets) {
    const auto collection = MetricCollection::Init();
    const struct {
        int32_t width, height;
        const char* bucket;
    } cases[] = {
        {4000, 3000, "Image12MP"}, {3999, 3000, "Image10MP"}, {14900, 1000, "Image12MP"},
        {2000, 1000, "Image2MP"},  {1999999, 1, "Image0MP"},  {80000, 1000, "Image80MP"},
        {-5, 7, "Image80MP"},  // a negative count, taken unsigned
    };
    for (const auto& c : cases) {
        // Buckets occur more than once in the table, so the check is on the increase and not on
        // the total.
        const int64_t before = counted(c.bucket);
        lumo::plugin_common::reportImageSize(c.width, c.height);
        EXPECT_EQ(counted(c.bucket), before + 1) << c.width << "x" << c.height;
    }
    EXPECT_EQ(counted("Image14MP"), 0);
}

class FakeSystem : public lumo::eos::SystemInformation {
public:
    std::vector<CPUInfo> getCPUInfo() override { return {}; }
    std::vector<HDDInfo> getHDDInfo() override { return {}; }
    std::vector<VideoControllerInfo> getVideoControllerInfo() override {
        VideoControllerInfo first;
        first.name = String(std::string("llvmpipe (LLVM 15.0.6, 256 bits)"));
        VideoControllerInfo second;
        second.name = String(std::string("Radeon-Pro_5500M"));
        return {first, second};
    }
    VideoControllerInfo getActiveGpuInfo() override { return {}; }
};

TEST(FilterModuleUsageTest, TheSystemIsCountedWithSanitisedNames) {
    FakeSystem system;
    lumo::plugin_common::reportSystem(String(std::string("10.9.5")), system);  // no collection
    const auto collection = MetricCollection::Init();
    lumo::plugin_common::reportSystem(String(std::string("10.9.5")), system);
    EXPECT_EQ(counted("OS_10_9_5"), 1);
    // Replaced characters are not merged: " (" and ", " each give two underscores, and the closing
    // bracket gives the last one.
    EXPECT_EQ(counted("VC_llvmpipe__LLVM_15_0_6__256_bits_"), 1);
    EXPECT_EQ(counted("VC_Radeon-Pro_5500M"), 1);
}

}  // namespace plugin_usage_report_test
