/*
 * Stateless arithmetic that links image sizes, normalised rectangles and thumbnail pixels; a press
 * outside the rectangle is centred through movedWithin and so shares its limits.
 */
#include "plugin/common/gui/ZoomAndPan/NavigatorMapping.h"

#include <algorithm>
#include <cmath>

namespace lumo::plugin_common::navigator_mapping {

namespace {
constexpr double thumbnailSide = 150.0;
}  // namespace

Vec thumbnailSize(const math::Vec2i& imageSize) {
    if (imageSize.x <= 0 || imageSize.y <= 0) {
        return Vec(thumbnailSide, thumbnailSide);
    }
    const double w = imageSize.x, h = imageSize.y;
    // One scale for both sides keeps the proportions: 6000 x 4000 gives 0.025 and so 150 x 100.
    const double k = w / h > 1 ? thumbnailSide / w : thumbnailSide / h;
    return Vec(std::floor(w * k + 0.5), std::floor(h * k + 0.5));
}

Rect movedWithin(const Rect& rect, const Vec& mins) {
    const Vec extent = rect.size();
    // Never before the image's corner, even for a rectangle wider than the image.
    const Vec corner(std::max(0.0, std::min(mins.x, 1.0 - extent.x)),
                     std::max(0.0, std::min(mins.y, 1.0 - extent.y)));
    return Rect(corner, corner + extent);
}

Rect centredOnPress(const Rect& rect, const Vec& point, const Vec& size) {
    const Rect inPixels(Vec(rect.mins.x * size.x, rect.mins.y * size.y),
                        Vec(rect.maxs.x * size.x, rect.maxs.y * size.y));
    if (inPixels.contains(point) || !(size.x > 0) || !(size.y > 0)) {
        return rect;
    }
    const Vec extent = rect.size();
    // With (0, 0) to (0.5, 0.5) on 150 x 100, a press at (120, 80) asks for the corner (0.55,
    // 0.55), which is limited to (0.5, 0.5).
    return movedWithin(rect, Vec(point.x / size.x - extent.x / 2, point.y / size.y - extent.y / 2));
}

int cornerFlags(const Vec& panelCentre, const Vec& parentCentre) {
    // Starts from bottom left, 9: adding 1 means right, taking 4 means top, so top right is 6.
    return 9 + (panelCentre.x >= parentCentre.x ? 1 : 0) - (panelCentre.y < parentCentre.y ? 4 : 0);
}

}  // namespace lumo::plugin_common::navigator_mapping
