/*
 * Tests the model that stands between the user interface and the filter. Choices and presets set
 * on the model write further model values, and these are passed on to the filter it owns, so the
 * tests change the model and then read back either side. They cover grouping, which parameters are
 * stored, the rows behind the depth, detail and drama choices, presets, resetting and inking.
 * Choices outside their table are expected to log an assertion and leave the earlier values in
 * place.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaHDRStyleMethods.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRModel.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace keldahdr_model_test {

using lumo::kelda::KeldaHDRModel;
using String = KeldaHDRModel::String;
namespace kit = lumo::filtering::kit;
using namespace lumo::kelda::tonemap::testing;

// Copies by length, so comparisons and failure messages use std::string and do not depend on a
// terminating null.
std::string str(const String& s) {
    return std::string(s.data(), s.length());
}

// Each test gets a new model with its own filter. The helpers read one side at a time:
// filterValue() asks the filter, while modelFloat(), modelInt() and curve() ask the model.
class KeldaHDRModelTest : public ::testing::Test {
protected:
    KeldaHDRModel model{kit::toImage(GraphInputs().hdr, 64)};

    // Gives only the first component, so the second value of a curve point has to be read from the
    // filter directly.
    float filterValue(const char* name) {
        return model.getFilter()->readLock()->parameterValues(String(name))[0];
    }
    // The result is used without a check, so the name must exist and hold a float; modelInt()
    // needs an int in the same way.
    float modelFloat(const char* name) { return model.getValue<float>(String(name))->get(); }
    int modelInt(const char* name) { return model.getValue<int>(String(name))->get(); }
    void choose(const char* name, int index) { model.setValue<int>(String(name), index); }
    const lumo::filtering::LevelsAndCurvesData& curve(const char* name) {
        // The cast gives null for a value that is not a curve, so only the lacdata names may be
        // passed.
        return dynamic_cast<lumo::pluginfilter::LacDataValue*>(model.getValue(String(name)))->get();
    }
    // Neutral means a straight line from (0, 0) to (1, 1) without inner nodes. The neutral gamma
    // is stored as 0, not 1.
    bool neutral(const char* name) {
        const auto& c = curve(name);
        return c.nodeCount() == 0 && c.gamma() == 0 && c.lowNode()[0] == 0 && c.lowNode()[1] == 0 &&
               c.highNode()[0] == 1 && c.highNode()[1] == 1;
    }
};

TEST_F(KeldaHDRModelTest, GroupsHoldTheirParametersInOrder) {
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Tone Compression",
         {"strength", "depthRadioButtons", "styleStrength", "detailRadioButtons",
          "dramaRadioButtons"}},
        {"Tonality",
         {"ec", "strengthModifierDark", "strengthModifierBright", "contrast", "blacks", "whites",
          "structureStrength"}},
        {"Color", {"saturation", "temperature", "tint"}},
        {"Vignette", {"vigStrength", "vigShape", "vigSize"}},
        {"Graduated ND", {"gndAlpha0", "gndAlpha1", "gndBlend", "gndVerticalShift", "gndRotation"}},
        {"Debug", {"debug"}},
        {"LSC & Blur",
         {"blurRadiusParam", "lscRadiusParam", "lscHistToTransferFunctionMode", "weightReflum",
          "lscTileChunkDimMinusOne"}},
        {"Structure",
         {"structureRadiusParam", "structureHistToTransferFunctionMode",
          "structureTileChunkDimMinusOne"}},
        {"Sinter",
         {"sinterRadiusParam", "sinterStrength", "lemmingsParam", "sinterTileChunkDimMinusOne"}},
        {"Depth (ULF)",
         {"ulfGradientLengthThreshold", "ulfCrossScaleStrength", "ulfCrossScaleIterations"}},
        {"CP Debug",
         {"cpGlobalStrength", "cpDistanceStrength", "cpLumStrength", "cpChromaStrength"}},
    };
    for (const auto& [group, names] : expected) {
        const auto it = model.groups().find(String(group.c_str()));
        ASSERT_NE(it, model.groups().end()) << group;
        // Names are collected in the order of the group, so a single comparison covers order,
        // missing names and extra ones.
        std::vector<std::string> actual;
        for (const auto* p : it->second) {
            actual.push_back(str(p->name()));
        }
        EXPECT_EQ(actual, names) << group;
    }
    const auto& misc = model.groups().at(String("Misc."));
    // For these two groups only the number of parameters is checked, so a renamed or reordered
    // entry would not be noticed here.
    EXPECT_EQ(misc.size(), 12u);
    EXPECT_EQ(model.groups().at(String("CrossScale")).size(), 11u);

    // Contrast and saturation keep the plain track.
    EXPECT_FALSE(model.findParameter(String("contrast"))->uiinfo().sliderKindFromName);
    EXPECT_TRUE(model.findParameter(String("tint"))->uiinfo().sliderKindFromName);

    std::vector<std::string> panels;
    // The list of panels is alphabetical and holds the internal groups only; Tonality, Color and
    // the other user groups are not in it.
    for (const auto& e : model.findParameter(String("stackedLayoutComboBox"))->uiinfo().entries) {
        panels.push_back(str(e.label));
    }
    EXPECT_EQ(panels, (std::vector<std::string>{"CP Debug", "CrossScale", "Debug", "Depth (ULF)",
                                                "LSC & Blur", "Misc.", "Sinter", "Structure"}));
}

TEST_F(KeldaHDRModelTest, OnlyTheUsersControlsAreStored) {
    for (const char* stored : {"strength", "depthRadioButtons", "styleStrength", "ec", "tint",
                               "vignettePreset", "vignettePreset_intern", "vigShape", "lacPreset",
                               "lacdataB", "gndRotation", "finishingFilterState"}) {
        EXPECT_TRUE(model.findParameter(String(stored))->uiinfo().serializable) << stored;
    }
    // A value that a choice writes need not be stored along with the choice: depthRadioButtons is
    // stored, sinterTileChunkDimMinusOne is not.
    for (const char* internal : {"surreal", "debug", "crossScaleE", "sinterTileChunkDimMinusOne",
                                 "cpLumStrength", "stackedLayoutComboBox"}) {
        EXPECT_FALSE(model.findParameter(String(internal))->uiinfo().serializable) << internal;
    }
}

TEST_F(KeldaHDRModelTest, DepthChoicesWriteTheirRowsAndTheTileSizesReachTheFilter) {
    choose("depthRadioButtons", 3);
    EXPECT_FLOAT_EQ(modelFloat("ulfInfluence"), 1.0f);
    EXPECT_EQ(modelInt("lscTileChunkDimMinusOne"), 2);
    EXPECT_EQ(modelInt("sinterTileChunkDimMinusOne"), 2);
    // The model holds the size minus one, so 2 in the model must arrive in the filter as 3.
    EXPECT_EQ(filterValue("lscTileChunkDim"), 3.0f);
    EXPECT_EQ(filterValue("sinterTileChunkDim"), 3.0f);
    EXPECT_EQ(modelInt("structureTileChunkDimMinusOne"), 0);

    LogCapture log;
    // Index 4 lies past the last depth row. It logs one assertion and the values of row 3 stay.
    choose("depthRadioButtons", 4);
    EXPECT_EQ(log.count("assertion failed"), 1);
    EXPECT_FLOAT_EQ(modelFloat("ulfInfluence"), 1.0f);
}

TEST_F(KeldaHDRModelTest, DetailAndDramaChoicesWriteTheirRowsThenTheStrength) {
    choose("detailRadioButtons", 0);
    // The arguments are the chosen detail 0 with drama 1 and strength 0.5, the defaults of the
    // filter. crossScaleE must end at this calculated strength, while crossScaleA is checked
    // against a fixed 0.7.
    const auto strengths = lumo::kelda::KeldaHDRStyleMethods::styleStrengths(0, 1, 0.5f);
    EXPECT_FLOAT_EQ(modelFloat("crossScaleE"), strengths.first);
    EXPECT_FLOAT_EQ(modelFloat("crossScaleA"), 0.7f);
    EXPECT_EQ(filterValue("detailState"), 0.0f);

    // The order matters: the sinter values below are checked after leaving a row that uses sinter,
    // which choosing row 0 on a new model would not show.
    choose("dramaRadioButtons", 3);  // Dingy, with sinter
    choose("dramaRadioButtons", 0);  // Flat, without
    EXPECT_FLOAT_EQ(modelFloat("blurRadiusParam"), 0.8f);
    EXPECT_FLOAT_EQ(modelFloat("sinterRadiusParam"), 0.25f);
    EXPECT_FLOAT_EQ(modelFloat("sinterStrength"), 0.5f);
    EXPECT_FLOAT_EQ(modelFloat("lemmingsParam"), 0.7f);

    choose("dramaRadioButtons", 6);  // no choice shows it, but it is a row
    EXPECT_FLOAT_EQ(modelFloat("blurRadiusParam"), 0.0f);
    EXPECT_EQ(filterValue("dramaState"), 6.0f);
    LogCapture log;
    choose("dramaRadioButtons", 7);
    // The search is for the text of the failed condition, so renaming dramaSettings or its index
    // breaks this line. The refused index must not reach the filter either, which stays at 6.
    EXPECT_EQ(log.count("index < sizeof(dramaSettings) / sizeof(dramaSettings[0])"), 1);
    EXPECT_EQ(filterValue("dramaState"), 6.0f);

    model.setValue<float>(String("styleStrength"), 0.9f);
    EXPECT_EQ(filterValue("styleStrength"), 0.9f);
    // Moving the style slider must leave alone the 0.7 that came with the detail choice.
    EXPECT_FLOAT_EQ(modelFloat("crossScaleA"), 0.7f);
}

TEST_F(KeldaHDRModelTest, VignettePresetsApplyTheirDocumentOnceEachTime) {
    choose("vignettePreset", 8);  // White Frame 2
    EXPECT_FLOAT_EQ(modelFloat("vigStrength"), 30);
    EXPECT_FLOAT_EQ(modelFloat("vigShape"), 4.25f);
    EXPECT_FLOAT_EQ(modelFloat("vigSize"), 70);
    EXPECT_FLOAT_EQ(modelFloat("vignetteCenterX"), 0.5f);
    EXPECT_EQ(modelInt("vignettePreset_intern"), 8);

    choose("vignettePreset", 2);  // Lens 2
    // This edit by hand shows whether the preset is applied again. Choosing 2 once more is no
    // change and keeps 11; going through 3 makes it a change, and the preset's -8 returns.
    model.setValue<float>(String("vigStrength"), 11);
    choose("vignettePreset", 2);
    EXPECT_FLOAT_EQ(modelFloat("vigStrength"), 11) << "choosing the same preset applied it again";
    choose("vignettePreset", 3);
    choose("vignettePreset", 2);
    EXPECT_FLOAT_EQ(modelFloat("vigStrength"), -8);
}

TEST_F(KeldaHDRModelTest, CurvePresetsSetTheFiveCurvesAndTheFilterFollows) {
    choose("lacPreset", 5);  // Bright Contrast
    EXPECT_FALSE(neutral("lacdataSmartBrightness"));
    EXPECT_EQ(curve("lacdataSmartBrightness").nodeCount(), 3u);
    for (const char* other : {"lacdataRGB", "lacdataR", "lacdataG", "lacdataB"}) {
        EXPECT_TRUE(neutral(other)) << other;
    }
    // The filter counts both end points as well as the inner nodes: 3 + 2 = 5. A neutral curve
    // therefore has 2 points, as checked at the end for lacB.
    EXPECT_EQ(filterValue("lacSmartBrightnessnumPoints"), 5.0f);
    EXPECT_FLOAT_EQ(
        model.getFilter()->readLock()->parameterValues(String("lacSmartBrightnesspoint2"))[1],
        0.972222f);

    // The list's "Vintage 2" holds the curves of the document named "Vintage 3".
    choose("lacPreset", 7);
    EXPECT_EQ(curve("lacdataG").nodeCount(), 1u);
    EXPECT_FLOAT_EQ(curve("lacdataG").node(0)[0], 0.588889f);
    choose("lacPreset", 8);
    EXPECT_FLOAT_EQ(curve("lacdataB").highNode()[1], 0.622222f);

    // Index 0 must clear the curves that the earlier presets left behind, in the model as well as
    // in the filter.
    choose("lacPreset", 0);
    EXPECT_TRUE(neutral("lacdataB"));
    EXPECT_EQ(filterValue("lacBnumPoints"), 2.0f);
}

TEST_F(KeldaHDRModelTest, ResettingFinishingEndsAtTheDefaultsAfterThePresets) {
    choose("vignettePreset", 5);
    choose("lacPreset", 4);
    model.setValue<float>(String("gndBlend"), 20);
    // Finishing takes in parameters that the interface lists under Vignette and Graduated ND, as
    // well as the curves. Putting a preset back to 0 may itself write values, so the defaults have
    // to be what remains at the end.
    model.resetGroup(String("Finishing"));
    EXPECT_EQ(modelInt("vignettePreset"), 0);
    EXPECT_EQ(modelInt("lacPreset"), 0);
    EXPECT_TRUE(neutral("lacdataRGB"));
    const auto* strength = model.findParameter(String("vigStrength"));
    // The parameter description keeps its default as text, so the current value is compared as
    // text too.
    EXPECT_EQ(str(model.getValue(String("vigStrength"))->toString()),
              str(strength->uiinfo().defaultValueAsString));
    EXPECT_EQ(str(model.getValue(String("gndBlend"))->toString()),
              str(model.findParameter(String("gndBlend"))->uiinfo().defaultValueAsString));

    model.setValue<float>(String("gndBlend"), 20);
    // An unknown group name resets nothing, so the 20 set just before remains.
    model.resetGroup(String("Nothing"));
    EXPECT_FLOAT_EQ(modelFloat("gndBlend"), 20);
}

TEST_F(KeldaHDRModelTest, AnInkingPointKeepsVignetteAndCurvesOff) {
    const auto point = model.addControlPoint();
    ASSERT_TRUE(point);
    // A point inks only with both values set. This alone does not switch off the graduated filter,
    // whose parameter is still 1 below.
    point->setParameterValue(String("inking"), 1.0f);
    point->setParameterValue(String("activated"), 1.0f);
    EXPECT_TRUE(model.isInkingActive());
    EXPECT_EQ(filterValue("gndActive"), 1.0f);

    // Switching off takes effect while a point inks, but switching on does not, so gndActive stays
    // 0 after both calls.
    model.setValue<bool>(String("finishingFilterState"), false);
    EXPECT_EQ(filterValue("gndActive"), 0.0f);
    model.setValue<bool>(String("finishingFilterState"), true);
    EXPECT_EQ(filterValue("gndActive"), 0.0f) << "the switch acted while a point inks";

    // Activation must be exactly 1 to count; 0.999 already ends inking.
    point->setParameterValue(String("activated"), 0.999f);
    EXPECT_FALSE(model.isInkingActive());
}

TEST(KeldaHDRModelBuild, EveryNamedParameterExistsInTheFilter) {
    // The capture starts before the model is built, because a wrong parameter name would be
    // reported during construction.
    LogCapture log;
    KeldaHDRModel model(kit::toImage(GraphInputs().hdr, 64));
    EXPECT_EQ(log.count("assertion failed"), 0);
    EXPECT_EQ(log.count("Parameter not found"), 0);
    // Mirrored parameters follow the filter from the first change on.
    model.setValue<float>(String("ec"), 0.25f);
    EXPECT_EQ(model.getFilter()->readLock()->parameterValues(String("ec"))[0], 0.25f);
    // The two coordinates differ, so swapping them would be noticed, and 0.75 is exact in both
    // double and float, which allows EXPECT_EQ.
    model.setVignetteCenter(lumo::math::GenVec<double, 2>(0.25, 0.75));
    EXPECT_EQ(model.getFilter()->readLock()->parameterValues(String("vignetteCenterY"))[0], 0.75f);
}

TEST(KeldaHDRModelTexts, PercentagesOfControlPointSliders) {
    // 12.5 is rounded up to 13. The signed form maps 0 to 1 onto -100 to 100, so 0.5 becomes 2 *
    // 0.5 - 1 = 0.
    EXPECT_EQ(str(KeldaHDRModel::percentText(0.125f)), "13%");
    EXPECT_EQ(str(KeldaHDRModel::signedPercentText(0.5f)), "0%");
    EXPECT_EQ(str(KeldaHDRModel::signedPercentText(0.0f)), "-100%");
    EXPECT_EQ(str(KeldaHDRModel::signedPercentText(1.0f)), "100%");
    LogCapture log;
    // A value outside 0 to 1 logs an assertion but is not clamped, so 1.5 still gives 150%.
    EXPECT_EQ(str(KeldaHDRModel::percentText(1.5f)), "150%");
    EXPECT_EQ(log.count("value >= 0.0 && value <= 1.0"), 1);
}

}  // namespace keldahdr_model_test
