#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "common/libs/stdlib/util/undo/ICommand.h"
#include "gui/testing/RecordingCanvas.h"
#include "plugin/common/gui/overlay/ArrowViews.h"
#include "plugin/common/gui/overlay/BoundaryShapeViews.h"
#include "plugin/common/gui/overlay/GradientLineView.h"
#include "plugin/common/gui/overlay/KnobViews.h"
#include "plugin/common/gui/overlay/MouseClickPositionViews.h"
#include "plugin/common/gui/overlay/MovingRectViews.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/RadiusViews.h"
#include "plugin/common/gui/overlay/RotatableLineView.h"
#include "plugin/common/gui/overlay/RotatorView.h"
#include "plugin/common/gui/overlay/directional_vector_view.h"
#include "plugin/common/gui/overlay/mouse_click_view.h"
#include "plugin/common/gui/overlay/rect_edge_scale_view.h"
#include "plugin/common/gui/overlay/scale_rect_view.h"
#include "plugin/common/gui/overlay/selectable_view.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace view_drag_test {

using namespace lumo::plugin_common;
using namespace overlay_test_kit;
constexpr double kDeg = kPi / 180.0;

// Press, drags and release of one gesture; every gesture must be one closed change.
template <class V>
void gesture(V& view, const Vec& from, const std::vector<Vec>& to) {
    view.onMouseDown(press(from.x, from.y));
    for (const Vec& p : to) {
        view.onMouseDrag(drag(p.x, p.y));
    }
    const Vec last = to.empty() ? from : to.back();
    view.onMouseUp(press(last.x, last.y));
}

TEST(ViewDragTest, AKnobFollowsThePointerAtItsGrabDistanceAndResetsOnADoublePress) {
    P2 centre = point(100, 100);
    centre->SetDefaultPercentage(Vecf(0.5f, 0.5f));
    Brackets<2> b(centre);
    CenterKnobView knob(centre);
    gesture(knob, Vec(105, 103), {Vec(200, 150), Vec(255, 203)});
    EXPECT_EQ(centre->GetAbsoluteValue(), Vecf(250, 200));
    // The parameter's limits hold the knob inside the image.
    gesture(knob, Vec(250, 200), {Vec(900, -50)});
    EXPECT_EQ(centre->GetAbsoluteValue(), Vecf(600, 0));
    knob.onMouseDown(press(600, 0, 2));
    EXPECT_EQ(centre->GetAbsoluteValue(), Vecf(300, 200));
    EXPECT_EQ(b.starts, 3);
    EXPECT_EQ(b.finishes, 3);
    // Secondary presses and disabled knobs start nothing.
    knob.onMouseDown(press(300, 200, 1, 2));
    knob.disable();
    knob.onMouseDown(press(300, 200));
    EXPECT_EQ(b.starts, 3);
}

TEST(ViewDragTest, AnEllipseKeepsItsAxisRatioAndAZeroRadiusStaysANumber) {
    P2 radii = pair(100, 50, 600, 400);
    Brackets<2> b(radii);
    BoundaryShapeView ellipse(radii, point(300, 200), scalar(0, 0, 1), rotation(0));
    ellipse.setActive(true);
    gesture(ellipse, Vec(400, 200), {Vec(500, 200)});
    EXPECT_FLOAT_EQ(radii->GetAbsoluteValue().x, 200);
    EXPECT_FLOAT_EQ(radii->GetAbsoluteValue().y, 100);
    EXPECT_EQ(b.starts, 1);
    EXPECT_EQ(b.finishes, 1);
    // A limit that clamps x scales y with it.
    radii->LimitAbsoluteValueRange(Vecf(0, 0), Vecf(300, 400));
    gesture(ellipse, Vec(500, 200), {Vec(700, 200)});
    EXPECT_FLOAT_EQ(radii->GetAbsoluteValue().x, 300);
    EXPECT_FLOAT_EQ(radii->GetAbsoluteValue().y, 150);

    // Radii with a zero component have no ratio: dragging must not write NaN.
    for (const Vecf& start : {Vecf(0, 50), Vecf(100, 0)}) {
        P2 flat = pair(start.x, start.y, 600, 400);
        BoundaryShapeView view(flat, point(300, 200), scalar(0, 0, 1), rotation(0));
        view.setActive(true);
        view.onMouseDown(press(300 + start.x, 200 - start.y));
        view.onMouseDrag(drag(360, 280));
        view.onMouseUp(press(360, 280));
        EXPECT_FALSE(std::isnan(flat->GetAbsoluteValue().x));
        EXPECT_FALSE(std::isnan(flat->GetAbsoluteValue().y));
        // Without a ratio to keep, the radii are taken as given.
        flat->SetAbsoluteValue(start);
        view.setRadiiKeepingRatio(Vec(40, 30));
        EXPECT_EQ(flat->GetAbsoluteValue(), Vecf(40, 30));
    }
}

