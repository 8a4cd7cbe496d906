/*
 * Paints separator lines, shadow frames, striped rows and a double rule, and checks what reaches
 * either the canvas or the style. The two are recorded apart: direct drawing lands in the canvas
 * calls, while named parts land in a style that draws nothing itself. Tests start without a style,
 * and useStyle switches one on, so the same widget can be painted under both conditions. The
 * second fixture builds a nested tree of buttons on top of this and sends arrow keys straight to
 * the layout to see where the focus goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/testing/RecordingCanvas.h"
#include "gui/testing/StubStyle.h"
#include "gui/widgets/Button.h"
#include "plugin/common/gui/KeyboardFocusChangeLayout.h"
#include "plugin/common/gui/SeparatorLine.h"
#include "plugin/common/gui/SpecialLayouts.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace panel_layouts_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using gui_test_kit::L;
using gui_test_kit::PanelTest;
using Rect = gui::Widget::Rect;
using Vec = gui::Widget::Vec;
using Color = gui::CanvasColor;
using String = gui::Widget::String;

// Stores part name and rectangle and ignores the canvas, so a widget painted through the style
// leaves no canvas calls. The list grows until a test clears it.
class PartsStyle : public gui::testing::StubStyle {
public:
    void drawPart(gui::Canvas&, const Rect& rect, const String& part, const String&,
                  const String&) override {
        drawn.push_back({gui_test_kit::str(part), rect});
    }
    struct Part {
        std::string part;
        Rect rect;
    };
    std::vector<Part> drawn;
};

// A 200 x 100 stage in the fixture's viewport, drawn with a style that records its parts
// (or with none, for the cases of a window without a style).
class PanelLayoutsTest : public PanelTest {
protected:
    void useStyle() {
        // The loader keeps a raw pointer to the style it hands over as shared. The reload below
        // runs it, so tests may use that pointer as soon as useStyle returns.
        gui::GenericViewport::setStyleLoader([this](const String&, const String&) {
            return lumo::util::SharedPtr<gui::Style>(style = new PartsStyle);
        });
        viewport->reloadStyle();
    }
    void TearDown() override {
        // The loader is set for the whole viewport class and captures this fixture, so it must be
        // replaced before the fixture goes away.
        gui::GenericViewport::setStyleLoader(gui::StyleLoader());
        PanelTest::TearDown();
    }
    // Root does not take these widgets over for good: the tests pass locals and remove them again
    // before they go out of scope.
    void attach(gui::Widget& w, double width, double height) {
        root()->addChild(&w);
        w.resize(width, height);
    }
    // Returns a copy, and an empty list when no style was loaded, so it can be called in both
    // conditions.
    std::vector<PartsStyle::Part> drawn() {
        return style ? style->drawn : std::vector<PartsStyle::Part>();
    }

    // Not owned here; null until useStyle has run.
    PartsStyle* style = nullptr;
    gui::testing::RecordingCanvas canvas;
};

// Without a style, a line that names a part falls back to a gradient in transparent black over its
// 40 x 2 area.
TEST_F(PanelLayoutsTest, SeparatorLineDrawsItsPartOnlyWithAStyle) {
    pc::SeparatorLine plain;
    EXPECT_EQ(plain.size(), Vec(1, 1));

    pc::SeparatorLine line(L("TopBarSeparator"));
    attach(line, 40, 2);
    line.paint(canvas);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].what, "fillRectGradient");
    EXPECT_EQ(canvas.calls[0].colors[0], Color(0, 0, 0, 0));
    EXPECT_EQ(canvas.calls[0].points[1], gui::CanvasPoint(40, 2));

    // The line has both a colour and a part name now. Under a style the part wins and the colour
    // is not painted.
    line.setColor(Color(0.5f, 0.5f, 0.5f, 1));
    useStyle();
    canvas.calls.clear();
    line.paint(canvas);
    EXPECT_TRUE(canvas.calls.empty());
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].part, "TopBarSeparator");
    EXPECT_EQ(drawn()[0].rect, Rect(Vec(0, 0), Vec(40, 2)));

    // A coloured line keeps its colour under a style.
    pc::SeparatorLine coloured(Color(0.28f, 0.28f, 0.28f, 1));
    attach(coloured, 10, 1);
    canvas.calls.clear();
    coloured.paint(canvas);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].colors[3], Color(0.28f, 0.28f, 0.28f, 1));
    root()->removeChild(&line);
    root()->removeChild(&coloured);
}

// Strips are 8 units deep and lie inside the frame: on 200 x 100 the bottom one runs from 92 to
// 100 and the right one from 192 to 200. Top is drawn ahead of bottom and left. The value 16
// selects none of the four sides.
TEST_F(PanelLayoutsTest, ShadowStripsFollowTheSideFlags) {
    struct Case {
        uint32_t sides;
        std::vector<std::string> parts;
        std::vector<Rect> rects;
    };
    const Case cases[] = {
        {16, {}, {}},
        {pc::ShadowTop | pc::ShadowBottom,
         {"T", "B"},
         {Rect(Vec(0, 0), Vec(200, 8)), Rect(Vec(0, 92), Vec(200, 100))}},
        {pc::ShadowRight, {"R"}, {Rect(Vec(192, 0), Vec(200, 100))}},
        {pc::ShadowLeft | pc::ShadowTop,
         {"T", "L"},
         {Rect(Vec(0, 0), Vec(200, 8)), Rect(Vec(0, 0), Vec(8, 100))}},
    };
    useStyle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sides);
        // The names given here are placeholders; setShadows replaces them along with the side
        // flags.
        pc::ShadowsFrameLayout frame(0, L("x"), L("x"), L("x"), L("x"));
        frame.setShadows(c.sides, L("T"), L("B"), L("L"), L("R"));
        attach(frame, 200, 100);
        // One style serves all the cases, so parts left from an earlier one have to go before the
        // count is taken.
        style->drawn.clear();
        frame.paintOverlay(canvas);
        ASSERT_EQ(style->drawn.size(), c.parts.size());
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(style->drawn[i].part, c.parts[i]);
            EXPECT_EQ(style->drawn[i].rect, c.rects[i]);
        }
        root()->removeChild(&frame);
    }
}

TEST_F(PanelLayoutsTest, ScrollAreaShadowsLieOnTheVisiblePartAndNeedAStyle) {
    const String none;
    pc::ShadowsScrollArea area(false, false, none, none, none, none, none, none, none, none, none,
                               none, none, pc::ShadowBottom, L("T"), L("B"), L("L"), L("R"));
    gui::Widget clip(false, true);
    // The clip is 60 high and the area 100, so the bottom strip belongs at 60 - 8 = 52 and not at
    // 92.
    attach(clip, 200, 60);
    clip.addChild(&area);
    area.resize(200, 100);
    area.paintOverlay(canvas);
    EXPECT_TRUE(drawn().empty());

    useStyle();
    area.paintOverlay(canvas);
    ASSERT_EQ(style->drawn.size(), 1u);
    // The parent shows only the upper 60 pixels: the strip lies along that edge.
    EXPECT_EQ(style->drawn[0].rect, Rect(Vec(0, 52), Vec(200, 60)));
    clip.removeChild(&area);
    root()->removeChild(&clip);
}

// The number of rows follows from the height, rounded up: 50 / 18 gives 3, and 36 / 18 exactly 2.
// The offset moves the tops without changing that number, so -5 turns 0, 18, 36 into -5, 13, 31. A
// height or row height of 0 gives no rows.
TEST_F(PanelLayoutsTest, AlternatingRowsCoverTheHeight) {
    struct Case {
        double height;
        uint64_t rowHeight;
        double offset;
        std::vector<double> tops;
    };
    const Case cases[] = {
        {50, 18, 0, {0, 18, 36}}, {50, 18, -5, {-5, 13, 31}}, {36, 18, 0, {0, 18}}, {0, 18, 0, {}},
        {50, 0, 0, {}},
    };
    // The test sets no colours, so these are the defaults of the layout.
    const Color even(0.19f, 0.19f, 0.19f, 1), odd(0.16f, 0.16f, 0.16f, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        pc::AlternatingFrameLayout rows(c.rowHeight);
        attach(rows, 120, c.height);
        rows.setRowOffset(c.offset);
        canvas.calls.clear();
        rows.paint(canvas);
        ASSERT_EQ(canvas.calls.size(), c.tops.size());
        for (size_t d = 0; d < c.tops.size(); ++d) {
            EXPECT_EQ(canvas.calls[d].points[0], gui::CanvasPoint(0, c.tops[d]));
            // Rows keep their full height: the last one in the first case runs from 36 to 54
            // although the widget ends at 50.
            EXPECT_EQ(canvas.calls[d].points[1], gui::CanvasPoint(120, c.tops[d] + c.rowHeight));
            EXPECT_EQ(canvas.calls[d].colors[0], d % 2 == 0 ? even : odd);
        }
        root()->removeChild(&rows);
    }
}

TEST_F(PanelLayoutsTest, DoubleLinedRuleSitsOnTheMiddle) {
    const Color upper(0.92f, 0.92f, 0.92f, 1), lower(0.82f, 0.82f, 0.82f, 1);
    pc::CenteredDoubleLinedFrameLayout rule(upper, lower, false, true);
    // The odd height makes the rounding visible: half of 21 is 10.5, the upper line lies at 10 and
    // the lower one directly below at 11.
    attach(rule, 100, 21);
    rule.paint(canvas);
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].points, (gui::CanvasPoints{{0, 10}, {100, 10}}));
    EXPECT_EQ(canvas.calls[0].colors[0], upper);
    EXPECT_EQ(canvas.calls[1].points, (gui::CanvasPoints{{0, 11}, {100, 11}}));
    EXPECT_EQ(canvas.calls[1].colors[0], lower);

    // With a part of its own: nothing without a style, the part on the middle with one.
    rule.setStylePart(L("CaptionRule"));
    canvas.calls.clear();
    rule.paint(canvas);
    EXPECT_TRUE(canvas.calls.empty());
    useStyle();
    rule.paint(canvas);
    ASSERT_EQ(style->drawn.size(), 1u);
    EXPECT_EQ(style->drawn[0].part, "CaptionRule");
    EXPECT_EQ(style->drawn[0].rect, Rect(Vec(0, 10), Vec(100, 12)));
    root()->removeChild(&rule);
}

// Runs the arrow keys over a tree with two levels, so stepping has to enter and leave the group
// and pass over the buttons that cannot take the focus.
class FocusStep : public PanelLayoutsTest {
protected:
    void SetUp() override {
        PanelLayoutsTest::SetUp();
        viewport->setActive(true);
        attach(layout, 200, 200);
        attach(outside, 10, 10);
        // Five buttons, the middle three inside a nested group, and one disabled and one
        // hidden button between them.
        layout.addChild(&buttons[0]);
        layout.addChild(&group);
        group.addChild(&buttons[1]);
        group.addChild(&disabled);
        group.addChild(&buttons[2]);
        group.addChild(&hidden);
        group.addChild(&buttons[3]);
        layout.addChild(&buttons[4]);
        disabled.disable();
        hidden.hide();
    }
    void TearDown() override {
        // The group is emptied before the layout that contains it, and both are detached before
        // the base fixture is taken down.
        for (gui::Widget* w : group.children()) {
            group.removeChild(w);
        }
        for (gui::Widget* w : layout.children()) {
            layout.removeChild(w);
        }
        root()->removeChild(&layout);
        root()->removeChild(&outside);
        PanelLayoutsTest::TearDown();
    }
    // Gives the index of the focused button, or -1 when the focus is elsewhere, as with the
    // outside button.
    int focused() const {
        for (int i = 0; i < 5; ++i) {
            if (buttons[i].hasFocus()) {
                return i;
            }
        }
        return -1;
    }
    // Calls the layout directly, so the result does not depend on how the viewport routes keys.
    bool press(int key) { return layout.onKeyDown(gui::KeyEvent(key, 0, false)); }

    pc::KeyboardFocusChangeLayout layout;
    gui::Widget group{false, true};
    gui::Button buttons[5] = {{L("a"), L("B"), true},
                              {L("b"), L("B"), true},
                              {L("c"), L("B"), true},
                              {L("d"), L("B"), true},
                              {L("e"), L("B"), true}};
    gui::Button disabled{L("x"), L("B"), true};
    gui::Button hidden{L("y"), L("B"), true};
    // Holds the focus when no widget of the layout does.
    gui::Button outside{L("o"), L("B"), true};
};

TEST_F(FocusStep, ArrowsStepThroughFocusableWidgets) {
    struct Case {
        int from;
        int key;
        int to;
    };
    // From 2, Down skips the hidden button and Up the disabled one. The ends do not wrap: 0 stays
    // on Up and 4 on Down. With the focus outside (-1), Up enters at the last button and Down at
    // the first.
    const Case cases[] = {
        {2, gui::KcDown, 3}, {2, gui::KcUp, 1},   {1, gui::KcDown, 2}, {3, gui::KcUp, 2},
        {0, gui::KcUp, 0},   {4, gui::KcDown, 4}, {-1, gui::KcUp, 4},  {-1, gui::KcDown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.key));
        viewport->setFocusWidget(c.from < 0 ? &outside : &buttons[c.from]);
        // The key counts as handled even where the focus stays put at an end.
        EXPECT_TRUE(press(c.key));
        EXPECT_EQ(focused(), c.to);
    }
    // Left is passed on unhandled, whereas Down is taken even by a layout with no children.
    EXPECT_FALSE(press(gui::KcLeft));
    pc::KeyboardFocusChangeLayout empty;
    EXPECT_TRUE(empty.onKeyDown(gui::KeyEvent(gui::KcDown, 0, false)));
}

}  // namespace panel_layouts_test
