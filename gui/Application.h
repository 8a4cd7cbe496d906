#pragma once

#include <set>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/time/Timestamp.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "eos/src/Core/MainThreadCaller.h"
#include "gui/MessageBoxCodes.h"

namespace lumo::eos {
class Module;
}

namespace lumo::gui {

class Window;
class FileDialog;
class ColorDialog;

// The process-wide object of the widget toolkit: it knows the GUI thread, starts and stops the
// framework's services in a fixed order, keeps the open windows and the main window, carries
// the life-cycle signals and drives idle processing. What only a platform can do is left to
// the back end.
class Application {
public:
    using String = text::FastString<char>;
    using MessageBoxHandler = util::Function2<void, int*, int*>;
    using FileDialogFactory = util::Function0<FileDialog*>;
    using QuitRequestHandler = util::Function0<int>;

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual Window* createWindow(int style, Window* parent) = 0;
    virtual bool isUniqueInstance() = 0;
    virtual bool activateOtherInstance() = 0;
    virtual String resourcePath();
    virtual void setResourcePath(const String& path);
    virtual int run() = 0;
    virtual void quit(int exitCode) = 0;
    virtual void terminate() = 0;
    // Any thread: asks the back end for one coalesced idle pass of the event loop.
    virtual void requestIdleProcessing();
    virtual util::SharedPtr<eos::CallHandle> callInMainThread(const util::Function0<void>& f);
    virtual void callInMainThreadAndWait(const util::Function0<void>& f);
    virtual void activate() = 0;
    virtual bool isActive() = 0;
    virtual void hide() {}
    virtual bool canHide() { return true; }
    virtual void hideOthers() {}
    virtual bool canHideOthers() { return true; }
    virtual void showAll() {}
    virtual bool canShowAll() { return true; }
    virtual void wakeUpEventLoop() {}
    virtual String textInputBox(const String& title, const String& message,
                                const String& defaultText) = 0;
    virtual MessageBoxResult messageBox(int icon, MessageBoxButtons buttons, const String& message,
                                        const String& informativeText, Window* parent) = 0;
    virtual FileDialog* createFileDialog(Window* parent, const String& title);
    virtual ColorDialog* createColorDialog() = 0;
    virtual bool openURL(const String& text, bool isFilePath) = 0;
    virtual bool ejectVolume(const String& path) = 0;
    virtual void setKeepSystemAwake(bool keepAwake) = 0;
    virtual util::SharedPtr<eos::Module> module() = 0;
    virtual void beep() = 0;
    virtual void registerWindow(Window* window);
    virtual void unregisterWindow(Window* window);
    // Creates the OpenGL view and with it the renderer.
    virtual bool createViewContainer() = 0;
    virtual void onBeforeStartup(bool withRenderer) {}
    virtual void onAfterStartup() {}
    virtual void onBeforeShutdown() {}
    virtual void onAfterShutdown() {}
    virtual FileDialog* createFileOpenDialog(Window* parent, const String& title) = 0;

    bool isGuiThread() const;
    bool startup(bool withRenderer);
    void shutdown();
    bool isStarted() const { return _started; }

    void makeMainWindowContextCurrent(void* context);
    Window* mainWindow() const { return _mainWindow; }
    const std::set<Window*>& registeredWindows() const { return _registeredWindows; }

    void setDeferGLJobsWhileAnimating(bool defer) { _deferGLJobsWhileAnimating = defer; }
    void deferGLJobs();
    void resumeGLJobs();
    void disableBuggyRendererTest() { s_buggyRendererTest = false; }
    bool isBuggyRendererTestEnabled() const { return s_buggyRendererTest; }

    // Answers a message box without showing it when external handlers are enabled.
    bool answerMessageBoxExternally(int* answer, MessageBoxButtons buttons);

    util::Signal0& onGuiInitialize() { return _onGuiInitialize; }
    util::Signal0& onGuiShutdown() { return _onGuiShutdown; }
    util::Signal0& onApplicationBecomesActive() { return _onApplicationBecomesActive; }
    util::Signal0& onIdle() { return _onIdle; }
    util::Signal1<std::vector<String>>& onOpenFiles() { return _onOpenFiles; }
    util::Signal0& onPaintFinished() { return _onPaintFinished; }

    const String& swapDirectory() const { return _swapDirectory; }
    void setSwapDirectory(const String& folder) { _swapDirectory = folder; }
    const QuitRequestHandler& quitRequestHandler() const { return _quitRequestHandler; }
    void setQuitRequestHandler(const QuitRequestHandler& handler) { _quitRequestHandler = handler; }
    void setMessageBoxHandler(const MessageBoxHandler& handler) { _messageBoxHandler = handler; }
    void setFileDialogFactory(const FileDialogFactory& factory) { _fileDialogFactory = factory; }
    bool externalHandlersEnabled() const { return _externalHandlersEnabled; }
    void setExternalHandlersEnabled(bool enabled) { _externalHandlersEnabled = enabled; }
    const String& uniqueId() const { return _uniqueId; }
    void setUniqueId(const String& id) { _uniqueId = id; }
    bool safeMode() const { return _safeMode; }
    void setSafeMode(bool safeMode) { _safeMode = safeMode; }

protected:
    // What the back end does when it serves an idle request: the main window's context is made
    // current, then "OnIdle" is emitted.
    void serveIdleRequest();
    const String& resourcePathOverride() const { return _resourcePathOverride; }

private:
    void processGLJobsOnIdle();

    static bool s_buggyRendererTest;

    util::Signal0 _onGuiInitialize;
    util::Signal0 _onGuiShutdown;
    util::Signal0 _onApplicationBecomesActive;
    util::Signal0 _onIdle;
    util::Signal1<std::vector<String>> _onOpenFiles;
    util::Signal0 _onPaintFinished;
    time::Timestamp _glJobDeadline;
    bool _deferGLJobsWhileAnimating = false;
    int _guiThread;
    bool _safeMode = false;
    String _uniqueId;
    String _swapDirectory;
    String _resourcePathOverride;
    bool _started = false;
    Window* _mainWindow = nullptr;
    MessageBoxHandler _messageBoxHandler;
    FileDialogFactory _fileDialogFactory;
    bool _externalHandlersEnabled = false;
    QuitRequestHandler _quitRequestHandler;
    util::Connection _jobDispatcherConnection;
    std::vector<util::Connection> _startupConnections;
    std::set<Window*> _registeredWindows;
};

Application* application();
// Deletes the installed application, if any, and installs `app`.
void setApplication(Application* app);
void releaseApplication();
bool hasApplication();
void callInGuiThread(const util::Function0<void>& f);
void callInGuiThreadAndWait(const util::Function0<void>& f);
bool isGuiThread();
bool isGuiThreadOrNoApplication();

}  // namespace lumo::gui

// Reported, never fatal; a process without an application has no GUI thread to compare with.
#define LUMO_ASSERT_GUI_THREAD()                                  \
    do {                                                          \
        if (!lumo::gui::isGuiThreadOrNoApplication()) {           \
            LUMO_FAIL("lumo::gui::application()->isGuiThread()"); \
        }                                                         \
    } while (0)
