/*
 * Wraps one GLFW window and connects it to a viewport, the run loop and modal runs. The input
 * callbacks only copy their data into a queue and signal a loop source; dispatchQueued() later
 * feeds the queue to the bridge, which sends events to its target. Size, focus, refresh, close and
 * move callbacks act at once. The viewport is made on first request and then becomes the bridge's
 * target. A modal run keeps its state in a shared record, 0 for idle, 1 for running and 2 for
 * ended, which can outlive the window.
 */
#include "gui/mac/WindowMac.h"

#include <GLFW/glfw3.h>

#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Application.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/OpenGLViewMac.h"

namespace lumo::gui {

namespace {

// Stands in for a maximum size of zero or less in clampSize().
constexpr int kUnlimited = 65535;

using Vec2i = math::GenVec<int, 2>;

// The work area of the primary monitor (screen pixels, y downwards), and the whole monitor.
math::GenRect<int> workArea(bool whole) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) {
        // With no monitor the area is empty, which setWindowMode() tests before it moves the
        // window.
        return math::GenRect<int>();
    }
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    if (whole) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        glfwGetMonitorPos(monitor, &x, &y);
        w = mode ? mode->width : 0;
        h = mode ? mode->height : 0;
    } else {
        glfwGetMonitorWorkarea(monitor, &x, &y, &w, &h);
    }
    return math::GenRect<int>(x, y, w, h);
}

// Makes a hidden window of 1 by 1, to be sized and shown later. A panel is resizable, framed and
// on top whatever its other flags say, unless the floating style takes the frame away.
GLFWwindow* createNativeWindow(int style) {
    const bool panel = style & WindowMac::StylePanel;
    const bool floating = style & WindowMac::StyleFloating;
    const bool activates = !(style & WindowMac::StyleNoActivate);
    const int framed = WindowMac::StyleResizable | WindowMac::StyleMiniaturizable |
                       WindowMac::StyleClosable | WindowMac::StyleTitled;
    // GLFW keeps hints from one creation to the next, so those of an earlier window must be
    // cleared first.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, (panel || (style & WindowMac::StyleResizable)) ? 1 : 0);
    glfwWindowHint(GLFW_DECORATED,
                   (!floating && (panel || (style & framed))) ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_FLOATING, (panel || floating) ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_FOCUSED, activates ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_FOCUS_ON_SHOW, activates ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    // A pass ends with a flush: the window has no back buffer.
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_FALSE);
    // Sharing with this window's context lets textures and buffers made in one be used in the
    // other.
    GLFWwindow* shared = ApplicationMac::viewContainer();
    GLFWwindow* window = glfwCreateWindow(1, 1, " ", nullptr, shared);
    // A single-buffered format may not be available, so a double-buffered one is tried next. The
    // other hints are still set and apply again.
    if (!window) {
        glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
        window = glfwCreateWindow(1, 1, " ", nullptr, shared);
    }
    return window;
}

}  // namespace

