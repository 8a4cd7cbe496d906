/*
 * Tests the blending of two widget states over the course of an animation. Each test sets up a
 * start and an end state, asks stateAt() for a moment in between and checks transform, size or
 * alpha. The time passed to stateAt() is in the unit of the duration given to the constructor, not
 * a fraction of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gui/LinearFadeAnimation.h"

namespace linear_fade_animation_test {

using lumo::gui::GuiTransform;
using lumo::gui::LinearFadeAnimation;
using lumo::gui::SmoothFadeAnimation;
using lumo::gui::WidgetState;
using Vec = GuiTransform::Vec;

constexpr double kPi = 3.14159265358979323846;

// Averaging the matrix elements of 0 and 90 degrees would give columns of (0.5, 0.5), a scale of
// about 0.71. Expecting 1 requires the angle itself to be interpolated.
TEST(LinearFadeAnimationTest, ARotationKeepsItsScaleAndItsFixedPoint) {
    WidgetState from, to;
    // A quarter turn about (10, 20): both transforms map that point to itself.
    to.transform = GuiTransform::fromTranslation(Vec(10, 20)) *
                   GuiTransform::fromRotation(kPi / 2) *
                   GuiTransform::fromTranslation(Vec(-10, -20));
    const LinearFadeAnimation fade(1.0);
    const WidgetState half = fade.stateAt(from, to, 0.5);
    const Vec scale = half.transform.scale();
    EXPECT_NEAR(scale.x, 1.0, 1e-12);
    EXPECT_NEAR(scale.y, 1.0, 1e-12);
    const Vec fixed = half.transform.map(Vec(10, 20));
    EXPECT_NEAR(fixed.x, 10.0, 1e-9);
    EXPECT_NEAR(fixed.y, 20.0, 1e-9);
}

TEST(LinearFadeAnimationTest, APureMoveIsInterpolatedElementByElement) {
    WidgetState from, to;
    from.transform = GuiTransform::fromTranslation(Vec(0, 10));
    to.transform = GuiTransform::fromTranslation(Vec(40, 30));
    from.size = Vec(10, 10);
    to.size = Vec(30, 50);
    // Time 0.5 of a duration of 2.0 is one quarter of the way: x goes from 0 to 40 and reaches 10,
    // and the height goes from 10 to 50 and reaches 20.
    const WidgetState s = LinearFadeAnimation(2.0).stateAt(from, to, 0.5);
    EXPECT_EQ(s.transform.translation(), Vec(10, 15));
    EXPECT_EQ(s.transform.scale(), Vec(1, 1));
    EXPECT_EQ(s.size, Vec(15, 20));
}

// A hidden end counts as alpha 0, whatever its colour says: 0 to 0.8 gives 0.2 after a quarter,
// and 1 to 0 gives 0.75. The state in between is visible even when the widget is being hidden.
TEST(LinearFadeAnimationTest, ShowingAndHidingFadeTheAlphaWhileVisible) {
    struct Case {
        bool fromVisible, toVisible;
        float fromAlpha, toAlpha, alphaAtQuarter;
    };
    for (const Case& c : {Case{false, true, 1.0f, 0.8f, 0.2f}, Case{true, false, 1.0f, 1.0f, 0.75f},
                          Case{true, true, 1.0f, 0.0f, 0.75f}}) {
        WidgetState from, to;
        from.visible = c.fromVisible;
        to.visible = c.toVisible;
        from.color[3] = c.fromAlpha;
        to.color[3] = c.toAlpha;
        const WidgetState s = LinearFadeAnimation(1.0).stateAt(from, to, 0.25);
        EXPECT_TRUE(s.visible);
        EXPECT_FLOAT_EQ(s.color[3], c.alphaAtQuarter) << c.fromVisible << c.toVisible;
    }
}

TEST(LinearFadeAnimationTest, TheSmoothFadeEasesBothEndsAndMeetsTheLinearOneHalfWay) {
    WidgetState from, to;
    to.size = Vec(100, 0);
    const SmoothFadeAnimation smooth(1.0);
    const LinearFadeAnimation linear(1.0);
    EXPECT_DOUBLE_EQ(smooth.stateAt(from, to, 0.5).size.x, 50.0);
    EXPECT_LT(smooth.stateAt(from, to, 0.1).size.x, linear.stateAt(from, to, 0.1).size.x);
    EXPECT_GT(smooth.stateAt(from, to, 0.9).size.x, linear.stateAt(from, to, 0.9).size.x);
    // clone() hands over ownership. The copy is compared at 0.1, where the two curves differ; at
    // 0.5 a linear copy would pass as well.
    std::unique_ptr<lumo::gui::WidgetAnimation> copy(smooth.clone());
    EXPECT_DOUBLE_EQ(copy->stateAt(from, to, 0.1).size.x, smooth.stateAt(from, to, 0.1).size.x);
    EXPECT_DOUBLE_EQ(copy->duration(0), 1.0);
}

}  // namespace linear_fade_animation_test
