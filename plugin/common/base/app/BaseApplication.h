#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/time/Timestamp.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "eos/src/Mac/Screen.h"
#include "plugin/common/base/CommandReceiver.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::eos {
class SystemInformation;
}

namespace lumo::icc {
class ColorProfile;
}

namespace lumo::gui {
class GenericViewport;
class Menu;
class Window;
}  // namespace lumo::gui

namespace lumo::guiext {
class FilterDebugWindow;
}

namespace lumo::plugin_common {

class ApplicationController;
class BaseMenuBar;
class BaseWindowForm;
class Configuration;
class DDEHandler;
class FileIOUtilities;
class HelpBubbleDialog;
class IStickyness;
class KeyboardInteractionLayer;
class OptionsDialogPageFactoryInterface;
class PluginConstantsStore;
class ScreenshotWriter;
class SharedConfigFile;
class WorkingColorSpaceManager;

// The product's application: it applies the developer and memory settings before the widget
// toolkit starts, makes the application controller, builds the product window once the toolkit
// runs (window, display profile, menu, keyboard layer, window form, consent screen, progress
// dialogs, sticky states), answers the controller's dialogs, keeps a stand-alone product to one
// running instance, and lets everything go in order when the toolkit shuts down. A product
// derives from it and overrides the steps that differ. Main thread only.
//
// The controller reaches the application through its public operations only; a default-made
// application has no product behind it and serves as a stand-in for the controller's tests.
class BaseApplication {
public:
    using String = text::FastString<char>;
    // A file dialog's filters: (label, extensions separated by ';').
    using FileFilters = std::vector<std::pair<String, String>>;

    // `runMode` 2 is the host's About request.
    static constexpr uint32_t kAboutRun = 2;
    // Window results of `exitApplication`.
    static constexpr int kResultFinished = 1;
    static constexpr int kResultCancelled = 2;
    static constexpr int kResultOtherInstance = 7;
    // What `run` answers when the toolkit cannot start (no display).
    static constexpr int kNoToolkit = -1;
    // The main window's style: titled, closable, resizable, with the platform's full screen.
    static constexpr int kMainWindowStyle = 191;

    BaseApplication();
    BaseApplication(const util::SharedPtr<PluginConstantsStore>& store, uint32_t runMode,
                    const util::SharedPtr<eos::SystemInformation>& systemInformation);
    BaseApplication(const BaseApplication&) = delete;
    BaseApplication& operator=(const BaseApplication&) = delete;
    virtual ~BaseApplication();

    // Start-up before the toolkit runs: the start-up log and host metrics, the developer and
    // GPU settings, the memory limits, the file utilities, the controller, the fonts, and the
    // toolkit's life-cycle signals.
    virtual void init();
    // A stand-alone run: starts the toolkit, runs its main loop, shuts it down. Answers the
    // window result given to `exitApplication`, or `kNoToolkit` when the toolkit cannot start.
    virtual int run();
    // Ends the run with a window result: 1 finished with OK, 2 cancelled, 7 another instance.
    virtual void exitApplication(int windowResult);
    virtual void openSettings();
    // Takes a configuration given for an unattended run; the base has nothing to take.
    virtual int processCommandLineConfiguration(const util::SharedPtr<Configuration>& settings);

    virtual void showErrorMessage(const String& text);
    virtual gui::Window* mainWindow();
    virtual uint32_t runMode() const;
    // Empty when the user cancels.
    virtual std::vector<String> askForImageFiles(const FileFilters& filters);
    virtual String askForImageFile(const FileFilters& filters, const String& suggestedPath);
    // Writes the window's current frame into `folder` on the thread pool.
    virtual void takeScreenshot(const String& folder);

    // Makes the run of the script at `path` against the controller, replacing an earlier one;
    // a script that cannot be read is logged and leaves the application without one.
    void createScriptExecutor(const String& path);
    bool hasScriptExecutor() const { return static_cast<bool>(_scriptExecutor); }

    void showSettingsDialog(OptionsDialogPageFactoryInterface& pages);
    // Appends the files to the controller's image list and shows the first when none is shown.
    void onOpenFilesRequested(const std::vector<String>& paths);
    void forwardFilesToController(const std::vector<String>& paths);
    void applyPresetByName(const String& presetName);

    // The keyboard's own actions and the window geometry.
    void onEscapePressed();
    void toggleFullScreen();
    void setFullScreen(bool on);
    void centerWindowOnScreen(gui::Window& window, const eos::Screen* screen = nullptr);
    virtual void loadStickyState();
    virtual void saveStickyState();

    // The ICC profile of a screen; the built-in sRGB profile without one.
    virtual util::SharedPtr<const icc::ColorProfile> screenColorProfile(const eos::Screen& screen);

