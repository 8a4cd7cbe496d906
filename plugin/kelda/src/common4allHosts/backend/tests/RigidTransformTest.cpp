/*
 * Checks rigid transforms by what they do to points: rotation about an image centre, inversion,
 * composition, the identity limits and the bounds of a moved rectangle. Composition is compared
 * with applying two transforms one after the other, which fixes the order: then(a, b) applies b
 * first. The two helpers do this pointwise, since different centres and translations can describe
 * the same map.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plugin/kelda/src/common4allHosts/backend/RigidTransform.h"

using lumo::kelda::RigidTransform;

namespace {

// The twelve points lie on both sides of the origin and far from it, so a small difference in
// angle shows up as a large distance.
void expectMapsClose(const RigidTransform& a, const RigidTransform& b, double tolerance) {
    for (double x : {-50.0, 0.0, 13.0, 999.0}) {
        for (double y : {-7.0, 0.0, 400.0}) {
            double ax, ay, bx, by;
            a.map(x, y, ax, ay);
            b.map(x, y, bx, by);
            EXPECT_NEAR(ax, bx, tolerance) << x << "," << y;
            EXPECT_NEAR(ay, by, tolerance) << x << "," << y;
        }
    }
}

// Applies B, then A, point by point.
void chained(const RigidTransform& a, const RigidTransform& b, double x, double y, double& ox,
             double& oy) {
    double mx, my;
    b.map(x, y, mx, my);
    a.map(mx, my, ox, oy);
}

}  // namespace

// The centre is (4 - 1) / 2 = 1.5, the middle of the pixel positions 0 to 3 and not half the
// width. Seen from there (0, 0) is (-1.5, -1.5), a quarter turn makes it (1.5, -1.5), and adding
// the centre back gives (3, 0).
TEST(RigidTransformTest, CentreAndQuarterTurnOfASmallImage) {
    const RigidTransform t = RigidTransform::aboutImageCentre({0, 0, 4, 4}, 0, 0, M_PI / 2);
    EXPECT_DOUBLE_EQ(t.cx, 1.5);
    EXPECT_DOUBLE_EQ(t.cy, 1.5);
    double x, y;
    t.map(0, 0, x, y);
    EXPECT_NEAR(x, 3, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
}

TEST(RigidTransformTest, InverseAndCompositionAreExactForEveryAngleMix) {
    struct Case {
        double tx, ty, cx, cy, angle;
    };
    // Tiny and ordinary angles on both sides, so that no branch drops a rotation.
    const Case cases[] = {{3.5, -2.25, 500, 375, 0.0},
                          {12, 40, 500, 375, 0.017},
                          {-30, 7, 499.5, 374.5, 2e-6},
                          {0.25, 0.5, 10, 20, -0.009},
                          {35.5, -39.75, 2999.5, 1999.5, 0.0174}};
    // Each case is paired with every case, itself included. The angle 2e-6 still moves a point
    // 5,500 pixels from the centre by about 0.011, far above the tolerance of 1e-9, so treating it
    // as zero would fail.
    for (const Case& ca : cases) {
        for (const Case& cb : cases) {
            const RigidTransform a = RigidTransform::make(ca.tx, ca.ty, ca.cx, ca.cy, ca.angle);
            const RigidTransform b = RigidTransform::make(cb.tx, cb.ty, cb.cx, cb.cy, cb.angle);
            const RigidTransform ab = RigidTransform::then(a, b);
            for (double x : {0.0, 5999.0}) {
                for (double y : {0.0, 3999.0}) {
                    double ex, ey, gx, gy;
                    chained(a, b, x, y, ex, ey);
                    ab.map(x, y, gx, gy);
                    EXPECT_NEAR(gx, ex, 1e-9);
                    EXPECT_NEAR(gy, ey, 1e-9);
                }
            }
            expectMapsClose(RigidTransform::then(a, a.inverse()), RigidTransform::identity(), 1e-9);
        }
    }
}

TEST(RigidTransformTest, PureTranslationAfterARotationIsRotated) {
    // A rotation of 0.01 after a shift of 100 pixels moves the shift by about a pixel; the
    // chained transforms of a bracket depend on keeping it.
    const RigidTransform a = RigidTransform::make(0, 0, 0, 0, 0.01);
    const RigidTransform b = RigidTransform::make(100, 0, 0, 0, 0);
    const RigidTransform ab = RigidTransform::then(a, b);
    // The origin goes to (100, 0) by b and is then turned by a to about (99.995, 1.0). Adding the
    // two translations without the rotation would give ty = 0.
    EXPECT_NEAR(ab.tx, 100 * std::cos(0.01), 1e-12);
    EXPECT_NEAR(ab.ty, 100 * std::sin(0.01), 1e-12);
}

// A shift of 0.001f already counts as movement, while 0.0009 of either sign does not. The angle
// limit is tighter because its effect grows with distance: 1e-5 moves a point 6,000 pixels away by
// 0.06. The centre has no influence when the angle is zero.
TEST(RigidTransformTest, IdentityTestUsesTheStatedLimits) {
    EXPECT_FALSE(RigidTransform::make(double(0.001f), 0, 0, 0, 0).isIdentity());
    EXPECT_TRUE(RigidTransform::make(0.0009, -0.0009, 5, 5, 0).isIdentity());
    EXPECT_FALSE(RigidTransform::make(0, 0, 0, 0, 1e-5).isIdentity());
    EXPECT_FALSE(RigidTransform::make(NAN, 0, 0, 0, 0).isFinite());
}

TEST(RigidTransformTest, BoundsOfARectangle) {
    const lbRect square{0, 0, 100, 100};
    const lbRect same = RigidTransform::identity().innerBounds(square);
    EXPECT_EQ(same.x, 0);
    EXPECT_EQ(same.width, 100);
    EXPECT_EQ(same.height, 100);
    // The corners lie about 50 pixels from the centre on each axis, so 0.01 moves them by about
    // half a pixel. The inner bounds round that inwards to 1 and the outer bounds outwards to -1.
    const RigidTransform turn = RigidTransform::aboutImageCentre(square, 0, 0, 0.01);
    const lbRect inner = turn.innerBounds(square);
    const lbRect outer = turn.outerBounds(square);
    EXPECT_GE(inner.x, 1);
    EXPECT_GE(inner.y, 1);
    EXPECT_LE(inner.x + inner.width, 99);
    EXPECT_LE(inner.y + inner.height, 99);
    EXPECT_LE(outer.x, -1);
    EXPECT_GE(outer.x + outer.width, 101);
    // A shift by 10.5 touches half a pixel more at each end, so the outer bounds run from 10 to
    // 110, which is 101 pixels.
    const lbRect shifted = RigidTransform::make(10.5, -3, 0, 0, 0).outerBounds(square);
    EXPECT_EQ(shifted.x, 10);
    EXPECT_EQ(shifted.y, -3);
    EXPECT_EQ(shifted.width, 101);
}
