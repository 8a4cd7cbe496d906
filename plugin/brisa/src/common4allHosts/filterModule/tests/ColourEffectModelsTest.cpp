#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/ColourEffectModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/tests/ModelRows.h"

namespace lumo {
namespace pluginfilter {
namespace colourmodels {
namespace {

using lumo::filtermodule::FilterModel;
using lumo::filtermodule::ParameterBase;
using String = lumo::filtermodule::String;

using modeltest::maker;

float filterValue(const FilterModel& model, const char* name) {
    const auto filter = model.getFilter()->readLock();
    return filter->parameterValues(filter->parameterIndex(String(name)))[0];
}

// Every model builds over its filter, holds the parameters in its panel's order with the
// filter's ranges, and a slider moved on the model reaches the filter.
TEST(ColourEffectModels, EveryModelMirrorsItsFilter) {
    const struct {
        const char* effect;
        std::function<std::unique_ptr<FilterModel>()> make;
        std::vector<const char*> names;
    } cases[] = {
        {"B/W conversion",
         maker<BWConversionModel>(),
         {"hue", "strength", "brightness", "contrast", "hue_1", "strength_TE", "brightness_TE",
          "hue_2", "strength_DC", "brightness_DC", "contrast_DC", "protect_shadows",
          "protect_hilights", "stylepopup", "method_TE"}},
        {"bi-color filters",
         maker<BiColorFiltersModel>(),
         {"colorSet", "opacity", "blend", "vshift", "rotation", "protect_shadows",
          "protect_hilights"}},
        {"bi-color user",
         maker<BiColorUserModel>(),
         {"opacity", "blend", "vshift", "rotation", "advancedColor_Red", "advancedColor_Green",
          "advancedColor_Blue", "advancedColor_Red2", "advancedColor_Green2", "advancedColor_Blue2",
          "protect_shadows", "protect_hilights"}},
        {"photo stylizer",
         maker<PhotoStylizerModel>(),
         {"strength_V", "brightness_CI", "strength_CS", "warmth_C", "strength_C", "strength_R",
          "protect_shadows", "protect_hilights", "style_V", "style_CI", "style_R", "style_CS",
          "style"}},
        {"color stylizer",
         maker<ColorStylizerModel>(),
         {"contrast", "saturation", "advancedColor_Red", "advancedColor_Green",
          "advancedColor_Blue", "protect_shadows", "protect_hilights"}},
        {"skylight", maker<SkylightModel>(), {"strength_sky"}},
        {"remove color cast", maker<RemoveColorCastModel>(), {"hue", "strength"}},
        {"colorize",
         maker<ColorizeModel>(),
         {"method", "strength", "advancedColor_Red", "advancedColor_Green", "advancedColor_Blue",
          "protect_shadows", "protect_hilights"}},
        {"foliage", maker<FoliageModel>(), {"method", "enhance"}},
        {"indian summer", maker<IndianSummerModel>(), {"method", "enhance"}},
        {"polarization",
         maker<PolarizationModel>(),
         {"rotation", "strength", "protect_shadows", "protect_hilights"}},
        {"brilliance/warmth", maker<BrillianceWarmthModel>(), {"saturation", "warmth", "vibrance"}},
        {"white neutralizer",
         maker<WhiteNeutralizerModel>(),
         {"adjust", "neutralize", "advancedColor_Red", "advancedColor_Green", "advancedColor_Blue",
          "protect_shadows", "protect_hilights"}},
        {"midnight",
         maker<MidnightModel>(),
         {"colorstyle", "blurRadius", "contrast", "brightness", "saturation", "protect_shadows",
          "protect_hilights"}},
        {"monday morning",
         maker<MondayMorningModel>(),
         {"colorstyle", "grain", "brightness_monday", "blurRadius", "saturation", "protect_shadows",
          "protect_hilights"}},
        {"pastel",
         maker<PastelModel>(),
         {"method", "diffusion", "saturation", "contrast", "protect_shadows", "protect_hilights"}},
        {"sunshine",
         maker<SunshineModel>(),
         {"saturation_correction", "cold_color_reduction", "light", "light_intensity", "blurRadius",
          "prefilter", "prefilter_strength", "protect_shadows", "protect_hilights"}},
        {"brilliance/warmth 2",
         maker<BrillianceWarmth2Model>(),
         {"saturation", "warmth", "totalStrength"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        const std::unique_ptr<FilterModel> model = c.make();
        const std::vector<ParameterBase*>& list = model->parameterList();
        ASSERT_EQ(list.size(), c.names.size());
        for (size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(c.names[i]);
            EXPECT_STREQ(list[i]->name().c_str(), c.names[i]);
            EXPECT_FALSE(list[i]->label().empty() && list[i]->uiinfo().entries.empty());
            if (list[i]->uiinfo().entries.empty()) {
                const auto filter = model->getFilter()->readLock();
                const auto* info =
                    filter->parameterInfo(filter->parameterIndex(String(c.names[i])));
                EXPECT_EQ(list[i]->uiinfo().minimum[0], info->minValue[0]);
                EXPECT_EQ(list[i]->uiinfo().maximum[0], info->maxValue[0]);
            }
        }
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->uiinfo().entries.empty()) {
                model->setValue<float>(String(c.names[i]), 0.25f);
                EXPECT_EQ(filterValue(*model, c.names[i]), 0.25f) << c.names[i];
            }
        }
    }
}

// The colour sets' list counts a heading row before each group, so its sets take the values 1
// to 4, 6 to 9 and so on; the style list of B/W Conversion is translated text.
TEST(ColourEffectModels, ChoiceListsNumberTheirEntries) {
    BiColorFiltersModel bicolor;
    const auto& sets = bicolor.parameterList()[0]->uiinfo().entries;
    ASSERT_EQ(sets.size(), 20u);
    int row = -1;
    std::vector<int> values;
    for (const auto& e : sets) {
        row += e.text1.empty() ? 1 : 2;
        values.push_back(row);
    }
    EXPECT_EQ(values, (std::vector<int>{1,  2,  3,  4,  6,  7,  8,  9,  11, 12,
                                        13, 14, 16, 17, 18, 19, 21, 22, 23, 24}));
    EXPECT_STREQ(sets[4].text1.c_str(), "Cool/Warm");
    EXPECT_STREQ(sets[4].text2.c_str(), "BI-PopupCW1");
    bicolor.setValue<int>(String("colorSet"), 21);
    EXPECT_EQ(filterValue(bicolor, "colorSet"), 21.0f);
    BWConversionModel bw;
    const auto& styles = bw.parameterList()[13]->uiinfo().entries;
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_STREQ(styles[1].label.c_str(), "Tonal Enhancer");
    BrillianceWarmth2Model two;
    EXPECT_EQ(two.parameterList()[0]->uiinfo().sliderMinimum, -100.0f);
    EXPECT_EQ(two.parameterList()[0]->uiinfo().sliderMaximum, 100.0f);
    EXPECT_EQ(two.parameterList()[2]->uiinfo().sliderMaximum, 60.0f);
}

}  // namespace
}  // namespace colourmodels
}  // namespace pluginfilter
}  // namespace lumo
