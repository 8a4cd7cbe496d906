// The product window's life: its set-up once the toolkit runs, a stand-alone run, the end of a
// run and the ordered release of the window's parts.
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "eos/src/Core/SystemInformation.h"
#include "gpu/Renderer.h"
#include "gui/Application.h"
#include "gui/GenericViewport.h"
#include "gui/Window.h"
#include "gui/XmlStyle.h"
#include "gui/mac/MenuMac.h"
#include "guiext/widgets/FilterDebugWindow.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "icc/ColorProfile.h"
#include "imaging/ImageStorageManager.h"
#include "plugin/common/base/LanguageControl.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/base/ScreenPlacement.h"
#include "plugin/common/base/ScreenshotWriter.h"
#include "plugin/common/base/WindowGeometry.h"
#include "plugin/common/base/app/BaseApplication.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/base/app/DDEHandler.h"
#include "plugin/common/base/app/SplashScreenDialog.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/filtering/shader_support_check.h"
#include "plugin/common/gui/KeyboardInteractionLayer.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/gui/Options_dialog/CurrentRenderer.h"
#include "plugin/common/gui/PluginBlockingPerformer.h"
#include "plugin/common/gui/WindowViewport.h"
#include "plugin/common/gui/base/BaseMenuBar.h"
#include "plugin/common/gui/base/BaseWindowForm.h"
#include "plugin/common/gui/helpsystem/help_bubble_dialog.h"
#include "plugin/common/gui/splashscreen/InstrumentationScreen.h"
#include "plugin/common/gui/splashscreen/ModalScreen.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/IStickyness.h"
#include "plugin/common/io/LegacySettings.h"
#include "plugin/common/io/SharedConfigFile.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/statsreport/Metrics.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
using Vec2i = math::GenVec<int, 2>;

// Two to the power of 20, matching the shift by 20 in setupGpuMemory that turns bytes into
// megabytes.
constexpr int64_t kBytesPerMegabyte = 1048576;
// Memory area 2 of the image storage manager is the GPU's.
constexpr uint32_t kGpuMemoryArea = 2;
// Held back from the limit so that the image storage does not claim the whole video memory.
constexpr int64_t kGpuReserveMegabytes = 64;
// The floor for the computed limit, also used when the memory size is unknown.
constexpr int64_t kSmallestGpuMegabytes = 128;

// The fallback serves both a missing configuration and a missing entry.
bool configBool(const char* group, const char* key, bool fallback) {
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
    return configuration ? configuration->getPropertyAsBool(String(group), String(key), fallback)
                         : fallback;
}

// The bounds count as well as the index, so a screen whose resolution or position changed is
// treated as another screen.
bool sameScreen(const eos::Screen& a, const eos::Screen& b) {
    return a.valid == b.valid && a.index == b.index && a.bounds == b.bounds;
}

}  // namespace

gui::GenericViewport* BaseApplication::viewport() const {
    return windowViewport(_window.get());
}

