/*
 * Checks how GuiTransform maps points, composes, inverts and answers queries, and how GUI events
 * carry their positions through it. Results free of rounding are compared exactly, the others
 * through `expectNear`. Degenerate input is expected to log an assertion and still return a
 * defined value, which LogCapture makes visible.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/Event.h"
#include "gui/GuiTransform.h"

namespace gui_transform_test {

using lumo::gui::GuiTransform;
using Vec = GuiTransform::Vec;

// The tolerance is absolute, which suits the small coordinates used here.
void expectNear(const Vec& a, const Vec& b) {
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
}

TEST(GuiTransformTest, PlainTransformsMapExactly) {
    const Vec p(3.25, -7.5);
    EXPECT_EQ(GuiTransform().map(p), p);
    EXPECT_EQ(GuiTransform::fromRotation(0).map(p), p);
    EXPECT_EQ(GuiTransform::fromTranslation(Vec(1, 2)).map(p), Vec(4.25, -5.5));
    // M_PI / 2 is itself rounded, so the cosine is not exactly 0 and an exact comparison would
    // fail.
    expectNear(GuiTransform::fromRotation(M_PI / 2).map(Vec(1, 0)), Vec(0, 1));
}

TEST(GuiTransformTest, PostStepsActAfterAndPreStepsBefore) {
    // Rotation and uneven scale make the order matter; with an identity base, post and pre steps
    // would give the same result.
    GuiTransform base = GuiTransform::fromRotation(0.3);
    base.postScale(2, 3);
    const Vec p(1.5, -2);
    GuiTransform post = base;
    post.postTranslate(5, 6);
    expectNear(post.map(p), base.map(p) + Vec(5, 6));
    GuiTransform pre = base;
    pre.preTranslate(5, 6);
    expectNear(pre.map(p), base.map(p + Vec(5, 6)));

    GuiTransform moved = GuiTransform::fromTranslation(Vec(1, 2));
    GuiTransform postScaled = moved;
    postScaled.postScale(2);
    // The scale acts on the finished translation, so (1, 2) becomes (2, 4); as a pre step it
    // leaves the translation alone and shows only on the diagonal.
    EXPECT_EQ(postScaled.translation(), Vec(2, 4));
    GuiTransform preScaled = moved;
    preScaled.preScale(2);
    EXPECT_EQ(preScaled.translation(), Vec(1, 2));
    EXPECT_EQ(preScaled(0, 0), 2);
    EXPECT_EQ(preScaled(1, 1), 2);
}

TEST(GuiTransformTest, InverseUndoesAndDegenerateInverseStaysFinite) {
    GuiTransform t = GuiTransform::fromTranslation(Vec(4, -3)).inverse();
    EXPECT_EQ(t.translation(), Vec(-4, 3));
    EXPECT_EQ(t(2, 2), 1);

    GuiTransform any = GuiTransform::fromRotation(0.7);
    any.postScale(2, 0.5);
    any.postTranslate(10, 20);
    // Makes the matrix projective, so the round trip also has to undo the division by the third
    // coordinate.
    any.postPerspectiveX(true, 50);
    expectNear(any.inverseMap(any.map(Vec(3, 4))), Vec(3, 4));

    LogCapture log;
    // The extra parentheses are needed: without them the line would declare a function.
    GuiTransform zero((GuiTransform::Matrix()));
    GuiTransform inverse = zero.inverse();
    EXPECT_EQ(log.count("!math::isZero(invTrans(2, 2))"), 1);
    for (double element : inverse.matrix().m) {
        EXPECT_EQ(element, 0);
    }
}

TEST(GuiTransformTest, PerspectiveShrinksTowardsTheOriginAndVanishingPointsStay) {
    GuiTransform p = GuiTransform::fromPerspectiveX(true, 10);
    EXPECT_TRUE(p.isProjective());
    expectNear(p.map(Vec(0, 5)), Vec(0, 5));
    // The divisor is 1 + x / 10, here 1.5, so 5 shrinks to 10 / 3. On x = 0 it is 1 and the point
    // stays.
    expectNear(p.map(Vec(5, 0)), Vec(10 * 5 / 15.0, 0));
    LogCapture log;
    // At x = -10 the divisor is 0; the point comes back unchanged and one critical assertion is
    // logged.
    EXPECT_EQ(p.map(Vec(-10, 3)), Vec(-10, 3));
    EXPECT_EQ(log.count("assertion failed", lumo::debug::CRITICAL), 1);
}

TEST(GuiTransformTest, QueriesOfTheLinearPart) {
    GuiTransform t = GuiTransform::fromRotation(1.1);
    expectNear(t.scale(), Vec(1, 1));
    t.postTranslate(1, 1);
    t.postScale(2, 3);
    EXPECT_FALSE(t.isProjective());
    EXPECT_FALSE(t.isIdentity());
    EXPECT_TRUE(GuiTransform().isIdentity());
    t.setTranslation(7, 8);
    EXPECT_EQ(t.translation(), Vec(7, 8));
    GuiTransform nan = GuiTransform();
    // A NAN argument has to make the transform count as projective, unlike the affine steps above.
    nan.postRotate3D(lumo::math::GenVec<double, 3>(0.0, 0.0, 0.0), NAN, 0, 1);
    EXPECT_TRUE(nan.isProjective());
}

TEST(GuiEventTest, PositionsFollowTransformsAndPressureIsKept) {
    lumo::gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(3, 4), lumo::gui::ModShift,
                                  lumo::gui::MbLeft, 2, 0.5f);
    EXPECT_EQ(e.pressPosition, e.position);
    lumo::gui::MouseEvent& same = e.transform(GuiTransform());
    EXPECT_EQ(&same, &e);
    EXPECT_EQ(e.position, Vec(3, 4));
    lumo::gui::MouseButtonEvent copy = e;
    // Both the position and the press position move, (3, 4) to (13, 3), while the pressure is left
    // alone.
    copy.transform(GuiTransform::fromTranslation(Vec(10, -1)));
    EXPECT_EQ(copy.position, Vec(13, 3));
    EXPECT_EQ(copy.pressPosition, Vec(13, 3));
    EXPECT_EQ(copy.pressure, 0.5f);
    EXPECT_EQ(lumo::gui::MouseEvent(lumo::math::GenVec<int, 2>(0, 0), 0).pressure, 0.0f);

    lumo::gui::DragEvent drag(nullptr, Vec(1, 1));
    drag.transform(GuiTransform::fromTranslation(Vec(1, 2)));
    EXPECT_EQ(drag.position, Vec(2, 3));
}

}  // namespace gui_transform_test
