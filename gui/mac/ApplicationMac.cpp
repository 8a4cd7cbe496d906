/*
 * Runs the application on the run loop of the thread that constructs it and serves desktop
 * requests through GLFW, X11 and the dialog classes. Files to open wait in batches until run() has
 * emitted its initialize signal, then go out before the loop starts. Idle requests return through
 * the handler set in the constructor. Quitting, terminating and an accepted termination request
 * all end run() by stopping the loop. The hidden window for context sharing sits in a static
 * pointer, made on demand and destroyed with the application.
 */
#include "gui/mac/ApplicationMac.h"

#include <cerrno>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "eos/src/Core/RunLoop.h"
#include "eos/src/Mac/ModuleMac.h"
#include "eos/src/Mac/UniqueAppInstance.h"
#include "gpu/Renderer.h"
#include "gui/DragData.h"
#include "gui/OpenUrl.h"
#include "gui/mac/ClipboardMac.h"
#include "gui/mac/ColorDialogMac.h"
#include "gui/mac/FileOpenDialogMac.h"
#include "gui/mac/KeepAwake.h"
#include "gui/mac/MessageBoxMac.h"
#include "gui/mac/RecentDocuments.h"
#include "gui/mac/TextInputBox.h"
#include "gui/mac/WindowMac.h"

// Last: Xlib's macros would clash with names of ours.
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