TEST(ViewDragTest, LinesStopAtTheCentreAndSnapToTheAxes) {
    P1 distance = scalar(50, 0, 400);
    distance->SetDefaultPercentage(0.25f);
    GradientLineView line(point(300, 200), distance, rotation(0));
    line.setActive(true);
    gesture(line, Vec(10, 252), {Vec(10, 300)});
    EXPECT_FLOAT_EQ(distance->GetAbsoluteValue(), 98);
    gesture(line, Vec(10, 298), {Vec(10, 100)});
    EXPECT_FLOAT_EQ(distance->GetAbsoluteValue(), 0);
    line.onMouseDown(press(10, 200, 2));
    EXPECT_FLOAT_EQ(distance->GetAbsoluteValue(), 100);

    // A line grabbed on its far half does not jump at the first step, and settles on the axis
    // within 2 degrees and 7 pixels.
    P1 angle = rotation(0.1f);
    RotatableDashedLineView dashed(point(300, 200), angle);
    dashed.setActive(true);
    const double r = 0.1 * kTwoPi;
    const Vec farHalf(300 - 100 * std::cos(r), 200 - 100 * std::sin(r) + 3);
    dashed.onMouseDown(press(farHalf.x, farHalf.y));
    dashed.onMouseDrag(drag(farHalf.x, farHalf.y));
    EXPECT_NEAR(angle->GetPercentage(), 0.1f, 1e-4);
    const double near = 1.5 * kDeg;
    dashed.onMouseDrag(drag(300 - 100 * std::cos(near), 200 - 100 * std::sin(near) + 3));
    EXPECT_EQ(angle->GetPercentage(), 0.0f);
    dashed.onMouseDrag(drag(300 - 100 * std::cos(4 * kDeg), 200 - 100 * std::sin(4 * kDeg) + 3));
    EXPECT_GT(angle->GetPercentage() * 360.0, 2.5);
    EXPECT_LT(angle->GetPercentage() * 360.0, 5.0);
    dashed.onMouseUp(press(0, 0));
}

TEST(ViewDragTest, RadiusHandlesChangeOneAxisAndMirrorAcrossTheCentre) {
    P2 radii = pair(50, 20, 600, 400);
    radii->SetDefaultPercentage(Vecf(0.1f, 0.1f));
    RadiusXYRoundView handles(point(300, 200), radii, rotation(0));
    handles.setActive(true);
    gesture(handles, Vec(350, 200), {Vec(380, 260)});
    EXPECT_EQ(radii->GetAbsoluteValue(), Vecf(80, 20));
    gesture(handles, Vec(300, 220), {Vec(300, 150)});
    EXPECT_EQ(radii->GetAbsoluteValue(), Vecf(80, 50));
    handles.onMouseDown(press(380, 200, 2));
    EXPECT_EQ(radii->GetAbsoluteValue(), Vecf(60, 40));
}