// Sets the product up once the toolkit runs, and the order matters. Renderer, memory limit, colour
// space and style language come first, then the window, then the single-instance check, which can
// end the run before more is built. The menu, keyboard layer, form and help bubble follow, then
// the modal screens, the key connections and the stored states. Image selection and script start
// come last, when everything they act on exists.
void BaseApplication::onGuiInitialize(gui::Window* parent) {
    LUMO_LOGF(TRACE, "Entering BaseApplication::onGuiInitialize.");
    const util::SharedPtr<gpu::Renderer> renderer = gpu::renderer();
    if (_systemInformation && renderer) {
        // Both callbacks hold a shared pointer to the renderer, so it lives at least as long as
        // they do.
        _systemInformation->setGetRendererVendorStringCB(
            [renderer] { return renderer->rendererId(); });
        _systemInformation->setGetRendererDescriptionStringCB([renderer] {
            std::string text;
            for (const String& line : renderer->descriptionStrings()) {
                // The lines are joined with a comma and a blank: "A" and "B" become "A, B", and a
                // single line stays as it is.
                text += (text.empty() ? "" : ", ") + std::string(line.c_str());
            }
            return String(text);
        });
    }
    setupGpuMemory();
    if (renderer) {
        renderer->addShaderSearchPath(
            String(std::string(gui::application()->resourcePath().c_str()) + "/common"));
    }
    runShaderSupportCheck();

    _workingColorSpaceManager = WorkingColorSpaceManager::create();
    setupWorkingColorSpace();

    LUMO_LOGF(TRACE, "Initializing language for xml-style.");
    const String language = currentLanguage().code;
    gui::XmlStyle::setLanguage(language);
    LUMO_LOGF(TRACE, "Xml-style language was set to configured language '%*'.") % language;

    createMainWindow(parent);
    // exitApplication only requests the end, so the return is needed to keep the code below from
    // using the missing window.
    if (!_window) {
        LUMO_LOGF(ERROR, "The toolkit made no main window; the run ends.");
        exitApplication(kResultCancelled);
        return;
    }
    gui::GenericViewport* view = viewport();
    LUMO_ASSERT(view);
    if (view) {
        // A drag starts once the pointer has moved 3 pixels.
        view->setDragThreshold(3);
    }

    LUMO_LOGF(TRACE, "Initializing the DDEHandler.");
    // On false the end of the run is already requested. Returning here also leaves _guiStartTime
    // unset, so this short run adds no running time to the statistics.
    if (!initDDEHandler()) {
        return;
    }

    const bool wantsMenuBar = configBool("INTERN", "ShowStandaloneMenubar", false) ||
                              (store && store->isStandalone()) ||
                              GlobalConfiguration::isDeveloperBuild();
    if (GlobalConfiguration::Instance().lock() && wantsMenuBar) {
        LUMO_LOGF(TRACE, "Creating MenuBar.");
        createMenuBar();
    }

    LUMO_LOGF(TRACE, "Creating KeyboardInteractionLayer.");
    // The layer has to exist before connectKeyboardActions further down, which does nothing
    // without it.
    createKeyboardInteractionLayer(view);
    LUMO_LOGF(TRACE, "Creating BaseWindowLayout.");
    createMainWindowForm();
    LUMO_LOGF(TRACE, "Adding mainWindow to rootWidget...");
    if (view && view->rootWidget() && _mainWindowForm) {
        // The root widget gets a plain pointer while the application keeps ownership, so
        // guiCleanup removes the child before it releases the form.
        view->rootWidget()->addChild(_mainWindowForm.get());
    }
    createHelpBubble(view);

    // Only these two modes show the window here. The same flag later decides whether a first image
    // is selected.
    const bool showsItself = store && (store->isLightroom() || store->isStandalone());
    if (showsItself) {
        LUMO_LOGF(TRACE, "Calling 'show' on the window.");
        _window->show(false);
        gui::application()->activate();
    }
    _window->setWindowMode(1);

    showConsentScreenIfAsked();
    showPreReleaseDisclaimer();
    // The splash takes this window as its parent, so it comes after the window has been made and,
    // where it applies, shown.
    if (_runMode == kAboutRun) {
        gui::Window* parent = _window.get();
        SplashScreenDialog splash(WindowFactory(
            [parent](int style) { return gui::application()->createWindow(style, parent); }));
        splash.show();
    }
    setupBlockingPerformer();
    applyDeveloperWindowSettings();
    connectKeyboardActions();
    // The cast gives null for a controller of another type, which is then not registered.
    if (auto* controller =
            _applicationController.dynamic_cast_to<BaseApplicationController>().get()) {
        _applicationController->registerStatefulUiElement(controller);
    }

    if (!(store && store->isDezoraza())) {
        const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
        if (configuration) {
            if (configuration->getPropertyAsBool(String("INTERN"),
                                                 String("DisableStickyStateLoading"), false)) {
                LUMO_LOGF(TRACE, "Didn't load any sticky states.");
            } else {
                LUMO_LOGF(TRACE, "Going to load all sticky states.");
                // The old settings are brought over before any object reads its state, otherwise
                // the objects would load without them.
                upgradeLegacySettings(configuration.get());
                IStickyness::loadStickyStateForAllObjects();
            }
        }
    }
    if (_applicationController && _applicationController->presetDataController) {
        _applicationController->presetDataController->startLoading();
    }
    if (showsItself) {
        if (auto controller = _applicationController.dynamic_cast_to<BaseApplicationController>()) {
            controller->selectFirstImageIfNone();
        }
    }
    startScriptExecutor();
    // Taken at the end of a complete set-up; guiCleanup measures the running time from here.
    _guiStartTime = time::Timestamp::now();
    LUMO_LOGF(TRACE, "Leaving BaseApplication::onGuiInitialize.");
}

