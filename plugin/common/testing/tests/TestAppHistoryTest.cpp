/*
 * Checks, without starting the product, that preset clicks and setting changes become undo
 * commands and history rows. The fixture installs a controller, opens one in-memory picture and
 * then creates the history browser. The tests send clicks to preset entries and history rows, then
 * compare the filter stack, the command count and the labels. Row 0 is the state before any
 * command, so row n is the state after command n.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/app/tests/AppControllerTestKit.h"
#include "plugin/common/gui/ListView.h"
#include "plugin/common/historybrowser/HistoryBrowser.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/stylebrowser/PresetWidget.h"
#include "plugin/common/testing/TestAppApplicationController.h"

namespace testapp_history_test {

namespace pc = lumo::plugin_common;
using app_controller_testing::L;
using app_controller_testing::str;
using Ids = std::vector<std::string>;
using Stack = lumo::util::SharedPtr<pc::FilterModuleXMLConfiguration>;

// The test product's controller over pictures made in memory in place of image files.
class RampController : public lumo::testapp::TestAppApplicationController {
public:
    using TestAppApplicationController::TestAppApplicationController;
    // Any path gives the same 24 x 16 ramp with blank metadata and a null profile, so the files
    // that a test names need not exist.
    pc::ImageLoadResult::Ptr readImageFile(const String& path) override {
        return pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
            path, app_controller_testing::rampPicture(24, 16),
            lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(new lumo::imgio::ImageMetaData),
            lumo::icc::ColorProfile::Ptr()));
    }
};

// The test product's run on one picture, with its history browser, as the window has them.
class TestAppHistoryTest : public gui_test_kit::PanelTest {
protected:
    // The browser comes last, once the controller is installed and has an image. A failed
    // assertion here keeps the test body from running, so the tests can use the browser without
    // checking it.
    void SetUp() override {
        lumo::testkit::usePool(2);
        PanelTest::SetUp();
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>();
        colorSpaces = pc::WorkingColorSpaceManager::create();
        colorSpaces->setUseInputAsWorkingColorSpace(true);
        pc::IStickyness::resetStickyStatesLoaded();
        run = pc::BaseApplicationController::install(
            pc::BaseApplicationController::Ptr(new RampController(application)));
        modules.install(*run);
        run->openImageFiles({L("a.tif")});
        ASSERT_TRUE(run->imageAvailable.get());
        // Lets the loading of presets finish before a test adds its own.
        run->presetDataController->waitForLoading();
        browser.reset(new pc::HistoryBrowser);
    }
    // Releases in the reverse order of SetUp: the browser before the controller, and both before
    // the base fixture's own teardown.
    void TearDown() override {
        browser.reset();
        run = pc::BaseApplicationController::Ptr();
        colorSpaces = pc::WorkingColorSpaceManager::Ptr();
        PanelTest::TearDown();
    }
    // A stored preset of one filter `id` whose amount is `amount`.
    pc::Preset::Ptr preset(const char* name, const char* id, float amount) {
        // The module is made apart from the run's filter list, so storing a preset leaves the
        // stack and the history as they were.
        const auto module = modules.make(id);
        stack_testing::setFloat(module, "amount", amount);
        const auto stored = run->filterModuleSerializer->serializeModuleList({module}, false);
        return run->presetDataController->addPreset(
            L(name), stored.dynamic_cast_to<pc::FilterModuleXMLConfiguration>(), false);
    }
    Ids stack() const {
        Ids ids;
        for (const auto& module : run->filterModuleList.get()) {
            ids.push_back(str(module->name().identifier));
        }
        return ids;
    }
    const lumo::util::SharedPtr<lumo::util::CommandManager> history() const {
        return run->commandManager.get();
    }
    // The user's click on an entry of the preset list, in the recipe or the preset wording.
    void clickEntry(const pc::Preset::Ptr& preset, bool recipe) {
        // An assertion that fails here only leaves this helper; the calling test goes on and fails
        // at its own checks.
        pc::PresetWidgetFactory* factory = run->presetDataController->widgetFactory();
        ASSERT_NE(factory, nullptr);
        pc::ListView list(false, true, 15, 214, 148);
        const lumo::util::SharedPtr<pc::PresetWidget> entry =
            factory->createPresetWidget(preset, recipe, 0);
        list.addItem(entry);
        root()->addChild(&list);
        list.resize(lumo::gui::Widget::Vec(500, 200));
        // The press and release go straight to the entry, with no hit test through the widget
        // tree. They are pumped while the list is still attached.
        const lumo::gui::MouseButtonEvent e({5, 5}, 0, 1, 1);
        entry->onMouseDown(e);
        entry->onMouseUp(e);
        pump();
        // The list is a local object, so the root must let go of it before it goes out of scope.
        root()->removeChild(&list);
    }
    void clickRow(size_t entry) { browser->descriptionLabels().at(entry)->clicked.emit(); }

    // Members are destroyed from the last to the first, so the application outlives the controller
    // that was constructed with it, and the settings home outlives them all.
    TempSettingsHome home;
    app_controller_testing::RecordingApplication application;
    pc::WorkingColorSpaceManager::Ptr colorSpaces;
    stack_testing::StackModules modules;
    pc::BaseApplicationController::Ptr run;
    std::unique_ptr<pc::HistoryBrowser> browser;
};

// A click on an entry of either wording is one named history row, whatever the filter list
// and the filters' settings did; a click on an older row brings back the stack of its time.
TEST_F(TestAppHistoryTest, AClickedPresetIsOneHistoryRowAndAnOlderRowUndoesToIt) {
    const pc::Preset::Ptr warm = preset("Warm", "Levels", 0.8f);
    const pc::Preset::Ptr cool = preset("Cool", "Tone", 0.2f);
    ASSERT_TRUE(warm && cool);
    ASSERT_TRUE(history());
    ASSERT_EQ(history()->numCommands(), 0u);

    // The second click expects "Tone" alone, not "Levels" and "Tone": applying a preset replaces
    // the stack.
    const struct {
        pc::Preset::Ptr preset;
        bool recipe;
        Ids stack;
    } clicks[] = {{warm, false, {"Levels"}}, {cool, true, {"Tone"}}};
    size_t rows = 0;
    for (const auto& click : clicks) {
        SCOPED_TRACE(str(click.preset->name()));
        clickEntry(click.preset, click.recipe);
        ++rows;
        EXPECT_EQ(stack(), click.stack);
        ASSERT_EQ(history()->numCommands(), rows);
        // The description has three tab-separated fields with the last one empty, such as
        // "PRESET", "Warm" and nothing. The label shows just the name.
        EXPECT_EQ(str(history()->commandAt(rows - 1)->description()),
                  "PRESET\t" + str(click.preset->name()) + "\t");
        // One label more than there are commands, for the start state: the first click gives one
        // command and two labels.
        ASSERT_EQ(browser->descriptionLabels().size(), rows + 1);
        EXPECT_EQ(str(browser->descriptionLabels().back()->mainText()), str(click.preset->name()));
        EXPECT_TRUE(browser->descriptionLabels().back()->isSelected());
    }

    // With two commands done, row 1 undoes just the second: "Levels" returns with its 0.8, and row
    // 2 stays listed as undone.
    clickRow(1);
    EXPECT_EQ(stack(), Ids{"Levels"});
    EXPECT_FLOAT_EQ(stack_testing::floatOf(run->filterModuleList.get().at(0), "amount"), 0.8f);
    EXPECT_EQ(browser->selectedIndex(), 1);
    EXPECT_TRUE(browser->descriptionLabels()[2]->isUndone());
    clickRow(0);
    EXPECT_EQ(stack(), Ids{});
    // Goes from the start state over both commands in one click, so redo must also work across
    // several steps.
    clickRow(2);
    EXPECT_EQ(stack(), Ids{"Tone"});
    EXPECT_EQ(history()->numCommands(), 2u) << "moving through the history adds no row";
}

// A changed setting is a row of its own, and its row's undo takes the setting back.
TEST_F(TestAppHistoryTest, AChangedSettingIsARowThatUndoesIt) {
    const pc::Preset::Ptr warm = preset("Warm", "Levels", 0.8f);
    clickEntry(warm, false);
    ASSERT_EQ(history()->numCommands(), 1u);
    // The module is held across the undo and redo, so the checks below need the value to change in
    // this same object; a replacement module in the list would not pass.
    const auto levels = run->filterModuleList.get().at(0);
    stack_testing::setFloat(levels, "amount", 0.3f);
    ASSERT_EQ(history()->numCommands(), 2u);
    // Row 1 is the state right after the preset, with 0.8; row 2 is the state after the change to
    // 0.3.
    clickRow(1);
    EXPECT_FLOAT_EQ(stack_testing::floatOf(levels, "amount"), 0.8f);
    clickRow(2);
    EXPECT_FLOAT_EQ(stack_testing::floatOf(levels, "amount"), 0.3f);
}

}  // namespace testapp_history_test
