/*
 * Implements round handles that move a point, and an invisible view that rotates a rectangle from
 * outside it. Both follow the same protocol: a single press stores the starting state and opens a
 * value change, drags write values computed from that state, and the release closes the change. A
 * double press opens, resets and closes in one go without starting a drag. The knob classes share
 * all of this and differ in their shape and grab radius.
 */
#include "plugin/common/gui/overlay/KnobViews.h"

#include "common/libs/stdlib/debug/Log.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

DragKnobView::DragKnobView(const OnImageParameter<2>::Ptr& position) : _position(position) {
    if (!_position) {
        LUMO_FAIL("position_param_");
        _position = OnImageParameter<2>::Ptr(new OnImageParameter<2>);
    }
}

// Computed afresh from the parameter and the current transform on each call, so the knob follows
// changes to either without any cached position.
DragKnobView::Vec DragKnobView::knobPosition() {
    return imageToControlTransform().map(toDouble(_position->GetAbsoluteValue()));
}

bool DragKnobView::updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) {
    if (!widget) {
        LUMO_LOGF(ERROR, "Given pointer to widget is NULL.");
        return false;
    }
    const bool hit = hitTest(event.position);
    // The grab cursor shows during the knob's own drag, even if the pointer gets ahead of it, and
    // on a left press over it. A drag that began elsewhere matches neither this nor the hover case
    // below.
    if ((event.isDrag && _dragging) || (hit && (event.button & 1) && !event.isDrag)) {
        widget->setCursorId(CursorGrab);
        return true;
    }
    if (hit && !event.isDrag) {
        widget->setCursorId(CursorHand);
        return true;
    }
    return false;
}

void DragKnobView::paint(gui::Style* style, gui::Canvas* canvas, bool hovered) {
    if (!canvas) {
        LUMO_LOGF(ERROR, "Pointer to canvas is NULL!");
        return;
    }
    if (!style) {
        LUMO_LOGF(ERROR, "Pointer to style is null!");
        return;
    }
    drawKnobShape(style, canvas, knobPosition(), hovered);
}

bool DragKnobView::hitTest(const Vec& point) {
    // The edge counts as a hit: with a radius of 14, a point exactly 14 pixels away is accepted.
    return enabled_ && length(point - knobPosition()) <= knobRadius();
}

bool DragKnobView::onMouseDown(const OverlayMouseEvent& event) {
    if (!enabled_ || !(event.button & 1)) {
        return false;
    }
    if (event.clickCount == 2) {
        _position->StartValueChange();
        _position->ResetToDefault();
        _position->FinishValueChange();
    } else if (event.clickCount == 1) {
        // With the knob at (100, 50) and a press at (104, 53) the offset is (-4, -3); dragging to
        // (124, 63) then puts the knob at (120, 60).
        _grabOffset = knobPosition() - event.position;
        _dragging = true;
        _position->StartValueChange();
    }
    return false;
}

void DragKnobView::onMouseDrag(const OverlayMouseEvent& event) {
    if (!_dragging) {
        return;
    }
    // The offset is in control pixels, so it must be added before the mapping to image
    // coordinates.
    _position->SetAbsoluteValue(
        toFloat(controlToImageTransform().map(event.position + _grabOffset)));
}

void DragKnobView::onMouseUp(const OverlayMouseEvent&) {
    // Only a single press leaves a change open, and the flag makes sure it is closed exactly once.
    if (_dragging) {
        _dragging = false;
        _position->FinishValueChange();
    }
}

void CenterKnobView::drawKnobShape(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                                   bool hovered) {
    drawLargeKnob(style, canvas, centre, hovered, isActive());
}

void LargeDragKnobView::drawKnobShape(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                                      bool hovered) {
    drawLargeArrowKnob(style, canvas, centre, hovered, isActive());
}

void SmallDragKnobView::drawKnobShape(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                                      bool hovered) {
    drawSmallKnob(style, canvas, centre, hovered, isActive());
}

void CenterBlurKnobView::drawKnobShape(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                                       bool hovered) {
    drawCenterBlurKnob(style, canvas, centre, hovered, isActive());
}

ClickToRotateView::ClickToRotateView(const OnImageParameter<2>::Ptr& centre,
                                     const OnImageParameter<2>::Ptr& size,
                                     const OnImageParameter<1>::Ptr& rotation)
    : RectangleView(centre, size, rotation) {}

// Picks the cursor by the direction from the centre to the point; the distance plays no part.
int ClickToRotateView::cursorForPoint(const Vec& centre, const Vec& point) {
    return rotateCursorForPosition(positionOfAngle(angleOf(point - centre)));
}

bool ClickToRotateView::hitTestLocal(const Vec& point) {
    // The reverse of a normal rectangle test: the inside is left to other views.
    return isActive() && isEnabled() && !rectInControl().contains(point);
}

bool ClickToRotateView::updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) {
    // Once a drag runs, the pointer may cross the rectangle without losing the rotation cursor.
    if (!_dragging && rectInControl().contains(event.position)) {
        return false;
    }
    if (!isActive()) {
        return false;
    }
    if (!widget) {
        LUMO_FAIL("widget");
        return false;
    }
    int cursor = _dragCursor;
    if (!_dragging) {
        const Vec c = rotationCenter();
        // The position arrives in the rectangle's unrotated frame, so it is turned forward by the
        // rotation to get the direction seen on screen. The centre is moved to the origin first
        // and back afterwards, as the rotation would otherwise swing the point around the origin.
        gui::GuiTransform back;
        back.postTranslate(-c.x, -c.y);
        back.postRotate(rotationAngle());
        back.postTranslate(c.x, c.y);
        cursor = cursorForPoint(c, back.map(event.position));
    }
    widget->setCursorId(cursor);
    return true;
}

bool ClickToRotateView::onMouseDown(const OverlayMouseEvent& event) {
    // An exact comparison, unlike the bit test in the knobs: a left press with another button bit
    // set is refused.
    if (event.button != 1) {
        return false;
    }
    if (event.clickCount == 2) {
        startRotationChange();
        resetRotation();
        finishRotationChange();
    } else if (event.clickCount == 1) {
        const Vec c = rotationCenter();
        _startPointerAngle = angleOf(event.position - c);
        _startRotation = rotationAngle();
        // Fixed at the press and shown unchanged until the release.
        _dragCursor = cursorForPoint(c, event.position);
        _dragging = true;
        startRotationChange();
    }
    return false;
}

void ClickToRotateView::onMouseDrag(const OverlayMouseEvent& event) {
    if (!_dragging) {
        return;
    }
    const double a = angleOf(event.position - rotationCenter());
    // Adds the change of the pointer's angle to the starting rotation, so the press itself turns
    // nothing: from 0.5, with the pointer going from 1.0 to 1.2, the result is 0.7. Working from
    // the stored start also keeps rounding errors from adding up over many drags.
    setRotationAngle(wrapAngle(_startRotation + a - _startPointerAngle));
}

void ClickToRotateView::onMouseUpLocal(const OverlayMouseEvent&) {
    if (_dragging) {
        _dragging = false;
        finishRotationChange();
    }
}

}  // namespace lumo::plugin_common