// Sets how much video memory the image storage may use: the card's memory less the reserve, but
// not below the floor. A card with 2048 MB gives 2048 - 64 = 1984 MB; one with 128 MB would give
// 64 and is raised to 128; an unknown size of 0 gives -64 and is also raised to 128.
void BaseApplication::setupGpuMemory() {
    // The renderer of the current context knows its video memory (Mesa's renderer query); the
    // system's record is asked when it does not tell.
    uint64_t videoMemory = currentRendererGpu().videoMemory;
    if (videoMemory == 0 && _systemInformation) {
        videoMemory = _systemInformation->getActiveGpuInfo().videoMemory;
    }
    // The subtraction is done in a signed type, so a small or unknown memory goes below zero and
    // is caught by the floor instead of wrapping round.
    int64_t megabytes = static_cast<int64_t>(videoMemory >> 20) - kGpuReserveMegabytes;
    if (megabytes < kSmallestGpuMegabytes) {
        megabytes = kSmallestGpuMegabytes;
    }
    if (const util::SharedPtr<Configuration> configuration =
            GlobalConfiguration::Instance().lock()) {
        // The computed value is only the default here; a configured limit replaces it and is not
        // checked against the floor. The floor must come before the cast to unsigned, where -64
        // would turn into a huge number.
        megabytes = configuration->getPropertyAsUnsignedInt(
            String("INTERN"), String("imageStorageLimitGpu"), static_cast<unsigned>(megabytes));
    }
    LUMO_LOGF(INFO, "Setting imageStorageLimitGpu to %* MB") % megabytes;
    // The limit is passed in bytes: 1984 MB become 2080374784. The product is formed in 64 bits,
    // as it would overflow 32 bits from 2048 MB on.
    imaging::ImageStorageManager::instance().setMemoryLimit(
        kGpuMemoryArea, static_cast<uint64_t>(megabytes * kBytesPerMegabyte));
}

// Makes the window with its default size and place, fits it onto the screen, and only then listens
// to its signals. On failure _window stays empty, which onGuiInitialize checks.
void BaseApplication::createMainWindow(gui::Window* parent) {
    LUMO_ASSERT(!_window);
    LUMO_LOGF(TRACE, "Creating a new window.");
    _window.reset(gui::application()->createWindow(kMainWindowStyle, parent));
    if (!_window) {
        return;
    }
    _window->setSize(Vec2i(1200, 850), true);
    _window->setPosition(Vec2i(50, 50));
    if (store) {
        const std::pair<int, int> minimum = store->windowMinSize();
        _window->setMinimumSize(Vec2i(minimum.first, minimum.second));
        _window->setTitle(store->WINTITLE());
    }
    fitOntoMainScreen();
    LUMO_LOGF(TRACE, "Getting current screen.");
    // The starting point for onWindowMoved, which acts only when the screen differs from this one.
    // It is read after the window has been fitted, so that it names the screen the window ended up
    // on.
    _currentScreen = screenOfWindow(*_window);
    LUMO_LOGF(TRACE, "Getting color profile for current screen.");
    const auto profile = screenColorProfile(_currentScreen);
    LUMO_LOGF(TRACE, "Setting color profile for visible image areas.");
    if (_applicationController) {
        _applicationController->displayColorProfile.set(profile);
    }
    // Connected after the placement above, so these first moves do not run the handler.
    _screenChangeConnection = scoped(_window->moved.connect([this] { onWindowMoved(); }));
    // A close request is treated as cancelling the session, so the controller can end it in its
    // own way. Without a controller the run is ended directly.
    _window->closeRequested.connect([this] {
        if (const auto controller = ApplicationController::getInstance()) {
            controller->cancel();
        } else {
            exitApplication(kResultCancelled);
        }
    });
}

