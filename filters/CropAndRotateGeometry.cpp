/*
 * Turns a crop rectangle and an angle into a mapping from output pixels to source positions, and
 * derives from it whether the crop is acceptable and which source tiles it reads.
 * makeCropTransform is the shared base of the validity test, the widening of thin crops and the
 * tile search, so they agree on where an output pixel lands. Rectangles go through
 * ensureMinimumCropSize first and validateCropAndRotate second, in checkedCropRect as in
 * isValidRelativeCrop. The functions keep no state between calls.
 */
#include "filters/CropAndRotateGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/ConvexPolygon.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;
using Vec2d = lumo::math::GenVec<double, 2>;

void CropTransform::rotate(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The new coefficients are computed in full from the old ones before any is stored; assigning
    // in place would mix turned and unturned values. The translation turns along with the matrix,
    // which makes this a rotation after the existing mapping.
    const double a00 = c * m00 - s * m10, a01 = c * m01 - s * m11;
    const double a10 = s * m00 + c * m10, a11 = s * m01 + c * m11;
    const double ntx = c * tx - s * ty, nty = s * tx + c * ty;
    m00 = a00, m01 = a01, m10 = a10, m11 = a11, tx = ntx, ty = nty;
}

// The order matters: the corner offset is added first so that it turns with the frame, the source
// centre last so that it does not. With a 100 x 50 source, corner (-10, -5) and angle 0, output
// pixel (0, 0) lands at (40, 20).
CropTransform makeCropTransform(const Vec2i& size, const CropRect& rect, double angle) {
    CropTransform t;
    t.tx += rect.mins.x;
    t.ty += rect.mins.y;
    t.rotate(-angle);
    t.tx += double(size.x) / 2;
    t.ty += double(size.y) / 2;
    return t;
}

bool validateCropAndRotate(const Vec2i& size, const CropRect& rect, double angle) {
    const double w = rect.maxs.x - rect.mins.x;
    const double h = rect.maxs.y - rect.mins.y;
    const double eps = 2.220446049250313e-16;
    // The comparisons are written negated so that a NaN coordinate fails them and the rectangle is
    // refused.
    if (!(rect.mins.x < rect.maxs.x && rect.mins.y < rect.maxs.y) || !(std::fabs(w) >= eps) ||
        !(std::fabs(h) >= eps) || !std::isfinite(angle)) {
        return false;
    }
    const CropTransform t = makeCropTransform(size, rect, angle);
    const double maxX = std::max(double(size.x) - 1, 1.0);
    const double maxY = std::max(double(size.y) - 1, 1.0);
    // Far outside any image: no corner test is needed and the conversion below stays defined.
    if (!(w < 1e9) || !(h < 1e9)) {
        return false;
    }
    // Index of the last output pixel on each axis, at least 1: a width of 10.5 gives 9, a width of
    // 1 gives 1. The corners tested are therefore pixel positions, not the rectangle's outer
    // edges.
    int64_t px = int64_t(std::floor(w - 1));
    int64_t py = int64_t(std::floor(h - 1));
    px = px < 2 ? 1 : px;
    py = py < 2 ? 1 : py;
    const double corners[4][2] = {
        {0, 0}, {0, double(py)}, {double(px), double(py)}, {double(px), 0}};
    for (const auto& c : corners) {
        double x, y;
        t.map(c[0], c[1], x, y);
        // A mapping is affine, so four corners within the limits keep every pixel between them
        // within the limits too. NaN fails here as well.
        if (!(x >= -1.1 && x <= maxX + 1.1 && y >= -1.1 && y <= maxY + 1.1)) {
            return false;
        }
    }
    return true;
}

namespace {

// Tests against the source's outer edges, both included, which is a different range from the
// last-pixel limits in validateCropAndRotate.
bool inside(const Vec2i& size, double x, double y) {
    return x >= 0 && x <= size.x && y >= 0 && y <= size.y;
}

}  // namespace

