/*
 * Checks how a scroll bar clamps its value, lays out its five parts and turns presses, held
 * buttons and drags into value changes. The fixture styles and sizes a vertical bar and records
 * its two signals. Tests set the range, then the visible range, then the value, since the largest
 * value is range less visible range and a value set earlier would be clamped against the old
 * limits. Input goes straight to the child parts, and time passes only when a test advances the
 * viewport or the root's animations.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace scroll_bar_test {

using namespace widgets_testing;
using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using lumo::gui::Pusher;
using lumo::gui::ScrollBar;
using lumo::gui::ScrollButton;

// The children in their order: end button, after-thumb piece, before-thumb piece, thumb, start.
enum Child { EndButton, AfterThumb, BeforeThumb, Thumb, StartButton };

// Orientation 1 makes a vertical bar, 0 a horizontal one. Both sets of part names are passed in,
// and the orientation picks the set in use. The caller owns the bar.
ScrollBar* makeBar(int orientation) {
    return new ScrollBar(orientation, str("ScrollBar"), str("VDown"), str("VUp"), str("VBack"),
                         str("VThumb"), str("VBackground"), str("HRight"), str("HLeft"),
                         str("HBack"), str("HThumb"), str("HBackground"));
}

// Relies on the child order given by Child: at() throws on a missing child, and the cast must
// succeed because its result is dereferenced at once.
Pusher& childOf(ScrollBar& bar, Child c) {
    return *dynamic_cast<Pusher*>(bar.children().at(c));
}

Rect placement(Widget& w) {
    const Vec at = w.transform().translation();
    return Rect(at, at + w.size());
}

MouseButtonEvent click(int button, int clicks, const Vec& at) {
    MouseButtonEvent e({0, 0}, 0, button, clicks);
    e.position = at;
    e.pressPosition = at;
    return e;
}

// A vertical bar 15 x 220 with buttons of 10: a track of 200 from 10 to 210.
class ScrollBarTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The fraction is there on purpose: the layout test expects a preferred width of 15, so
        // the metric must be cut and not rounded to 16.
        style->metrics["ScrollBar/Size"] = 15.7;
        style->metrics["ScrollBar/ButtonSize"] = 10;
        style->metrics["ScrollBar/MinThumbSize"] = 8;
        style->metrics["ScrollBar/thumbWidth"] = 13;
        style->metrics["ScrollBar/thumbPosX"] = 1;
        bar.reset(makeBar(1));
        root->addChild(bar.get());
        bar->updateStyle();
        bar->resize(15, 220);
        bar->OnValueChanged.connect([this](double v) { changed.push_back(v); });
        bar->OnUserScrolled.connect([this](double v) { scrolled.push_back(v); });
    }
    void TearDown() override {
        bar.reset();
        WidgetsTest::TearDown();
    }

    std::unique_ptr<ScrollBar> bar;
    // changed takes the reports of OnValueChanged, which follow the value itself. scrolled takes
    // OnUserScrolled, which stays silent for setValue and carries the target when a step is
    // animated.
    std::vector<double> changed;
    std::vector<double> scrolled;
};

TEST_F(ScrollBarTest, ValuesClampToTheScrollableRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double range;
        double vrange;
        bool integer;
        double in;
        double value;
    };
    // The upper limit is range less visible range: 1000 - 50 = 950, and 100 - 100 = 0 when the
    // page covers everything. A range of 0.2 is raised to 1, so with a visible range of 0 the
    // value 5 ends at 1. Infinity clamps like a large number, while NaN is ignored.
    const Case cases[] = {
        {"page covers the range", 100, 100, false, 50, 0},
        {"beyond the end", 1000, 50, false, 2000, 950},
        {"negative", 1000, 50, false, -5, 0},
        {"inside", 1000, 50, false, 300, 300},
        {"integer half goes up", 1000, 50, true, 2.5, 3},
        {"fraction kept", 1000, 50, false, 2.5, 2.5},
        {"range raised to 1", 0.2, 0, false, 5, 1},
        {"NaN value leaves the thumb", 1000, 50, false, nan, 300},
        {"infinite value", 1000, 50, false, std::numeric_limits<double>::infinity(), 950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setIntegerSteps(c.integer);
        bar->setRange(c.range);
        bar->setVisibleRange(c.vrange);
        // A known value to start from: the NaN case has to end at this 300, which shows that the
        // bad value was dropped.
        bar->setValue(false, 300);
        bar->setValue(false, c.in);
        EXPECT_NEAR(bar->value(), c.value, 1e-9);
        EXPECT_NEAR(bar->thumbValue(), c.value, 1e-9);
    }
    bar->setRange(nan);
    bar->setVisibleRange(nan);
    EXPECT_EQ(bar->range(), 1000) << "a NaN range is not taken";
    bar->setValue(false, 100);
    EXPECT_NEAR(bar->value(), 100, 1e-9);
}

TEST_F(ScrollBarTest, PartsAreLaidOutAlongTheTrack) {
    EXPECT_EQ(bar->preferredSize(), Vec(15, 220)) << "Size is read as an integer";
    bar->setRange(1000);
    bar->setVisibleRange(100);
    bar->setValue(false, 450);
    // start = floor(200 * 450 / 1000) + 10, end = floor(550 * 200 / 1000) + 10
    EXPECT_EQ(placement(childOf(*bar, StartButton)), Rect(Vec(0, 0), Vec(15, 10)));
    // For the value 450 the thumb starts at 90 + 10 = 100 and ends at 110 + 10 = 120. The pieces
    // before and after it fill the rest of the track without gaps.
    EXPECT_EQ(placement(childOf(*bar, BeforeThumb)), Rect(Vec(0, 10), Vec(15, 100)));
    EXPECT_EQ(childOf(*bar, Thumb).size(), Vec(13, 20));
    EXPECT_EQ(childOf(*bar, Thumb).transform().translation(), Vec(1, 100));
    EXPECT_EQ(placement(childOf(*bar, AfterThumb)), Rect(Vec(0, 120), Vec(15, 210)));
    EXPECT_EQ(placement(childOf(*bar, EndButton)), Rect(Vec(0, 210), Vec(15, 220)));

    bar->setVisibleRange(1000);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(childOf(*bar, Thumb).size(), Vec(13, 200)) << "the thumb fills the track";

    // In proportion the thumb would be 200 * 10 / 1000000 = 0.002 long, so the minimum of 8
    // applies. At the largest value the longer thumb must still end at 210, which leaves the piece
    // after it empty.
    bar->setRange(1e6);
    bar->setVisibleRange(10);
    EXPECT_EQ(bar->thumbLength(), 8) << "never below the minimum thumb size";
    bar->setValue(false, 1e6);
    EXPECT_EQ(placement(childOf(*bar, AfterThumb)).mins.y, 210);
    EXPECT_EQ(childOf(*bar, Thumb).size().y, 8);

    std::unique_ptr<ScrollBar> horizontal(makeBar(0));
    root->addChild(horizontal.get());
    horizontal->updateStyle();
    horizontal->resize(220, 15);
    horizontal->setRange(1000);
    horizontal->setVisibleRange(100);
    horizontal->setValue(false, 450);
    EXPECT_EQ(placement(childOf(*horizontal, BeforeThumb)), Rect(Vec(10, 0), Vec(100, 15)));
    // The metric thumbPosX is the offset across the bar, so on a horizontal bar it turns up as y =
    // 1.
    EXPECT_EQ(childOf(*horizontal, Thumb).transform().translation(), Vec(100, 1));
    EXPECT_EQ(horizontal->preferredSize(), Vec(220, 15));
    EXPECT_EQ(childOf(*horizontal, EndButton).stylePart(), str("HRight"));
    EXPECT_EQ(horizontal->stylePart(), str("HBackground"));

    std::unique_ptr<ScrollBar> bare(makeBar(1));
    bare->resize(15, 100);
    EXPECT_EQ(bare->buttonSize(), 0) << "no style: all metrics 0";
    EXPECT_EQ(childOf(*bare, Thumb).size().x, 0);
}

TEST_F(ScrollBarTest, RangeChangesReportTheValue) {
    bar->setRange(1000);
    bar->setVisibleRange(50);
    bar->setValue(false, 900);
    changed.clear();
    bar->setRange(1000);
    EXPECT_TRUE(changed.empty());
    bar->setRange(500);
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.back(), 450);
    EXPECT_EQ(bar->value(), 450);
}

TEST_F(ScrollBarTest, ArrowButtonsStepByATenthOrAPage) {
    struct Case {
        double vrange;
        Child button;
        double value;
    };
    // A step is the smaller of a tenth of the range, here 100, and the visible range. With 50
    // visible, end gives 500 + 50 and start gives 500 - 2 * 50 = 400. With 250 visible, start
    // gives 500 - 2 * 100 = 300. With 500 visible the value is already at its limit of 1000 - 500,
    // so it stays.
    const Case cases[] = {{50, EndButton, 550},
                          {500, EndButton, 500},
                          {50, StartButton, 400},
                          {250, StartButton, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vrange);
        bar->setRange(1000);
        bar->setVisibleRange(c.vrange);
        bar->setValue(false, 500);
        // The start button steps twice on its press: directly and through its first repeat.
        childOf(*bar, c.button).onMouseDown(click(lumo::gui::MbLeft, 1, Vec(2, 2)));
        childOf(*bar, c.button).onMouseUp(click(lumo::gui::MbLeft, 1, Vec(2, 2)));
        EXPECT_NEAR(bar->value(), c.value, 1e-9);
    }
}

TEST_F(ScrollBarTest, HeldButtonRepeatsFasterUntilReleased) {
    bar->setRange(1000);
    bar->setVisibleRange(10);
    std::vector<double> times;
    std::vector<double> amounts;
    auto& end = dynamic_cast<ScrollButton&>(childOf(*bar, EndButton));
    end.OnRepeat.connect([&](bool, double amount) {
        times.push_back(viewport.now);
        amounts.push_back(amount);
    });
    end.onMouseDown(click(lumo::gui::MbLeft, 1, Vec(2, 2)));
    for (int i = 0; i < 400; ++i) {
        viewport.advanceTime(0.001);
    }
    ASSERT_GE(times.size(), 5u);
    // The gaps shrink to a third, 1/6 then 1/18, until the next one, 1/54, falls below the minimum
    // of 0.05. Time advances by 0.001, so a repeat can come up to one such step late; hence the
    // tolerance of 0.0011. The amount sent is twice the gap, but the bar moves by a plain step of
    // 10 each time.
    const double gaps[] = {1.0 / 6, 1.0 / 18, 0.05, 0.05};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(times[i + 1] - times[i], gaps[i], 0.0011) << "gap " << i;
    }
    EXPECT_EQ(times[0], 0) << "the first step comes with the press";
    EXPECT_DOUBLE_EQ(amounts[0], 1.0);
    EXPECT_DOUBLE_EQ(amounts[1], 2.0 / 6);
    EXPECT_EQ(scrolled.size(), times.size());
    EXPECT_NEAR(bar->value(), 10.0 * times.size(), 1e-9);

    end.onMouseUp(click(lumo::gui::MbLeft, 1, Vec(2, 2)));
    const size_t held = times.size();
    viewport.advanceTime(1);
    EXPECT_EQ(times.size(), held) << "release ends the repetition";

    end.setInitialInterval(0.2);
    end.setIntervalDivisor(2);
    end.setMinimumInterval(0.08);
    end.onMouseDown(click(lumo::gui::MbLeft, 1, Vec(2, 2)));
    EXPECT_EQ(times.size(), held + 1);
    // The first gap is 0.2 / 2 = 0.1, so nothing comes at 0.09 and one repeat comes at 0.11. The
    // next is due 0.08 later: 0.07 is too early, 0.09 is enough.
    viewport.advanceTime(0.09);
    EXPECT_EQ(times.size(), held + 1);
    viewport.advanceTime(0.02);
    EXPECT_EQ(times.size(), held + 2) << "after 0.2 / 2";
    EXPECT_DOUBLE_EQ(amounts.back(), 0.2);
    viewport.advanceTime(0.07);
    EXPECT_EQ(times.size(), held + 2);
    viewport.advanceTime(0.02);
    EXPECT_EQ(times.size(), held + 3) << "0.1 / 2 is raised to the minimum 0.08";
    end.stopRepeat();
    viewport.advanceTime(1);
    EXPECT_EQ(times.size(), held + 3) << "stopped while held";
}

TEST_F(ScrollBarTest, TrackPressesPageOrJump) {
    bar->setRange(1000);
    bar->setVisibleRange(100);
    bar->setValue(false, 450);
    Pusher& after = childOf(*bar, AfterThumb);
    Pusher& before = childOf(*bar, BeforeThumb);

    after.onMouseDown(click(lumo::gui::MbRight, 1, Vec(5, 5)));
    EXPECT_EQ(bar->value(), 450) << "secondary presses do nothing";
    EXPECT_TRUE(scrolled.empty());

    after.onMouseDown(click(lumo::gui::MbLeft, 1, Vec(5, 5)));
    EXPECT_NEAR(bar->value(), 550, 1e-9);
    before.onMouseDown(click(lumo::gui::MbLeft, 1, Vec(5, 5)));
    before.onMouseDown(click(lumo::gui::MbLeft, 1, Vec(5, 5)));
    EXPECT_NEAR(bar->value(), 350, 1e-9);
    EXPECT_EQ(scrolled.size(), 3u);

    // A double click puts the thumb's start edge under the pointer, animated: the target is
    // known at once, the value follows frame by frame.
    changed.clear();
    // Event positions are local to the pressed piece, so its top is subtracted to press at 150 on
    // the bar. It is read here because the earlier paging has moved the piece.
    const double y = after.transform().translation().y;
    after.onMouseDown(click(lumo::gui::MbLeft, 2, Vec(5, 150 - y)));
    const double target = bar->valueForThumbPosition(150);
    EXPECT_NEAR(scrolled.back(), target, 1e-9);
    EXPECT_NEAR(bar->thumbValue(), target, 1e-9);
    EXPECT_NEAR(bar->value(), 350, 1e-9);
    root->advanceAnimations(0.3);
    ASSERT_FALSE(changed.empty());
    EXPECT_GT(bar->value(), 350);
    EXPECT_LT(bar->value(), target);

    // A step during the animation starts from its end.
    bar->stepBy(false, 10);
    // Counted from the shown value, which still lags behind, the step would cut the jump short.
    EXPECT_NEAR(bar->thumbValue(), target + 10, 1e-9);
    EXPECT_NEAR(scrolled.back(), target + 10, 1e-9);
}

TEST_F(ScrollBarTest, DraggingTheThumbMovesTheValue) {
    bar->setRange(1000);
    bar->setVisibleRange(100);
    bar->setValue(false, 450);
    Pusher& thumb = childOf(*bar, Thumb);
    MouseEvent e({0, 0}, 0);
    e.pressPosition = Vec(5, 5);
    e.position = Vec(5, 5);
    thumb.onDragStart(e);
    e.position = Vec(80, 41);  // 36 down; sideways ignored
    thumb.onDrag(e);
    // The thumb is 20 long and can travel 200 - 20 = 180 pixels for 900 of value, which is 5 per
    // pixel. 36 pixels add 180, so the value becomes 630.
    EXPECT_NEAR(bar->value(), 450 + 36 * 900.0 / 180, 1e-9);
    e.position = Vec(5, 900);
    thumb.onDrag(e);
    EXPECT_NEAR(bar->value(), 900, 1e-9);
    EXPECT_EQ(scrolled.size(), 2u);
    thumb.onDragEnd(e);
}

}  // namespace scroll_bar_test