TEST(ViewDragTest, ClickToRotateFollowsThePointersDirection) {
    P1 angle = rotation(0);
    ClickToRotateView view(point(300, 200), pair(100, 100, 600, 400), angle);
    view.setActive(true);
    view.onMouseDown(press(500, 200));
    view.onMouseDrag(drag(300, 260));
    EXPECT_NEAR(angle->GetPercentage(), 0.25f, 1e-6);
    view.onMouseDrag(drag(100, 200));
    view.onMouseDrag(drag(300, 100));
    view.onMouseDrag(drag(450, 200));
    EXPECT_NEAR(std::fmod(angle->GetPercentage() + 0.5f, 1.0f) - 0.5f, 0.0f, 1e-6);
    view.onMouseUp(press(450, 200));
}

TEST(ViewDragTest, RotatorsTurnAcrossTheSeamUpToOneFullTurnAndSnapToTheirStart) {
    P1 turn = scalar(0, -1, 1);
    turn->SetPercentage(0.5f);
    Brackets<1> b(turn);
    RotatorView rotator(point(300, 200), pair(80, 80, 600, 400), pair(100, 100, 600, 400), turn,
                        scalar(0, 0, 1), rotation(0));
    rotator.setActive(true);
    const auto theta = [&] { return rotator.theta(); };
    const auto at = [](double a) { return Vec(300 + 100 * std::cos(a), 200 + 100 * std::sin(a)); };
    const Vec start = at(0);
    rotator.onMouseDown(press(start.x + 2, start.y + 1));
    // Pressing off-centre on the knob does not move it.
    rotator.onMouseDrag(drag(start.x + 2, start.y + 1));
    EXPECT_NEAR(theta(), 0.0, 1e-6);
    // Upwards on the screen, across the 0 / 2 pi seam of the ellipse angle: a small negative
    // turn, not almost a whole one.
    const Vec up = at(-20 * kDeg);
    rotator.onMouseDrag(drag(up.x + 2, up.y + 1));
    EXPECT_NEAR(theta(), -20 * kDeg, 0.05);
    // Within 2 degrees of the start it snaps back onto it.
    const Vec back = at(-1 * kDeg);
    rotator.onMouseDrag(drag(back.x + 2, back.y + 1));
    EXPECT_DOUBLE_EQ(theta(), 0.0);
    // More than a full turn stops at the range end.
    for (int step = 1; step <= 60; ++step) {
        const Vec p = at(step * 10 * kDeg);
        rotator.onMouseDrag(drag(p.x + 2, p.y + 1));
    }
    EXPECT_NEAR(theta(), kTwoPi, 1e-5);
    rotator.onMouseUp(press(0, 0));
    EXPECT_EQ(b.starts, 1);
    EXPECT_EQ(b.finishes, 1);

    // Knob radii of 0 leave the angle undefined: drags change nothing.
    P1 still = scalar(0, -1, 1);
    still->SetPercentage(0.5f);
    RotatorView flat(point(300, 200), pair(0, 0, 600, 400), pair(0, 0, 600, 400), still,
                     scalar(0, 0, 1), rotation(0));
    flat.setActive(true);
    gesture(flat, Vec(300, 200), {Vec(300, 300), Vec(200, 200)});
    EXPECT_FLOAT_EQ(still->GetPercentage(), 0.5f);
}

