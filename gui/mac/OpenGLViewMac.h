#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "eos/src/Core/RunLoop.h"
#include "gui/mac/RepaintRegion.h"

namespace lumo::gpu {
class RenderTarget;
class TextureTarget;
}  // namespace lumo::gpu

namespace lumo::gui {

class GenericViewport;
class ScreenCanvas;
class TimerHandleObj;
class ToolTipWindow;
class Window;

// The view a viewport's tree is drawn in: the window's single-buffered OpenGL surface with its
// screen canvas. Redraw requests become display requests (at most four outstanding rectangles,
// the fifth collapses them into their bound); the loop then runs one paint pass over them,
// merged, which a `glFlush` ends. Requests made during a pass wait for the next idle
// notification. View coordinates are the window's pixels, origin top left.
class OpenGLViewMac {
public:
    using Size = math::GenVec<int, 2>;
    using Rect = math::GenRect<int>;

    OpenGLViewMac(Window* window, GenericViewport* viewport);
    ~OpenGLViewMac();
    OpenGLViewMac(const OpenGLViewMac&) = delete;
    OpenGLViewMac& operator=(const OpenGLViewMac&) = delete;

    // Every later call does nothing.
    void invalidateViewPort();
    // Creates the frame buffer, texture target and canvas once a renderer exists.
    void initGL();
    // The view got `size` (pixels): the viewport, the canvas and the window follow.
    void updateGLSize(const Size& size);
    // Takes the viewport's pending redraw region and asks for its display.
    void repaint();
    // Asks for the display of `rect` unless it is already asked for.
    void repaintRect(const Rect& rect);
    // The whole view was exposed.
    void repaintAll();
    void resetRedrawRect() { _repaintRegion.clear(); }
    // The paint pass over the rectangles asked for since the last one.
    void drawRect();
    // Steps the viewport's animations; while they run, again after 10 ms.
    void checkStep();

    // Tool tips: the text for the next `showToolTip`, which shows the tip window by the
    // pointer (made on first use) or, when it exists, moves it there after 0.25 s.
    void setToolTip(const text::FastString<char>& text) { _toolTip = text; }
    void showToolTip();
    // Moves the tip window to the pointer with the current text and shows it.
    void updateToolTip();
    void cancelUpdateToolTip();
    void closeToolTip();
    bool toolTipVisible() const;
    ToolTipWindow* toolTipWindow() const { return _toolTipWindow.get(); }

    bool inPaintPass() const { return _inDrawRect; }
    bool animationRunning() const { return _animationIsRunning; }
    const Size& windowSize() const { return _windowSize; }
    const RepaintRegion& repaintRegion() const { return _repaintRegion; }
    const std::vector<Rect>& deferredRects() const { return _deferredRepaintRects; }
    ScreenCanvas* canvas() const { return _canvas.get(); }

    // Each display request, for the bookkeeping tests and the window.
    util::Signal1<Rect> displayRequested;
    // The merged dirty rectangles of each paint pass, before they are painted.
    util::Signal1<std::vector<math::GenRect<float>>> paintPassStarted;

private:
    void onIdle();
    void paintOneDirtyRect(const math::GenRect<float>& rect);
    void requestDisplay(const Rect& rect);
    math::GenVec<int, 2> pointerOnScreen() const;

    Window* _window;
    GenericViewport* _viewPort;
    util::SharedPtr<gpu::RenderTarget> _frameBuffer;
    util::SharedPtr<gpu::TextureTarget> _textureTarget;
    std::unique_ptr<ScreenCanvas> _canvas;
    bool _animationIsRunning = false;
    bool _inDrawRect = false;
    RepaintRegion _repaintRegion;
    std::vector<Rect> _deferredRepaintRects;
    std::vector<math::GenRect<float>> _rectsBeingDrawn;
    std::vector<util::Connection> _connectionList;
    util::SharedPtr<TimerHandleObj> _stepTimer;
    Size _windowSize{0, 0};
    text::FastString<char> _toolTip;
    std::unique_ptr<ToolTipWindow> _toolTipWindow;
    util::SharedPtr<TimerHandleObj> _toolTipUpdate;
    // Expires with the view.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    eos::RunLoop& _loop;
    eos::RunLoop::SourceRef _displaySource;
};

}  // namespace lumo::gui
