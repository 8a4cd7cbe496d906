/*
 * Builds, combines, inverts and applies 3x3 homogeneous transforms of 2D points. The first two
 * rows hold the linear part and translation, while the bottom row yields the divisor w, which lets
 * one matrix carry rotation, scale and perspective alike. Post operations multiply a step on the
 * left and pre operations on the right, so the order of calls matters; mapping runs the product
 * and divides by w last.
 */
#include "gui/GuiTransform.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::gui {

namespace {
constexpr double kTolerance = 2.220446049250313e-16;

// An absolute test, not relative to the operands; NaN does not count as zero.
bool isZero(double value) {
    return std::fabs(value) < kTolerance;
}

// The elementary rotation about axis `dim` (0, 1 or 2) of a 3x3 frame.
GuiTransform::Matrix axisRotation(int dim, double angle) {
    // Starting from identity leaves the axis itself fixed and makes an invalid `dim` yield no
    // rotation.
    GuiTransform::Matrix r = GuiTransform::Matrix::identity();
    if (dim < 0 || dim >= 3) {
        LUMO_FAIL("dim >= 0 && dim < 3");
        return r;
    }
    // The other two axes in cyclic order, which keeps the sign of the turn consistent: dim 2 gives
    // a = 0, b = 1, and dim 1 gives a = 2, b = 0.
    const int a = (dim + 1) % 3;
    const int b = (dim + 2) % 3;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    r(a, a) = c;
    r(a, b) = -s;
    r(b, a) = s;
    r(b, b) = c;
    return r;
}

// Turns the plane z = 0 about y, then about x, moves it by `p` and projects it. The third column
// of the rotation drops out because z is 0, leaving room for the position. With zero angles, p =
// (0, 0, 1) and depth 0.5, w is 1.5, so (3, 0) maps to (2, 0). Depth 0 gives no perspective.
GuiTransform::Matrix planeInDepth(const math::GenVec<double, 3>& p, double angleX, double angleY,
                                  double depth) {
    GuiTransform::Matrix r = axisRotation(0, angleX) * axisRotation(1, angleY);
    GuiTransform::Matrix q;
    q(0, 0) = r(0, 0);
    q(0, 1) = r(0, 1);
    q(0, 2) = p.x;
    q(1, 0) = r(1, 0);
    q(1, 1) = r(1, 1);
    q(1, 2) = p.y;
    q(2, 0) = depth * r(2, 0);
    q(2, 1) = depth * r(2, 1);
    q(2, 2) = depth * p.z + 1;
    return q;
}
}  // namespace

GuiTransform::GuiTransform(const Vec& translation) : _m(Matrix::identity()) {
    _m(0, 2) = translation.x;
    _m(1, 2) = translation.y;
}

// Delegating first leaves the bottom row at (0, 0, 1), so the result is affine.
GuiTransform::GuiTransform(const Linear& linear, const Vec& translation)
    : GuiTransform(translation) {
    _m(0, 0) = linear(0, 0);
    _m(0, 1) = linear(0, 1);
    _m(1, 0) = linear(1, 0);
    _m(1, 1) = linear(1, 1);
}

// The angle is in radians; a quarter turn takes (1, 0) to (0, 1).
GuiTransform GuiTransform::fromRotation(double angle) {
    return GuiTransform(axisRotation(2, angle));
}

// Only four elements are set, so the rest must be zero from the default Matrix. Here w is distance
// + x, or distance - x when not positive: with distance 100 and positive, (100, 50) has w = 200
// and maps to (50, 25).
GuiTransform GuiTransform::fromPerspectiveX(bool positive, double distance) {
    Matrix m;
    m(0, 0) = distance;
    m(1, 1) = distance;
    m(2, 0) = positive ? 1.0 : -1.0;
    m(2, 2) = distance;
    return GuiTransform(m);
}

// The offset is in parent units: on a transform scaling by 2, dx = 10 moves the result by 10,
// where preTranslate moves it by 20.
void GuiTransform::postTranslate(double dx, double dy) {
    *this = fromTranslation(Vec(dx, dy)) * *this;
}

void GuiTransform::preTranslate(double dx, double dy) {
    *this = *this * fromTranslation(Vec(dx, dy));
}

void GuiTransform::postRotate(double angle) {
    *this = fromRotation(angle) * *this;
}

void GuiTransform::preRotate(double angle) {
    *this = *this * fromRotation(angle);
}

// Scaling two rows equals multiplying by a diagonal matrix on the left; the translation is scaled
// too.
void GuiTransform::postScale(double sx, double sy) {
    for (int c = 0; c < 3; ++c) {
        _m(0, c) *= sx;
        _m(1, c) *= sy;
    }
}

