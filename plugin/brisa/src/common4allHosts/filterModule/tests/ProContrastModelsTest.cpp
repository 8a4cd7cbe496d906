#include <gtest/gtest.h>

#include <vector>

#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/ProContrastModels.h"

namespace lumo {
namespace pluginfilter {
namespace {

using lumo::filtermodule::ParameterBase;
using String = lumo::filtermodule::String;

struct Row {
    const char* name;
    const char* label;
    float value;
    float displayScale;
    float sliderMaximum;
};

void expectRows(lumo::filtermodule::FilterModel& model, const std::vector<Row>& rows) {
    std::vector<ParameterBase*> list = model.cloneParameterList();
    ASSERT_EQ(list.size(), rows.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_STREQ(list[i]->name().c_str(), rows[i].name);
        EXPECT_STREQ(list[i]->label().c_str(), rows[i].label);
        EXPECT_EQ(list[i]->uiinfo().displayScale, rows[i].displayScale) << rows[i].name;
        EXPECT_EQ(list[i]->uiinfo().sliderMaximum, rows[i].sliderMaximum) << rows[i].name;
        const auto filter = model.getFilter()->readLock();
        EXPECT_EQ(filter->parameterValues(String(rows[i].name))[0], rows[i].value) << rows[i].name;
        delete list[i];
    }
}

// The effect starts at 0 everywhere; "Dynamic Contrast" shows 0 to 100 as it is.
TEST(ProContrastOption1Model, ParametersLabelsAndRanges) {
    ProContrastOption1Model model;
    expectRows(model, {{"pro_contrast_fixcolor", "Correct Color Cast", 0, 100, 0},
                       {"pro_contrast_fixbrightness", "Correct Contrast", 0, 100, 0},
                       {"totalStrength", "Dynamic Contrast", 0, 1, 100},
                       {"protect_shadows", "Shadows", 0, 100, 0},
                       {"protect_hilights", "Highlights", 0, 100, 0}});
    model.setValue<float>(String("totalStrength"), 35.0f);
    EXPECT_EQ(model.getFilter()->readLock()->parameterValues(String("totalStrength"))[0], 35.0f);
}

// The internal module shows the correction at its own defaults.
TEST(ProContrastModel, ParametersLabelsAndDefaults) {
    ProContrastModel model;
    expectRows(model, {{"correctColorCast", "Correct Color Cast", 0.5f, 100, 0},
                       {"correctContrast", "Correct Contrast", 0.5f, 100, 0},
                       {"protect_shadows", "Shadows", 0.25f, 100, 0},
                       {"protect_hilights", "Highlights", 0.25f, 100, 0}});
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
