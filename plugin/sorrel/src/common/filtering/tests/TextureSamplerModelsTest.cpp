/*
 * Checks which parameters the texture sampler models expose and what they pass on to their
 * filters. A table gives, for each model, its parameter list, its texture type and some starting
 * values of its filter. One test walks the table with a fresh model per case, reading the starting
 * state before it changes the blend mode and the file name. The other takes the multi-scale model
 * alone and compares its starting choices with its defaults, then resets them and looks at both
 * model and filter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filtermodule/ParameterControlInfo.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerModels.h"

namespace lumo {
namespace sorrel {
namespace samplermodeltest {

using lumo::filtermodule::ComboBoxControlInfo;
using lumo::filtermodule::String;

// Reads the filter, not the model, so a test sees whether a model's setting got through; just the
// first component of the value is taken.
float filterValue(TextureEffectModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

// `parameters` is compared as a whole, so the order counts as well as the names, while `filter` is
// checked pair by pair and need not list every filter value.
struct SamplerCase {
    const char* name;
    std::function<std::unique_ptr<TextureEffectModel>()> make;
    int textureType;
    std::vector<std::string> parameters;
    std::vector<std::pair<const char*, float>> filter;
};

std::vector<SamplerCase> samplers() {
    const std::vector<std::string> head = {
        "TextureFileName",     "TextureType", "TextureConvertToWorkingColorSpace",
        "TextureUseThumbnail", "blendMode_",  "strength"};
    // `head` is captured by reference, which holds because `with` is called only while this
    // function runs. Each call works on a copy, so no case changes another's list.
    auto with = [&head](std::vector<std::string> rest) {
        std::vector<std::string> all = head;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // The models' mode names end in an underscore, the filters' do not. A mode that a model leaves
    // out of its list is still checked in its filter: "repeat" has no "scaleMode_", yet its filter
    // must hold scaleMode 2.
    return {
        {"multi-scale",
         [] { return std::unique_ptr<TextureEffectModel>(new TextureSamplerMultiscaleModel()); },
         1,
         with({"scaleMode_", "scaleFactor", "borderMode_", "angle", "posMode_", "posX", "posY"}),
         {{"scaleMode", 1}, {"borderMode", 1}, {"posMode", 0}, {"blendMode", 0}}},
        {"ignore ratio",
         [] { return std::unique_ptr<TextureEffectModel>(new TextureSamplerIgnoreRatioModel()); },
         5,
         with({}),
         {{"scaleMode", 1}, {"borderMode", 1}}},
        {"repeat",
         [] { return std::unique_ptr<TextureEffectModel>(new TextureSamplerRepeatModel()); },
         2,
         with({"scaleFactor", "angle", "posX", "posY"}),
         {{"scaleMode", 2}, {"borderMode", 2}}},
        {"scale to cover",
         [] { return std::unique_ptr<TextureEffectModel>(new TextureSamplerScaleToCoverModel()); },
         3,
         with({"scaleFactor", "posX", "posY"}),
         {{"scaleMode", 1}, {"borderMode", 1}}},
        {"blend border",
         [] { return std::unique_ptr<TextureEffectModel>(new TextureSamplerBlendBorderModel()); },
         3,
         with({"blendWidth"}),
         {{"strength", 100}}},
    };
}

TEST(TextureSamplerModels, EachModelShowsItsSettingsAndFixesTheRest) {
    for (const SamplerCase& c : samplers()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TextureEffectModel> model = c.make();
        std::vector<std::string> names;
        for (const auto* p : model->parameterList()) {
            names.push_back(p->name().c_str());
        }
        EXPECT_EQ(names, c.parameters);
        EXPECT_EQ(model->getValue<int>(String("TextureType"))->get(), c.textureType);
        EXPECT_EQ(model->textureName().length(), 0u);
        for (const auto& v : c.filter) {
            EXPECT_EQ(filterValue(*model, v.first), v.second) << v.first;
        }
        const auto* blend = dynamic_cast<const ComboBoxControlInfo*>(
            model->findParameter(String("blendMode_"))->controlInfo());
        ASSERT_TRUE(blend);
        // Stops the test here on a wrong count, as items 6 and 17 are read next and 17 is the last
        // index of 18.
        ASSERT_EQ(blend->items.size(), 18u);
        EXPECT_EQ(std::string(blend->items[6].label.c_str()), "relighten");
        EXPECT_EQ(std::string(blend->items[17].label.c_str()), "Flare");
        EXPECT_TRUE(blend->applyOnHighlight);
        // Has to follow the checks of the starting values, since the multi-scale case expects
        // blendMode 0 before this.
        model->setValue<int>(String("blendMode_"), 15);
        EXPECT_EQ(filterValue(*model, "blendMode"), 15.0f);

        model->setValue<String>(String("TextureFileName"), String("grain.jpg"));
        EXPECT_EQ(std::string(model->textureName().c_str()), "grain.jpg");
    }
}

TEST(TextureSamplerModels, MultiscaleChoicesStartAwayFromTheirDefaults) {
    TextureSamplerMultiscaleModel model;
    const struct {
        const char* key;
        int value;
        int defaultIndex;
        size_t entries;
    } choices[] = {{"scaleMode_", 1, 0, 3}, {"borderMode_", 1, 1, 4}, {"posMode_", 0, 1, 5}};
    for (const auto& c : choices) {
        auto* p = model.findParameter(String(c.key));
        ASSERT_TRUE(p) << c.key;
        const auto* info = dynamic_cast<const ComboBoxControlInfo*>(p->controlInfo());
        ASSERT_TRUE(info) << c.key;
        EXPECT_EQ(model.getValue<int>(String(c.key))->get(), c.value) << c.key;
        EXPECT_EQ(info->defaultIndex, c.defaultIndex) << c.key;
        EXPECT_EQ(info->items.size(), c.entries) << c.key;
        // The reset moves scaleMode_ from 1 to 0 and posMode_ from 0 to 1; borderMode_ starts on
        // its default and stays at 1.
        p->resetToDefault();
        EXPECT_EQ(model.getValue<int>(String(c.key))->get(), c.defaultIndex) << c.key;
    }
    // These two rely on the resets in the loop above and show that a reset reaches the filter too.
    EXPECT_EQ(filterValue(model, "posMode"), 1.0f);
    EXPECT_EQ(filterValue(model, "scaleMode"), 0.0f);
    const auto* scale = dynamic_cast<const lumo::filtermodule::SliderControlInfo*>(
        model.findParameter(String("scaleFactor"))->controlInfo());
    ASSERT_TRUE(scale);
    EXPECT_FLOAT_EQ(scale->valueMinimum, 0.01f);
    EXPECT_FLOAT_EQ(scale->valueMaximum, 10.0f);
    EXPECT_EQ(model.getValue<float>(String("scaleFactor"))->get(), 1.0f);
}

}  // namespace samplermodeltest
}  // namespace sorrel
}  // namespace lumo
