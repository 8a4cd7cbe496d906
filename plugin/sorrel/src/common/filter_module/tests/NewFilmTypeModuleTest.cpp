/*
 * Exercises the film type module: its catalogue of presets, the standard and developer panels,
 * random variation and the curve bindings. Each test calls make() itself, because some settings
 * must be in place before the module exists, and then build() when it needs widgets. Preset
 * numbers do not follow the order of the grid, so the tests check the mapping between the two by
 * example. The developer option takes effect at two moments, at creation for the curves and at
 * build time for the form of the panel, and the last two tests cover both orders.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/sorrel/src/common/filter_module/new_film_type_module.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/gui/texture_select_view.h"

namespace film_module_test {

namespace {

using lumo::filtering::LevelsAndCurvesData;
using lumo::sorrel::NewFilmTypeModule;
using lumo::sorrel::TextureSelectView;

// Unlike a fixture that creates its module in SetUp(), this one starts empty. The helpers below
// dereference `created`, so make() has to come first in every test.
class FilmTypeTest : public FilmModuleTest {
protected:
    // Widgets bound to the module's parameters are destroyed before the module itself.
    void TearDown() override {
        panel.reset();
        created = {};
        FilmModuleTest::TearDown();
    }
    NewFilmTypeModule& make() {
        created = lumo::sorrel::createNewFilmTypeModule(L("NewFilmType"));
        return static_cast<NewFilmTypeModule&>(*created);
    }
    // The module has no on-image controls, which is checked on every build. When called again, the
    // old panel stays alive until the new one is complete, so for a moment two panels share one
    // module.
    lumo::gui::Widget* build() {
        OrlenFilterModule::UserInterface ui = module().createUserInterface();
        EXPECT_TRUE(ui.controls.empty());
        panel.reset(ui.panel);
        return panel.get();
    }
    NewFilmTypeModule& module() { return static_cast<NewFilmTypeModule&>(*created); }
    int preset() { return module().model()->getValue<int>(L("filmTypePresets"))->get(); }
    // Names come in the order in which the widget tree is walked, which lets tests check the
    // sequence as well as the content.
    std::vector<std::string> sliderNames() {
        std::vector<std::string> names;
        for (auto* s : descendants<lumo::filtermodule::detail::LabeledSlider>(panel.get())) {
            names.push_back(str(s->parameter()->name()));
        }
        return names;
    }

    Ptr created;
    std::unique_ptr<lumo::gui::Widget> panel;
};

TEST_F(FilmTypeTest, TheGridShowsTheCatalogueInListOrderUnderItsFilmTypes) {
    const std::vector<String> icons = lumo::sorrel::filmTypeSelectorIcons();
    // 19 film types with three icons each make 57. The check must stop the test, as the fixed
    // indices below would otherwise run past the end.
    ASSERT_EQ(icons.size(), 57u);
    EXPECT_EQ(str(icons[0]), "filmtype__1");
    EXPECT_EQ(str(icons[3]), "filmtype__10");
    // The names are compared with their case, and the two neighbours do differ in their first
    // letter.
    EXPECT_EQ(str(icons[30]), "filmtype_Snowdonia_1");
    EXPECT_EQ(str(icons[31]), "filmtype_snowdonia_2");
    const auto types = lumo::sorrel::filmTypeSelectorTypes();
    ASSERT_EQ(types.size(), 19u);
    for (const auto& t : types) {
        EXPECT_EQ(t.count, 3);
    }
    // Type n starts at icon 3 * n. Type 3 therefore begins at icon 9, right after the nine icons
    // of the Warm group, and type 9 is the last one of Subtle.
    EXPECT_EQ(str(types[0].text), "Akan");
    EXPECT_EQ(str(types[3].text), "Glacier");
    EXPECT_EQ(str(types[9].text), "Asai");

    std::vector<std::pair<std::string, uint64_t>> groups;
    for (const auto& g : make().presetGroups()) {
        groups.emplace_back(str(g.caption), g.count);
    }
    // The counts add up to the whole catalogue, 9 + 9 + 12 + 15 + 12 = 57, so no icon is left
    // without a group.
    EXPECT_EQ(
        groups,
        (std::vector<std::pair<std::string, uint64_t>>{
            {"Warm", 9}, {"Cool", 9}, {"Subtle", 12}, {"B&W neutral", 15}, {"B&W toned", 12}}));
}

TEST_F(FilmTypeTest, TheStandardPanelIsTheGridAboveTheFourSliders) {
    make();
    recordUndo(module());
    build();
    const auto grids = descendants<TextureSelectView>(panel.get());
    ASSERT_EQ(grids.size(), 1u);
    // One list view for each of the five preset groups.
    EXPECT_EQ(grids[0]->listViews().size(), 5u);
    EXPECT_EQ(sliderNames(), (std::vector<std::string>{"fade", "strength", "grainSliderStrength",
                                                       "grainSliderSoftness"}));
    EXPECT_TRUE(descendants<lumo::guiext::LevelAndCurvesWidget>(panel.get()).empty());

    // The Cool group's first icon is Glacier 1, preset 15: one step under the module's name.
    const size_t before = history().numCommands();
    grids[0]->listViews()[1]->selectIndex(0);
    // The icon is number 9 of the grid but stands for preset 15, so a selection that passed on the
    // grid position would fail here.
    EXPECT_EQ(preset(), 15);
    ASSERT_EQ(history().numCommands(), before + 1);
    EXPECT_EQ(str(history().commandAt(before)->description()), "FILM TYPE\tFilm Type\tGlacier 1");
}

TEST_F(FilmTypeTest, VariationPicksAFilmTypeOfTheCurrentGroupOnlyWhenAsked) {
    make();
    const auto range = [](int from, int to) {
        std::set<int> s;
        for (int i = from; i <= to; ++i) {
            s.insert(i);
        }
        return s;
    };
    // A group need not be one run of numbers. Subtle consists of 21 to 26, 12 to 14 and 3 to 5,
    // twelve presets in all, and 3 belongs to it although 0 to 2 are in the first case's group.
    std::set<int> subtle = range(21, 26);
    for (int p : {12, 13, 14, 3, 4, 5}) {
        subtle.insert(p);
    }
    const struct {
        int start;
        std::set<int> group;
    } cases[] = {{1, {0, 1, 2, 9, 10, 11, 18, 19, 20}}, {3, subtle}, {56, range(45, 56)}};
    for (const auto& c : cases) {
        std::set<int> picked;
        for (int run = 0; run < 60; ++run) {
            // Put back before every run, so that each pick is made from the same start and not
            // from the pick before it.
            module().model()->setValue<int>(L("filmTypePresets"), c.start);
            module().randomize(true, 0.2f);
            picked.insert(preset());
        }
        for (int p : picked) {
            EXPECT_EQ(c.group.count(p), 1u) << p << " from " << c.start;
        }
        // A film type has three presets, so more than three different picks show that the choice
        // reaches beyond a single type.
        EXPECT_GT(picked.size(), 3u) << c.start;
    }

    module().model()->setValue<int>(L("filmTypePresets"), 7);
    // Even the largest amount must leave the preset alone when the first argument is false.
    for (float amount : {0.05f, 0.2f, 1.0f}) {
        module().randomize(false, amount);
        EXPECT_EQ(preset(), 7);
    }
}

TEST_F(FilmTypeTest, AStoredFilmTypeOutsideTheCatalogueIsLeftAloneAndShownUnselected) {
    make();
    build();
    const auto grids = descendants<TextureSelectView>(panel.get());
    ASSERT_EQ(grids.size(), 1u);
    LogCapture log;
    module().model()->setValue<int>(L("filmTypePresets"), 80);
    // Read back instead of assuming 80, so the test only asks that the variation leaves whatever
    // the model holds.
    const int stored = preset();
    for (const auto& grid : grids[0]->listViews()) {
        EXPECT_EQ(grid->selectedIndex(), -1);
    }
    const float strength = module().model()->getValue<float>(L("strength"))->get();
    // Strength has to differ from its start in at least one of five runs. Without this, a
    // randomize() that gave up on an unknown preset would pass as well.
    bool varied = false;
    for (int run = 0; run < 5; ++run) {
        module().randomize(true, 0.2f);
        EXPECT_EQ(preset(), stored);
        varied = varied || module().model()->getValue<float>(L("strength"))->get() != strength;
    }
    EXPECT_TRUE(varied);
}

TEST_F(FilmTypeTest, OneSeedReplaysOneVariation) {
    make();
    // The second call begins where the first one stopped, so the preset and the strength are set
    // back before seeding. The seed comes last, right before the three runs that draw from it.
    const auto vary = [&] {
        module().model()->setValue<int>(L("filmTypePresets"), 40);
        module().model()->setValue<float>(L("strength"), 50.0f);
        lumo::sorrel::ModuleRandom::seed(77);
        std::vector<std::string> values;
        for (int run = 0; run < 3; ++run) {
            module().randomize(true, 0.2f);
        }
        for (auto* p : module().model()->parameterList()) {
            values.push_back(str(p->value()->toString()));
        }
        return values;
    };
    EXPECT_EQ(vary(), vary());
}

TEST_F(FilmTypeTest, TheDeveloperPanelBindsTheFiveCurvesBothWaysOnce) {
    // The option is on before make() here, which is what gives the module its curves.
    TempSettingsHome home;
    const auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    configuration->setProperty(L("INTERN"), L("showDeveloperOptions"), true, true);
    make();
    build();
    build();
    // Five curves with one binding in each direction make 10. Since build() ran twice, bindings
    // added per panel would have given 20.
    EXPECT_EQ(module().bindingCount(), 10u);
    EXPECT_TRUE(descendants<TextureSelectView>(panel.get()).empty());
    const auto editors = descendants<lumo::guiext::LevelAndCurvesWidget>(panel.get());
    ASSERT_EQ(editors.size(), 1u);
    for (int c = 0; c < 5; ++c) {
        // Compares addresses: the editor must work on the module's own curve sets and not on
        // copies.
        EXPECT_EQ(editors[0]->data(c).get(), module().curveSet(c).get()) << c;
    }

    const std::vector<std::string> names = sliderNames();
    // Guards the begin() + 4 below, which would be invalid on a shorter list.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"fade", "strength", "grainSliderStrength",
                                        "grainSliderSoftness"}));
    // The curves and the preset must not turn up as sliders, neither among the first four nor
    // among those added after them.
    for (const char* excluded : {"lacdataRGB", "lacdataR", "lacdataG", "lacdataB",
                                 "lacdataSmartBrightness", "filmTypePresets"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), excluded), 0) << excluded;
    }
    // The search starts after the standard sliders, so it finds only a second slider for the same
    // parameter.
    EXPECT_EQ(std::count(names.begin() + 4, names.end(), "fade"), 0);

    // A change of the green curve reaches the green set alone and comes back as no change.
    std::vector<int> changes(5, 0);
    for (int c = 0; c < 5; ++c) {
        // The index is captured by value, as it changes with the loop, while the counters are
        // shared by reference.
        module().curveSet(c)->changed().connect([&changes, c] { ++changes[c]; });
    }
    auto* green =
        dynamic_cast<lumo::pluginfilter::LacDataValue*>(module().model()->getValue(L("lacdataG")));
    ASSERT_NE(green, nullptr);
    int greenChanges = 0;
    green->changed().connect([&] { ++greenChanges; });
    const LevelsAndCurvesData::Point node(0.4f, 0.7f);
    green->set(LevelsAndCurvesData(LevelsAndCurvesData::Point(0, 0),
                                   LevelsAndCurvesData::Point(1, 1), &node, 1, 0.0f));
    // Exactly one: if the curve set wrote its new content back to the parameter as a change, the
    // count would be higher.
    EXPECT_EQ(greenChanges, 1);
    // The green curve is set 3, which is not its place in the list of names above. The set may
    // signal more than once, but the other four must stay silent.
    EXPECT_GT(changes[3], 0);
    EXPECT_EQ(changes[0] + changes[1] + changes[2] + changes[4], 0);
    EXPECT_EQ(module().curveSet(3)->nodeCount(), green->get().nodeCount());

    // Any press in the editor ends in the name of the blue curve.
    std::vector<std::string> ended;
    // A commit without a parameter is recorded as an empty name, so it would show up in the
    // comparison instead of being lost.
    module().model()->changeCommitted.connect(
        [&](lumo::filtermodule::ParameterBase* p) { ended.push_back(p ? str(p->name()) : ""); });
    editors[0]->setChannel(2);
    const lumo::math::GenVec<int, 2> at(10, 10);
    editors[0]->onMouseDown(lumo::gui::MouseButtonEvent(at, 0, lumo::gui::MbLeft, 1));
    editors[0]->onMouseUp(lumo::gui::MouseButtonEvent(at, 0, lumo::gui::MbLeft, 1));
    // One entry in total: press and release together commit once.
    EXPECT_EQ(ended, std::vector<std::string>{"lacdataB"});
}

TEST_F(FilmTypeTest, DeveloperOptionsSwitchedOnLaterLeaveTheMissingCurvesOut) {
    // Created while the option is still at its default, in contrast to the test before.
    make();
    TempSettingsHome home;
    const auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    configuration->setProperty(L("INTERN"), L("showDeveloperOptions"), true, true);
    build();
    const auto editors = descendants<lumo::guiext::LevelAndCurvesWidget>(panel.get());
    ASSERT_EQ(editors.size(), 1u);
    // The later build() neither adds bindings nor creates curve sets, so the editor appears with
    // its five channels empty. The panel must come through that without data.
    EXPECT_EQ(module().bindingCount(), 0u);
    for (int c = 0; c < 5; ++c) {
        EXPECT_FALSE(editors[0]->data(c)) << c;
    }
    // The extra developer sliders are missing too, leaving the four standard ones.
    EXPECT_EQ(sliderNames().size(), 4u);
}

}  // namespace

}  // namespace film_module_test
