/*
 * Checks where overlay views can be grabbed with the pointer and which cursor they show there. A
 * test builds a view from parameters with known numbers and hands a list of points to
 * expectProbes, which makes the view active, asks hitTest and updateCursor about each point and
 * leaves the view inactive. Many points come in pairs on either side of a limit, so a changed grab
 * radius or band width fails a probe. Checks of an inactive view after its probes rely on the
 * state expectProbes leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace view_hit_test {

using namespace lumo::plugin_common;
using namespace overlay_test_kit;
using View = std::shared_ptr<OverlayView>;

// The points each view claims and the cursor it shows there (-1: it leaves the pointer), with
// identity transforms and an active control.
struct Probe {
    Vec point;
    bool hit;
    // Below zero, updateCursor must return false and the widget's cursor is not looked at; from
    // zero up it must return true and leave exactly this id on the widget.
    int cursor;
};

// Supplies the widget on which the views set their cursor. It hangs under the base fixture's root,
// so it is made after the base's SetUp and deleted before the base's TearDown.
class ViewHitTest : public widgets_testing::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        widget = new lumo::gui::Widget(false, true);
        root->addChild(widget);
    }
    void TearDown() override {
        delete widget;
        WidgetsTest::TearDown();
    }

    // hitTest and updateCursor are checked separately, because a view could claim a point in one
    // and not in the other. The view is inactive on return, so a caller that goes on to test
    // active behaviour must call setActive(true) again.
    void expectProbes(OverlayView& view, const std::vector<Probe>& probes, const char* name) {
        view.setActive(true);
        for (const Probe& p : probes) {
            // Overwrites the cursor left by the probe before, which could otherwise pass for this
            // one's when two neighbouring probes expect the same id.
            widget->setCursorId(99);
            EXPECT_EQ(view.hitTest(p.point), p.hit)
                << name << " at " << p.point.x << "," << p.point.y;
            const bool claimed = view.updateCursor(move(p.point.x, p.point.y), widget);
            EXPECT_EQ(claimed, p.cursor >= 0) << name << " at " << p.point.x << "," << p.point.y;
            if (p.cursor >= 0) {
                EXPECT_EQ(int(widget->cursorId()), p.cursor)
                    << name << " at " << p.point.x << "," << p.point.y;
            }
        }
        // Inactive, the outlines, lines and vectors are neither hit nor shown.
        view.setActive(false);
    }

    lumo::gui::Widget* widget = nullptr;
};

// The large knob's limit is 14 and counts as inside: 114 - 100 = 14 hits, 14.01 misses. The small
// knob's limit lies between 7 and 8.
TEST_F(ViewHitTest, KnobsAreHitWithinTheirRadius) {
    CenterKnobView large(point(100, 100));
    expectProbes(large,
                 {{Vec(114, 100), true, CursorHand},
                  {Vec(114.01, 100), false, -1},
                  {Vec(100, 86), true, CursorHand}},
                 "large knob");
    SmallDragKnobView small(point(100, 100));
    expectProbes(small, {{Vec(107, 100), true, CursorHand}, {Vec(108, 100), false, -1}},
                 "small knob");
    // Knobs answer whether or not the control is active; a disabled one never.
    EXPECT_TRUE(large.hitTest(Vec(100, 100)));
    large.disable();
    EXPECT_FALSE(large.hitTest(Vec(100, 100)));
    // Pressed with the primary button, the knob shows the grab cursor.
    EXPECT_TRUE(small.updateCursor(press(100, 100), widget));
    EXPECT_EQ(int(widget->cursorId()), CursorGrab);
}

// The probes sit on the outline and not in its area: with radii 100 and 50 about (300, 200), the
// ellipse passes through (400, 200) and (300, 150), while its centre and a point 12 outside the
// right end miss.
TEST_F(ViewHitTest, OutlinesAreHitAlongTheirEdgeAndShowResizeCursors) {
    BoundaryShapeView ellipse(pair(100, 50, 600, 400), point(300, 200), scalar(0, 0, 1),
                              rotation(0));
    expectProbes(ellipse,
                 {{Vec(400, 200), true, CursorResizeHorizontal},
                  {Vec(300, 150), true, CursorResizeVertical},
                  {Vec(300, 200), false, -1},
                  {Vec(412, 200), false, -1}},
                 "ellipse");
    EXPECT_FALSE(ellipse.hitTest(Vec(400, 200))) << "inactive";
    // A vignette shape at 0.5 is a rounded rectangle with corner radius 0.8 * min(radii).
    VignetteShapeView vignette(pair(100, 50, 600, 400), point(300, 200), scalar(0.5f, 0, 1));
    // The corner radius is 0.8 * 50 = 40, so the top right arc is centred at (360, 190). Its 45
    // degree point lies 40 * 0.7071 = 28.28 away on both axes, at (388.28, 161.72). The point
    // (205, 155) is near the corner of the bounding box but about 49.5 from the centre of its arc,
    // so it is 9.5 off the outline and misses.
    expectProbes(vignette,
                 {{Vec(300, 150), true, CursorResizeVertical},
                  {Vec(400, 200), true, CursorResizeHorizontal},
                  {Vec(205, 155), false, -1},
                  {Vec(400 - 40 + 28.28, 150 + 40 - 28.28), true, CursorResizeDiagonalUp}},
                 "vignette");
    // Turned by a quarter, the ellipse's long axis runs vertically.
    BoundaryShapeView turned(pair(100, 50, 600, 400), point(300, 200), scalar(0, 0, 1),
                             rotation(0.25f));
    // The radii swap axes: the outline now meets the vertical axis at 200 + 100 = 300 and the
    // horizontal one at 300 + 50 = 350, and the old right end at 400 is no longer on it.
    expectProbes(turned,
                 {{Vec(300, 300), true, CursorResizeVertical},
                  {Vec(350, 200), true, CursorResizeHorizontal},
                  {Vec(400, 200), false, -1}},
                 "turned ellipse");
}

// Both bands reach 10 to the side with the limit included. The gradient line lies 50 below its
// centre, at y = 250, so 260 hits, 261 misses and the centre itself misses. The dashed line runs
// through its centre, and its cursor depends on which side of that centre the pointer is.
TEST_F(ViewHitTest, LinesAreUnboundedAlongThemselves) {
    GradientLineView line(point(300, 200), scalar(50, 0, 400), rotation(0));
    expectProbes(line,
                 {{Vec(300, 250), true, CursorResizeVertical},
                  {Vec(-5000, 260), true, CursorResizeVertical},
                  {Vec(300, 261), false, -1},
                  {Vec(300, 200), false, -1}},
                 "gradient line");
    RotatableDashedLineView dashed(point(300, 200), rotation(0));
    expectProbes(dashed,
                 {{Vec(400, 210), true, CursorRotateTopRightBottomRight},
                  {Vec(200, 190), true, CursorRotateTopLeftBottomLeft},
                  {Vec(1e6, 200), true, CursorRotateTopRightBottomRight},
                  {Vec(400, 210.5), false, -1}},
                 "dashed line");
}

TEST_F(ViewHitTest, HandlesOfRadiiAndRectangles) {
    RadiusXYRoundView round(point(300, 200), pair(50, 20, 600, 400), rotation(0));
    EXPECT_EQ(round.handles()[0], Vec(350, 200));
    EXPECT_EQ(round.handles()[3], Vec(300, 180));
    // The handle at (350, 200) is hit at a distance of 17 and missed at 17.5. The handle below the
    // centre is at 200 + 20 = 220.
    expectProbes(round,
                 {{Vec(367, 200), true, CursorHand},
                  {Vec(367.5, 200), false, -1},
                  {Vec(300, 220), true, CursorHand}},
                 "round handles");
    RadiusXYRectView square(point(300, 200), pair(50, 20, 600, 400), rotation(0));
    // The square area is tested by axis, not by distance: a point 21 away on both axes is nearly
    // 30 from the handle and still hits. The area also reaches further outward than inward, as 11
    // towards the centre already misses.
    expectProbes(square,
                 {{Vec(350 + 21, 200 + 21), true, CursorHand}, {Vec(350 - 11, 200), false, -1}},
                 "square handles");

    // The rectangle spans 200 to 400 by 150 to 250. Its centre is not hit; the two points that are
    // lie 50 outside the right and bottom edges.
    ClickToRotateView rotate(point(300, 200), pair(200, 100, 600, 400), rotation(0));
    expectProbes(rotate,
                 {{Vec(300, 200), false, -1},
                  {Vec(450, 200), true, CursorRotateTopRightBottomRight},
                  {Vec(300, 300), true, CursorRotateBottomLeftBottomRight}},
                 "click to rotate");

    CombinedAxisScaleRectView edges(point(300, 200), pair(200, 100, 600, 400), rotation(0));
    // The point (205, 155) is 5 from both the left and the top edge and must resolve to the left
    // one. At y = 139 the pointer is 11 above the top edge and outside the band.
    expectProbes(edges,
                 {{Vec(300, 150), true, CursorResizeVertical},
                  {Vec(300, 250), true, CursorResizeVertical},
                  {Vec(200, 200), true, CursorResizeHorizontal},
                  {Vec(205, 155), true, CursorResizeHorizontal},
                  {Vec(300, 200), false, -1},
                  {Vec(300, 139), false, -1}},
                 "edges");
    // On the inner rectangle's right edge inside the band vertically: classified by y.
    edges.setActive(true);
    // Needed after setActive(true), since the probes left the view inactive. The first point is 5
    // above the bottom edge at 250, the second 2 below the top edge at 150.
    EXPECT_EQ(edges.edgeAt(Vec(390, 245)), EdgeBottom);
    EXPECT_EQ(edges.edgeAt(Vec(390, 152)), EdgeTop);

    RectEdgeScaleView corners(point(300, 200), pair(200, 100, 600, 400), rotation(0));
    // Corners alone are hit, so the middle of the top edge misses. The reach is just under 6: x =
    // 405.9 hits and 406 does not. Opposite corners share a diagonal cursor.
    expectProbes(corners,
                 {{Vec(200, 150), true, CursorResizeDiagonalDown},
                  {Vec(405.9, 250), true, CursorResizeDiagonalDown},
                  {Vec(400, 150), true, CursorResizeDiagonalUp},
                  {Vec(406, 250), false, -1},
                  {Vec(300, 150), false, -1}},
                 "corners");
}

TEST_F(ViewHitTest, VectorsRotatorsAndClicks) {
    // Angle 0.25 turns is straight up on the screen.
    DirectionalGrabknobView knob(point(300, 200), scalar(0.25f, 0, 1), scalar(100, 0, 500));
    knob.setActive(true);
    // Screen y grows downwards, so a length of 100 straight up from y = 200 puts the tip at y =
    // 100. The grab limit around it lies between 7 and 8.
    EXPECT_NEAR(knob.tipInWidget().x, 300, 1e-3);
    EXPECT_NEAR(knob.tipInWidget().y, 100, 1e-3);
    expectProbes(knob, {{Vec(300, 107), true, CursorHand}, {Vec(300, 108), false, -1}}, "tip");
    SmallMotionblurArrow arrow(point(300, 200), scalar(0.25f, 0, 1), scalar(100, 0, 500));
    // Built from the same numbers as the vector above, the arrow does not answer even at its tip.
    expectProbes(arrow, {{Vec(300, 100), false, -1}}, "arrow");

    RotatorView rotator(point(300, 200), pair(80, 80, 600, 400), pair(100, 100, 600, 400),
                        scalar(0.5f, 0, 1), scalar(0.25f, 0, 1), rotation(0));
    // The knob sits 100 below the centre, so its distance comes from the second pair of radii and
    // not from the 80 of the first.
    EXPECT_NEAR(rotator.knobPosition().x, 300, 1e-3);
    EXPECT_NEAR(rotator.knobPosition().y, 300, 1e-3);
    expectProbes(rotator, {{Vec(300, 306.9), true, CursorHand}, {Vec(300, 308), false, -1}},
                 "rotator");
    // Inactive, a rotator still answers its hit test but shows no cursor.
    EXPECT_TRUE(rotator.hitTest(Vec(300, 300)));
    EXPECT_FALSE(rotator.updateCursor(move(300, 300), widget));

    MouseClickView click;
    expectProbes(click, {{Vec(1, 1), true, CursorArrow}, {Vec(-50, 9000), true, CursorArrow}},
                 "click");
    // Not active it is not hit, yet it still claims the pointer.
    EXPECT_FALSE(click.hitTest(Vec(1, 1)));
    EXPECT_TRUE(click.updateCursor(move(1, 1), widget));

    // Two areas side by side, each 100 wide and high: the first covers x from 0 to 100, the second
    // x from 100 to 200.
    P2 omin = point(0, 0, 1000, 1000), omax = point(100, 100, 1000, 1000);
    P2 fmin = point(100, 0, 1000, 1000), fmax = point(200, 100, 1000, 1000);
    PerImageMouseClickPositionView perImage(point(0, 0), point(0, 0), omin, omax, fmin, fmax);
    perImage.setActive(true);
    // Mode 0 answers in the first area, mode 1 in the second and mode 2 in both, while 7 answers
    // in neither. The right and bottom edges are outside: x = 200 misses in mode 1 and y = 100
    // misses in mode 2, though y = 99 hits.
    const struct {
        int mode;
        Vec p;
        bool hit;
    } areas[] = {{1, Vec(50, 50), false}, {1, Vec(150, 50), true}, {1, Vec(200, 50), false},
                 {0, Vec(50, 50), true},  {2, Vec(150, 99), true}, {2, Vec(99, 100), false},
                 {7, Vec(150, 50), false}};
    for (const auto& a : areas) {
        perImage.setAreaMode(a.mode);
        EXPECT_EQ(perImage.hitTest(a.p), a.hit) << a.mode << " " << a.p.x << "," << a.p.y;
    }
    perImage.disable();
    // This mode and point hit in the table above, so only disable() can account for the miss.
    perImage.setAreaMode(1);
    EXPECT_FALSE(perImage.hitTest(Vec(150, 50)));
}

}  // namespace view_hit_test