    const util::SharedPtr<ApplicationController>& applicationController() const {
        return _applicationController;
    }
    KeyboardInteractionLayer* keyboardInteractionLayer() const { return _keyboardLayer.get(); }
    BaseMenuBar* menuBar() const { return _menuBar.get(); }
    const util::SharedPtr<BaseWindowForm>& mainWindowForm() const { return _mainWindowForm; }
    const util::SharedPtr<PluginConstantsStore>& constantsStore() const { return store; }
    // The help tours' bubble over the window, while the window exists.
    HelpBubbleDialog* helpBubbleDialog() const { return _helpBubble.get(); }
    // The developers' filter debug window, when the settings ask for it.
    guiext::FilterDebugWindow* filterDebugWindow() const { return _filterDebugWindow.get(); }
    // The answer `run` gives: the last window result.
    int windowResult() const { return _windowResult; }
    // The screenshots written so far have reached their files.
    void waitForScreenshots();

    // Emitted by the host integration once the files to edit are known.
    util::Signal0 notification;

protected:
    virtual void createFileIOUtilities();
    virtual void createApplicationController();
    // Runs from the toolkit's initialisation signal; `parent` is the host's window or null.
    virtual void onGuiInitialize(gui::Window* parent);
    virtual void setupWorkingColorSpace();
    virtual void connectKeyboardActions();
    // Runs from the toolkit's clean-up signal.
    virtual void guiCleanup();
    virtual void createMainWindowForm();
    virtual void createMenuBar();
    virtual void createKeyboardInteractionLayer(gui::GenericViewport* viewport);
    // False when this run must end because another instance of the product runs.
    virtual bool initDDEHandler();
    virtual int defaultGPUPreferredTileSize() const;
    virtual int defaultCPUPreferredTileSize() const;
    virtual void setupMemoryStrategy();
    virtual int64_t defaultPhysicalMemoryLimit() const;
    virtual util::SharedPtr<SharedConfigFile> openSharedConfiguration(int accessMode);
    virtual void showInstrumentationScreen();
    virtual void setupBlockingPerformer();

    void createMainWindow(gui::Window* parent);
    gui::GenericViewport* viewport() const;

    std::vector<ScopedConnection> _guiConnections;
    std::vector<ScopedConnection> _fileRequestConnections;
    std::unique_ptr<gui::Menu> _mainMenu;
    std::unique_ptr<BaseMenuBar> _menuBar;
    util::SharedPtr<FileIOUtilities> _fileIOUtilities;
    util::SharedPtr<ApplicationController> _applicationController;
    std::shared_ptr<KeyboardInteractionLayer> _keyboardLayer;
    std::unique_ptr<gui::Window> _window;
    util::SharedPtr<WorkingColorSpaceManager> _workingColorSpaceManager;
    util::SharedPtr<PluginConstantsStore> store;
    util::SharedPtr<DDEHandler> _ddeHandler;
    eos::Screen _currentScreen;
    ScopedConnection _screenChangeConnection;
    math::GenVec<int, 2> _mainWindowPosition{0, 0};
    math::GenVec<int, 2> _mainWindowSize{0, 0};
    time::Timestamp _guiStartTime;
    uint32_t _runMode = 0;
    util::SharedPtr<eos::SystemInformation> _systemInformation;
    util::SharedPtr<BaseWindowForm> _mainWindowForm;

private:
    class Stickiness;

    void logStartupInformation();
    void applyDeveloperAndGpuSettings();
    void loadFonts();
    void setupGpuMemory();
    void showConsentScreenIfAsked();
    // The script the developer setting "INTERN"/"ScriptPath" names, when it names one.
    void createScriptExecutorFromSettings();
    void startScriptExecutor();
    void onWindowMoved();
    void fitOntoMainScreen();
    void keepWindowOnScreen(const eos::Screen& screen);
    // The help system on the window, the pre-release reminder and the developers' windows.
    void createHelpBubble(gui::GenericViewport* view);
    void showPreReleaseDisclaimer();
    void applyDeveloperWindowSettings();
    void stopHelpTours();
    std::unique_ptr<HelpBubbleDialog> _helpBubble;
    ScopedConnection _helpBubbleResize;
    std::unique_ptr<guiext::FilterDebugWindow> _filterDebugWindow;
    std::vector<ScopedConnection> _keyboardConnections;
    std::unique_ptr<IStickyness> _stickiness;
    std::unique_ptr<ScreenshotWriter> _screenshots;
    std::unique_ptr<scripting::ScriptExecutorInterface> _scriptExecutor;
    int _windowResult = 0;
    bool _guiCleanedUp = false;
};

}  // namespace lumo::plugin_common