WindowMac::WindowMac(int style, WindowMac* parent)
    : _parent(parent), _style(style), _loop(eos::RunLoop::current()) {
    _window = createNativeWindow(style);
    if (!_window) {
        LUMO_FAIL("glfwCreateWindow");
        // Without a native window there is no input source and no registration. Methods such as
        // show() and setSize() then do nothing, and size() gives 0 by 0.
        return;
    }
    // Set before the callbacks are installed, because they find their object through from(). GLFW
    // takes plain function pointers, so the lambdas cannot capture it.
    glfwSetWindowUserPointer(_window, this);
    glfwSetKeyCallback(_window, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        NativeInput in;
        in.kind = NativeInput::Key;
        in.key = key;
        in.scancode = scancode;
        in.action = action;
        in.mods = mods;
        from(w)->queue(in);
    });
    glfwSetCharModsCallback(_window, [](GLFWwindow* w, unsigned int codepoint, int mods) {
        NativeInput in;
        in.kind = NativeInput::Char;
        in.codepoint = codepoint;
        in.mods = mods;
        from(w)->queue(in);
    });
    glfwSetMouseButtonCallback(_window, [](GLFWwindow* w, int button, int action, int mods) {
        NativeInput in;
        in.kind = NativeInput::MouseButton;
        in.button = button;
        in.action = action;
        in.mods = mods;
        // Where the pointer was when the press happened: the last position the server
        // reported; asking for the pointer now would give where it went since.
        WindowMac* self = from(w);
        // No position is known before the first move or after the pointer has left; only then is
        // GLFW asked.
        if (!self->_pointerKnown) {
            glfwGetCursorPos(w, &self->_pointer.x, &self->_pointer.y);
            self->_pointerKnown = true;
        }
        in.x = self->_pointer.x;
        in.y = self->_pointer.y;
        // Taken on arrival, not when the queue is dispatched, so a busy loop does not stretch the
        // time between two clicks.
        in.time = glfwGetTime();
        self->queue(in);
    });
    glfwSetCursorPosCallback(_window, [](GLFWwindow* w, double x, double y) {
        NativeInput in;
        in.kind = NativeInput::CursorMove;
        in.x = x;
        in.y = y;
        WindowMac* self = from(w);
        self->_pointer = math::GenVec<double, 2>(x, y);
        self->_pointerKnown = true;
        self->queue(in);
    });
    glfwSetCursorEnterCallback(_window, [](GLFWwindow* w, int entered) {
        if (!entered) {
            from(w)->_pointerKnown = false;
            NativeInput in;
            in.kind = NativeInput::CursorLeave;
            from(w)->queue(in);
        }
    });
    glfwSetScrollCallback(_window, [](GLFWwindow* w, double x, double y) {
        NativeInput in;
        in.kind = NativeInput::Scroll;
        in.x = x;
        in.y = y;
        from(w)->queue(in);
    });
    glfwSetDropCallback(_window, [](GLFWwindow* w, int count, const char** paths) {
        NativeInput in;
        in.kind = NativeInput::Drop;
        for (int i = 0; i < count; ++i) {
            // Copied into strings, since GLFW's paths are valid only until the callback returns.
            in.paths.emplace_back(paths[i]);
        }
        from(w)->queue(in);
    });
    glfwSetWindowCloseCallback(_window, [](GLFWwindow* w) {
        // GLFW has already set the close flag here. It is cleared because requestClose() decides
        // what happens.
        glfwSetWindowShouldClose(w, GLFW_FALSE);
        from(w)->requestClose();
    });
    glfwSetWindowFocusCallback(_window, [](GLFWwindow* w, int focused) {
        if (auto* app = dynamic_cast<ApplicationMac*>(application())) {
            app->windowFocusChanged(focused != 0);
        }
        // The viewport's widgets hear when their window gains or loses the focus, so that a
        // press held while the focus goes can be let go.
        WindowMac* self = from(w);
        if (self && self->_viewport) {
            if (focused) {
                self->_viewport->OnActivated.emit();
            } else {
                self->_viewport->OnDeactivated.emit();
            }
        }
    });
    glfwSetWindowSizeCallback(_window, [](GLFWwindow* w, int width, int height) {
        WindowMac* self = from(w);
        float sx = 1.0f;
        float sy = 1.0f;
        glfwGetWindowContentScale(w, &sx, &sy);
        // The bridge takes the size in window coordinates plus a scale, while sizeChanged() reads
        // the size in pixels itself.
        self->_bridge.setViewSize(width, height, sx);
        self->sizeChanged();
    });
    glfwSetWindowRefreshCallback(_window, [](GLFWwindow* w) {
        WindowMac* self = from(w);
        if (self->_viewport && self->_viewport->view()) {
            self->_viewport->view()->repaintAll();
        }
    });
    glfwSetWindowPosCallback(_window, [](GLFWwindow* w, int, int) { from(w)->moved.emit(); });
    // A source signalled before the window went may still be performed once.
    _inputSource = _loop.addSource([this, alive = std::weak_ptr<int>(_alive)] {
        if (!alive.expired()) {
            dispatchQueued();
        }
    });
    if (hasApplication()) {
        application()->registerWindow(this);
    }
}

WindowMac::~WindowMac() {
    if (_modal->state == 1) {
        // Destroyed during its own run: the run ends with the cancel result.
        _modal->state = 2;
        _modal->result = kResultCancel;
        _loop.wakeUp();
    }
    if (hasApplication()) {
        application()->unregisterWindow(this);
    }
    if (_inputSource) {
        _loop.removeSource(_inputSource);
    }
    if (_viewport) {
        // The target belongs to the viewport, so the bridge must let go of it first.
        _bridge.setTarget(nullptr);
        _viewport.reset();
    }
    if (_window) {
        // Destroying the window would leave no context current; the shared one takes its place.
        if (glfwGetCurrentContext() == _window) {
            glfwMakeContextCurrent(ApplicationMac::viewContainer());
        }
        // Callbacks that still arrive during destruction find null here, which the focus callback
        // tests for.
        glfwSetWindowUserPointer(_window, nullptr);
        glfwDestroyWindow(_window);
    }
}

