/*
 * Holds the one application object and runs its life cycle. startup() ties the idle signal to the
 * main-thread caller, the GL jobs and the texture collector, and shutdown() takes all of it apart
 * again in a fixed order. In between, work moves in idle rounds: a queued call or a pending GL job
 * requests idle processing, and serveIdleRequest() makes the main window's context current and
 * emits the signal whose slots do the work. The free functions at the end forward to the installed
 * object.
 */
#include "gui/Application.h"

#include <filesystem>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ScratchPad.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "common/libs/stdlib/util/SingletonRegistry.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gpu/Renderer.h"
#include "gpu/TextureImageStorage.h"
#include "gui/FontManager.h"
#include "gui/Window.h"
#include "imaging/ImageFormatRegistry.h"
#include "imaging/ImageStorageManager.h"
#include "imaging/ManagedImageData.h"
#include "imaging/TileCache.h"

namespace lumo::gui {

namespace {
// Owned here: setApplication() and releaseApplication() delete it.
Application* s_app = nullptr;

// 512 MiB and 1 GiB. They apply only where no limit was set before startup().
constexpr uint64_t kGpuMemoryLimit = 536870912;
constexpr uint64_t kCpuMemoryLimit = 1073741824;
constexpr int64_t kGLJobDeferMilliseconds = 2 * 1000;
// Handed to processGLJobs() in each idle round as the time for that round, so a long queue is
// spread over several rounds.
constexpr int kGLJobsPerIdleMilliseconds = 20;

void logShutdownStep(const char* text) {
    debug::log(__FILE__, __LINE__, debug::DEBUG, text);
}

// Looks the application up when the signal arrives instead of holding a pointer to it.
void requestIdleOfInstalledApplication() {
    if (Application* app = application()) {
        app->requestIdleProcessing();
    }
}
}  // namespace

bool Application::s_buggyRendererTest = true;

// The constructing thread counts as the GUI thread from here on, so the object has to be created
// on the thread that will run the GUI.
Application::Application() : _guiThread(thread::getThreadId()) {
    _onGuiInitialize.setDebugName("OnGuiInitialize");
    _onGuiShutdown.setDebugName("OnGuiShutdown");
    _onApplicationBecomesActive.setDebugName("OnApplicationBecomesActive");
    _onIdle.setDebugName("OnIdle");
}

Application::~Application() = default;

Application::String Application::resourcePath() {
    return String(std::string("resource"));
}

void Application::setResourcePath(const String& path) {
    _resourcePathOverride = path;
}

// Does nothing in the base. Queued calls and pending GL jobs then wait until something else calls
// serveIdleRequest(), so a subclass with an event loop overrides this to schedule it.
void Application::requestIdleProcessing() {}

util::SharedPtr<eos::CallHandle> Application::callInMainThread(const util::Function0<void>& f) {
    return eos::mainThreadCaller()->callAsync(f);
}

void Application::callInMainThreadAndWait(const util::Function0<void>& f) {
    eos::mainThreadCaller()->call(f);
}

// Returns null, after a report, when external handlers are enabled but no factory is set, so
// callers have to check the result.
FileDialog* Application::createFileDialog(Window* parent, const String& title) {
    if (!_externalHandlersEnabled) {
        return createFileOpenDialog(parent, title);
    }
    if (!_fileDialogFactory) {
        LUMO_FAIL("_fileDialogFactory");
        return nullptr;
    }
    return _fileDialogFactory();
}

bool Application::isGuiThread() const {
    return thread::getThreadId() == _guiThread;
}

// Returns false only when a renderer was asked for and none exists after createViewContainer(). In
// that case _started stays false and onAfterStartup() isn't called.
bool Application::startup(bool withRenderer) {
    onBeforeStartup(withRenderer);
    thread::globalScratchPad();
    thread::defaultThreadPool(0, thread::ThreadPriorityNormal);
    util::SharedPtr<thread::JobDispatcher> dispatcher = thread::JobDispatcher::getDefault();
    eos::JobBasedMainThreadCaller* caller = eos::mainThreadCaller();
    // The two connections form a loop: a queued job requests an idle round, and the idle round
    // processes the queued jobs.
    _startupConnections.push_back(_onIdle.connect([caller] { caller->processJobs(); }));
    _startupConnections.push_back(caller->jobQueued.connect([this] { requestIdleProcessing(); }));

    imaging::ImageStorageManager& storageManager = imaging::ImageStorageManager::instance();
    // The path is set only after the directory could be created. On failure the message is logged
    // and startup goes on with the default directory.
    if (!_swapDirectory.empty()) {
        try {
            std::filesystem::create_directories(_swapDirectory.c_str());
            imaging::ImageMemoryManager::setSwapPath(_swapDirectory);
        } catch (const std::filesystem::filesystem_error& e) {
            debug::logf(__FILE__, __LINE__, debug::CRITICAL,
                        "Swap directory '%*' couldn't be created: %*. ImageMemoryManager is using "
                        "default Swap directory.") %
                _swapDirectory.c_str() % e.what();
        }
    }
    if (!storageManager.hasMemoryLimit(imaging::ImageStorageManager::Gpu)) {
        storageManager.initMemoryLimit(imaging::ImageStorageManager::Gpu, kGpuMemoryLimit);
    }
    if (!storageManager.hasMemoryLimit(imaging::ImageStorageManager::Cpu)) {
        storageManager.initMemoryLimit(imaging::ImageStorageManager::Cpu, kCpuMemoryLimit);
    }

    if (withRenderer) {
        // Has to come before gpu::renderer() is asked, because nothing else in this method brings
        // a renderer into being.
        createViewContainer();
        util::SharedPtr<gpu::Renderer> renderer = gpu::renderer();
        if (renderer.isNull()) {
            LUMO_FAIL("gpu::renderer()");
            return false;
        }
        renderer->addShaderSearchPath(resourcePath());
    }
    _startupConnections.push_back(_onIdle.connect([this] { processGLJobsOnIdle(); }));
    // Runs as an idle slot because serveIdleRequest() makes the main window's context current
    // before the slots are called.
    _startupConnections.push_back(_onIdle.connect([] { gpu::TextureStorageCollector::collect(); }));
    _jobDispatcherConnection =
        dispatcher->glJobsPending.connect(&requestIdleOfInstalledApplication);
    // Registers the calling thread, so startup() must run on the thread that is to execute GL
    // jobs.
    dispatcher->registerGLThread();
    _started = true;
    onAfterStartup();
    return true;
}

// Skips the round while a deferral is running. If deferGLJobs() was called at 1000 ms, rounds up
// to and including 3000 ms leave the queue alone and the next one works on it.
void Application::processGLJobsOnIdle() {
    if (_deferGLJobsWhileAnimating && time::Timestamp::now() <= _glJobDeadline) {
        return;
    }
    thread::JobDispatcher::getDefault()->processGLJobs(kGLJobsPerIdleMilliseconds);
}

// The order follows dependence: users of images and textures go first, then the managers they draw
// on, then the renderer and the dispatcher, and last the thread pool and scratch pad that
// startup() set up first.
void Application::shutdown() {
    onBeforeShutdown();
    _started = false;
    imaging::TileCache::release();
    logShutdownStep("TileCache released");
    releaseFontManager();
    logShutdownStep("FontManager released");
    // Done while the renderer is still loaded, so textures given up by the tile cache and the
    // fonts can be freed with it.
    gpu::TextureStorageCollector::collect();
    logShutdownStep("Unused storage freed");
    eos::JobBasedMainThreadCaller* caller = eos::mainThreadCaller();
    // Pending calls are cancelled here so that none of them runs against objects released below.
    caller->stopRunning();
    caller->cancelAllJobs();
    imaging::ImageStorageManager::releaseInstance();
    logShutdownStep("ImageStorageManager released");
    if (_jobDispatcherConnection.connected()) {
        _jobDispatcherConnection.disconnect();
    }
    // The idle slots of this start would otherwise reach the caller and dispatcher released
    // below, and a later start would connect them a second time.
    for (util::Connection& connection : _startupConnections) {
        connection.disconnect();
    }
    _startupConnections.clear();
    gpu::releaseRenderer();
    logShutdownStep("Renderer released");
    thread::JobDispatcher::releaseDefault();
    logShutdownStep("DefaultJobDispatcher released");
    util::SingletonRegistry* singletons = util::SingletonRegistry::getInstance();
    // Everything registered is expected to be gone by now. The check comes before
    // releaseAllSingletons(), which would hide what was left.
    LUMO_ASSERT(!util::SingletonRegistry::getInstance()->existSingletons());
    singletons->releaseAllSingletons();
    eos::releaseMainThreadCaller();
    imaging::ImageMemoryManager::release();
    imaging::ImageFormatRegistry::releaseImageFormatRegistry();
    i18n::releaseTranslations();
    thread::JobDispatcher::releaseDefault();
    thread::freeDefaultThreadPool();
    thread::freeGlobalScratchPad();
    onAfterShutdown();
    logShutdownStep("Application Shutdown finished");
}

void Application::makeMainWindowContextCurrent(void* context) {
    if (_mainWindow) {
        _mainWindow->makeContextCurrent(context);
    }
}

// Each call moves the deadline to two seconds from now, so repeated calls during an animation keep
// GL jobs waiting. Without the flag it has no effect.
void Application::deferGLJobs() {
    LUMO_ASSERT(isGuiThread());
    if (_deferGLJobsWhileAnimating) {
        _glJobDeadline = time::Timestamp::now() + kGLJobDeferMilliseconds;
    }
}

// An empty timestamp ends the deferral at once. The idle request is needed because the waiting
// jobs may have made theirs during the deferral, when the round skipped them.
void Application::resumeGLJobs() {
    _glJobDeadline = time::Timestamp();
    requestIdleProcessing();
}

// False means that the caller has to show its own message box and `answer` is untouched. True
// means that the question is settled, by the handler if one is set and otherwise by a default.
bool Application::answerMessageBoxExternally(int* answer, MessageBoxButtons buttons) {
    if (!_externalHandlersEnabled) {
        return false;
    }
    if (_messageBoxHandler) {
        // The handler has a second output, which has no use here.
        int unused = 0;
        _messageBoxHandler(answer, &unused);
        return true;
    }
    // Without a handler the agreeing button is chosen, such as Yes for Yes/No/Cancel, so that the
    // program goes on without a user. Retry/Abort/Ignore has no such button: it is reported and
    // answered with Abort.
    switch (buttons) {
        case MbbOk:
        case MbbOkCancel:
            *answer = MbrOk;
            break;
        case MbbYesNo:
        case MbbYesNoCancel:
            *answer = MbrYes;
            break;
        case MbbRetryAbortIgnore:
            LUMO_FAIL("buttons != MbbRetryAbortIgnore");
            *answer = MbrAbort;
            break;
        default:
            LUMO_FAIL("known button set");
            *answer = MbrOk;
            break;
    }
    return true;
}

// The first window able to be the main window takes the role and keeps it until it is
// unregistered; later ones don't displace it. Windows are not owned here.
void Application::registerWindow(Window* window) {
    LUMO_ASSERT(_registeredWindows.count(window) == 0);
    _registeredWindows.insert(window);
    if (!_mainWindow && window->canBecomeMainWindow()) {
        _mainWindow = window;
    }
}

void Application::unregisterWindow(Window* window) {
    LUMO_ASSERT(_registeredWindows.count(window) == 1);
    _registeredWindows.erase(window);
    if (_mainWindow != window) {
        return;
    }
    // The successor is the first suitable window in the order of the set, which need not be the
    // order of registration. If there is none, the main window stays null.
    _mainWindow = nullptr;
    for (Window* other : _registeredWindows) {
        if (other->canBecomeMainWindow()) {
            _mainWindow = other;
            return;
        }
    }
}

void Application::serveIdleRequest() {
    // Comes before the signal because the slots run GL jobs and free textures, which need a
    // current context.
    makeMainWindowContextCurrent(nullptr);
    _onIdle.emit();
}

// Expects an installed application; hasApplication() asks without asserting.
Application* application() {
    LUMO_ASSERT(s_app);
    return s_app;
}

// Takes ownership of `app`. The old object is deleted before the new one is stored, so the two
// must be different; null just removes the old one.
void setApplication(Application* app) {
    delete s_app;
    s_app = app;
}

// The pointer is cleared after the destructor has run, so application() still finds the object
// while it is being destroyed.
void releaseApplication() {
    delete s_app;
    s_app = nullptr;
}

bool hasApplication() {
    return s_app != nullptr;
}

// If application() gives null, `f` is dropped without being run.
void callInGuiThread(const util::Function0<void>& f) {
    if (Application* app = application()) {
        app->callInMainThread(f);
    }
}

void callInGuiThreadAndWait(const util::Function0<void>& f) {
    if (Application* app = application()) {
        app->callInMainThreadAndWait(f);
    }
}

bool isGuiThread() {
    Application* app = application();
    return app && app->isGuiThread();
}

// Answers true without an application and doesn't assert, whereas isGuiThread() expects one to be
// installed.
bool isGuiThreadOrNoApplication() {
    return !s_app || s_app->isGuiThread();
}

}  // namespace lumo::gui