// Always tries to give a usable profile: a screen without a profile path and a file that cannot be
// loaded both lead to sRGB.
util::SharedPtr<const icc::ColorProfile> BaseApplication::screenColorProfile(
    const eos::Screen& screen) {
    const String path = screen.colorProfilePath();
    if (path.empty()) {
        LUMO_LOGF(ERROR, "Did not get color profile file name for screen. Defaulting to sRGB.");
        return icc::ColorProfile::standard(icc::kSRGB);
    }
    LUMO_LOGF(DEBUG, "Loading profile '%*' for displayID '%*'.") % path % screen.displayID();
    const auto profile = icc::ColorProfile::fromFile(path);
    return profile ? profile : icc::ColorProfile::standard(icc::kSRGB);
}

// Follows the window to another screen: corrects its place there and gives the controller the new
// screen's colour profile. Moves within one screen end at the comparison, so dragging stays cheap.
void BaseApplication::onWindowMoved() {
    if (!_window) {
        return;
    }
    const eos::Screen screen = screenOfWindow(*_window);
    if (sameScreen(screen, _currentScreen)) {
        return;
    }
    LUMO_LOGF(DEBUG, "Window was moved to another screen.");
    // Remembered even when the new screen is not valid. Coming back to the former screen then
    // counts as a change, and its profile is set again.
    _currentScreen = screen;
    if (!screen.valid) {
        return;
    }
    // Moving the window here emits its moved signal again: the handler stays away meanwhile.
    _screenChangeConnection = ScopedConnection();
    // Full screen is left first so that the normal window can be centred on the new screen.
    // Entering it again makes setFullScreen remember this new place, and leaving full screen later
    // does not rely on the old screen's coordinates.
    if (_window->windowMode() == 2) {
        setFullScreen(false);
        centerWindowOnScreen(*_window, &screen);
        setFullScreen(true);
    } else {
        keepWindowOnScreen(screen);
    }
    // Connected again only after the moves above are done; without this line later screen changes
    // would go unnoticed.
    _screenChangeConnection = scoped(_window->moved.connect([this] { onWindowMoved(); }));
    if (_applicationController) {
        _applicationController->displayColorProfile.set(screenColorProfile(screen));
    }
}

// Places the new window. Without a valid primary screen it stays at its default place, and a
// window that lies on no screen is centred on the primary one instead of being fitted.
void BaseApplication::fitOntoMainScreen() {
    const eos::Screen primary = eos::Screen::getPrimaryScreen();
    if (!primary.valid) {
        return;
    }
    if (!screenOfWindow(*_window).valid) {
        centerWindowOnScreen(*_window, &primary);
        return;
    }
    // The default size may be larger than a small screen: the window shrinks to it and moves
    // in so that its whole frame is on the screen.
    WindowGeometry geometry;
    geometry.x = _window->position().x;
    geometry.y = _window->position().y;
    geometry.width = _window->size().x;
    geometry.height = _window->size().y;
    const WindowGeometry fitted = geometry.fittedInto(windowRectOf(primary));
    _window->setSize(Vec2i(fitted.width, fitted.height), true);
    _window->setPosition(Vec2i(fitted.x, fitted.y));
}