// Scales columns instead, bottom row included, so the translation stays as it was.
void GuiTransform::preScale(double sx, double sy) {
    for (int r = 0; r < 3; ++r) {
        _m(r, 0) *= sx;
        _m(r, 1) *= sy;
    }
}

void GuiTransform::postPerspectiveX(bool positive, double distance) {
    *this = fromPerspectiveX(positive, distance) * *this;
}

void GuiTransform::prePerspectiveX(bool positive, double distance) {
    *this = *this * fromPerspectiveX(positive, distance);
}

void GuiTransform::postRotate3D(const math::GenVec<double, 3>& position, double angleX,
                                double angleY, double depth) {
    *this = GuiTransform(planeInDepth(position, angleX, angleY, depth)) * *this;
}

void GuiTransform::preRotate3D(const math::GenVec<double, 3>& position, double angleX,
                               double angleY, double depth) {
    *this = *this * GuiTransform(planeInDepth(position, angleX, angleY, depth));
}

// The adjugate divided by its corner element, which is 1 afterwards. A degenerate transform
// is divided by 1 rather than by zero.
GuiTransform GuiTransform::inverse() const {
    // Dividing by the determinant is unnecessary, since a common factor cancels in the projective
    // divide. For scale 2 with translation (10, 0) the adjugate has diagonal 2, 2, 4 and -20 as x
    // offset, which normalizes to scale 0.5 and offset -5.
    const Matrix& m = _m;
    Matrix invTrans;
    invTrans(0, 0) = m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1);
    invTrans(0, 1) = m(0, 2) * m(2, 1) - m(0, 1) * m(2, 2);
    invTrans(0, 2) = m(0, 1) * m(1, 2) - m(0, 2) * m(1, 1);
    invTrans(1, 0) = m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2);
    invTrans(1, 1) = m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0);
    invTrans(1, 2) = m(0, 2) * m(1, 0) - m(0, 0) * m(1, 2);
    invTrans(2, 0) = m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0);
    invTrans(2, 1) = m(0, 1) * m(2, 0) - m(0, 0) * m(2, 1);
    invTrans(2, 2) = m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
    if (isZero(invTrans(2, 2))) {
        LUMO_FAIL("!math::isZero(invTrans(2, 2))");
    }
    // Copied before the loop, which overwrites the corner itself. A tiny nonzero corner is
    // reported above yet still used as divisor.
    const double divisor = invTrans(2, 2) == 0.0 ? 1.0 : invTrans(2, 2);
    for (double& element : invTrans.m) {
        element /= divisor;
    }
    return GuiTransform(invTrans);
}

GuiTransform::Vec GuiTransform::map(const Vec& p) const {
    const double w = _m(2, 0) * p.x + _m(2, 1) * p.y + _m(2, 2);
    if (isZero(w)) {
        LUMO_FAIL("false");
        return p;
    }
    const double r = 1.0 / w;
    return Vec((_m(0, 0) * p.x + _m(0, 1) * p.y + _m(0, 2)) * r,
               (_m(1, 0) * p.x + _m(1, 1) * p.y + _m(1, 2)) * r);
}

// Column lengths, so rotation does not affect them and mirroring is lost: a quarter turn after
// scaling by (2, 3) still gives (2, 3).
GuiTransform::Vec GuiTransform::scale() const {
    return Vec(std::sqrt(_m(0, 0) * _m(0, 0) + _m(1, 0) * _m(1, 0)),
               std::sqrt(_m(0, 1) * _m(0, 1) + _m(1, 1) * _m(1, 1)));
}

void GuiTransform::setTranslation(double x, double y) {
    _m(0, 2) = x;
    _m(1, 2) = y;
}

GuiTransform::Linear GuiTransform::linearPart() const {
    Linear linear;
    linear(0, 0) = _m(0, 0);
    linear(0, 1) = _m(0, 1);
    linear(1, 0) = _m(1, 0);
    linear(1, 1) = _m(1, 1);
    return linear;
}

// Compares exactly, so even a tiny term counts, and the negated form makes NaN count as
// projective.
bool GuiTransform::isProjective() const {
    return !(_m(2, 0) == 0.0) || !(_m(2, 1) == 0.0);
}

bool GuiTransform::isIdentity() const {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const double expected = r == c ? 1.0 : 0.0;
            // Written as a negated less-than so that a NaN element fails the test.
            if (!(std::fabs(_m(r, c) - expected) < kTolerance)) {
                return false;
            }
        }
    }
    return true;
}

// Applies `b` first, then `a`, because points are columns.
GuiTransform operator*(const GuiTransform& a, const GuiTransform& b) {
    return GuiTransform(a.matrix() * b.matrix());
}

}  // namespace lumo::gui
