/*
 * Draws a rectangle over an image and supplies the geometry that views built on it use for hit
 * tests and resizing. Centre and full size are read from shared parameters in image coordinates on
 * each call, so nothing is cached here: imageRect turns them into edges, rectInControl maps those
 * to control coordinates, and the corners and the outline follow from that. The rotation stays out
 * of these results; it goes to the base class, and rotationCenter gives the matching centre in
 * control coordinates.
 */
#include "plugin/common/gui/overlay/rectangle_view.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

namespace {

// Reports a null parameter and puts a fresh one in its place, so construction goes on and the
// getters have something to dereference. The replacement is not tied to any value of the caller.
OnImageParameter<2>::Ptr required(const OnImageParameter<2>::Ptr& p, bool isCentre) {
    if (p) {
        return p;
    }
    if (isCentre) {
        LUMO_FAIL("rect_center_");
    } else {
        LUMO_FAIL("rect_size_");
    }
    return OnImageParameter<2>::Ptr(new OnImageParameter<2>);
}

}  // namespace

RectangleView::RectangleView(const OnImageParameter<2>::Ptr& centre,
                             const OnImageParameter<2>::Ptr& size,
                             const OnImageParameter<1>::Ptr& rotation)
    : AbstractRotatableOverlayView(rotation),
      rect_center_(required(centre, true)),
      rect_size_(required(size, false)) {}

RectangleView::RectangleView(const OnImageParameter<2>::Ptr& centre,
                             const OnImageParameter<2>::Ptr& size)
    : RectangleView(centre, size, OnImageParameter<1>::Ptr(new OnImageParameter<1>)) {}

void RectangleView::paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) {
    paintRect(style, canvas, hovered);
}

RectangleView::Vec RectangleView::rotationCenter() {
    return imageToControlTransform().map(toDouble(rect_center_->GetAbsoluteValue()));
}

RectangleView::Rect RectangleView::imageRect() {
    const Vec c = toDouble(rect_center_->GetAbsoluteValue());
    // The size is the full extent: centre 100 and size 40 give edges at 80 and 120.
    const Vec half = toDouble(rect_size_->GetAbsoluteValue()) * 0.5;
    return Rect(c - half, c + half);
}

RectangleView::Rect RectangleView::rectInControl() {
    const Rect r = imageRect();
    const gui::GuiTransform t = imageToControlTransform();
    // Mapping two opposite corners is enough as long as the transform only scales and shifts; one
    // that turns would need all four.
    return Rect(t.map(r.mins), t.map(r.maxs));
}

std::array<RectangleView::Vec, 4> RectangleView::cornerPoints() {
    const Rect r = rectInControl();
    return {r.mins, Vec(r.maxs.x, r.mins.y), r.maxs, Vec(r.mins.x, r.maxs.y)};
}

RectangleView::Vec RectangleView::nearestCorner(const Vec& point) {
    const std::array<Vec, 4> corners = cornerPoints();
    Vec best = corners[0];
    double bestDistance = length(point - best);
    for (size_t i = 1; i < corners.size(); ++i) {
        const double d = length(point - corners[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = corners[i];
        }
    }
    return best;
}

void RectangleView::paintOutline(gui::Canvas* canvas, bool highlighted) {
    const Rect r = rectInControl();
    // One pixel comes off before halving: a rectangle 101 wide gets a half-width of 50 about its
    // centre.
    const Vec half((r.width() - 1.0) / 2.0, (r.height() - 1.0) / 2.0);
    drawHaloRoundedShape(canvas, RoundedShape(r.center(), half, 0.0), highlighted);
}

NonInteractiveRectView::NonInteractiveRectView(const OnImageParameter<2>::Ptr& centre,
                                               const OnImageParameter<2>::Ptr& size,
                                               const OnImageParameter<1>::Ptr& rotation)
    : RectangleView(centre, size, rotation) {
    disable();
}

void NonInteractiveRectView::paintRect(gui::Style*, gui::Canvas* canvas, bool hovered) {
    if (isActive()) {
        paintOutline(canvas, hovered);
    }
}

}  // namespace lumo::plugin_common