CropRect ensureMinimumCropSize(const Vec2i& size, const CropRect& rect, double angle) {
    CropRect r = rect;
    const double width = rect.maxs.x - rect.mins.x;
    const double height = rect.maxs.y - rect.mins.y;
    if (width < 1.0) {
        // The missing width. For a width of 0.4 it is 0.6, and the candidate left edge lies at x =
        // -0.6 in output coordinates; both ends of that edge must map into the source, because
        // under rotation one end can leave while the other stays.
        const double a = 1 - width;
        const CropTransform t = makeCropTransform(size, rect, angle);
        double x1, y1, x2, y2;
        t.map(-a, 0, x1, y1);
        t.map(-a, height, x2, y2);
        if (inside(size, x1, y1) && inside(size, x2, y2)) {
            r.mins.x = rect.mins.x - a;
        } else {
            t.map(width + a, 0, x1, y1);
            t.map(width + a, height, x2, y2);
            if (inside(size, x1, y1) && inside(size, x2, y2)) {
                r.maxs.x = rect.maxs.x + a;
            }
        }
    }
    if (height < 1.0) {
        const double b = 1 - (r.maxs.y - r.mins.y);
        const double rw = r.maxs.x - r.mins.x;
        // Built again from r, since the step above may have moved the left edge; x = 0 and x = rw
        // then denote the sides of the already widened rectangle.
        const CropTransform t = makeCropTransform(size, r, angle);
        double x1, y1, x2, y2;
        t.map(0, -b, x1, y1);
        t.map(rw, -b, x2, y2);
        if (inside(size, x1, y1) && inside(size, x2, y2)) {
            r.mins.y -= b;
        } else {
            t.map(0, height + b, x1, y1);
            t.map(rw, height + b, x2, y2);
            if (inside(size, x1, y1) && inside(size, x2, y2)) {
                r.maxs.y += b;
            }
        }
    }
    return r;
}

bool isValidRelativeCrop(const Vec2i& size, const CropRect& relative, double angle) {
    const double W = size.x;
    const double H = size.y;
    // Moves the origin from the top-left corner to the source centre. Fractions 0.25 to 0.75 of a
    // width of 200 become -50 to 50.
    const Vec2d mins(relative.mins.x * W - W / 2, relative.mins.y * H - H / 2);
    const Vec2d extent((relative.maxs.x - relative.mins.x) * W,
                       (relative.maxs.y - relative.mins.y) * H);
    const CropRect moved(mins, Vec2d(mins.x + extent.x, mins.y + extent.y));
    return validateCropAndRotate(size, ensureMinimumCropSize(size, moved, angle), angle);
}

CropRect checkedCropRect(const Vec2i& size, const CropRect& rect, double angle) {
    // An inverted rectangle is refused before the widening could turn it into a valid one.
    const bool ordered = rect.mins.x < rect.maxs.x && rect.mins.y < rect.maxs.y;
    // An unordered rectangle is passed through unchanged only to give the variable a value; the
    // next test refuses it.
    const CropRect widened = ordered ? ensureMinimumCropSize(size, rect, angle) : rect;
    if (!ordered || !validateCropAndRotate(size, widened, angle)) {
        LUMO_FAIL("validateCropAndRotate(sources[0]->size(), _croprect, angle)");
        throw CropAndRotateError("The crop rectangle lies outside the image.");
    }
    return widened;
}

Vec2i cropOutputSize(const CropRect& rect) {
    const double w = std::trunc(rect.maxs.x - rect.mins.x);
    const double h = std::trunc(rect.maxs.y - rect.mins.y);
    // The range is checked before the conversion to int, so NaN and sizes of INT_MAX or more yield
    // 1 instead of an undefined conversion. A width of 10.9 gives 10, one of 0.4 gives 1.
    return Vec2i(w >= 1 && w < INT_MAX ? int(w) : 1, h >= 1 && h < INT_MAX ? int(h) : 1);
}

bool cropKeepsInput(const Vec2i& size, const CropRect& rect, double angle) {
    // The truncated sides are compared again because cropOutputSize raises small ones to 1: a crop
    // 0.4 wide on a source one pixel wide has the matching output size but truncates to 0, so it
    // does not count as the whole input.
    return angle == 0 && cropOutputSize(rect) == size &&
           std::trunc(rect.maxs.x - rect.mins.x) == size.x &&
           std::trunc(rect.maxs.y - rect.mins.y) == size.y;
}

