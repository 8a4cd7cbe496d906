/*
 * Checks the parameters of the tonal contrast model and how its contrast type reaches the engine
 * inside the filter. The list and combo entries are compared first, then the type is changed
 * through the model and the engine's own value is read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/TonalContrast3Model.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/TonalContrast3.h"

namespace lumo {
namespace pluginfilter {
namespace {

using lumo::filtermodule::ParameterBase;
using String = lumo::filtermodule::String;

TEST(TonalContrast3Model, ParametersLabelsAndTypes) {
    TonalContrast3Model model;
    struct Row {
        const char* name;
        const char* label;
        float factor;
    };
    const Row rows[] = {{"strength0_hi", "Highlights", 1},      {"strength0_med", "Midtones", 1},
                        {"strength0_low", "Shadows", 1},        {"saturation", "Saturation", 1},
                        {"TCTypeCombo", "Contrast Type", 100},  {"protect_shadows", "Shadows", 100},
                        {"protect_hilights", "Highlights", 100}};
    std::vector<ParameterBase*> list = model.cloneParameterList();
    // This has to be an ASSERT: the loop indexes the seven rows by the list's size, so a longer
    // list must end the test before it reads past them.
    ASSERT_EQ(list.size(), 7u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_STREQ(list[i]->name().c_str(), rows[i].name);
        EXPECT_STREQ(list[i]->label().c_str(), rows[i].label);
        EXPECT_EQ(list[i]->uiinfo().displayScale, rows[i].factor);
        delete list[i];
    }
    std::vector<std::string> entries;
    for (const auto& e : model.findParameter(String("TCTypeCombo"))->uiinfo().entries) {
        entries.push_back(e.label.c_str());
    }
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Standard", "High Pass", "Fine", "Balanced", "Strong"}));

    const auto& filter =
        static_cast<const brisa::TonalContrast3Filter&>(*model.getFilter()->readLock());
    // Takes a new read lock for each call, so it returns the engine's value after the latest
    // setValue.
    const auto engine = [&](const char* name) {
        return filter.engine()->readLock()->parameterValues(String(name))[0];
    };
    model.setValue<int>(String("TCTypeCombo"), 3);
    EXPECT_EQ(engine("strength1"), 20.0f);
    // Changing the midtones and choosing type 3 again must leave strength1 at 20. Only the move to
    // type 4 takes it to 35.
    model.setValue<float>(String("strength0_med"), 70.0f);
    model.setValue<int>(String("TCTypeCombo"), 3);
    EXPECT_EQ(engine("strength1"), 20.0f);
    model.setValue<int>(String("TCTypeCombo"), 4);
    EXPECT_EQ(engine("strength1"), 35.0f);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