namespace lumo::gui {

namespace {

// The process-wide hidden window of the shared context.
GLFWwindow* s_viewContainer = nullptr;

constexpr int kQuitRefused = 2;
constexpr int kQuitRefusedAndKept = 3;
// Stands for the answer when no handler is set; it must differ from the two refusals so that the
// request goes through.
constexpr int kQuitWithoutHandler = 4;

}  // namespace

ApplicationMac::ApplicationMac() : ApplicationMac(util::SharedPtr<eos::Module>()) {}

ApplicationMac::ApplicationMac(const util::SharedPtr<eos::Module>& module)
    : _loop(eos::RunLoop::current()), _mainModule(module) {
    // The handler captures this, which is why the destructor has to take it out of the loop again.
    _loop.setIdleHandler([this] { serveIdleRequest(); });
    setClipboardMaker([]() -> Clipboard* { return new ClipboardMac; });
}

ApplicationMac::~ApplicationMac() {
    // The loop is held by reference and is not destroyed here, so an idle pass after this point
    // must no longer find a handler that calls into this object.
    _loop.setIdleHandler(util::Function0<void>());
    _keepAwake.reset();
    if (s_viewContainer) {
        glfwDestroyWindow(s_viewContainer);
        // Cleared so that createViewContainer makes a new window for a later application instead
        // of using the destroyed one.
        s_viewContainer = nullptr;
    }
}

GLFWwindow* ApplicationMac::viewContainer() {
    return s_viewContainer;
}

Window* ApplicationMac::createWindow(int style, Window* parent) {
    // A parent that is null or not a WindowMac becomes a null parent.
    return new WindowMac(style, dynamic_cast<WindowMac*>(parent));
}

RecentDocuments ApplicationMac::recentDocuments() const {
    // The program's name, as the desktop names the application of a bookmark.
    return RecentDocuments(RecentDocuments::userFile(),
                           String(std::string(program_invocation_short_name)));
}

bool ApplicationMac::isUniqueInstance() {
    LUMO_ASSERT(!uniqueId().empty());
    return eos::isUniqueInstance(uniqueId().c_str());
}

bool ApplicationMac::activateOtherInstance() {
    LUMO_ASSERT(!uniqueId().empty());
    return eos::activateOtherInstance(uniqueId().c_str());
}

Application::String ApplicationMac::resourcePath() {
    // An override wins before the module is looked at, so with one set no module is created for
    // the path.
    if (!resourcePathOverride().empty()) {
        return resourcePathOverride();
    }
    util::SharedPtr<eos::ModuleMac> bundle = module().dynamic_cast_to<eos::ModuleMac>();
    LUMO_ASSERT(bundle);
    if (!bundle) {
        return String();
    }
    return String(bundle->getBundle().path + "/Contents/Resources");
}

int ApplicationMac::run() {
    onGuiInitialize().emit();
    // Set after the initialize signal and before the delivery: files opened by an initialize
    // handler still join the queue, while files opened by a handler during the delivery are
    // emitted at once.
    _launched = true;
    std::vector<std::vector<String>> pending;
    // Swapping empties the member before any handler runs, so the loop below walks a list that
    // openFiles cannot change.
    pending.swap(_pendingBatches);
    for (std::vector<String>& batch : pending) {
        onOpenFiles().emit(batch);
    }
    _loop.run();
    onGuiShutdown().emit();
    return 0;
}

// The exit code is dropped: run() returns 0 whatever is passed here.
void ApplicationMac::quit(int) {
    _loop.stop();
}

void ApplicationMac::terminate() {
    // The request is recorded before the loop stops, so it is already in place when run() goes on
    // to the shutdown signal.
    eos::setRelaunchRequested(true);
    _loop.stop();
}

void ApplicationMac::requestIdleProcessing() {
    // The loop coalesces requests from any thread into one idle pass.
    _loop.requestIdle();
}

void ApplicationMac::activate() {
    // Our windows take the focus when they are shown; there is no application to bring forward
    // apart from them.
}

bool ApplicationMac::isActive() {
    return _focusedWindows > 0;
}

void ApplicationMac::windowFocusChanged(bool focused) {
    // Counts focused windows instead of keeping a flag, because moving between two windows may
    // report the gain before the loss: 1, 2, 1 keeps the application active throughout. With the
    // loss first the count goes 1, 0, 1, and the signal below is emitted again.
    _focusedWindows += focused ? 1 : -1;
    // A loss without a matching gain must not leave the count negative, or the next gain would
    // reach 0 and the application would seem inactive.
    if (_focusedWindows < 0) {
        _focusedWindows = 0;
    }
    if (focused && _focusedWindows == 1) {
        onApplicationBecomesActive().emit();
    }
}

Application::String ApplicationMac::textInputBox(const String& message,
                                                 const String& informativeText,
                                                 const String& defaultText) {
    return runTextInputBox(message, informativeText, defaultText);
}

MessageBoxResult ApplicationMac::messageBox(int icon, MessageBoxButtons buttons,
                                            const String& title, const String& text,
                                            Window* parent) {
    int answer = 0;
    // An answer supplied from outside is returned as it is, and no box is built.
    if (answerMessageBoxExternally(&answer, buttons)) {
        return static_cast<MessageBoxResult>(answer);
    }
    MessageBoxMac box(parent, title, text, icon, buttons);
    return box.run();
}

ColorDialog* ApplicationMac::createColorDialog() {
    return new ColorDialogMac;
}

bool ApplicationMac::openURL(const String& text, bool isFilePath) {
    return openUrl(text, isFilePath);
}

bool ApplicationMac::ejectVolume(const String&) {
    // Ejecting needs the desktop's disk service, which this back end does not reach.
    return false;
}

void ApplicationMac::setKeepSystemAwake(bool keepAwake) {
    // The helper is made on the first request to stay awake; switching off before that has nothing
    // to undo. When making it fails the pointer stays null, so a later request tries again.
    if (!_keepAwake) {
        if (!keepAwake) {
            return;
        }
        _keepAwake = KeepAwake::createForDisplay();
        if (!_keepAwake) {
            debug::log(__FILE__, __LINE__, debug::WARNING,
                       "No display: the system cannot be kept awake");
            return;
        }
    }
    _keepAwake->setEnabled(keepAwake);
}

bool ApplicationMac::keepSystemAwake() const {
    return _keepAwake && _keepAwake->enabled();
}

util::SharedPtr<eos::Module> ApplicationMac::module() {
    if (!_mainModule) {
        _mainModule = util::SharedPtr<eos::Module>(new eos::ModuleMac());
    }
    return _mainModule;
}

void ApplicationMac::beep() {
    if (Display* display = glfwGetX11Display()) {
        XBell(display, 0);
        // Xlib buffers requests; without the flush the bell could wait until something else sends
        // the buffer.
        XFlush(display);
    }
}

bool ApplicationMac::createViewContainer() {
    try {
        // The window is made once, but later calls still make its context current and load the
        // renderer again. A failed load keeps the window for the next attempt.
        if (!s_viewContainer) {
            // GLFW hints persist between window creations, so those left by another window are
            // reset first.
            glfwDefaultWindowHints();
            glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
            s_viewContainer = glfwCreateWindow(16, 16, "view container", nullptr, nullptr);
            if (!s_viewContainer) {
                return false;
            }
        }
        // The renderer is loaded against the current context, so this has to come first; the
        // context stays current on return.
        glfwMakeContextCurrent(s_viewContainer);
        return gpu::loadRenderer(gpu::GLContextType());
    } catch (const std::exception& e) {
        debug::logf(__FILE__, __LINE__, debug::WARNING, "Failed to load GL renderer: %*") %
            e.what();
        return false;
    }
}

FileDialog* ApplicationMac::createFileOpenDialog(Window* parent, const String& title) {
    auto* dialog = new FileOpenDialogMac(dynamic_cast<WindowMac*>(parent));
    dialog->setTitle(title);
    return dialog;
}

void ApplicationMac::openFiles(const std::vector<String>& paths) {
    if (paths.empty()) {
        return;
    }
    if (_launched) {
        std::vector<String> batch = paths;
        onOpenFiles().emit(batch);
        return;
    }
    _pendingBatches.push_back(paths);
}

bool ApplicationMac::requestTermination() {
    const QuitRequestHandler& handler = quitRequestHandler();
    const int answer = handler ? handler() : kQuitWithoutHandler;
    if (answer == kQuitRefused || answer == kQuitRefusedAndKept) {
        return false;
    }
    quit(2);
    return true;
}

}  // namespace lumo::gui