Recti fastCropPixels(const Vec2i& size, const CropRect& rect, const CropRect& widened) {
    const Vec2i out = cropOutputSize(rect);
    // Rounds to the nearest pixel with halves going up, also below zero: 0.5 becomes 1 and -0.5
    // becomes 0. The position comes from the widened rectangle, the size from the requested one.
    const int ox = int(std::floor(widened.mins.x + size.x / 2.0 + 0.5));
    const int oy = int(std::floor(widened.mins.y + size.y / 2.0 + 0.5));
    return Recti(Vec2i(ox, oy), Vec2i(ox + out.x, oy + out.y));
}

// The start is halved so that the first doubling restores it, which needs even sides of at least
// 2. For a 4000 x 3000 image, start 256, limit 50 and tolerance 0, 256 gives 16 * 12 = 192 tiles
// and 512 gives 8 * 6 = 48, so 512 is returned. An empty image counts zero tiles.
Vec2i adaptiveTileSize(const Vec2i& imageSize, const Vec2i& start, int maxCount, int tolerance) {
    Vec2i t(start.x / 2, start.y / 2);
    for (;;) {
        t = Vec2i(2 * t.x, 2 * t.y);
        int64_t n = 0;
        if (imageSize.x >= 1 && imageSize.y >= 1) {
            n = int64_t((imageSize.x - 1) / t.x + 1) * int64_t((imageSize.y - 1) / t.y + 1);
        }
        if (n <= maxCount || std::llabs(int64_t(maxCount) - n) <= tolerance) {
            return t;
        }
    }
}

CropRect requiredSourceRegion(double angle, const lumo::imaging::TileLayout& layout,
                              const CropRect& rect, const Recti& outputRect,
                              lumo::imaging::TileCoordinateSet& tiles) {
    using Polygon = lumo::math::ConvexPolygon<double>;
    const CropTransform t = makeCropTransform(layout.imageSize, rect, angle);
    const double x0 = outputRect.mins.x, y0 = outputRect.mins.y;
    const double x1 = outputRect.maxs.x, y1 = outputRect.maxs.y;
    std::vector<Vec2d> corners;
    for (const auto& c : {Vec2d(x0, y0), Vec2d(x0, y1), Vec2d(x1, y1), Vec2d(x1, y0)}) {
        double x, y;
        t.map(c.x, c.y, x, y);
        corners.push_back(Vec2d(x, y));
    }
    const Polygon output(corners);
    double bx0 = 2147483647.0, by0 = 2147483647.0, bx1 = 0, by1 = 0;
    // Round outwards, except that a value within 1e-10 of an integer snaps to it. Rounding noise
    // such as 5.00000000001 would otherwise push the upper bound to 6 and request an extra pixel
    // column.
    auto low = [](double v) { return std::ceil(v) - v <= 1e-10 ? std::ceil(v) : std::floor(v); };
    auto high = [](double v) { return v - std::floor(v) <= 1e-10 ? std::floor(v) : std::ceil(v); };
    const Recti image(layout.imageSize);
    for (int row = 0; row < layout.tileCount.y; ++row) {
        for (int column = 0; column < layout.tileCount.x; ++column) {
            const Recti r = layout.tileRect(column, row) & image;
            if (r.empty()) {
                continue;
            }
            // The tile is grown by one pixel on each side because a bilinear tap also reads the
            // neighbouring pixel; output that comes within a pixel of a tile must gather it too.
            const double rx0 = r.mins.x - 1, ry0 = r.mins.y - 1;
            const double rx1 = r.maxs.x + 1, ry1 = r.maxs.y + 1;
            const Polygon tile(
                {Vec2d(rx0, ry0), Vec2d(rx0, ry1), Vec2d(rx1, ry1), Vec2d(rx1, ry0)});
            Polygon cut;
            output.intersect(tile, cut);
            // Fewer than three vertices enclose no area, so the tile is not needed.
            if (cut.size() < 3) {
                continue;
            }
            tiles.insert(Vec2i(column, row));
            for (const Vec2d& v : cut.vertices()) {
                bx0 = std::min(bx0, low(v.x));
                by0 = std::min(by0, low(v.y));
                bx1 = std::max(bx1, high(v.x));
                by1 = std::max(by1, high(v.y));
            }
        }
    }
    // When no tile was touched, the starting values survive and the minimum exceeds the maximum,
    // which marks an empty region.
    return CropRect(Vec2d(bx0 - 1, by0 - 1), Vec2d(bx1 + 1, by1 + 1));
}

}  // namespace filtering
}  // namespace lumo