WindowMac* WindowMac::from(GLFWwindow* window) {
    return static_cast<WindowMac*>(glfwGetWindowUserPointer(window));
}

// Keeps the order of arrival, so a press is handled before its release. No handler runs inside the
// GLFW callback.
void WindowMac::queue(const NativeInput& input) {
    _queue.push_back(input);
    _loop.signal(_inputSource);
}

void WindowMac::dispatchQueued() {
    // A handler may destroy this window: the queue is taken first, and a dead window stops.
    std::weak_ptr<int> alive = _alive;
    // Input that arrives while these are handled goes into the emptied member queue and waits for
    // its own signal. After a handler destroys the window, only the local variables are touched.
    std::deque<NativeInput> pending;
    pending.swap(_queue);
    while (!pending.empty() && !alive.expired()) {
        const NativeInput input = std::move(pending.front());
        pending.pop_front();
        _bridge.handle(input);
    }
}

// Creates the viewport on first use. The view must exist before sizeChanged() runs, which gives it
// the current size, as earlier size callbacks found no view.
GenericViewportMac& WindowMac::viewport() {
    if (!_viewport) {
        _viewport = std::make_unique<GenericViewportMac>(this);
        _viewport->createView();
        _bridge.setTarget(&_viewport->inputTarget());
        _viewport->setVisibleOnScreen(true);
        sizeChanged();
    }
    return *_viewport;
}

// Works in framebuffer pixels: a window of 400 by 300 at scale 2 reports 800 by 600. Only without
// a view is the signal emitted here, otherwise listeners would hear it twice.
void WindowMac::sizeChanged() {
    Vec2i pixels(0, 0);
    if (_window) {
        glfwGetFramebufferSize(_window, &pixels.x, &pixels.y);
    }
    if (_viewport && _viewport->view()) {
        // The view tells the viewport and emits the window's size.
        _viewport->view()->updateGLSize(pixels);
        _viewport->view()->repaintAll();
        return;
    }
    resized.emit(pixels);
}

void WindowMac::setInputTarget(ViewInputTarget* target) {
    _bridge.setTarget(target);
}

// A listener of closeRequested decides alone. Without one, a modal run is ended with the cancel
// result, and any other window is only hidden, not destroyed.
void WindowMac::requestClose() {
    if (!closeRequested.empty()) {
        closeRequested.emit();
        return;
    }
    if (_modal->state == 1) {
        endModal(kResultCancel);
        return;
    }
    hide(false);
}

void WindowMac::show(bool) {
    if (!_window) {
        return;
    }
    glfwShowWindow(_window);
    if (!(_style & StyleNoActivate)) {
        glfwFocusWindow(_window);
    }
}

void WindowMac::hide(bool animated) {
    if (!_window) {
        return;
    }
    glfwHideWindow(_window);
    // Callers that pass false, such as requestClose() and finishModal(), hide the window without
    // this signal.
    if (animated) {
        hidden.emit();
    }
}

bool WindowMac::isVisible() const {
    return _window && glfwGetWindowAttrib(_window, GLFW_VISIBLE);
}

Vec2i WindowMac::size() const {
    Vec2i s(0, 0);
    if (_window) {
        glfwGetWindowSize(_window, &s.x, &s.y);
    }
    return s;
}

Vec2i WindowMac::position() const {
    Vec2i p(0, 0);
    if (_window) {
        glfwGetWindowPos(_window, &p.x, &p.y);
    }
    return p;
}

void WindowMac::setPosition(const Vec2i& position) {
    if (_window) {
        glfwSetWindowPos(_window, position.x, position.y);
    }
}

// The minimum wins over a smaller maximum: 500 with a minimum of 200 and a maximum of 100 raises
// the maximum to 200 and gives 200. A negative minimum counts as 0.
Vec2i WindowMac::clampSize(const Vec2i& wanted, const Vec2i& minimum, const Vec2i& maximum) {
    auto one = [](int v, int lo, int hi) {
        lo = lo < 0 ? 0 : lo;
        hi = hi <= 0 ? kUnlimited : hi;
        hi = hi < lo ? lo : hi;
        if (v < lo) {
            return lo;
        }
        return v > hi ? hi : v;
    };
    return Vec2i(one(wanted.x, minimum.x, maximum.x), one(wanted.y, minimum.y, maximum.y));
}

