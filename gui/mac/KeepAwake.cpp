#include "gui/mac/KeepAwake.h"

#include "common/libs/stdlib/thread/DelayedExecutor.h"

// Last: Xlib's macros would clash with names of ours.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace lumo::gui {

namespace {

// The keep-awake's own X connection: it is used from a worker thread, never the GUI thread's.
struct ScreenSaverDisplay {
    explicit ScreenSaverDisplay(Display* d) : display(d) {}
    ~ScreenSaverDisplay() { XCloseDisplay(display); }
    ScreenSaverDisplay(const ScreenSaverDisplay&) = delete;
    ScreenSaverDisplay& operator=(const ScreenSaverDisplay&) = delete;

    Display* display;

    void apply(bool enabled) {
        int event = 0;
        int error = 0;
        if (XScreenSaverQueryExtension(display, &event, &error)) {
            XScreenSaverSuspend(display, enabled ? True : False);
        }
        if (enabled) {
            XResetScreenSaver(display);
        }
        XFlush(display);
    }
};

}  // namespace

std::unique_ptr<KeepAwake> KeepAwake::createForDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return nullptr;
    }
    // The connection goes with the keep-awake's call-back, after its last apply.
    auto saver = std::make_shared<ScreenSaverDisplay>(display);
    return std::make_unique<KeepAwake>(Apply([saver](bool enabled) { saver->apply(enabled); }),
                                       kPeriodSeconds);
}

KeepAwake::KeepAwake(const Apply& apply, double periodSeconds) : _apply(apply) {
    _executor =
        std::make_unique<thread::DelayedExecutor>([this] { round(); }, 0, periodSeconds, 0.0);
}

KeepAwake::~KeepAwake() {
    {
        // After this no round triggers another: a round waiting for the lock finds the flag
        // clear, one holding it has triggered before the executor goes.
        std::lock_guard<std::mutex> lock(_applyMutex);
        _enabled = false;
    }
    // Cancels a pending round and waits for one in progress.
    _executor.reset();
    std::lock_guard<std::mutex> lock(_applyMutex);
    _apply(false);
}

void KeepAwake::setEnabled(bool enabled) {
    {
        std::lock_guard<std::mutex> lock(_applyMutex);
        _enabled = enabled;
        _apply(enabled);
    }
    if (enabled) {
        _executor->trigger();
    }
}

void KeepAwake::round() {
    std::lock_guard<std::mutex> lock(_applyMutex);
    if (!_enabled.load()) {
        return;
    }
    _apply(true);
    _executor->trigger();
}

}  // namespace lumo::gui
