/*
 * Lets the user grab a band around a rectangle's outline and turns the drag into a parameter
 * change. edgeAt sorts a point into an edge, and hit tests, cursor choice and presses rest on it.
 * A single press records the edge and opens a change on the parameter, drag steps set the value,
 * and the release closes the change. One view moves a separate value while the rectangle stays;
 * the other resizes the rectangle itself. A double click resets the parameter in a complete change
 * of its own and starts no drag.
 */
#include "plugin/common/gui/overlay/scale_rect_view.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

namespace {

constexpr double kBand = 10.0;

}  // namespace

EdgeZone AbstractScaleRectView::edgeAt(const Vec& p) {
    const Rect r = rectInControl();
    const Rect outer(r.mins - Vec(kBand, kBand), r.maxs + Vec(kBand, kBand));
    const Rect inner(r.mins + Vec(kBand, kBand), r.maxs - Vec(kBand, kBand));
    if (inner.contains(p) || !outer.contains(p)) {
        return EdgeNone;
    }
    // The order decides narrow rectangles: from 0 to 10 the inner limits cross at 10 and 0, so x =
    // 5 meets both tests and counts as left.
    if (p.x < inner.mins.x) {
        return EdgeLeft;
    }
    if (p.x > inner.maxs.x) {
        return EdgeRight;
    }
    // Points here lie above or below the inner area, so one comparison is enough: for a rectangle
    // from 0 to 100 the inner area is 10 to 90, and y = 95 is the bottom, y = -5 the top.
    return p.y >= inner.mins.y ? EdgeBottom : EdgeTop;
}

bool AbstractScaleRectView::hitTestLocal(const Vec& point) {
    return isActive() && edgeAt(point) != EdgeNone;
}

bool AbstractScaleRectView::updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) {
    if (!widget) {
        LUMO_FAIL("widget");
        return false;
    }
    // A running drag keeps the cursor as it is, even when the pointer leaves the band.
    if (_inProgress) {
        return true;
    }
    // Outward directions with y pointing down, indexed by EdgeZone; EdgeNone would index past the
    // end and therefore returns first. With the rotation added, the right edge turned by a quarter
    // gives pi/2, the direction of an unturned bottom edge.
    static const double kNormals[4] = {3.0 * kPi / 2.0, kPi / 2.0, kPi, 0.0};
    const EdgeZone edge = edgeAt(event.position);
    if (edge == EdgeNone) {
        return false;
    }
    widget->setCursorId(
        resizeCursorForPosition(positionOfAngle(wrapAngle(kNormals[edge] + rotationAngle()))));
    return true;
}

void AbstractScaleRectView::paintRect(gui::Style*, gui::Canvas* canvas, bool hovered) {
    if (isActive()) {
        paintOutline(canvas, hovered);
    }
}

StaticScaleRectView::StaticScaleRectView(const OnImageParameter<2>::Ptr& centre,
                                         const OnImageParameter<2>::Ptr& size,
                                         const OnImageParameter<1>::Ptr& rotation,
                                         const OnImageParameter<1>::Ptr& driven)
    : AbstractScaleRectView(centre, size, rotation), _driven(driven) {
    if (!_driven) {
        LUMO_FAIL("driven");
        _driven = OnImageParameter<1>::Ptr(new OnImageParameter<1>);
    }
}

bool StaticScaleRectView::onMouseDownLocal(const OverlayMouseEvent& event) {
    if (event.button != 1) {
        return false;
    }
    if (event.clickCount == 2) {
        _driven->StartValueChange();
        _driven->ResetToDefault();
        _driven->FinishValueChange();
    } else if (event.clickCount == 1) {
        // Drag steps are computed from this recorded press, not from the step before, so rounding
        // does not add up.
        _edge = edgeAt(event.position);
        _pressPosition = event.position;
        _inProgress = true;
        _startValue = _driven->GetAbsoluteValue();
        _driven->StartValueChange();
    }
    return false;
}

