/*
 * Checks the panel model of LscAndSinterFilter from three sides: the order and entries of its
 * parameters, the way changes reach the engine, and how sliders display their values. Changes are
 * made through the model's setValue and read back from the engine by the engine's own parameter
 * names, which for some choices differ from the panel's. Besides single values, one test watches
 * which inner filter delivers the engine's result. Each test builds its own model, so the start
 * values are those of a fresh one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/LscAndSinterModel.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"

namespace lumo {
namespace pluginfilter {
namespace {

using lumo::filtermodule::ParameterBase;
using String = lumo::filtermodule::String;

// Takes the engine's name for a parameter, not the panel's: the choice "selectedChannel0_" is read
// here as "selectedChannel0". It also reaches values such as "histogramWidth" that are absent from
// the panel's list.
float engineValue(const LscAndSinterModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

// Copies the labels into std::string, so that whole lists can be compared by content and not by
// pointer.
std::vector<std::string> entryLabels(const ParameterBase& p) {
    std::vector<std::string> labels;
    for (const auto& entry : p.uiinfo().entries) {
        labels.push_back(entry.label.c_str());
    }
    return labels;
}

// The panel's order, which is that of stored settings.
TEST(LscAndSinterModel, ParametersInPanelOrder) {
    LscAndSinterModel model;
    std::vector<std::string> names;
    // The list holds copies that belong to the caller, so each is deleted here. Its name is copied
    // first, because the text can't be relied on once the parameter is gone.
    for (ParameterBase* p : model.cloneParameterList()) {
        names.push_back(p->name().c_str());
        delete p;
    }
    const std::vector<std::string> expected = {"sinterStrucLscMode0_",
                                               "sinterStrucLscMode1_",
                                               "tileSizeLevel0",
                                               "tileSizeLevel1",
                                               "selectedChannel0_",
                                               "selectedChannel1_",
                                               "sigma20",
                                               "sigma21",
                                               "lemmingType0",
                                               "lemmingType1",
                                               "maxDeriv0",
                                               "maxDeriv1",
                                               "strength0",
                                               "strength0_hi",
                                               "strength0_med",
                                               "strength0_low",
                                               "strength1",
                                               "strength1_hi",
                                               "strength1_med",
                                               "strength1_low",
                                               "strengthFactor",
                                               "totalStrength",
                                               "brightness",
                                               "contrast",
                                               "saturation",
                                               "csStrength",
                                               "deltaT",
                                               "numberOfTimesteps",
                                               "modifier_A",
                                               "modifier_B",
                                               "modifier_C",
                                               "modifier_D",
                                               "protectShadows",
                                               "protectHighlights",
                                               "boostShadows",
                                               "boostHighlights"};
    // One comparison covers names, order and count, so a parameter that is added, removed or moved
    // makes it fail.
    EXPECT_EQ(names, expected);
    // The sizes are not sorted: "0.01" and "0.005" follow "0.2". Tile sizes are written by
    // position, as the next test shows for level 0, so sorting the labels would give stored
    // numbers another meaning.
    EXPECT_EQ(entryLabels(*model.findParameter(String("tileSizeLevel1"))),
              (std::vector<std::string>{"0.02", "0.05", "0.1", "0.2", "0.01", "0.005"}));
    EXPECT_EQ(entryLabels(*model.findParameter(String("selectedChannel0_"))),
              (std::vector<std::string>{"Lum", "Cr", "Cb", "Sat"}));
    EXPECT_EQ(entryLabels(*model.findParameter(String("sinterStrucLscMode1_"))).back(),
              "Structure split");
    EXPECT_EQ(entryLabels(*model.findParameter(String("lemmingType0"))),
              (std::vector<std::string>{"Limiter", "Hikey", "Lowkey"}));
}

// Choices write the engine (modes and channels one past their position); the engine reads 64
// bins and starts without the gradient fix, which a time step brings in.
TEST(LscAndSinterModel, ChoicesAndSlidersDriveTheEngine) {
    LscAndSinterModel model;
    // The reference is taken once and used again after the changes below, so the test relies on
    // the model keeping the same filter object. The cast is unchecked and needs that object to be
    // an LscAndSinterFilter.
    const auto& engine = static_cast<const LscAndSinterFilter&>(*model.getFilter()->readLock());
    EXPECT_EQ(engineValue(model, "histogramWidth"), 64.0f);
    EXPECT_EQ(engineValue(model, "deltaT"), 0.0f);
    // With deltaT at 0 the result comes straight from the mix.
    EXPECT_EQ(engine.resultFilter(), engine.mix());

    // The trailing underscore marks the panel's side of the pair: position 6 is set there, and the
    // engine's parameter without the underscore must read 7.
    model.setValue<int>(String("sinterStrucLscMode1_"), 6);
    EXPECT_EQ(engineValue(model, "sinterStrucLscMode1"), 7.0f);
    // "Sat" is the fourth channel, at position 3, and becomes 4 in the engine.
    model.setValue<int>(String("selectedChannel0_"), 3);
    EXPECT_EQ(engineValue(model, "selectedChannel0"), 4.0f);
    // Tile sizes and lemming types have the same name on both sides and pass their position on
    // unchanged.
    model.setValue<int>(String("tileSizeLevel0"), 5);
    EXPECT_EQ(engineValue(model, "tileSizeLevel0"), 5.0f);
    model.setValue<int>(String("lemmingType1"), 2);
    EXPECT_EQ(engineValue(model, "lemmingType1"), 2.0f);
    // Any later picture depends on this switch: once deltaT is above 0, here 10, the result must
    // come from the gradient fix, with no further call needed in between.
    model.setValue<float>(String("deltaT"), 10.0f);
    EXPECT_EQ(engine.resultFilter(), engine.gradientFix());
}

// Samples a few sliders instead of all of them, covering both factors and both numbers of decimals
// that the rows expect.
TEST(LscAndSinterModel, SlidersShowTheEngineValues) {
    LscAndSinterModel model;
    struct Display {
        const char* name;
        const char* label;
        // What the value is multiplied by for display: with 100 and no decimals, 0.5 appears as
        // 50, while a factor of 1 shows the engine's number itself.
        float factor;
        int decimals;
    };
    const Display rows[] = {{"csStrength", "CS Strength", 100, 0},
                            {"strengthFactor", "STR Factor", 1, 0},
                            {"modifier_A", "Modifier A", 1, 2},
                            {"sigma20", "Sigma^2 0", 1, 0},
                            {"boostHighlights", "Boost Highlights", 1, 0}};
    for (const Display& d : rows) {
        SCOPED_TRACE(d.name);
        const ParameterBase* p = model.findParameter(String(d.name));
        // The pointer is used right below, so an unknown name must end the test.
        ASSERT_TRUE(p);
        EXPECT_STREQ(p->label().c_str(), d.label);
        EXPECT_EQ(p->uiinfo().displayScale, d.factor);
        EXPECT_EQ(p->uiinfo().decimals, d.decimals);
    }
    // The modifiers are bare numbers, so no unit may follow the value.
    EXPECT_STREQ(model.findParameter(String("modifier_B"))->uiinfo().unit.c_str(), "");
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