TEST(ViewDragTest, VectorsTurnAndStretchAndKeepTheSideOfTheSeamTheyCameFrom) {
    P1 angle = scalar(0, 0, 1), length = scalar(100, 0, 250);
    angle->SetDefaultPercentage(0.25f);
    length->SetDefaultPercentage(0.2f);
    Brackets<1> ba(angle), bl(length);
    DirectionalGrabknobView knob(point(300, 200), angle, length);
    knob.setActive(true);
    // Off-centre on the tip (400, 200); the tip keeps its offset to the pointer.
    knob.onMouseDown(press(402, 203));
    knob.onMouseDrag(drag(302, 103));
    EXPECT_NEAR(angle->GetPercentage(), 0.25f, 1e-6);
    EXPECT_NEAR(length->GetAbsoluteValue(), 100, 1e-3);
    // 1 degree below the right horizon, 5 pixels off the ray at 300: snapped onto the full turn,
    // which the angle writes as 0.
    const auto toward = [](double degrees, double r) {
        return Vec(302 + r * std::cos(degrees * kDeg), 203 + r * std::sin(degrees * kDeg));
    };
    Vec p = toward(359, 200);
    knob.onMouseDrag(drag(p.x, p.y));
    EXPECT_EQ(angle->GetPercentage(), 0.0f);
    // Exactly right after that: still the same side, relative 0, not 1.
    p = toward(0, 200);
    knob.onMouseDrag(drag(p.x, p.y));
    EXPECT_EQ(angle->GetPercentage(), 0.0f);
    // 3 degrees off does not snap; longer than the limit stays at the limit.
    p = toward(3, 400);
    knob.onMouseDrag(drag(p.x, p.y));
    EXPECT_NEAR(angle->GetPercentage() * 360, 357, 1e-3);
    EXPECT_FLOAT_EQ(length->GetAbsoluteValue(), 250);
    knob.onMouseUp(press(p.x, p.y));
    EXPECT_EQ(ba.starts, 1);
    EXPECT_EQ(bl.finishes, 1);
    // A double press resets both in one change; shift and the secondary button do nothing.
    knob.onMouseDown(press(0, 0, 2));
    EXPECT_FLOAT_EQ(angle->GetPercentage(), 0.25f);
    EXPECT_FLOAT_EQ(length->GetAbsoluteValue(), 50);
    EXPECT_EQ(ba.starts, 2);
    EXPECT_EQ(bl.finishes, 2);
    knob.onMouseDown(press(300, 150, 1, 1 | 32));
    knob.onMouseDown(press(300, 150, 1, 2));
    EXPECT_EQ(ba.starts, 2);
}

TEST(ViewDragTest, ScaleRectanglesSkipStepsTheyCannotScale) {
    // Corner drags keep the aspect of the maximum and never go below 32 pixels.
    P2 size = pair(200, 100, 400, 200);
    RectEdgeScaleView corners(point(300, 200), size, rotation(0));
    corners.setActive(true);
    corners.onMouseDown(press(400, 250));
    corners.onMouseDrag(drag(420, 250));
    EXPECT_EQ(size->GetAbsoluteValue(), Vecf(220, 110));
    corners.onMouseDrag(drag(305, 203));
    EXPECT_EQ(size->GetAbsoluteValue(), Vecf(220, 110));
    corners.onMouseUp(press(305, 203));
    // A maximum of 0 gives nothing to scale by: the size stays a number.
    P2 none = pair(0, 0, 0, 0);
    RectEdgeScaleView flat(point(300, 200), none, rotation(0));
    flat.setActive(true);
    gesture(flat, Vec(300, 200), {Vec(350, 260)});
    EXPECT_EQ(none->GetAbsoluteValue(), Vecf(0, 0));

    // Edge drags keep the current aspect; a zero side skips the step.
    P2 wide = pair(200, 100, 600, 400);
    CombinedAxisScaleRectView edges(point(300, 200), wide, rotation(0));
    edges.setActive(true);
    gesture(edges, Vec(400, 200), {Vec(450, 200)});
    EXPECT_EQ(wide->GetAbsoluteValue(), Vecf(300, 150));
    P2 line = pair(0, 100, 600, 400);
    CombinedAxisScaleRectView thin(point(300, 200), line, rotation(0));
    thin.setActive(true);
    gesture(thin, Vec(295, 200), {Vec(250, 220)});
    EXPECT_EQ(line->GetAbsoluteValue(), Vecf(0, 100));

    // An edge as a lever: the full 40 pixels outwards reach the maximum, and no further.
    P1 driven = scalar(10, 0, 20);
    StaticScaleRectView lever(point(300, 200), pair(200, 100, 600, 400), rotation(0), driven);
    lever.setActive(true);
    lever.onMouseDown(press(400, 200));
    lever.onMouseDrag(drag(420, 200));
    EXPECT_FLOAT_EQ(driven->GetAbsoluteValue(), 15);
    lever.onMouseDrag(drag(480, 200));
    EXPECT_FLOAT_EQ(driven->GetAbsoluteValue(), 20);
    lever.onMouseDrag(drag(380, 200));
    EXPECT_FLOAT_EQ(driven->GetAbsoluteValue(), 5);
    lever.onMouseUp(press(380, 200));
}

