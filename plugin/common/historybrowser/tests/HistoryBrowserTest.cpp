/*
 * Checks the history row and the history slider on their own, without a browser around them. The
 * row tests cover text splitting, colours, clicks and text layout. The slider tests send a
 * position or a mouse action in and follow it through value, snapped knob and row; the fixture
 * collects each reported row in a list. The expected slider numbers rest on rows 18 high and a
 * knob whose top lies 11 above the row centre it snaps to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/Application.h"
#include "gui/Widget.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/FixedWidthFont.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/testing/TestApplication.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "plugin/common/historybrowser/HistoryBrowser.h"

namespace history_browser_test {

using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using lumo::gui::Widget;
using lumo::plugin_common::HistoryItem;
using lumo::plugin_common::HistorySlider;
using String = Widget::String;
using Vec = Widget::Vec;
using Color = HistoryItem::Color;

String str(const std::string& s) {
    return String(s);
}

std::string text(const String& s) {
    return std::string(s.data(), s.length());
}

const Color kNormal(0.62f, 0.62f, 0.62f, 1.0f);

MouseButtonEvent press(int button, double y = 5) {
    MouseButtonEvent e({0, 0}, 0, button, 1);
    e.position = Vec(5, y);
    return e;
}

TEST(HistoryItem, SplitsItsTextAtTheFirstTab) {
    struct Case {
        const char* text;
        bool interactive;
        const char* main;
        const char* secondary;
        const char* tip;
    };
    // Only the first tab splits, so later ones stay in the secondary text. The tip joins both
    // parts with ": ", even when the main text is empty, and a row that is not interactive has no
    // tip.
    const Case cases[] = {
        {"Exposure\t+0.5", true, "Exposure", "+0.5", "Exposure: +0.5"},
        {"Crop", true, "Crop", "", "Crop"},
        {"a\tb\tc", true, "a", "b\tc", "a: b\tc"},
        {"\tonly", true, "", "only", ": only"},
        {"Heading\tx", false, "Heading", "x", ""},
        {"", true, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HistoryItem item(str(c.text), 3, c.interactive, str("Default"), kNormal);
        EXPECT_EQ(item.size(), Vec(248, 18));
        EXPECT_EQ(text(item.mainText()), c.main);
        EXPECT_EQ(text(item.secondaryText()), c.secondary);
        EXPECT_EQ(text(item.toolTip()), c.tip);
        EXPECT_EQ(item.index(), 3);
    }
}

TEST(HistoryItem, ColourFollowsStateAndPointer) {
    HistoryItem row(str("Step"), 0, true, str("Default"), kNormal);
    int clicks = 0;
    row.clicked.connect([&clicks] { ++clicks; });
    row.onMouseEnter(MouseEvent({1, 1}, 0));
    EXPECT_EQ(row.currentColor(), HistoryItem::kHoverColor);
    row.onMouseLeave();
    EXPECT_EQ(row.currentColor(), kNormal);
    // The same row is used throughout, so each state carries over into the next check.
    row.setUndone(true);
    EXPECT_EQ(row.currentColor(), HistoryItem::kUndoneColor);
    // Selecting clears the undone mark, and from then on the pointer no longer changes the colour.
    row.setSelected(true);
    EXPECT_FALSE(row.isUndone());
    EXPECT_EQ(row.currentColor(), HistoryItem::kSelectedColor);
    row.onMouseEnter(MouseEvent({1, 1}, 0));
    EXPECT_EQ(row.currentColor(), HistoryItem::kSelectedColor);
    row.onMouseLeave();
    EXPECT_EQ(row.currentColor(), HistoryItem::kSelectedColor);
    EXPECT_TRUE(row.onMouseDown(press(1)));
    // Only button 1 is taken as a click; the refused press leaves the count at 1.
    EXPECT_FALSE(row.onMouseDown(press(2)));
    EXPECT_EQ(clicks, 1);

    HistoryItem heading(str("Head"), 1, false, str("Default"), kNormal);
    // The heading shares the counter, so a count still at 1 shows that its press emitted nothing.
    heading.clicked.connect([&clicks] { ++clicks; });
    heading.onMouseEnter(MouseEvent({1, 1}, 0));
    heading.onMouseLeave();
    EXPECT_EQ(heading.currentColor(), kNormal);
    EXPECT_FALSE(heading.onMouseDown(press(1)));
    EXPECT_EQ(clicks, 1);
}

// Rows and sliders under the widget tests' root, with the fixed-width font (10 a character).
class HistoryWidgetsTest : public widgets_testing::WidgetsTest {
protected:
    // The caller owns the slider although root has it as a child. The signal is connected after
    // the resize, so the list holds only rows reported from then on. The handler captures the
    // fixture, which must therefore outlive the slider.
    std::unique_ptr<HistorySlider> slider(double height) {
        std::unique_ptr<HistorySlider> s(new HistorySlider);
        root->addChild(s.get());
        s->resize(35, height);
        s->rowChanged.connect([this](int r) { rows.push_back(r); });
        return s;
    }
    std::vector<int> rows;
};

TEST_F(HistoryWidgetsTest, TextsAreLeftAndRightAlignedAndShrunkToFit) {
    struct Case {
        const char* text;
        double mainWidth;
        double secondaryX;
        double secondaryWidth;
    };
    // Four characters are 40 wide and five are 50. The secondary text ends one short of the right
    // edge, so it starts at 248 - 50 - 1 = 197; an empty one has no width and sits at 247.
    const Case cases[] = {
        {"Crop\t12:01", 40, 248 - 50 - 1, 50},
        {"Crop", 40, 247, 0},
        // 300 + 50 over 248: the main text loses 2 + 102, the secondary nothing.
        {"012345678901234567890123456789\tabcde", 196, 248 - 50 - 1, 50},
        // Far too long on both sides: neither goes below nothing.
        {"0123456789012345678901234567890123456789012345678901234567890123456789\t0123456789", 246,
         248 - 0 - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HistoryItem row(str(c.text), 0, true, str("Default"), kNormal);
        root->addChild(&row);
        Widget::Rect main;
        Widget::Rect secondary;
        ASSERT_TRUE(row.textRects(main, secondary));
        EXPECT_EQ(main.mins.x, 0);
        EXPECT_EQ(main.width(), c.mainWidth);
        EXPECT_EQ(secondary.mins.x, c.secondaryX);
        EXPECT_EQ(secondary.width(), c.secondaryWidth);
        EXPECT_EQ(main.mins.y, (18 - 10 - 4) / 2.0);
        // The row is a local of the loop body, so root has to let go of it before the iteration
        // ends.
        root->removeChild(&row);
    }
    // This row was never put under root, so it has no style to measure its text with and
    // textRects() refuses.
    HistoryItem unstyled(str("x"), 0, true, str("Default"), kNormal);
    Widget::Rect a;
    Widget::Rect b;
    EXPECT_FALSE(unstyled.textRects(a, b));
}

TEST_F(HistoryWidgetsTest, PositionSnapsTheKnobToRowCentres) {
    struct Case {
        const char* name;
        double height;
        int maxRow;
        double position;
        double value;
        double knobTop;
        std::vector<int> rows;
    };
    // A new slider's knob sits at -2, the top of the first row centre, at value 0.
    const Case cases[] = {
        {"middle", 180, 10, 81, 500, 88, {5}},
        {"initial limit of one row", 180, 1, 81, 500, 18, {1}},
        {"beyond the height", 180, 10, 1e9, 1000, 160, {9}},
        {"above the top", 180, 10, -40, 0, -2, {}},
        {"NaN", 180, 10, std::nan(""), 0, -2, {}},
        {"one row high", 18, 10, 81, 0, -2, {}},
        {"no height", 0, 10, 81, 0, -2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.clear();
        auto s = slider(c.height);
        s->setMaxRow(c.maxRow);
        s->setPosition(c.position);
        EXPECT_EQ(s->value(), c.value);
        EXPECT_EQ(s->knob().position().y, c.knobTop);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(s->knob().size(), Vec(32, 21));
    }
}

TEST_F(HistoryWidgetsTest, KnobReturnsToTheFirstRowAndStaysBelowTheLimit) {
    auto s = slider(180);
    s->setMaxRow(10);
    s->setPosition(81);
    s->setPosition(0);
    EXPECT_EQ(s->knob().position().y, -2);
    s->setPosition(81);
    s->setPosition(81);  // the same value: nothing
    EXPECT_EQ(rows, (std::vector<int>{5, 0, 5}));
    // knobRow() divides the knob's top, not its centre, so it answers 4 where the signal reported
    // row 5.
    EXPECT_EQ(s->knobRow(), 4);  // 88 / 18
    // Lowering the limit moves the knob at once and reports the new row: centre 2 * 18 + 9 = 45,
    // top 45 - 11 = 34, which is within the cap of 36.
    s->setMaxRow(2);
    EXPECT_EQ(s->maxKnobY(), 36);
    EXPECT_EQ(rows.back(), 2);
    EXPECT_EQ(s->knob().position().y, 34);
    // Narrowing the range cuts the held value down to the new maximum.
    s->setRange(0, 100);
    EXPECT_EQ(s->value(), 100);
}

TEST_F(HistoryWidgetsTest, BlockedRowsAreSteppedOver) {
    struct Case {
        const char* name;
        double maximum;
        std::vector<int> blocked;
        int row;
    };
    // Position 81 means row 5 in all cases, but value 500 with maximum 1000 and value 5 with
    // maximum 10. With row 5 blocked, the first moves on to row 6 and the second back to row 4.
    // The knob steps one row only: with 5 and 6 both blocked it rests on 6.
    const Case cases[] = {
        {"free", 1000, {}, 5},
        {"blocked, value above the centre", 1000, {5}, 6},
        {"two adjacent", 1000, {5, 6}, 6},
        {"elsewhere", 1000, {2, 8}, 5},
        {"blocked, value below the centre", 10, {5}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.clear();
        auto s = slider(180);
        s->setMaxRow(10);
        s->setRange(0, c.maximum);
        // Each row is blocked twice to show that a duplicate adds no further step and that
        // clearing leaves none behind.
        for (int r : c.blocked) {
            s->addBlockedRow(r);
            s->addBlockedRow(r);
        }
        s->setPosition(81);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(), c.row);
        s->clearBlockedRows();
        s->addBlockedRow(5);
        s->removeBlockedRow(5);
        // With row 5 free again the centre is 5 * 18 + 9 = 99, whichever range is set.
        EXPECT_EQ(s->snappedKnobCentre(s->value()), 99);
    }
}

TEST_F(HistoryWidgetsTest, KnobDragsAndPressesMoveTheKnob) {
    auto s = slider(180);
    s->setMaxRow(10);
    std::vector<std::string> log;
    s->dragStarted.connect([&log] { log.push_back("start"); });
    s->dragFinished.connect([&log] { log.push_back("finish"); });
    s->released.connect([&log] { log.push_back("released"); });
    s->setPosition(81);
    s->knob().OnMouseDragStart.emit();
    // The drag is relative to the knob's top: 88 - 36 = 52, which gives the value 1000 * 52 / 162,
    // about 321, and row 3. The sideways 3 has no effect.
    s->knob().OnMouseDrag.emit(Vec(3, -36), Vec(0, 0));
    EXPECT_EQ(s->value(), 1000.0 * 52 / 162);
    s->knob().OnMouseDragFinish.emit();
    s->knob().OnRelease.emit();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "finish", "released"}));
    EXPECT_EQ(rows, (std::vector<int>{5, 3}));

    // A press centres the knob on the pointer: 91.5 less half the knob height of 21 is 81, hence
    // 500 again.
    EXPECT_TRUE(s->onMouseDown(press(1, 91.5)));
    EXPECT_EQ(s->value(), 500);
    s->setEnabled(false);
    // A disabled slider still consumes the press but keeps its value; enabled, 10.5 would have led
    // to position 0.
    EXPECT_TRUE(s->onMouseDown(press(1, 10.5)));
    EXPECT_EQ(s->value(), 500);
}

TEST_F(HistoryWidgetsTest, PaintsRowBandsAndTheTimeLine) {
    auto s = slider(180);
    lumo::gui::testing::RecordingCanvas canvas;
    // Forgets earlier drawing, so the indices below count from this paint.
    style->drawn.clear();
    s->paint(canvas);
    // One band for each of the 180 / 18 = 10 rows, in two alternating greys.
    ASSERT_EQ(canvas.calls.size(), 10u);
    EXPECT_EQ(canvas.calls[0].points[0], Vec(12, 0));
    EXPECT_EQ(canvas.calls[0].points[1], Vec(35, 18));
    EXPECT_FLOAT_EQ(canvas.calls[0].colors[0].r, 0.19f);
    EXPECT_FLOAT_EQ(canvas.calls[1].colors[0].r, 0.16f);
    ASSERT_EQ(style->drawn.size(), 9u);
    EXPECT_EQ(style->drawn[0].part, "HistorySliderTimeLine");
    // The time line is tiled in pieces 21 high; the ninth starts at 8 * 21 = 168 and runs past the
    // bottom at 180.
    EXPECT_EQ(style->drawn[8].rect, Widget::Rect(Vec(3, 168), Vec(12, 189)));

    EXPECT_EQ(text(s->knob().toolTip()), "Click and drag to set the before state");
    // The slider passes its tip and the part name on to the knob.
    s->setToolTip(str("Before"));
    EXPECT_EQ(text(s->knob().toolTip()), "Before");
    s->setKnobPart(str("HistorySliderKnobSingle"));
    EXPECT_EQ(text(s->knob().stylePart()), "HistorySliderKnobSingle");
}

}  // namespace history_browser_test
