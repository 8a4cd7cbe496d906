/*
 * Turns a line about its anchor when the user drags any point of it. Hit tests, cursor and
 * painting work in the local frame, where the line is horizontal, while presses and drags use
 * control coordinates, because the local frame turns with the very angle being edited. A press
 * records which half was grabbed and how far off the line; each drag turns the corrected pointer
 * into an angle, snaps it and stores it, until the release ends the change.
 */
#include "plugin/common/gui/overlay/RotatableLineView.h"

#include <cmath>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

namespace {

constexpr double kSnapDistance = 7.0;
constexpr double kSnapTolerance = 2.0 * kPi / 180.0;

// The angle last applied by any rotatable line of the process; unset before the first drag.
struct LastLineAngle {
    bool set = false;
    double angle = 0.0;
};

// One instance serves every line view, so the angle outlives a single drag and carries over from
// one line to the next.
LastLineAngle& lastLineAngle() {
    static LastLineAngle last;
    return last;
}

// Reports a missing anchor and supplies a new parameter, so lineCenter() can dereference it
// unchecked.
OnImageParameter<2>::Ptr orNewAnchor(const OnImageParameter<2>::Ptr& anchor) {
    if (anchor) {
        return anchor;
    }
    LUMO_FAIL("anchor");
    return OnImageParameter<2>::Ptr(new OnImageParameter<2>);
}

}  // namespace

AbstractRotatableLineView::AbstractRotatableLineView(const OnImageParameter<2>::Ptr& anchor,
                                                     const OnImageParameter<1>::Ptr& rotation)
    : AbstractRotatableOverlayView(rotation), _anchor(orNewAnchor(anchor)) {}

// The base class takes the rotation before the offset, the reverse of the order here; both have
// the same type, so a swap would still compile.
AbstractRotatableLineView::AbstractRotatableLineView(const OnImageParameter<2>::Ptr& anchor,
                                                     const OnImageParameter<1>::Ptr& rotationOffset,
                                                     const OnImageParameter<1>::Ptr& rotation)
    : AbstractRotatableOverlayView(rotation, rotationOffset), _anchor(orNewAnchor(anchor)) {}

AbstractRotatableLineView::Vec AbstractRotatableLineView::lineCenter() {
    return imageToControlTransform().map(toDouble(_anchor->GetAbsoluteValue()));
}

// Turns the pointer back by the base rotation, so angles compare directly with rotationAngle().
// With a base of 90 degrees, the offset (0, 10) becomes (10, 0), which is angle 0.
AbstractRotatableLineView::Vec AbstractRotatableLineView::relative(const Vec& pointer) {
    const Vec v = pointer - lineCenter();
    const double o = -baseRotationAngle();
    return Vec(v.x * std::cos(o) - v.y * std::sin(o), v.x * std::sin(o) + v.y * std::cos(o));
}

bool AbstractRotatableLineView::hitTestLocal(const Vec& point) {
    // Only y matters, since the line is horizontal in this frame and has no ends.
    if (std::fabs(point.y - lineCenter().y) <= 10.0 && isEnabled()) {
        return isActive();
    }
    return false;
}

bool AbstractRotatableLineView::updateCursorLocal(const OverlayMouseEvent& event,
                                                  gui::Widget* widget) {
    if (!widget) {
        LUMO_FAIL("NULL pointer to widget given!");
        return false;
    }
    const bool hovering = hitTestLocal(event.position) && !event.isDrag;
    const bool dragging = event.isDrag && _rotating;
    if (!isActive() || !(hovering || dragging)) {
        return false;
    }
    double angle = wrapAngle(rotationAngle() + baseRotationAngle());
    // The left half points the opposite way: on a line at 30 degrees it needs the cursor for 210.
    if (event.position.x <= lineCenter().x) {
        angle = wrapAngle(angle + kPi);
    }
    widget->setCursorId(rotateCursorForPosition(positionOfAngle(angle)));
    return true;
}

void AbstractRotatableLineView::paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) {
    if (isActive()) {
        paintLine(style, canvas, lineCenter(), hovered);
    }
}

bool AbstractRotatableLineView::onMouseDown(const OverlayMouseEvent& event) {
    if (!isEnabled() || !(event.button & 1)) {
        return false;
    }
    if (event.clickCount == 2) {
        startRotationChange();
        resetRotation();
        finishRotationChange();
        return false;
    }
    if (event.clickCount != 1) {
        return false;
    }
    const Vec v = relative(event.position);
    const double a = angleOf(v);
    const double r = rotationAngle();
    const double up = wrapAngle(r + kPi / 2.0);
    const double down = wrapAngle(r - kPi / 2.0);
    // Decides whether the press fell on the half opposite to the line's direction, bounded by the
    // two perpendiculars. At 30 degrees these are 120 and 300, and the far half lies between them.
    // At 180 they are 270 and 90, and the far half wraps through 0, hence the second form of the
    // test.
    const bool far =
        (r >= kPi / 2.0 && r <= 3.0 * kPi / 2.0) ? (a > up || a < down) : (a > up && a < down);
    _flip = far ? kPi : 0.0;
    const double grabbed = wrapAngle(r + _flip);
    // The offset from the point on the line at the same distance, so a press beside the line does
    // not turn it. With the line at 0 and v = (6, 8), it is (6, 8) - (10, 0) = (-4, 8).
    _grabOffset = v - Vec(std::cos(grabbed), std::sin(grabbed)) * length(v);
    _rotating = true;
    startRotationChange();
    return false;
}

void AbstractRotatableLineView::onMouseDrag(const OverlayMouseEvent& event) {
    if (!_rotating) {
        return;
    }
    const Vec w = relative(event.position) - _grabOffset;
    // Adding the flip converts the grabbed half's angle to the line's: 210 + 180 = 390, which is
    // wrapped to 30 before it is stored.
    const double a = angleOf(w) + _flip;
    const Vec target = Vec(std::cos(a), std::sin(a)) * length(w);
    double angle = snapAngle(a, kSnapDistance, kSnapTolerance, target,
                             {0.0, kPi / 2.0, kPi, 3.0 * kPi / 2.0, kTwoPi});
    LastLineAngle& last = lastLineAngle();
    if (!last.set) {
        last = LastLineAngle{true, angle};
    }
    // A result that counts as equal to the last applied angle reuses that exact value, so tiny
    // differences do not alter the parameter.
    if (anglesEqual(angle, last.angle)) {
        angle = last.angle;
    } else {
        last.angle = angle;
    }
    setRotationAngle(wrapAngle(angle));
}

void AbstractRotatableLineView::onMouseUpLocal(const OverlayMouseEvent&) {
    if (_rotating) {
        _rotating = false;
        finishRotationChange();
    }
}

void RotatableDashedLineView::paintLine(gui::Style*, gui::Canvas* canvas, const Vec& c,
                                        bool hovered) {
    // Whole coordinates, rounded to the nearest: 12.6 becomes 13. The huge x extent stands in for
    // a line without ends.
    const double y = std::floor(c.y + 0.5);
    drawHaloLine(canvas, Vec(std::floor(c.x - 9999999 + 0.5), y),
                 Vec(std::floor(c.x + 9999999 + 0.5), y), 0x3FFC, hovered);
}

}  // namespace lumo::plugin_common
