/*
 * Checks a round slider: what it paints for its value, where it takes the mouse, how horizontal
 * drags turn into values, and how it copes with unusable ranges and numbers. The fixture puts the
 * dial inside a holder, whose transform can mirror it. Tests feed mouse events straight to the
 * dial and read its value, deviation and style state or the calls recorded by a canvas. A drag
 * runs through onDragStart, onDrag and onDragEnd, and its offset counts from the start point. The
 * rows of a table share one dial, so each sets the value anew.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/DialSlider.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace dial_slider_test {

using namespace widgets_testing;
using lumo::gui::CanvasColor;
using lumo::gui::DialSlider;
using lumo::gui::GuiTransform;
using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using lumo::gui::testing::RecordingCanvas;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A dial of the default radii (7 and 5), 28 x 28, on 0..100.
class DialSliderTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        holder.reset(new Widget(false, true));
        root->addChild(holder.get());
        dial.reset(new DialSlider(false, String(), String()));
        holder->addChild(dial.get());
        // This makes the dial 28 x 28, which puts the centre used by the events and the arc checks
        // at (14, 14).
        dial->resize(dial->preferredSize());
    }
    void TearDown() override {
        // The dial goes before its parent, and both go before the base fixture's own teardown.
        dial.reset();
        holder.reset();
        WidgetsTest::TearDown();
    }

    // The offset is in the dial's own coordinates and starts at the centre, so dragTo(150) lies at
    // x 164.
    MouseEvent dragTo(double dx) {
        MouseEvent e({14, 14}, 0);
        e.position.x += dx;
        return e;
    }

    std::unique_ptr<Widget> holder;
    std::unique_ptr<DialSlider> dial;
};

TEST_F(DialSliderTest, ArcShowsTheDeviationFromTheDefault) {
    struct Case {
        double value;
        double deviation;
        size_t arcLines;  // a polyline of n points draws n - 1 lines
        size_t outlines;  // the two grey rings, plus a full circle
        bool green;
        double secondX;  // x of the arc's second point, against the centre 14
    };
    // The deviation is the distance from the default as a share of the range on that side: (75 -
    // 50) / 50 = 0.5 and (60 - 50) / 50 = 0.2. These arcs have 120 points per unit of deviation,
    // so 60 and 24 points, which makes 59 and 23 lines. At exactly 1 or -1 a third outline
    // replaces the arc, and 2e-6 is too small to give a line.
    const Case cases[] = {
        {75, 0.5, 59, 2, true, 1},    {50, 0, 0, 2, false, 0},        {0, -1, 0, 3, false, 0},
        {25, -0.5, 59, 2, false, -1}, {50.0001, 2e-6, 0, 2, true, 0}, {100, 1, 0, 3, true, 0},
        {60, 0.2, 23, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        dial->setDefaultValue(50);
        dial->setValue(c.value, false);
        EXPECT_NEAR(dial->deviation(), c.deviation, 1e-9);
        RecordingCanvas canvas;
        dial->paint(canvas);
        size_t lines = 0, outlines = 0;
        std::vector<lumo::gui::CanvasPoint> arc;
        CanvasColor arcColor;
        for (const auto& call : canvas.calls) {
            if (call.what == "drawLine") {
                // The first line adds both its ends and later ones only their second, so the
                // points of the polyline are not doubled.
                if (arc.empty()) {
                    arc.push_back(call.points[0]);
                }
                arc.push_back(call.points[1]);
                arcColor = call.colors[0];
                ++lines;
            } else if (call.what == "drawPolygonOutline") {
                ++outlines;
            }
        }
        EXPECT_EQ(lines, c.arcLines);
        EXPECT_EQ(outlines, c.outlines);
        if (!arc.empty()) {
            EXPECT_NEAR(arc[0].x, 14, 1e-9);  // from 12 o'clock
            // The arc runs along the middle of the ring, 7 + 5 / 2 = 9.5 from the centre.
            EXPECT_NEAR(arc[0].y, 14 - 9.5, 1e-9);
            // Only the side is compared: 1 stands for right of the centre and -1 for left of it.
            EXPECT_EQ(arc[1].x > 14 ? 1 : -1, c.secondX);
            EXPECT_EQ(arcColor.g > arcColor.r, c.green);
        }
    }
}

TEST_F(DialSliderTest, TakesClicksOnTheRingOnly) {
    EXPECT_EQ(dial->preferredSize(), Vec(28, 28));
    // The centre counts as well. Points up to 7 + 5 = 12 away are taken, so x 26 is still inside
    // and 26.1 is not.
    EXPECT_TRUE(dial->acceptsClicks(Vec(14, 14)));
    EXPECT_TRUE(dial->acceptsClicks(Vec(26, 14)));
    EXPECT_FALSE(dial->acceptsClicks(Vec(26.1, 14)));
    EXPECT_FALSE(dial->acceptsClicks(Vec(0, 0)));
    // The cursor changes inside the circle and goes back to 0 outside it.
    dial->onMouseMove(dragTo(0));
    EXPECT_EQ(dial->cursorId(), 6u);
    dial->onMouseMove(MouseEvent({0, 0}, 0));
    EXPECT_EQ(dial->cursorId(), 0u);
}

TEST_F(DialSliderTest, HorizontalDragsMapToTheValue) {
    struct Case {
        const char* name;
        bool nonLinear;
        bool mirrored;
        double dx;
        double value;
    };
    // A linear drag covers the range in 300 pixels, so 150 / 300 * 100 adds 50 to the 50 at the
    // start. The eased drag first raises the share 0.5 to the power 1.5, about 0.354, and ends
    // near 85.36. Results beyond 0..100 are clamped.
    const Case cases[] = {
        {"right, eased", true, false, 150, 50 + 100 * std::pow(0.5, 1.5)},
        {"right, linear", false, false, 150, 100},
        {"left, eased", true, false, -150, 50 - 100 * std::pow(0.5, 1.5)},
        {"no movement", true, false, 0, 50},
        {"beyond the range", false, false, 600, 100},
        {"far left", false, false, -600, 0},
        {"mirrored, screen right", true, true, -150, 50 + 100 * std::pow(0.5, 1.5)},
    };
    std::vector<std::string> log;
    dial->OnDragStart.connect([&log] { log.push_back("start"); });
    dial->OnDragFinish.connect([&log] { log.push_back("finish"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GuiTransform t;
        if (c.mirrored) {
            // Under a mirrored parent a local offset of -150 is a movement to the right on screen,
            // and that has to raise the value.
            t.postScale(-1, 1);
        }
        // Set in every row, so that a mirrored holder does not carry over into the next one.
        holder->setTransform(t);
        dial->setNonLinearDrag(c.nonLinear);
        dial->setValue(50, false);
        dial->onDragStart(dragTo(0));
        EXPECT_TRUE(dial->isDragging());
        EXPECT_EQ(dial->cursorId(), 13u);
        dial->onDrag(dragTo(c.dx));
        EXPECT_NEAR(dial->value(), c.value, 1e-9);
        dial->onDragEnd(dragTo(c.dx));
        EXPECT_FALSE(dial->isDragging());
        EXPECT_EQ(log, (std::vector<std::string>{"start", "finish"}));
    }
}

TEST_F(DialSliderTest, PressSignalsAndDoubleClickReset) {
    std::vector<std::string> log;
    dial->OnClick.connect([&log] { log.push_back("click"); });
    dial->OnPress.connect([&log] { log.push_back("press"); });
    dial->OnRelease.connect([&log] { log.push_back("release"); });
    dial->setDefaultValue(30);
    dial->setValue(80, false);
    // The last two arguments are the button and the click count. A double click with button 2
    // signals but does not reset.
    MouseButtonEvent secondary({14, 14}, 0, 2, 2);
    dial->onMouseDown(secondary);
    EXPECT_EQ(text(dial->styleState()), "pressed");
    dial->onMouseUp(secondary);
    EXPECT_EQ(text(dial->styleState()), "normal");
    EXPECT_EQ(dial->value(), 80);
    MouseButtonEvent primary({14, 14}, 0, 1, 2);
    dial->onMouseDown(primary);
    // The reset happens on the press itself, before the release.
    EXPECT_EQ(dial->value(), 30);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "press", "release", "click", "press"}));
    dial->setResetOnDoubleClick(false);
    dial->setValue(80, false);
    dial->onMouseDown(primary);
    EXPECT_EQ(dial->value(), 80);
    dial->setEnabled(false);
    log.clear();
    // A disabled dial still takes the event and returns true, but it stays silent.
    EXPECT_TRUE(dial->onMouseDown(primary));
    EXPECT_TRUE(log.empty());
}

TEST_F(DialSliderTest, BadRangesAndValuesStayUsable) {
    struct Case {
        const char* name;
        double minimum;
        double maximum;
        double value;
        double dragged;  // the value after a 150-pixel linear drag to the right
    };
    // Reversed bounds act like ordered ones: 50 plus half the range is 100. An infinite value is
    // still at 100 after the drag, and with NaN bounds the drag leaves the 5 as it was.
    const Case cases[] = {
        {"minimum above maximum", 100, 0, 50, 100}, {"NaN value", 0, 100, kNaN, 100},
        {"infinite value", 0, 100, kInf, 100},      {"infinite range", -kInf, kInf, 5, kInf},
        {"NaN bounds", kNaN, kNaN, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dial->setRange(c.minimum, c.maximum);
        dial->setValue(c.value, false);
        EXPECT_FALSE(std::isnan(dial->value()));
        // Comparisons with NaN are false, so these two also fail on a NaN deviation.
        EXPECT_GE(dial->deviation(), -1);
        EXPECT_LE(dial->deviation(), 1);
        RecordingCanvas canvas;
        dial->paint(canvas);
        dial->setNonLinearDrag(false);
        dial->onDragStart(dragTo(0));
        // A drag of no distance matters for the infinite range, because infinity times zero is
        // NaN.
        dial->onDrag(dragTo(0));
        EXPECT_FALSE(std::isnan(dial->value()));
        dial->onDrag(dragTo(150));
        dial->onDragEnd(dragTo(150));
        EXPECT_FALSE(std::isnan(dial->value()));
        if (!std::isnan(c.dragged)) {
            EXPECT_EQ(dial->value(), c.dragged);
        }
    }
}

TEST_F(DialSliderTest, StyleSetsRadiiAndColours) {
    style->metrics["Dial/InnerRadius"] = 10;
    style->metrics["Dial/CircleWidth"] = 0;
    // The colour is given in two steps: this string names an entry of the colour table.
    style->strings["Dial/CircleColorGreen"] = "Up";
    style->colors["Up"] = Style::Color(0, 0, 1, 1);
    LogCapture log;
    dial->setMetricsElement(str("Dial"));
    EXPECT_EQ(log.count("_circleWidth > 0."), 1);
    EXPECT_EQ(dial->innerRadius(), 10);
    // The width of 0 is reported but still used: the default size is 2 * (7 + 5) + 4 = 28, and
    // this one is 2 * (10 + 0) + 4 = 24.
    EXPECT_EQ(dial->preferredSize(), Vec(24, 24));
    dial->setMetricsElement(String());
    // A metrics element without a name leaves the earlier radius in place.
    EXPECT_EQ(dial->innerRadius(), 10);
}

}  // namespace dial_slider_test
