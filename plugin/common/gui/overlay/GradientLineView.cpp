/*
 * Keeps a line at an adjustable distance from a centre and lets the mouse change that distance.
 * Painting, hit testing and dragging all treat the line as horizontal in the view's local
 * coordinates, so its height from lineY() is what counts, and the rotation is used here just to
 * choose the cursor. A single press opens a value change on the distance, drags write into it and
 * the release closes it.
 */
#include "plugin/common/gui/overlay/GradientLineView.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

GradientLineView::GradientLineView(const OnImageParameter<2>::Ptr& centre,
                                   const OnImageParameter<1>::Ptr& distance,
                                   const OnImageParameter<1>::Ptr& rotation)
    : AbstractRotatableOverlayView(rotation),
      _center(centre ? centre : OnImageParameter<2>::Ptr(new OnImageParameter<2>)),
      _distance(distance ? distance : OnImageParameter<1>::Ptr(new OnImageParameter<1>)) {
    // The initialisers have already put fresh parameters in place of null ones, so the other
    // methods can dereference both.
    if (!centre || !distance) {
        LUMO_FAIL("centre && distance");
    }
}

GradientLineView::GradientLineView(const OnImageParameter<2>::Ptr& centre,
                                   const OnImageParameter<1>::Ptr& distance,
                                   const OnImageParameter<1>::Ptr& rotation,
                                   const OnImageParameter<1>::Ptr& baseRotation)
    : AbstractRotatableOverlayView(rotation, baseRotation),
      _center(centre ? centre : OnImageParameter<2>::Ptr(new OnImageParameter<2>)),
      _distance(distance ? distance : OnImageParameter<1>::Ptr(new OnImageParameter<1>)) {
    if (!centre || !distance) {
        LUMO_FAIL("centre && distance");
    }
}

GradientLineView::Vec GradientLineView::centerInControl() {
    return imageToControlTransform().map(toDouble(_center->GetAbsoluteValue()));
}

double GradientLineView::lineOffsetInControl() {
    // A length takes the scale alone; mapping it like a point would add the translation as well.
    return _distance->GetAbsoluteValue() * imageToControlTransform().scale().x;
}

void GradientLineView::paintLocal(gui::Style*, gui::Canvas* canvas, bool hovered) {
    if (!isActive()) {
        return;
    }
    const Vec c = centerInControl();
    // Rounded to a whole pixel: a line at 150.6 is drawn at 151.
    const double y = std::floor(lineY() + 0.5);
    drawHaloLine(canvas, Vec(std::floor(c.x - 9999999 + 0.5), y),
                 Vec(std::floor(c.x + 9999999 + 0.5), y), 0xffff, hovered);
}

bool GradientLineView::hitTestLocal(const Vec& point) {
    // The limit is inclusive: a line at 150 takes presses from 140 to 160.
    return enabled_ && isActive() && std::fabs(point.y - lineY()) <= 10.0;
}

bool GradientLineView::updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) {
    if (!widget) {
        LUMO_LOGF(ERROR, "Null pointer to widget given.");
        return false;
    }
    // A running drag keeps the cursor even after the pointer has left the line, while a drag that
    // began elsewhere does not get it.
    if (!isActive() ||
        !((event.isDrag && _dragging) || (!event.isDrag && hitTestLocal(event.position)))) {
        return false;
    }
    // The quarter turn gives the direction across the line, which is the way it moves when
    // dragged.
    widget->setCursorId(resizeCursorForPosition(
        positionOfAngle(wrapAngle(rotationAngle() + baseRotationAngle() + kPi / 2.0))));
    return true;
}

bool GradientLineView::onMouseDownLocal(const OverlayMouseEvent& event) {
    if (!enabled_ || !(event.button & 1)) {
        return false;
    }
    if (event.clickCount == 2) {
        _distance->StartValueChange();
        _distance->ResetToDefault();
        _distance->FinishValueChange();
    } else if (event.clickCount == 1) {
        // Remembers how far from the line the press landed, so that the line does not jump to the
        // pointer on the first drag.
        _grabOffset = Vec(0, event.position.y - lineY());
        _dragging = true;
        _distance->StartValueChange();
    }
    return false;
}

void GradientLineView::onMouseDragLocal(const OverlayMouseEvent& event) {
    if (!_dragging) {
        return;
    }
    const Vec q = event.position - _grabOffset;
    // With the centre at 100 and the line at 150, a press at 153 stores an offset of 3; dragging
    // to 173 gives 170 and a distance of 70, while dragging to 90 gives 87, which is clamped to 0.
    const double delta = std::max(q.y - centerInControl().y, 0.0);
    _distance->SetAbsoluteValue(static_cast<float>(delta * controlToImageTransform().scale().x));
}

void GradientLineView::onMouseUpLocal(const OverlayMouseEvent&) {
    // After a double press no drag is running and its change is already closed, so nothing may be
    // finished again here.
    if (_dragging) {
        _dragging = false;
        _distance->FinishValueChange();
    }
}

}  // namespace lumo::plugin_common