TEST(ViewDragTest, AClickPlacesThePositionAndSwitchesItOnAsOneUndoStep) {
    P2 position = point(10, 10);
    P1 enabled = scalar(0, 0, 1);
    lumo::util::SharedPtr<lumo::util::CommandManager> history(new lumo::util::CommandManager);
    float filterEnabled = 0, filterX = 10;
    enabled->ConnectValueChanged(0, [&](float) {
        history->execute_it(
            new SetCommand(&filterEnabled, filterEnabled, enabled->GetAbsoluteValue()));
    });
    position->ConnectValueChanged(0, [&](float) {
        history->execute_it(new SetCommand(&filterX, filterX, position->GetAbsoluteValue().x));
    });
    SetEnableAndPositionView view(position, enabled);
    view.setActive(true);
    view.setUndoContext(history, lumo::text::FastString<char>(std::string("Place")));
    int clicks = 0;
    view.clicked.connect([&] { ++clicks; });

    const struct {
        OverlayMouseEvent e;
        bool places;
        bool announces;
    } cases[] = {{press(600, 100), false, true},
                 {press(599.5, 0), true, true},
                 {press(300, 200, 2), false, false},
                 {press(300, 200, 1, 1 | 32), false, false},
                 {press(0, 399), true, true}};
    for (const auto& k : cases) {
        const Vecf before = position->GetAbsoluteValue();
        const int clicksBefore = clicks;
        view.onMouseDown(k.e);
        EXPECT_EQ(position->GetAbsoluteValue() != before, k.places) << k.e.position.x;
        EXPECT_EQ(clicks - clicksBefore, k.announces ? 1 : 0) << k.e.position.x;
    }
    EXPECT_EQ(filterEnabled, 1.0f);
    EXPECT_EQ(filterX, 0.0f);
    EXPECT_EQ(history->numCommands(), 2u);
    history->undo();
    EXPECT_EQ(filterX, 599.5f);
    EXPECT_EQ(filterEnabled, 1.0f);
    history->undo();
    EXPECT_EQ(filterX, 10.0f);
    EXPECT_EQ(filterEnabled, 0.0f);
    // The clicked point became the default.
    position->ResetToDefault();
    EXPECT_EQ(position->GetAbsoluteValue(), Vecf(0, 399));
}

TEST(ViewDragTest, ClicksWriteBothImagesAndMovingRectanglesShowWhilePressed) {
    P2 original = point(0, 0), filtered = point(0, 0);
    MouseClickPositionView click(original, filtered);
    click.onMouseDown(press(120, 80));
    EXPECT_EQ(original->GetAbsoluteValue(), Vecf(120, 80));
    EXPECT_EQ(filtered->GetAbsoluteValue(), Vecf(120, 80));
    lumo::gui::GuiTransform shifted;
    shifted.postTranslate(300, 0);
    click.setSecondImageToControlTransform(shifted);
    click.onMouseDown(press(420, 80));
    EXPECT_EQ(original->GetAbsoluteValue(), Vecf(120, 80));
    EXPECT_EQ(filtered->GetAbsoluteValue(), Vecf(420, 80));

    MovingRectParameters rect;
    rect.center->SetAbsoluteRange(Vecf(0, 0), Vecf(600, 400));
    rect.center->SetAbsoluteValue(Vecf(300, 200));
    rect.width->SetAbsoluteRange(0, 600);
    rect.width->SetAbsoluteValue(100);
    rect.height->SetAbsoluteRange(0, 400);
    rect.height->SetAbsoluteValue(50);
    FadingMovingRectView view(rect.center, rect.width, rect.height);
    view.setActive(true);
    widgets_testing::TableStyle style;
    const auto outlines = [&] {
        lumo::gui::testing::RecordingCanvas canvas;
        view.paint(&style, &canvas, false);
        return canvas.calls.size();
    };
    EXPECT_EQ(outlines(), 0u);
    view.onMouseDown(press(300, 200));
    EXPECT_EQ(outlines(), 3u);
    view.onMouseDrag(drag(350, 220));
    EXPECT_EQ(view.rectInControl().center(), Vec(350, 220));
    view.onMouseUp(press(350, 220));
    EXPECT_EQ(outlines(), 0u);
    view.onMouseDown(press(350, 220, 2));
    EXPECT_EQ(outlines(), 0u);
}

