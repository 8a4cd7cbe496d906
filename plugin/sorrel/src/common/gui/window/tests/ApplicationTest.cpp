/*
 * Tests the application, its window form and its left panel at two levels. FilmApplicationTest
 * lets a real OrlenApplication make the process's controller and checks tile sizes, the suite's
 * flag, the wired services and the K shortcut; each test calls start() before it looks at the
 * controller. FilmFormTest takes the controller from its fixture and builds the form or the panel
 * directly. Both drive behaviour by emitting the widgets' signals or setting the controller's
 * values, then read the resulting state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/Event.h"
#include "imaging/ImageSource.h"
#include "plugin/common/gui/helpsystem/help_panel.h"
#include "plugin/common/io/SharedConfigFile.h"
#include "plugin/common/stylebrowser/PresetListBrowser.h"
#include "plugin/common/stylebrowser/PresetTag.h"
#include "plugin/sorrel/src/common/gui/bottom_bar.h"
#include "plugin/sorrel/src/common/gui/keyboard_interaction_layer.h"
#include "plugin/sorrel/src/common/gui/side_panel/side_panel.h"
#include "plugin/sorrel/src/common/gui/window/application.h"
#include "plugin/sorrel/src/common/gui/window/combined_preset_browser.h"
#include "plugin/sorrel/src/common/gui/window/multi_panel.h"
#include "plugin/sorrel/src/common/gui/window/tests/FilmWindowTestKit.h"
#include "plugin/sorrel/src/common/gui/window/window_form.h"

namespace film_window_test {

using lumo::sorrel::OrlenApplication;

// The application with the toolkit's steps it takes once the window is made within reach.
class TestedApplication : public OrlenApplication {
public:
    using OrlenApplication::createKeyboardInteractionLayer;
    using OrlenApplication::createMainWindowForm;
    using OrlenApplication::OrlenApplication;
};

// Replaces the base fixture's controller with the one the application makes. The settings home and
// the name store are created before any application and released after it, so they span every
// start() of a test.
class FilmApplicationTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The application makes the one controller of the process.
        controllerRef = {};
        // Cleared along with the reference above, so that no test reaches the base fixture's
        // controller through the raw pointer.
        controller = nullptr;
        home.reset(new TempSettingsHome);
        names = lumo::sorrel::FilterItemNameStore::create();
    }
    void TearDown() override {
        // The application goes first, while the name store, the settings home and the base
        // fixture's objects are still there.
        application.reset();
        names = {};
        home.reset();
        PanelTest::TearDown();
    }
    TestedApplication& start() {
        // The old application must be gone before the next is constructed: reset(new ...) alone
        // would build the new one first, and two would briefly share the process's single
        // controller.
        application.reset();
        application.reset(new TestedApplication(
            store, 0, lumo::util::SharedPtr<lumo::eos::SystemInformation>(), names));
        application->init();
        return *application;
    }
    // Needs a prior start(), since application is dereferenced unchecked. The pointer is borrowed
    // and is null if the controller is of another type.
    lumo::sorrel::OrlenApplicationController* film() const {
        return dynamic_cast<lumo::sorrel::OrlenApplicationController*>(
            application->applicationController().get());
    }

    std::unique_ptr<TempSettingsHome> home;
    lumo::util::SharedPtr<lumo::sorrel::FilterItemNameStore> names;
    std::unique_ptr<TestedApplication> application;
};

TEST_F(FilmApplicationTest, TilesAre512UnlessTheSettingsSayOtherwise) {
    struct Case {
        const char* label;
        int storedGpuTile;
        int gpu, cpu;
    };
    // The order matters: the stored tile stays in the configuration, so the case with nothing
    // stored has to run first. In the second case 1024 is stored for the GPU alone, and the CPU
    // keeps its default of 512.
    for (const Case& c :
         {Case{"nothing stored", 0, 512, 512}, Case{"a GPU tile stored", 1024, 1024, 512}}) {
        SCOPED_TRACE(c.label);
        // Zero stands for nothing stored and is not written.
        if (c.storedGpuTile) {
            configuration->setProperty(L("INTERN"), L("GPUPreferredTileSize"), c.storedGpuTile,
                                       true);
        }
        start();
        EXPECT_EQ(lumo::imaging::preferredGPUTileSize().x, c.gpu);
        EXPECT_EQ(lumo::imaging::preferredCPUTileSize().x, c.cpu);
    }
}

TEST_F(FilmApplicationTest, EveryStartClearsThePromoScreenFlagOfTheSuite) {
    const String startup = L("Startup"), promo = L("ShowMLW2PromoScreen");
    // The first pass starts with no flag written by the test. The second sets it to true
    // beforehand, so a start that merely created a missing flag would fail there.
    for (const bool groupBefore : {false, true}) {
        SCOPED_TRACE(groupBefore ? "flag set before" : "no group before");
        if (groupBefore) {
            // The braces end this object's life before start(), so the file is written back and
            // the application opens it with the flag set.
            pc::SharedConfigFile suite(pc::SharedConfigFile::ReadWrite);
            suite.setProperty(startup, promo, true, true);
        }
        start();
        const pc::SharedConfigFile suite(pc::SharedConfigFile::ReadOnly);
        // Checked apart from the value, so that a flag that is merely absent does not pass for a
        // cleared one.
        EXPECT_TRUE(suite.hasProperty(startup, promo));
        EXPECT_FALSE(suite.getPropertyAsBool(startup, promo, true));
    }
}

TEST_F(FilmApplicationTest, TheControllerGetsTheProductsServicesAndKShowsTheCameraKit) {
    start();
    lumo::sorrel::OrlenApplicationController* controller = film();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(pc::ApplicationController::getInstance().get(), controller);
    // The fields have the framework's types, so the casts prove that the product's own classes
    // were put in.
    EXPECT_NE(dynamic_cast<lumo::sorrel::FilterModuleListController*>(
                  controller->filterModuleListController.get()),
              nullptr);
    EXPECT_NE(dynamic_cast<lumo::sorrel::OrlenFilterModuleManager*>(
                  controller->filterModuleManager.get()),
              nullptr);
    EXPECT_NE(dynamic_cast<OrlenFilterModuleSerializer*>(controller->filterModuleSerializer.get()),
              nullptr);
    // Identity is what counts here: a second list controller of the right type would leave the
    // preset data working on another list.
    EXPECT_EQ(controller->presetDataController->filterList().get(),
              controller->filterModuleListController.get());

    application->createKeyboardInteractionLayer(viewport.get());
    ASSERT_NE(dynamic_cast<lumo::sorrel::OrlenKeyboardInteractionLayer*>(
                  application->keyboardInteractionLayer()),
              nullptr);
    // The counter listens on the controller's signal while the keys are sent to the viewport, so
    // the whole path through the keyboard layer is covered.
    int kitRequests = 0;
    controller->cameraKitRequested.connect([&kitRequests] { ++kitRequests; });
    using lumo::gui::KeyEvent;
    // The shifted K in the middle must not count, and the plain one after it must: three presses
    // make two requests.
    for (const KeyEvent& key : {KeyEvent('K', 0, false), KeyEvent('K', lumo::gui::ModShift, false),
                                KeyEvent('K', 0, false)}) {
        viewport->OnKeyDown.emit(key);
    }
    EXPECT_EQ(kitRequests, 2) << "once per K without modifiers";
}

// The window form and its panels over the product's controller.
class FilmFormTest : public FilmWindowTest {};

TEST_F(FilmFormTest, TheFormHoldsTheProductsBarAndPanels) {
    const lumo::util::SharedPtr<lumo::sorrel::OrlenWindowForm> form(
        new lumo::sorrel::OrlenWindowForm);
    form->initialize();
    // The form hands its parts out as framework types; the casts show that it made the product's
    // side panel, left panel and bar.
    EXPECT_NE(dynamic_cast<lumo::sorrel::OrlenSidePanel*>(form->sidePanel().get()), nullptr);
    auto* left = dynamic_cast<lumo::sorrel::OrlenMultiPanel*>(form->leftPanel().get());
    ASSERT_NE(left, nullptr);
    auto* bar = dynamic_cast<lumo::sorrel::BottomBar*>(form->bottomBar().get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(str(bar->settingsButton().caption()), "SETTINGS...");
    ASSERT_NE(bar->helpButton().menu(), nullptr);
    ASSERT_NE(bar->helpButton().instantHelpItem(), nullptr);
    EXPECT_EQ(str(bar->helpButton().instantHelpItem()->text()), "Open Instant Help");
    // The help menu's entry opens the instant help docked in the left panel.
    ASSERT_TRUE(left->helpPanel().isCollapsed());
    // One choice has to do two things, set the controller's value and unfold the panel. Checking
    // both tells a menu entry that does not write the value from a panel that does not follow it.
    bar->helpButton().instantHelpItem()->onChosen.emit();
    EXPECT_TRUE(film->instantHelpOpen.get());
    EXPECT_FALSE(left->helpPanel().isCollapsed());
}

TEST_F(FilmFormTest, TheLeftPanelOpensWithTheCameras) {
    const auto panel = lumo::sorrel::OrlenMultiPanel::create();
    ASSERT_NE(panel->headerButton(0), nullptr);
    EXPECT_EQ(str(panel->headerButton(0)->caption()), "Cameras");
    EXPECT_EQ(str(panel->headerButton(0)->stylePart()), "CamerasHeaderButtonDrawStyle");
    EXPECT_NE(dynamic_cast<lumo::sorrel::CombinedPresetBrowser*>(panel->presetLibrary()), nullptr);
    // Section 0 is the cameras, added first; 1 to 3 come from the framework's list and history
    // sections.
    for (size_t section : {1, 2, 3}) {
        EXPECT_NE(panel->headerButton(section), nullptr) << section;
    }
    EXPECT_NE(panel->restoreButton(), nullptr) << "the history offers the last filtered state";

    // The list sections show no result count over their presets.
    auto* custom = dynamic_cast<pc::PresetListBrowser*>(panel->customList()->widget());
    ASSERT_NE(custom, nullptr);
    // The tag is given one preset, so that a result count would have something to report and the
    // empty caption means something.
    const auto tag = pc::createPresetTag(L("Custom"));
    tag->addPreset(addPreset("Custom", "Mine", camera({"OrlenGlobalAdjustments"})));
    custom->showTag(tag);
    EXPECT_EQ(str(custom->headerLabel().caption()), "");

    // The instant help at the foot follows the help menu's value, also after the panel was
    // made, and its close button closes it.
    for (const bool open : {true, false, true}) {
        // Opening comes twice, with a close between, so the panel must follow every change and not
        // just the first.
        film->instantHelpOpen.set(open);
        EXPECT_EQ(panel->helpPanel().isCollapsed(), !open);
    }
    // The loop ends with the panel open, so a collapse caused by this other value would show.
    film->helpPanelShown.set(false);
    EXPECT_FALSE(panel->helpPanel().isCollapsed()) << "not the sticky help-panel value";
    EXPECT_EQ(film->widgetRegistry->getWidget(L("CommonInstantHelpPanel")), &panel->helpPanel());
}

}  // namespace film_window_test
