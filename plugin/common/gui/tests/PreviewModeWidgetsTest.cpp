/*
 * Checks how a preview mode drives the split line and the button it is bound to, and which shadows
 * it asks a style to draw. The fixture owns one line, one button and one plain widget inside a
 * pane, and bound() gives each case a new mode over those same widgets. What one case leaves on a
 * widget is still there in the next, so the loops reset it where the result depends on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/testing/RecordingCanvas.h"
#include "gui/testing/StubStyle.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace preview_mode_widgets_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using lumo::util::SharedPtr;
using Vec = pc::PreviewMode::Vec;
using Rect = pc::PreviewMode::Rect;
using Mode = pc::PreviewMode;

// A style that records the parts it is asked to draw.
class RecordingStyle : public gui::testing::StubStyle {
public:
    void drawPart(gui::Canvas&, const Rect& rect, const String& part, const String& state,
                  const String&) override {
        drawn.push_back({rect, gui_test_kit::str(part), gui_test_kit::str(state)});
    }
    struct Part {
        Rect rect;
        std::string part, state;
    };
    std::vector<Part> drawn;
};

// An 800 x 600 pane holding the split line and the orientation button.
class PreviewModeWidgetsTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        root()->addChild(&pane);
        pane.resize(Vec(800, 600));
        line = SharedPtr<pc::SplitLineWidget>(new pc::SplitLineWidget);
        button = SharedPtr<pc::HorizontalToVerticalButton>(new pc::HorizontalToVerticalButton);
        other = SharedPtr<gui::Widget>(new gui::Widget(false, false));
        pane.addChild(line.get());
        // The plain widget goes between line and button, so the button does not follow the line at
        // first. Without it, the check that the button comes directly after the line would pass
        // with no reordering at all.
        pane.addChild(other.get());
        pane.addChild(button.get());
        button->resize(30, 20);
    }
    void TearDown() override {
        // The pane was given raw pointers, so the children are detached while the shared pointers
        // still own them. A test that has already removed them leaves nothing to do here.
        for (gui::Widget* child : pane.children()) {
            pane.removeChild(child);
        }
        root()->removeChild(&pane);
        PanelTest::TearDown();
    }
    Mode::Ptr bound(int kind) {
        return Mode::fromKindCode(*Mode::defaultPreviewMode(), kind)->bind(line, button);
    }
    gui::Widget* afterLine() const { return line->nextSibling(); }

    gui::Widget pane{false, true};
    SharedPtr<pc::SplitLineWidget> line;
    SharedPtr<pc::HorizontalToVerticalButton> button;
    SharedPtr<gui::Widget> other;
};

TEST_F(PreviewModeWidgetsTest, EachModeShowsItsLineAndButton) {
    struct Case {
        int kind;
        bool lineShown, vertical, buttonShown;
        const char* part;
        Vec size;
    };
    const Case cases[] = {
        {Mode::Single, false, true, false, "PushButton", {30, 20}},
        {Mode::HorizontalDivide, true, false, true, "SplitRotBtn-ToTop", {17, 14}},
        {Mode::VerticalDivide, true, true, true, "SplitRotBtn-ToRight", {17, 14}},
        {Mode::HorizontalSideBySide, false, true, true, "SBSRotateButtonMedium", {19, 16}},
        {Mode::VerticalSideBySide, false, true, true, "SBSRotateButtonMedium", {19, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Puts back known values, so that a case cannot pass on what the previous mode left. For
        // Single they are also the expected result: the button keeps its part and its 30 x 20
        // size.
        line->setVertical(true);
        button->setStylePart(gui::Widget::String("PushButton"));
        button->resize(30, 20);
        const Mode::Ptr mode = bound(c.kind);
        EXPECT_EQ(line->visible(), c.lineShown);
        EXPECT_EQ(button->visible(), c.buttonShown);
        EXPECT_EQ(gui_test_kit::str(button->stylePart()), c.part);
        EXPECT_EQ(button->size(), c.size);
        // The orientation of a hidden line is not checked, so the vertical column has no effect in
        // those rows.
        if (c.lineShown) {
            EXPECT_EQ(line->isVertical(), c.vertical);
        }
        // A mode made from a bound one updates the same widgets.
        const Mode::Ptr turned = mode->rotated();
        // Turning swaps the two kinds of a pair: an odd kind goes up by one and an even kind down
        // by one, so 1 becomes 2 and 2 becomes 1. Single is tested first because it has no partner
        // and stays as it is.
        EXPECT_EQ(turned->kind(), c.kind == Mode::Single ? Mode::Single
                                  : c.kind % 2 == 1      ? c.kind + 1
                                                         : c.kind - 1);
        if (c.lineShown) {
            EXPECT_EQ(line->isVertical(), !c.vertical);
        }
    }
}

TEST_F(PreviewModeWidgetsTest, TheSplitLineStaysInThePicture) {
    const Rect picture(Vec(100, 50), Vec(500, 350));
    struct Case {
        int kind;
        double placed;  // the line's centre at split 0.5
        double dragged, split, clamped;
    };
    // The picture is 400 wide and 300 high. Half way down is 50 + 150 = 200 and half way across is
    // 100 + 200 = 300; the line's centre is expected one pixel before, at 199 and 299. A drag to
    // 125 gives (125 - 50) / 300 = 0.25. Drags outside give a split of 0 or 1, and the line ends
    // on the picture's first or last pixel, such as 50 or 349.
    const Case cases[] = {
        {Mode::HorizontalDivide, 199, 1000, 1.0, 349}, {Mode::HorizontalDivide, 199, -40, 0.0, 50},
        {Mode::HorizontalDivide, 199, 125, 0.25, 125}, {Mode::VerticalDivide, 299, 1000, 1.0, 499},
        {Mode::VerticalDivide, 299, 0, 0.0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragged);
        const Mode::Ptr mode = bound(c.kind);
        mode->placeSplitLine(picture, false);
        EXPECT_EQ(line->centreCoordinate(), c.placed);
        // The line is 5 pixels thick and spans the whole pane, not just the picture.
        EXPECT_EQ(line->size(), line->isVertical() ? Vec(5, 600) : Vec(800, 5));
        line->setPosition(false, c.dragged);
        // The split is read before the line is clamped, so the mode has to limit an out-of-range
        // position to 0..1 by itself.
        mode->takeSplitFromLine(picture);
        EXPECT_EQ(mode->split(), c.split);
        mode->clampSplitLine(picture);
        EXPECT_EQ(line->centreCoordinate(), c.clamped);
    }
}

TEST_F(PreviewModeWidgetsTest, TheButtonSitsAtTheLineOrInTheMiddle) {
    const Rect picture(Vec(100, 50), Vec(500, 350));
    struct Case {
        int kind;
        Vec at;
    };
    // At the right edge x is 800 - 17 = 783. The side-by-side button is 19 x 16, so its middle
    // position is (800 - 19) / 2 = 390.5, rounded up to 391, and (600 - 16) / 2 = 292.
    const Case cases[] = {
        {Mode::HorizontalDivide, {783, 199}},  // right edge, its top at the line
        {Mode::VerticalDivide, {299, 0}},      // its left edge at the line
        {Mode::HorizontalSideBySide, {391, 292}},
        {Mode::VerticalSideBySide, {391, 292}},
        {Mode::Single, {5, 5}},  // not moved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        button->setTransform(gui::GuiTransform(Vec(5, 5)));
        const Mode::Ptr mode = bound(c.kind);
        // The line is placed before the button, because in the divided modes the button's expected
        // position follows the line's centre.
        mode->placeSplitLine(picture, true);
        mode->placeRotateButton(Vec(800, 600), true);
        EXPECT_EQ(button->position(), c.at);
        if (c.kind == Mode::HorizontalDivide || c.kind == Mode::VerticalDivide) {
            EXPECT_EQ(afterLine(), button.get()) << "the button is painted over the line";
        }
    }
    // Once the widgets are gone the mode leaves them alone.
    const Mode::Ptr mode = bound(Mode::HorizontalDivide);
    for (gui::Widget* child : pane.children()) {
        pane.removeChild(child);
    }
    // The fixture gives up its own references while the mode still exists. The calls below must
    // then return without the widgets and leave the split at 0.5.
    line = SharedPtr<pc::SplitLineWidget>();
    button = SharedPtr<pc::HorizontalToVerticalButton>();
    mode->placeSplitLine(picture, true);
    mode->placeRotateButton(Vec(800, 600), false);
    mode->takeSplitFromLine(picture);
    mode->clampSplitLine(picture);
    mode->updateRotateButton();
    mode->updateSplitLine();
    EXPECT_EQ(mode->split(), 0.5);
}

TEST_F(PreviewModeWidgetsTest, ShadowsSurroundThePictureOrEachImage) {
    gui::Widget first(false, false), second(false, false);
    pane.addChild(&first);
    pane.addChild(&second);
    first.setGeometry(10, 20, 100, 50);
    second.setGeometry(200, 20, 100, 50);
    gui::testing::RecordingCanvas canvas;
    struct Case {
        int kind;
        bool firstShown;
        std::vector<Rect> shadows;
    };
    // Each shadow reaches 7 pixels beyond its area on every side. The images cover x 10 to 110 and
    // 200 to 300, so a divided mode gets one shadow from 3 to 307 around both, and side by side
    // each image gets its own. With the first image hidden, only 193 to 307 remains.
    const Case cases[] = {
        {Mode::VerticalDivide, true, {Rect(Vec(3, 13), Vec(307, 77))}},
        {Mode::Single, false, {Rect(Vec(193, 13), Vec(307, 77))}},
        {Mode::HorizontalSideBySide,
         true,
         {Rect(Vec(3, 13), Vec(117, 77)), Rect(Vec(193, 13), Vec(307, 77))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        first.setVisible(c.firstShown);
        RecordingStyle style;
        bound(c.kind)->paintShadows(canvas, gui::Widget::String("dark"), style, &first, &second);
        ASSERT_EQ(style.drawn.size(), c.shadows.size());
        for (size_t i = 0; i < c.shadows.size(); ++i) {
            EXPECT_EQ(style.drawn[i].rect, c.shadows[i]);
            EXPECT_EQ(style.drawn[i].part, "ImageShadow");
            EXPECT_EQ(style.drawn[i].state, "dark");
        }
    }
    // No area with pixels: no shadow.
    first.resize(0, 50);
    second.hide();
    RecordingStyle style;
    bound(Mode::VerticalDivide)
        ->paintShadows(canvas, gui::Widget::String(), style, &first, &second);
    EXPECT_TRUE(style.drawn.empty());
    // Both widgets are locals of this test and the pane outlives them, so they must leave it
    // before they go out of scope.
    pane.removeChild(&first);
    pane.removeChild(&second);
}

}  // namespace preview_mode_widgets_test