void WindowMac::setSize(const Vec2i& wanted, bool) {
    if (!_window) {
        return;
    }
    Vec2i s = clampSize(wanted, _minimumSize, _maximumSize);
    // A window has at least one pixel.
    s.x = s.x < 1 ? 1 : s.x;
    s.y = s.y < 1 ? 1 : s.y;
    glfwSetWindowSize(_window, s.x, s.y);
}

void WindowMac::setClientSize(const Vec2i& wanted, bool display) {
    // The window's size is its content's: the frame belongs to the window manager.
    setSize(wanted, display);
}

void WindowMac::setMinimumSize(const Vec2i& minimum) {
    _minimumSize = minimum;
    // Setting the present size again applies the new limit at once: a window 200 wide grows to a
    // new minimum of 300.
    setSize(size(), true);
}

void WindowMac::setMaximumSize(const Vec2i& maximum) {
    _maximumSize = maximum;
    setSize(size(), true);
}

void WindowMac::setTitle(const String& title) {
    _title = title;
    if (_window) {
        glfwSetWindowTitle(_window, title.empty() ? " " : title.c_str());
    }
}

// Also works when no run is going on: the state stays at 2, and the next runModal() returns this
// result without showing the window.
void WindowMac::finishModal(int result) {
    _modal->result = result;
    _modal->state = 2;
    hide(false);
    _loop.wakeUp();
}

void WindowMac::endModal(int result) {
    finishModal(result);
}

void WindowMac::abortModal() {
    // A run that has already ended keeps its own result; only one still going is marked as
    // aborted.
    finishModal(_modal->state == 1 ? kResultAborted : _modal->result);
}

void WindowMac::setWindowMode(int mode) {
    if (mode == _mode || !_window) {
        return;
    }
    // The frame is saved only on leaving mode 1. Going from 1 to 2 to 3 and back to 1 therefore
    // restores the first frame, not that of mode 2.
    if (_mode == 1) {
        const Vec2i p = position();
        _savedFrame = math::GenRect<int>(p, p + size());
    }
    math::GenRect<int> frame = _savedFrame;
    if (mode == 2) {
        frame = workArea(false);
    } else if (mode == 3 || mode == 4) {
        // No native full screen here: both cover the whole screen.
        frame = workArea(true);
    }
    // With an empty frame the window stays where it is, but the new mode is still recorded. The
    // size set here passes through the minimum and maximum as well.
    if (mode >= 1 && mode <= 4 && !frame.empty()) {
        setPosition(frame.mins);
        setSize(frame.maxs - frame.mins, true);
    }
    _mode = mode;
}

int WindowMac::runModal() {
    const std::shared_ptr<ModalRun> run = _modal;
    // The run was ended before it began, so its result is handed out once and the record is idle
    // again.
    if (run->state == 2) {
        run->state = 0;
        return run->result;
    }
    run->state = 1;
    run->result = 0;
    if (_parent) {
        // Centred on the screen's work area horizontally, at a third of it vertically.
        const math::GenRect<int> area = workArea(false);
        const Vec2i s = size();
        // In an area of 1440 by 900 at the origin, a window of 400 by 300 goes to x = 720 - 200 =
        // 520 and y = 300.
        Vec2i at(area.mins.x + (area.maxs.x - area.mins.x) / 2 - s.x / 2,
                 area.mins.y + (area.maxs.y - area.mins.y) / 3);
        at.x = at.x > area.maxs.x - s.x ? area.maxs.x - s.x : at.x;
        at.y = at.y > area.maxs.y - s.y ? area.maxs.y - s.y : at.y;
        // The near edges are checked last, so a window larger than the area keeps its top left
        // corner on it.
        at.x = at.x < area.mins.x ? area.mins.x : at.x;
        at.y = at.y < area.mins.y ? area.mins.y : at.y;
        setPosition(at);
    }
    show(false);
    // The window may be destroyed by a handler during the run: only the run record and the
    // loop are used from here on.
    eos::RunLoop& loop = _loop;
    // Handlers run from inside this loop; endModal(), abortModal() or the destructor sets the
    // state to 2 and so ends it.
    while (run->state == 1) {
        loop.runOnce(-1.0);
    }
    run->state = 0;
    return run->result;
}

void WindowMac::makeContextCurrent(void*) {
    if (_window) {
        glfwMakeContextCurrent(_window);
    }
}

}  // namespace lumo::gui
