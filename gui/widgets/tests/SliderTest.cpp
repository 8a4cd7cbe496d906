/*
 * Checks how a slider stores and reports its value, maps it to positions, and draws its track,
 * fill and step marks. A value passes through rounding, then clamping, then storing, and the
 * signals follow; watchSlider logs them as text so that tests can compare their order. The fixture
 * supplies metrics that give a free length of 100 pixels once attach has styled and sized a
 * slider, so on the default range one pixel stands for one unit. Input events are handed straight
 * to the slider or to its thumb, and painting goes to a recording canvas and the fixture's style.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/Slider.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace slider_test {

using namespace widgets_testing;
using lumo::gui::DiscreteSlider;
using lumo::gui::GuiTransform;
using lumo::gui::KeyEvent;
using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using lumo::gui::Pusher;
using lumo::gui::Slider;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Counts the stored-value changes the value application reports.
class CountingSlider : public Slider {
public:
    CountingSlider() : Slider(str("Track"), str("Thumb"), String(), 0) {}
    int changes = 0;

protected:
    // Counts first, then passes the value on, so that the slider's own handling of a change still
    // takes place.
    void onValueChanged(double v) override {
        ++changes;
        Slider::onValueChanged(v);
    }
};

// The thumb has to be the slider's first child and a Pusher, as the cast is dereferenced
// unchecked.
Pusher& thumbOf(Slider& s) {
    return *dynamic_cast<Pusher*>(s.children().at(0));
}

// Every signal of the slider, in the order they came.
void watchSlider(Slider& s, std::vector<std::string>& log) {
    // int() cuts off the fraction to keep the entries short: a stored 1.23 is logged as "set1", so
    // exact values are checked separately.
    s.OnValueSet.connect([&log](double v) { log.push_back("set" + std::to_string(int(v))); });
    s.OnValueSetFloat.connect([&log](float v) { log.push_back("float" + std::to_string(int(v))); });
    s.OnUserValueChanged.connect(
        [&log](double v) { log.push_back("user" + std::to_string(int(v))); });
    s.OnDragStart.connect([&log] { log.push_back("dragStart"); });
    // Notes whether the slider still counts as dragging while the signal is being sent, which a
    // check after the drag could not tell.
    s.OnDragFinish.connect([&log, &s] {
        log.push_back(s.isDragging() ? "dragFinish(dragging)" : "dragFinish(idle)");
    });
    s.OnPress.connect([&log] { log.push_back("press"); });
    s.OnRelease.connect([&log] { log.push_back("release"); });
    s.OnClick.connect([&log] { log.push_back("click"); });
}

class SliderTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        style->metrics["Track/ThumbWidth"] = 12;
        style->metrics["Track/ThumbHeight"] = 12;
        style->metrics["Track/BackgroundHeight"] = 4;
        style->metrics["Track/TopMargin"] = 2;
        style->metrics["Track/BottomMargin"] = 2;
        style->metrics["Track/LeftMargin"] = 5;
        style->metrics["Track/RightMargin"] = 5;
    }

    // A slider 122 wide on the root: a free length of 122 - 12 - 5 - 5 = 100, so a thumb left
    // edge at 5 + t stands for the value t on the default range.
    void attach(Slider& s) {
        root->addChild(&s);
        s.updateStyle();
        s.resize(122, 8);
    }

    static MouseButtonEvent press(double x, int clicks) {
        MouseButtonEvent e({0, 0}, 0, lumo::gui::MbLeft, clicks);
        e.position = Vec(x, 4);
        e.pressPosition = e.position;
        return e;
    }

    static MouseEvent drag(double dx, double dy) {
        MouseEvent e({0, 0}, 0);
        e.pressPosition = Vec(6, 6);
        e.position = Vec(6 + dx, 6 + dy);
        return e;
    }
};

TEST_F(SliderTest, ValueApplicationRoundsThenClamps) {
    struct Case {
        const char* name;
        double minimum;
        double maximum;
        int decimals;
        double in;
        double stored;
    };
    // Halves round up, towards plus infinity: 2.5 becomes 3 but -2.5 becomes -2. The minimum is
    // tested first, and a value raised to it is not tested against the maximum again: with minimum
    // 50 and maximum 10, 30 becomes 50, while 60 passes the minimum and is cut to 10. A NaN bound
    // limits nothing, and a NaN value takes the maximum, or 0 if that is NaN too.
    const Case cases[] = {
        {"above the range", 0, 100, -1, 150, 100},
        {"below the range", 0, 100, -1, -3, 0},
        {"no rounding", 0, 100, -1, 2.5, 2.5},
        {"whole half goes up", -10, 10, 0, 2.5, 3},
        {"negative half goes up", -10, 10, 0, -2.5, -2},
        {"one decimal", 0, 1, 1, 0.25, 0.3},
        {"two decimals", 0, 10, 2, 1.23456, 1.23},
        {"rounded past the maximum", 0, 1, 0, 1.4, 1},
        {"minimum above maximum, below both", 50, 10, -1, 5, 50},
        {"minimum above maximum, between", 50, 10, -1, 30, 50},
        {"minimum above maximum, above both", 50, 10, -1, 60, 10},
        {"NaN value", 0, 100, -1, kNaN, 100},
        {"NaN value, rounded", 0, 100, 0, kNaN, 100},
        {"infinite value", 0, 100, -1, kInf, 100},
        {"negative infinite value", 0, 100, -1, -kInf, 0},
        {"NaN minimum", kNaN, 100, -1, -5, -5},
        {"NaN maximum", 0, kNaN, -1, 500, 500},
        {"NaN bounds and value", kNaN, kNaN, -1, kNaN, 0},
        {"infinite range", -kInf, kInf, -1, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingSlider s;
        // Starts away from 0, so that a case expecting 0 shows that the value was really replaced.
        s.setValue(1, false);
        s.setRange(c.minimum, c.maximum);
        s.setDecimals(c.decimals);
        s.setValue(c.in, true);
        EXPECT_NEAR(s.value(), c.stored, 1e-9);
        // NaN is unequal to itself, so the NaN minimum needs a check of its own. A minimum above
        // the maximum is neither swapped nor corrected.
        EXPECT_TRUE(s.minimum() == c.minimum || (std::isnan(s.minimum()) && std::isnan(c.minimum)))
            << "bounds are stored as given";
    }
}

TEST_F(SliderTest, NotifiesEveryApplicationButReportsOnlyChanges) {
    CountingSlider s;
    std::vector<std::string> log;
    watchSlider(s, log);
    // The base count leaves out changes from construction. The two equal calls below send their
    // signals twice, but the stored value moves just once, from its start to 100.
    const int before = s.changes;
    s.setValue(150, true);
    s.setValue(150, true);
    EXPECT_EQ(log, (std::vector<std::string>{"set100", "float100", "set100", "float100"}));
    EXPECT_EQ(s.changes - before, 1);

    log.clear();
    s.setValue(5, false);
    s.setRange(10, 20);
    EXPECT_EQ(s.value(), 10);
    EXPECT_TRUE(log.empty()) << "a range change clamps silently";

    s.setRange(0, 10);
    s.setValue(1.23456, false);
    // Unlike setRange, a new number of decimals applies the value again with signals. The digits
    // it rounds away are lost: 1.23456 becomes 1.23, then 1 in integer mode, and switching that
    // mode off sets decimals to -1 without bringing them back.
    s.setDecimals(2);
    EXPECT_DOUBLE_EQ(s.value(), 1.23);
    EXPECT_EQ(log, (std::vector<std::string>{"set1", "float1"}));
    s.setIntegerValues(true);
    EXPECT_EQ(s.decimals(), 0);
    EXPECT_EQ(s.value(), 1);
    s.setIntegerValues(false);
    EXPECT_EQ(s.decimals(), -1);
}

TEST_F(SliderTest, UserValueChangeIsReportedOnlyWhenTheValueMoved) {
    Slider s(str("Track"), str("Thumb"), String(), 0);
    std::vector<std::string> log;
    watchSlider(s, log);
    // The second 40 sends set and float but no user signal, as nothing moved. 400 is clamped to
    // 100 before the comparison, so it does count as a move.
    s.setValueByUser(40);
    s.setValueByUser(40);
    s.setValueByUser(400);
    EXPECT_EQ(log, (std::vector<std::string>{"set40", "float40", "user40", "set40", "float40",
                                             "set100", "float100", "user100"}));
}

TEST_F(SliderTest, ArrowKeysStepTheValueOnScreenDirection) {
    struct Case {
        const char* name;
        bool enabled;
        bool mirrored;
        int key;
        unsigned modifiers;
        bool handled;
        double value;
    };
    // A plain arrow steps by 1 and Shift makes it 10. A key the slider does not use, or any of
    // them while the keyboard is off, returns false and leaves the value at 50.
    const Case cases[] = {
        {"keyboard off", false, false, lumo::gui::KcRight, 0, false, 50},
        {"right", true, false, lumo::gui::KcRight, 0, true, 51},
        {"left", true, false, lumo::gui::KcLeft, 0, true, 49},
        {"shift right", true, false, lumo::gui::KcRight, lumo::gui::ModShift, true, 60},
        {"shift left", true, false, lumo::gui::KcLeft, lumo::gui::ModShift, true, 40},
        {"other key", true, false, lumo::gui::KcShift, 0, false, 50},
        {"left, mirrored", true, true, lumo::gui::KcLeft, 0, true, 51},
        {"shift right, mirrored", true, true, lumo::gui::KcRight, lumo::gui::ModShift, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider s(str("Track"), str("Thumb"), String(), 0);
        attach(s);
        // Half a turn makes the slider's right point to the left of the screen, so the left key
        // has to raise the value for the thumb to move the way the arrow points.
        s.setTransform(c.mirrored ? GuiTransform::fromRotation(M_PI) : GuiTransform());
        s.setValue(50, false);
        s.setKeyboardEnabled(c.enabled);
        EXPECT_EQ(s.onKeyDown(KeyEvent(c.key, c.modifiers, false)), c.handled);
        EXPECT_NEAR(s.value(), c.value, 1e-9);
    }
    Slider s(str("Track"), str("Thumb"), String(), 0);
    s.setKeyboardEnabled(true);
    // Small and large step are set apart: 50 + 0.5 - 5 = 45.5. This slider is not attached to
    // root, so the keys work without a parent or a style.
    s.setSteps(0.5f, 5);
    s.setValue(50, false);
    s.onKeyDown(KeyEvent(lumo::gui::KcRight, 0, false));
    s.onKeyDown(KeyEvent(lumo::gui::KcLeft, lumo::gui::ModShift, false));
    EXPECT_EQ(s.value(), 45.5);
}

// On the range -1 to 1 the value 0.5 lies at three quarters, so o = 75 and the centre is 5 + 75 +
// 6 = 86. An empty, reversed or infinite range gives no usable fraction; such a slider puts the
// thumb at the start, centre 11, and must not produce NaN.
TEST_F(SliderTest, PositionsAndValuesMapThroughTheFreeLength) {
    struct Case {
        const char* name;
        double minimum;
        double maximum;
        double value;
        double centre;
    };
    // Free length 100 from a left margin of 5, thumb 12 wide: centre = 5 + o + 6.
    const Case cases[] = {
        {"minimum", 0, 100, 0, 11},
        {"middle", 0, 100, 50, 61},
        {"maximum", 0, 100, 100, 111},
        {"offset range", -1, 1, 0.5, 86},
        {"empty range", 3, 3, 3, 11},
        {"reversed range", 10, 0, 10, 11},
        {"infinite range", -kInf, kInf, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider s(str("Track"), str("Thumb"), String(), 0);
        attach(s);
        s.setRange(c.minimum, c.maximum);
        s.setValue(c.value, false);
        EXPECT_DOUBLE_EQ(s.positionOfValue(c.value), c.centre);
        const Vec at = thumbOf(s).transform().translation();
        EXPECT_EQ(at, Vec(c.centre - 6, -2)) << "thumb: centre - 6, 4 / 2 + 2 - 6";
        EXPECT_EQ(thumbOf(s).size(), Vec(12, 12));
    }
}

TEST_F(SliderTest, TrackClickMovesTheThumbUnderThePointer) {
    struct Case {
        double x;
        double value;
    };
    // The clicked x becomes the thumb's centre, so the value is x - 11: 61 gives 50 and 36 gives
    // 25. Clicks beyond the ends, at 0 and 300, clamp to 0 and 100.
    const Case cases[] = {{61, 50}, {11, 0}, {0, 0}, {300, 100}, {36, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Slider s(str("Track"), str("Thumb"), String(), 0);
        attach(s);
        std::vector<std::string> log;
        // None of the cases ends at 70, so every click has to move the value. It is set before the
        // log is connected.
        s.setValue(70, false);
        watchSlider(s, log);
        EXPECT_TRUE(s.onMouseDown(press(c.x, 1)));
        EXPECT_DOUBLE_EQ(s.value(), c.value);
        EXPECT_EQ(log.back(), "click");
        EXPECT_EQ(viewport.focus, &s);
    }

    Slider s(str("Track"), str("Thumb"), String(), 0);
    attach(s);
    s.setValue(70, false);
    // Disabling the parent is enough to disable the slider. The press still returns true, but the
    // value stays.
    root->setEnabled(false);
    EXPECT_TRUE(s.onMouseDown(press(11, 1))) << "disabled: swallowed";
    EXPECT_EQ(s.value(), 70);
    root->setEnabled(true);

    // With no free length a position cannot be turned into a value, so the press must leave the
    // value alone and not divide by 0.
    s.resize(22, 8);  // no free length left: 22 - 12 - 5 - 5
    s.onMouseDown(press(11, 1));
    EXPECT_EQ(s.value(), 70);
}

TEST_F(SliderTest, DraggingTheThumbFollowsTheHorizontalOffsetOnly) {
    Slider s(str("Track"), str("Thumb"), String(), 0);
    attach(s);
    s.setValue(20, false);
    std::vector<std::string> log;
    watchSlider(s, log);
    Pusher& thumb = thumbOf(s);
    EXPECT_FALSE(s.isDragging());
    thumb.onDragStart(drag(0, 0));
    EXPECT_TRUE(s.isDragging());
    thumb.onDrag(drag(30, 40));
    EXPECT_DOUBLE_EQ(s.value(), 50);
    // The offset counts from the value at the start of the drag, so the same 30 pixels give 20 +
    // 30 = 50 again and not 80. The vertical part, now -90, has no effect.
    thumb.onDrag(drag(30, -90));
    EXPECT_DOUBLE_EQ(s.value(), 50);
    thumb.onDrag(drag(500, 0));
    EXPECT_DOUBLE_EQ(s.value(), 100);
    thumb.onDrag(drag(-500, 0));
    EXPECT_DOUBLE_EQ(s.value(), 0);
    thumb.onDragEnd(drag(-500, 0));
    EXPECT_FALSE(s.isDragging());
    // The repeated 50 brings set and float but no user signal. The slider still reports
    // isDragging() during OnDragFinish and drops it afterwards, so a listener can rely on it
    // there.
    EXPECT_EQ(log, (std::vector<std::string>{"dragStart", "set50", "float50", "user50", "set50",
                                             "float50", "set100", "float100", "user100", "set0",
                                             "float0", "user0", "dragFinish(dragging)"}));

    s.resize(22, 8);
    s.setValue(70, false);
    thumb.onDragStart(drag(0, 0));
    thumb.onDrag(drag(-40, 0));
    EXPECT_EQ(s.value(), 70) << "no free length: the value stays";
    thumb.onDragEnd(drag(-40, 0));
}

TEST_F(SliderTest, DoubleClickOnTheThumbResetsBeforeThePress) {
    Slider s(str("Track"), str("Thumb"), String(), 0);
    attach(s);
    s.setDefaultValue(25);
    std::vector<std::string> log;
    watchSlider(s, log);
    Pusher& thumb = thumbOf(s);

    thumb.onMouseDown(press(6, 2));
    EXPECT_EQ(s.value(), 0) << "reset is off";
    EXPECT_EQ(log, std::vector<std::string>{"press"});

    s.setResetOnDoubleClick(true);
    log.clear();
    thumb.onMouseDown(press(6, 1));
    thumb.onMouseUp(press(6, 1));
    // The reset to 25 comes before the press is reported, so a listener to OnPress already sees
    // the default value.
    thumb.onMouseDown(press(6, 2));
    EXPECT_EQ(s.value(), 25);
    // The value is 25 already, so this second reset sends set and float but no user signal.
    thumb.onMouseDown(press(6, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release", "set25", "float25", "user25",
                                             "press", "set25", "float25", "press"}));
}

TEST_F(SliderTest, StyleMetricsShapeTheSlider) {
    style->metrics["Metrics/ThumbHeight"] = 8;
    style->metrics["Metrics/TopMargin"] = 3;
    style->metrics["Metrics/BottomMargin"] = 1;
    style->metrics["Metrics/BackgroundHeight"] = 6;
    style->metrics["Metrics/ThumbOffset"] = 2;
    // With a third name the metrics are read under "Metrics/" and those of "Track/" are left
    // aside. The preferred height is then the two margins and the background, 3 + 1 + 6 = 10.
    Slider s(str("Track"), str("Thumb"), str("Metrics"), 0);
    root->addChild(&s);
    s.updateStyle();
    EXPECT_EQ(s.preferredSize(), Vec(142, 10));
    // A skin without "ThumbWidth" maps as a thumb of width 0: the whole width is free.
    EXPECT_EQ(s.positionOfValue(0), 0);
    EXPECT_EQ(s.positionOfValue(100), 142);
    EXPECT_EQ(thumbOf(s).size().y, 8);
    // Top margin 3 plus half the background, 3, is the track's middle; less half the thumb, 4,
    // plus the offset of 2 this gives 4.
    EXPECT_EQ(thumbOf(s).transform().translation(), Vec(0, 3 + 3 - 4 + 2));
}

// The origin is the default value 30, centre 41, unless the slider has its own. For 70 the fill
// starts at 42, right of the one pixel wide marker, and ends at 81; for 10 it runs from 21 to 41.
// An origin at the minimum is a special case: the fill starts at the track's edge, 5, uses the
// other part name and has no marker unless the flag asks for it.
TEST_F(SliderTest, FillRunsFromTheOriginToTheValue) {
    struct Case {
        const char* name;
        bool ownOrigin;
        double origin;
        double value;
        int flags;
        bool marker;
        Rect fill;
        const char* part;
    };
    // Centres: value v sits at 11 + v on a free length of 100.
    const Case cases[] = {
        {"value above the default", false, 0, 70, 0, true, Rect(Vec(42, 2), Vec(81, 6)), "FromO"},
        {"value below the default", false, 0, 10, 0, true, Rect(Vec(21, 2), Vec(41, 6)), "FromO"},
        {"own origin at minimum", true, 0, 70, 0, false, Rect(Vec(5, 2), Vec(81, 6)), "FromMin"},
        {"own origin, marker forced", true, 0, 70, Slider::SfMarkerAtMinimum, true,
         Rect(Vec(5, 2), Vec(81, 6)), "FromMin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider s(str("Track"), str("Thumb"), String(), c.flags);
        attach(s);
        s.setDefaultValue(30);
        if (c.ownOrigin) {
            s.setFillOrigin(true, c.origin);
        }
        s.setFill(true, str("FromMin"), str("FromO"));
        s.setValue(c.value, false);
        style->drawn.clear();
        lumo::gui::testing::RecordingCanvas canvas;
        s.paint(canvas);
        ASSERT_EQ(style->drawn.size(), 2u);
        EXPECT_EQ(style->drawn[0].part, "Track");
        EXPECT_EQ(style->drawn[0].rect, Rect(Vec(5, 2), Vec(117, 6)));
        EXPECT_EQ(style->drawn[1].part, c.part);
        EXPECT_EQ(style->drawn[1].rect, c.fill);
        const double o = c.ownOrigin ? 11 : 41;
        // This marker is painted straight onto the canvas and not through the style, which is why
        // drawn holds just the track and the fill.
        const bool lineDrawn = !canvas.calls.empty() && canvas.calls[0].what == "fillRectGradient";
        EXPECT_EQ(lineDrawn, c.marker);
        if (lineDrawn) {
            EXPECT_EQ(canvas.calls[0].points.at(0), Vec(o, 1));
            EXPECT_EQ(canvas.calls[0].points.at(1), Vec(o + 1, 6));
        }
    }

    Slider s(str("Track"), str("Thumb"), String(), 0);
    attach(s);
    s.setDefaultValue(30);
    // With a part name the marker goes through the style, between track and fill, which makes
    // three entries. The value 0 differs from the origin 30, so the fill uses the second name,
    // "B".
    s.setFill(true, str("FromMin"), str("FromO"), str("Marker"));
    s.setFill(true, str("A"), str("B"));
    style->drawn.clear();
    lumo::gui::testing::RecordingCanvas canvas;
    s.paint(canvas);
    ASSERT_EQ(style->drawn.size(), 3u);
    EXPECT_EQ(style->drawn[1].part, "Marker") << "the short form keeps the marker part";
    EXPECT_EQ(style->drawn[2].part, "B");
}

TEST_F(SliderTest, DiscreteSliderMarksEveryWholeStep) {
    struct Case {
        const char* name;
        double minimum;
        double maximum;
        size_t marks;
    };
    // Marks start at the minimum and go up in whole steps: 0.5 to 2.7 gives 0.5, 1.5 and 2.5. When
    // they would stand closer than 4 pixels, steps are skipped: on 0 to 40 a step is 2.5 pixels,
    // so every second one is marked, 5 pixels apart, 21 in all. The widest ranges end at 100 / 4 +
    // 1 = 26, which also bounds the work of a paint.
    const Case cases[] = {
        {"0 to 4", 0, 4, 5},
        {"0 to 0", 0, 0, 1},
        {"maximum below", 4, 0, 0},
        {"0.5 to 2.7", 0.5, 2.7, 3},
        {"infinite", 0, kInf, 0},
        {"NaN", kNaN, 3, 0},
        // Over a wide range the 100-pixel track shows a mark every few pixels, not per step.
        {"0 to 2,000,000", 0, 2e6, 26},
        {"0 to 2^60", 0, 1152921504606846976.0, 26},
        {"0 to 40", 0, 40, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiscreteSlider s(str("Track"), str("Thumb"), String());
        attach(s);
        s.setRange(c.minimum, c.maximum);
        style->drawn.clear();
        lumo::gui::testing::RecordingCanvas canvas;
        s.paint(canvas);
        std::vector<Rect> marks;
        for (const TableStyle::Drawn& d : style->drawn) {
            // The track is recorded in the same list, so the marks are picked out by their part
            // name.
            if (d.part == "SliderHousing") {
                marks.push_back(d.rect);
            }
        }
        EXPECT_EQ(marks.size(), c.marks);
        for (size_t i = 1; i < marks.size(); ++i) {
            EXPECT_GE(marks[i].mins.x - marks[i - 1].mins.x, 4.0) << i;
        }
        // Picks out the case 0 to 4, whose marks are 100 / 4 = 25 pixels apart, the first at 5 and
        // the last at 105.
        if (c.marks == 5) {
            EXPECT_EQ(marks.front(), Rect(Vec(5, -2), Vec(16, 9)));
            EXPECT_EQ(marks.back(), Rect(Vec(105, -2), Vec(116, 9)));
            EXPECT_EQ(style->drawn[0].rect, Rect(Vec(11, 2), Vec(111, 6)))
                << "the track spans the value range";
        }
    }
}

}  // namespace slider_test
