/*
 * Checks the global adjustments model from the outside: its four sliders, the sliders shown for a
 * single point, and the signal sent when a point's inking changes. Values are set on the model and
 * read back from its filter, so the link between the two is tested as well. Model sliders work in
 * whole steps up to 100, while point sliders work in fractions that are shown as percentages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtermodule/ParameterControlInfo.h"
#include "plugin/sorrel/src/common/filtering/GlobalAdjustmentsModel.h"
#include "plugin/sorrel/src/common/filtering/tests/InkingRecorder.h"

namespace lumo {
namespace sorrel {
namespace adjustmentsmodeltest {

using lumo::filtermodule::SliderControlInfo;
using lumo::filtermodule::String;

// Asks the filter and not the model, so a match shows that the value was passed on. The name must
// exist in the filter, as the result is indexed directly.
float filterValue(GlobalAdjustmentsModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

TEST(GlobalAdjustmentsModel, FourSlidersStartAtZeroInModelAndFilter) {
    GlobalAdjustmentsModel model;
    const struct {
        const char* key;
        const char* caption;
        const char* style;
        // Detail extraction runs from 0 to 100, while the other three also go down to -100.
        float sliderMinimum;
    } expected[] = {{"strengthFactor", "Detail Extraction", "", 0.0f},
                    {"brightness", "Brightness", "BsSliderBrightness", -100.0f},
                    {"contrast", "Contrast", "BsSliderContrast", -100.0f},
                    {"saturation", "Saturation", "BsSliderSaturation", -100.0f}};
    ASSERT_EQ(model.parameterList().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto* p = model.parameterList()[i];
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(std::string(p->name().c_str()), expected[i].key);
        // The cast yields null for another kind of control, and the assertion below then stops the
        // test before info is used.
        const auto* info = dynamic_cast<const SliderControlInfo*>(p->controlInfo());
        ASSERT_TRUE(info);
        EXPECT_EQ(std::string(info->caption.c_str()), expected[i].caption);
        EXPECT_EQ(std::string(p->label().c_str()), expected[i].caption);
        EXPECT_EQ(std::string(info->sliderPart.c_str()), expected[i].style);
        EXPECT_EQ(info->sliderMinimum, expected[i].sliderMinimum);
        EXPECT_EQ(info->sliderMaximum, 100.0f);
        EXPECT_EQ(info->valueMinimum, expected[i].sliderMinimum);
        EXPECT_EQ(info->largeStep, 10.0f);
        EXPECT_EQ(info->smallStep, 1.0f);
        EXPECT_EQ(model.getValue<float>(String(expected[i].key))->get(), 0.0f);
        EXPECT_EQ(filterValue(model, expected[i].key), 0.0f);
        EXPECT_EQ(std::string(p->uiinfo().defaultValueAsString.c_str()), "0");
    }
    // The lowest allowed value has to arrive unchanged, with no scaling between model and filter.
    model.setValue<float>(String("brightness"), -100.0f);
    EXPECT_EQ(filterValue(model, "brightness"), -100.0f);
}

TEST(GlobalAdjustmentsModel, PointSlidersShowSizeThenTheFourAdjustments) {
    GlobalAdjustmentsModel model;
    std::vector<std::string> labels, abbreviations;
    for (const auto& d : model.visibleParameterDescriptions()) {
        labels.push_back(d.ui.label.c_str());
        abbreviations.push_back(d.ui.abbreviation.c_str());
        EXPECT_EQ(d.ui.smallStep, 0.01f);
        EXPECT_EQ(d.ui.largeStep, 0.1f);
        EXPECT_FALSE(d.ui.flag);
        // 0.994 becomes 99.4 and is shown as 99%. On the next line -0.125 becomes -12.5 and is
        // shown as -13%, so a half moves away from zero.
        EXPECT_EQ(std::string(d.ui.formatter(0.994f).c_str()), "99%");
        EXPECT_EQ(std::string(d.ui.formatter(-0.125f).c_str()), "-13%");
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Size", "Detail Extraction", "Brightness",
                                                "Contrast", "Saturation"}));
    EXPECT_EQ(abbreviations, (std::vector<std::string>{"diameter", "DE", "Br", "Co", "Sa"}));
}

TEST(GlobalAdjustmentsModel, InkingStateReachesTheModelOnceEachTime) {
    GlobalAdjustmentsModel model;
    // Attached before the point is added, because the signal for the new inked point is the first
    // one expected.
    InkingRecorder recorder(model.inkingChanged);
    const lumo::filtering::SharedFilter filter = model.getFilter();
    const int64_t id = InkingRecorder::addInkedPoint(filter);
    // Writing 0 ends the inking. The record must then be exactly true, false: a repeated signal
    // would lengthen the list and fail the comparison.
    filter->writeLock()->setHandleParameter(id, String("inking"), 0.0f);
    EXPECT_EQ(recorder.heard, (std::vector<bool>{true, false}));
}

}  // namespace adjustmentsmodeltest
}  // namespace sorrel
}  // namespace lumo
