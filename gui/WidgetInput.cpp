// The widget side of input and painting: hit tests, bubbling, drop targets, focus queries and
// the painting of a subtree.
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/Style.h"
#include "gui/Widget.h"

namespace lumo::gui {

namespace {

// Offers the event to w and its ancestors until one handles it; positional events are
// mapped into each parent's coordinates on the way up.
template <class E, class Handler>
bool bubble(Widget* w, E& e, Handler handle) {
    // The event is changed in place: a handler sees it in its own widget's coordinates, and only
    // after that widget declines is it mapped on for the parent. A null widget, or a chain where
    // nobody handles the event, gives false.
    for (; w; w = w->parent()) {
        if (handle(w, e)) {
            return true;
        }
        // Decided at compile time, because this template is also used with types that have no
        // transform, such as the plain code point of bubbleChar.
        if constexpr (std::is_base_of_v<MouseEvent, E>) {
            e.transform(w->transform());
        }
    }
    return false;
}

// The widget that takes drops for w, and the event in its coordinates.
Widget* dropTarget(Widget* w, DragEvent& e) {
    // The walk maps the event only when it steps past a transparent widget, so on return it is in
    // the coordinates of the widget returned.
    for (; w; w = w->parent()) {
        if (!w->dropTransparent()) {
            return w;
        }
        e.transform(w->transform());
    }
    return nullptr;
}

}  // namespace

Widget* Widget::widgetAt(bool clickableOnly, const Vec& p) {
    // Right and bottom limits are exclusive: with width 100, x = 0 hits and x = 100 misses. The
    // negated form also rejects NaN coordinates, for which each comparison is false. Children are
    // not searched after a miss here, so a child is unreachable where it sticks out of its parent.
    if (!_current.visible || !(p.x >= 0 && p.y >= 0 && p.x < width() && p.y < height())) {
        return nullptr;
    }
    // This widget is only the fallback. One that declines clicks still has its children searched.
    Widget* top = (!clickableOnly || acceptsClicks(p)) ? this : nullptr;
    for (Widget* c = _firstChild; c; c = c->_next) {
        // The search does not stop at the first hit, so among overlapping siblings the last one in
        // the list wins.
        if (Widget* hit = c->widgetAt(clickableOnly, c->_inverse.map(p))) {
            top = hit;
        }
    }
    if (top && _viewport && !top->visible()) {
        LUMO_FAIL("!top || top->visible()");
    }
    return top;
}

bool Widget::bubbleKeyDown(Widget* w, const KeyEvent& e) {
    // A copy, because bubble takes a modifiable reference and the caller's event is const.
    KeyEvent event = e;
    return bubble(w, event, [](Widget* at, const KeyEvent& k) { return at->onKeyDown(k); });
}

bool Widget::bubbleKeyUp(Widget* w, const KeyEvent& e) {
    KeyEvent event = e;
    return bubble(w, event, [](Widget* at, const KeyEvent& k) { return at->onKeyUp(k); });
}

// Whether any widget handled the character is not reported back.
void Widget::bubbleChar(Widget* w, unsigned codePoint) {
    bubble(w, codePoint, [](Widget* at, unsigned c) { return at->onChar(c); });
}

// Works on the caller's event. After true it is left in the coordinates of the widget that handled
// it: for a child moved by (10, 5) that declines a move at (3, 4), the parent is offered (13, 9),
// and the caller finds that position afterwards.
bool Widget::bubbleMouseMove(Widget* w, MouseEvent& e) {
    return bubble(w, e, [](Widget* at, const MouseEvent& m) { return at->onMouseMove(m); });
}

// The result is dropped, but the caller's event is still remapped by each widget that declines it.
void Widget::bubbleMouseDown(Widget* w, MouseButtonEvent& e) {
    bubble(w, e, [](Widget* at, const MouseButtonEvent& m) { return at->onMouseDown(m); });
}

void Widget::bubbleMouseUp(Widget* w, MouseButtonEvent& e) {
    bubble(w, e, [](Widget* at, const MouseButtonEvent& m) { return at->onMouseUp(m); });
}

bool Widget::bubbleMouseWheel(Widget* w, MouseWheelEvent& e) {
    return bubble(w, e, [](Widget* at, const MouseWheelEvent& m) { return at->onMouseWheel(m); });
}

bool Widget::bubbleDragStart(Widget* w, MouseEvent& e) {
    return bubble(w, e, [](Widget* at, const MouseEvent& m) { return at->onDragStart(m); });
}

bool Widget::bubbleDrag(Widget* w, MouseEvent& e) {
    return bubble(w, e, [](Widget* at, const MouseEvent& m) { return at->onDrag(m); });
}

bool Widget::bubbleDragEnd(Widget* w, MouseEvent& e) {
    return bubble(w, e, [](Widget* at, const MouseEvent& m) { return at->onDragEnd(m); });
}

void Widget::bubbleGesture(Widget* w, const GestureEvent& e) {
    bubble(w, e, [](Widget* at, const GestureEvent& g) { return at->onGesture(g); });
}

int Widget::dispatchDropEnter(Widget* w, const DragEvent& e) {
    // dropTarget remaps the event, so a copy lets the caller pass the same event to a later
    // dispatch.
    DragEvent event = e;
    Widget* target = dropTarget(w, event);
    return target ? target->onDropEnter(event) : DoNone;
}

int Widget::dispatchDropMove(Widget* w, const DragEvent& e) {
    DragEvent event = e;
    Widget* target = dropTarget(w, event);
    return target ? target->onDropMove(event) : DoNone;
}

int Widget::dispatchDrop(Widget* w, const DragEvent& e) {
    DragEvent event = e;
    Widget* target = dropTarget(w, event);
    return target ? target->onDrop(event) : DoNone;
}

void Widget::dispatchDropLeave(Widget* w) {
    // A placeholder without data, needed only because dropTarget maps an event on its way;
    // onDropLeave receives no position.
    DragEvent event(nullptr, Vec(0.0, 0.0));
    if (Widget* target = dropTarget(w, event)) {
        target->onDropLeave();
    }
}

bool Widget::hasFocus() const {
    return _viewport && _viewport->isActive() && _viewport->focusWidget() == this;
}

// True for the focused widget itself as well as for its ancestors, but only while the viewport is
// active.
bool Widget::containsFocus() const {
    if (!_viewport || !_viewport->isActive()) {
        return false;
    }
    const Widget* focus = _viewport->focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void Widget::prepareTreeForPaint() {
    if (!_current.visible) {
        return;
    }
    // Cleared before prepareToPaint, so that a repaint requested during preparation is not wiped
    // out. Hidden widgets return earlier and keep their flag, as does everything below them.
    _repaintRequested = false;
    prepareToPaint();
    for (Widget* c = _firstChild; c; c = c->_next) {
        c->prepareTreeForPaint();
    }
}

// The override replaces the transform of this widget alone; children are painted with their own
// transforms.
void Widget::paintTree(Canvas& canvas, const GuiTransform* override) {
    if (!_current.visible) {
        return;
    }
    canvas.pushTransform(override ? *override : _current.transform);
    // Taken after the push, so the bounds already include this widget's transform and those of its
    // ancestors.
    const Rect bounds = mapRectBounds(canvas.transform(), Rect(size()));
    const Vec lo = bounds.mins, hi = bounds.maxs;
    // This rectangle only decides whether to paint. Its limits are cut toward zero, while the clip
    // below rounds to the nearest pixel: 10.6 becomes 10 here and 11 there.
    const math::Recti truncated(math::Vec2i(static_cast<int>(lo.x), static_cast<int>(lo.y)),
                                math::Vec2i(static_cast<int>(hi.x), static_cast<int>(hi.y)));
    if (!(truncated & canvas.clippingRect()).empty()) {
        const Color& m = _current.color;
        canvas.pushColor(CanvasColor(m.x, m.y, m.z, m.w));
        canvas.pushClip(math::Recti(math::Vec2i(static_cast<int>(std::floor(lo.x + 0.5)),
                                                static_cast<int>(std::floor(lo.y + 0.5))),
                                    math::Vec2i(static_cast<int>(std::floor(hi.x + 0.5)),
                                                static_cast<int>(std::floor(hi.y + 0.5)))));
        // The overlay comes last so that it lies above the children; all three steps share the
        // widget's clip and colour.
        paint(canvas);
        paintChildren(canvas, [](Widget* child, Canvas& c) { child->paintTree(c); });
        paintOverlay(canvas);
        canvas.popClip();
        canvas.popColor();
    }
    // Outside the condition, because the transform was pushed before the test; each push must meet
    // its pop in reverse order, or the siblings painted next would inherit this state.
    canvas.popTransform();
}

void Widget::paint(Canvas& canvas) {
    drawStylePart(canvas, _stylePart);
}

void Widget::paintOverlay(Canvas& canvas) {
    drawStylePart(canvas, _overlayStylePart);
}

void Widget::drawStylePart(Canvas& canvas, const String& part) {
    // An empty part name means nothing to draw, not even the fallback, which is kept for a
    // viewport without a style.
    if (part.length() == 0 || !_viewport) {
        return;
    }
    if (const util::SharedPtr<Style> style = _viewport->style()) {
        style->drawPart(canvas, Rect(size()), part, _styleState, String());
    } else {
        Style::paintFallback(canvas, Rect(size()));
    }
}

}  // namespace lumo::gui
