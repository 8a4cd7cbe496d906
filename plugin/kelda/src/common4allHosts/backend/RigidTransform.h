#pragma once
// The rigid transform of the alignment: a rotation about a centre followed by a translation,
// p' = R(angle) (p - c) + c + t, with its cosine and sine kept beside the angle. Pixel (i, j)
// has its centre at (i, j); y grows downwards, so a positive angle turns clockwise on screen.

#include <cstdint>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

struct RigidTransform {
    double tx = 0;
    double ty = 0;
    double cx = 0;
    double cy = 0;
    double angle = 0;
    double cos = 1;
    double sin = 0;

    static RigidTransform identity() { return RigidTransform(); }
    static RigidTransform make(double tx, double ty, double cx, double cy, double angle);
    // The centre is the middle of the rectangle's pixel centres.
    static RigidTransform aboutImageCentre(const lbRect& rect, double tx, double ty, double angle);

    RigidTransform inverse() const;
    // B first, then A: centre B.c, angle A.angle + B.angle, t = A.t + R_A (B.t - d) + d with
    // d = A.c - B.c.
    static RigidTransform then(const RigidTransform& a, const RigidTransform& b);

    bool isIdentity() const;
    bool isFinite() const;

    double offsetX() const { return (1 - cos) * cx + sin * cy + tx; }
    double offsetY() const { return (1 - cos) * cy - sin * cx + ty; }
    void map(double x, double y, double& outX, double& outY) const {
        outX = x * cos - y * sin + offsetX();
        outY = x * sin + y * cos + offsetY();
    }

    // The integer bounds of the rectangle's pixel centres under the transform: the smallest
    // holding them and the largest held by them (which may be empty or inverted).
    lbRect outerBounds(const lbRect& rect) const;
    lbRect innerBounds(const lbRect& rect) const;
};

using AlignmentTransform = RigidTransform;

}  // namespace lumo::kelda
