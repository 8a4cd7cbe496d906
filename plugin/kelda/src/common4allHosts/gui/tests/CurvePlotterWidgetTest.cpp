/*
 * Tests the curve plotter without a window by painting onto a recording canvas and examining the
 * list of draw calls. The helpers paint once and filter the recorded lines by colour, which is how
 * a test tells grid, border and single curves apart. The expected coordinates follow from the
 * default plot area of 180 by 180 pixels inside a margin of 5, so a change to either default
 * breaks many of the numbers here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "plugin/kelda/src/common4allHosts/gui/CurvePlotterWidget.h"

namespace {

using lumo::gui::CanvasColor;
using lumo::kelda::CurvePlotterWidget;
using Vec = lumo::gui::Widget::Vec;
using Call = lumo::gui::testing::RecordingCanvas::Call;

// Compares floats exactly, which works because the expected colours are written with the same
// float literals that the widget passes on.
bool sameColor(const CanvasColor& a, const CanvasColor& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

std::vector<Call> paintCalls(CurvePlotterWidget& w) {
    lumo::gui::testing::RecordingCanvas canvas;
    w.paint(canvas);
    return canvas.calls;
}

// The lines drawn in `color`.
std::vector<Call> linesIn(const std::vector<Call>& calls, const CanvasColor& color) {
    std::vector<Call> lines;
    // The call's kind is tested first, so `colors[0]` is read only for lines.
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(lines), [&](const Call& c) {
        return c.what == "drawLine" && sameColor(c.colors[0], color);
    });
    return lines;
}

TEST(CurvePlotterWidget, SizesItselfAroundThePlotArea) {
    CurvePlotterWidget w;
    // The minimum is the plot area plus both margins, 180 + 2 * 5 = 190, while the default maximum
    // leaves 10 pixels more. After `setPlotSize(100, 50)` both become 110 by 60, which fixes the
    // size.
    EXPECT_EQ(w.minimumSize(), Vec(190, 190));
    EXPECT_EQ(w.maximumSize(), Vec(200, 200));
    // Heights truncate toward zero: the top value lands one row below the edge.
    EXPECT_EQ(w.toPixel(0, 1), lumo::math::Vec2i(5, 6));
    EXPECT_EQ(w.toPixel(1, 0), lumo::math::Vec2i(185, 185));
    w.setPlotSize(100, 50);
    EXPECT_EQ(w.minimumSize(), Vec(110, 60));
    EXPECT_EQ(w.maximumSize(), Vec(110, 60));
    EXPECT_EQ(w.toPixel(1, 0), lumo::math::Vec2i(105, 55));
    // Pixels map back onto the unit square.
    struct Case {
        int px, py;
        float x, y;
    };
    // With the 100 by 50 plot, pixel (55, 30) gives x = (55 - 5) / 100 = 0.5 and y = 1 - (30 - 5)
    // / 50 = 0.5; y grows upwards while pixel rows grow downwards.
    for (const Case& c : {Case{5, 5, 0, 1}, Case{105, 55, 1, 0}, Case{55, 30, 0.5f, 0.5f}}) {
        const auto p = w.fromPixel(c.px, c.py);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.px;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.py;
    }
}

TEST(CurvePlotterWidget, DrawsBackgroundPlotAreaAndTheFullGrid) {
    CurvePlotterWidget w;
    // The header starts the background, plot area and grid colours at all zeros, so the style is
    // applied before the paint whose greys are checked.
    w.styleChanged();
    const auto calls = paintCalls(w);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "fillRectGradient");
    EXPECT_EQ(calls[0].points[1], w.size());
    EXPECT_TRUE(sameColor(calls[0].colors[0], CanvasColor(0.16f, 0.16f, 0.16f, 1)));
    EXPECT_EQ(calls[1].points[0], Vec(5, 5));
    EXPECT_EQ(calls[1].points[1], Vec(185, 185));
    EXPECT_TRUE(sameColor(calls[1].colors[0], CanvasColor(0.1f, 0.1f, 0.1f, 1)));

    const auto grid = linesIn(calls, CanvasColor(0.2f, 0.2f, 0.2f, 1));
    // Each direction has 1 + 2 + 4 + 8 = 15 lines, one at every inner sixteenth, because a finer
    // level leaves out the positions that a coarser one draws.
    ASSERT_EQ(grid.size(), 15u * 2 + 4);  // and the four sides of the border last
    std::vector<double> vertical, horizontal;
    // The border is cut off first, since its top and right sides span the whole plot area and
    // would otherwise be counted as grid lines.
    for (const Call& c : std::vector<Call>(grid.begin(), grid.end() - 4)) {
        if (c.points[0].x == c.points[1].x && c.points[0].y == 5 && c.points[1].y == 185) {
            vertical.push_back(c.points[0].x);
        } else if (c.points[0].y == c.points[1].y && c.points[0].x == 5 && c.points[1].x == 185) {
            horizontal.push_back(c.points[0].y);
        }
    }
    // Levels 8, 4, 2, 1 in turn: odd sixteenths, odd eighths, the quarters, the half.
    std::vector<double> expected;
    for (const int k : {1, 3, 5, 7, 9, 11, 13, 15, 2, 6, 10, 14, 4, 12, 8}) {
        // One sixteenth of 180 pixels is 11.25, so the half line (k = 8) lies at 5 + 90 = 95. Grid
        // positions are not rounded to whole pixels.
        expected.push_back(5 + 11.25 * k);
    }
    EXPECT_EQ(vertical, expected);
    EXPECT_EQ(horizontal, expected);
    const Vec corners[] = {{5, 5}, {185, 5}, {185, 185}, {5, 185}, {5, 5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(grid[30 + i].points[0], corners[i]);
        EXPECT_EQ(grid[30 + i].points[1], corners[i + 1]);
    }
}

TEST(CurvePlotterWidget, CurvesShareOneScale) {
    CurvePlotterWidget w;
    // Together the three curves span 0 to 2, so every value is halved. Curve 0 ends at 1 and
    // therefore reaches only 0.5; at x = 0.5 it is interpolated to 0.5 and gives 0.25. Curve 2 has
    // a single value, which holds for every x: 1.5 / 2 = 0.75.
    w.setCurve(0, std::vector<float>{0.0f, 1.0f});
    w.setCurve(1, std::vector<float>{0.0f, 1.0f, 2.0f});
    w.setCurve(2, std::vector<float>{1.5f});
    struct Case {
        int curve;
        float x, expected;
    };
    for (const Case& c : {Case{0, 1.0f, 0.5f}, Case{0, 0.5f, 0.25f}, Case{1, 1.0f, 1.0f},
                          Case{1, 0.25f, 0.25f}, Case{2, 0.0f, 0.75f}, Case{2, 1.0f, 0.75f}}) {
        EXPECT_FLOAT_EQ(w.sampleCurve(c.curve, c.x), c.expected) << c.curve << " at " << c.x;
    }
    // The one-value curve is drawn flat at its height, in its own colour.
    const auto blue = linesIn(paintCalls(w), CanvasColor(0, 0, 1, 1));
    // A curve is drawn as one segment per pixel column, 180 of them from x = 5 to x = 185, however
    // few values it has.
    ASSERT_EQ(blue.size(), 180u);
    for (const Call& c : blue) {
        EXPECT_EQ(c.points[0].y, w.toPixel(0, 0.75f).y);
        EXPECT_EQ(c.points[1].y, c.points[0].y);
    }
    EXPECT_EQ(blue.front().points[0].x, 5);
    EXPECT_EQ(blue.back().points[1].x, 185);
}

// Curves without spread have no range to divide by: they sit at mid height.
TEST(CurvePlotterWidget, CurvesWithoutSpreadAreDrawnAtMidHeight) {
    CurvePlotterWidget w;
    // Smallest and largest value are both 2 here, so normalising would divide by zero.
    w.setCurve(3, std::vector<float>{2.0f, 2.0f, 2.0f});
    EXPECT_EQ(w.sampleCurve(3, 0.3f), 0.5f);
    const auto yellow = linesIn(paintCalls(w), CanvasColor(1, 1, 0, 1));
    ASSERT_FALSE(yellow.empty());
    for (const Call& c : yellow) {
        EXPECT_EQ(c.points[0].y, w.toPixel(0, 0.5f).y);
        EXPECT_EQ(c.points[1].y, c.points[0].y);
    }
}

TEST(CurvePlotterWidget, RefusesIndicesOutsideTheEightCurves) {
    ::LogCapture log;
    CurvePlotterWidget w;
    const std::vector<float> values{0.0f, 4.0f};
    for (const int index : {-1, 8, 1000}) {
        w.setCurve(index, values);
        w.setCurveColor(index, CanvasColor(0.3f, 0.3f, 0.3f, 1));
        EXPECT_EQ(w.sampleCurve(index, 0.5f), 0.0f);
    }
    // Three bad indices times two setters make six reports; `sampleCurve` returns 0 for them
    // without adding to this count.
    EXPECT_EQ(log.count("curveIndex >= 0 && curveIndex < kMaxCurves"), 6);
    // Nothing was stored: no curve is drawn and a valid curve gets the whole range alone.
    for (const Call& c : paintCalls(w)) {
        EXPECT_FALSE(c.what == "drawLine" &&
                     sameColor(c.colors[0], CanvasColor(0.3f, 0.3f, 0.3f, 1)));
    }
    w.setCurve(7, std::vector<float>{1.0f, 2.0f});
    // Had the refused values 0 and 4 entered the range, curve 7 would run from 0.25 to 0.5 instead
    // of from 0 to 1.
    EXPECT_EQ(w.sampleCurve(7, 0.0f), 0.0f);
    EXPECT_EQ(w.sampleCurve(7, 1.0f), 1.0f);
    w.setCurveColor(7, CanvasColor(0.3f, 0.3f, 0.3f, 1));
    EXPECT_EQ(linesIn(paintCalls(w), CanvasColor(0.3f, 0.3f, 0.3f, 1)).size(), 180u);
    // An empty curve and an x outside the square are reported.
    EXPECT_EQ(w.sampleCurve(0, 0.5f), 0.0f);
    EXPECT_TRUE(log.contains("!_curves[curveIndex].empty()"));
    // Beyond the right edge the result equals the curve's last value.
    EXPECT_EQ(w.sampleCurve(7, 1.5f), 1.0f);
    EXPECT_TRUE(log.contains("x >= 0.0f && x <= 1.0f"));
}

}  // namespace
