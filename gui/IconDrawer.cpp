/*
 * Draws the icon variant chosen for the canvas's pixel scale, aligned in a cell of logical units.
 * The alignment is worked out in logical units; for an exact variant the result is then mapped to
 * device pixels, so that the image is drawn at its own pixel size. The reported size comes from
 * the factor-1 image, whatever the canvas.
 */
#include "gui/IconDrawer.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/StyleVariants.h"
#include "imaging/Image.h"

namespace lumo::gui {

namespace {

// The start of an image of `extent` device pixels in a cell of `cell` logical units, and the
// sign the offset is applied with, for the two alignment bits of one axis.
double alignedStart(int bits, int low, int high, double cell, double extent, int* sign) {
    *sign = 1;
    if (bits == low) {
        return 0.0;
    }
    if (bits == high) {
        *sign = -1;
        return std::trunc(cell - extent);
    }
    // Reached with neither bit or with both bits set. An image 33 wide in a cell of 100 starts at
    // 33, cut from 33.5; aligned high it starts at 67.
    return std::trunc((cell - extent) * 0.5);
}

}  // namespace

IconDrawer::IconDrawer(const math::Vec2i& offset, int flags, const Variants& variants)
    : _offset(offset), _flags(flags), _iconMap(variants) {}

void IconDrawer::draw(Canvas& canvas, const DrawArgs& args) {
    const auto chosen = selectByFactor(_iconMap, canvas.pixelScale());
    const ImagePtr& image = chosen.first->second;
    if (!image) {
        return;
    }
    const bool exact = chosen.second;
    const math::Vec2i pixels = image->size();
    // An exact image is laid out by its device size: 32 pixels at scale 2 take 16 logical units.
    // Other variants count one pixel as one unit.
    const Vec scale = exact ? canvas.transform().scale() : Vec(1.0, 1.0);
    const double cellWidth = std::trunc(args.rect.width());
    const double cellHeight = std::trunc(args.rect.height());
    int signX = 1;
    int signY = 1;
    const double x = alignedStart(_flags & 3, 1, 2, cellWidth, pixels.x / scale.x, &signX);
    const double y = alignedStart(_flags & 12, 4, 8, cellHeight, pixels.y / scale.y, &signY);
    Vec position(std::floor(args.rect.mins.x + 0.5) + _offset.x * signX + x,
                 std::floor(args.rect.mins.y + 0.5) + _offset.y * signY + y);

    ColorMultiplier tint(canvas, args.tint);
    DevicePixels device(canvas, exact);
    if (exact) {
        const Vec mapped = device.toDevice(position);
        // A start between two device pixels would blur the image, so the fraction is cut off.
        position = Vec(std::trunc(mapped.x), std::trunc(mapped.y));
    }
    RetinaHighlight highlight(canvas, _iconMap.count(2.0) > 0);
    const CanvasColor white(1.0f, 1.0f, 1.0f, 1.0f);
    canvas.drawImage(Style::Rect(position, position + Vec(pixels.x, pixels.y)),
                     CornerColors{white, white, white, white}, 0, image, true, 1);
}

IconDrawer::Vec IconDrawer::size(const Vec&, const String&) {
    LUMO_ASSERT(_iconMap.size());
    const auto iconIt = _iconMap.find(1.0);
    if (iconIt == _iconMap.end()) {
        LUMO_FAIL("iconIt != _iconMap.end()");
        throw StyleException("Icon drawer does not have Icon Image");
    }
    // A null factor-1 entry counts as 0 by 0, which leaves just the offset.
    const math::Vec2i pixels = iconIt->second ? iconIt->second->size() : math::Vec2i(0, 0);
    return Vec(pixels.x + _offset.x, pixels.y + _offset.y);
}

}  // namespace lumo::gui
