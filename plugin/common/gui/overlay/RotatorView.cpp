/*
 * Converts the drag of a knob along an ellipse into a rotation of up to one full turn either way.
 * The pointer's position alone cannot tell a turn from none, so each move adds its change of angle
 * to a running total seeded by the press. That total is clamped, snapped and stored as a
 * percentage, from which theta() and the knob position are derived again for painting and hit
 * tests. The release closes the value change.
 */
#include "plugin/common/gui/overlay/RotatorView.h"

#include <algorithm>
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
constexpr double kSnapTolerance = 2.0 * kPi / 180.0;

struct LastRotatorAngle {
    bool set = false;
    double angle = 0.0;
};

// Shared by all rotator views, and kept between drags.
LastRotatorAngle& lastRotatorAngle() {
    static LastRotatorAngle last;
    return last;
}

// N cannot be deduced from the nested Ptr type, so callers must spell it out, as in required<2>.
template <size_t N>
typename OnImageParameter<N>::Ptr required(const typename OnImageParameter<N>::Ptr& p,
                                           const char* message) {
    if (p) {
        return p;
    }
    LUMO_LOGF(CRITICAL, message);
    return typename OnImageParameter<N>::Ptr(new OnImageParameter<N>);
}

// The angle of v on an ellipse of radii r taken as a circle of radius max(r), in [0, 2 pi).
double ellipseAngle(const Vec& v, const Vec& r) {
    // Divides by both radii, so the caller must make sure they are above zero. With radii (100,
    // 50), the point (70, 35) becomes (70, 70): 45 degrees, where the plain angle would be about
    // 27.
    const double m = std::max(r.x, r.y);
    return angleOf(Vec(v.x * m / r.x, v.y * m / r.y));
}

}  // namespace

RotatorView::RotatorView(const OnImageParameter<2>::Ptr& centre,
                         const OnImageParameter<2>::Ptr& lineRadii,
                         const OnImageParameter<2>::Ptr& knobRadii,
                         const OnImageParameter<1>::Ptr& rotationAngle,
                         const OnImageParameter<1>::Ptr& angleOffset,
                         const OnImageParameter<1>::Ptr& frameRotation)
    : AbstractRotatableOverlayView(frameRotation),
      centerpos_param_(required<2>(centre, "Parameter for center pos is NULL.")),
      line_radius_param_(required<2>(lineRadii, "Parameter for line radius is NULL.")),
      knob_radius_param_(required<2>(knobRadii, "Parameter for knob radius is NULL.")),
      rotation_angle_param_(required<1>(rotationAngle, "Parameter for knob rotation is NULL.")),
      angleoffset_param_(required<1>(angleOffset, "Parameter for knob rotation offset is NULL.")) {}

RotatorView::Vec RotatorView::rotationCenter() {
    return imageToControlTransform().map(toDouble(centerpos_param_->GetAbsoluteValue()));
}

RotatorView::Vec RotatorView::radiiInControl(const OnImageParameter<2>::Ptr& radii) {
    const Vec s = imageToControlTransform().scale();
    const Vec r = toDouble(radii->GetAbsoluteValue());
    return Vec(r.x * s.x, r.y * s.y);
}

// The middle of the percentage range is no rotation: 0.5 gives 0 and 0.75 gives pi.
double RotatorView::theta() {
    return percentageToAbsolute(rotation_angle_param_->GetPercentage(), -kTwoPiF, kTwoPiF);
}

double RotatorView::phi() {
    return percentageToAbsolute(angleoffset_param_->GetPercentage(), 0.0f, kTwoPiF);
}

RotatorView::Vec RotatorView::knobPosition() {
    const Vec rk = radiiInControl(knob_radius_param_);
    // This is the angle on the stretched circle that ellipseAngle() recovers, not the geometric
    // one. A start of 0, a rotation of pi / 2 and radii (100, 50) put the knob at the centre plus
    // (0, 50).
    const double a = phi() + theta();
    return rotationCenter() + Vec(rk.x * std::cos(a), rk.y * std::sin(a));
}

bool RotatorView::hitTestLocal(const Vec& point) {
    return length(point - knobPosition()) <= 7.0 && isEnabled();
}

