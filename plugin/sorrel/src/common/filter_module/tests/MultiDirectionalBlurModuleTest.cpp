/*
 * Checks the blur module together with the overlay control that edits its points. The fixture
 * creates the module, turns on undo recording, builds the panel and keeps the single control that
 * comes with it. The tests then work in both directions: drags on the control must reach the model
 * as one undo step each, and changed parameters must move the control. Others cover sharing the
 * control between panels, the add button, and which parameters a variation may touch.
 */
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "filtermodule/ParameterControlInfo.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/common/gui/overlay/multi_directional_blur_overlay.h"
#include "plugin/sorrel/src/common/filter_module/multi_directional_blur_module.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filtering/BlurModels.h"

namespace film_module_test {

namespace {

using lumo::plugin_common::DeactivateOnNextClickToggleButton;
using lumo::plugin_common::MultiDirectionalBlurOverlay;
using lumo::sorrel::MultiDirectionalBlurModule;

class BlurPointsTest : public FilmModuleTest {
protected:
    void SetUp() override {
        FilmModuleTest::SetUp();
        created = lumo::sorrel::createMultiDirectionalBlurModule(L("MultiDirectionalBlur"));
        module = static_cast<MultiDirectionalBlurModule*>(created.get());
        recordUndo(*module);
        ui = module->createUserInterface();
        // The fixture takes ownership of the panel, while `control` remains a plain pointer to the
        // entry in the interface's list.
        panel.reset(ui.panel);
        ASSERT_EQ(ui.controls.size(), 1u);
        control = dynamic_cast<MultiDirectionalBlurOverlay*>(ui.controls[0]);
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override {
        // The panel goes before the module it was built from, and both go before the base fixture
        // is torn down.
        panel.reset();
        created = {};
        FilmModuleTest::TearDown();
    }
    DeactivateOnNextClickToggleButton* addButton() {
        auto buttons = descendants<DeactivateOnNextClickToggleButton>(panel.get());
        // Null unless the panel has exactly one such button, so a second one would fail the test
        // instead of being picked at random.
        return buttons.size() == 1 ? buttons[0] : nullptr;
    }
    // A drag of `p` through the given normalised positions.
    template <class P, class V>
    static void drag(const P& p, std::initializer_list<V> positions) {
        // All positions lie between one start and one finish, as in a real drag, so they count as
        // a single change.
        p->StartValueChange();
        for (const V& v : positions) {
            p->SetPercentage(v);
        }
        p->FinishValueChange();
    }

    Ptr created;
    MultiDirectionalBlurModule* module = nullptr;
    OrlenFilterModule::UserInterface ui;
    std::unique_ptr<lumo::gui::Widget> panel;
    MultiDirectionalBlurOverlay* control = nullptr;
};

using Vecf = MultiDirectionalBlurOverlay::Vecf;

TEST_F(BlurPointsTest, EveryPanelSharesTheOneControl) {
    // Taken after the fixture has built the first panel. An equal count after the second shows
    // that no further control was made.
    const int made = films->count.made;
    OrlenFilterModule::UserInterface second = module->createUserInterface();
    std::unique_ptr<lumo::gui::Widget> owned(second.panel);
    EXPECT_EQ(second.controls, ui.controls);
    EXPECT_EQ(films->count.made, made);
    EXPECT_EQ(module->registeredIds(), std::vector<String>{L("multi_directional_blur_control")});
}

TEST_F(BlurPointsTest, TheAddButtonPutsTheControlInAndOutOfAddMode) {
    DeactivateOnNextClickToggleButton* button = addButton();
    ASSERT_NE(button, nullptr);
    button->setChecked(true);
    EXPECT_TRUE(control->isAddingVector());
    button->setChecked(false);
    EXPECT_FALSE(control->isAddingVector());

    // With every switchable point on there is nothing left to add.
    for (int i = 1; i < 8; ++i) {
        // Switches on points 1 to 7, leaving out index 0. Checking the button after that must not
        // start add mode.
        module->model()->setValue<int>(lumo::sorrel::multiDirectionalBlurKey("onoff", i), 1);
    }
    button->setChecked(true);
    EXPECT_FALSE(control->isAddingVector());
}

// A parameter's value at the normalised position `p` of its slider's value range.
float valueAt(lumo::filtermodule::FilterModel& model, const char* name, float p) {
    // For a range from -1 to 1, p = 0.75 gives -1 + 0.75 * 2 = 0.5. The result is -1 if the
    // parameter has no slider; the parameter itself must exist.
    const auto* info = dynamic_cast<const lumo::filtermodule::SliderControlInfo*>(
        model.findParameter(L(name))->controlInfo());
    return info ? info->valueMinimum + p * (info->valueMaximum - info->valueMinimum) : -1.0f;
}

TEST_F(BlurPointsTest, AControlDragIsOneNamedUndoStepOverBothParameters) {
    // A negative `firstAt` is a marker, not a position: the first parameter is then expected to
    // keep the value it had before the drag.
    const struct {
        const char* step;
        std::function<void()> drag;
        const char* first;
        const char* second;
        float firstAt;
        float secondAt;
    } cases[] = {
        {"MOTION BLUR\tPlace Center",
         [&] {
             // Only the last position counts, so the centre must end at 0.25 and 0.75 of its
             // ranges and not at the points passed on the way.
             drag(control->vectorAt(0).vector_center,
                  {Vecf(0.1f, 0.2f), Vecf(0.3f, 0.4f), Vecf(0.25f, 0.75f)});
         },
         "centerX0", "centerY0", 0.25f, 0.75f},
        {"MOTION BLUR\tPlace Center",
         [&] { drag(control->vectorAt(7).vector_center, {Vecf(0.9f, 0.1f)}); }, "centerX7",
         "centerY7", 0.9f, 0.1f},
        // One strength drag writes the point's angle as it stands beside its new strength.
        {"MOTION BLUR\tAngle / Strength",
         [&] {
             drag(control->vectorAt(3).vector_length, {0.2f, 0.8f});
         },
         "angle3", "length3", -1.0f, 0.8f},
    };
    // A text snapshot of all parameters before the first drag, compared again once everything has
    // been undone.
    std::vector<std::string> before;
    for (auto* p : module->model()->parameterList()) {
        before.push_back(str(p->value()->toString()));
    }
    for (const auto& c : cases) {
        const size_t steps = history().numCommands();
        const float firstBefore = module->model()->getValue<float>(L(c.first))->get();
        c.drag();
        // One more command than before, although a drag concerns two parameters. The check is
        // fatal because the next line reads the command at that index.
        ASSERT_EQ(history().numCommands(), steps + 1) << c.first;
        EXPECT_EQ(str(history().commandAt(steps)->description()), c.step);
        auto& m = *module->model();
        const float first = m.getValue<float>(L(c.first))->get();
        EXPECT_NEAR(first, c.firstAt < 0 ? firstBefore : valueAt(m, c.first, c.firstAt), 1e-4)
            << c.first;
        EXPECT_NEAR(m.getValue<float>(L(c.second))->get(), valueAt(m, c.second, c.secondAt), 1e-4)
            << c.second;
    }
    // One undo per drag must lead all the way back. If a drag had recorded two steps, some
    // parameters would still differ from the snapshot.
    for (size_t i = 0; i < std::size(cases); ++i) {
        history().undo();
    }
    std::vector<std::string> after;
    for (auto* p : module->model()->parameterList()) {
        after.push_back(str(p->value()->toString()));
    }
    EXPECT_EQ(after, before);
}

TEST_F(BlurPointsTest, ParameterChangesMoveTheControl) {
    auto& m = *module->model();
    m.setValue<float>(L("centerX2"), valueAt(m, "centerX2", 0.2f));
    m.setValue<float>(L("centerY2"), valueAt(m, "centerY2", 0.6f));
    // Index 0 of the position follows centerX and index 1 follows centerY, each as a fraction of
    // its slider's range.
    EXPECT_NEAR(control->vectorAt(2).vector_center->GetPercentage()[0], 0.2f, 1e-5);
    EXPECT_NEAR(control->vectorAt(2).vector_center->GetPercentage()[1], 0.6f, 1e-5);
    m.setValue<float>(L("length5"), valueAt(m, "length5", 0.3f));
    EXPECT_NEAR(control->vectorAt(5).vector_length->GetPercentage(), 0.3f, 1e-5);
}

TEST_F(BlurPointsTest, VariationTouchesTheCentreShapeAndTheFirstPointOnly) {
    const std::set<std::string> varied = {
        "radius",   "innerRadiusX", "innerRadiusY", "outerRadiusFactor", "alpha", "centerX0",
        "centerY0", "angle0",       "length0"};
    std::map<std::string, std::string> before;
    for (auto* p : module->model()->parameterList()) {
        before[str(p->name())] = str(p->value()->toString());
    }
    std::set<std::string> changed;
    // Changes are gathered over five runs, since a single random run could leave a parameter where
    // it was. Each run is compared with the state before the first one, not with the run before
    // it.
    for (int run = 0; run < 5; ++run) {
        module->randomize(true, 0.2f);
        for (auto* p : module->model()->parameterList()) {
            if (str(p->value()->toString()) != before[str(p->name())]) {
                changed.insert(str(p->name()));
            }
        }
    }
    // Equality works both ways: each listed parameter moved at least once, and none outside the
    // list did, including those of points 1 to 7.
    EXPECT_EQ(changed, varied);
}

}  // namespace

}  // namespace film_module_test
