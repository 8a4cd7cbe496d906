#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/BringOutDetailsModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/DarkContrastsModel.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BringOutDetailsFilter.h"

namespace lumo {
namespace pluginfilter {
namespace {

using lumo::filtermodule::ParameterBase;
using String = lumo::filtermodule::String;

TEST(BringOutDetailsModel, ParametersLabelsAndRanges) {
    BringOutDetailsModel model;
    struct Row {
        const char* name;
        const char* label;
        float minimum;
        float maximum;
    };
    const Row rows[] = {
        {"strengthFactor", "Detail Extractor", 0, 85}, {"contrast", "Contrast", -50, 100},
        {"saturation", "Saturation", -50, 100},        {"DiameterComboBox", "Effect Radius", 0, 0},
        {"protect_shadows", "Shadows", 0, 0},          {"protect_hilights", "Highlights", 0, 0}};
    std::vector<ParameterBase*> list = model.cloneParameterList();
    ASSERT_EQ(list.size(), 6u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_STREQ(list[i]->name().c_str(), rows[i].name);
        EXPECT_STREQ(list[i]->label().c_str(), rows[i].label);
        EXPECT_EQ(list[i]->uiinfo().sliderMinimum, rows[i].minimum);
        EXPECT_EQ(list[i]->uiinfo().sliderMaximum, rows[i].maximum);
        delete list[i];
    }
    std::vector<std::string> entries;
    for (const auto& e : model.findParameter(String("DiameterComboBox"))->uiinfo().entries) {
        entries.push_back(e.label.c_str());
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"Fine", "Normal", "Large"}));
    model.setValue<int>(String("DiameterComboBox"), 2);
    const auto& filter =
        static_cast<const brisa::BringOutDetailsFilter&>(*model.getFilter()->readLock());
    EXPECT_EQ(filter.engine()->readLock()->parameterValues(String("tileSizeLevel1"))[0], 2.0f);
}

TEST(DarkContrastsModel, ParametersLabelsAndRanges) {
    DarkContrastsModel model;
    struct Row {
        const char* name;
        const char* label;
        float minimum;
        float maximum;
        float value;
    };
    const Row rows[] = {{"strengthFactor", "Dark Detail Extractor", 0, 100, 80},
                        {"brightness", "Brightness", -100, 50, -40},
                        {"contrast", "Contrast", -100, 50, -40},
                        {"saturation", "Saturation", -100, 50, -40},
                        {"protect_shadows", "Shadows", 0, 0, 1},
                        {"protect_hilights", "Highlights", 0, 0, 1}};
    std::vector<ParameterBase*> list = model.cloneParameterList();
    ASSERT_EQ(list.size(), 6u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_STREQ(list[i]->name().c_str(), rows[i].name);
        EXPECT_STREQ(list[i]->label().c_str(), rows[i].label);
        EXPECT_EQ(list[i]->uiinfo().sliderMinimum, rows[i].minimum);
        EXPECT_EQ(list[i]->uiinfo().sliderMaximum, rows[i].maximum);
        EXPECT_EQ(model.getValue<float>(String(rows[i].name))->get(), rows[i].value);
        delete list[i];
    }
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
