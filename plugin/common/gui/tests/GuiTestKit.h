/*
 * Sets up and takes down the surroundings a panel needs, once for each test. PanelTest installs
 * the application first, then the main thread caller, the constants, the configuration and the
 * controller, and the viewport last. TearDown() starts with the viewport and ends with the
 * application. Tests reach the installed objects through plain pointers to change what they answer
 * or to read what they recorded, and call pump() before checking anything that was posted.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eos/src/Core/RunLoop.h"
#include "eos/src/Core/testing/RunLoopPump.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gui/Application.h"
#include "gui/Widget.h"
#include "gui/Window.h"
#include "gui/testing/HeadlessViewport.h"
#include "gui/testing/TestApplication.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/io/GlobalConfiguration.h"

// What the logic tests of the plug-in panels share: an application without a display whose
// posted calls run when the test pumps, a headless viewport that applies every change at once,
// a registered controller that records what the panels ask of it, the film product's
// constants and an in-memory product configuration.
namespace gui_test_kit {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using String = lumo::text::FastString<char>;

inline String L(const char* text) {
    return String(text);
}
// Gives the standard string type, which compares with literals by content. The text is read up to
// its first zero character.
inline std::string str(const String& text) {
    return std::string(text.c_str());
}

class Viewport : public gui::testing::HeadlessViewport {
public:
    // `clock` runs the timers on a time of the test's own.
    explicit Viewport(std::shared_ptr<gui::TimerClock> clock = nullptr)
        : HeadlessViewport(std::move(clock)) {}
    bool animationsEnabled() const override { return false; }
};

class RecordingController : public plugin_base_testing::TestController {
public:
    void showHelp() override { ++helpShown; }
    // Hands out a fresh copy, so a caller that changes it leaves `state` alone. A test can fill
    // `state` beforehand to choose what is collected, and applyUiStateFlags() replaces it.
    lumo::util::SharedPtr<pc::UiStateFlags> collectUiStateFlags() override {
        return lumo::util::SharedPtr<pc::UiStateFlags>(new pc::UiStateFlags(state));
    }
    void applyUiStateFlags(const pc::UiStateFlags& flags) override {
        state = flags;
        ++statesApplied;
    }
    int helpShown = 0;
    int statesApplied = 0;
    pc::UiStateFlags state;
};

// The answers are fixed except for `photoshop` and `abbreviation`, which a test can change through
// PanelTest::constants. HOSTAPPLICATION() stays "ps" whichever way `photoshop` is set.
class MarlowConstants : public pc::PluginConstantsStore {
public:
    String PLUGINNAME() const override { return L("Marlow 2"); }
    String PLUGINEDITIONNAME() const override { return L("Marlow 2"); }
    String PLUGINNAMEINTERN() const override { return L("Marlow2"); }
    String PLUGINPROJECTNAME() const override { return L("sorrel"); }
    String PLUGIN_NAME_ABBREVIATION() const override { return abbreviation; }
    String VERSION() const override { return L("2.0.12.10"); }
    String ORVAFILEPATH() const override { return L("/Corvia/Orvane/"); }
    String ORVACONFIGFILENAME() const override { return L("Orvane.cfg"); }
    String PLUGINUSERFILESPATH() const override { return L("/Corvia/Marlow 2/"); }
    String WINTITLE() const override { return L("Marlow 2"); }
    String MAINCONFIGFILENAME() const override { return L("Marlow2.cfg"); }
    String BUILDNUMBER() const override { return L("10"); }
    String LANGUAGE() const override { return L("en"); }
    String HOSTAPPLICATION() const override { return L("ps"); }
    bool isDezoraza() const override { return false; }
    bool isPhotoshop() const override { return photoshop; }
    bool isPhotoshopWithActionSupport() const override { return false; }
    bool isLightroom() const override { return false; }
    bool isStandalone() const override { return false; }
    String GetStatsreportID() const override { return L("orvane-mlw"); }
    bool photoshop = false;
    String abbreviation = L("mlw2");
};

// A window that records how its modal run was ended.
class RecordingWindow : public gui::Window {
public:
    // The style goes into a list owned by the caller, which must not be null; the window does not
    // keep the pointer.
    explicit RecordingWindow(int style, std::vector<int>* styles) { styles->push_back(style); }
    void endModal(int result) override { results.push_back(result); }
    // Runs no loop and returns at once with the latest result, or 0 if there is none. A test
    // therefore calls endModal() first: after endModal(1) and endModal(2) this gives 2.
    int runModal() override { return results.empty() ? 0 : results.back(); }
    void setTitle(const String& title) override { _title = title; }
    String title() const override { return _title; }
    void setClientSize(const lumo::math::GenVec<int, 2>& size, bool) override { clientSize = size; }
    bool canBecomeMainWindow() const override { return true; }
    void makeContextCurrent(void*) override {}
    std::vector<int> results;
    lumo::math::GenVec<int, 2> clientSize{0, 0};

private:
    String _title;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = new gui::testing::TestApplication;
        gui::setApplication(app);
        // Called for its effect, with the application already in place; releaseMainThreadCaller()
        // is the counterpart in TearDown().
        lumo::eos::mainThreadCaller();
        // The plain pointer is for access only. The shared pointer made from it owns the object,
        // so a test must not delete it; the same goes for `controller`.
        constants = new MarlowConstants;
        store = pc::PluginConstantsStore::storeInstance(
            lumo::util::SharedPtr<pc::PluginConstantsStore>(constants));
        configuration = pc::GlobalConfiguration::storeInstance(
            lumo::util::SharedPtr<pc::Configuration>(new pc::Configuration));
        controller = new RecordingController;
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>(controller);
        pc::ApplicationController::setInstance(controllerRef);
        // Made last and dropped first, so widgets find the application, constants and controller
        // in place for as long as the viewport lives.
        viewport.reset(new Viewport);
        viewport->resize(gui::GenericViewport::Size(800, 600));
    }
    // The viewport goes while everything its widgets may use still exists, and the main thread
    // caller goes before the application it was made under.
    void TearDown() override {
        viewport.reset();
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>();
        configuration = lumo::util::SharedPtr<pc::Configuration>();
        store = lumo::util::SharedPtr<pc::PluginConstantsStore>();
        lumo::eos::releaseMainThreadCaller();
        gui::releaseApplication();
    }
    // Puts `replacement` in the place of the fixture's application, which goes.
    void replaceApplication(gui::testing::TestApplication* replacement) {
        lumo::eos::releaseMainThreadCaller();
        gui::releaseApplication();
        app = replacement;
        gui::setApplication(app);
        lumo::eos::mainThreadCaller();
    }
    // Runs the calls posted to the main loop so far.
    void pump() {
        bool ran = false;
        // The marker queues behind the calls already waiting, so once it has run they have too.
        // Calls that those post in turn may need another pump().
        gui::callInGuiThread([&ran] { ran = true; });
        // On failure this leaves pump() alone; the calling test goes on.
        ASSERT_TRUE(
            lumo::eos::testing::pumpUntil(lumo::eos::RunLoop::current(), [&] { return ran; }));
    }
    // Exists from SetUp() to TearDown(). A widget on a test's stack has to leave the root before
    // its scope ends.
    gui::Widget* root() { return viewport->rootWidget(); }

    gui::testing::TestApplication* app = nullptr;
    MarlowConstants* constants = nullptr;
    lumo::util::SharedPtr<pc::PluginConstantsStore> store;
    lumo::util::SharedPtr<pc::Configuration> configuration;
    RecordingController* controller = nullptr;
    lumo::util::SharedPtr<pc::ApplicationController> controllerRef;
    std::unique_ptr<Viewport> viewport;
};

}  // namespace gui_test_kit
