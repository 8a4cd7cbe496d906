/*
 * Shows one bar at a time inside a container and keeps an overlay, two scroll buttons and a scroll
 * bar in step with it. The container's resize and move signals update the overlay's geometry and
 * the visibility of the controls. The scroll bar's value is passed to the current bar, and an item
 * bar's change signal comes back to refresh the scroll bar. `_currentBar` only points at a bar
 * owned by the `_bars` map, so it has to be cleared before the bars are destroyed.
 */
#include "guiext/filmstrip/Filmstrip.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/GuiTransform.h"
#include "gui/LinearFadeAnimation.h"

namespace lumo::guiext {

using lumo::gui::GuiTransform;
using lumo::gui::SmoothFadeAnimation;
using lumo::gui::Widget;

FilmstripBarContainer::FilmstripBarContainer() : Widget(false, false) {}

FilmstripScrollButton::FilmstripScrollButton(const String& stylePart, bool right)
    : ScrollButton(stylePart, right) {}

void FilmstripScrollButton::setInsets(int left, int top, int right, int bottom) {
    _insets[0] = left;
    _insets[1] = top;
    _insets[2] = right;
    _insets[3] = bottom;
}

// The comparisons are strict: with a width of 40 and insets of 5 left and right, x must lie
// between 5 and 35, and neither end counts. Without insets x = 0 is still a miss.
bool FilmstripScrollButton::acceptsClicks(const Vec& p) {
    return p.x > _insets[0] && p.y > _insets[1] && p.x < width() - _insets[2] &&
           p.y < height() - _insets[3];
}

FilmstripWidget::FilmstripWidget(lumo::gui::ScrollButton* leftButton,
                                 lumo::gui::ScrollButton* rightButton, bool frameFlag,
                                 bool dockButtons)
    : FrameLayout(false, frameFlag),
      _leftButton(leftButton),
      _rightButton(rightButton),
      _overlay(false, false),
      _dockButtons(dockButtons) {
    addChild(&_overlay);
    setClientWidget(&_container, 0, 0, 0, 0, 0);
    _container._childResized.connect([this](Widget* child) { barResized(child); });
    _container._childMoved.connect([this](Widget* child) { barMoved(child); });
    if (_dockButtons) {
        if (_leftButton) {
            addWidget(_leftButton.get(), Left, 0, 0, 0, 0, 0);
        }
        if (_rightButton) {
            addWidget(_rightButton.get(), Right, 0, 0, 0, 0, 0);
        }
    }
    for (lumo::gui::ScrollButton* button : {_leftButton.get(), _rightButton.get()}) {
        if (button) {
            button->setInitialInterval(0.3);
            button->setStepFactor(1.2);
        }
    }
}

// The buttons go first because they hold the current bar as their listener. Connections are cut
// while their senders still exist, and `_currentBar` is cleared before the bars, so that a
// container signal sent during their destruction matches no current bar and is ignored.
FilmstripWidget::~FilmstripWidget() {
    _leftButton.reset();
    _rightButton.reset();
    if (_scrollBarConnection.connected()) {
        _scrollBarConnection.disconnect();
    }
    _scrollBar.reset();
    if (_barConnection.connected()) {
        _barConnection.disconnect();
    }
    _currentBar = nullptr;
    _bars.clear();
}

// Under a name already taken the new bar is deleted and the old one stays, so the caller must not
// use `bar` after that.
void FilmstripWidget::addBar(const String& name, FilmstripBar* bar) {
    if (!bar) {
        LUMO_FAIL("bar");
        return;
    }
    if (_bars.find(name) != _bars.end()) {
        LUMO_FAIL("_bars.find(name) == _bars.end()");
        delete bar;
        return;
    }
    // The map entry has to exist before setCurrentBar below, which finds the bar by its name.
    _bars[name].reset(bar);
    _container.addChild(bar);
    if (_currentBar) {
        bar->hide();
    } else {
        setCurrentBar(name, -1);
    }
    raiseOverlayAndScrollBar();
}

FilmstripBar* FilmstripWidget::findBar(const String& name) const {
    const auto it = _bars.find(name);
    return it == _bars.end() ? nullptr : it->second.get();
}

// An unknown name is reported and changes nothing. Otherwise the old bar gives up the overlay and
// is hidden before the new one is shown and receives it.
void FilmstripWidget::setCurrentBar(const String& name, int index) {
    const auto it = _bars.find(name);
    if (it == _bars.end()) {
        LUMO_FAIL("_bars.find(name) != _bars.end()");
        return;
    }
    FilmstripBar* bar = it->second.get();
    // Asking for the current bar again ends here, so `index` has no effect then.
    if (bar == _currentBar) {
        return;
    }
    if (_currentBar) {
        _currentBar->deactivated();
        _currentBar->detachOverlay(&_overlay);
        _currentBar->setOverlay(nullptr);
        _currentBar->hide();
    }
    // The bars share one overlay, so anything the old bar left in it is removed before the next
    // one attaches.
    if (_overlay.firstChild()) {
        LUMO_FAIL("_overlay.childrenBegin() == _overlay.childrenEnd()");
        _overlay.removeAllChildren();
    }
    _currentBar = bar;
    for (lumo::gui::ScrollButton* button : {_leftButton.get(), _rightButton.get()}) {
        if (button) {
            button->setListener(bar);
        }
    }
    bar->show();
    // A hidden strip puts this off: onVisibilityChanged activates the bar once the strip is shown.
    if (visible()) {
        bar->activated();
    }
    // Done before attaching, so that the bar meets an overlay that already has its new geometry.
    updateOverlayGeometry();
    bar->attachOverlay(&_overlay);
    bar->setOverlay(&_overlay);
    followCurrentBar();
    // Both branches end in ensureVisible, which takes over the animation. A negative index means
    // the bar's own current item and must not reach the cast to unsigned.
    if (auto* items = dynamic_cast<ItemBar*>(bar)) {
        if (index < 0) {
            items->placeMarkerOnCurrent(new SmoothFadeAnimation(0));
        } else {
            items->ensureVisible(static_cast<unsigned>(index), new SmoothFadeAnimation(0));
        }
    }
}

void FilmstripWidget::setScrollBar(lumo::gui::ScrollBar* scrollBar, bool autoHide) {
    if (_scrollBarConnection.connected()) {
        _scrollBarConnection.disconnect();
    }
    _scrollBar.reset(scrollBar);
    if (!scrollBar) {
        return;
    }
    _autoHideScrollBar = autoHide;
    scrollBar->setVisible(!autoHide);
    addChild(scrollBar);
    placeScrollBar();
    // The lambda reads `_currentBar` at each change, so this connection still serves when another
    // bar becomes current.
    _scrollBarConnection = scrollBar->OnValueChanged.connect([this](double value) {
        if (_currentBar) {
            _currentBar->scrollTo(value);
        }
    });
    // A scroll bar given after the bar became current follows it as well.
    followCurrentBar();
    raiseOverlayAndScrollBar();
}

// The old link is dropped before a new one is made, so at most one bar drives the scroll bar. Bars
// that are not item bars are not followed.
void FilmstripWidget::followCurrentBar() {
    if (_barConnection.connected()) {
        _barConnection.disconnect();
    }
    if (_scrollBar && dynamic_cast<ItemBar*>(_currentBar)) {
        _barConnection = _currentBar->_changed.connect([this] { updateScrollBar(); });
        updateScrollBar();
    }
}

// Needs a scroll bar, which both callers check. In a strip 100 high, a preferred height of 12 puts
// it at y = 88, along the bottom edge.
void FilmstripWidget::placeScrollBar() {
    const double h = _scrollBar->preferredSize().y;
    _scrollBar->resize(_container.width(), h);
    _scrollBar->setTransform(
        GuiTransform::fromTranslation(Vec(_container.position().x, height() - h)));
}

void FilmstripWidget::raiseOverlayAndScrollBar() {
    // The order matters: the scroll bar is raised last and ends up above the overlay.
    _overlay.bringToFront();
    if (_scrollBar) {
        _scrollBar->bringToFront();
    }
}

void FilmstripWidget::updateOverlayGeometry() {
    const Vec at = _container.position();
    if (!_currentBar) {
        _overlay.resize(_container.size());
        _overlay.setTransform(GuiTransform::fromTranslation(at));
        return;
    }
    // The overlay takes the strip's full height but only the width the bar shows. With a container
    // 600 wide at x = 30, a bar 400 wide at 100 gives an overlay 400 wide at 130; a bar 1000 wide
    // at -250 gives one 600 wide at 30.
    _overlay.resize(std::min(_container.width(), _currentBar->width()), height());
    _overlay.setTransform(
        GuiTransform::fromTranslation(Vec(at.x + std::max(0.0, _currentBar->position().x), 0)));
}

void FilmstripWidget::updateScrollBar() {
    // The link to the bar's changes can outlast the scroll bar after setScrollBar(null), so both
    // are checked.
    if (!_scrollBar || !_currentBar) {
        return;
    }
    _scrollBar->resize(_container.width(), _scrollBar->height());
    _scrollBar->setRange(_currentBar->scrollRange());
    _scrollBar->setVisibleRange(_currentBar->visibleFraction());
    _scrollBar->setValue(false, _currentBar->scrollPosition());
    _scrollBar->bringToFront();
}

void FilmstripWidget::barResized(Widget* child) {
    if (child != _currentBar) {
        return;
    }
    updateOverlayGeometry();
    if (_autoScrollButtons) {
        const bool scrollable = _currentBar->isScrollable();
        bool shownChanged = false;
        for (lumo::gui::ScrollButton* button : {_leftButton.get(), _rightButton.get()}) {
            if (button) {
                shownChanged |= button->currentState().visible != scrollable;
                button->setVisible(scrollable);
                button->setEnabled(scrollable);
            }
        }
        // Showing or hiding docked buttons can change the room left for the bar, so it gets the
        // container size again, but only when a button's state really differed.
        if (shownChanged) {
            _currentBar->containerResized(_container.size());
        }
    }
    if (_scrollBar) {
        _scrollBar->setVisible(!_autoHideScrollBar && _currentBar->visibleFraction() < 1);
    }
}

void FilmstripWidget::barMoved(Widget* child) {
    if (child == _currentBar) {
        updateOverlayGeometry();
    }
}

void FilmstripWidget::onResize() {
    // The base class lays out the frame first; the steps below read the container's size. The bar
    // then adapts before the scroll bar reads its fractions.
    FrameLayout::onResize();
    updateOverlayGeometry();
    if (_currentBar) {
        _currentBar->containerResized(_container.size());
    }
    if (_scrollBar) {
        placeScrollBar();
        updateScrollBar();
        if (!_autoHideScrollBar) {
            _scrollBar->setVisible(_currentBar && _currentBar->visibleFraction() < 1);
        }
    }
}

void FilmstripWidget::onHoverEnter() {
    if (!_scrollBar || !_currentBar) {
        return;
    }
    // visibleRect is in bar coordinates; adding the position brings it into the container's, where
    // it is tested against the container's area.
    const Rect shown = _currentBar->visibleRect() + _currentBar->position();
    if ((shown & Rect(_container.size())).empty()) {
        return;
    }
    updateScrollBar();
    // The target state is tested, not the current one, so a fade already running towards visible
    // is not started again.
    if (_autoHideScrollBar && !_scrollBar->targetState().visible) {
        _scrollBar->show(new SmoothFadeAnimation(0.2));
    }
}

void FilmstripWidget::onHoverLeave() {
    if (_scrollBar && _autoHideScrollBar && _scrollBar->targetState().visible) {
        _scrollBar->hide(new SmoothFadeAnimation(0.2));
    }
}

bool FilmstripWidget::onMouseWheel(const lumo::gui::MouseWheelEvent& event) {
    if (!_currentBar || !_currentBar->isScrollable()) {
        return true;
    }
    // The bar is wider than the container here, so this is negative: 600 - 1000 = -400. A wheel
    // step from -350 to -450 therefore stops at -400, where the bar's right end meets the
    // container's.
    const double lowest = _container.width() - _currentBar->width();
    double x = _currentBar->position().x - event.delta.y * _wheelFactor;
    if (x < lowest) {
        x = lowest;
    } else if (x > 0) {
        x = 0;
    }
    _currentBar->setTransform(GuiTransform::fromTranslation(Vec(x, _currentBar->position().y)));
    return true;
}

void FilmstripWidget::onVisibilityChanged(bool visible) {
    if (visible && _currentBar) {
        _currentBar->activated();
    }
}

}  // namespace lumo::guiext
