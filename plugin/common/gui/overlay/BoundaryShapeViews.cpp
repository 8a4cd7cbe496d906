/*
 * Shows an ellipse or rounded rectangle and lets the user resize it by its outline. Parameters
 * hold the centre and radii in image pixels, while painting, hit tests and dragging work on a
 * shape rebuilt from them in control pixels on every call. A press records the starting shape and
 * opens a value change, drags write new radii converted back to image pixels, and the release
 * closes the change. Pointer positions arrive already turned into the shape's own frame, so only
 * the cursor choice has to consider the rotation.
 */
#include "plugin/common/gui/overlay/BoundaryShapeViews.h"

#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

namespace {

constexpr double kTolerance = 10.0;

// Gives the view a usable parameter even when the caller passed none: the fault is logged and a
// fresh parameter stands in, so the other methods need no null checks.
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

AbstractBoundaryShapeView::AbstractBoundaryShapeView(const OnImageParameter<2>::Ptr& radii,
                                                     const OnImageParameter<2>::Ptr& centre,
                                                     const OnImageParameter<1>::Ptr& shape,
                                                     const OnImageParameter<1>::Ptr& rotation)
    : AbstractRotatableOverlayView(rotation),
      radius_parameter_(required<2>(radii, "Radius-x parameter is NULL.")),
      centerpos_parameter_(required<2>(centre, "Centerpos parameter is NULL.")),
      shape_parameter_(required<1>(shape, "Shape parameter is NULL.")) {}

AbstractBoundaryShapeView::Vec AbstractBoundaryShapeView::centerInControl() {
    return imageToControlTransform().map(toDouble(centerpos_parameter_->GetAbsoluteValue()));
}

// Both radii are scaled by the x scale alone. The drag code converts back with the x scale of the
// inverse transform, and the two must stay matched.
AbstractBoundaryShapeView::Vec AbstractBoundaryShapeView::radiiInControl() {
    return toDouble(radius_parameter_->GetAbsoluteValue()) * imageToControlTransform().scale().x;
}

// The subclass limits decide which part of the roundness scale the parameter's percentage covers,
// so the same percentage can give different shapes in different views.
float AbstractBoundaryShapeView::shapePercent() {
    return percentageToAbsolute(shape_parameter_->GetPercentage(), shapePercentMin(),
                                shapePercentMax());
}

RoundedShape AbstractBoundaryShapeView::currentShape() {
    return RoundedShape(centerInControl(), radiiInControl(), shapeFromPercent(shapePercent()));
}

// Writes and reads back in turn, so that a limit reached by one radius also holds back the other.
// Suppose both are limited to 200, the old radii are (50, 100) and (150, 300) is asked for. The
// ratio k is 2, the second write leaves (150, 200), and the last one divides y by k to give (100,
// 200).
void AbstractBoundaryShapeView::setRadiiKeepingRatio(const Vec& r) {
    const Vecf old = radius_parameter_->GetAbsoluteValue();
    radius_parameter_->SetAbsoluteValue(toFloat(r));
    // A zero radius has no ratio to keep: 0/0 or an infinite ratio would write NaN radii.
    if (!(old.x > 0.0f && old.y > 0.0f)) {
        return;
    }
    const float k = old.y / old.x;
    const float x = radius_parameter_->GetAbsoluteValue().x;
    radius_parameter_->SetAbsoluteValue(Vecf(static_cast<float>(r.x), x * k));
    const float y = radius_parameter_->GetAbsoluteValue().y;
    radius_parameter_->SetAbsoluteValue(Vecf(y / k, y));
}

void AbstractBoundaryShapeView::paintLocal(gui::Style*, gui::Canvas* canvas, bool hovered) {
    if (!canvas) {
        LUMO_LOGF(ERROR, "Pointer to canvas is NULL!");
        return;
    }
    if (isActive()) {
        drawHaloRoundedShape(canvas, currentShape(), hovered);
    }
}

bool AbstractBoundaryShapeView::hitTestLocal(const Vec& point) {
    if (!enabled_ || !isActive()) {
        return false;
    }
    const RoundedShape s = currentShape();
    if (isEllipse(s)) {
        return hitEllipseOutline(point, kTolerance, Ellipse{s.center, s.radii});
    }
    return hitRoundedRectOutline(point, kTolerance, roundedRectOf(s));
}

// Picks the resize cursor for the direction in which the outline is pulled, as seen on the screen
// with the rotation included.
int AbstractBoundaryShapeView::cursorFor(const Vec& point, const RoundedShape& s) {
    if (isEllipse(s)) {
        return resizeCursorForPosition(
            positionOfAngle(wrapAngle(rotationAngle() + angleOf(point - s.center))));
    }
    const RoundedRect rr = roundedRectOf(s);
    const double X = rr.rect.width() / 2.0;
    const double Y = rr.rect.height() / 2.0;
    const double c = rr.cornerRadius;
    const double theta = angleOf(point - rr.rect.center());
    // Whether theta runs clockwise on the screen from the direction of `from` to that of `to`.
    const auto between = [theta](const Vec& from, const Vec& to, bool inclusive) {
        const double a = angleOf(from);
        const double span = wrapAngle(angleOf(to) - a);
        const double t = wrapAngle(theta - a);
        return inclusive ? t <= span : (t > 0.0 && t < span);
    };
    // The arcs reach over the rounded corners, so a corner lies in two of them. With half sides
    // 100 and 50 and corner radius 10, the point (97, -47) is at about -26 degrees; the top arc
    // ends at -22 and the right one starts at -29, so both match and the corner cursor is chosen.
    const bool top = between(Vec(-X, -Y + c), Vec(X, -Y + c), true);
    const bool right = between(Vec(X - c, -Y), Vec(X - c, Y), false);
    const bool bottom = between(Vec(X, Y - c), Vec(-X, Y - c), true);
    const bool left = between(Vec(-X + c, Y), Vec(-X + c, -Y), false);
    // Ring positions run clockwise from 0 at the top. The starting value 2 is the right side,
    // which is why the chain has no branch for right alone.
    int ring = 2;
    if (top && left) {
        ring = 7;
    } else if (top && right) {
        ring = 1;
    } else if (bottom && left) {
        ring = 5;
    } else if (bottom && right) {
        ring = 3;
    } else if (top) {
        ring = 0;
    } else if (bottom) {
        ring = 4;
    } else if (left) {
        ring = 6;
    }
    const double rotation = rotationAngle();
    // Rotation rounded to whole eighths of a turn. 50 degrees gives 1, which moves top to top
    // right; 350 degrees gives 8, which the modulo below brings back to 0.
    const int k = rotation < kPi / 8.0
                      ? 0
                      : static_cast<int>(std::floor((rotation - kPi / 8.0) / (kPi / 4.0))) + 1;
    static const int kRing[8] = {HandleTop,    HandleTopRight,   HandleRight, HandleBottomRight,
                                 HandleBottom, HandleBottomLeft, HandleLeft,  HandleTopLeft};
    return resizeCursorForPosition(kRing[(ring + k) % 8]);
}

bool AbstractBoundaryShapeView::updateCursorLocal(const OverlayMouseEvent& event,
                                                  gui::Widget* widget) {
    if (!widget) {
        LUMO_LOGF(ERROR, "Null pointer to widget given.");
        return false;
    }
    if (!isActive()) {
        return false;
    }
    // While dragging, the cursor stays even if the pointer has left the outline, but only for the
    // view that owns the drag.
    if (!((event.isDrag && _dragging) || (!event.isDrag && hitTestLocal(event.position)))) {
        return false;
    }
    widget->setCursorId(cursorFor(event.position, currentShape()));
    return true;
}

bool AbstractBoundaryShapeView::onMouseDownLocal(const OverlayMouseEvent& event) {
    if (!enabled_ || !(event.button & 1)) {
        return false;
    }
    // A double click resets the radii inside its own start and finish pair, so the reset counts as
    // one complete change and starts no drag.
    if (event.clickCount == 2) {
        radius_parameter_->StartValueChange();
        radius_parameter_->ResetToDefault();
        radius_parameter_->FinishValueChange();
    } else if (event.clickCount == 1) {
        const RoundedShape s = currentShape();
        if (isEllipse(s)) {
            const Vec v = event.position - s.center;
            const double a = std::atan2(v.y, v.x);
            // The offset runs from a point on the ellipse to the pointer. Subtracting it during
            // the drag keeps the radii unchanged until the pointer moves: with radii (100, 50), a
            // press at (105, 0) from the centre stores (5, 0).
            _grabOffset = v - Vec(std::cos(a) * s.radii.x, std::sin(a) * s.radii.y);
        } else {
            _grabOffset = Vec(0, 0);
        }
        _pressPosition = event.position;
        // Kept for the whole drag, because the live shape changes with every move and could not
        // serve as a fixed reference.
        _startShape = s;
        _dragging = true;
        radius_parameter_->StartValueChange();
    }
    return false;
}

void AbstractBoundaryShapeView::onMouseDragLocal(const OverlayMouseEvent& event) {
    if (!_dragging) {
        return;
    }
    const Vec m = event.position - _grabOffset;
    const RoundedShape s = currentShape();
    Vec radii;
    if (isEllipse(s)) {
        const Vec v = m - s.center;
        if (s.radii.x > 0.0 && s.radii.y > 0.0) {
            // Finds the ellipse of the same axis ratio through the pointer. With q = 2 and v =
            // (60, 40), x is sqrt(3600 + 6400) = 100 and y is 50, and 0.6² + 0.8² = 1 confirms the
            // point lies on it.
            const double q = s.radii.x / s.radii.y;
            radii = Vec(std::sqrt(v.x * v.x + q * v.y * q * v.y),
                        std::sqrt((v.x / q) * (v.x / q) + v.y * v.y));
        } else {
            // Without a ratio the outline becomes a circle through the pointer.
            radii = Vec(length(v), length(v));
        }
    } else {
        const Vec v = absolute(m - s.center);
        const RoundedRect r0 = roundedRectOf(_startShape);
        // Corner radius 0 gives 9 and corner radius 30 gives -20; a negative value pulls the
        // tested rectangle in instead of widening it.
        const double e = std::min(10.0 - r0.cornerRadius, 9.0);
        const Vec r = _startShape.radii;
        // Tests where the press happened, not where the pointer is now, so the way of resizing
        // cannot switch in mid-drag.
        const auto inside = [this](const math::GenRect<double>& R, double dx, double dy) {
            return math::GenRect<double>(R.mins - Vec(dx, dy), R.maxs + Vec(dx, dy))
                .contains(_pressPosition);
        };
        if (inside(r0.rect, 10.0, e) && r.x > 0.0) {
            radii = Vec(v.x, v.x * r.y / r.x);
        } else if (inside(r0.rect, e, 10.0) && r.y > 0.0) {
            radii = Vec(v.y * r.x / r.y, v.y);
        } else {
            // Scales both starting radii by the larger relative movement. A press at (100, 50)
            // from the centre dragged to (150, 60) gives 1.5 and 1.2, so both grow by 1.5. A zero
            // press component is left out rather than divided by.
            const Vec p = _pressPosition - _startShape.center;
            const double fx = p.x != 0.0 ? std::fabs(v.x / p.x) : 0.0;
            const double fy = p.y != 0.0 ? std::fabs(v.y / p.y) : 0.0;
            const double f = std::max(fx, fy);
            radii = Vec(r.x * f, r.y * f);
        }
    }
    setRadiiKeepingRatio(radii * controlToImageTransform().scale().x);
}

void AbstractBoundaryShapeView::onMouseUpLocal(const OverlayMouseEvent&) {
    // Finishes only a change that a press has started, so start and finish stay paired.
    if (_dragging) {
        _dragging = false;
        radius_parameter_->FinishValueChange();
    }
}

// The rotation parameter is created here and handed only to the base class, so the caller has no
// rotation to supply.
VignetteShapeView::VignetteShapeView(const OnImageParameter<2>::Ptr& radii,
                                     const OnImageParameter<2>::Ptr& centre,
                                     const OnImageParameter<1>::Ptr& shape)
    : AbstractBoundaryShapeView(radii, centre, shape,
                                OnImageParameter<1>::Ptr(new OnImageParameter<1>)) {}

}  // namespace lumo::plugin_common