// Corrects only the top edge and the height; the horizontal place and the width stay as they are.
// On an area from y = 30 to y = 768, a window at y = 10 moves to 30, and a height of 850 shrinks
// to 738.
void BaseApplication::keepWindowOnScreen(const eos::Screen& screen) {
    const eos::Screen::Rect area = windowRectOf(screen);
    const Vec2i position = _window->position();
    const Vec2i size = _window->size();
    if (position.y < area.mins.y) {
        _window->setPosition(Vec2i(position.x, area.mins.y));
    }
    const int screenHeight = area.maxs.y - area.mins.y;
    if (screenHeight < size.y) {
        _window->setSize(Vec2i(size.x, screenHeight), true);
    }
}

void BaseApplication::createMenuBar() {
    LUMO_ASSERT(!_menuBar);
    // The main menu keeps the menu model; the desktop has no bar to install it in.
    _mainMenu.reset(new gui::MenuMac(true));
    // The bar is built on a reference to the main menu, so the menu is made first and guiCleanup
    // releases the bar first.
    _menuBar.reset(new BaseMenuBar(*_mainMenu));
}

void BaseApplication::showConsentScreenIfAsked() {
    // The run modes from kAboutRun upwards skip the question.
    if (_runMode >= kAboutRun) {
        return;
    }
    const util::SharedPtr<SharedConfigFile> suite =
        openSharedConfiguration(SharedConfigFile::ReadOnly);
    if (!suite) {
        return;
    }
    // The first setting defaults to true, so the screen appears until it is turned off there. The
    // INTERN setting forces it even then.
    const bool ask = suite->getPropertyAsBool(String("Instrumentation"),
                                              String("ShowInstrumentationScreen"), true) ||
                     suite->getPropertyAsBool(String("INTERN"),
                                              String("AlwaysShowInstrumentationScreen"), false);
    if (ask) {
        LUMO_LOGF(TRACE, "Going to show instrumentation screen");
        showInstrumentationScreen();
    }
}

// Makes a new object at each call, so callers do not share one. The number must be one of the
// AccessMode values, since the cast does not check it.
util::SharedPtr<SharedConfigFile> BaseApplication::openSharedConfiguration(int accessMode) {
    return util::SharedPtr<SharedConfigFile>(
        new SharedConfigFile(static_cast<SharedConfigFile::AccessMode>(accessMode)));
}

void BaseApplication::showInstrumentationScreen() {
    gui::Window* parent = _window.get();
    const WindowFactory windowFactory(
        [parent](int style) { return gui::application()->createWindow(style, parent); });
    std::unique_ptr<InstrumentationScreen> screen(
        InstrumentationScreen::create(windowFactory, String("InstrumentationScreen")));
    if (screen) {
        screen->show();
    }
}

// Installs the global performer for blocking work, with this window and the default thread pool.
// It is given the window as a plain pointer, so guiCleanup clears the instance before the window
// is deleted.
void BaseApplication::setupBlockingPerformer() {
    const auto performer = guiext::GuiBlockingPerformer::create(
        _window.get(), thread::defaultThreadPool(0, thread::ThreadPriorityNormal).get(),
        pluginProgressDialogFactory());
    performer->setReactivateParent(false);
    guiext::GuiBlockingPerformer::setInstance(performer);
}

// Runs the application alone, from toolkit start-up to shutdown, and returns the result that
// exitApplication recorded. If the toolkit is missing or does not start, kNoToolkit comes back
// instead.
int BaseApplication::run() {
    if (!gui::hasApplication() || !gui::application()->startup(true)) {
        // Nothing was shown; what `init` made goes as at the end of a run.
        guiCleanup();
        return kNoToolkit;
    }
    // A quit request takes the same way as closing the window: the controller cancels the session,
    // or the run ends directly when there is none.
    gui::application()->setQuitRequestHandler([this] {
        if (const auto controller = ApplicationController::getInstance()) {
            controller->cancel();
        } else {
            exitApplication(kResultCancelled);
        }
        return 3;
    });
    gui::application()->run();
    // The handler captures this, so it is removed as soon as the loop has ended.
    gui::application()->setQuitRequestHandler(gui::Application::QuitRequestHandler());
    gui::application()->shutdown();
    // The toolkit's loop ended without emitting its clean-up, or ran none at all.
    if (!_guiCleanedUp) {
        guiCleanup();
    }
    return _windowResult;
}