bool RotatorView::updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) {
    if (!widget) {
        LUMO_LOGF(ERROR, "Given pointer to widget is NULL.");
        return false;
    }
    if (!isActive()) {
        return false;
    }
    const bool hit = hitTestLocal(event.position);
    // The drag flag keeps the grab cursor when the pointer strays from the knob, which stays on
    // its ellipse.
    if ((event.isDrag && _rotating) || (hit && (event.button & 1) && !event.isDrag)) {
        widget->setCursorId(CursorGrab);
        return true;
    }
    if (hit && !event.isDrag) {
        widget->setCursorId(CursorHand);
        return true;
    }
    return false;
}

void RotatorView::paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) {
    if (!isActive()) {
        return;
    }
    const Vec c = rotationCenter();
    const double start = phi();
    // A negative rotation sweeps backwards from the start angle. The knob is drawn afterwards so
    // that it lies over the arc's end.
    drawHaloArc(canvas, start, start + theta(), 1.0, Ellipse{c, radiiInControl(line_radius_param_)},
                Ellipse{c, radiiInControl(knob_radius_param_)}, false);
    drawSmallKnob(style, canvas, knobPosition(), hovered, true);
}

bool RotatorView::onMouseDownLocal(const OverlayMouseEvent& event) {
    if (!isEnabled() || !(event.button & 1)) {
        return false;
    }
    if (event.clickCount == 2) {
        // Resets the rotation alone; the start angle keeps its value.
        rotation_angle_param_->StartValueChange();
        rotation_angle_param_->ResetToDefault();
        rotation_angle_param_->FinishValueChange();
    } else if (event.clickCount == 1) {
        // The knob stays where it is under the pointer: drags follow the knob's own position.
        _grabOffset = knobPosition() - event.position;
        // Equals the knob's position, so the first move is measured from the knob and not from the
        // pointer.
        _lastTracked = event.position + _grabOffset;
        _runningAngle = theta();
        _rotating = true;
        rotation_angle_param_->StartValueChange();
    }
    return false;
}

void RotatorView::onMouseDragLocal(const OverlayMouseEvent& event) {
    if (!_rotating) {
        return;
    }
    const Vec rk = radiiInControl(knob_radius_param_);
    // Without both knob radii the angle on the ellipse is undefined: the step is skipped.
    if (!(rk.x > 0.0 && rk.y > 0.0)) {
        return;
    }
    const Vec c = rotationCenter();
    const Vec p = event.position + _grabOffset;
    const double a1 = ellipseAngle(p - c, rk);
    const double a0 = ellipseAngle(_lastTracked - c, rk);
    double delta = a1 - a0;
    // Takes the short way round when the angle crosses zero: from 350 to 10 degrees the raw
    // difference of -340 becomes 20, and the reverse gives -20.
    if (std::fabs(delta) > kPi) {
        delta = a0 <= a1 ? delta - kTwoPi : delta + kTwoPi;
    }
    const double t = theta();
    double acc = _runningAngle + delta;
    // The total may overshoot the clamp, and the excess must be turned back before the rotation
    // moves again: at 400 degrees the stored value stays 360, and so it does at 370. A total more
    // than one turn from the stored value restarts from that value.
    if (acc < t - kTwoPi || acc > t + kTwoPi) {
        acc = t;
    }
    _runningAngle = acc;
    const double candidate = std::clamp(acc, -kTwoPi, kTwoPi);
    const Vec v = p - c;
    // Turns the pointer back by the start angle, so that all three snap angles lie along positive
    // x. With a start of 90 degrees, (0, 40) becomes (40, 0).
    const double o = -phi();
    const Vec turned(v.x * std::cos(o) - v.y * std::sin(o), v.x * std::sin(o) + v.y * std::cos(o));
    double angle =
        snapAngle(candidate, kSnapDistance, kSnapTolerance, turned, {0.0, kTwoPi, -kTwoPi});
    LastRotatorAngle& last = lastRotatorAngle();
    if (!last.set) {
        last = LastRotatorAngle{true, candidate};
    }
    // A nearly unchanged angle keeps the previous value exactly.
    if (std::fabs(angle - last.angle) <= 1e-5) {
        angle = last.angle;
    }
    last.angle = angle;
    // The inverse of theta(): an angle of pi gives 3 pi / 4 pi = 0.75.
    rotation_angle_param_->SetPercentage(static_cast<float>((angle + kTwoPi) / (2.0 * kTwoPi)));
    // Moved on only after a completed step, so the next delta also covers any steps skipped before
    // it.
    _lastTracked = p;
}

void RotatorView::onMouseUpLocal(const OverlayMouseEvent&) {
    if (_rotating) {
        _rotating = false;
        rotation_angle_param_->FinishValueChange();
    }
}

}  // namespace lumo::plugin_common
