/*
 * Checks the geometry and the drawing helpers under the overlay views: angles and the handles and
 * cursors they select, hit tests on outlines, snapping, and the strokes that make up a mark. The
 * geometric functions are compared with values worked out by hand, mostly just inside and just
 * outside a border. Drawing goes to a RecordingCanvas, whose list of calls is then examined in the
 * order in which the strokes were made. Messages for bad arguments are counted through a
 * LogCapture created ahead of the calls in question.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace overlay_geometry_test {

using namespace lumo::plugin_common;
using lumo::gui::testing::RecordingCanvas;
using overlay_test_kit::Vec;
// Degrees times kDeg gives radians, the unit the angle functions work in.
constexpr double kDeg = kPi / 180.0;

TEST(OverlayAnglesTest, HandlePositionsGiveTheirCursors) {
    // The index is the handle position. The resize table has four cursors, each used by two
    // positions, while the rotate table has a different cursor for each of the eight.
    const int resize[8] = {16, 16, 17, 17, 14, 15, 15, 14};
    const int rotate[8] = {28, 27, 25, 26, 29, 31, 30, 32};
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(resizeCursorForPosition(p), resize[p]) << p;
        EXPECT_EQ(rotateCursorForPosition(p), rotate[p]) << p;
    }
    LogCapture log;
    // Positions outside 0 to 7 give cursor 0 and one message per call.
    EXPECT_EQ(resizeCursorForPosition(8), 0);
    EXPECT_EQ(rotateCursorForPosition(-1), 0);
    EXPECT_EQ(log.count("Unreachable switch statement reached!"), 2);
}

TEST(OverlayAnglesTest, DirectionsFallIntoEightSectors) {
    // Each sector is 45 degrees wide and centred on its handle, so the first border lies at 22.5
    // degrees, between the second and third rows. Angles grow from right towards bottom, as y
    // points down on the screen. Negative angles and a full turn must be accepted too.
    const struct {
        double angle;
        OverlayHandlePosition position;
    } cases[] = {{0, HandleRight},
                 {22.4 * kDeg, HandleRight},
                 {22.6 * kDeg, HandleBottomRight},
                 {90 * kDeg, HandleBottom},
                 {135 * kDeg, HandleBottomLeft},
                 {180 * kDeg, HandleLeft},
                 {225 * kDeg, HandleTopLeft},
                 {270 * kDeg, HandleTop},
                 {315 * kDeg, HandleTopRight},
                 {350 * kDeg, HandleRight},
                 {-90 * kDeg, HandleTop},
                 {kTwoPi, HandleRight}};
    for (const auto& k : cases) {
        EXPECT_EQ(positionOfAngle(k.angle), k.position) << k.angle / kDeg;
    }
    // The result is not negative: straight up is 3/4 of a turn here, where atan2 would give -pi/2.
    // The zero vector has no direction and yields 0.
    EXPECT_DOUBLE_EQ(angleOf(Vec(0, -1)), 3 * kPi / 2);
    EXPECT_EQ(positionOfAngle(angleOf(Vec(0, -1))), HandleTop);
    EXPECT_DOUBLE_EQ(angleOf(Vec(0, 0)), 0.0);
}

TEST(OverlayAnglesTest, AnglesWrapAndCompareAcrossTheSeam) {
    EXPECT_DOUBLE_EQ(wrapAngle(-kPi / 2), 3 * kPi / 2);
    // A full turn is kept and not folded to 0, so the end of a turn stays distinct from its start.
    // Beyond it whole turns are taken off: 5 pi - 4 pi = pi.
    EXPECT_DOUBLE_EQ(wrapAngle(kTwoPi), kTwoPi);
    EXPECT_DOUBLE_EQ(wrapAngle(5 * kPi), kPi);
    // With the bounds -1 and 1 the sign survives: 3 pi loses one turn and becomes pi, -3 pi gains
    // one and becomes -pi.
    EXPECT_DOUBLE_EQ(wrapAngleToTurns(-1, 1, 3 * kPi), kPi);
    EXPECT_DOUBLE_EQ(wrapAngleToTurns(-1, 1, -3 * kPi), -kPi);
    EXPECT_TRUE(anglesEqual(0, kTwoPi));
    EXPECT_TRUE(anglesEqual(kTwoPi, 0));
    // The float constant widened to double is about 1.7e-7 away from the double one, so the
    // comparison needs a tolerance above that, yet below the 1e-4 rejected at the end.
    EXPECT_TRUE(anglesEqual(0, double(kTwoPiF)));
    EXPECT_TRUE(anglesEqual(-kPi / 2, 3 * kPi / 2));
    EXPECT_FALSE(anglesEqual(0, 1e-4));
}

TEST(OverlayDrawingTest, ShapesAndTheirRoundedRectangles) {
    EXPECT_DOUBLE_EQ(shapeFromPercent(0.25), 0.75);
    LogCapture log;
    // A percentage outside 0 to 1 is reported, and 1 - 1.5 = -0.5 comes back as 0.
    EXPECT_DOUBLE_EQ(shapeFromPercent(1.5), 0.0);
    EXPECT_EQ(log.count("shape_percent >= 0.0 && shape_percent <= 1.0"), 1);
    // The constructor reports a shape out of range but stores it unchanged.
    RoundedShape odd(Vec(0, 0), Vec(10, 20), 1.5);
    EXPECT_EQ(log.count("shape >= intern::kShapeMinValue"), 1);
    EXPECT_EQ(odd.shape, 1.5);
    // The second vector holds half extents, so x runs from 100 - 40 to 100 + 40. The corner radius
    // is the shape times the smaller half extent: 0.5 * 20 = 10.
    const RoundedRect r = roundedRectOf(RoundedShape(Vec(100, 50), Vec(40, 20), 0.5));
    EXPECT_EQ(r.rect.mins, Vec(60, 30));
    EXPECT_EQ(r.rect.maxs, Vec(140, 70));
    EXPECT_DOUBLE_EQ(r.cornerRadius, 10.0);
}

TEST(OverlayDrawingTest, EllipseOutlinesAreHitWithinTheTolerance) {
    const Ellipse circle{Vec(0, 0), Vec(100, 100)};
    // The tolerance 5 is the width of the whole band, 2.5 to either side of the outline. A
    // distance of 102 from the centre is therefore a hit on the radius 100, while 103 and 97 are
    // misses.
    const struct {
        Vec point;
        bool hit;
    } cases[] = {{Vec(102, 0), true},  {Vec(103, 0), false}, {Vec(97, 0), false},
                 {Vec(0, -100), true}, {Vec(0, 0), false},   {Vec(70.7, 70.7), true}};
    for (const auto& k : cases) {
        EXPECT_EQ(hitEllipseOutline(k.point, 5, circle), k.hit) << k.point.x << "," << k.point.y;
    }
    // A radius of 0 has no outline, wherever the point is.
    for (const Vec& radii : {Vec(0, 50), Vec(50, 0), Vec(0, 0), Vec(-5, 5)}) {
        for (const Vec& p : {Vec(0, 0), Vec(0, 50), Vec(50, 0)}) {
            EXPECT_FALSE(hitEllipseOutline(p, 10, Ellipse{Vec(0, 0), radii}));
        }
    }
}

TEST(OverlayDrawingTest, RoundedRectangleOutlinesAreHitAlongEdgesAndCorners) {
    const RoundedRect r{lumo::math::GenRect<double>(Vec(0, 0), Vec(200, 100)), 20};
    // Along the edges the tolerance 10 reaches its full length outwards: y = -9 hits and -10.5
    // misses. Corners are judged by their arc, here of radius 20 about (20, 20). The point (5.86,
    // 5.86) is 20 away from that centre and hits, while (1, 1) is 26.9 away and misses, although
    // it lies within 1 of both straight edges' lines.
    const struct {
        Vec point;
        bool hit;
    } cases[] = {
        {Vec(100, 0), true},     {Vec(100, -9), true},    {Vec(100, -10.5), false},
        {Vec(100, 50), false},   {Vec(0, 50), true},      {Vec(209.9, 50), true},
        {Vec(100, 95), true},    {Vec(5.86, 5.86), true}, {Vec(1, 1), false},
        {Vec(194.1, 5.9), true}, {Vec(15, 15), false},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(hitRoundedRectOutline(k.point, 10, r), k.hit) << k.point.x << "," << k.point.y;
    }
    // A tolerance below one pixel still keeps a one-pixel band inside.
    const RoundedRect sharp{lumo::math::GenRect<double>(Vec(0, 0), Vec(100, 100)), 0};
    EXPECT_TRUE(hitRoundedRectOutline(Vec(50, 0.9), 0.5, sharp));
    // The inner border of the band is exclusive: 0.9 inside is a hit, exactly 1.0 is not.
    EXPECT_FALSE(hitRoundedRectOutline(Vec(50, 1.0), 0.5, sharp));
}

TEST(OverlayDrawingTest, AnglesSnapOnlyNearACandidateAndItsRay) {
    // Both 0 and the full turn are candidates, so an angle just below the seam can snap up to the
    // full turn instead of down to 0.
    const std::vector<double> axes = {0, kPi / 2, kPi, 3 * kPi / 2, kTwoPi};
    const double w = 2 * kDeg;
    const auto at = [](double angle, double r) {
        return Vec(std::cos(angle) * r, std::sin(angle) * r);
    };
    const struct {
        double angle;
        double radius;
        double expected;
    } cases[] = {
        {1.5 * kDeg, 100, 0},              // within 2 degrees and 2.6 pixels
        {3 * kDeg, 100, 3 * kDeg},         // outside the window
        {1.9 * kDeg, 300, 1.9 * kDeg},     // inside the window, 10 pixels off the ray
        {kTwoPi - 1 * kDeg, 100, kTwoPi},  // near the seam it is the full turn
        {91 * kDeg, 100, kPi / 2},         // the nearest candidate in angle wins
        {180 * kDeg, 100, kPi},            // exactly on a candidate
    };
    for (const auto& k : cases) {
        // Snapping needs both conditions: the angle within w of a candidate and the point within 7
        // pixels of its ray. At 1.9 degrees the distance decides: 300 * sin(1.9 degrees) is about
        // 10, too far, although the angle fits.
        EXPECT_NEAR(snapAngle(k.angle, 7, w, at(k.angle, k.radius), axes), k.expected, 1e-12)
            << k.angle / kDeg;
    }
    // Without candidates the angle is returned as it came.
    EXPECT_DOUBLE_EQ(snapAngle(0.01, 7, w, Vec(1, 0), {}), 0.01);
}

int strokes(const RecordingCanvas& c, const char* what) {
    int n = 0;
    for (const auto& call : c.calls) {
        n += call.what == what;
    }
    return n;
}

TEST(OverlayDrawingTest, HaloMarksAreALightStrokeBetweenTwoDarkOnes) {
    RecordingCanvas canvas;
    // The dark strokes lie one pixel to either side of the line, here at y = 1 and y = -1. The
    // light one comes last so that it ends up on top.
    drawHaloLine(&canvas, Vec(0, 0), Vec(10, 0), 0xffff, false);
    ASSERT_EQ(canvas.calls.size(), 3u);
    EXPECT_EQ(canvas.calls[0].points[0], Vec(0, 1));
    EXPECT_EQ(canvas.calls[1].points[0], Vec(0, -1));
    EXPECT_EQ(canvas.calls[2].points[0], Vec(0, 0));
    EXPECT_FLOAT_EQ(canvas.calls[0].colors[0].a, 0.4f);
    EXPECT_FLOAT_EQ(canvas.calls[2].colors[0].r, 1.0f);
    EXPECT_FLOAT_EQ(canvas.calls[2].colors[0].a, 0.5f);
    // Clearing the list makes the indices below refer to the highlighted line, whose strokes all
    // rise to an alpha of 0.7. Its two ends coincide, and the strokes are still expected.
    canvas.calls.clear();
    drawHaloLine(&canvas, Vec(0, 0), Vec(0, 0), 0xffff, true);
    EXPECT_FLOAT_EQ(canvas.calls[0].colors[0].a, 0.7f);
    EXPECT_FLOAT_EQ(canvas.calls[2].colors[0].a, 0.7f);

    // An ellipse of unequal radii is three ellipses; equal radii give circles drawn as rounded
    // rectangles, whose corner arcs all lie at the radius from the centre.
    const auto extent = [](const RecordingCanvas& c, size_t i) {
        double far = 0;
        for (const Vec& p : c.calls[i].points) {
            far = std::max(far, std::hypot(p.x - 50, p.y - 50));
        }
        return far;
    };
    for (const Vec& radii : {Vec(30, 20), Vec(30, 30)}) {
        RecordingCanvas c;
        drawHaloRoundedShape(&c, RoundedShape(Vec(50, 50), radii, 1.0), false);
        ASSERT_EQ(c.calls.size(), 3u);
        // The dark outlines lie one pixel inside and outside the light one: 29, 31 and 30 for the
        // radius 30. The slack of 0.6 leaves room for the points with which a curve is
        // approximated.
        EXPECT_NEAR(extent(c, 0), radii.x - 1, 0.6);
        EXPECT_NEAR(extent(c, 1), radii.x + 1, 0.6);
        EXPECT_NEAR(extent(c, 2), radii.x, 0.6);
    }

    // A full turn at density 1 with radius 100 takes 126 segments: 127 points per stroke.
    RecordingCanvas arc;
    // The circumference is 2 pi * 100 = 628.3, so 126 segments are each just under 5 long. The
    // recorder sees one drawLine per segment, for three strokes.
    drawHaloArc(&arc, 0, kTwoPi, 1.0, Ellipse{Vec(0, 0), Vec(100, 100)},
                Ellipse{Vec(0, 0), Vec(100, 100)}, false);
    EXPECT_EQ(strokes(arc, "drawLine"), 3 * 126);

    // A zero-length arrow draws its head at the point, pointing along +x.
    RecordingCanvas head;
    drawArrow(&head, Vec(20, 20), Vec(20, 20), 0xffff);
    EXPECT_EQ(strokes(head, "drawLine"), 6);
    // The filled head may arrive by either of two canvas calls, so only their sum is fixed.
    EXPECT_EQ(strokes(head, "fillPolygonImpl") + strokes(head, "fillTriangles"), 1);

    // Missing arguments must end in a message and not in a crash: the two halo functions report
    // the canvas, drawKnob the style.
    LogCapture log;
    drawHaloLine(nullptr, Vec(0, 0), Vec(1, 1), 0xffff, false);
    drawHaloRoundedShape(nullptr, RoundedShape(Vec(0, 0), Vec(1, 1), 0), false);
    drawKnob(7, nullptr, &head, kSmallKnobPart, Vec(0, 0), KnobDrawState());
    EXPECT_EQ(log.count("\"canvas\""), 2);
    EXPECT_EQ(log.count("Style is NULL!"), 1);
}

TEST(OverlayDrawingTest, KnobStateNames) {
    const struct {
        bool hovered;
        bool activated;
        const char* name;
    } cases[] = {{false, false, "normal"},
                 {true, false, "normal.hover"},
                 {false, true, "activated"},
                 {true, true, "activated.hover"}};
    for (const auto& k : cases) {
        // The initializer is positional, hover first and activation second. Activation chooses the
        // base name and hover adds the suffix.
        const auto n = knobStateName(KnobDrawState{k.hovered, k.activated});
        EXPECT_EQ(std::string(n.data(), n.length()), k.name);
    }
}

}  // namespace overlay_geometry_test