// Records the result, stops taking requests from other instances, finishes waiting GL jobs, hides
// the window and asks the toolkit to quit. The window's parts are not deleted here; that is left
// to guiCleanup, because this may be called from one of the window's own signals.
void BaseApplication::exitApplication(int windowResult) {
    _windowResult = windowResult;
    while (!_fileRequestConnections.empty()) {
        // The slots go before the handler whose signals they listen to, so no file request arrives
        // while the run is ending.
        _fileRequestConnections.pop_back();
    }
    _ddeHandler = util::SharedPtr<DDEHandler>();
    if (const auto dispatcher = thread::JobDispatcher::getDefault()) {
        dispatcher->processGLJobs(100);
    }
    if (_window) {
        _window->hide(false);
    }
    // The check allows a call without a toolkit; the result has been recorded above all the same.
    if (gui::hasApplication()) {
        gui::application()->quit(windowResult);
    }
}

// Takes the window's parts down, users before what they use. It can be reached from the toolkit's
// clean-up as well as from run, so a flag lets only the first call through.
void BaseApplication::guiCleanup() {
    if (_guiCleanedUp) {
        return;
    }
    // Set before the work starts, so that a call arriving during the clean-up also returns at
    // once.
    _guiCleanedUp = true;
    stopHelpTours();
    if (_screenshots) {
        _screenshots->wait();
    }
    const time::Timestamp now = time::Timestamp::now();
    // A start time of zero means that the set-up did not finish. A clock set back during the run
    // would give a negative time, so that sample is left out too.
    if (_guiStartTime.unitsFromRefTime() != 0 && now >= _guiStartTime) {
        stats_report::MetricCollection::GetTimingMetric("RUNTIME")->AddSample(now - _guiStartTime);
    }
    while (!_guiConnections.empty()) {
        _guiConnections.pop_back();
    }
    // The key handlers capture this and act on the controller and the window, so they are
    // disconnected while both still exist.
    _keyboardConnections.clear();
    _screenChangeConnection = ScopedConnection();
    _menuBar.reset();
    _mainMenu.reset();
    _filterDebugWindow.reset();
    // The view comes from the window, so the form is detached now, before the window goes.
    gui::GenericViewport* view = viewport();
    if (view && view->rootWidget() && _mainWindowForm) {
        view->rootWidget()->removeChild(_mainWindowForm.get());
    }
    // The resize slot holds a plain pointer to the bubble and has to go first.
    _helpBubbleResize = ScopedConnection();
    _helpBubble.reset();
    _mainWindowForm = util::SharedPtr<BaseWindowForm>();
    _keyboardLayer.reset();
    // The executor was given the controller as its command receiver, so it is released before the
    // controller.
    _scriptExecutor.reset();
    guiext::GuiBlockingPerformer::setInstance(guiext::GuiBlockingPerformer::Ptr());
    if (_applicationController) {
        // The presets' loader reads the controller's entry for them: it ends before the entry
        // is cleared.
        if (_applicationController->presetDataController) {
            _applicationController->presetDataController->waitForLoading();
        }
        _applicationController->presetDataController = util::SharedPtr<PresetDataController>();
    }
    // The application gives up its share only after the parts that work with the controller are
    // gone.
    _applicationController = util::SharedPtr<ApplicationController>();
    // The window goes after the parts above, several of which were built with a plain pointer to
    // it.
    _window.reset();
    // Cleared so that a later start in the same process can load the stored states again.
    IStickyness::resetStickyStatesLoaded();
}

}  // namespace lumo::plugin_common
