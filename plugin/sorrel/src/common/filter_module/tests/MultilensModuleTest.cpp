/*
 * Exercises the Multilens module from several sides at once: the frames of each layout, the panel
 * widgets, the on-image control, the undo history and random variation. The fixture creates one
 * module per test and ties it to the history; build() then makes the panel and hands back the
 * control. A test changes one side, be it a button, a control parameter, a pointer event or a
 * model value, and reads the outcome on the others. Snapshots of the model's parameters as text
 * let a test show that nothing else moved.
 */
#include <map>
#include <memory>
#include <set>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "gui/widgets/ToggleButtonGroup.h"
#include "plugin/common/gui/overlay/OICContainer.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/sorrel/src/common/filter_module/multilens_module.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filter_module_ui/discrete_labeled_slider.h"
#include "plugin/sorrel/src/common/filtering/MultilensModel.h"

namespace film_module_test {

namespace {

using lumo::plugin_common::MultilensSimpleOverlay;
using lumo::sorrel::multilensKey;
using lumo::sorrel::MultilensModule;

// The sub-image comes before the layout here, while the control's subimageParameters() takes the
// layout first. For example ("posX", 1, 2) is posX1_2, the second sub-image of layout 2.
std::string lensName(const char* base, int subImage, int layout) {
    return str(multilensKey(base, subImage, layout));
}

class MultilensTest : public FilmModuleTest {
protected:
    // The base fixture has to be set up first, because recordUndo() connects the module to the
    // history that the base supplies.
    void SetUp() override {
        FilmModuleTest::SetUp();
        created = lumo::sorrel::createMultilensModule(L("Multilens"));
        module = static_cast<MultilensModule*>(created.get());
        recordUndo(*module);
    }
    // The panel goes before the module, since its sliders hold on to parameters of the module's
    // model. The base comes last, after everything built on top of it is gone.
    void TearDown() override {
        panel.reset();
        created = {};
        FilmModuleTest::TearDown();
    }
    // Takes ownership of the new panel; a panel from an earlier call is deleted only after the new
    // one has been made. The result is null when the module offers no control or more than one, or
    // when the single control is of another type, so callers check it before use.
    MultilensSimpleOverlay* build() {
        OrlenFilterModule::UserInterface ui = module->createUserInterface();
        panel.reset(ui.panel);
        return ui.controls.size() == 1 ? dynamic_cast<MultilensSimpleOverlay*>(ui.controls[0])
                                       : nullptr;
    }
    // Tells the groups apart by their number of buttons alone: 5 finds the layouts and 3 the
    // borders. The first match wins, so another group of the same size placed earlier in the panel
    // would be picked instead. Null when none fits or the panel has not been built.
    lumo::gui::MultiToggleButtonGroup* group(size_t buttons) {
        for (auto* g : descendants<lumo::gui::MultiToggleButtonGroup>(panel.get())) {
            if (g->buttonCount() == buttons) {
                return g;
            }
        }
        return nullptr;
    }
    // Looks a slider up by the name of its bound parameter, not by its caption.
    lumo::filtermodule::detail::LabeledSlider* sliderOf(const char* name) {
        for (auto* s : descendants<lumo::filtermodule::detail::LabeledSlider>(panel.get())) {
            if (str(s->parameter()->name()) == name) {
                return s;
            }
        }
        return nullptr;
    }
    int intValue(const char* name) { return module->model()->getValue<int>(L(name))->get(); }
    // Takes a snapshot of every parameter as text under its name. Two snapshots can then be
    // compared whatever the parameter types are, but a change too small to show in toString() goes
    // unnoticed.
    std::map<std::string, std::string> values() {
        std::map<std::string, std::string> all;
        for (auto* p : module->model()->parameterList()) {
            all[str(p->name())] = str(p->value()->toString());
        }
        return all;
    }

