/*
 * Collects redraw requests for a window, paints them in passes on an OpenGL canvas, and drives
 * animation steps and tool tips. A request goes from repaint through repaintRect to
 * requestDisplay, which queues the rectangle and signals a run loop source; the loop then calls
 * drawRect, which takes the whole queue. While _inDrawRect is set, repaint puts new rectangles
 * aside and onIdle feeds them back later. The viewport pointer becomes null in invalidateViewPort,
 * which is why it is tested in so many places.
 */
#include "gui/mac/OpenGLViewMac.h"

#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gpu/Renderer.h"
#include "gui/Application.h"
#include "gui/Event.h"
#include "gui/GenericViewport.h"
#include "gui/TimerHandleObj.h"
#include "gui/Widget.h"
#include "gui/Window.h"
#include "gui/gpu/ScreenCanvas.h"
#include "gui/mac/ToolTipWindow.h"
#include "gui/mac/WindowMac.h"
#include "imaging/DrawParameters.h"

namespace lumo::gui {

namespace {

constexpr double kStepSeconds = 0.01;
constexpr double kToolTipMoveSeconds = 0.25;

}  // namespace

OpenGLViewMac::OpenGLViewMac(Window* window, GenericViewport* viewport)
    : _window(window), _viewPort(viewport), _loop(eos::RunLoop::current()) {
    // A source signalled before the view went may still be performed once in the same pass.
    _displaySource = _loop.addSource([this, alive = std::weak_ptr<int>(_alive)] {
        if (!alive.expired()) {
            drawRect();
        }
    });
    // Requests deferred by a pass wait for this, renderer or not.
    if (hasApplication()) {
        _connectionList.push_back(application()->onIdle().connect([this] { onIdle(); }));
    }
}

// The timers, the loop source and the idle connection hold callbacks into this object, so they are
// cut off before the members they use are released.
OpenGLViewMac::~OpenGLViewMac() {
    invalidateViewPort();
    _loop.removeSource(_displaySource);
    for (util::Connection& c : _connectionList) {
        c.disconnect();
    }
    _connectionList.clear();
    if (_canvas) {
        // Its textures belong to the window's context group.
        _window->makeContextCurrent(nullptr);
        _canvas->reset();
    }
    _canvas.reset();
    _toolTipWindow.reset();
    _textureTarget = util::SharedPtr<gpu::TextureTarget>();
    _frameBuffer = util::SharedPtr<gpu::RenderTarget>();
}

// The timers are stopped through the viewport, so both must be stopped before the pointer is
// cleared.
void OpenGLViewMac::invalidateViewPort() {
    if (_viewPort && _stepTimer) {
        _viewPort->stopTimer(_stepTimer);
    }
    cancelUpdateToolTip();
    _stepTimer = util::SharedPtr<TimerHandleObj>();
    _viewPort = nullptr;
}

void OpenGLViewMac::initGL() {
    _window->makeContextCurrent(nullptr);
    // The context is made current even when the canvas exists, because drawRect relies on this
    // call for its own GL work.
    if (_canvas) {
        return;
    }
    const util::SharedPtr<gpu::Renderer> renderer = gpu::renderer();
    if (!renderer) {
        return;
    }
    const math::Vec2i size(_windowSize.x > 0 ? _windowSize.x : 1,
                           _windowSize.y > 0 ? _windowSize.y : 1);
    _frameBuffer = renderer->createFramebufferTarget();
    _textureTarget =
        renderer->createTextureTarget(size, imaging::PfRGBA8, imaging::DrawParameters());
    _canvas = std::make_unique<ScreenCanvas>(_frameBuffer, _textureTarget);
    // updateGLSize calls initGL in turn; the recursion ends there because _canvas is already set.
    if (_windowSize.x > 0 && _windowSize.y > 0) {
        updateGLSize(_windowSize);
    }
}

void OpenGLViewMac::updateGLSize(const Size& size) {
    // The size is kept even if no renderer exists yet, so that a later initGL can apply it.
    _windowSize = size;
    initGL();
    if (!_frameBuffer || !_viewPort) {
        return;
    }
    // Under X one window pixel is one backing pixel.
    _viewPort->setResolutionScale(1.0);
    _viewPort->resize(_windowSize);
    _canvas->resize(math::Vec2i(_windowSize.x, _windowSize.y));
    _window->resized.emit(_windowSize);
    _viewPort->OnResize.emit();
    _viewPort->OnResizeEnd.emit();
}

void OpenGLViewMac::repaint() {
    Rect pending;
    if (!_viewPort || !_viewPort->takeRedrawRect(&pending)) {
        return;
    }
    if (!_inDrawRect) {
        repaintRect(pending);
        return;
    }
    if (_repaintRegion.contains(pending)) {
        return;
    }
    _deferredRepaintRects.push_back(pending);
    if (hasApplication()) {
        application()->requestIdleProcessing();
    }
}

void OpenGLViewMac::repaintRect(const Rect& rect) {
    if (_inDrawRect) {
        LUMO_FAIL("!_inDrawRect");
    }
    const Rect display = _repaintRegion.request(rect);
    if (display.mins.x < display.maxs.x && display.mins.y < display.maxs.y) {
        requestDisplay(display);
    }
}

void OpenGLViewMac::repaintAll() {
    // This goes around _repaintRegion, so an exposed view is drawn again even where a request is
    // already outstanding.
    requestDisplay(Rect(0, 0, _windowSize.x, _windowSize.y));
}

void OpenGLViewMac::requestDisplay(const Rect& rect) {
    _rectsBeingDrawn.push_back(math::GenRect<float>(rect));
    displayRequested.emit(rect);
    _loop.signal(_displaySource);
}

void OpenGLViewMac::onIdle() {
    if (_inDrawRect) {
        return;
    }
    while (!_deferredRepaintRects.empty()) {
        const Rect next = _deferredRepaintRects.front();
        _deferredRepaintRects.erase(_deferredRepaintRects.begin());
        repaintRect(next);
    }
}

void OpenGLViewMac::drawRect() {
    std::vector<math::GenRect<float>> requested;
    // Taking the queue by swap lets requests made during the pass collect for the next one.
    // Several requests before the pass still give one pass, as a further call finds the queue
    // empty.
    requested.swap(_rectsBeingDrawn);
    if (!_viewPort || requested.empty()) {
        return;
    }
    if (_inDrawRect) {
        LUMO_FAIL("!_inDrawRect");
    }
    _inDrawRect = true;
    initGL();
    if (_canvas) {
        _canvas->resize(math::Vec2i(_windowSize.x, _windowSize.y));
    }
    Widget* root = _viewPort->rootWidget();
    const bool wasVisible = root->visible();
    root->setVisible(true);
    const std::vector<math::GenRect<float>> merged = mergeDirtyRects(requested);
    // Cleared before painting, or later requests for the same area would count as already asked
    // for.
    resetRedrawRect();
    paintPassStarted.emit(merged);
    for (const math::GenRect<float>& r : merged) {
        paintOneDirtyRect(r);
    }
    if (_canvas) {
        // The window has a single buffer: the flush ends the pass, there is nothing to swap.
        glFlush();
    }
    if (hasApplication()) {
        application()->onPaintFinished().emit();
    }
    // A timer without delay runs checkStep after the pass to learn whether anything animates. When
    // animations already run, checkStep keeps its own timer going.
    if (!_animationIsRunning && _viewPort) {
        // An animation started while painting gets its stepping.
        _stepTimer = _viewPort->startTimer([this] { checkStep(); }, 0.0);
    }
    // A handler or widget may have called invalidateViewPort during the pass, so the pointer is
    // tested again.
    if (_viewPort) {
        _viewPort->rootWidget()->setVisible(wasVisible);
    } else {
        root->setVisible(wasVisible);
    }
    _inDrawRect = false;
}

void OpenGLViewMac::paintOneDirtyRect(const math::GenRect<float>& rect) {
    if (!_viewPort || !_canvas) {
        return;
    }
    const math::Recti pixels(rect);
    _viewPort->rootWidget()->prepareTreeForPaint();
    _canvas->beginFrame();
    if (_canvas->hasTextureTarget()) {
        // The rest of the retained frame stays as it is.
        _canvas->setClipRect(pixels);
    }
    _canvas->clear(CanvasColor(0.0f, 0.0f, 0.0f, 0.0f));
    _viewPort->paint(PaintEvent(_canvas.get()));
    _canvas->endFrame();
}

void OpenGLViewMac::checkStep() {
    if (!_viewPort) {
        return;
    }
    _animationIsRunning = _viewPort->stepAnimations();
    // The old timer is stopped before a new one is made, so the first delay of 0 gives way to
    // steps 0.01 s apart.
    if (_stepTimer) {
        _viewPort->stopTimer(_stepTimer);
        _stepTimer = util::SharedPtr<TimerHandleObj>();
    }
    if (_animationIsRunning) {
        _stepTimer = _viewPort->startTimer([this] { checkStep(); }, kStepSeconds);
    }
}

math::GenVec<int, 2> OpenGLViewMac::pointerOnScreen() const {
    auto* window = dynamic_cast<WindowMac*>(_window);
    if (!window || !window->glfwWindow()) {
        return math::GenVec<int, 2>(0, 0);
    }
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window->glfwWindow(), &x, &y);
    const math::GenVec<int, 2> origin = window->position();
    // Floor is right for positions left of or above the window too: with the origin at 100, a
    // cursor at -0.5 gives 99, where truncation would give 100.
    return math::GenVec<int, 2>(origin.x + int(std::floor(x)), origin.y + int(std::floor(y)));
}

