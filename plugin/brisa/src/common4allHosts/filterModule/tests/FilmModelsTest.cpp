#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/BleachBypass3Model.h"
#include "plugin/brisa/src/common4allHosts/filterModule/CrossBalanceModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/CrossProcessingModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/FilmGlimtModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/FilmTypesModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/GrainModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/tests/ModelRows.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BleachBypass3.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossProcessing2.h"

namespace lumo {
namespace pluginfilter {
namespace filmmodelstest {

using lumo::filtermodule::FilterModel;
using lumo::filtermodule::ParameterBase;
using modeltest::expectRows;
using String = lumo::filtermodule::String;

float filterValue(FilterModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

// The entry labels of a list parameter.
std::vector<std::string> entryLabels(FilterModel& model, const char* name) {
    std::vector<std::string> labels;
    for (const auto& entry : model.findParameter(String(name))->uiinfo().entries) {
        labels.push_back(entry.label.c_str());
    }
    return labels;
}

std::vector<std::string> numbers(int count) {
    std::vector<std::string> labels;
    for (int k = 1; k <= count; ++k) {
        labels.push_back(std::to_string(k));
    }
    return labels;
}

TEST(FilmTypesModel, SlidersCaptionsAndIndependence) {
    FilmTypesModel model;
    expectRows(model, {{"brightness", "Brightness", 0, 100, 0},
                       {"contrastslider", "Contrast", 0, 100, 0},
                       {"sensitivityred", "Sensitivity Red", -0.08f, 100, 0},
                       {"sensitivityyellow", "Sensitivity Yellow", 0.15f, 100, 0},
                       {"sensitivitygreen", "Sensitivity Green", -0.11f, 100, 0},
                       {"sensitivitycyan", "Sensitivity Cyan", 0.16f, 100, 0},
                       {"sensitivityblue", "Sensitivity Blue", 0.2f, 100, 0},
                       {"sensitivitymagenta", "Sensitivity Violet", 0.17f, 100, 0},
                       {"saturationred", "Saturation Red", -0.07f, 100, 0},
                       {"saturationyellow", "Saturation Yellow", 0.08f, 100, 0},
                       {"saturationgreen", "Saturation Green", 0.13f, 100, 0},
                       {"saturationcyan", "Saturation Cyan", -0.13f, 100, 0},
                       {"saturationblue", "Saturation Blue", -0.07f, 100, 0},
                       {"saturationmagenta", "Saturation Violet", -0.04f, 100, 0},
                       {"grainSliderStrength", "Grain per pixel", 500, 1, 0},
                       {"grainSliderSoftness", "Grain Hardness", 0, 1, 0},
                       {"protect_shadows", "Shadows", 0, 100, 0},
                       {"protect_hilights", "Highlights", 0, 100, 0}});
    EXPECT_STREQ(model.findParameter(String("sensitivitymagenta"))->leftLabel().c_str(), "Violet");
    EXPECT_STREQ(model.findParameter(String("saturationgreen"))->leftLabel().c_str(), "Green");
    EXPECT_STREQ(model.findParameter(String("grainSliderSoftness"))->leftLabel().c_str(), "Soft");
    EXPECT_STREQ(model.findParameter(String("grainSliderSoftness"))->rightLabel().c_str(), "Hard");
    EXPECT_EQ(model.findParameter(String("graintype")), nullptr);
    FilmTypesModel other;
    model.setValue<float>(String("sensitivityred"), 0.5f);
    EXPECT_EQ(filterValue(model, "sensitivityred"), 0.5f);
    EXPECT_EQ(filterValue(other, "sensitivityred"), -0.08f);
    EXPECT_EQ(filterValue(model, "grainsaturation"), 0.8f);
}

TEST(CrossProcessingModels, PresetListAndSliders) {
    CrossProcessing2Model model;
    expectRows(model, {{"Method", "Method", 2, 100, 0},
                       {"CrossProcessingStrength", "Strength", 0.33f, 100, 0},
                       {"protect_shadows", "Shadows", 0, 100, 0},
                       {"protect_hilights", "Highlights", 0, 100, 0}});
    const auto& entries = model.findParameter(String("Method"))->uiinfo().entries;
    ASSERT_EQ(entries.size(), 19u);
    EXPECT_STREQ(entries[0].label.c_str(), "B01");
    EXPECT_STREQ(entries[0].text1.c_str(), "C41 to E6");
    EXPECT_STREQ(entries[13].label.c_str(), "C01");
    EXPECT_STREQ(entries[13].text1.c_str(), "E6 to C41");
    EXPECT_STREQ(entries[18].text2.c_str(), "E6toC41-Y06");
    model.setValue<float>(String("CrossProcessingStrength"), 0.5f);
    const auto* filter =
        static_cast<lumo::brisa::CrossProcessing2Filter*>(model.getFilter()->unsafeGet());
    EXPECT_EQ(filter->curves()->readLock()->parameterValues(String("strength"))[0], 50.0f);
    model.setValue<int>(String("Method"), 15);
    EXPECT_EQ(filterValue(model, "Method"), 15.0f);

    CrossProcessingModel first;
    expectRows(first, {{"strength", "Strength", 0.8f, 100, 0},
                       {"method", "Method", 0, 100, 0},
                       {"protect_shadows", "Shadows", 0, 100, 0},
                       {"protect_hilights", "Highlights", 0, 100, 0}});
    EXPECT_EQ(entryLabels(first, "method").size(), 20u);
}

TEST(FilmGlimtModels, FadedVintageAndNostalgic) {
    FilmTypesStaleAndFaded2Model faded;
    expectRows(faded, {{"brightness", "Brightness", 40, 100, 100, -100},
                       {"contrast", "Contrast", 50, 100, 100, -100},
                       {"saturation", "Saturation", -20, 100, 100, -100},
                       {"blending", "Haze", 40, 100, 100, 0},
                       {"vigStrength", "Vignette", 33, 100, 50, -40},
                       {"grainSliderStrength", "Grain per pixel", 400, 100, 500, 1},
                       {"strength", "Film Strength", 70, 100, 100, 0},
                       {"lacCurves", "Film Type", 0, 100, 0},
                       {"protect_shadows", "Shadows", 0, 100, 0},
                       {"protect_hilights", "Highlights", 0.2f, 100, 0}});
    EXPECT_EQ(entryLabels(faded, "lacCurves"), numbers(12));
    faded.setValue<int>(String("lacCurves"), 4);
    EXPECT_EQ(filterValue(faded, "lacCurves"), 4.0f);
    EXPECT_EQ(filterValue(faded, "strength"), 70.0f);

    FilmTypesVintageModel vintage;
    expectRows(vintage, {{"saturation", "Saturation", 0.42f, 100, 100, -100},
                         {"warmth", "Warmth", 0.65f, 100, 100, -100},
                         {"vigStrength", "Vignette", 0.6476f, 100, 100, -100},
                         {"brightness", "Brightness", 0, 100, 100, -100},
                         {"grainSliderStrength", "Grain per pixel", 410, 100, 500, 100},
                         {"strength", "Film Strength", 80, 100, 100, 0},
                         {"lacCurves", "Film Type", 1, 100, 0}});
    EXPECT_EQ(entryLabels(vintage, "lacCurves"), numbers(28));
    vintage.setValue<int>(String("lacCurves"), 28);
    EXPECT_EQ(filterValue(vintage, "lacCurves"), 28.0f);

    FilmTypeNostalgicModel nostalgic;
    expectRows(nostalgic, {{"brightness", "Brightness", 0.25f, 100, 0},
                           {"totalStrength", "Perceptual Saturation", 80, 1, 0},
                           {"diffuseStrength", "Glow", 0.4f, 100, 0},
                           {"vigStrength", "Vignette", 10, 100, 100, 0},
                           {"grainSliderStrength", "Grain per pixel", 450, 1, 0},
                           {"strength_f5", "Film Strength", 80, 1, 0},
                           {"lacCurves", "Film Type", 0, 100, 0},
                           {"protect_shadows", "Shadows", 0, 100, 0},
                           {"protect_hilights", "Highlights", 0, 100, 0}});
    EXPECT_EQ(entryLabels(nostalgic, "lacCurves"), numbers(12));
    nostalgic.setValue<int>(String("lacCurves"), 11);
    EXPECT_EQ(filterValue(nostalgic, "lacCurves"), 11.0f);
}

TEST(GrainModels, GrainAndFilmGrain) {
    GrainModel grain;
    expectRows(grain, {{"grainSliderStrength", "Grain per pixel", 500, 1, 0},
                       {"grainSliderSoftness", "Grain Hardness", 0, 1, 0}});
    EXPECT_STREQ(grain.findParameter(String("grainSliderSoftness"))->rightLabel().c_str(), "Hard");
    EXPECT_EQ(grain.findParameter(String("originalWidth")), nullptr);

    FilmGrainModel film;
    expectRows(film, {{"grainSliderStrength", "Grain per pixel", 250, 1, 0},
                      {"grainSliderSoftness", "Harshness", 0, 1, 0},
                      {"contrast", "Film Contrast", 50, 1, 0},
                      {"protect_shadows", "Shadows", 10, 1, 0},
                      {"protect_hilights", "Highlights", 10, 1, 0}});
    EXPECT_EQ(film.findParameter(String("grainSliderStrength"))->uiinfo().defaultValue[0], 450.0f);
    EXPECT_STREQ(film.findParameter(String("grainSliderSoftness"))->leftLabel().c_str(), "Soft");
}

TEST(BleachBypass3Model, SlidersAndProtection) {
    BleachBypass3Model model;
    expectRows(model, {{"brightness", "Brightness", 0, 100, 50, -50},
                       {"saturation", "Saturation", -50, 100, 20, -90},
                       {"contrast", "Contrast", 55, 100, 90, 20},
                       {"strengthFactor", "Local Contrast", 50, 100, 100, 0},
                       {"protect_shadows", "Shadows", 0, 100, 0},
                       {"protect_hilights", "Highlights", 0, 100, 0}});
    model.setValue<float>(String("protect_shadows"), 0.25f);
    const auto* filter =
        static_cast<lumo::brisa::BleachBypass3Filter*>(model.getFilter()->unsafeGet());
    EXPECT_EQ(filter->engine()->readLock()->parameterValues(String("protectShadows"))[0], 25.0f);
}

TEST(CrossBalanceModel, ConversionListAndStrength) {
    CrossBalanceModel model;
    const std::vector<ParameterBase*> list = model.cloneParameterList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list[0]->name().c_str(), "SelectValue");
    EXPECT_STREQ(list[1]->name().c_str(), "CrossBalanceStrength");
    EXPECT_STREQ(list[1]->label().c_str(), "Strength");
    for (ParameterBase* p : list) {
        delete p;
    }
    EXPECT_EQ(model.getValue<int>(String("SelectValue"))->get(), 4);
    EXPECT_EQ(entryLabels(model, "SelectValue"),
              (std::vector<std::string>{"Daylight To Tungsten (1)", "Daylight To Tungsten (2)",
                                        "Daylight To Tungsten (3)", "Tungsten To Daylight (1)",
                                        "Tungsten To Daylight (2)", "Tungsten To Daylight (3)"}));
    EXPECT_EQ(filterValue(model, "selectValue"), 4.0f);
    model.setValue<int>(String("SelectValue"), 1);
    EXPECT_EQ(filterValue(model, "selectValue"), 1.0f);
    EXPECT_EQ(filterValue(model, "CrossBalanceStrength"), 0.7f);
}

}  // namespace filmmodelstest
}  // namespace pluginfilter
}  // namespace lumo
