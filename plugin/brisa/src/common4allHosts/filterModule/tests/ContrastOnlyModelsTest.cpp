#include <gtest/gtest.h>

#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Samples.h"
#include "plugin/brisa/src/common4allHosts/filterModule/ContrastOnlyModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/tests/ModelRows.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ContrastOnlyFilter2.h"

namespace lumo {
namespace pluginfilter {
namespace {

using modeltest::expectRows;
using String = lumo::filtermodule::String;

TEST(ContrastOnlyModels, ParametersLabelsAndDefaults) {
    ContrastOnlyModel only;
    expectRows(only, {{"brightness", "Brightness", 0.5f, 100, 0},
                      {"contrast", "Contrast", 0.5f, 100, 0},
                      {"saturation", "Saturation", 0, 100, 0},
                      {"protect_shadows", "Shadows", 0, 100, 0},
                      {"protect_hilights", "Highlights", 0, 100, 0}});
    ContrastColorRangeModel range;
    expectRows(range, {{"hue", "Color", 0, 100, 0},
                       {"colorContrast", "Color Contrast", 0.69f, 100, 0},
                       {"brightness", "Brightness", 0, 100, 0},
                       {"contrast", "Contrast", 0.25f, 100, 0},
                       {"protect_shadows", "Shadows", 0, 100, 0},
                       {"protect_hilights", "Highlights", 0, 100, 0}});
    const auto* hue = range.findParameter(String("hue"));
    EXPECT_EQ(hue->uiinfo().minimum[0], 0.0f);
    EXPECT_FLOAT_EQ(hue->uiinfo().maximum[0], 3.6f);
}

// Brightness and saturation show their values, the soft contrast -1 to 1 as -100 to 100.
TEST(ContrastOnlyModels, ContrastOnly2Parameters) {
    ContrastOnly2Model model;
    expectRows(model, {{"brightness", "Brightness", 0, 1, 0},
                       {"protect_shadows", "Shadows", 0, 100, 0},
                       {"protect_hilights", "Highlights", 0, 100, 0},
                       {"standard_contrast", "Contrast", 0, 100, 0},
                       {"strength", "Contrast Only", 0.5f, 100, 0},
                       {"strengthFactor", "Soft Contrast", 0, 100, 100, -100},
                       {"saturation", "Saturation", 0, 1, 0}});
    EXPECT_EQ(model.findParameter(String("brightness"))->uiinfo().minimum[0], -100.0f);
    EXPECT_EQ(model.findParameter(String("strengthFactor"))->uiinfo().minimum[0], -1.0f);
    model.setValue<float>(String("strengthFactor"), -1.0f);
    const auto& graph =
        static_cast<const brisa::ContrastOnlyFilter2&>(*model.getFilter()->readLock());
    EXPECT_EQ(graph.engine()->readLock()->parameterValues(String("strengthFactor"))[0], -100.0f);
}

// A kernel parameter set on the model reaches the filter and the image.
TEST(ContrastOnlyModels, KernelParametersChangeTheImage) {
    using namespace lumo::filtering::kit;
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const auto photo =
        toImage<lumo::imaging::PfRGB8>(randomFlat<lumo::imaging::PfRGB8>(21, 13, 9), 8);
    const auto render = [&](lumo::filtermodule::FilterModel& model) {
        return toFlat<lumo::imaging::PfRGB8>(
                   lumo::filtering::computeImage(
                       model.getFilter()->readLock()->createResultImage({photo})))
            .samples;
    };
    ContrastOnlyModel only;
    const auto before = render(only);
    only.setValue<float>(String("saturation"), -1.0f);
    EXPECT_EQ(only.getFilter()->readLock()->parameterValues(String("saturation"))[0], -1.0f);
    EXPECT_NE(render(only), before);
    ContrastColorRangeModel range;
    const auto plain = render(range);
    range.setValue<float>(String("hue"), 1.8f);
    EXPECT_NE(render(range), plain);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
