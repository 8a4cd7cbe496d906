/*
 * Ties one desktop window's widget tree to its OpenGL view: events from the window's bridge pass
 * through Input into the viewport's dispatch, while repaints, animation steps and tool tips go out
 * to the view. The view exists only after createView, so the methods that pass work to it test for
 * it first. Tool tips run on two timers, one to show and one to close, whose call-backs use the
 * view and must be stopped before it goes. An optional menu bar sits in the overlay and sees key
 * presses ahead of the widgets.
 */
#include "gui/mac/GenericViewportMac.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gui/ITextInput.h"
#include "gui/TimerHandleObj.h"
#include "gui/Widget.h"
#include "gui/Window.h"
#include "gui/mac/CursorMac.h"
#include "gui/mac/MenuBar.h"
#include "gui/mac/MenuMac.h"
#include "gui/mac/OpenGLViewMac.h"
#include "imaging/ImageSource.h"
#include "imaging/NSImageStorage.h"

namespace lumo::gui {

// Hands the bridge's events to the viewport's dispatch.
class GenericViewportMac::Input : public ViewInputTarget {
public:
    explicit Input(GenericViewportMac& viewport) : _v(viewport) {}

    void dispatchMouseDown(MouseButtonEvent& e) override { _v.dispatchMouseDown(e); }
    void dispatchMouseUp(MouseButtonEvent& e) override { _v.dispatchMouseUp(e); }
    void dispatchMouseMove(MouseEvent& e) override { _v.dispatchMouseMove(e); }
    void dispatchMouseLeave() override { _v.dispatchMouseLeave(); }
    void dispatchWheel(MouseWheelEvent& e) override { _v.dispatchWheel(e); }
    void dispatchGesture(GestureEvent& e) override { _v.dispatchGesture(e); }
    void dispatchKeyDown(KeyEvent& e) override {
        // The menu bar's key equivalents come first, as the desktop's menus do elsewhere.
        if (_v._menuBar && _v._menuBar->menu().performKeyEquivalent(e)) {
            return;
        }
        _v.dispatchKeyDown(e);
    }
    void dispatchKeyUp(KeyEvent& e) override { _v.dispatchKeyUp(e); }
    // The second string is not passed on; the first becomes one 32-bit value per code point.
    void dispatchCharacters(const std::u32string& characters, const std::u32string&) override {
        _v.dispatchCharacters(std::vector<uint32_t>(characters.begin(), characters.end()));
    }
    int dispatchDragEnter(DragEvent& e) override { return _v.dispatchDragEnter(e); }
    int dispatchDragUpdate(DragEvent& e) override { return _v.dispatchDragUpdate(e); }
    bool dispatchDrop(DragEvent& e) override { return _v.dispatchDrop(e) != 0; }
    void dispatchDragEnd(DragEvent& e) override { _v.dispatchDragEnd(e); }
    void dispatchDragExit() override { _v.dispatchDragExit(); }
    // Null when no widget has the focus or the focused one is not a text input.
    ITextInput* focusedTextInput() override { return dynamic_cast<ITextInput*>(_v.focusWidget()); }
    bool hasHoverWidget() override { return _v.mouseOverWidget() != nullptr; }
    unsigned currentModifiers() override { return _v.currentModifiers(); }
    bool gesturesEnabled() override { return _v.gesturesEnabled(); }
    bool hasMouseGrabOrDrag() override { return _v.grabWidget() || _v.isDragging(); }

private:
    GenericViewportMac& _v;
};

GenericViewportMac::GenericViewportMac(Window* window)
    : GenericViewport(window), _input(std::make_unique<Input>(*this)) {}

namespace {

constexpr double kFirstToolTipSeconds = 1.5;
constexpr double kCloseToolTipSeconds = 0.3;

}  // namespace

// The order matters: the menu bar is taken out of its parent before it is deleted, and the timers
// stop before the view that their call-backs use is destroyed.
GenericViewportMac::~GenericViewportMac() {
    setMenuBar(nullptr);
    cancelToolTipRequests();
    if (_view) {
        _view->invalidateViewPort();
    }
    _view.reset();
}

ViewInputTarget& GenericViewportMac::inputTarget() {
    return *_input;
}

void GenericViewportMac::createView() {
    if (_view) {
        LUMO_FAIL("!_view");
    }
    _view = std::make_unique<OpenGLViewMac>(window(), this);
    imaging::registerNSImageStorage();
}

void GenericViewportMac::setMenuBar(MenuMac* menu) {
    // Disconnected first, since the resize call-back uses `_menuBar`, which is emptied just below.
    _menuBarWidth.disconnect();
    if (_menuBar) {
        if (Widget* parent = _menuBar->parent()) {
            parent->removeChild(_menuBar.get());
        }
        _menuBar.reset();
    }
    // Without a root widget the call only removes the old bar. The menu is not remembered, so the
    // call must be repeated once a root exists.
    if (!menu || !rootWidget()) {
        return;
    }
    _menuBar = std::make_unique<MenuBar>(*menu);
    // The overlay covers the view above the other widgets and lets clicks through.
    overlayWidget()->addChild(_menuBar.get());
    auto fit = [this] {
        _menuBar->setGeometry(0, 0, rootWidget()->width(), MenuBar::kHeight);
        overlayWidget();
    };
    fit();
    _menuBarWidth = window()->resized.connect([fit](const math::GenVec<int, 2>&) { fit(); });
}

Cursor* GenericViewportMac::createCursor() {
    return new CursorMac;
}

Menu* GenericViewportMac::createMenu() {
    return new MenuMac(false);
}

// Clearing each handle after stopping its timer keeps the rule that a set handle means a pending
// timer, which hideToolTip relies on.
void GenericViewportMac::cancelToolTipRequests() {
    for (util::SharedPtr<TimerHandleObj>* timer : {&_showToolTip, &_closeToolTip}) {
        if (*timer) {
            stopTimer(*timer);
            *timer = util::SharedPtr<TimerHandleObj>();
        }
    }
}

void GenericViewportMac::showToolTip(const String& text) {
    if (!_view) {
        return;
    }
    const double delay = _view->toolTipVisible() ? 0.0 : kFirstToolTipSeconds;
    // This also drops a pending close, which would otherwise shut the new tip shortly after it was
    // asked for.
    cancelToolTipRequests();
    _view->setToolTip(text);
    _showToolTip = startTimer(
        [this] {
            // The handle is cleared first, so a later hideToolTip does not stop a timer that has
            // already fired.
            _showToolTip = util::SharedPtr<TimerHandleObj>();
            _view->showToolTip();
        },
        delay);
}

void GenericViewportMac::hideToolTip() {
    if (!_view) {
        return;
    }
    if (_showToolTip) {
        stopTimer(_showToolTip);
        _showToolTip = util::SharedPtr<TimerHandleObj>();
    }
    _view->cancelUpdateToolTip();
    // Another hide restarts the wait, so the tip closes 0.3 s after the last call, not the first.
    if (_closeToolTip) {
        stopTimer(_closeToolTip);
    }
    _closeToolTip = startTimer(
        [this] {
            _closeToolTip = util::SharedPtr<TimerHandleObj>();
            _view->closeToolTip();
        },
        kCloseToolTipSeconds);
}

void GenericViewportMac::stopComposing() {
    // The window system here has no input method of its own: nothing is open.
}

void GenericViewportMac::startAnimation() {
    GenericViewport::startAnimation();
    if (_view) {
        _view->checkStep();
    }
}

void GenericViewportMac::requestRepaint() {
    if (_view) {
        _view->repaint();
    }
}

int GenericViewportMac::startDrag(const DragData&) {
    return false;
}

bool GenericViewportMac::backBufferRegion(const math::GenRect<int>& tile,
                                          math::GenRect<int>& region, bool& overwritten) {
    // Answers the tile itself, unshifted and uncut, and reports nothing overwritten, whichever
    // tile is asked for.
    region = tile;
    overwritten = false;
    return true;
}

GenericViewport::Size GenericViewportMac::maxRenderTileSize() const {
    const math::Vec2i size = imaging::preferredGPUTileSize();
    return Size(size.x, size.y);
}

void GenericViewportMac::setVisibleOnScreen(bool visible) {
    // Set before the root widget changes, so code that runs inside setVisible already reads the
    // new state from isVisibleOnScreen.
    _visibleOnScreen = visible;
    rootWidget()->setVisible(visible);
    if (_view) {
        _view->resetRedrawRect();
    }
}

}  // namespace lumo::gui
