/*
 * Exercises the tone-mapping module through real widgets, signals and a command history rather
 * than by calling its internals. The fixture installs an application controller, makes a module on
 * a test image and, on request, puts one of the module's panels into a scroll area. Tests then
 * emit the signals a user action would cause and check three places: the widgets, the module's
 * remembered state and the history. Panels are built after `beginPanelBuild`, which loads the
 * remembered states and drops the connections of the previous build. The curve tests follow
 * changes from the editor to the model and back, including undo through the application's adapter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtermodule/gui/PluginComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ScrollArea.h"
#include "gui/widgets/SnapPanel.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "plugin/common/base/OverlayManagerImplementation.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/common/gui/ControlPointListWidget.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/common/gui/controlpoints/UndoControlPointOverlay.h"
#include "plugin/common/gui/overlay/mouse_click_position_overlay.h"
#include "plugin/common/gui/overlay/tests/ControllerWithFactory.h"
#include "plugin/common/gui/overlay/tests/FakeContainer.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/editing/KeldaHDRModule.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRModel.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace keldahdr_module_test {

using gui_test_kit::L;
using gui_test_kit::str;
using lumo::kelda::KeldaHDRModule;
using String = KeldaHDRModule::String;
namespace kit = lumo::filtering::kit;
namespace gui = lumo::gui;

// Searches depth first and lists a parent before its children, leaving out `root` itself. Index 0
// is therefore the first match in tree order, which several tests rely on. The cast also accepts
// derived classes, so a search for Button finds toggle buttons too.
template <class T>
std::vector<T*> descendants(gui::Widget* root) {
    std::vector<T*> found;
    for (gui::Widget* child : root->children()) {
        if (auto* t = dynamic_cast<T*>(child)) {
            found.push_back(t);
        }
        for (T* below : descendants<T>(child)) {
            found.push_back(below);
        }
    }
    return found;
}

// A history step that reports where it runs.
class Step : public lumo::util::ICommand {
public:
    // Keeps the pointer and not the characters, so `text` has to outlive the history entry; the
    // tests pass literals. Without `onUndo`, undoing does nothing.
    Step(const char* text, std::function<void()> onUndo = {})
        : _text(text), _onUndo(std::move(onUndo)) {}
    // Empty on purpose: the tests look at what the history records, not at an effect of the step.
    void execute() override {}
    void undo() override {
        if (_onUndo) {
            _onUndo();
        }
    }
    void redo() override {}
    lumo::text::FastString<char> description() const override { return L(_text); }

private:
    const char* _text;
    std::function<void()> _onUndo;
};

// Gives each test a fresh controller, history and module. The scroll area is made only when a test
// builds a panel.
class KeldaHDRModuleTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Drops the controller of the base fixture, so that the one with the overlay factory takes
        // its place.
        controller = nullptr;
        controllerRef = {};
        app_ = lumo::util::SharedPtr<overlay_test_kit::ControllerWithFactory>(
            new overlay_test_kit::ControllerWithFactory);
        app_->overlayManager = lumo::plugin_common::OverlayManagerImplementation::create(*app_);
        // Installed before the module is made, so the module's calls find this controller and
        // record into its history.
        lumo::plugin_common::ApplicationController::setInstance(app_);
        module_.reset(
            new KeldaHDRModule(kit::toImage(lumo::kelda::tonemap::testing::GraphInputs().hdr, 64)));
    }
    void TearDown() override {
        // The panel goes first, because its handlers point into the module. The area is a child of
        // the root but owned by the fixture, so it is detached before it is destroyed.
        if (area_) {
            root()->removeChild(area_.get());
            area_.reset();
        }
        module_.reset();
        app_ = {};
        PanelTest::TearDown();
    }
    lumo::util::CommandManager& history() { return *app_->history; }
    // A cast to a reference throws on a wrong type, which fails the test at this point instead of
    // handing on a null.
    lumo::kelda::KeldaHDRModel& model() {
        return dynamic_cast<lumo::kelda::KeldaHDRModel&>(*module_->model());
    }
    // Gives null for an unknown name or another value type. Callers dereference the result at
    // once, so pass only names of existing curve parameters.
    lumo::pluginfilter::LacDataValue* curveValue(const char* name) {
        return dynamic_cast<lumo::pluginfilter::LacDataValue*>(model().getValue(L(name)));
    }
    // Asks the module for the control by its id, as the host would. Null means that there is no
    // such control or that its widget has another type.
    lumo::plugin_common::UndoControlPointOverlay* controlPointOverlay() {
        auto* control = module_->onImageControl(L("ControlPointOverlay"));
        return control ? dynamic_cast<lumo::plugin_common::UndoControlPointOverlay*>(
                             control->controlWidget())
                       : nullptr;
    }
    // Shows `panel` the way the side panel does: built, inside a scroll area of the viewport.
    gui::Widget* show(gui::Widget* panel) {
        // The area takes ownership of the panel, so tests don't delete what `build` returned.
        area_->setOwnedClientWidget(panel);
        return panel;
    }
    // Takes the builder as a member pointer, so one loop can run the same checks on several
    // panels. The area is made on first use and kept for later builds, with a view of 300 by 500.
    // A second call puts a new panel in place of the old one, so fetch widget pointers again
    // afterwards.
    gui::FrameLayout* build(gui::FrameLayout* (KeldaHDRModule::*builder)(gui::ScrollArea*)) {
        if (!area_) {
            const String none;
            area_.reset(new gui::ScrollArea(false, false, none, none, none, none, none, none, none,
                                            none, none, none, none));
            root()->addChild(area_.get());
            area_->setGeometry(
                gui::Widget::Rect(gui::Widget::Vec(0, 0), gui::Widget::Vec(300, 500)), nullptr);
        }
        auto* panel = ((*module_).*builder)(area_.get());
        show(panel);
        return panel;
    }

    // Members are destroyed in reverse order, area, then module, then controller, which is the
    // same order `TearDown` uses.
    lumo::util::SharedPtr<overlay_test_kit::ControllerWithFactory> app_;
    std::unique_ptr<KeldaHDRModule> module_;
    std::unique_ptr<gui::ScrollArea> area_;
};

TEST_F(KeldaHDRModuleTest, NamesItselfAndItsGraphSources) {
    EXPECT_EQ(str(module_->name().identifier), "ToneMappingFilter");
    EXPECT_EQ(str(KeldaHDRModule::moduleIdentifier()), "ToneMappingFilter");
    EXPECT_EQ(str(module_->name().displayName), "Tone Mapping");
    EXPECT_EQ(module_->sourceCount(), 5);
    const char* expected[] = {"inputImage", "histdataimg", "miidataimg", "downscaledlumimage",
                              "luminanceImage"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(str(module_->sourceName(i)), expected[i]);
    }
    // One past the last index and one below the first: both give the error text as the name.
    for (int bad : {5, -1}) {
        EXPECT_EQ(str(module_->sourceName(bad)),
                  "Error! Adjust KeldaHDRModule::sourceCount() with the number of sources.");
    }
    // The order counts in this comparison, and the test has not asked for either control by this
    // point.
    EXPECT_EQ(module_->registeredIds(),
              (std::vector<String>{L("VignetteCenterOverlay"), L("ControlPointOverlay")}));
}

// Follows the states through three stages: defaults without stored data, a save that must write
// nothing, and a load, change and save after a build has begun.
TEST_F(KeldaHDRModuleTest, StickyStatesLoadWithDefaultsAndSaveOnlyOnceAPanelWasBuilt) {
    // No group: every panel collapsed except the control-point list.
    module_->loadStickyState();
    for (int panel = 0; panel < KeldaHDRModule::PanelCount; ++panel) {
        EXPECT_EQ(module_->isPanelExpanded(panel), panel == KeldaHDRModule::ControlPointPanel)
            << panel;
    }
    const String group = L("Sticky UI States");
    // Changes the state in memory only. The save that follows has to leave the configuration
    // without the group, which shows as a negative index.
    module_->setPanelExpanded(KeldaHDRModule::VignettePanel, true);
    module_->saveStickyState();
    EXPECT_LT(configuration->getGroupIndex(group), 0) << "no panel built, nothing stored";

    // Both values are the opposite of their defaults, so a loaded value can't be mistaken for a
    // default.
    configuration->setProperty(group, L("expandLacSnapPanel"), true, true);
    configuration->setProperty(group, L("expandControlPointSnapPanel"), false, true);
    // Loads the states again. The vignette panel, expanded in memory above, falls back to
    // collapsed because its key is not stored.
    module_->beginPanelBuild();
    EXPECT_TRUE(module_->isPanelExpanded(KeldaHDRModule::LacPanel));
    EXPECT_FALSE(module_->isPanelExpanded(KeldaHDRModule::ControlPointPanel));
    EXPECT_FALSE(module_->isPanelExpanded(KeldaHDRModule::VignettePanel)) << "a missing key "
                                                                             "is its default";
    module_->setPanelExpanded(KeldaHDRModule::HDRStylePanel, true);
    // The valid numbers are 0 to 9, so 10 and -1 lie just outside on either side and must leave
    // the states as they are.
    module_->setPanelExpanded(KeldaHDRModule::PanelCount, true);
    module_->setPanelExpanded(-1, true);
    module_->saveStickyState();
    const char* keys[] = {"expandToneCompressionSnapPanel",
                          "expandHDRStyleSnapPanel",
                          "expandExposureSnapPanel",
                          "expandSaturationSnapPanel",
                          "expandControlPointSnapPanel",
                          "expandFinishingSnapPanel",
                          "expandGndSnapPanel",
                          "expandLacSnapPanel",
                          "expandVignetteSnapPanel",
                          "expandSelectiveAdjustSnapPanel"};
    std::vector<std::string> stored;
    for (const char* key : keys) {
        // The fallback is false, so only keys stored as true are collected. The separate
        // `hasProperty` check shows that collapsed panels are written as well.
        if (configuration->getPropertyAsBool(group, L(key), false)) {
            stored.push_back(key);
        }
        EXPECT_TRUE(configuration->hasProperty(group, L(key))) << key;
    }
    // The order follows `keys`, not the panel numbers. The style panel was set in this test, and
    // the curve panel came from the stored configuration.
    EXPECT_EQ(stored, (std::vector<std::string>{"expandHDRStyleSnapPanel", "expandLacSnapPanel"}));
}

// Each case opens an edit, runs two steps and closes it; the history must gain a single entry.
TEST_F(KeldaHDRModuleTest, EveryControlPointEditIsOneUndoStep) {
    auto* overlay = controlPointOverlay();
    ASSERT_NE(overlay, nullptr);
    struct Case {
        const char* name;
        lumo::util::Signal0* begin;
        std::function<void()> end;
        const char* description;
    };
    // Drag and add finish without a text, so the merged entry carries the description of its first
    // step. Deleting supplies a text of its own, and that one is used.
    const Case cases[] = {
        {"drag", &overlay->dragStarted, [&] { overlay->dragEnded.emit(); }, "first"},
        {"add", &overlay->addStarted, [&] { overlay->addFinished.emit(); }, "first"},
        {"delete", &overlay->aboutToDelete,
         [&] { overlay->controlPointsDeleted.emit(L("TONE MAPPING\tDelete")); },
         "TONE MAPPING\tDelete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The history is not cleared between cases, so each compares with its own start: 0, 1 and
        // then 2 entries, with the new one at index `before`.
        const size_t before = history().numCommands();
        c.begin->emit();
        history().execute_it(new Step("first"));
        history().execute_it(new Step("second"));
        c.end();
        ASSERT_EQ(history().numCommands(), before + 1);
        EXPECT_EQ(str(history().commandAt(before)->description()), c.description);
    }
}

// Undoing a step can change control points, which raises the same begin and end notices as a
// user's edit. The step's undo callback imitates that and tries to record an "echo" in between.
TEST_F(KeldaHDRModuleTest, UndoingAControlPointEditRecordsNothing) {
    // Called just so that the module has been asked for its control-point control; the result is
    // not needed.
    controlPointOverlay();
    history().execute_it(new Step("edit", [this] {
        module_->onBeginCPChanged();
        history().execute_it(new Step("echo"));
        module_->onEndCPChanged(String());
    }));
    ASSERT_EQ(history().numCommands(), 1u);
    history().undo();
    // The count has to stay at one, and redo has to remain possible: a step recorded during the
    // undo would have replaced the one waiting to be redone.
    EXPECT_EQ(history().numCommands(), 1u);
    EXPECT_TRUE(history().canRedo());
    // A group opened while undoing would swallow the next real step.
    history().execute_it(new Step("next"));
    // "edit" was undone, so the next step takes its place at index 0.
    EXPECT_EQ(str(history().commandAt(0)->description()), "next");
}

TEST_F(KeldaHDRModuleTest, NoControllerMeansNoGroup) {
    lumo::plugin_common::ApplicationController::setInstance({});
    // Holds on to the history, so that it can still be inspected after the controller is released
    // on the next line.
    const lumo::util::SharedPtr<lumo::util::CommandManager> kept = app_->history;
    app_ = {};
    module_->onBeginCPChanged();
    module_->onEndCPChanged(L("x"));
    EXPECT_EQ(kept->numCommands(), 0u);
}

// Switches to the cross-hair, to the control points and back. The second showing must return the
// same object and leave the factory's count at one.
TEST_F(KeldaHDRModuleTest, TheCrossHairIsMadeOnceAndAlternatesWithTheControlPoints) {
    module_->showVignetteCenterOverlay(true);
    auto* crossHair = module_->onImageControl(L("VignetteCenterOverlay"));
    ASSERT_NE(dynamic_cast<lumo::plugin_common::MouseClickPositionOverlay*>(crossHair), nullptr);
    EXPECT_EQ(app_->count.made, 1);
    module_->showVignetteCenterOverlay(false);
    EXPECT_NE(controlPointOverlay(), nullptr);
    module_->showVignetteCenterOverlay(true);
    EXPECT_EQ(module_->onImageControl(L("VignetteCenterOverlay")), crossHair);
    EXPECT_EQ(app_->count.made, 1);
}

// A single click writes two parameters, the horizontal and the vertical centre, yet the user
// should have one step to undo.
TEST_F(KeldaHDRModuleTest, PlacingTheVignetteCentreIsOneNamedStep) {
    auto* crossHair = dynamic_cast<lumo::plugin_common::MouseClickPositionOverlay*>(
        module_->onImageControl(L("VignetteCenterOverlay")));
    ASSERT_NE(crossHair, nullptr);
    // These report changes of the two parameters to the history. Without them the test could not
    // tell one grouped step from two separate ones.
    std::vector<std::unique_ptr<overlay_test_kit::UndoRecorder>> recorders;
    for (const char* name : {"vignetteCenterX", "vignetteCenterY"}) {
        recorders.emplace_back(
            new overlay_test_kit::UndoRecorder(model().findParameter(L(name)), app_->history));
    }
    // The press below at (100, 150) in this 400 by 200 area gives 100 / 400 = 0.25 across and 150
    // / 200 = 0.75 down, the two values expected at the end.
    overlay_test_kit::FakeContainer container(400, 200);
    root()->addChild(crossHair);
    crossHair->setGeometry(0, 0, 400, 200);
    crossHair->setContainer(&container);
    crossHair->updateFromImage();
    crossHair->layoutChanged();
    lumo::plugin_common::OverlayMouseEvent press;
    press.position = gui::Widget::Vec(100, 150);
    press.button = 1;
    press.clickCount = 1;
    crossHair->viewAt(0)->onMouseDown(press);
    // The container is a local variable and the cross-hair outlives it, so the pointer is taken
    // back before the test ends.
    crossHair->setContainer(nullptr);
    root()->removeChild(crossHair);

    EXPECT_FLOAT_EQ(model().getValue<float>(L("vignetteCenterX"))->get(), 0.25f);
    EXPECT_FLOAT_EQ(model().getValue<float>(L("vignetteCenterY"))->get(), 0.75f);
    ASSERT_EQ(history().numCommands(), 1u);
    EXPECT_EQ(str(history().commandAt(0)->description()), "TONE MAPPING\tSet Center");
}

TEST_F(KeldaHDRModuleTest, ControlPointPanelDrivesTheOverlay) {
    module_->beginPanelBuild();
    auto* panel = build(&KeldaHDRModule::createControlPointsPanel);
    auto* overlay = controlPointOverlay();
    ASSERT_NE(overlay, nullptr);

    auto adds = descendants<lumo::plugin_common::DeactivateOnNextClickToggleButton>(panel);
    ASSERT_EQ(adds.size(), 1u);
    // Runs the whole chain: the button's handler sets the module's mode, and the overlay becomes
    // active as a result.
    adds[0]->setChecked(true);
    EXPECT_TRUE(module_->addControlPointMode().get());
    EXPECT_TRUE(overlay->isActive());
    adds[0]->setChecked(false);
    EXPECT_FALSE(overlay->isActive());

    auto snaps = descendants<gui::SnapPanel>(panel);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_FALSE(snaps[0]->isCollapsed()) << "the list is expanded by default";

    auto lists = descendants<lumo::plugin_common::ControlPointListWidget>(panel);
    ASSERT_EQ(lists.size(), 1u);
    int deletes = 0, groups = 0;
    // Subscribing after the panel was built works because the list's handlers share the module's
    // signal array instead of a snapshot of its listeners.
    module_->controlPointRequest(KeldaHDRModule::DeleteSelected).connect([&] { ++deletes; });
    module_->controlPointRequest(KeldaHDRModule::GroupSelected).connect([&] { ++groups; });
    // One delete and two group requests: the unequal counts would reveal a request forwarded to
    // the wrong signal.
    lists[0]->deleteRequested.emit();
    lists[0]->groupRequested.emit();
    lists[0]->groupRequested.emit();
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(groups, 2);
}

// Runs the same cycle on the three finishing panels: collapsed by default, opened, rebuilt,
// closed.
TEST_F(KeldaHDRModuleTest, FinishingPanelsFollowTheirStoredStates) {
    module_->beginPanelBuild();
    struct Case {
        const char* name;
        gui::FrameLayout* (KeldaHDRModule::*builder)(gui::ScrollArea*);
        int panel;
    };
    const Case cases[] = {
        {"vignette", &KeldaHDRModule::createVignettePanel, KeldaHDRModule::VignettePanel},
        {"gnd", &KeldaHDRModule::createGndPanel, KeldaHDRModule::GndPanel},
        {"curves", &KeldaHDRModule::createLevelsAndCurvesPanel, KeldaHDRModule::LacPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = build(c.builder);
        auto snaps = descendants<gui::SnapPanel>(panel);
        ASSERT_EQ(snaps.size(), 1u);
        // The builders start the section expanded, so this also shows that wiring applied the
        // remembered state.
        EXPECT_TRUE(snaps[0]->isCollapsed()) << "collapsed by default";
        auto twirlers = descendants<gui::ToggleButton>(panel);
        ASSERT_FALSE(twirlers.empty());
        // The first toggle button in the tree is the section's twirler, because the builders add
        // the header before the snap panel. The vignette panel's placing button comes later,
        // inside the content.
        twirlers[0]->setChecked(true);
        EXPECT_FALSE(snaps[0]->isCollapsed());
        EXPECT_TRUE(module_->isPanelExpanded(c.panel));
        // A rebuild shows it as left.
        panel = build(c.builder);
        // Widgets are looked up again because the rebuild replaced the panel. `beginPanelBuild` is
        // left out on purpose: it would reload the states from the configuration, where the opened
        // state was never saved.
        EXPECT_FALSE(descendants<gui::SnapPanel>(panel)[0]->isCollapsed());
        descendants<gui::ToggleButton>(panel)[0]->setChecked(false);
        EXPECT_FALSE(module_->isPanelExpanded(c.panel));
    }
}

// Covers the two ways into the vignette panel: its title, which opens it, and its placing button,
// which brings up the cross-hair.
TEST_F(KeldaHDRModuleTest, TheVignetteTitleOpensThePanelAndThePlaceToggleArmsTheCrossHair) {
    module_->beginPanelBuild();
    auto* panel = build(&KeldaHDRModule::createVignettePanel);
    gui::Button* title = nullptr;
    // Toggle buttons are buttons too, so they are filtered out. The first plain button left is the
    // section's title, which sits in the header ahead of the content.
    for (auto* b : descendants<gui::Button>(panel)) {
        if (!dynamic_cast<gui::ToggleButton*>(b) && !title) {
            title = b;
        }
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->caption(), model().findParameter(L("vignettePreset"))->label())
        << "the preset's label stands as the title";
    auto* snap = descendants<gui::SnapPanel>(panel)[0];
    ASSERT_TRUE(snap->isCollapsed());
    // The click reaches the remembered state by way of the twirler and the snap panel, so the two
    // checks below cover the whole chain.
    title->OnClick.emit(1);
    EXPECT_FALSE(snap->isCollapsed());
    EXPECT_TRUE(module_->isPanelExpanded(KeldaHDRModule::VignettePanel));

    auto places = descendants<lumo::plugin_common::DeactivateOnNextClickToggleButton>(panel);
    ASSERT_EQ(places.size(), 1u);
    places[0]->toggle();
    EXPECT_TRUE(places[0]->isChecked());
    EXPECT_EQ(app_->count.made, 1) << "the cross-hair came from the controller's factory";
    // Escape disarms it without a change.
    gui::KeyEvent escape(27, 0, false);
    places[0]->onKeyDown(escape);
    EXPECT_FALSE(places[0]->isChecked());
    // Arming and disarming are not edits, so the history stays empty.
    EXPECT_EQ(history().numCommands(), 0u);
}

// Checks how far `scrollToPanel` moves a view of height 500 over a client of height 3000.
TEST_F(KeldaHDRModuleTest, ScrollingToAPanelShowsItWholeOrFromItsTop) {
    const String none;
    gui::ScrollArea area(false, false, none, none, none, none, none, none, none, none, none, none,
                         none);
    root()->addChild(&area);
    area.setGeometry(gui::Widget::Rect(gui::Widget::Vec(0, 0), gui::Widget::Vec(300, 500)),
                     nullptr);
    gui::Widget client(false, true);
    client.resize(gui::Widget::Vec(300, 3000));
    area.setClientWidget(&client);
    gui::Widget target(false, true);
    client.addChild(&target);
    const auto skipNever = [] { return false; };
    struct Case {
        const char* name;
        double top;
        double height;
        bool skip;
        double scrolled;
    };
    // First case: the target ends at 800 + 100 = 900, and 900 - 500 = 400 puts that end at the
    // bottom of the view. Second case: 700 does not fit into 500, so the view starts at the
    // target's top, 1200. In the third the skip test answers true and the position stays 0.
    const Case cases[] = {
        {"below the view: its bottom at the view's", 800, 100, false, 400},
        {"taller than the view: its top at the view's", 1200, 700, false, 1200},
        {"collapsed: no scrolling", 2000, 100, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the top, so that a case does not start from the position the previous one left.
        area.scrollTo(false, 0, 0);
        target.setGeometry(
            gui::Widget::Rect(gui::Widget::Vec(0, c.top), gui::Widget::Vec(300, c.top + c.height)),
            nullptr);
        module_->scrollToPanel(&area, &target, [&c] { return c.skip; });
        EXPECT_EQ(area.targetScrollPosition().y, c.scrolled);
    }
    area.scrollTo(false, 0, 0);
    // The target still lies at 2000 from the last case, well out of view, so a scroll would show
    // in the position. A missing area, a missing widget and an empty skip test must each do
    // nothing.
    module_->scrollToPanel(nullptr, &target, skipNever);
    module_->scrollToPanel(&area, nullptr, skipNever);
    module_->scrollToPanel(&area, &target, KeldaHDRModule::SkipTest());
    EXPECT_EQ(area.targetScrollPosition().y, 0);
    // These widgets live on the stack, so they are taken out of the tree before they are
    // destroyed.
    client.removeChild(&target);
    area.setClientWidget(nullptr);
    root()->removeChild(&area);
}

TEST_F(KeldaHDRModuleTest, CurvesStayEqualToTheModelBothWays) {
    module_->beginPanelBuild();
    auto* panel = build(&KeldaHDRModule::createLevelsAndCurvesPanel);
    auto editors = descendants<lumo::guiext::LevelAndCurvesWidget>(panel);
    ASSERT_EQ(editors.size(), 1u);
    auto* editor = editors[0];
    // Compares the pointers themselves: the editor works on the module's curves, not on copies.
    EXPECT_EQ(editor->data(1), module_->lacDataSmartBrightness());
    EXPECT_EQ(editor->data(2), module_->lacDataR());

    // The editor's curve reaches the parameter.
    ASSERT_TRUE(module_->lacDataSmartBrightness()->addNode({0.3f, 0.6f}));
    EXPECT_EQ(curveValue("lacdataSmartBrightness")->get(), *module_->lacDataSmartBrightness());
    // The edit went to the smart-brightness channel, so the RGB parameter must still be without
    // nodes.
    EXPECT_EQ(curveValue("lacdataRGB")->get().nodeCount(), 0u);

    // A preset reaches the editor's curves at once.
    model().setValue<int>(L("lacPreset"), 2);
    // Covers four of the five curves; smart brightness, edited by hand above, is left out.
    for (const char* name : {"lacdataRGB", "lacdataR", "lacdataG", "lacdataB"}) {
        SCOPED_TRACE(name);
        const auto& data = std::string(name) == "lacdataRGB" ? module_->lacDataRGB()
                           : std::string(name) == "lacdataR" ? module_->lacDataR()
                           : std::string(name) == "lacdataG" ? module_->lacDataG()
                                                             : module_->lacDataB();
        EXPECT_EQ(*data, curveValue(name)->get());
    }

    // A drag in the editor is one change of the model, committed as "lacdataR".
    int started = 0;
    std::vector<std::string> committed;
    model().changeStarted.connect([&] { ++started; });
    model().changeCommitted.connect(
        [&](lumo::filtermodule::ParameterBase* const& p) { committed.push_back(str(p->name())); });
    // No curve is changed between the two signals, so what is counted below comes from the drag's
    // bracket alone.
    editor->dragStarted.emit();
    editor->dragFinished.emit();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(committed, (std::vector<std::string>{"lacdataR"}));

    // The user's choice of "Luminosity" edits the smart-brightness curve, "Red" the red one.
    lumo::filtermodule::PluginComboBox* channels = nullptr;
    // The panel may hold other combo boxes, such as the preset selector, so the channel box is
    // recognised by its five entries and the text of the second.
    for (auto* combo : descendants<lumo::filtermodule::PluginComboBox>(panel)) {
        if (combo->itemCount() == 5 && str(combo->itemText(1)) == "Luminosity") {
            channels = combo;
        }
    }
    ASSERT_NE(channels, nullptr);
    // Emits the signal directly, as a user's choice would, and so tests the handler that passes
    // the index on to the editor.
    channels->selectionChanged.emit(1);
    EXPECT_EQ(editor->data(editor->channel()), module_->lacDataSmartBrightness());
    channels->selectionChanged.emit(2);
    EXPECT_EQ(editor->data(editor->channel()), module_->lacDataR());
}

// Through the application's undo adapter, as in the editing window.
TEST_F(KeldaHDRModuleTest, ACurveDragIsOneUndoStepAndItsUndoReachesTheEditor) {
    // The controller's module list takes shared pointers, so this test makes a module of its own
    // and leaves the fixture's one alone.
    const lumo::util::SharedPtr<KeldaHDRModule> shared(
        new KeldaHDRModule(kit::toImage(lumo::kelda::tonemap::testing::GraphInputs().hdr, 64)));
    // Made before the module enters the list, so it is in place to turn the model's change signals
    // into history steps.
    lumo::plugin_common::FilterModuleUndoAdapter adapter(*app_);
    app_->imageAvailable.set(true);
    app_->filterModuleList.set({shared});
    shared->beginPanelBuild();
    const String none;
    gui::ScrollArea area(false, false, none, none, none, none, none, none, none, none, none, none,
                         none);
    // The panel is owned here and not by the area, which serves only as the scroll target passed
    // to the builder.
    std::unique_ptr<gui::FrameLayout> panel(shared->createLevelsAndCurvesPanel(&area));
    auto* editor = descendants<lumo::guiext::LevelAndCurvesWidget>(panel.get())[0];
    // Channel 3 is green. The editor commits its drags under "lacdataR", so a green edit shows
    // that the undo step covers more than the parameter named in the commit.
    editor->setChannel(3);
    const lumo::filtering::LevelsAndCurvesData before = *shared->lacDataG();

    editor->dragStarted.emit();
    // Three changes within one drag. The history must show one step, and the parameter must end at
    // the last value, 0.7.
    for (float y : {0.5f, 0.6f, 0.7f}) {
        shared->lacDataG()->setHighNode({1.0f, y});
    }
    editor->dragFinished.emit();
    ASSERT_EQ(history().numCommands(), 1u);
    auto* g =
        dynamic_cast<lumo::pluginfilter::LacDataValue*>(shared->model()->getValue(L("lacdataG")));
    EXPECT_FLOAT_EQ(g->get().highNode()[1], 0.7f);

    history().undo();
    // Undo restores the parameter, whose change signal loads the curve in turn, so both have to
    // equal the copy taken before the drag.
    EXPECT_EQ(*shared->lacDataG(), before);
    EXPECT_EQ(g->get(), before);
    EXPECT_EQ(history().numCommands(), 1u) << "nothing recorded while undoing";
    // The panel goes first, because its handlers point to the module and its model. Emptying the
    // list then takes the module away from the controller.
    panel.reset();
    app_->filterModuleList.set({});
}

TEST_F(KeldaHDRModuleTest, CurvesOutliveARebuildAndKeepOneBinding) {
    module_->beginPanelBuild();
    build(&KeldaHDRModule::createLevelsAndCurvesPanel);
    const auto rgb = module_->lacDataRGB();
    // Drops the connections of the first build while its panel is still in the area; the next
    // build replaces the panel and connects afresh.
    module_->beginPanelBuild();
    build(&KeldaHDRModule::createLevelsAndCurvesPanel);
    // Same object and not merely equal data: a holder from before the rebuild still has the curve
    // being edited.
    EXPECT_EQ(module_->lacDataRGB(), rgb);
    int changes = 0;
    curveValue("lacdataRGB")->changed().connect([&] { ++changes; });
    ASSERT_TRUE(rgb->addNode({0.5f, 0.7f}));
    // After two builds, one added node must still arrive at the parameter as one change.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(curveValue("lacdataRGB")->get(), *rgb);
}

}  // namespace keldahdr_module_test
