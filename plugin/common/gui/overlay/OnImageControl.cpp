/*
 * Hands pointer events to the overlay views of one control and paints them. A left press picks the
 * view under the pointer and stores it as the grab; drags then go to that view alone until endGrab
 * gives it a release, and cancelGrab makes up that release when something else ends it. _topmost,
 * _grabbed and _hovered point into _views, a list whose nodes stay put when others come or go, so
 * removal must clear those naming the erased entry. Activation leaves through _pressed and comes
 * back from the container as setActive, which passes it to views and mirrors.
 */
#include "plugin/common/gui/overlay/OnImageControl.h"

#include <algorithm>
#include <iterator>

#include "common/libs/stdlib/debug/Log.h"
#include "gui/GenericViewport.h"
#include "gui/LinearFadeAnimation.h"
#include "plugin/common/gui/overlay/OICContainerInterface.h"

namespace lumo::plugin_common {

namespace {

constexpr double kFadeSeconds = 0.3;

// Lets a press carry its own button in the same mask as the modifiers; anything but left and right
// counts as middle.
int32_t buttonBit(int button) {
    switch (button) {
        case gui::MbLeft:
            return gui::ModLeftButton;
        case gui::MbRight:
            return gui::ModRightButton;
        default:
            return gui::ModMiddleButton;
    }
}

OverlayMouseEvent moveEvent(const gui::MouseEvent& event, bool isDrag) {
    OverlayMouseEvent e;
    e.position = event.position;
    // A drag only ever runs for a primary press.
    e.button = static_cast<int32_t>(event.modifiers) | (isDrag ? int32_t(gui::ModLeftButton) : 0);
    e.isDrag = isDrag;
    e.clickCount = 0;
    return e;
}

}  // namespace

OnImageControl::OnImageControl() : Widget(false, true), _viewContainer(this) {
    addChild(&_viewContainer);
    _viewContainer.resize(size());
    // _visible starts as false, so this call passes the equality test and fades the control in.
    setVisible(true);
}

OnImageControl::~OnImageControl() {
    // The grabbed view gets its release while the views and the container link still exist; after
    // that the container drops its pointer to this control.
    cancelGrab();
    if (OICContainerInterface* c = oicContainer()) {
        c->controlDestroyed(this);
    }
    _deactivation = ScopedConnection();
    _connections.clear();
    // _viewContainer is a member and is destroyed before the Widget base, which must not keep it
    // as a child.
    removeChild(&_viewContainer);
}

OverlayMouseEvent OnImageControl::buttonEvent(const gui::MouseButtonEvent& event) {
    OverlayMouseEvent e;
    e.position = event.position;
    e.button = static_cast<int32_t>(event.modifiers) | buttonBit(event.button);
    e.isDrag = false;
    e.clickCount = event.clickCount;
    return e;
}

OICContainerInterface* OnImageControl::oicContainer() const {
    return dynamic_cast<OICContainerInterface*>(container());
}

void OnImageControl::updateLayout() {
    _viewContainer.resize(size());
    // Transforms come first, so a layoutChanged override already works with the new ones.
    updateViewTransforms();
    layoutChanged();
    repaint();
}

void OnImageControl::setVisible(bool visible) {
    if (visible == _visible) {
        return;
    }
    if (!visible) {
        cancelGrab();
    }
    // Only the painting child fades; _visible turns hits off at once through hitTest, without
    // waiting for the fade.
    _viewContainer.setVisible(visible, new gui::SmoothFadeAnimation(kFadeSeconds));
    _visible = visible;
}

util::Connection OnImageControl::connectActivationRequested(
    const util::Function1<void, gui::MouseEvent>& slot) {
    return _pressed.connect(slot);
}

void OnImageControl::addConnection(const ScopedConnection& connection) {
    _connections.push_back(connection);
}

void OnImageControl::setActive(bool active) {
    if (active == _active) {
        return;
    }
    // Set before the mirrors are called, which ends the round when two controls mirror each other:
    // A turns B on, B calls A, and A returns at the equality test.
    _active = active;
    for (Entry& e : _views) {
        if (e.view) {
            e.view->setActive(active);
        }
    }
    // A copy: a mirror may change the list while it follows.
    const std::vector<OICInterface*> mirrors = _mirrors;
    for (OICInterface* m : mirrors) {
        if (m) {
            m->setActive(active);
        }
    }
    repaint();
}

void OnImageControl::requestActivation() {
    _pressed.emit(gui::MouseEvent(math::GenVec<int, 2>(0, 0), 0));
    // Without a container nothing answers the request.
    setActive(true);
}

void OnImageControl::addMirror(OICInterface* mirror) {
    if (!mirror) {
        LUMO_FAIL("mirror");
    }
    _mirrors.push_back(mirror);
}

void OnImageControl::removeMirror(OICInterface* mirror) {
    _mirrors.erase(std::remove(_mirrors.begin(), _mirrors.end(), mirror), _mirrors.end());
}

// Suspension isn't tested: a suspended control still claims its views' points, and a left press
// there asks for activation without reaching a view.
bool OnImageControl::hitTest(const Vec& point) {
    if (!_visible) {
        return false;
    }
    for (Entry& e : _views) {
        if (!e.view) {
            LUMO_FAIL("added_view.view");
            continue;
        }
        if (e.view->hitTest(point)) {
            return true;
        }
    }
    return false;
}

void OnImageControl::resetCursor() {
    setCursorId(0);
}

void OnImageControl::updateViewTransforms() {
    guiext::IOnImageControlContainer* c = container();
    if (!c) {
        return;
    }
    const gui::GuiTransform t = c->imageToControlTransform(this);
    const gui::GuiTransform inverse = t.inverse();
    const gui::GuiTransform second = c->alternateImageToControlTransform(this);
    for (Entry& e : _views) {
        if (e.view) {
            e.view->setImageToControlTransform(t);
            e.view->setControlToImageTransform(inverse);
            e.view->setSecondImageToControlTransform(second);
        }
    }
}

OnImageControl::Entry* OnImageControl::entryOf(const OverlayView::Ptr& view) {
    for (Entry& e : _views) {
        if (e.view.get() == view.get()) {
            return &e;
        }
    }
    return nullptr;
}

bool OnImageControl::addView(const OverlayView::Ptr& view, bool keepOnTop) {
    if (!view) {
        LUMO_FAIL("view_to_add");
        return false;
    }
    if (entryOf(view)) {
        LUMO_LOGF(ERROR,
                  "Can not add view to overlay: given view was already added  to this overlay.");
        return false;
    }
    _views.push_back(Entry{view, keepOnTop});
    updateViewTransforms();
    for (Entry& e : _views) {
        e.view->setActive(_active);
    }
    repaint();
    return true;
}

OverlayView::Ptr OnImageControl::viewAt(size_t index) const {
    return index < _views.size() ? std::next(_views.begin(), index)->view : OverlayView::Ptr();
}

bool OnImageControl::keepsOnTop(size_t index) const {
    return index < _views.size() && std::next(_views.begin(), index)->keepOnTop;
}

bool OnImageControl::removeView(const OverlayView::Ptr& view) {
    if (!view) {
        LUMO_FAIL("view_to_remove");
        return false;
    }
    // endGrab still needs the entry's view, so the release comes before the erase.
    if (_grabbed && _grabbed->view.get() == view.get()) {
        cancelGrab();
    }
    for (auto it = _views.begin(); it != _views.end(); ++it) {
        if (it->view.get() != view.get()) {
            continue;
        }
        if (_topmost == &*it) {
            _topmost = nullptr;
        }
        if (_hovered == &*it) {
            _hovered = nullptr;
        }
        // An event handler may still be running on the view: it lives until the next event.
        _deferredReleases.push_back(it->view);
        _views.erase(it);
        repaint();
        return true;
    }
    LUMO_LOGF(ERROR, "Can not remove view from overlay: the view is not part of this overlay.");
    return false;
}

void OnImageControl::setTopmostView(const OverlayView::Ptr& view) {
    // A null or unknown view changes nothing, so this call can't clear the topmost view.
    if (Entry* e = view ? entryOf(view) : nullptr) {
        _topmost = e;
        repaint();
    }
}

void OnImageControl::suspendInteraction() {
    cancelGrab();
    _suspended = true;
    repaint();
}

void OnImageControl::resumeInteraction() {
    _suspended = false;
    repaint();
}

void OnImageControl::clearHoveredView() {
    _hovered = nullptr;
    repaint();
}

// Asks the views until one accepts the pointer through updateCursor: the topmost first, then from
// the last added to the first, the reverse of the paint order. It also settles the cursor, which
// is why onMouseDown and onDrag call it and ignore the result.
OnImageControl::Entry* OnImageControl::findHoveredView(const OverlayMouseEvent& event) {
    if (_suspended) {
        resetCursor();
        return nullptr;
    }
    if (_topmost && _topmost->view && _topmost->view->updateCursor(event, this)) {
        return _topmost;
    }
    for (auto it = _views.rbegin(); it != _views.rend(); ++it) {
        if (it->view && it->view->updateCursor(event, this)) {
            return &*it;
        }
    }
    resetCursor();
    return nullptr;
}

bool OnImageControl::onMouseDown(const gui::MouseButtonEvent& event) {
    _deferredReleases.clear();
    // The press may be the first the control hears of the pointer: when it has just appeared
    // under the pointer, the move that showed it went to its container.
    mouseMoveHook(event.position);
    if (event.button != gui::MbLeft) {
        return false;
    }
    bool grabbed = false;
    if (_visible && !_suspended) {
        // A press while a grab runs (a second button, a lost release) ends the old grab first.
        cancelGrab();
        const OverlayMouseEvent e = buttonEvent(event);
        findHoveredView(e);
        Entry* hit = nullptr;
        if (_topmost && _topmost->view && _topmost->view->hitTest(e.position)) {
            hit = _topmost;
        } else {
            for (auto it = _views.rbegin(); it != _views.rend(); ++it) {
                if (it->view && it->view->hitTest(e.position)) {
                    hit = &*it;
                    // A view added with keepOnTop stays in front after its press; a press on a
                    // view without it restores the order of adding. With X kept on top and Y added
                    // later, pressing X puts it over Y, and pressing Y outside X puts Y back in
                    // front.
                    _topmost = it->keepOnTop ? hit : nullptr;
                    break;
                }
            }
        }
        if (hit) {
            _grabbed = hit;
            _hovered = hit;
            // Kept from the press on, so a grab cancelled before any drag is released at the
            // pressed point.
            _lastDrag = e;
            // The view's answer decides whether onDrag keeps its positions inside the visible
            // image.
            _clampDrag = hit->view->onMouseDown(e);
            grabbed = true;
            repaint();
        }
    }
    if (!_dragging) {
        _pressed.emit(event);
    }
    return grabbed;
}

bool OnImageControl::onMouseMove(const gui::MouseEvent& event) {
    mouseMoveHook(event.position);
    Entry* hovered = findHoveredView(moveEvent(event, false));
    if (hovered != _hovered) {
        _hovered = hovered;
        repaint();
    }
    return mouseMoveResult(event.position);
}

bool OnImageControl::onDrag(const gui::MouseEvent& event) {
    _deferredReleases.clear();
    if (!_visible || _suspended || !_grabbed) {
        return false;
    }
    OverlayMouseEvent e = moveEvent(event, true);
    findHoveredView(e);
    if (_clampDrag) {
        if (guiext::IOnImageControlContainer* c = container()) {
            // The container answers in viewport coordinates.
            const math::GenRect<double> v = c->visibleImageRect(this);
            const gui::GuiTransform toControl = viewportToWidgetTransform();
            const math::GenRect<double> r(toControl.map(v.mins), toControl.map(v.maxs));
            // With a visible range of 20 to 120 in the widget's x, a pointer at 150 becomes 120
            // and one at 5 becomes 20.
            e.position.x = e.position.x < r.mins.x ? r.mins.x : std::min(e.position.x, r.maxs.x);
            e.position.y = e.position.y < r.mins.y ? r.mins.y : std::min(e.position.y, r.maxs.y);
        } else {
            LUMO_FAIL("oic_container");
        }
    }
    // The grab may have ended inside the hover query.
    if (_grabbed) {
        _grabbed->view->onMouseDrag(e);
    }
    // Holds the clamped position, so cancelGrab releases the view where it was last dragged.
    _lastDrag = e;
    repaint();
    return true;
}

bool OnImageControl::onMouseUp(const gui::MouseButtonEvent& event) {
    _deferredReleases.clear();
    _dragging = false;
    // Another button's release leaves the grab running; a suspended control has already ended its
    // own in suspendInteraction.
    if (_suspended || event.button != gui::MbLeft) {
        return false;
    }
    endGrab(buttonEvent(event), true);
    return _visible;
}

bool OnImageControl::onDragStart(const gui::MouseEvent&) {
    _dragging = true;
    return true;
}

void OnImageControl::onMouseLeave() {
    mouseLeaveHook();
    clearHoveredView();
}

void OnImageControl::endGrab(const OverlayMouseEvent& event, bool resolveHover) {
    Entry* grabbed = _grabbed;
    // Cleared first: a view whose release ends the drag by other means must not recurse.
    _grabbed = nullptr;
    _clampDrag = false;
    if (grabbed && grabbed->view) {
        grabbed->view->onMouseUp(event);
    }
    // cancelGrab passes false: its event holds the last known position, which may not be where the
    // pointer is now.
    if (resolveHover) {
        _hovered = findHoveredView(event);
    }
    repaint();
}

void OnImageControl::cancelGrab() {
    _dragging = false;
    if (!_grabbed) {
        return;
    }
    OverlayMouseEvent release = _lastDrag;
    // Looks to the view like a plain left release after a single click; modifiers held during the
    // drag are dropped.
    release.isDrag = false;
    release.button = gui::ModLeftButton;
    release.clickCount = 1;
    endGrab(release, false);
}

void OnImageControl::viewportChanged(gui::GenericViewport* viewport) {
    // The old viewport's signal is dropped first, whether a new viewport follows or not. A
    // detached control can't count on a button release, so its grab ends here.
    _deactivation = ScopedConnection();
    if (!viewport) {
        cancelGrab();
        return;
    }
    _deactivation = scoped(viewport->OnDeactivated.connect([this] { cancelGrab(); }));
}

void OnImageControl::paintViews(gui::Canvas& canvas) {
    if (_suspended) {
        return;
    }
    gui::GenericViewport* vp = viewport();
    gui::Style* style = vp ? vp->style().get() : nullptr;
    // Painted in the order added with the topmost view last, so what lies in front is also asked
    // first for hits.
    for (Entry& e : _views) {
        if (&e == _topmost) {
            continue;
        }
        if (!e.view) {
            LUMO_FAIL("iter->view");
            continue;
        }
        e.view->paint(style, &canvas, &e == _hovered);
    }
    if (_topmost) {
        if (_topmost->view) {
            _topmost->view->paint(style, &canvas, _topmost == _hovered);
        } else {
            LUMO_FAIL("topmost_view_->view");
        }
    }
}

// The views are drawn in this child so that the fade started on it by setVisible covers them all.
void OnImageControl::ViewContainer::paint(gui::Canvas& canvas) {
    if (!parent_overlay_) {
        LUMO_FAIL("parent_overlay_");
        return;
    }
    parent_overlay_->paintViews(canvas);
}

}  // namespace lumo::plugin_common
