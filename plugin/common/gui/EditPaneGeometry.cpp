/*
 * Turns image size, pane size, display scale, zoom, pan offset and mode into the places where the
 * images are drawn. The setters only store values; computeAreas() must run after a change of size,
 * scale, zoom or mode, because clamping, placement, visible rectangles and recentring all read the
 * stored `_layout`. The pan offset is kept as requested and is limited only when it is read
 * through clampedPanOffset().
 */
#include "plugin/common/gui/EditPaneGeometry.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::plugin_common {

namespace {

using Vec = EditPaneGeometry::Vec;
using Rect = EditPaneGeometry::Rect;

// Space kept free around a fitted image.
constexpr double fitMargin = 80.0;

Vec scaled(const Vec& v, double f) {
    return Vec(v.x * f, v.y * f);
}

// `size` scaled to fit into `box` with its aspect ratio.
Vec fitInto(const Vec& size, const Vec& box) {
    // The tighter dimension sets the one factor used for both axes. A 200 x 100 size in a 100 x
    // 100 box has ratio 2 against 1, so the width decides and the result is 100 x 50.
    return size.x / size.y > box.x / box.y ? scaled(size, box.x / size.x)
                                           : scaled(size, box.y / size.y);
}

Vec floorOf(const Vec& v) {
    return Vec(std::floor(v.x), std::floor(v.y));
}

}  // namespace

EditPaneGeometry::EditPaneGeometry() : _mode(PreviewMode::defaultPreviewMode()) {}

