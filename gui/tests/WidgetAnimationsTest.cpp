/*
 * Checks the widget animations mostly as plain functions: two WidgetStates and an elapsed time go
 * in, and the state in between comes out. The expected numbers follow from a widget 40 or 10 wide,
 * 20 high, moved by 0 or 100 along x. One test runs an animation on a real Widget, because a
 * following animation reads its starting velocity from there. That test needs an application set
 * before the widget is made and released after it is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gui/LinearAccelerationAnimation.h"
#include "gui/ScaleAnimation.h"
#include "gui/TurnAnimations.h"
#include "gui/Widget.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/TestApplication.h"

namespace widget_animations_test {

using lumo::gui::GuiTransform;
using lumo::gui::LinearAccelerationAnimation;
using lumo::gui::WidgetState;
using Vec = GuiTransform::Vec;

// The height is fixed at 20, which puts the centre of a 40 wide state at (20, 10) from its origin.
WidgetState state(double x, double width, bool visible) {
    WidgetState s;
    s.transform = GuiTransform::fromTranslation(Vec(x, 0));
    s.size = Vec(width, 20);
    s.visible = visible;
    return s;
}

TEST(ScaleAnimationTest, ShrinksTheOldStateToNothingAboutTheCentreThenGrowsTheNewOne) {
    lumo::gui::ScaleAnimation scale;
    // The times below are fractions of this 0.5 s: 0.25 is the turning point where the scale
    // reaches 0.
    EXPECT_DOUBLE_EQ(scale.duration(3.0), 0.5);
    const WidgetState from = state(0, 40, true), to = state(100, 40, true);
    const WidgetState half = scale.stateAt(from, to, 0.25);
    EXPECT_DOUBLE_EQ(half.transform.scale().x, 0.0);
    // A quarter of the way: the old placement at half its size, centred on (20, 10).
    const WidgetState quarter = scale.stateAt(from, to, 0.125);
    EXPECT_EQ(quarter.transform.map(Vec(0, 0)), Vec(10, 5));
    EXPECT_EQ(quarter.transform.map(Vec(40, 20)), Vec(30, 15));
    // Halfway through the growing half: the new placement at half size about its centre (120, 10),
    // so its left edge is at 120 - 10 = 110.
    const WidgetState late = scale.stateAt(from, to, 0.375);
    EXPECT_EQ(late.transform.map(Vec(0, 0)), Vec(110, 5));
    // Appearing and disappearing fade and stay visible throughout.
    const WidgetState appearing = scale.stateAt(state(0, 40, false), to, 0.1);
    EXPECT_TRUE(appearing.visible);
    EXPECT_FLOAT_EQ(appearing.color[3], 0.2f);
    const WidgetState leaving = scale.stateAt(from, state(0, 40, false), 0.1);
    EXPECT_TRUE(leaving.visible);
    EXPECT_FLOAT_EQ(leaving.color[3], 0.8f);
}

TEST(LinearAccelerationAnimationTest, FromRestItIsHalfwayAtHalfTimeAndArrivesAtRest) {
    const LinearAccelerationAnimation ease(2.0);
    const WidgetState from = state(0, 10, true), to = state(100, 30, true);
    const WidgetState mid = ease.stateAt(from, to, 1.0);
    EXPECT_NEAR(mid.transform.translation().x, 50.0, 1e-9);
    EXPECT_NEAR(mid.size.x, 20.0, 1e-9);
    EXPECT_NEAR(ease.stateAt(from, to, 2.0).transform.translation().x, 100.0, 1e-9);
    EXPECT_NEAR(ease.velocityAt(from, to, 2.0).transform[2], 0.0, 1e-9);
    // The mean speed is 100 / 2 s = 50. With an acceleration that changes linearly and rest at
    // both ends, the peak at half time is 1.5 times the mean, 75. Element 2 of the velocity's
    // transform is the x translation.
    EXPECT_NEAR(ease.velocityAt(from, to, 1.0).transform[2], 75.0, 1e-9);
}

TEST(LinearAccelerationAnimationTest, AnInitialVelocityIsKeptAtTheStartAndGoneAtTheEnd) {
    const WidgetState from = state(0, 10, true), to = state(100, 10, true);
    // The duration is 1 s, and the factor 2.0 applies to the mean velocity of 100 per second,
    // which gives 200.
    const LinearAccelerationAnimation pushed(from, to, 1.0, 2.0);
    EXPECT_DOUBLE_EQ(pushed.initialVelocity().transform[2], 200.0);
    EXPECT_NEAR(pushed.velocityAt(from, to, 0.0).transform[2], 200.0, 1e-9);
    EXPECT_NEAR(pushed.velocityAt(from, to, 1.0).transform[2], 0.0, 1e-9);
    EXPECT_NEAR(pushed.stateAt(from, to, 1.0).transform.translation().x, 100.0, 1e-9);
    // Faster than from rest early on.
    EXPECT_GT(pushed.stateAt(from, to, 0.1).transform.translation().x,
              LinearAccelerationAnimation(1.0).stateAt(from, to, 0.1).transform.translation().x);
}

TEST(LinearAccelerationAnimationTest, ANewTargetTakesOverTheVelocityOfTheRunningAnimation) {
    lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
    {
        lumo::gui::testing::FakeViewport viewport;
        lumo::gui::Widget w(&viewport);
        // A widget with no animation running hands over no velocity.
        EXPECT_DOUBLE_EQ(LinearAccelerationAnimation(w, 1.0).initialVelocity().transform[2], 0.0);
        w.setTransform(GuiTransform::fromTranslation(Vec(100, 0)),
                       new LinearAccelerationAnimation(2.0));
        w.advanceAnimations(1.0);
        // The widget is halfway through its 2 s move, where the speed peaks at 75; the new
        // animation reads it from the widget when constructed.
        const LinearAccelerationAnimation next(w, 1.0);
        EXPECT_NEAR(next.initialVelocity().transform[2], 75.0, 1e-9);
        // A clone has to carry the velocity too, or an animation started from a copy would begin
        // with a jolt.
        std::unique_ptr<lumo::gui::WidgetAnimation> copy(next.clone());
        EXPECT_NEAR(
            static_cast<LinearAccelerationAnimation*>(copy.get())->initialVelocity().transform[2],
            75.0, 1e-9);
    }
    lumo::gui::releaseApplication();
}

TEST(TurnAnimationTest, TurningIntoViewShowsNothingInTheFirstHalfOfTheCentreTurn) {
    const lumo::gui::TurnCenterAnimation turn(1.0);
    const WidgetState hidden = state(0, 40, false), shown = state(0, 40, true);
    EXPECT_FALSE(turn.stateAt(hidden, shown, 0.25).visible);
    const WidgetState late = turn.stateAt(hidden, shown, 0.75);
    EXPECT_TRUE(late.visible);
    // The width at 0.75 is 40 * 0.75 = 30, and turning away mirrors it: 40 * (1 - 0.25) = 30 at
    // 0.25.
    EXPECT_DOUBLE_EQ(late.size.x, 30.0);
    EXPECT_TRUE(late.transform.isProjective());
    // The colour comes from grey: halfway through the second half sin(pi/4) of the target.
    EXPECT_NEAR(late.color[0], 0.5 + std::sin(M_PI / 4) * 0.5, 1e-6);
    // Turning away: visible and narrowing in the first half, the hidden target after it.
    const WidgetState away = turn.stateAt(shown, hidden, 0.25);
    EXPECT_TRUE(away.visible);
    EXPECT_DOUBLE_EQ(away.size.x, 30.0);
    EXPECT_FALSE(turn.stateAt(shown, hidden, 0.6).visible);
}

TEST(TurnAnimationTest, TheCubeTurnStaysVisibleAndSwingsInFromTheRightEdge) {
    const lumo::gui::TurnCubeAnimation cube(1.0);
    const WidgetState hidden = state(0, 40, false), shown = state(0, 40, true);
    for (double t : {0.1, 0.5, 0.9}) {
        EXPECT_TRUE(cube.stateAt(hidden, shown, t).visible) << t;
        EXPECT_TRUE(cube.stateAt(shown, hidden, t).visible) << t;
    }
    // At a quarter of the turn the incoming side is 40 * 0.25 = 10 wide and starts at 40 - 10 =
    // 30. The outgoing side takes the remaining 30, so the two together fill the full width.
    const WidgetState in = cube.stateAt(hidden, shown, 0.25);
    EXPECT_DOUBLE_EQ(in.size.x, 10.0);
    // Its top-left corner starts near the right edge.
    EXPECT_NEAR(in.transform.map(Vec(0, 10)).x, 30.0, 1e-9);
    EXPECT_DOUBLE_EQ(cube.stateAt(shown, hidden, 0.25).size.x, 30.0);
}

}  // namespace widget_animations_test
