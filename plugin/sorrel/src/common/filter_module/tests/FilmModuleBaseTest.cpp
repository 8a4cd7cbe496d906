/*
 * Tests the logic that film modules inherit from their base: naming, reset with undo, random
 * variation, inking and the control point section. Variation is checked on a bare module with
 * hand-made parameters and a scripted random source, so that expected values can be worked out
 * exactly. Reset, inking and the section need control points and panels and use the real global
 * adjustments module. The random source is set through static functions of ModuleRandom, so each
 * variation test sets or seeds its own before drawing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"
#include "gui/widgets/Button.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/sorrel/src/common/filter_module/global_adjustments_module.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filtering/DiscreteSliderControlInfo.h"

namespace film_module_test {

using lumo::filtermodule::FloatParameter;
using lumo::filtermodule::IntParameter;
using lumo::filtermodule::SliderControlInfo;

namespace {

// Equal bounds are allowed and give a slider with no room to vary, which one test relies on.
FloatParameter* baseSlider(const char* name, float min, float max, float value) {
    auto* info = new SliderControlInfo;
    info->valueMinimum = min;
    info->valueMaximum = max;
    return new FloatParameter(L(name), info, value);
}

// The type of `info` matters more than the value: integer variation chooses its range by the kind
// of control.
IntParameter* baseInt(const char* name, lumo::filtermodule::ParameterControlInfo* info, int v) {
    return new IntParameter(L(name), info, v);
}

// A module over a model of hand-made parameters, for the base's own logic.
class PlainFilmModule : public OrlenFilterModule {
public:
    // Initialises with the id first, then installs an empty model with no filter behind it, so a
    // test's parameters are the ones it adds itself.
    explicit PlainFilmModule(const char* id) {
        initialize(L(id));
        setModel(lumo::util::SharedPtr<lumo::filtermodule::FilterModel>(
            new lumo::filtermodule::FilterModel(lumo::filtering::SharedFilter(), false)));
    }
    lumo::filtermodule::FilterModel& m() { return *model(); }
};

// Answers the given draws in turn, then the last one again.
lumo::sorrel::ModuleRandom::Source draws(std::vector<uint32_t> values) {
    // The position is shared, so copies of the returned function go on from the same place.
    // draws({1, 2}) answers 1, 2, 2 and so on. The list must not be empty, as size() - 1 would
    // wrap round.
    auto next = std::make_shared<size_t>(0);
    return [values, next] {
        const uint32_t v = values[std::min(*next, values.size() - 1)];
        ++*next;
        return v;
    };
}

}  // namespace

// An id unknown to the catalogue still initialises the module and is kept as its identifier; only
// the display name falls back.
TEST_F(FilmModuleTest, TakesItsDisplayNameFromTheCatalogueOrCallsItselfFilter) {
    const struct {
        const char* id;
        const char* display;
    } cases[] = {{"OrlenGlobalAdjustments", "Basic Adjustments"},
                 {"OrlenLensDistortion", "Lens Distortion"},
                 {"NoSuchModule", "Filter"}};
    for (const auto& c : cases) {
        PlainFilmModule module(c.id);
        EXPECT_TRUE(module.isInitialized());
        EXPECT_EQ(str(module.name().identifier), c.id);
        EXPECT_EQ(str(module.name().displayName), c.display);
    }
}

TEST_F(FilmModuleTest, ResetIsOneUndoStepOverParametersAndControlPoints) {
    const Ptr created = lumo::sorrel::createGlobalAdjustmentsModule(L("OrlenGlobalAdjustments"));
    auto& module = static_cast<OrlenFilterModule&>(*created);
    recordUndo(module);
    auto* points = module.model().get();
    for (int i = 0; i < 3; ++i) {
        points->addControlPoint();
    }
    // The new values are offsets from the current ones, so the test does not depend on what the
    // defaults are, only on their being left.
    module.model()->setValue<float>(L("brightness"), value(module, "brightness") + 0.25f);
    module.model()->setValue<float>(L("contrast"), value(module, "contrast") - 0.125f);
    const float brightness = value(module, "brightness");
    const float contrast = value(module, "contrast");
    // Doubles as the index of the next command, which is how the reset's own entry is found below.
    const size_t before = history().numCommands();

    module.reset();
    EXPECT_EQ(points->numControlPoints(), 0);
    EXPECT_NE(value(module, "brightness"), brightness);
    ASSERT_EQ(history().numCommands(), before + 1);
    EXPECT_EQ(str(history().commandAt(before)->description()), "BASIC ADJUSTMENTS\tReset");

    // A single undo must bring back the three points and both slider values together.
    history().undo();
    EXPECT_EQ(points->numControlPoints(), 3);
    EXPECT_EQ(value(module, "brightness"), brightness);
    EXPECT_EQ(value(module, "contrast"), contrast);

    // A reset that changes nothing leaves no step.
    module.reset();
    // The reset just before had the undone edits to clear, so it may add a step. The count is
    // taken after it, and the next reset starts from defaults.
    const size_t afterReset = history().numCommands();
    module.reset();
    EXPECT_EQ(history().numCommands(), afterReset);
    EXPECT_EQ(points->numControlPoints(), 0);
}

TEST_F(FilmModuleTest, FloatVariationDrawsFromAWindowShiftedInsideTheRange) {
    // The lowest and highest draws give the ends of the window.
    const struct {
        // The window reaches amount times the range to either side of the value and is moved, not
        // cut, at a bound. For 95 with 0.2 it would be 75 to 115, so it shifts down by 15 to 60 to
        // 100. For 2 with 0.05 it would be -3 to 7 and becomes 0 to 10.
        float amount;
        float value;
        float lo;
        float hi;
    } cases[] = {{0.05f, 0, 0, 10},   {0.05f, 100, 90, 100}, {0.05f, 50, 45, 55},
                 {0.2f, 0, 0, 40},    {0.2f, 100, 60, 100},  {0.2f, 50, 30, 70},
                 {0.2f, 95, 60, 100}, {0.05f, 2, 0, 10}};
    for (const auto& c : cases) {
        // 0x7fffffff is the largest draw, 0 the smallest. Each draw gets a fresh module, since the
        // first would move the value that the second window is centred on.
        for (const uint32_t r : {0u, 0x7fffffffu}) {
            PlainFilmModule module("OrlenLensDistortion");
            module.m().addParameter(baseSlider("s", 0, 100, c.value));
            lumo::sorrel::ModuleRandom::setSource(draws({r}));
            module.randomizeFloatParameters({L("s")}, c.amount);
            EXPECT_NEAR(value(module, "s"), r == 0 ? c.lo : c.hi, 1e-3f)
                << c.amount << " at " << c.value;
        }
    }
}

TEST_F(FilmModuleTest, FloatVariationLeavesUnnamedFlatAndForeignParametersAlone) {
    // The highest draw moves "named" from 50 to the top of its window, 50 + 0.2 * 100 = 70. The
    // others must keep their values: "other" is not in the list, "flat" has an empty range, "noUi"
    // has no slider, and "missing" names no parameter at all.
    PlainFilmModule module("OrlenLensDistortion");
    module.m().addParameter(baseSlider("named", 0, 100, 50));
    module.m().addParameter(baseSlider("other", 0, 100, 50));
    module.m().addParameter(baseSlider("flat", 5, 5, 5));
    auto* noUi = new lumo::filtermodule::NoUiFloatControlInfo;
    module.m().addParameter(new FloatParameter(L("noUi"), noUi, 0.5f));
    lumo::sorrel::ModuleRandom::setSource(draws({0x7fffffffu}));
    module.randomizeFloatParameters({L("named"), L("flat"), L("noUi"), L("missing")}, 0.2f);
    EXPECT_NEAR(value(module, "named"), 70, 1e-3f);
    EXPECT_EQ(value(module, "other"), 50);
    EXPECT_EQ(value(module, "flat"), 5);
    EXPECT_EQ(value(module, "noUi"), 0.5f);
}

// Seven parameters cover the control kinds and their degenerate ranges. Where there is nothing to
// choose from, the old value must stay, even when it lies outside the range.
TEST_F(FilmModuleTest, IntegerVariationByControlKindNeverDividesByAnEmptyRange) {
    PlainFilmModule module("OrlenLensDistortion");
    auto* combo = new lumo::filtermodule::ComboBoxControlInfo;
    // Three items give the indices 0 to 2; "emptyCombo" below has none, and a remainder by its
    // item count would divide by zero.
    combo->items.resize(3);
    auto* range = new lumo::sorrel::IntMinMaxControlInfo;
    range->minimum = -2;
    range->maximum = 2;
    auto* inverted = new lumo::sorrel::IntMinMaxControlInfo;
    // The minimum lies above the maximum, so max - min + 1 is -1 and there is no valid choice; the
    // value stays 7.
    inverted->minimum = 3;
    inverted->maximum = 1;
    module.m().addParameter(baseInt("combo", combo, 0));
    module.m().addParameter(baseInt("emptyCombo", new lumo::filtermodule::ComboBoxControlInfo, 9));
    module.m().addParameter(baseInt("range", range, 0));
    module.m().addParameter(baseInt("inverted", inverted, 7));
    lumo::filtermodule::ParameterDescription fraction;
    // Fractional bounds drop to whole numbers, 2.7 to 2 and 5.2 to 5, which leaves the four values
    // 2 to 5.
    fraction.minimum[0] = 2.7f;
    fraction.maximum[0] = 5.2f;
    module.m().addParameter(new IntParameter(L("described"), fraction, 3));
    lumo::filtermodule::ParameterDescription single;
    // Equal bounds leave the stored 1 as it is; it is not pulled to 4.
    single.minimum[0] = 4.0f;
    single.maximum[0] = 4.0f;
    module.m().addParameter(new IntParameter(L("single"), single, 1));
    module.m().addParameter(baseInt("slider", new lumo::sorrel::DiscreteSliderControlInfo, 6));

    // 7 % 3 = 1; 7 % 5 - 2 = 0; 7 % 4 + 2 = 5.
    lumo::sorrel::ModuleRandom::setSource(draws({7}));
    LogCapture log;
    module.randomizeIntParameters({L("combo"), L("emptyCombo"), L("range"), L("inverted"),
                                   L("described"), L("single"), L("slider")});
    auto v = [&](const char* n) { return module.m().getValue<int>(L(n))->get(); };
    EXPECT_EQ(v("combo"), 1);
    EXPECT_EQ(v("emptyCombo"), 9);
    EXPECT_EQ(v("range"), 0);
    EXPECT_EQ(v("inverted"), 7);
    EXPECT_EQ(v("described"), 5);
    EXPECT_EQ(v("single"), 1);
    EXPECT_EQ(v("slider"), 6);
    // Of the seven parameters, exactly one may lead to a report; the other skipped ones pass
    // silently.
    EXPECT_EQ(log.count("\"false\""), 1);
}

// Both runs seed with 7 and must give identical sequences, compared exactly and not within a
// tolerance.
TEST_F(FilmModuleTest, OneSeedGivesOneVariationAndTheDrawsSpreadOverTheWindow) {
    std::vector<float> runs[2];
    for (auto& run : runs) {
        lumo::sorrel::ModuleRandom::seed(7);
        PlainFilmModule module("OrlenLensDistortion");
        module.m().addParameter(baseSlider("s", 0, 100, 50));
        for (int i = 0; i < 64; ++i) {
            // Going back to 50 before each draw keeps the window at 30 to 70; otherwise it would
            // follow the last result and the bounds below would not hold.
            module.m().setValue<float>(L("s"), 50.0f);
            module.randomizeFloatParameters({L("s")}, 0.2f);
            run.push_back(value(module, "s"));
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
    const auto [lo, hi] = std::minmax_element(runs[0].begin(), runs[0].end());
    EXPECT_GE(*lo, 30.0f);
    EXPECT_LE(*hi, 70.0f);
    // The 64 draws must cover more than half of the 40 wide window, which a source stuck near one
    // value would fail.
    EXPECT_GT(*hi - *lo, 20.0f);
}

TEST_F(FilmModuleTest, SwitchingInkingOffClearsEveryPointAndWarnsBeforeInitialisation) {
    const Ptr created = lumo::sorrel::createGlobalAdjustmentsModule(L("OrlenGlobalAdjustments"));
    auto& module = static_cast<OrlenFilterModule&>(*created);
    auto* points = module.model().get();
    // With no control points yet, the call must simply do nothing.
    module.switchOffInking();
    for (int i = 0; i < 3; ++i) {
        points->addControlPoint()->setParameterValue(L("inking"), 1.0f);
    }
    module.switchOffInking();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(points->controlPoint(i)->parameterValue(L("inking")), 0.0f);
    }

    LogCapture log;
    OrlenFilterModule bare;
    // The bare module gets a working model, so the one warning comes from the skipped
    // initialisation and not from a missing model.
    bare.setModel(module.model());
    bare.switchOffInking();
    EXPECT_EQ(log.count("is_initialized_"), 1);
}

// Two panels of one module are alive at once, each with its own twirler, and one signal has to
// drive both.
TEST_F(FilmModuleTest, TheControlPointSectionOpensWithItsSignalAndItsCaption) {
    const Ptr created = lumo::sorrel::createGlobalAdjustmentsModule(L("OrlenGlobalAdjustments"));
    auto& module = static_cast<OrlenFilterModule&>(*created);
    std::unique_ptr<lumo::gui::Widget> first(module.createUserInterface().panel);
    std::unique_ptr<lumo::gui::Widget> second(module.createUserInterface().panel);
    std::vector<lumo::sorrel::ConnectionHoldingToggleButton*> twirlers =
        descendants<lumo::sorrel::ConnectionHoldingToggleButton>(first.get());
    for (auto* t : descendants<lumo::sorrel::ConnectionHoldingToggleButton>(second.get())) {
        twirlers.push_back(t);
    }
    ASSERT_EQ(twirlers.size(), 2u);
    EXPECT_FALSE(twirlers[0]->isChecked());
    // The signal's argument is the wanted state, not a toggle: true opens both sections, false
    // closes them.
    module._showControlPointSectionSignal.emit(true);
    EXPECT_TRUE(twirlers[0]->isChecked());
    EXPECT_TRUE(twirlers[1]->isChecked());
    // The module outlives the first panel: its signal no longer reaches that twirler.
    first.reset();
    // Emitting after the first panel is destroyed also shows that its connection went with it;
    // twirlers[0] dangles now and must not be read.
    module._showControlPointSectionSignal.emit(false);
    EXPECT_FALSE(twirlers[1]->isChecked());

    // The add button and the controller's add state both drive the module's state.
    films->addControlPointActive.set(true);
    EXPECT_TRUE(module._addingControlPoint.get());
    films->addControlPointActive.set(false);
    EXPECT_FALSE(module._addingControlPoint.get());
}

TEST_F(FilmModuleTest, TheSectionRegistersItsRowAndListUntilItsFrameGoes) {
    // The shared pointer in `films` takes ownership on the next statement; the raw pointer is kept
    // for the lookups. The registry is in place before the panel is created, as the section
    // registers itself there.
    auto* registry = new lumo::plugin_common::WidgetRegistry;
    films->widgetRegistry =
        lumo::util::SharedPtr<lumo::plugin_common::WidgetRegistryInterface>(registry);
    const Ptr created = lumo::sorrel::createGlobalAdjustmentsModule(L("OrlenGlobalAdjustments"));
    auto& module = static_cast<OrlenFilterModule&>(*created);
    std::unique_ptr<lumo::gui::Widget> panel(module.createUserInterface().panel);
    // The module id is the suffix of both names, which keeps the entries of different modules
    // apart.
    EXPECT_NE(registry->getWidget(L("SorrelControlPointButtonOrlenGlobalAdjustments")), nullptr);
    EXPECT_NE(registry->getWidget(L("SorrelControlPointListOrlenGlobalAdjustments")), nullptr);

    // The caption opens and closes the section as the twirler does.
    auto* twirler = descendants<lumo::sorrel::ConnectionHoldingToggleButton>(panel.get()).front();
    // The caption button is found by its text, so null here means that the panel shows no such
    // caption.
    lumo::gui::Button* caption = nullptr;
    for (auto* b : descendants<lumo::gui::Button>(panel.get())) {
        if (str(b->caption()) == "Control Points") {
            caption = b;
        }
    }
    ASSERT_NE(caption, nullptr);
    // Two clicks take the section from closed to open and back.
    caption->OnClick.emit(0);
    EXPECT_TRUE(twirler->isChecked());
    caption->OnClick.emit(0);
    EXPECT_FALSE(twirler->isChecked());

    // The module still lives at this point, so the empty registry shows that destroying the panel
    // is enough to remove both entries.
    panel.reset();
    EXPECT_EQ(registry->size(), 0u);
}

}  // namespace film_module_test
