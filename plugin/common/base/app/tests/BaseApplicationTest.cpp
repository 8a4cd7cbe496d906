/*
 * Drives the plug-in application object through start-up, window building, the escape key, full
 * screen and clean-up, on a toolkit whose windows only record what they are told. A fixture
 * installs the process-wide toolkit, constants and configuration, and the tests then play the
 * toolkit's part: init first, next the initialise signal that brings up the window, last the
 * shutdown signal that takes it down. Host flags and settings are put in place before the start
 * they are meant to influence. Windows hold pointers back into the toolkit, through which modal
 * answers go in and titles come out.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "eos/src/Core/MainThreadCaller.h"
#include "eos/src/Mac/UniqueAppInstance.h"
#include "gui/testing/TestApplication.h"
#include "guiext/widgets/FilterDebugWindow.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/app/BaseApplication.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/gui/KeyboardInteractionLayer.h"
#include "plugin/common/gui/helpsystem/help_bubble_dialog.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/io/FileIOUtilities.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using lumo::util::SharedPtr;
using String = lumo::text::FastString<char>;
using Vec2i = lumo::math::GenVec<int, 2>;

// A top-level window that keeps what it is told; a modal run answers `answer`.
class PlacedWindow : public gui::Window {
public:
    // Both pointers lead into the toolkit that made the window and are held without owning them,
    // so the toolkit has to outlive its windows.
    PlacedWindow(int* answer, std::vector<String>* titles) : _answer(answer), _titles(titles) {}
    void show(bool) override { visible = true; }
    void hide(bool) override { visible = false; }
    bool isVisible() const override { return visible; }
    Vec2i size() const override { return _size; }
    Vec2i position() const override { return _position; }
    void setPosition(const Vec2i& position) override { _position = position; }
    void setSize(const Vec2i& size, bool) override { _size = size; }
    // Going to mode 2 overwrites position and size, and leaving it puts nothing back. Code that
    // wants the earlier geometry must read it before this call, which is what the full-screen test
    // checks.
    void setWindowMode(int mode) override {
        // Full screen covers the one screen of the machine.
        if (mode == 2) {
            _position = Vec2i(0, 0);
            _size = Vec2i(1280, 800);
        }
        _mode = mode;
    }
    int windowMode() const override { return _mode; }
    // The answer is read when the question runs, not when the window is made, so a test may change
    // it between two questions.
    int runModal() override { return *_answer; }
    void setTitle(const String& title) override {
        _title = title;
        _titles->push_back(title);
    }
    String title() const override { return _title; }
    bool canBecomeMainWindow() const override { return true; }
    void makeContextCurrent(void*) override {}

    bool visible = false;

private:
    int* _answer;
    std::vector<String>* _titles;
    Vec2i _position{0, 0};
    Vec2i _size{0, 0};
    // A window starts in mode 1, the same mode the full-screen test expects again after its second
    // toggle.
    int _mode = 1;
    String _title;
};

// Hands out recording windows and notes the style asked for each. The style list is not emptied
// between application runs, so its size counts the windows of the toolkit's whole life; a test
// with several runs has to compare sizes.
class WindowingApplication : public gui::testing::TestApplication {
public:
    gui::Window* createWindow(int style, gui::Window*) override {
        styles.push_back(style);
        return new PlacedWindow(&modalAnswer, &titles);
    }
    std::vector<int> styles;
    // Every title a window was given, in order.
    std::vector<String> titles;
    // One answer serves all windows of this toolkit. It stays 0, neither the 1 for "Yes" nor the 2
    // for "No", until a test sets it.
    int modalAnswer = 0;
};

// Standalone unless told otherwise, under a name of this process alone, so that parallel runs
// do not meet on the single-instance socket.
class ProductConstants : public gui_test_kit::MarlowConstants {
public:
    String PLUGINNAMEINTERN() const override {
        return String("orvane-apptest-" + std::to_string(getpid()));
    }
    bool isStandalone() const override { return standalone; }
    bool isPreReleaseBuild() const override { return preRelease; }
    // Both flags are read anew at each call, so changing them between two starts is enough to
    // change the kind of run.
    bool standalone = true;
    bool preRelease = false;
};

// The consent screen is counted instead of shown, which would wait for a person.
class ProductApplication : public pc::BaseApplication {
public:
    using BaseApplication::BaseApplication;
    // Counted per application object, so a new start begins again at 0.
    int consentScreens = 0;

protected:
    void showInstrumentationScreen() override { ++consentScreens; }
};

// Holds one application at a time and the global objects it leans on. Tests reach the application
// through start() or startWindow(), and may end it themselves or leave that to TearDown.
class BaseApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolkit = new WindowingApplication;
        gui::setApplication(toolkit);
        lumo::eos::mainThreadCaller();
        // The shared pointer made on the next line owns this object; the raw pointer is kept so
        // that tests can flip its flags, and is good only while the store lives.
        constants = new ProductConstants;
        store =
            pc::PluginConstantsStore::storeInstance(SharedPtr<pc::PluginConstantsStore>(constants));
        configuration = pc::GlobalConfiguration::storeInstance(
            SharedPtr<pc::Configuration>(new pc::Configuration));
    }
    // Undoes SetUp in reverse: application first, then configuration, constants, main thread
    // caller and toolkit, so that nothing goes while something made after it is still there.
    void TearDown() override {
        if (application) {
            // A test that emitted shutdown but kept its application gets the signal a second time
            // here, so the application's clean-up must bear being run twice.
            toolkit->onGuiShutdown().emit();
            application.reset();
        }
        configuration = SharedPtr<pc::Configuration>();
        store = SharedPtr<pc::PluginConstantsStore>();
        lumo::eos::releaseMainThreadCaller();
        gui::releaseApplication();
    }

    // Stops after init(), before there is a window. The new application is constructed before
    // reset() deletes an old one, so tests with several runs reset first to keep the two from
    // overlapping.
    ProductApplication& start(uint32_t runMode = 0) {
        application.reset(
            new ProductApplication(store, runMode, SharedPtr<lumo::eos::SystemInformation>()));
        application->init();
        return *application;
    }
    // What the toolkit does once it runs.
    ProductApplication& startWindow() {
        start();
        toolkit->onGuiInitialize().emit();
        return *application;
    }
    // Valid only between the initialise and shutdown signals, since outside them mainWindow() is
    // null and this would dereference it. The cast holds because the test toolkit creates nothing
    // but PlacedWindow.
    PlacedWindow& window() { return *static_cast<PlacedWindow*>(application->mainWindow()); }
    pc::ApplicationController& controller() { return *application->applicationController(); }

    TempSettingsHome home;
    LogCapture log;
    WindowingApplication* toolkit = nullptr;
    ProductConstants* constants = nullptr;
    SharedPtr<pc::PluginConstantsStore> store;
    SharedPtr<pc::Configuration> configuration;
    std::unique_ptr<ProductApplication> application;
};

TEST_F(BaseApplicationTest, InitMakesTheProcessWideControllerAndFileUtilities) {
    ProductApplication& app = start();
    ASSERT_TRUE(app.applicationController());
    EXPECT_EQ(pc::ApplicationController::getInstance().get(), app.applicationController().get());
    EXPECT_TRUE(pc::FileIOUtilities::Instance().lock());
    // The window waits for the toolkit.
    EXPECT_EQ(app.mainWindow(), nullptr);
    EXPECT_TRUE(log.contains("BaseApplication::init() end"));
}

TEST_F(BaseApplicationTest, StartUpLineNamesTheHost) {
    const struct {
        bool photoshop;
        bool standalone;
        const char* host;
    } cases[] = {
        {true, false, "(Photoshop)"}, {false, true, "(Standalone)"}, {false, false, "(unknown)"}};
    for (const auto& c : cases) {
        constants->photoshop = c.photoshop;
        constants->standalone = c.standalone;
        // A fresh capture for each pass lets the count be exactly 1; the fixture's own capture
        // lives through all three passes.
        LogCapture lines;
        start();
        EXPECT_EQ(lines.count(std::string("Starting Marlow 2 ") + c.host), 1) << c.host;
        toolkit->onGuiShutdown().emit();
        application.reset();
    }
}

TEST_F(BaseApplicationTest, WindowIsBuiltWithItsPartsForAStandaloneRun) {
    ProductApplication& app = startWindow();
    ASSERT_NE(app.mainWindow(), nullptr);
    // The main window is the first one the toolkit is asked for, hence the front of the list.
    EXPECT_EQ(toolkit->styles.front(), pc::BaseApplication::kMainWindowStyle);
    EXPECT_EQ(window().title(), String("Marlow 2"));
    EXPECT_TRUE(window().visible);
    EXPECT_NE(app.keyboardInteractionLayer(), nullptr);
    EXPECT_TRUE(app.mainWindowForm());
    // A stand-alone product always has its menu.
    EXPECT_NE(app.menuBar(), nullptr);
    // No one has answered the statistics question yet.
    EXPECT_EQ(app.consentScreens, 1);
    EXPECT_EQ(app.windowResult(), 0);
    EXPECT_TRUE(controller().displayColorProfile.get());

    // Shutdown alone must drop the window, the menu and the controller, the process-wide one
    // included; the application object is still alive for these checks.
    toolkit->onGuiShutdown().emit();
    EXPECT_EQ(app.mainWindow(), nullptr);
    EXPECT_EQ(app.menuBar(), nullptr);
    EXPECT_FALSE(app.applicationController());
    EXPECT_FALSE(pc::ApplicationController::getInstance());
}

// The help tours get the window's bubble, which follows the window's size; it goes before the
// window at clean-up.
TEST_F(BaseApplicationTest, TheHelpToursShareTheWindowsBubbleUntilCleanUp) {
    ProductApplication& app = start();
    // The tour is added after init, when the controller exists, but before the window does, so it
    // has to be initialised when the window comes up.
    ASSERT_TRUE(controller().helpTourManager->addTour(String("tour"), String("A tour")));
    toolkit->onGuiInitialize().emit();
    ASSERT_NE(app.helpBubbleDialog(), nullptr);
    EXPECT_TRUE(controller().helpTourManager->tour(String("tour"))->isInitialized());
    // Only the height changes between the two signals, 700 and then 400, so a smaller maximum
    // height can come only from the bubble following the window.
    window().resized.emit(Vec2i(900, 700));
    const double tall = app.helpBubbleDialog()->maximumSize().y;
    window().resized.emit(Vec2i(900, 400));
    EXPECT_LT(app.helpBubbleDialog()->maximumSize().y, tall) << "the bubble keeps the old room";

    toolkit->onGuiShutdown().emit();
    EXPECT_EQ(app.helpBubbleDialog(), nullptr);
}

// The developers' filter debug window opens beside the product window only when asked for.
TEST_F(BaseApplicationTest, TheFilterDebugWindowOpensWhenTheSettingsAskForIt) {
    for (const bool asked : {false, true}) {
        configuration->setProperty(String("INTERN"), String("EnableFilterDebugWindow"), asked,
                                   true);
        // Styles pile up over both passes: the first goes from 0 to 1, the second from 1 to 3, so
        // only the difference tells what this run opened.
        const size_t windowsBefore = toolkit->styles.size();
        ProductApplication& app = startWindow();
        ASSERT_EQ(app.filterDebugWindow() != nullptr, asked) << asked;
        EXPECT_EQ(toolkit->styles.size() - windowsBefore, asked ? 2u : 1u) << asked;
        if (asked) {
            EXPECT_TRUE(app.filterDebugWindow()->window()->isVisible());
        }
        toolkit->onGuiShutdown().emit();
        EXPECT_EQ(app.filterDebugWindow(), nullptr);
        application.reset();
    }
}

// A pre-release build reminds its users in a "Warning" box that it is confidential: when it
// filters (run mode 1) and in its About box (2), never in any other run or build.
TEST_F(BaseApplicationTest, APreReleaseBuildShowsItsDisclaimerInItsRuns) {
    const struct {
        bool preRelease;
        uint32_t runMode;
        bool shown;
    } cases[] = {{true, 1, true}, {true, 2, true}, {true, 0, false}, {false, 1, false}};
    for (const auto& c : cases) {
        constants->preRelease = c.preRelease;
        // Titles outlive a run too; without clearing, the box of an earlier case would be counted
        // in the next.
        toolkit->titles.clear();
        start(c.runMode);
        toolkit->onGuiInitialize().emit();
        // Exactly one box counts as warned, so a disclaimer shown twice fails the cases that
        // expect it.
        const bool warned =
            std::count(toolkit->titles.begin(), toolkit->titles.end(), String("Warning")) == 1;
        EXPECT_EQ(warned, c.shown) << c.preRelease << ", run mode " << c.runMode;
        toolkit->onGuiShutdown().emit();
        application.reset();
    }
}

TEST_F(BaseApplicationTest, PhotoshopRunHasNoMenuAndStaysHidden) {
    constants->photoshop = true;
    constants->standalone = false;
    ProductApplication& app = startWindow();
    EXPECT_EQ(app.menuBar(), nullptr);
    EXPECT_FALSE(window().visible);
}

TEST_F(BaseApplicationTest, SecondInstanceEndsWithSevenBeforeTheWindowIsFilled) {
    // Takes the single-instance name as another process would. The claim is held until the test
    // body ends, so the application started below finds the name in use.
    const auto first =
        lumo::eos::InstanceClaim::claim(constants->PLUGINNAMEINTERN().c_str(), [] {});
    ASSERT_TRUE(first);
    ProductApplication& app = startWindow();
    EXPECT_EQ(app.windowResult(), pc::BaseApplication::kResultOtherInstance);
    EXPECT_EQ(app.keyboardInteractionLayer(), nullptr);
    EXPECT_FALSE(app.mainWindowForm());
    EXPECT_EQ(app.consentScreens, 0);
}

// Where no claim can be made (the runtime folder's path is too long for a socket name) nothing
// says another instance runs: the run goes on, with a warning, instead of ending with 7.
TEST_F(BaseApplicationTest, AClaimThatCannotBeMadeLetsTheRunGoOn) {
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    // Copied before setenv, which may invalidate the text getenv returned. Afterwards the old
    // pointer serves only to tell an unset variable from an empty one.
    const std::string kept = before ? before : "";
    // The 120 characters fit a folder name but by themselves exceed the 108 bytes Linux gives a
    // socket path, so the claim fails wherever the temporary home lies.
    const std::string deep = home.folder.file(std::string(120, 'r'));
    ASSERT_TRUE(std::filesystem::create_directories(deep));
    setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
    ProductApplication& app = startWindow();
    // The environment belongs to the whole process, so it is put back before the checks and later
    // tests see the old value.
    if (before) {
        setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
    EXPECT_EQ(app.windowResult(), 0);
    EXPECT_NE(app.keyboardInteractionLayer(), nullptr);
    EXPECT_TRUE(app.mainWindowForm());
    EXPECT_TRUE(log.contains("cannot be made; the run goes on"));
}

TEST_F(BaseApplicationTest, PhotoshopSkipsTheSingleInstanceTest) {
    const auto first =
        lumo::eos::InstanceClaim::claim(constants->PLUGINNAMEINTERN().c_str(), [] {});
    // The same name is claimed as in the second-instance test; just the host flags differ, and the
    // result must be 0 with the window filled.
    constants->photoshop = true;
    constants->standalone = false;
    ProductApplication& app = startWindow();
    EXPECT_EQ(app.windowResult(), 0);
    EXPECT_NE(app.keyboardInteractionLayer(), nullptr);
}

TEST_F(BaseApplicationTest, RunWithoutADisplayAnswersMinusOneAndMakesNoWindow) {
    ProductApplication& app = start();
    // With init done but no initialise signal sent, run() has to give up by itself, before it asks
    // the toolkit for a window.
    EXPECT_EQ(app.run(), -1);
    EXPECT_TRUE(toolkit->styles.empty());
}

TEST_F(BaseApplicationTest, EscapeFirstEndsControlPointPlacementThenAsks) {
    ProductApplication& app = startWindow();
    // Both placements are active at once, so the presses show the order: the first press ends one
    // and leaves the other, the second ends that, and only then does a press reach the question.
    controller().addControlPointActive.set(true);
    controller().addControlPointActive2.set(true);
    app.onEscapePressed();
    EXPECT_FALSE(controller().addControlPointActive.get());
    EXPECT_TRUE(controller().addControlPointActive2.get());
    app.onEscapePressed();
    EXPECT_FALSE(controller().addControlPointActive2.get());
    EXPECT_EQ(app.windowResult(), 0);

    // The answer is shared with windows by pointer, so setting it here reaches the question window
    // the next press opens. "No" must leave the result at 0.
    toolkit->modalAnswer = 2;  // "No"
    app.onEscapePressed();
    EXPECT_EQ(app.windowResult(), 0);
    toolkit->modalAnswer = 1;  // "Yes"
    app.onEscapePressed();
    EXPECT_EQ(app.windowResult(), pc::BaseApplication::kResultCancelled);
}

TEST_F(BaseApplicationTest, EscapeCancelsAtOnceWhenTheQuestionWasTurnedOff) {
    configuration->setProperty(String("Sticky UI States"), String("ShowWarningESCClose"), false,
                               true);
    ProductApplication& app = startWindow();
    app.onEscapePressed();
    EXPECT_EQ(app.windowResult(), pc::BaseApplication::kResultCancelled);
    // The one style is the main window's; a question would have added a second.
    EXPECT_TRUE(toolkit->styles.size() == 1) << "no question window";
}

TEST_F(BaseApplicationTest, FullScreenStoresTheGeometryFromBeforeIt) {
    ProductApplication& app = startWindow();
    window().setPosition(Vec2i(120, 60));
    window().setSize(Vec2i(900, 640), true);
    // The window itself now reports 0, 0 and 1280 by 800, so the 120, 900 and 640 expected below
    // must have been noted before the mode changed.
    app.toggleFullScreen();
    EXPECT_EQ(window().windowMode(), 2);
    app.saveStickyState();
    const String group("Sticky UI States");
    // The default of 0 differs from each expected value, so a property that was not stored fails
    // the check.
    EXPECT_EQ(configuration->getPropertyAsInt(group, String("WindowMode"), 0), 2);
    EXPECT_EQ(configuration->getPropertyAsInt(group, String("WindowPositionX"), 0), 120);
    EXPECT_EQ(configuration->getPropertyAsInt(group, String("WindowWidth"), 0), 900);
    EXPECT_EQ(configuration->getPropertyAsInt(group, String("WindowHeight"), 0), 640);
    app.toggleFullScreen();
    EXPECT_EQ(window().windowMode(), 1);
}

// A script run that records its life in place of the scripting area's; "missing.txt" fails as
// a script that cannot be read does.
struct RecordedScript : pc::scripting::ScriptExecutorInterface {
    ~RecordedScript() override { ++deleted; }
    void start() override { ++started; }

    // Static because the maker is a plain function that carries no state, and because the deletion
    // must still be countable once the object is gone.
    static int made;
    static int started;
    static int deleted;
    // Kept only to compare addresses; it owns nothing and may dangle after the run.
    static pc::scripting::CommandReceiver* receiver;
};
int RecordedScript::made = 0;
int RecordedScript::started = 0;
int RecordedScript::deleted = 0;
pc::scripting::CommandReceiver* RecordedScript::receiver = nullptr;

// Matches the maker type the factory accepts. The throw comes before the count, so a failed script
// leaves made and receiver untouched.
pc::scripting::ScriptExecutorInterface* makeRecordedScript(
    const String& path, const SharedPtr<pc::scripting::CommandReceiver>& receiver) {
    if (path == "missing.txt") {
        throw lumo::Exception("Scripting Filename error");
    }
    ++RecordedScript::made;
    RecordedScript::receiver = receiver.get();
    return new RecordedScript;
}

TEST_F(BaseApplicationTest, TheScriptTheSettingNamesRunsOnceTheWindowIsUp) {
    pc::BaseFactory::setScriptingMakers(nullptr, &makeRecordedScript);
    // The counters last as long as the process, so they are cleared before use.
    RecordedScript::made = RecordedScript::started = RecordedScript::deleted = 0;
    EXPECT_FALSE(start().hasScriptExecutor()) << "no script named";
    toolkit->onGuiShutdown().emit();
    application.reset();

    configuration->setProperty(String("INTERN"), String("ScriptPath"), "missing.txt", true);
    // The maker's exception must be caught within init(): start() returns, no executor is held,
    // and the message ends up in the log.
    EXPECT_FALSE(start().hasScriptExecutor());
    EXPECT_TRUE(log.contains("Creating Script Executor failed: Scripting Filename error"));
    toolkit->onGuiInitialize().emit();
    EXPECT_TRUE(window().visible) << "the run goes on without its script";
    toolkit->onGuiShutdown().emit();
    application.reset();

    configuration->setProperty(String("INTERN"), String("ScriptPath"), "run.txt", true);
    ProductApplication& app = start();
    EXPECT_TRUE(app.hasScriptExecutor());
    EXPECT_EQ(RecordedScript::receiver, app.applicationController().get());
    EXPECT_EQ(RecordedScript::started, 0) << "not before the window is up";
    toolkit->onGuiInitialize().emit();
    EXPECT_EQ(RecordedScript::started, 1);
    toolkit->onGuiShutdown().emit();
    // The script is deleted by the shutdown signal, while the application object still exists.
    EXPECT_EQ(RecordedScript::deleted, 1);
    EXPECT_FALSE(app.hasScriptExecutor());
    // Three runs made one script: the first named none and the second threw.
    EXPECT_EQ(RecordedScript::made, 1);
    // The makers are process-wide, so the recorded one is taken out again. All checks in this test
    // are of the kind that continues after a failure, so a failed one does not skip this line.
    pc::BaseFactory::setScriptingMakers(nullptr, nullptr);
}

}  // namespace
