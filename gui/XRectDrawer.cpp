/*
 * Picks the frame variant for the canvas's pixel scale, shifts the target by that variant's
 * offsets, converts it to device coordinates and draws it under the tint.
 */
#include "gui/XRectDrawer.h"

#include "gui/Canvas.h"
#include "gui/StyleVariants.h"

namespace lumo::gui {

XRectDrawer::XRectDrawer(const Variants& variants) : _variants(variants) {}

void XRectDrawer::draw(Canvas& canvas, const DrawArgs& args) {
    const auto chosen = selectByFactor(_variants, canvas.pixelScale());
    const Entry& entry = chosen.first->second;
    const bool exact = chosen.second;
    // Positive offsets shrink the rectangle: left 3 moves an edge from 10 to 13, left -3 to 7.
    Style::Rect rect(Vec(args.rect.mins.x + entry.left, args.rect.mins.y + entry.top),
                     Vec(args.rect.maxs.x - entry.right, args.rect.maxs.y - entry.bottom));
    ColorMultiplier tint(canvas, args.tint);
    DevicePixels device(canvas, exact);
    rect = Style::Rect(device.toDevice(rect.mins), device.toDevice(rect.maxs));
    RetinaHighlight highlight(canvas, _variants.count(2.0) > 0);
    entry.xrect.draw(canvas, rect, false, 1.0);
}

}  // namespace lumo::gui