    Ptr created;
    // Points into `created` and owns nothing, so it must not be used once `created` has been
    // cleared.
    MultilensModule* module = nullptr;
    std::unique_ptr<lumo::gui::Widget> panel;
};

TEST(MultilensFrames, EachLayoutGivesItsFramesAndUnknownOnesNone) {
    using Rect = MultilensSimpleOverlay::Rect;
    // Types 0 and 1 cut the unit square into three columns or rows, 2 and 3 into four, and 4 into
    // two by two. Only the first and last frames are compared; the count covers the ones between.
    const struct {
        int type;
        size_t count;
        Rect first;
        Rect last;
    } cases[] = {
        {0, 3, Rect({0, 0}, {1.0 / 3, 1}), Rect({2.0 / 3, 0}, {1, 1})},
        {1, 3, Rect({0, 0}, {1, 1.0 / 3}), Rect({0, 2.0 / 3}, {1, 1})},
        {2, 4, Rect({0, 0}, {0.25, 1}), Rect({0.75, 0}, {1, 1})},
        {3, 4, Rect({0, 0}, {1, 0.25}), Rect({0, 0.75}, {1, 1})},
        {4, 4, Rect({0, 0}, {0.5, 0.5}), Rect({0.5, 0.5}, {1, 1})},
    };
    for (const auto& c : cases) {
        const std::vector<Rect> frames = lumo::sorrel::multilensFrames(c.type);
        // Has to stop the test on a wrong count, because front() and back() on an empty vector are
        // undefined.
        ASSERT_EQ(frames.size(), c.count) << c.type;
        for (const auto& [got, want] :
             {std::pair{frames.front(), c.first}, std::pair{frames.back(), c.last}}) {
            // The thirds have no exact binary form, hence a tolerance instead of equality.
            EXPECT_NEAR(got.mins.x, want.mins.x, 1e-6) << c.type;
            EXPECT_NEAR(got.mins.y, want.mins.y, 1e-6) << c.type;
            EXPECT_NEAR(got.maxs.x, want.maxs.x, 1e-6) << c.type;
            EXPECT_NEAR(got.maxs.y, want.maxs.y, 1e-6) << c.type;
        }
    }
    // Values just below and just above the valid range 0 to 4, and one further out.
    for (int unknown : {-1, 5, 9}) {
        EXPECT_TRUE(lumo::sorrel::multilensFrames(unknown).empty()) << unknown;
    }
}

TEST_F(MultilensTest, TheLayoutButtonsAndTheModelFollowEachOther) {
    MultilensSimpleOverlay* control = build();
    ASSERT_NE(control, nullptr);
    lumo::gui::MultiToggleButtonGroup* layouts = group(5);
    ASSERT_NE(layouts, nullptr);
    EXPECT_TRUE(layouts->isButtonChecked(0));

    // (Which layout the control shows needs the image it sits on: the window tests look.)
    layouts->button(4)->setChecked(true);
    EXPECT_EQ(intValue("type"), 4);
    // A single undo brings back layout 0, so the click was recorded as one step, and the buttons
    // must follow the model back.
    history().undo();
    EXPECT_EQ(intValue("type"), 0);
    EXPECT_TRUE(layouts->isButtonChecked(0));
    EXPECT_FALSE(layouts->isButtonChecked(4));

    // A stored layout outside the five changes no button and shows no frame.
    LogCapture log;
    module->model()->setValue<int>(L("type"), 9);
    EXPECT_TRUE(layouts->isButtonChecked(0));
}

TEST_F(MultilensTest, NoBorderDisablesTheBorderWidth) {
    build();
    lumo::gui::MultiToggleButtonGroup* borders = group(3);
    lumo::filtermodule::detail::LabeledSlider* width = sliderOf("borderWidth");
    ASSERT_NE(borders, nullptr);
    ASSERT_NE(width, nullptr);
    // Button 2 is the one without a border. It is pressed again before button 1, so that each of
    // the two bordered types has to enable a slider that was really disabled.
    const struct {
        size_t button;
        bool enabled;
    } steps[] = {{2, false}, {0, true}, {2, false}, {1, true}};
    for (const auto& s : steps) {
        borders->button(s.button)->setChecked(true);
        EXPECT_EQ(intValue("borderType"), static_cast<int>(s.button));
        EXPECT_EQ(width->isEnabled(), s.enabled) << s.button;
    }
}

TEST_F(MultilensTest, APanelHasTheSlidersAndTheVariationTypeAsNotches) {
    build();
    std::vector<std::string> names;
    for (auto* s : descendants<lumo::filtermodule::detail::LabeledSlider>(panel.get())) {
        names.push_back(str(s->parameter()->name()));
    }
    // Comparing whole vectors also fixes the order of the sliders and rules out a fourth one.
    EXPECT_EQ(names, (std::vector<std::string>{"borderWidth", "vignette", "jitter"}));
    EXPECT_EQ(descendants<lumo::sorrel::detail::DiscreteLabeledSlider>(panel.get()).size(), 1u);
}

TEST_F(MultilensTest, TheDeveloperFormAddsEveryLayoutsGeometry) {
    // The temporary home is declared before the configuration is initialised, and so it is also
    // destroyed after the local handle to it. The option is set before build(), which is early
    // enough here although SetUp() has already created the module.
    TempSettingsHome home;
    const auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    configuration->setProperty(L("INTERN"), L("showDeveloperOptions"), true, true);
    build();
    std::vector<std::string> names;
    for (auto* s : descendants<lumo::filtermodule::detail::LabeledSlider>(panel.get())) {
        names.push_back(str(s->parameter()->name()));
    }
    // Each sub-image has four sliders, at indices 3 to 6 for the first one. Five layouts with four
    // sub-images each give 5 * 4 * 4 = 80, so the layouts with three frames have parameters for a
    // fourth sub-image too.
    ASSERT_EQ(names.size(), 3u + 80u);
    EXPECT_EQ(names[3], "scaleFactor0_0");
    EXPECT_EQ(names[6], "posY0_0");
    EXPECT_EQ(names.back(), "posY3_4");
}

TEST_F(MultilensTest, ASubImageDragIsOneStepOfItsOwnInvertedPosition) {
    MultilensSimpleOverlay* control = build();
    ASSERT_NE(control, nullptr);
    module->model()->setValue<int>(L("type"), 2);
    const auto before = values();
    // Counted after the layout was set, so that this change cannot pass for the step of the drag.
    // The count is also the index the next command will get.
    const size_t steps = history().numCommands();

    const MultilensSimpleOverlay::SubimageParameters second = control->subimageParameters(2, 1);
    // The start and finish calls bracket the two positions, which makes them one undo step instead
    // of two.
    second.center->StartValueChange();
    second.center->SetPercentage({0.1f, 0.2f});
    second.center->SetPercentage({0.3f, 0.4f});
    second.center->FinishValueChange();

    ASSERT_EQ(history().numCommands(), steps + 1);
    // The description counts sub-images from 1, so index 1 reads as 2.
    EXPECT_EQ(str(history().commandAt(steps)->description()), "MULTILENS\tPosition Subimage 2");
    const auto after = values();
    std::set<std::string> changed;
    for (const auto& [name, value] : after) {
        if (before.at(name) != value) {
            changed.insert(name);
        }
    }
    EXPECT_EQ(changed, (std::set<std::string>{"posX1_2", "posY1_2"}));
    // The values run from 0 to 1: the parameter holds the maximum minus the position shown.
    EXPECT_NEAR(module->model()->getValue<float>(L("posX1_2"))->get(), 0.7f, 1e-5);
    // The last position of the drag decides: 1 - 0.4 = 0.6, where the first would have given 1 -
    // 0.2 = 0.8.
    EXPECT_NEAR(module->model()->getValue<float>(L("posY1_2"))->get(), 0.6f, 1e-5);
}

// The control in an image area's container, over a 600 x 400 image at (100, 50) of the viewport,
// driven through the viewport as the pointer drives it. The pointer comes back onto the image:
// the move shows the hidden control but goes to the container, and the user presses at once. In
// the two-by-two layout the drag of the knob in that frame pans its sub-image alone, as one step.
TEST_F(MultilensTest, ADragRightAfterThePointerComesBackPansItsOwnSubImageOnly) {
    MultilensSimpleOverlay* control = build();
    ASSERT_NE(control, nullptr);
    // The root lays out its children over the whole viewport: the image area is one of them.
    lumo::gui::Widget area(false, false);
    // The frame carries the offset (100, 50) and the image sits at its origin, so the image's
    // place in the viewport comes from the frame alone.
    lumo::gui::Widget frame(false, false);
    lumo::gui::Widget image(false, false);
    root()->addChild(&area);
    area.addChild(&frame);
    frame.setGeometry(100, 50, 600, 400);
    frame.addChild(&image);
    image.setGeometry(0, 0, 600, 400);
    lumo::plugin_common::OICContainer container;
    area.addChild(container.controlWidget());
    container.controlWidget()->setGeometry(0, 0, 800, 600);
    container.setFilteredImage(&image);
    container.setFilteredImageFrame(&frame);
    container.setControls({control});
    control->setActive(true);
    module->model()->setValue<int>(L("type"), 4);
    ASSERT_EQ(control->imageRects().size(), 4u);

    // Lists posX and posY of sub-image 0, then of sub-image 1 and so on, in a fixed order that the
    // index check after the drag relies on.
    const auto positions = [this] {
        std::vector<std::pair<std::string, std::string>> all;
        for (int j = 0; j < 4; ++j) {
            for (const char* base : {"posX", "posY"}) {
                all.emplace_back(lensName(base, j, 4),
                                 str(module->model()
                                         ->findParameter(multilensKey(base, j, 4))
                                         ->value()
                                         ->toString()));
            }
        }
        return all;
    };
    const auto before = positions();
    const size_t steps = history().numCommands();
    // The second frame is the top right quarter: (400, 50) to (700, 250) of the viewport.
    const lumo::math::GenVec<int, 2> from(550, 150);
    // Hiding first sets up the case under test: the next move has to bring the control back.
    container.hideAutoHideControls();
    viewport->dispatchMouseMove(lumo::gui::MouseEvent(from, 0));
    ASSERT_TRUE(control->isVisible());
    // With no hovered sub-image recorded, the press that follows must find its target from its own
    // position. If the control had seen the move, the test would prove nothing about that.
    ASSERT_EQ(control->hoveredSubimage(), -1) << "the control itself saw the move";
    viewport->dispatchMouseDown(
        lumo::gui::MouseButtonEvent(from, lumo::gui::ModLeftButton, lumo::gui::MbLeft, 1));
    // The offsets grow from (-15, 10) to (-60, 40), so the pointer ends at (490, 190), still
    // inside the second frame. The release comes at that same point and adds no movement.
    for (int step = 1; step <= 4; ++step) {
        viewport->dispatchMouseMove(lumo::gui::MouseEvent(
            from + lumo::math::GenVec<int, 2>(-15 * step, 10 * step), lumo::gui::ModLeftButton));
    }
    viewport->dispatchMouseUp(lumo::gui::MouseButtonEvent(
        from + lumo::math::GenVec<int, 2>(-60, 40), 0, lumo::gui::MbLeft, 1));

    const auto after = positions();
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) {
        // Two entries per sub-image put posX and posY of sub-image 1 at indices 2 and 3.
        const bool dragged = k == 2 || k == 3;
        EXPECT_EQ(after[k].second != before[k].second, dragged) << after[k].first;
    }
    EXPECT_EQ(history().numCommands(), steps + 1);
    // The container lets go of the control, and the widgets are detached from the inside out. They
    // live on the stack while the root belongs to the fixture, so a child left attached would be
    // gone before its parent.
    container.setControls({});
    area.removeChild(container.controlWidget());
    frame.removeChild(&image);
    area.removeChild(&frame);
    root()->removeChild(&area);
}

TEST_F(MultilensTest, VariationKeepsTheLayoutUnlessAskedAndVariesOnlyItsSubImages) {
    // Gives the names that may vary in one layout: three shared ones and three for each of four
    // sub-images, 15 in all.
    const auto varies = [](int layout) {
        std::set<std::string> names = {"borderWidth", "vignette", "jitter"};
        for (int j = 0; j < 4; ++j) {
            for (const char* base : {"scaleFactor", "posX", "posY"}) {
                names.insert(lensName(base, j, layout));
            }
        }
        return names;
    };
    module->model()->setValue<int>(L("type"), 3);
    const auto start = values();
    std::set<std::string> changed;
    // Changes are gathered over six runs against the same start, as one run may happen to leave a
    // value where it was. The equality after the loop then works both ways: all 15 names vary, and
    // the type, the border type and other layouts stay put.
    for (int run = 0; run < 6; ++run) {
        module->randomize(false, 0.2f);
        for (const auto& [name, value] : values()) {
            if (start.at(name) != value) {
                changed.insert(name);
            }
        }
    }
    EXPECT_EQ(changed, varies(3));

    std::set<int> layouts;
    for (int run = 0; run < 40; ++run) {
        // Taken anew for each run, since the layout may differ from run to run. The changes are
        // judged by the layout chosen in this run, read after randomize().
        const auto before = values();
        module->randomize(true, 0.2f);
        const int layout = intValue("type");
        layouts.insert(layout);
        for (const auto& [name, value] : values()) {
            if (before.at(name) != value && name != "type" && name != "borderType") {
                // Here the set is only an upper limit: a name outside it may not change, but one
                // inside it may stay the same.
                EXPECT_EQ(varies(layout).count(name), 1u) << name << " in layout " << layout;
            }
        }
    }
    EXPECT_GT(layouts.size(), 1u);
}

TEST_F(MultilensTest, WithoutItsControlThePanelIsBuiltAndTheLackReported) {
    const lumo::util::SharedPtr<lumo::plugin_common::ApplicationController> bare(
        new plugin_base_testing::TestController);
    // Swapped in before build(), so the panel is made under a controller that cannot supply the
    // control.
    replaceController(bare);
    LogCapture log;
    EXPECT_EQ(build(), nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(sliderOf("vignette"), nullptr);
    EXPECT_GE(log.count("MultilensSimpleOverlay as on-image control"), 1);
    // No expectation follows: the check is that a layout change gets through with no control
    // present.
    module->model()->setValue<int>(L("type"), 1);
}

}  // namespace

}  // namespace film_module_test
