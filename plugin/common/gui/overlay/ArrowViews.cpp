/*
 * Draws an arrow over the image from two point parameters. Painting reads both parameters, maps
 * the points from image to control coordinates and leaves the drawing itself to the subclass, so a
 * shape only ever sees control pixels.
 */
#include "plugin/common/gui/overlay/ArrowViews.h"

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

AbstractArrowView::AbstractArrowView(const OnImageParameter<2>::Ptr& start,
                                     const OnImageParameter<2>::Ptr& end, bool endIsOffset)
    : _start(start ? start : OnImageParameter<2>::Ptr(new OnImageParameter<2>)),
      _end(end ? end : OnImageParameter<2>::Ptr(new OnImageParameter<2>)),
      _endIsOffset(endIsOffset) {
    // The members already hold fresh parameters in place of null ones, so paint can dereference
    // them even after this report.
    if (!start || !end) {
        LUMO_FAIL("start && end");
    }
}

AbstractArrowView::Vec AbstractArrowView::mapParameterPoint(const math::GenVec<float, 2>& point) {
    return imageToControlTransform().map(toDouble(point));
}

void AbstractArrowView::paint(gui::Style*, gui::Canvas* canvas, bool) {
    if (!canvas) {
        LUMO_FAIL("canvas");
        return;
    }
    if (!isActive()) {
        return;
    }
    const Vecf s = _start->GetAbsoluteValue();
    const Vec from = mapParameterPoint(s);
    const Vecf e = _end->GetAbsoluteValue();
    // An offset is added in image pixels before mapping: start (100, 40) with offset (10, 5) maps
    // the point (110, 45).
    const Vec to = mapParameterPoint(_endIsOffset ? Vecf(s.x + e.x, s.y + e.y) : e);
    drawArrowShape(canvas, from, to);
}

void LensFlareArrowView::drawArrowShape(gui::Canvas* canvas, const Vec& start, const Vec& end) {
    const Vec u = normalized(end - start);
    // The 50 is in control pixels, so the tail keeps its length at every zoom.
    drawArrow(canvas, start - u * 50.0, end, 0xffff);
}

}  // namespace lumo::plugin_common