void EditPaneGeometry::setDisplayScale(double scale) {
    // The scale is a divisor in effectiveZoom(), so 0, negative, infinite and NaN values are all
    // replaced here.
    _displayScale = scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

void EditPaneGeometry::setZoom(double zoom) {
    _zoom = zoom > 0 && std::isfinite(zoom) ? zoom : 0.0;
}

void EditPaneGeometry::setPanOffset(const Vec& offset) {
    _panOffset =
        Vec(std::isfinite(offset.x) ? offset.x : 0.0, std::isfinite(offset.y) ? offset.y : 0.0);
}

void EditPaneGeometry::setMode(const PreviewMode::Ptr& mode) {
    _mode = mode ? mode : PreviewMode::defaultPreviewMode();
}

double EditPaneGeometry::fitZoom() const {
    if (!hasImage()) {
        return 0.0;
    }
    // A pane smaller than the margin still fits the image into one pixel, so that the zoom
    // stays above 0.
    Vec available = _mode->imageAreaSize(_paneSize.x, _paneSize.y) - Vec(fitMargin, fitMargin);
    available = Vec(std::max(available.x, 1.0), std::max(available.y, 1.0));
    const Vec fitted = fitInto(_imageSize, available);
    const Vec vzoom(fitted.x / _imageSize.x, fitted.y / _imageSize.y);
    LUMO_ASSERT(std::abs(vzoom.x - vzoom.y) < 1E-10);
    // The fit was worked out in pane pixels, so the display scale is multiplied in here and
    // divided out again by effectiveZoom(). For a 1000 x 500 image, an image area of 580 x 480 and
    // scale 2, 500 x 400 is available, the factor is 0.5 and the result is 1.0.
    return vzoom.x * _displayScale;
}

Vec EditPaneGeometry::displayedImageSize() const {
    return scaled(_imageSize, effectiveZoom());
}

math::Vec2i EditPaneGeometry::displayedImageExtent() const {
    if (!hasImage()) {
        return math::Vec2i(0, 0);
    }
    // Rounding each axis down alone would bend the aspect ratio, so the image is fitted again into
    // the rounded box. A 64 x 40 image at zoom 0.3125 gives 20 x 12.5, then the box 20 x 12, then
    // 19.2 x 12 and finally 19 x 12. If an axis of the box drops to 0, the extent becomes 0 x 0.
    const Vec target = floorOf(scaled(_imageSize, effectiveZoom()));
    const Vec fitted = floorOf(fitInto(_imageSize, target));
    return math::Vec2i(int(fitted.x), int(fitted.y));
}

void EditPaneGeometry::computeAreas() {
    const math::Vec2i e = displayedImageExtent();
    // The content rectangle is centred on the origin and must be set first, since the mode
    // receives it as part of `_layout`.
    _layout.content = Rect(Vec(-e.x / 2.0, -e.y / 2.0), Vec(e.x / 2.0, e.y / 2.0));
    _mode->layout(_layout, _paneSize.x, _paneSize.y);
    // Whole-pixel areas keep both images and the split line on the pixel grid; halves go up.
    const auto round = [](const Vec& v) { return floorOf(v + Vec(0.5, 0.5)); };
    for (PreviewArea& area : _layout.areas) {
        area.rect = Rect(round(area.rect.mins), round(area.rect.maxs));
        area.offset = round(area.offset);
    }
}

Vec EditPaneGeometry::clampedPanOffset() const {
    if (!hasImage()) {
        return Vec(0, 0);
    }
    const Vec d = displayedImageSize();
    Vec o = _panOffset;
    for (const PreviewArea& area : _layout.areas) {
        // For an area 400 wide with offset 0 and an image displayed 1000 wide, the pan stays
        // between -600 and 0: 50 becomes 0 and -700 becomes -600.
        const Vec size = area.rect.size();
        for (int axis = 0; axis < 2; ++axis) {
            // When the bounds cross, the lower one wins.
            o[axis] = std::min(o[axis], -area.offset[axis]);
            o[axis] = std::max(o[axis], size[axis] - d[axis] - area.offset[axis]);
        }
    }
    return o;
}

EditPaneGeometry::Placement EditPaneGeometry::placement(int record) const {
    const PreviewArea& area = _layout.areas[record];
    Placement result;
    if (area.rect.empty() || !hasImage()) {
        return result;
    }
    const Vec displayed = displayedImageSize();
    // Rounding the size up while the corner goes down keeps the area's far edge covered. With an
    // area 400 wide, a displayed width of 1000.5 and a pan of -600.5, the image runs from -601 to
    // 400.
    const Vec size(std::ceil(displayed.x), std::ceil(displayed.y));
    const Vec corner = floorOf(area.offset + clampedPanOffset());
    result.shown = true;
    result.area = area.rect;
    result.image = Rect(corner, corner + size);
    return result;
}

// Inverts the placement: an area position less the shift, divided by the zoom, is an image
// position. A shift of -100 at zoom 0.5 in an area 400 wide shows image columns 200 to 1000. The
// zoom must not be 0, which the public overload checks first.
Rect EditPaneGeometry::visibleImageRect(int record, const Vec& pan) const {
    const PreviewArea& area = _layout.areas[record];
    const double zoom = effectiveZoom();
    const Vec shift = area.offset + pan;
    return Rect(Vec(-shift.x / zoom, -shift.y / zoom),
                Vec((area.rect.width() - shift.x) / zoom, (area.rect.height() - shift.y) / zoom));
}

Rect EditPaneGeometry::visibleImageRect(bool record0Shown, bool record1Shown) const {
    if (effectiveZoom() == 0 || (!record0Shown && !record1Shown)) {
        return Rect();
    }
    const Vec pan = clampedPanOffset();
    if (record0Shown != record1Shown) {
        return visibleImageRect(record0Shown ? 0 : 1, pan);
    }
    // With both records shown the result is the box around both parts, which can include image
    // pixels that neither area shows.
    const Rect a = visibleImageRect(0, pan), b = visibleImageRect(1, pan);
    return Rect(Vec(std::min(a.mins.x, b.mins.x), std::min(a.mins.y, b.mins.y)),
                Vec(std::max(a.maxs.x, b.maxs.x), std::max(a.maxs.y, b.maxs.y)));
}

Vec EditPaneGeometry::areaOrigin() const {
    const Rect& first = _layout.areas[0].rect;
    const Rect& second = _layout.areas[1].rect;
    // An empty area is left out so that its corner cannot pull the minimum away from the area in
    // use.
    if (first.empty()) {
        return second.mins;
    }
    if (second.empty()) {
        return first.mins;
    }
    return Vec(std::min(first.mins.x, second.mins.x), std::min(first.mins.y, second.mins.y));
}

// Solves for the pan that puts `centre` at an anchor, the middle of an area less its offset. With
// a 400 x 300 area, offset 0, zoom 0.5 and centre (1000, 600), the anchor is (200, 150) and the
// pan (-300, -150). The stored pan is not clamped here, so true means that it was set, not that
// the centre could be reached.
bool EditPaneGeometry::recentre(const Vec& centre, bool record0Shown, bool record1Shown) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        return false;
    }
    const Vec m = visibleImageRect(record0Shown, record1Shown).center();
    const Vec d = m - centre;
    if (d.x * d.x + d.y * d.y <= 1e-5) {
        return false;
    }
    Vec anchors[2];
    double areas[2];
    for (int i = 0; i < 2; ++i) {
        const PreviewArea& area = _layout.areas[i];
        const bool empty = area.rect.empty();
        // A zero anchor doubles as the mark for an empty area in the choice below.
        anchors[i] = empty ? Vec(0, 0) : scaled(area.rect.size(), 0.5) - area.offset;
        areas[i] = empty ? 0.0 : area.rect.width() * area.rect.height();
    }
    const Vec zero(0, 0);
    Vec anchor;
    if (anchors[0] == anchors[1] || anchors[1] == zero) {
        anchor = anchors[0];
    } else if (anchors[0] == zero) {
        anchor = anchors[1];
    } else {
        // Both anchors are nonzero here, so neither area is empty and the total is above 0. Areas
        // of 300 and 100 square pixels weigh their anchors 0.75 and 0.25.
        const double total = areas[0] + areas[1];
        anchor = scaled(anchors[1], areas[1] / total) + scaled(anchors[0], areas[0] / total);
    }
    _panOffset = floorOf(anchor - scaled(centre, effectiveZoom()));
    return true;
}

}  // namespace lumo::plugin_common
