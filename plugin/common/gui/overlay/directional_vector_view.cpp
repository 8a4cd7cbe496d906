/*
 * Turns pointer drags on an arrow's tip into an angle and a length, and draws the arrow or its
 * knob from the same parameters. Drawing and hit testing go through originInWidget and
 * tipInWidget, which map image coordinates to the control; dragging takes the opposite way. A
 * press opens a change on both parameters and the release closes it, so onMouseDown and onMouseUp
 * have to stay paired through _dragging.
 */
#include "plugin/common/gui/overlay/directional_vector_view.h"

#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

namespace {

constexpr double kSnapDistance = 7.0;
// Two degrees, in radians.
constexpr double kSnapTolerance = 0.0349065850398866;

// The angle last written by any directional vector of the process; unset before the first
// drag.
struct LastDragAngle {
    bool set = false;
    double angle = 0.0;
};

LastDragAngle& lastDragAngle() {
    static LastDragAngle last;
    return last;
}

// Puts a fresh parameter in place of a null one, so the view's methods can dereference their
// parameters without checks.
template <size_t N>
typename OnImageParameter<N>::Ptr required(const typename OnImageParameter<N>::Ptr& p,
                                           const char* message) {
    if (p) {
        return p;
    }
    LUMO_LOGF(CRITICAL, message);
    return typename OnImageParameter<N>::Ptr(new OnImageParameter<N>);
}

}  // namespace

DirectionalVectorView::DirectionalVectorView(const OnImageParameter<2>::Ptr& origin,
                                             const OnImageParameter<1>::Ptr& angle,
                                             const OnImageParameter<1>::Ptr& length)
    : origin_param_(required<2>(origin, "Origin parameter is null.")),
      angle_param_(required<1>(angle, "Angle parameter is null.")),
      length_param_(required<1>(length, "Length parameter is null.")) {}

DirectionalVectorView::Vec DirectionalVectorView::originInWidget() {
    return imageToControlTransform().map(toDouble(origin_param_->GetAbsoluteValue()));
}

// The sine is negated because y grows downwards. With origin (50, 200), length 100 and percentage
// 0.25 the tip is at (50, 100), straight above the origin.
DirectionalVectorView::Vec DirectionalVectorView::tipInWidget() {
    const float a = percentageToAbsolute(angle_param_->GetPercentage(), 0.0f, kTwoPiF);
    const float len = length_param_->GetAbsoluteValue();
    const float x = len * std::cos(a);
    const float y = -len * std::sin(a);
    const Vecf o = origin_param_->GetAbsoluteValue();
    return imageToControlTransform().map(toDouble(Vecf(o.x + x, o.y + y)));
}

bool DirectionalVectorView::updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) {
    if (!widget) {
        LUMO_FAIL("widget");
        return false;
    }
    const bool hit = hitTest(event.position);
    // A running drag keeps the grab cursor even when the pointer has left the knob.
    const bool draggingHere = event.isDrag && _dragging;
    const bool pressedOn = hit && (event.button & 1) && !event.isDrag;
    const bool hovered = hit && !event.isDrag;
    if (!isActive()) {
        return false;
    }
    if (draggingHere || pressedOn) {
        widget->setCursorId(CursorGrab);
        return true;
    }
    if (hovered) {
        widget->setCursorId(CursorHand);
        return true;
    }
    return false;
}

bool DirectionalVectorView::onMouseDown(const OverlayMouseEvent& event) {
    if (!isEnabled() || event.button != 1) {
        return false;
    }
    if (event.clickCount == 1) {
        // Remembers where the knob was gripped. Without the offset the tip would jump to the
        // pointer on the first move.
        _grabOffset = event.position - tipInWidget();
        _dragging = true;
        angle_param_->StartValueChange();
        length_param_->StartValueChange();
        return false;
    }
    // A repeated click resets angle and length inside a change of its own. It leaves _dragging
    // alone, so the following release does not finish the change a second time.
    angle_param_->StartValueChange();
    length_param_->StartValueChange();
    angle_param_->ResetToDefault();
    length_param_->ResetToDefault();
    angle_param_->FinishValueChange();
    length_param_->FinishValueChange();
    return false;
}

void DirectionalVectorView::onMouseDrag(const OverlayMouseEvent& event) {
    if (!_dragging) {
        return;
    }
    // Vector from the origin to the new tip. With the origin at (100, 100) and the tip at (200,
    // 100), a press at (203, 100) dragged to (203, 50) gives (100, -50).
    const Vec delta = event.position - originInWidget() - _grabOffset;
    const double theta = angleOf(delta);
    LastDragAngle& last = lastDragAngle();
    if (!last.set) {
        last = LastDragAngle{true, theta};
    }
    // Both 0 and a full turn are listed, so directions on either side of the positive x axis have
    // a target near them.
    const double snapped = snapAngle(theta, kSnapDistance, kSnapTolerance, delta,
                                     {0.0, kPi / 2.0, kPi, 3.0 * kPi / 2.0, kTwoPi});
    // If the angle counts as equal to the remembered one, the remembered value is kept and written
    // below.
    if (!anglesEqual(snapped, last.angle)) {
        last.angle = snapped;
    }
    // Changes the screen's downward y sense into the parameter's counter-clockwise one: 3/2 pi
    // becomes pi/2, stored as 0.25, which tipInWidget places above the origin.
    angle_param_->SetPercentage(
        absoluteToPercentage(static_cast<float>(kTwoPi - last.angle), 0.0f, kTwoPiF));
    // The length comes from the unsnapped vector, scaled to image units: 50 control pixels at 2
    // image pixels each are stored as 100.
    length_param_->SetAbsoluteValue(
        static_cast<float>(length(delta) * controlToImageTransform().scale().x));
}

void DirectionalVectorView::onMouseUp(const OverlayMouseEvent&) {
    if (_dragging) {
        _dragging = false;
        angle_param_->FinishValueChange();
        length_param_->FinishValueChange();
    }
}

// The limit of 7 pixels matches the size passed to drawKnob.
bool DirectionalGrabknobView::hitTest(const Vec& point) {
    return isEnabled() && isActive() && length(point - tipInWidget()) <= 7.0;
}

void DirectionalGrabknobView::paint(gui::Style* style, gui::Canvas* canvas, bool hovered) {
    if (isActive()) {
        drawKnob(7, style, canvas, kSmallKnobPart, tipInWidget(), KnobDrawState{hovered, true});
    }
}

void SmallMotionblurArrow::paint(gui::Style* style, gui::Canvas* canvas, bool) {
    if (!canvas) {
        LUMO_FAIL("canvas");
        return;
    }
    if (!style) {
        LUMO_FAIL("style");
        return;
    }
    if (!isActive()) {
        return;
    }
    const Vec o = originInWidget();
    const Vec t = tipInWidget();
    const Vec u = normalized(t - o);
    // The inset ends the line outside the 7-pixel grab area around the tip. An arrow from x = 0 to
    // x = 100 is drawn from 11 to 89.
    drawSmallArrow(canvas, o + u * 11.0, t - u * 11.0, 0xFFFF);
}

void DirectionalArrowView::paint(gui::Style* style, gui::Canvas* canvas, bool) {
    if (!canvas) {
        LUMO_FAIL("canvas");
        return;
    }
    if (!style) {
        LUMO_FAIL("style");
        return;
    }
    if (isActive()) {
        drawArrow(canvas, originInWidget(), tipInWidget(), 0xFFFF);
    }
}

}  // namespace lumo::plugin_common
