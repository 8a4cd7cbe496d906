/*
 * Edits an x and a y radius through four handles placed around a centre. The parameters hold image
 * units, so each paint, hit test and drag maps them into control space first, and a drag maps its
 * distance back before storing it. A press picks a handle, which fixes the axis and the grab
 * offset for the whole drag; moves then write only that radius, and the release closes the value
 * change the press opened. The two concrete views differ only in handle shape and hit area.
 */
#include "plugin/common/gui/overlay/RadiusViews.h"

#include "common/libs/stdlib/debug/Log.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

namespace {

// A null parameter is logged and replaced by a new one, so the other methods can dereference the
// members without checking them.
OnImageParameter<2>::Ptr required(const OnImageParameter<2>::Ptr& p, const char* message) {
    if (p) {
        return p;
    }
    LUMO_LOGF(CRITICAL, message);
    return OnImageParameter<2>::Ptr(new OnImageParameter<2>);
}

}  // namespace

RadiusXYView::RadiusXYView(const OnImageParameter<2>::Ptr& centre,
                           const OnImageParameter<2>::Ptr& radii,
                           const OnImageParameter<1>::Ptr& rotation)
    : AbstractRotatableOverlayView(rotation),
      centerpos_param_(required(centre, "Parameter for centerpos is NULL.")),
      radiuses_param_(required(radii, "Parameter for radius is NULL.")) {}

RadiusXYView::Vec RadiusXYView::centerInControl() {
    return imageToControlTransform().map(toDouble(centerpos_param_->GetAbsoluteValue()));
}

// Both radii take the x scale, so radii of (40, 20) at a scale of 0.5 become (20, 10) and keep
// their proportions.
RadiusXYView::Vec RadiusXYView::radiiInControl() {
    return toDouble(radiuses_param_->GetAbsoluteValue()) * imageToControlTransform().scale().x;
}

std::array<RadiusXYView::Vec, 4> RadiusXYView::handles() {
    const Vec c = centerInControl();
    const Vec r = radiiInControl();
    return {c + Vec(r.x, 0), c - Vec(r.x, 0), c + Vec(0, r.y), c - Vec(0, r.y)};
}

// The lowest index wins where handles overlap: with both radii 0 all four lie on the centre, and a
// press there edits the x radius.
int RadiusXYView::findHitHandle(const Vec& point) {
    const std::array<Vec, 4> h = handles();
    for (int i = 0; i < 4; ++i) {
        if (isHandleHit(point, h[i])) {
            return i;
        }
    }
    return -1;
}

void RadiusXYView::paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) {
    if (!isActive()) {
        return;
    }
    for (const Vec& h : handles()) {
        drawHandle(style, canvas, h, hovered);
    }
}

bool RadiusXYView::hitTestLocal(const Vec& point) {
    return enabled_ && isActive() && findHitHandle(point) >= 0;
}

bool RadiusXYView::updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) {
    if (!widget) {
        LUMO_LOGF(ERROR, "Null pointer to widget given.");
        return false;
    }
    if (!isActive()) {
        return false;
    }
    const bool hit = findHitHandle(event.position) >= 0;
    // A running drag keeps the grab cursor even when the pointer is off the handle; a drag that
    // did not start on a handle gets no cursor from here.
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

bool RadiusXYView::onMouseDownLocal(const OverlayMouseEvent& event) {
    if (!enabled_ || !(event.button & 1)) {
        return false;
    }
    if (event.clickCount == 2) {
        radiuses_param_->StartValueChange();
        radiuses_param_->ResetToDefault();
        radiuses_param_->FinishValueChange();
    } else if (event.clickCount == 1) {
        const int hit = findHitHandle(event.position);
        if (hit >= 0) {
            // Remembering where inside the handle the press fell keeps it from jumping: a press 3
            // to the right stores (3, 0), which every move subtracts again.
            _grabOffset = event.position - handles()[hit];
            _dragging = true;
            // Relies on the order of handles(): 0 and 1 are horizontal, 2 and 3 vertical.
            _dragAxis = hit < 2 ? 0 : 1;
            radiuses_param_->StartValueChange();
        }
    }
    return false;
}

void RadiusXYView::onMouseDragLocal(const OverlayMouseEvent& event) {
    if (!_dragging) {
        return;
    }
    const Vec q = event.position - _grabOffset;
    // With the centre at x 100, a handle dragged to 70 and a control-to-image scale of 2, the new
    // x radius is 60.
    const Vec d = absolute(q - centerInControl()) * controlToImageTransform().scale().x;
    // Starting from the current value preserves the radius of the other axis.
    Vecf v = radiuses_param_->GetAbsoluteValue();
    if (_dragAxis == 0) {
        v.x = static_cast<float>(d.x);
    } else {
        v.y = static_cast<float>(d.y);
    }
    radiuses_param_->SetAbsoluteValue(v);
}

void RadiusXYView::onMouseUpLocal(const OverlayMouseEvent&) {
    // Finishes only a change that a handle press started, so start and finish stay paired.
    if (_dragging) {
        _dragging = false;
        radiuses_param_->FinishValueChange();
    }
}

bool RadiusXYRoundView::isHandleHit(const Vec& point, const Vec& handle) {
    return length(point - handle) <= 17.0;
}

void RadiusXYRoundView::drawHandle(gui::Style* style, gui::Canvas* canvas, const Vec& handle,
                                   bool hovered) {
    drawSmallKnob(style, canvas, handle, hovered, true);
}

bool RadiusXYRectView::isHandleHit(const Vec& point, const Vec& handle) {
    return math::GenRect<double>(handle - Vec(10, 10), handle + Vec(22, 22)).contains(point);
}

void RadiusXYRectView::drawHandle(gui::Style* style, gui::Canvas* canvas, const Vec& handle,
                                  bool hovered) {
    drawSmallSquare(style, canvas, handle, hovered, true);
}

}  // namespace lumo::plugin_common
