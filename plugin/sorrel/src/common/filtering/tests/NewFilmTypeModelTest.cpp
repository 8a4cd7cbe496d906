/*
 * Tests how a chosen film type spreads from NewFilmTypeModel into its filter and back into the
 * model's own parameters. A choice replaces curves, colour values and grain but leaves strength
 * and fade alone, while bad indices and non-finite numbers change nothing. Helpers read the filter
 * under a read lock, one value at a time or all together, so that whole looks can be compared. One
 * test listens to the filter during a change, and another turns on the developer form, where the
 * inner values become parameters too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/ParameterControlInfo.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/sorrel/src/common/filtering/NewFilmTypeModel.h"

namespace lumo {
namespace pluginfilter {
namespace filmtypetest {

using lumo::filtermodule::String;

// Reads from the filter, not from the model's parameter, so a value seen here has made the whole
// way. The float is copied out before the temporary lock ends.
float value(NewFilmTypeModel& model, const char* name, int component = 0) {
    return model.getFilter()->readLock()->parameterValues(String(name))[component];
}

// Every parameter value of the filter, in order.
std::vector<float> allValues(NewFilmTypeModel& model) {
    // One read lock covers the whole loop, so the list cannot mix values from before and after
    // another writer's change.
    const auto filter = model.getFilter()->readLock();
    std::vector<float> out;
    for (int32_t i = 0; i < int32_t(filter->parameterCount()); ++i) {
        const auto* info = filter->parameterInfo(i);
        // A parameter can have several components, such as the x and y of a curve point, and each
        // adds its own entry to the flat list.
        out.insert(out.end(), filter->parameterValues(i),
                   filter->parameterValues(i) + info->components);
    }
    return out;
}

// Presets are chosen by their position in the combo box, counted from 0.
void choose(NewFilmTypeModel& model, int preset) {
    model.setValue<int>(String("filmTypePresets"), preset);
}

TEST(NewFilmTypeModel, ANewModelHoldsAkan1AndTheSliderDefaults) {
    NewFilmTypeModel model;
    std::vector<std::string> names;
    for (const auto* p : model.parameterList()) {
        names.push_back(p->name().c_str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"filmTypePresets", "strength", "fade",
                                               "grainSliderStrength", "grainSliderSoftness"}));
    EXPECT_FALSE(model.hasDeveloperParameters());

    // For the curve points, component 0 is x and component 1 is y. Points 0 and 1 are the two ends
    // of a curve, and the inner nodes follow from point 2 on.
    const struct {
        const char* name;
        int component;
        float expected;
    } filter[] = {{"RGBnumPoints", 0, 4},
                  {"RGBpoint0", 1, 0.976471f},
                  {"RGBpoint1", 1, 0.043137f},
                  {"RGBpoint2", 0, 0.122222f},
                  {"RnumPoints", 0, 5},
                  {"Rpoint2", 0, 0.183333f},
                  {"Rpoint2", 1, 0.0777778f},
                  {"Bpoint4", 1, 0.75f},
                  {"delta_hue_r", 0, 10},
                  {"sat_b", 0, -49},
                  {"lum_mg", 0, -45},
                  {"saturation", 0, 0},
                  {"strength", 0, 50},
                  {"fade", 0, 0},
                  {"grainSliderStrength", 0, 500},
                  {"grainSliderSoftness", 0, 0}};
    for (const auto& c : filter) {
        // The comparison is exact, so the literals must round to the very floats the filter holds.
        EXPECT_EQ(value(model, c.name, c.component), c.expected) << c.name;
    }
    const struct {
        const char* name;
        const char* defaultText;
        const char* label;
        const char* unit;
    } sliders[] = {{"strength", "50", "Strength", "%"},
                   {"fade", "0", "Fade", "%"},
                   {"grainSliderStrength", "500", "Grain per pixel", ""},
                   {"grainSliderSoftness", "0", "Harshness", "%"}};
    for (const auto& s : sliders) {
        const auto* p = model.findParameter(String(s.name));
        ASSERT_TRUE(p);
        EXPECT_EQ(std::string(p->uiinfo().defaultValueAsString.c_str()), s.defaultText);
        EXPECT_EQ(std::string(p->label().c_str()), s.label);
        const auto* info =
            dynamic_cast<const lumo::filtermodule::SliderControlInfo*>(p->controlInfo());
        ASSERT_TRUE(info);
        EXPECT_EQ(std::string(info->unit.c_str()), s.unit);
    }
    // Needs no null check of its own, because the loop above has already stopped the test if the
    // fade control is not a slider.
    const auto* fade = dynamic_cast<const lumo::filtermodule::SliderControlInfo*>(
        model.findParameter(String("fade"))->controlInfo());
    EXPECT_EQ(fade->valueMinimum, -100.0f);
    EXPECT_EQ(std::string(fade->caption.c_str()), "Neutral");
    EXPECT_EQ(std::string(fade->fixedText.c_str()), "Faded");

    const auto* combo = dynamic_cast<const lumo::filtermodule::ComboBoxControlInfo*>(
        model.findParameter(String("filmTypePresets"))->controlInfo());
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->applyOnHighlight);
    // With 57 items the valid choices are 0 to 56. The labels below pin the order, on which a
    // stored index depends.
    ASSERT_EQ(combo->items.size(), 57u);
    EXPECT_EQ(std::string(combo->items[3].label.c_str()), "Bolton 1");
    EXPECT_EQ(std::string(combo->items[27].label.c_str()), "Asai 1");
    EXPECT_EQ(std::string(combo->items[56].label.c_str()), "Kornati 3");
}

TEST(NewFilmTypeModel, AFilmTypeReplacesTheLookButKeepsStrengthAndFade) {
    NewFilmTypeModel model;
    // Both are moved off their defaults of 50 and 0 first, so a reset by the film type would show.
    model.setValue<float>(String("strength"), 80.0f);
    model.setValue<float>(String("fade"), -30.0f);
    choose(model, 30);
    EXPECT_EQ(value(model, "saturation"), -100.0f);
    // A new model starts with five points on the red curve. Here each channel must be down to its
    // two end points, so nothing of the earlier look may remain.
    for (const char* channel : {"R", "G", "B"}) {
        const std::string c(channel);
        EXPECT_EQ(value(model, (c + "numPoints").c_str()), 2.0f);
        EXPECT_EQ(value(model, (c + "point0").c_str(), 1), 1.0f);
        EXPECT_EQ(value(model, (c + "point1").c_str(), 1), 0.0f);
    }
    // The same holds for the eight colour bands, where the starting look has values such as 10 for
    // delta_hue_r and -49 for sat_b.
    for (const char* band : {"r", "or", "ye", "g", "cy", "b", "pu", "mg"}) {
        const std::string b(band);
        EXPECT_EQ(value(model, ("delta_hue_" + b).c_str()), 0.0f);
        EXPECT_EQ(value(model, ("sat_" + b).c_str()), 0.0f);
        EXPECT_EQ(value(model, ("lum_" + b).c_str()), 0.0f);
    }
    EXPECT_EQ(value(model, "grainSliderSoftness"), -100.0f);
    // The film type also writes to the model's own parameter, which keeps the grain slider in step
    // with the filter.
    EXPECT_EQ(model.getValue<float>(String("grainSliderSoftness"))->get(), -100.0f);
    EXPECT_EQ(value(model, "strength"), 80.0f);
    EXPECT_EQ(value(model, "fade"), -30.0f);

    choose(model, 31);
    // This look has an inner node on the combined curve only, so the combined and the channel
    // curves must be set independently.
    EXPECT_EQ(value(model, "RGBnumPoints"), 3.0f);
    EXPECT_EQ(value(model, "RnumPoints"), 2.0f);
}

TEST(NewFilmTypeModel, GrainEditsLastUntilAnotherFilmTypeIsChosen) {
    NewFilmTypeModel model;
    model.setValue<float>(String("grainSliderStrength"), 250.0f);
    // Entry 0 is already chosen in a new model, so this is no change and the edited grain
    // survives.
    choose(model, 0);
    EXPECT_EQ(value(model, "grainSliderStrength"), 250.0f);
    choose(model, 5);
    EXPECT_EQ(value(model, "grainSliderStrength"), 400.0f);
    EXPECT_EQ(model.getValue<float>(String("grainSliderStrength"))->get(), 400.0f);
}

TEST(NewFilmTypeModel, AStoredIndexOutsideTheTableChangesNothing) {
    // 57 is the first index past the end of the table; the others are a negative and a very large
    // one.
    for (int bad : {57, -1, 1 << 30}) {
        NewFilmTypeModel model;
        // Starts from an entry other than the default 0, so that falling back to the first look is
        // not mistaken for leaving things alone.
        choose(model, 12);
        const std::vector<float> before = allValues(model);
        LogCapture log;
        choose(model, bad);
        EXPECT_EQ(log.count("Combobox out of bound", lumo::debug::ERROR), 1) << bad;
        EXPECT_EQ(allValues(model), before) << bad;
    }
}

TEST(NewFilmTypeModel, ANumberThatIsNoneLeavesModelAndFilterAlone) {
    NewFilmTypeModel model;
    const std::vector<float> before = allValues(model);
    model.setValue<float>(String("strength"), std::nanf(""));
    model.setValue<float>(String("grainSliderSoftness"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(model.getValue<float>(String("strength"))->get(), 50.0f);
    // A NaN that got into the filter would fail here as well, since NaN does not compare equal
    // even to itself.
    EXPECT_EQ(allValues(model), before);
}

// A listener of the filter hears of the change once the writer's lock is gone; with one lock
// for the whole look it finds the new look complete at the first notification.
TEST(NewFilmTypeModel, ARenderSeesTheWholeNewLookOrNoneOfIt) {
    NewFilmTypeModel model;
    const lumo::filtering::SharedFilter filter = model.getFilter();
    std::vector<std::vector<float>> seen;
    lumo::util::Connection connection;
    {
        // The lock is needed only to reach the signal and must be gone before the choice below,
        // which has to write to the same filter.
        const auto locked = filter->writeLock();
        connection = locked->parameterChangedSignal().connect(lumo::util::Function1<void, int32_t>(
            [&](int32_t) { seen.push_back(allValues(model)); }));
    }
    choose(model, 30);
    // The listener holds references to local variables and would otherwise go on adding snapshots.
    connection.disconnect();
    // Without a single notification the loop below would pass without checking anything.
    ASSERT_FALSE(seen.empty());
    const std::vector<float> after = allValues(model);
    for (const auto& values : seen) {
        EXPECT_EQ(values, after);
    }
}

TEST(NewFilmTypeModel, TheDeveloperFormShowsEveryInternalValue) {
    // The temporary settings home comes first, so it is in place when the configuration is set up.
    TempSettingsHome home;
    const auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    // The property has to be set before the model is built, which then has 35 parameters instead
    // of 5.
    configuration->setProperty(String("INTERN"), String("showDeveloperOptions"), true, true);
    NewFilmTypeModel model;
    ASSERT_TRUE(model.hasDeveloperParameters());
    ASSERT_EQ(model.parameterList().size(), 35u);
    EXPECT_EQ(std::string(model.parameterList()[5]->name().c_str()), "lacdataRGB");
    EXPECT_EQ(std::string(model.parameterList()[6]->name().c_str()), "lacdataSmartBrightness");
    // Indices 5 to 9 hold the curves. The 24 places from 10 to 33 fit three values (delta_hue, sat
    // and lum) for each of eight bands, and saturation closes the list.
    EXPECT_EQ(std::string(model.parameterList()[10]->name().c_str()), "delta_hue_r");
    EXPECT_EQ(std::string(model.parameterList()[34]->name().c_str()), "saturation");

    // The parameters follow the chosen film type.
    choose(model, 37);
    EXPECT_EQ(model.getValue<float>(String("lum_cy"))->get(), -179.0f);
    const auto* rgb = dynamic_cast<const LacDataValue*>(model.getValue(String("lacdataRGB")));
    ASSERT_TRUE(rgb);
    // Only inner nodes are counted here, not the two ends of the curve.
    EXPECT_EQ(rgb->get().nodeCount(), 2u);
    EXPECT_EQ(rgb->get().node(1)[0], 0.888889f);

    // And an edit of one reaches the filter.
    model.setValue<float>(String("delta_hue_pu"), 12.5f);
    EXPECT_EQ(value(model, "delta_hue_pu"), 12.5f);
    auto* red = dynamic_cast<LacDataValue*>(model.getValue(String("lacdataR")));
    ASSERT_TRUE(red);
    const lumo::filtering::LevelsAndCurvesData::Point node(0.5f, 0.6f);
    red->set(lumo::filtering::LevelsAndCurvesData(lumo::filtering::LevelsAndCurvesData::Point(0, 0),
                                                  lumo::filtering::LevelsAndCurvesData::Point(1, 1),
                                                  &node, 1, 0.0f));
    // One inner node and two ends make three points, and the node lands in point 2 of the filter.
    EXPECT_EQ(value(model, "RnumPoints"), 3.0f);
    EXPECT_EQ(value(model, "Rpoint2", 1), 0.6f);
}

}  // namespace filmtypetest
}  // namespace pluginfilter
}  // namespace lumo
