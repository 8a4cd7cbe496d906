#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"

// The geometry of the multi-lens layouts ("type" 0 to 4): three columns, three rows, four
// columns, four rows and two by two. Positions are fractions of the level's width and height
// (0 at the left and top edge); distances are in level pixels.
namespace lumo {
namespace filtering {
namespace lens {

using Rectf = lumo::math::GenRect<float>;
using Vec2f = lumo::math::Vec2f;

constexpr int kTypeCount = 5;
constexpr float kThird = 0.333333f;
constexpr float kTwoThirds = 0.666666f;

// 3, 3, 4, 4, 4 for the types 0 to 4; 0 for any other.
inline int lensCount(int type) {
    return type >= 0 && type < kTypeCount ? (type < 2 ? 3 : 4) : 0;
}

// The lens of the point (x, y) in fractions; a boundary belongs to the higher lens. -1 for a
// type outside 0 to 4. Lens sets and the per-pixel choice both go through this function, so
// that a pixel never picks a lens that its tile did not open.
inline int lensAt(int type, float x, float y) {
    switch (type) {
        case 0:
            return x < kThird ? 0 : (x < kTwoThirds ? 1 : 2);
        case 1:
            return y < kThird ? 0 : (y < kTwoThirds ? 1 : 2);
        case 2:
            return x < 0.25f ? 0 : (x < 0.5f ? 1 : (x < 0.75f ? 2 : 3));
        case 3:
            return y < 0.25f ? 0 : (y < 0.5f ? 1 : (y < 0.75f ? 2 : 3));
        case 4:
            return (x >= 0.5f ? 1 : 0) + (y >= 0.5f ? 2 : 0);
        default:
            return -1;
    }
}

// The lens of integer pixel (x, y), from its top-left corner, with the reciprocals of the
// level's width and height.
inline int lensOfPixel(int type, int x, int y, float invW, float invH) {
    return lensAt(type, float(x) * invW, float(y) * invH);
}

// Which lenses the pixel rectangle [x0, x1) x [y0, y1) of a w x h level may read: the lenses
// between those of its first corner and its exclusive end corner (for two by two, by column
// and row). All false for a type outside 0 to 4.
std::array<bool, 4> lensesInRect(const lumo::math::Recti& rect, int type, int w, int h);

// The cell centre and size of a lens (fractions), and the half-diagonal of a cell in level
// pixels. The three-lens centres and sizes are the nearest floats of 1/6, 1/2, 5/6 and 1/3.
Vec2f cellCentre(int type, int lens);
Vec2f cellSize(int type);
float halfDiagonal(int type, float w, float h);

// The area of the part of `square` that `shape` covers, 0 unless they overlap strictly.
inline float overlapArea(const Rectf& square, const Rectf& shape) {
    if (!(shape.mins.x < square.maxs.x && square.mins.x < shape.maxs.x &&
          shape.mins.y < square.maxs.y && square.mins.y < shape.maxs.y)) {
        return 0.0f;
    }
    const Rectf i = square & shape;
    return (i.maxs.x - i.mins.x) * (i.maxs.y - i.mins.y);
}

// The four frame bands along the edges, bx and by wide.
std::array<Rectf, 4> frameBands(float bx, float by);

// The summed area of the square's intersections with each layout's separator bars.
float separatorCoverageThreeColumns(const Rectf& square, float bx, float by);
float separatorCoverageThreeRows(const Rectf& square, float bx, float by);
float separatorCoverageFourColumns(const Rectf& square, float bx, float by);
float separatorCoverageFourRows(const Rectf& square, float bx, float by);
float separatorCoverageCross(const Rectf& square, float bx, float by);

// The distance from the point (xc, yc) to the nearest image edge, at most w + h.
inline float edgeDistance(float xc, float yc, float w, float h) {
    float d = w + h;
    d = std::min(d, xc * w);
    d = std::min(d, std::fabs(xc - 1.0f) * w);
    d = std::min(d, yc * h);
    d = std::min(d, std::fabs(yc - 1.0f) * h);
    return d;
}

// The distance from a pixel centre to the nearest panel boundary of four columns or rows.
inline float separatorDistanceFourColumns(float xc, float w, float h) {
    return std::min(
        {w + h, std::fabs(xc - 0.25f) * w, std::fabs(xc - 0.5f) * w, std::fabs(xc - 0.75f) * w});
}
inline float separatorDistanceFourRows(float yc, float w, float h) {
    return std::min(
        {w + h, std::fabs(yc - 0.25f) * h, std::fabs(yc - 0.5f) * h, std::fabs(yc - 0.75f) * h});
}

}  // namespace lens
}  // namespace filtering
}  // namespace lumo
