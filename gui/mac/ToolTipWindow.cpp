/*
 * Drives a reusable tool tip window that holds a face with a text on it. A caller first sets the
 * text and position, which sizes the window without showing it, and then shows it; hiding starts a
 * chain of timer steps that lower the opacity. The fade handle is the shared state: while it is
 * set a fade is running, so showing cancels it and a second hide does nothing.
 */
#include "gui/mac/ToolTipWindow.h"

#include <cmath>

#include "gui/TimerHandleObj.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/PanelWidgets.h"
#include "gui/mac/WindowMac.h"

// Last: Xlib's macros would clash with names of ours.
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace lumo::gui {

namespace {

constexpr int kFontSize = 10;
// Where the tip starts below the pointer's hot spot: under a cursor of the usual size.
constexpr int kBelowPointer = 16;

}  // namespace

ToolTipWindow::ToolTipWindow(WindowMac* parent)
    : _window(std::make_unique<WindowMac>(WindowMac::StyleFloating | WindowMac::StyleNoActivate,
                                          nullptr)),
      _face(std::make_unique<PanelFace>(
          PanelFace::Color(253.0f / 255.0f, 254.0f / 255.0f, 200.0f / 255.0f, 1.0f))),
      _text(std::make_unique<PanelText>(String(), kFontSize)) {
    _window->setTitle(String(std::string("tool tip")));
    _window->viewport().rootWidget()->addChild(_face.get());
    _face->addChild(_text.get());
    GLFWwindow* tip = _window->glfwWindow();
    Display* display = glfwGetX11Display();
    // Without a native window or an X11 display the hints below cannot be set, and the tip goes on
    // without them.
    if (!tip || !display) {
        return;
    }
    const ::Window native = glfwGetX11Window(tip);
    if (parent && parent->glfwWindow()) {
        XSetTransientForHint(display, native, glfwGetX11Window(parent->glfwWindow()));
    }
    // An empty input shape: the pointer's presses and moves go to the window below.
    int event = 0;
    int error = 0;
    if (XShapeQueryExtension(display, &event, &error)) {
        XShapeCombineRectangles(display, native, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    }
}

ToolTipWindow::~ToolTipWindow() {
    // The timer's callback captures this object, so it is stopped before anything is destroyed.
    // The widgets then go before the parents they were added to.
    if (_fade) {
        _window->viewport().stopTimer(_fade);
    }
    _text.reset();
    _face.reset();
    _window.reset();
}

const ToolTipWindow::String& ToolTipWindow::toolTip() const {
    return _text->text();
}

ToolTipWindow::Rect ToolTipWindow::screenAt(const Vec2i& point) {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    Rect first;
    // Runs backwards, so `first` ends as the monitor with the lowest index that has a video mode.
    // Right and bottom edges are excluded, so a point on the border of two adjoining screens
    // belongs to just one.
    for (int i = count - 1; i >= 0; --i) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        if (!mode) {
            continue;
        }
        int x = 0;
        int y = 0;
        glfwGetMonitorPos(monitors[i], &x, &y);
        const Rect r(x, y, mode->width, mode->height);
        if (point.x >= r.mins.x && point.x < r.maxs.x && point.y >= r.mins.y &&
            point.y < r.maxs.y) {
            return r;
        }
        first = r;
    }
    return first;
}

// On a 1920 by 1080 screen, a text of 100 by 20 with the pointer at (1900, 1070) gives a size of
// 104 by 24, a start at (1900, 1086) and, moved back, the frame (1816, 1056)-(1920, 1080). The tip
// may then lie under the pointer.
ToolTipWindow::Rect ToolTipWindow::frameFor(const Vec2i& textSize, const Vec2i& pointer,
                                            const Rect& screen) {
    const Vec2i size(textSize.x + 2 * kInset, textSize.y + 2 * kInset);
    Vec2i at(pointer.x, pointer.y + kBelowPointer);
    if (at.x + size.x > screen.maxs.x) {
        at.x = screen.maxs.x - size.x;
    }
    if (at.y + size.y > screen.maxs.y) {
        at.y = screen.maxs.y - size.y;
    }
    // Left and top come last, so that a tip larger than the screen still shows the beginning of
    // its text.
    if (at.x < screen.mins.x) {
        at.x = screen.mins.x;
    }
    if (at.y < screen.mins.y) {
        at.y = screen.mins.y;
    }
    return Rect(at, at + size);
}

void ToolTipWindow::updateWithToolTip(const String& text, const Vec2i& pointer) {
    _text->setText(text);
    const math::GenVec<double, 2> measured =
        _text->measure(math::GenVec<double, 2>(kWrapWidth, kMaxHeight));
    // Rounded up, since a box cut to whole pixels could be narrower than the measured text.
    const Vec2i textSize(int(std::ceil(measured.x)), int(std::ceil(measured.y)));
    _frame = frameFor(textSize, pointer, screenAt(pointer));
    const Vec2i size = _frame.maxs - _frame.mins;
    _face->setGeometry(0, 0, size.x, size.y);
    _text->setGeometry(kInset, kInset, textSize.x, textSize.y);
    _window->setPosition(_frame.mins);
    _window->setSize(size, false);
}

void ToolTipWindow::show() {
    if (_fade) {
        _window->viewport().stopTimer(_fade);
        // The handle must be cleared as well as stopped; otherwise isFading() would stay true and
        // the next hide() would return at once.
        _fade = util::SharedPtr<TimerHandleObj>();
    }
    if (GLFWwindow* tip = _window->glfwWindow()) {
        glfwSetWindowOpacity(tip, 1.0f);
    }
    _window->show(false);
}

void ToolTipWindow::hide() {
    if (_fade || !isVisible()) {
        return;
    }
    // The first step is taken at once, without waiting for a timer.
    fadeStep(1);
}

// Step 1 sets the opacity to 0.875, step 7 to 0.125, and step 8 hides the window. With seven waits
// of 25 ms between them, the fade takes about 175 ms.
void ToolTipWindow::fadeStep(int step) {
    // The timer that led here has fired, so its handle is dropped; the last step thus leaves no
    // fade behind.
    _fade = util::SharedPtr<TimerHandleObj>();
    if (step >= kFadeSteps) {
        // Hidden, and opaque again for the next tip.
        _window->hide(false);
        // Restored only after hiding, or the tip would flash up at full opacity.
        glfwSetWindowOpacity(_window->glfwWindow(), 1.0f);
        return;
    }
    glfwSetWindowOpacity(_window->glfwWindow(), 1.0f - float(step) / kFadeSteps);
    _fade = _window->viewport().startTimer([this, step] { fadeStep(step + 1); }, kFadeStepSeconds);
}

bool ToolTipWindow::isVisible() const {
    return _window->isVisible();
}

}  // namespace lumo::gui