float StaticScaleRectView::valueForDelta(double delta) {
    const Rect r = rectInControl();
    // A rectangle of 200 by 60 gives a lever of 30. A delta of 15 is then half way: from 0.4 with
    // a maximum of 1 the value becomes 0.7, and -15 with a minimum of 0 gives 0.2.
    const double lever = std::min(40.0, std::min(r.width(), r.height()) / 2.0);
    if (!(lever > 0.0)) {
        return _startValue;
    }
    const double t = std::clamp(delta, -lever, lever);
    const double ratio = t / lever;
    if (ratio >= 0.0) {
        return static_cast<float>(_startValue + ratio * (_driven->GetAbsoluteMax() - _startValue));
    }
    return static_cast<float>(_startValue + ratio * (_startValue - _driven->GetAbsoluteMin()));
}

void StaticScaleRectView::onMouseDragLocal(const OverlayMouseEvent& event) {
    if (!_inProgress) {
        return;
    }
    // Comparing distances from the centre makes outwards positive on both sides: on the left edge,
    // going from -50 to -70 gives 20.
    const Vec a = _pressPosition - rotationCenter();
    const Vec b = event.position - rotationCenter();
    double delta = 0.0;
    if (_edge == EdgeLeft || _edge == EdgeRight) {
        delta = std::fabs(b.x) - std::fabs(a.x);
    } else if (_edge == EdgeTop || _edge == EdgeBottom) {
        delta = std::fabs(b.y) - std::fabs(a.y);
    }
    _driven->SetAbsoluteValue(valueForDelta(delta));
}

void StaticScaleRectView::onMouseUpLocal(const OverlayMouseEvent&) {
    // After a double click the flag is unset, so that release does not finish a change a second
    // time.
    if (_inProgress) {
        _inProgress = false;
        _edge = EdgeNone;
        _driven->FinishValueChange();
    }
}

bool CombinedAxisScaleRectView::onMouseDownLocal(const OverlayMouseEvent& event) {
    if (event.button != 1) {
        return false;
    }
    if (event.clickCount == 2) {
        rect_size_->StartValueChange();
        rect_size_->ResetToDefault();
        rect_size_->FinishValueChange();
    } else if (event.clickCount == 1) {
        _edge = edgeAt(event.position);
        // Subtracting this offset during the drag puts the dragged point exactly on the corner at
        // first, so the size does not jump when the drag begins.
        _grabOffset = event.position - nearestCorner(event.position);
        _inProgress = true;
        rect_size_->StartValueChange();
    }
    return false;
}

void CombinedAxisScaleRectView::onMouseDragLocal(const OverlayMouseEvent& event) {
    if (!_inProgress) {
        return;
    }
    const Vec q = event.position - _grabOffset;
    // Twice the corner's distance from the centre is the new size. For 200 by 100 about 0, the
    // corner (100, -50) moved to (120, -50) gives (240, 100); a left or right edge then replaces
    // the height by 240 * 0.5 = 120.
    Vec s = absolute(q - rectInControl().center()) * 2.0;
    const Vecf size = rect_size_->GetAbsoluteValue();
    if (_edge == EdgeLeft || _edge == EdgeRight) {
        // A side of 0 has no aspect to keep: the step is skipped.
        if (!(size.x > 0.0f)) {
            return;
        }
        s.y = s.x * (size.y / size.x);
    } else if (_edge == EdgeTop || _edge == EdgeBottom) {
        if (!(size.y > 0.0f)) {
            return;
        }
        s.x = s.y * (size.x / size.y);
    }
    // The size was worked out in control pixels but the parameter holds image units: at a scale of
    // 2, 240 becomes 480.
    const Vec scale = controlToImageTransform().scale();
    rect_size_->SetAbsoluteValue(toFloat(Vec(s.x * scale.x, s.y * scale.y)));
}

void CombinedAxisScaleRectView::onMouseUpLocal(const OverlayMouseEvent&) {
    if (_inProgress) {
        _inProgress = false;
        _edge = EdgeNone;
        rect_size_->FinishValueChange();
    }
}

}  // namespace lumo::plugin_common