TEST(ViewDragTest, SelectableViewsSelectOnAPressAndKeepTheDragWithTheirChild) {
    P2 centre = point(300, 200);
    P1 angle = scalar(0, 0, 1), length = scalar(100, 0, 300);
    SmallSelectableVectorView vector(centre, angle, length);
    vector.setActive(true);
    int selected = 0;
    vector.connectSelected([&] { ++selected; });
    // Unselected only the centre knob takes the pointer.
    EXPECT_FALSE(vector.hitTest(Vec(400, 200)));
    EXPECT_FALSE(vector.onMouseDown(press(400, 200)));
    EXPECT_EQ(selected, 0);
    vector.onMouseDown(press(300, 200));
    vector.onMouseUp(press(300, 200));
    EXPECT_TRUE(vector.isSelected());
    EXPECT_EQ(selected, 1);
    // Selected, the tip takes the press; dragged across the centre knob it keeps the tip.
    vector.onMouseDown(press(400, 200));
    vector.onMouseDrag(drag(300, 200));
    vector.onMouseDrag(drag(300, 100));
    vector.onMouseUp(press(300, 100));
    EXPECT_EQ(selected, 1);
    EXPECT_NEAR(angle->GetPercentage(), 0.25f, 1e-6);
    EXPECT_EQ(centre->GetAbsoluteValue(), Vecf(300, 200));
    vector.setSelected(false);
    vector.setSelected(true);
    EXPECT_EQ(selected, 2);
    // Flags and transforms reach hidden children too.
    vector.setSelected(false);
    vector.disable();
    vector.setSelected(true);
    EXPECT_FALSE(vector.hitTest(Vec(300, 100)));

    P2 protect = pair(50, 50, 600, 400), transition = pair(100, 100, 600, 400);
    SelectableBlurVectorView first(centre, angle, length, protect, transition, rotation(0));
    first.setActive(true);
    EXPECT_EQ(first.visibleViews().size(), 1u);
    first.setSelected(true);
    EXPECT_EQ(first.visibleViews().size(), 8u);
    EXPECT_EQ(first.allViews().size(), 8u);
    // The protected-centre outline takes a press on its edge.
    EXPECT_TRUE(first.hitTest(Vec(300, 152)));
}

TEST(ViewDragTest, ArrowsShowOnlyWhileActive) {
    LensFlareArrowView arrow(point(100, 100), point(200, 100));
    widgets_testing::TableStyle style;
    lumo::gui::testing::RecordingCanvas canvas;
    arrow.paint(&style, &canvas, false);
    EXPECT_TRUE(canvas.calls.empty());
    arrow.setActive(true);
    arrow.paint(&style, &canvas, false);
    ASSERT_FALSE(canvas.calls.empty());
    // The tail starts 50 pixels behind the start; the shaft's light stroke is the third line.
    EXPECT_EQ(canvas.calls[2].points[0], Vec(50, 100));
    EXPECT_FALSE(arrow.hitTest(Vec(150, 100)));
}

}  // namespace view_drag_test
