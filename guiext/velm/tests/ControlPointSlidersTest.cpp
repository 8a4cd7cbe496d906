/*
 * Checks the sliders of a control point in three steps: helpers that compute tick marks and
 * measuring text, then slider and dial widgets placed on a root, and last the transform that keeps
 * text readable in a mirrored widget. The widget tests build a parameter with describe and call
 * attach before asking for positions, because geometry depends on style metrics and size.
 * Horizontal positions are derived from positionOfValue and handleLeft, not written as pixels.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gui/Widget.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/velm/ControlPointSliders.h"

namespace cp_sliders_test {

using namespace widgets_testing;
using lumo::guiext::ControlPointDialSlider;
using lumo::guiext::ControlPointParameterDescription;
using lumo::guiext::ControlPointSlider;
using lumo::guiext::SliderTick;
using lumo::guiext::sliderTicks;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Makes a one-component parameter whose stored value starts at the lower end of its range. The
// steps of 1 and 10 are what an arrow key and Shift with an arrow key move by in the tests below.
ControlPointParameterDescription describe(const char* name, float lo, float hi, float tick) {
    ControlPointParameterDescription d;
    d.name = str(name);
    d.components = 1;
    d.minimum[0] = lo;
    d.maximum[0] = hi;
    d.values[0] = lo;
    d.ui.label = str("Brightness");
    d.ui.abbreviation = str("B");
    d.ui.tickInterval = tick;
    d.ui.smallStep = 1;
    d.ui.largeStep = 10;
    // Rounds to a whole number before printing, so 49.6 reads "50%".
    d.ui.formatter = [](float v) { return String(std::to_string(int(std::lround(v))) + "%"); };
    return d;
}

// Writes the ticks as "value:length" separated by blanks, so that a whole list compares as one
// string. %g prints six significant digits, which hides rounding errors: three steps of 0.3 read
// 0.9.
std::string describeTicks(const std::vector<SliderTick>& ticks) {
    std::string s;
    for (const SliderTick& t : ticks) {
        // A %g number takes at most 13 characters here, so two of them with blank, colon and
        // terminator fit.
        char buf[40];
        std::snprintf(buf, sizeof buf, "%s%g:%g", s.empty() ? "" : " ", t.value, t.length);
        s += buf;
    }
    return s;
}

// Ticks lie on multiples of the interval, not on steps from the minimum: for 5 to 20 every 10 the
// first is 10, and 5 gets none. Length 6 goes to zero and to an end that a tick hits. For 0 to 1
// every 0.3 the upper end is missed, so 0.9 keeps length 4.
TEST(SliderTicks, MarksZeroAndBothEndsLonger) {
    struct Case {
        double lo, hi, interval;
        const char* expected;
    };
    const Case cases[] = {
        {0, 100, 12.5, "0:6 12.5:4 25:4 37.5:4 50:4 62.5:4 75:4 87.5:4 100:6"},
        {-100, 100, 25, "-100:6 -75:4 -50:4 -25:4 0:6 25:4 50:4 75:4 100:6"},
        {5, 20, 10, "10:4 20:6"},
        {0, 1, 0.3, "0:6 0.3:4 0.6:4 0.9:4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describeTicks(sliderTicks(c.lo, c.hi, c.interval)), c.expected)
            << c.lo << ".." << c.hi << " every " << c.interval;
    }
}

// An interval of 0 once stepped "while v <= maximum" forever and hung the paint.
TEST(SliderTicks, DegenerateIntervalsAndRangesEndAtOnce) {
    // None of these can walk from 0 to 100: 0 stands still, -5 leads away, NaN has no order and
    // infinity overshoots. The result is an empty list, not a single tick.
    const double intervals[] = {0, -5, kNaN, kInf};
    for (double interval : intervals) {
        EXPECT_TRUE(sliderTicks(0, 100, interval).empty()) << interval;
    }
    EXPECT_TRUE(sliderTicks(kNaN, 100, 1).empty());
    EXPECT_TRUE(sliderTicks(0, kInf, 1).empty());
    EXPECT_TRUE(sliderTicks(10, 0, 1).empty());
    // This asks for about 1e18 ticks, so the cap is what ends the list. It does so in the next
    // check as well: doubles near 1e17 lie 16 apart, and a step of 1 is rounded away.
    EXPECT_EQ(sliderTicks(0, 1e12, 1e-6).size(), lumo::guiext::kMaxTicks);
    // An interval below the range's precision: adding it to v changes nothing.
    EXPECT_EQ(sliderTicks(1e17, 1e17 + 1e3, 1).size(), lumo::guiext::kMaxTicks);
}

// Digits turn into 0 while sign, point, blank and unit stay. A width measured on the result
// depends on how many digits there are, not on which: "12%" and "98%" both become "00%".
TEST(SliderTicks, ValueBoxIsMeasuredOnZeroedDigits) {
    EXPECT_EQ(text(lumo::guiext::zeroedDigits(str("12%"))), "00%");
    EXPECT_EQ(text(lumo::guiext::zeroedDigits(str("-9.75 px"))), "-0.00 px");
    EXPECT_EQ(text(lumo::guiext::zeroedDigits(String())), "");
}

// Gives the sliders fixed metrics. Of the width of 190 used for the straight sliders, margins and
// thumb take 40 + 40 + 10, which leaves 100.
class ControlPointSliderTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        style->metrics["ControlPointSlider/ThumbWidth"] = 10;
        style->metrics["ControlPointSlider/ThumbHeight"] = 10;
        style->metrics["ControlPointSlider/LeftMargin"] = 40;
        style->metrics["ControlPointSlider/RightMargin"] = 40;
        style->fonts["Small"] = style->fonts["Default"];
    }
    // Gives the widget its parent first, then its style, then its size, so the metrics from SetUp
    // are in place when it is laid out.
    void attach(lumo::gui::Widget& w, double width) {
        root->addChild(&w);
        w.updateStyle();
        w.resize(width, 16);
    }
};

// The accepted span runs from the position of value 0 to the handle's left edge, both included;
// one unit beyond either end is refused. A refused press returns false and leaves the value at 50.
TEST_F(ControlPointSliderTest, TakesPressesOnlyLeftOfTheHandle) {
    ControlPointSlider s(describe("brightness", 0, 100, 10));
    attach(s, 190);
    s.setValue(50, false);
    const double left = s.handleLeft();
    EXPECT_TRUE(s.acceptsClicks(Vec(s.positionOfValue(0), 8)));
    EXPECT_TRUE(s.acceptsClicks(Vec(left, 8)));
    EXPECT_FALSE(s.acceptsClicks(Vec(left + 1, 8)));
    EXPECT_FALSE(s.acceptsClicks(Vec(s.positionOfValue(0) - 1, 8)));

    // Named for its place, right of the handle's left edge; the button is the left one.
    lumo::gui::MouseButtonEvent right({0, 0}, 0, lumo::gui::MbLeft, 1);
    right.position = Vec(left + 5, 8);
    EXPECT_FALSE(s.onMouseDown(right));
    EXPECT_DOUBLE_EQ(s.value(), 50);
    EXPECT_FALSE(s.onMouseUp(right));
}

TEST_F(ControlPointSliderTest, ConnectorsAndStatesFollowTheWidget) {
    ControlPointSlider s(describe("brightness", 0, 100, 10));
    attach(s, 190);
    EXPECT_DOUBLE_EQ(s.connectorX(), s.positionOfValue(0) - 15.5);
    EXPECT_DOUBLE_EQ(s.connectorY(), 7);

    // An explicit false is not the normal state: the slider counts as exclusive and is hidden
    // along with its first child. resetActive drops that choice and shows it again.
    s.setActive(false);
    EXPECT_FALSE(s.isShown());
    EXPECT_TRUE(s.isExclusive());
    EXPECT_FALSE(s.firstChild()->currentState().visible);
    s.resetActive();
    EXPECT_TRUE(s.isShown());
    EXPECT_FALSE(s.isExclusive());
    EXPECT_TRUE(s.firstChild()->currentState().visible);
}

// From 50 the small step gives 51, then Shift+Left takes the large one to 51 - 10 = 41. With
// CpsNoArrowKeys the last press leaves 41.
TEST_F(ControlPointSliderTest, ArrowKeysStepUnlessTheWidgetSwitchesThemOff) {
    ControlPointSlider s(describe("brightness", 0, 100, 10));
    attach(s, 190);
    s.setValue(50, false);
    EXPECT_TRUE(s.onKeyDown(lumo::gui::KeyEvent(lumo::gui::KcRight, 0, false)));
    EXPECT_DOUBLE_EQ(s.value(), 51);
    s.onKeyDown(lumo::gui::KeyEvent(lumo::gui::KcLeft, lumo::gui::ModShift, false));
    EXPECT_DOUBLE_EQ(s.value(), 41);
    s.setFlags(lumo::guiext::CpsNoArrowKeys);
    s.onKeyDown(lumo::gui::KeyEvent(lumo::gui::KcRight, 0, false));
    EXPECT_DOUBLE_EQ(s.value(), 41);
}

TEST_F(ControlPointSliderTest, ActiveSliderPaintsScaleAndValueBoxButNeverForTheDiameter) {
    struct Case {
        const char* name;
        bool active;
        int textBoxes;
    };
    // Caption always (not for the diameter), value box only while active.
    const Case cases[] = {{"brightness", false, 1},
                          {"brightness", true, 2},
                          {"diameter", true, 0},
                          {"diameter", false, 0}};
    for (const Case& c : cases) {
        ControlPointSlider s(describe(c.name, 0, 100, 0));
        attach(s, 190);
        if (c.active) {
            // Called for active rows alone, since an explicit false would hide the slider instead
            // of giving its normal look.
            s.setActive(true);
        }
        // Boxes drawn earlier, by a previous row for instance, must not enter the count.
        style->drawn.clear();
        lumo::gui::testing::RecordingCanvas canvas;
        s.paint(canvas);
        int boxes = 0;
        for (const TableStyle::Drawn& d : style->drawn) {
            boxes += d.part == "ControlPointTextBackground" ? 1 : 0;
        }
        EXPECT_EQ(boxes, c.textBoxes) << c.name << (c.active ? " active" : " normal");
        // The slider dies at the end of this pass, so root has to let go of its pointer first.
        root->removeChild(&s);
    }
}

// The double click takes the brightness dial from 70 to 0, the stored value that describe gave it,
// while the diameter's dial stays at 70.
TEST_F(ControlPointSliderTest, DialOfTheDiameterKeepsItsValueOnDoubleClick) {
    ControlPointDialSlider size(describe("diameter", 0, 100, 0));
    ControlPointDialSlider other(describe("brightness", 0, 100, 0));
    EXPECT_EQ(text(size.stylePart()), "");
    EXPECT_EQ(size.label().minimumSize(), Vec(80, 28));
    EXPECT_EQ(size.label().currentState().color, Widget::Color(0, 0, 0, 0));
    EXPECT_EQ(text(size.label().caption()), "Brightness");
    for (ControlPointDialSlider* d : {&size, &other}) {
        attach(*d, 28);
        d->setValue(70, false);
        lumo::gui::MouseButtonEvent twice({14, 14}, 0, lumo::gui::MbLeft, 2);
        d->onMouseDown(twice);
    }
    EXPECT_DOUBLE_EQ(size.value(), 70);
    EXPECT_DOUBLE_EQ(other.value(), 0);
}

}  // namespace cp_sliders_test

namespace cp_sliders_test {

// The diagonal entries of the transform are the x and y scales, and a negative one means mirrored
// text. Both must come out positive for each mix of signs; the (1, 1) row shows that an unmirrored
// canvas is not flipped.
TEST(UnmirrorAround, TextReadsNormallyInAMirroredWidget) {
    struct Case {
        double sx, sy;
    };
    for (const Case& c : {Case{-1, 1}, Case{1, -1}, Case{-1, -1}, Case{1, 1}}) {
        lumo::gui::testing::RecordingCanvas canvas;
        lumo::gui::GuiTransform mirror = lumo::gui::GuiTransform::fromTranslation(Vec(300, 200));
        mirror.preScale(c.sx, c.sy);
        canvas.pushTransform(mirror);
        const Vec centre(40, 8);
        const Vec before = canvas.transform().map(centre);
        // The helper is given the canvas, so it has to be called while the mirror is the current
        // transform.
        canvas.pushTransform(lumo::guiext::unmirrorAround(canvas, centre));
        const lumo::gui::GuiTransform t = canvas.transform();
        EXPECT_GT(t(0, 0), 0) << c.sx << "," << c.sy;
        EXPECT_GT(t(1, 1), 0) << c.sx << "," << c.sy;
        // The box stays where it was: only its reading direction changes.
        EXPECT_EQ(t.map(centre), before);
    }
}

}  // namespace cp_sliders_test
