// The viewport's input dispatch: hit tests, the pointer grab and drag threshold, hover and
// tool tips, cursors, keyboard focus and Tab order, and drops from outside.
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Application.h"
#include "gui/Cursor.h"
#include "gui/GenericViewport.h"
#include "gui/Widget.h"
#include "gui/WidgetAnimation.h"

namespace lumo::gui {

namespace {

using Vec = GenericViewport::Vec;

// Maps the event's positions from viewport pixels into the widget's own coordinates.
void mapInto(Widget* w, MouseEvent& e) {
    e.position = w->mapFromViewport(e.position);
    e.pressPosition = w->mapFromViewport(e.pressPosition);
}

// Offers a copy of the event to `w` (mapped to its coordinates) and up its ancestors, when
// `w` may receive input at all.
template <class E, class Bubble>
void deliver(Widget* w, E e, Bubble bubble) {
    // The event is a by-value copy, so the mapping below never reaches the caller's event. A
    // disabled `w` drops the event altogether; it is not passed on to an enabled ancestor.
    if (!w || !w->isEnabledInHierarchy()) {
        return;
    }
    mapInto(w, e);
    bubble(w, e);
}

// Null counts as disabled, so callers can pass the grab, focus or drop widget without testing it
// first.
bool enabled(const Widget* w) {
    return w && w->isEnabledInHierarchy();
}

// The nesting depth of updateMouseOver(), one count shared by all viewports. It needs no lock
// because that method is meant for the GUI thread alone.
int& hoverRecursion() {
    static int count = 0;
    return count;
}

}  // namespace

// Maps the point through the inverse of the root's transform and lets the root search. A miss
// yields the root itself, so callers need not handle null, even for a point outside every widget.
Widget* GenericViewport::widgetAt(bool acceptsOnly, const Vec& position) {
    const Vec local = _rootWidget->transform().inverse().map(position);
    Widget* hit = _rootWidget->widgetAt(acceptsOnly, local);
    return hit ? hit : _rootWidget;
}

// May first turn the held press into a drag, then delivers the move. During a drag the grab widget
// gets it and the hover stays frozen; otherwise the hover is brought up to date first, and the
// move goes to the grab widget or, without one, to the widget hit.
void GenericViewport::dispatchMouseMove(const MouseEvent& event) {
    _modifiers = event.modifiers;
    _lastMousePosition = event.position;
    _mouseOutside = false;
    Widget* hit = widgetAt(true, event.position);
    Widget* grab = _grabWidget;
    // The larger of the two axis distances counts, not the diagonal: with a threshold of 4, a move
    // by (3, 3) starts nothing while (4, 0) starts a drag. A disabled grab widget cannot start
    // one.
    if (!_dragging && enabled(grab) &&
        std::max(std::abs(event.position.x - _pressPosition.x),
                 std::abs(event.position.y - _pressPosition.y)) >= _dragThreshold) {
        // Set before the start event goes out, so that an updateMouseOver() made by a handler
        // already returns early.
        _dragging = true;
        hideToolTip();
        MouseEvent start = event;
        start.hitWidget = hit;
        start.targetWidget = grab;
        // The drag starts where the button went down, not where the threshold was crossed.
        start.position = _pressPosition;
        start.pressPosition = _pressPosition;
        deliver(grab, start, &Widget::bubbleDragStart);
        MouseEvent move = event;
        move.hitWidget = hit;
        move.targetWidget = grab;
        move.pressPosition = _pressPosition;
        // _grabWidget is read again because the start handler may have detached the widget, which
        // clears it in widgetDetached(); deliver() ignores null.
        deliver(_grabWidget, move, &Widget::bubbleDrag);
    }
    MouseEvent copy = event;
    copy.hitWidget = hit;
    // A detach during the deliveries above also clears _dragging, and the event then goes on as a
    // plain move.
    if (_dragging) {
        copy.targetWidget = _grabWidget;
        copy.pressPosition = _pressPosition;
        deliver(_grabWidget, copy, &Widget::bubbleDrag);
        return;
    }
    updateMouseOver();
    Widget* target = _grabWidget ? _grabWidget : hit;
    copy.targetWidget = target;
    deliver(target, copy, &Widget::bubbleMouseMove);
}

void GenericViewport::dispatchMouseDown(const MouseButtonEvent& event) {
    _modifiers = event.modifiers;
    if (_mouseOverWidget && _mouseOverWidget->toolTip().length() != 0) {
        hideToolTip();
        _currentToolTip = String();
    }
    Widget* hit = widgetAt(true, event.position);
    // The first button pressed takes the grab. Buttons pressed while it holds go to the same
    // widget but leave the press position and button alone, so dispatchMouseUp() ends the grab
    // only for the first one.
    if (!_grabWidget) {
        _grabWidget = hit;
        _pressPosition = event.position;
        _pressButton = event.button;
    }
    MouseButtonEvent copy = event;
    copy.hitWidget = hit;
    copy.targetWidget = _grabWidget;
    deliver(_grabWidget, copy, &Widget::bubbleMouseDown);
    // Listeners get the position in viewport pixels, since deliver() mapped only its own copy.
    // They are told even if the widget was disabled and received nothing.
    MouseEvent announced = event;
    announced.hitWidget = hit;
    announced.targetWidget = _grabWidget;
    OnMouseDown.emit(announced);
}

void GenericViewport::dispatchMouseUp(const MouseButtonEvent& event) {
    _modifiers = event.modifiers;
    Widget* hit = widgetAt(true, event.position);
    Widget* target = _grabWidget ? _grabWidget : hit;
    MouseButtonEvent copy = event;
    copy.hitWidget = hit;
    copy.targetWidget = target;
    // Releasing another button skips this block: the grab widget still gets the mouse-up below,
    // but the grab and a running drag continue.
    if (_grabWidget && event.button == _pressButton) {
        if (_dragging) {
            deliver(_grabWidget, MouseEvent(copy), &Widget::bubbleDragEnd);
        }
        // The drag end may have detached the target.
        target = _grabWidget ? _grabWidget : widgetAt(true, event.position);
        // The grab and the drag flag must be cleared before updateMouseOver(), which would
        // otherwise return early or choose the grab widget again. `target` still remembers who
        // gets the mouse-up.
        _grabWidget = nullptr;
        _pressButton = 0;
        _dragging = false;
        updateMouseOver();
    }
    deliver(target, copy, &Widget::bubbleMouseUp);
    MouseEvent announced = copy;
    OnMouseUp.emit(announced);
    // The mouse-up handlers may have moved, shown or hidden widgets, so the hover is worked out
    // once more.
    updateMouseOver();
}

void GenericViewport::dispatchMouseLeave() {
    // While a button is held the hover stays with the grab widget, even outside the viewport; the
    // flag takes effect once the grab ends.
    _mouseOutside = true;
    updateMouseOver();
}

void GenericViewport::dispatchWheel(const MouseWheelEvent& event) {
    _modifiers = event.modifiers;
    Widget* target = _grabWidget ? _grabWidget : widgetAt(true, event.position);
    MouseWheelEvent copy = event;
    copy.targetWidget = target;
    deliver(target, copy, &Widget::bubbleMouseWheel);
}

void GenericViewport::dispatchGesture(const GestureEvent& event) {
    // Gestures follow the hover widget and do not pass through deliver(), so the event arrives
    // unmapped.
    if (enabled(_mouseOverWidget)) {
        Widget::bubbleGesture(_mouseOverWidget, event);
    }
}

bool GenericViewport::dispatchKeyDown(const KeyEvent& event) {
    _modifiers = event.modifiers;
    bool handled = false;
    if (enabled(_focusWidget)) {
        handled = Widget::bubbleKeyDown(_focusWidget, event);
    }
    // Tab moves the focus only when the focus widget and its ancestors left it unhandled, and only
    // bare or with Shift alone. `handled` stays false even then, so OnKeyDown is still emitted and
    // the caller is told false.
    if (!handled && event.keyCode == KcTab) {
        if (event.modifiers == 0) {
            moveFocus(1);
        } else if (event.modifiers == ModShift) {
            moveFocus(-1);
        }
    }
    if (!handled) {
        KeyEvent copy = event;
        OnKeyDown.emit(copy);
    }
    return handled;
}

bool GenericViewport::dispatchKeyUp(const KeyEvent& event) {
    _modifiers = event.modifiers;
    const bool handled = enabled(_focusWidget) && Widget::bubbleKeyUp(_focusWidget, event);
    if (!handled) {
        KeyEvent copy = event;
        OnKeyUp.emit(copy);
    }
    return handled;
}

void GenericViewport::dispatchCharacters(const std::vector<uint32_t>& codePoints) {
    for (const uint32_t c : codePoints) {
        // A character may move the focus; each goes to the focus widget of its moment.
        if (!enabled(_focusWidget)) {
            return;
        }
        Widget::bubbleChar(_focusWidget, c);
    }
}

// Moves the hover to the grab widget, to the widget under the last pointer position, or to none
// once the pointer has left, then makes the cursor and tool tip follow. Handlers called from here
// may change the widgets and so re-enter this method; the depth count stops an endless exchange.
void GenericViewport::updateMouseOver() {
    LUMO_ASSERT_GUI_THREAD();
    if (_dragging) {
        return;
    }
    int& depth = hoverRecursion();
    if (++depth >= 100) {
        LUMO_FAIL("s_reccnt < 100");
        --depth;
        return;
    }
    Widget* target = _grabWidget     ? _grabWidget
                     : _mouseOutside ? nullptr
                                     : widgetAt(true, _lastMousePosition);
    Widget* old = _mouseOverWidget;
    if (target != old) {
        // Stored before any handler runs, so a nested call compares with the new target and does
        // not repeat this change.
        _mouseOverWidget = target;
        if (old && enabled(old)) {
            old->onMouseLeave();
            // Hover leaves run upward and stop at the first widget that also contains the target.
            // Going from one child to its sibling, only the first child gets onHoverLeave and only
            // the second onHoverEnter; their parent gets neither. Going from a parent into its
            // child, the parent gets onMouseLeave but no onHoverLeave.
            for (Widget* w = old; w && w != target && !w->isAncestorOf(target); w = w->parent()) {
                w->onHoverLeave();
                OnWidgetMouseLeave.emit(w);
            }
        }
        if (target) {
            MouseEvent enter(math::GenVec<int, 2>(static_cast<int>(_lastMousePosition.x),
                                                  static_cast<int>(_lastMousePosition.y)),
                             _modifiers);
            enter.hitWidget = enter.targetWidget = target;
            if (enabled(target)) {
                mapInto(target, enter);
                target->onMouseEnter(enter);
                for (Widget* w = target; w && w != old && !w->isAncestorOf(old); w = w->parent()) {
                    w->onHoverEnter();
                    OnWidgetMouseEnter.emit(w);
                }
            }
            updateCursor(target);
        } else {
            _currentCursor = nullptr;
            applyArrowCursor();
        }
    }
    Widget* tipper = _mouseOverWidget;
    // A widget without a tip takes the one of its nearest ancestor that has one. Texts are
    // compared, not widgets, so moving between two widgets with the same text leaves the tip as it
    // is.
    while (tipper && tipper->toolTip().length() == 0) {
        tipper = tipper->parent();
    }
    if (tipper) {
        if (tipper->toolTip() != _currentToolTip) {
            _currentToolTip = tipper->toolTip();
            showToolTip(_currentToolTip);
        }
    } else if (_currentToolTip.length() != 0) {
        hideToolTip();
        _currentToolTip = String();
    }
    --depth;
}

void GenericViewport::updateCursor(Widget* widget) {
    // Only the hover widget decides the cursor; a call for another widget, or one that changes
    // nothing, is ignored.
    if (!widget || widget != _mouseOverWidget || widget->cursor() == _currentCursor) {
        return;
    }
    _currentCursor = widget->cursor();
    if (_currentCursor) {
        setCursor(_currentCursor);
    } else {
        applyArrowCursor();
    }
}

// Focuses the widget if it is eligible, else the next one after it in forward order. A widget
// still hidden but on its way to being visible is eligible through its target state. Returns
// false, with the old focus kept, when no candidate exists.
bool GenericViewport::applyFocus(Widget* widget) {
    const bool eligible = widget && widget->viewport() == this && widget->focusOnClick() &&
                          (widget->visible() || widget->targetState().visible) &&
                          widget->isEnabledInHierarchy();
    Widget* candidate = eligible ? widget : findNextFocus(widget, 1);
    if (!candidate) {
        return false;
    }
    if (candidate == _focusWidget) {
        return true;
    }
    stopComposing();
    Widget* old = _focusWidget;
    // Replaced before the callbacks, so that the loops below see the new focus: the first tells
    // the old widget's ancestors only up to the first that still contains it. The second also
    // tells ancestors common to both, and ends at once if onFocusIn() moved the focus elsewhere.
    _focusWidget = candidate;
    if (old) {
        old->onFocusOut();
        for (Widget* w = old; w && !w->containsFocus(); w = w->parent()) {
            w->onSubtreeFocusOut();
        }
    }
    candidate->onFocusIn();
    for (Widget* w = candidate; w && w->containsFocus(); w = w->parent()) {
        w->onSubtreeFocusIn();
    }
    focusChanged(candidate);
    return true;
}

// Null does not clear the focus: it asks applyFocus() to pick a widget, starting from the
// viewport's origin. For a widget the result is true whether or not the focus reached it.
bool GenericViewport::setFocusWidget(Widget* widget) {
    if (widget) {
        widget->setFocus();
        return true;
    }
    return applyFocus(nullptr);
}

bool GenericViewport::moveFocus(int direction) {
    if (direction != -1 && direction != 1) {
        LUMO_FAIL("dir == -1 || dir == 1");
    }
    Widget* next = findNextFocus(_focusWidget, direction);
    if (next) {
        next->setFocus();
    }
    return next != nullptr;
}

// Tells whether q comes after p (1) or before it (-1) in reading order, weighing down 99 times as
// much as right. From (0, 0), the point (100, 0) gives 1.0 and comes after, while (50, -1) gives
// 0.5 - 0.99 = -0.49 and comes before.
int GenericViewport::comparePosition(const Vec& p, const Vec& q) {
    const Vec d = q - p;
    const double s = 0.01 * d.x + 0.99 * d.y;
    if (s < 0.0) {
        return -1;
    }
    if (s > 0.0) {
        return 1;
    }
    return d.y < 0.0 ? -1 : (d.y > 0.0 ? 1 : 0);
}

// Makes two passes over the root's descendants. The first takes the nearest widget lying in the
// direction from `from`; if there is none, the second drops that condition and so wraps round to
// the far end. With widgets at heights 0, 20 and 40, going forward from 40 finds nothing in the
// first pass and 0 in the second.
Widget* GenericViewport::findNextFocus(Widget* from, int direction) {
    const std::vector<Widget*> all = _rootWidget->allDescendants();
    const Vec origin = from ? from->viewportPosition() : Vec(0.0, 0.0);
    const auto choose = [&](bool inDirection) -> Widget* {
        Widget* best = nullptr;
        Vec bestAt(0.0, 0.0);
        for (Widget* w : all) {
            if (!w->focusOnClick() || !w->visible() || w == from || !w->isEnabledInHierarchy()) {
                continue;
            }
            const Vec at = w->viewportPosition();
            if (inDirection) {
                const Widget::Rect r = w->rectInParent();
                // Widgets without area, and those exactly at the origin's position, can be reached
                // only by the wrapping pass.
                if ((w->width() == 0.0 && w->height() == 0.0) || r.width() == 0.0 ||
                    r.height() == 0.0 || comparePosition(origin, at) != direction) {
                    continue;
                }
                if (comparePosition(at, origin) == direction) {
                    LUMO_FAIL("comparePosition(d, c) != pos");
                }
            }
            // Keeps the candidate least far along the direction; between equal positions the later
            // one in the list wins.
            if (!best || comparePosition(bestAt, at) != direction) {
                best = w;
                bestAt = at;
            }
        }
        return best;
    };
    Widget* best = choose(true);
    return best ? best : choose(false);
}

// Takes over `animation`: it is deleted if a widget is missing, else handed to one widget while
// the other gets a clone, made before the original is given away. Whichever of the two is hidden
// is shown, judged by `a` alone, and the focus follows if either contained it.
void GenericViewport::swapWidgets(Widget* a, Widget* b, WidgetAnimation* animation) {
    if (!a || !b) {
        LUMO_FAIL("a && b");
        delete animation;
        return;
    }
    const bool hadFocus = a->containsFocus() || b->containsFocus();
    WidgetAnimation* clone = animation ? animation->clone() : nullptr;
    if (a->currentState().visible) {
        a->hide(animation, WamMerge);
        b->show(clone, WamMerge);
        if (hadFocus) {
            setFocusWidget(b);
        }
    } else {
        a->show(animation, WamMerge);
        b->hide(clone, WamMerge);
        if (hadFocus) {
            setFocusWidget(a);
        }
    }
}

void GenericViewport::setActive(bool active) {
    if (active) {
        OnActivated.emit();
    } else {
        setCursor(standardCursor(0));
        OnDeactivated.emit();
        hideToolTip();
        _currentToolTip = String();
    }
    // Changed after the signals, so their handlers still find the old value. The focus widget is
    // kept while inactive and only told of the change.
    _active = active;
    if (_focusWidget) {
        if (active) {
            _focusWidget->onFocusIn();
        } else {
            _focusWidget->onFocusOut();
        }
    }
}

// Maps the position in place, so each caller passes a copy of its own. The target must not be
// null.
void GenericViewport::deliverDrag(Widget* target, DragEvent& event, int kind, int* result) {
    event.source = _dragSource;
    event.position = target->mapFromViewport(event.position);
    switch (kind) {
        case 0:
            *result = Widget::dispatchDropEnter(target, event);
            break;
        case 1:
            *result = Widget::dispatchDropMove(target, event);
            break;
        default:
            *result = Widget::dispatchDrop(target, event);
            break;
    }
}

int GenericViewport::dispatchDragEnter(const DragEvent& event) {
    DragEvent announced = event;
    OnDragEnter.emit(announced);
    return dispatchDragUpdate(event);
}

int GenericViewport::dispatchDragUpdate(const DragEvent& event) {
    Widget* w = widgetAt(true, event.position);
    int result = DoNone;
    DragEvent copy = event;
    // On a change of widget the old one gets its leave before the new one gets its enter, and that
    // update sends no move. The target is remembered even when disabled, and the result is then
    // DoNone.
    if (w != _dropTarget) {
        if (enabled(_dropTarget)) {
            Widget::dispatchDropLeave(_dropTarget);
        }
        if (enabled(w)) {
            deliverDrag(w, copy, 0, &result);
        }
        _dropTarget = w;
    } else if (enabled(w)) {
        deliverDrag(w, copy, 1, &result);
    }
    return result;
}

void GenericViewport::dispatchDragExit() {
    if (enabled(_dropTarget)) {
        Widget::dispatchDropLeave(_dropTarget);
    }
    _dropTarget = nullptr;
    OnDragExit.emit();
}

void GenericViewport::dispatchDragEnd(const DragEvent&) {
    if (enabled(_dropTarget)) {
        Widget::dispatchDropLeave(_dropTarget);
    }
}

int GenericViewport::dispatchDrop(const DragEvent& event) {
    int result = DoNone;
    // The drop goes to the target found by the last update; the event's own position is not
    // hit-tested again.
    if (enabled(_dropTarget)) {
        DragEvent copy = event;
        deliverDrag(_dropTarget, copy, 2, &result);
    } else {
        _dropTarget = nullptr;
    }
    DragEvent announced = event;
    OnDrop.emit(announced);
    return result;
}

bool GenericViewport::isActionEnabled(const String& action) {
    // Actions address the widget holding the pointer grab, so without a grab none is enabled.
    return _grabWidget && _grabWidget->isActionEnabled(action);
}

void GenericViewport::triggerAction(const String& action) {
    if (!isActionEnabled(action)) {
        LUMO_FAIL("isActionEnabled(action)");
    }
    if (_grabWidget) {
        _grabWidget->triggerAction(action);
    }
}

// Removes the viewport's references to a widget that is leaving but must still belong to it. The
// grab and drag flag go first: updateMouseOver() below would otherwise return early or make the
// grab widget the hover again.
void GenericViewport::widgetDetached(Widget* widget) {
    if (!widget || *_stop) {
        return;
    }
    if (widget->viewport() != this) {
        LUMO_FAIL("w->viewport() == this");
    }
    if (widget == _grabWidget) {
        _dragging = false;
        _grabWidget = nullptr;
    }
    if (widget == _dropTarget) {
        _dropTarget = nullptr;
    }
    if (widget == _dragSource) {
        _dragSource = nullptr;
    }
    if (widget == _mouseOverWidget || widget->isAncestorOf(_mouseOverWidget)) {
        // Cleared beforehand, so updateMouseOver() sees no old widget and sends no leave to the
        // departing one.
        _mouseOverWidget = nullptr;
        updateMouseOver();
        if (widget == _mouseOverWidget) {
            LUMO_FAIL("w != _mouseOverWidget");
            _mouseOverWidget = nullptr;
        }
    }
    if (widget == _focusWidget) {
        // Cleared first for the same reason: applyFocus() then looks for a successor without
        // calling onFocusOut() on the departing widget.
        _focusWidget = nullptr;
        setFocusWidget(nullptr);
    }
}

}  // namespace lumo::gui
