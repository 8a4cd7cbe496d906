/*
 * Builds, inverts and chains rotations with translation, and finds the integer rectangles around
 * or inside a mapped rectangle. Every operation that changes the angle also refreshes the stored
 * cosine and sine, since mapping reads those and not the angle. Both bounds functions map the same
 * four corner pixel centres and differ in how they pick and round them.
 */
#include "plugin/kelda/src/common4allHosts/backend/RigidTransform.h"

#include <algorithm>
#include <cmath>

namespace lumo::kelda {

namespace {

// Both limits are rounded to single precision before widening, so they differ slightly from the
// double literals 1e-5 and 0.001.
const double kTinyAngle = double(1e-5f);
const double kTinyShift = double(0.001f);

int32_t toInt(double v) {
    // The negated test also catches NaN, which becomes INT32_MIN. Clamping comes before the cast
    // because converting an out-of-range double to an integer is undefined.
    if (!(v > -2147483648.0)) {
        return INT32_MIN;
    }
    return v < 2147483647.0 ? int32_t(v) : INT32_MAX;
}

// The letters name the source corner, not where it lands: xlb is the mapped x of the left bottom
// corner. The order of the fields must match the brace list in cornersOf.
struct Corners {
    double xlb, xlt, xrb, xrt, yrt, ylt, yrb, ylb;
};

Corners cornersOf(const RigidTransform& t, const lbRect& r) {
    const double left = r.x;
    // The last pixel centre lies at x + width - 1, so x = 10 and width = 5 give 14. Adding in
    // double avoids integer overflow.
    const double right = double(r.x) + r.width - 1;
    const double top = r.y;
    const double bottom = double(r.y) + r.height - 1;
    const double ox = t.offsetX();
    const double oy = t.offsetY();
    auto X = [&](double u, double v) { return u * t.cos - v * t.sin + ox; };
    auto Y = [&](double u, double v) { return u * t.sin + v * t.cos + oy; };
    return {X(left, bottom), X(left, top), X(right, bottom), X(right, top),
            Y(right, top),   Y(left, top), Y(right, bottom), Y(left, bottom)};
}

lbRect fromCorners(double x0, double y0, double x1, double y1) {
    const int32_t ix0 = toInt(x0);
    const int32_t iy0 = toInt(y0);
    // Both ends are pixel centres, hence the + 1: from 2 to 5 is 4 pixels. Inverted ends give zero
    // or a negative size, as 5 to 3 gives -1.
    return lbRect{ix0, iy0, toInt(x1 - x0 + 1), toInt(y1 - y0 + 1)};
}

}  // namespace

RigidTransform RigidTransform::make(double tx, double ty, double cx, double cy, double angle) {
    RigidTransform t;
    t.tx = tx;
    t.ty = ty;
    t.cx = cx;
    t.cy = cy;
    t.angle = angle;
    t.cos = std::cos(angle);
    t.sin = std::sin(angle);
    return t;
}

RigidTransform RigidTransform::aboutImageCentre(const lbRect& rect, double tx, double ty,
                                                double angle) {
    const float cx = float(rect.x) + float(rect.width) * 0.5f - 0.5f;
    const float cy = float(rect.y) + float(rect.height) * 0.5f - 0.5f;
    return make(tx, ty, double(cx), double(cy), angle);
}

RigidTransform RigidTransform::inverse() const {
    RigidTransform t = *this;
    t.angle = -angle;
    t.cos = std::cos(angle);
    t.sin = std::sin(-angle);
    // The centre stays the same and the translation becomes -R(-angle) t, using this object's own
    // cosine and sine. For a quarter turn with t = (1, 0) the result is (0, 1).
    t.tx = -(cos * tx + sin * ty);
    t.ty = -(-sin * tx + cos * ty);
    return t;
}

RigidTransform RigidTransform::then(const RigidTransform& a, const RigidTransform& b) {
    // Exact for every pair of angles: dropping the rotation of B's translation for a tiny
    // angle would misplace long chains by |B.t| times A's angle.
    const double dx = a.cx - b.cx;
    const double dy = a.cy - b.cy;
    const double ux = b.tx - dx;
    const double uy = b.ty - dy;
    RigidTransform r;
    r.tx = a.tx + a.cos * ux - a.sin * uy + dx;
    r.ty = a.ty + a.sin * ux + a.cos * uy + dy;
    r.cx = b.cx;
    r.cy = b.cy;
    // The angle is not wrapped to one turn. Cosine and sine are computed afresh from the sum, so
    // rounding does not build up in them separately along a chain.
    r.angle = a.angle + b.angle;
    r.cos = std::cos(r.angle);
    r.sin = std::sin(r.angle);
    return r;
}

bool RigidTransform::isIdentity() const {
    // The centre is ignored because it has no effect without rotation. A NaN fails these tests, so
    // it does not count as identity.
    return std::fabs(tx) < kTinyShift && std::fabs(ty) < kTinyShift &&
           std::fabs(angle) < kTinyAngle;
}

bool RigidTransform::isFinite() const {
    return std::isfinite(tx) && std::isfinite(ty) && std::isfinite(cx) && std::isfinite(cy) &&
           std::isfinite(angle) && std::isfinite(cos) && std::isfinite(sin);
}

lbRect RigidTransform::outerBounds(const lbRect& rect) const {
    const Corners c = cornersOf(*this, rect);
    // Each side comes from the two corners that start on it, which are the extremes while the
    // cosine is not negative. Left corners at 2.3 and 3.1 with right corners at 8.2 and 9.0 give x
    // = 2 and width 8.
    return fromCorners(std::floor(std::min(c.xlb, c.xlt)), std::floor(std::min(c.yrt, c.ylt)),
                       std::ceil(std::max(c.xrb, c.xrt)), std::ceil(std::max(c.yrb, c.ylb)));
}

lbRect RigidTransform::innerBounds(const lbRect& rect) const {
    const Corners c = cornersOf(*this, rect);
    // The inner corner of each side is taken and rounded inwards: the same corners as above give x
    // = 4 and width 5.
    return fromCorners(std::ceil(std::max(c.xlb, c.xlt)), std::ceil(std::max(c.yrt, c.ylt)),
                       std::floor(std::min(c.xrb, c.xrt)), std::floor(std::min(c.yrb, c.ylb)));
}

}  // namespace lumo::kelda