void OpenGLViewMac::showToolTip() {
    // A tip of a window that went away or is hidden is not shown.
    if (_toolTip.empty() || !_viewPort || !_window->isVisible()) {
        return;
    }
    cancelUpdateToolTip();
    // The test is for existence, not visibility: closeToolTip only hides the window, so a tip
    // after the first takes this delayed path.
    if (_toolTipWindow) {
        // An open tip follows the pointer to the next widget after a short pause.
        _toolTipUpdate = _viewPort->startTimer([this] { updateToolTip(); }, kToolTipMoveSeconds);
        return;
    }
    _toolTipWindow = std::make_unique<ToolTipWindow>(dynamic_cast<WindowMac*>(_window));
    updateToolTip();
}

void OpenGLViewMac::updateToolTip() {
    _toolTipUpdate = util::SharedPtr<TimerHandleObj>();
    // The window may have been hidden during the delay. The text is read only now, so the latest
    // setToolTip wins.
    if (!_toolTipWindow || !_window->isVisible()) {
        return;
    }
    _toolTipWindow->updateWithToolTip(_toolTip, pointerOnScreen());
    _toolTipWindow->show();
}

void OpenGLViewMac::cancelUpdateToolTip() {
    if (_viewPort && _toolTipUpdate) {
        _viewPort->stopTimer(_toolTipUpdate);
    }
    _toolTipUpdate = util::SharedPtr<TimerHandleObj>();
}

void OpenGLViewMac::closeToolTip() {
    if (_toolTipWindow) {
        _toolTipWindow->hide();
    }
}

bool OpenGLViewMac::toolTipVisible() const {
    return _toolTipWindow && _toolTipWindow->isVisible();
}

}  // namespace lumo::gui
