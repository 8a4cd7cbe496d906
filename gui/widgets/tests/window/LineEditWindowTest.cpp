#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "gui/widgets/LineEdit.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"

namespace line_edit_window_test {

namespace gui = lumo::gui;
using Vec2i = lumo::math::GenVec<int, 2>;
using String = gui::Window::String;

String text(const char* s) {
    return String(std::string(s));
}

// The darkest red value of the pixel at (x, y) and its left and right neighbours: a caret line
// of width 1 at a fractional x covers parts of two columns.
int darkestAround(const gui::testing::Screenshot& shot, int x, int y) {
    int darkest = 255;
    for (int px = x - 1; px <= x + 1; ++px) {
        if (px >= 0 && px < shot.width && y >= 0 && y < shot.height) {
            darkest = std::min<int>(darkest, shot.at(px, y)[0]);
        }
    }
    return darkest;
}

// A window of 300 x 50 with one line edit of 200 x 24 at (10, 10), drawn with the skin of the
// widget render tests (margins 5, 4, 5, 4).
class LineEditWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 50;

    LineEditWindowTest()
        : WidgetWindowTest(ORVANE_WIDGETS_GOLDEN_DIR "/skin/lineedit.xml", "line edit",
                           Vec2i(kWidth, kHeight)) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        panel.reset(new gui::Widget(false, false));
        panel->setStylePart(text("Background"));
        window->viewport().rootWidget()->addChild(panel.get());
        edit.reset(new gui::LineEdit(text("LineEdit"), String(), text("Default"),
                                     text("DialogText"), String(), false));
        panel->addChild(edit.get());
        edit->updateStyle();
        edit->setGeometry(10, 10, 200, 24);
    }
    void TearDown() override {
        edit.reset();
        panel.reset();
        WidgetWindowTest::TearDown();
    }

    // Shows the window and clicks into the field, which takes the keyboard focus.
    void showAndFocusTheField() {
        // The field's frame at its left edge (a line of width 1 half over a column), on the white
        // background.
        showAndWait([](const gui::testing::Screenshot& s) {
            return s.width == kWidth && s.at(290, 45)[0] > 250 && s.at(10, 20)[0] < 224;
        });
        if (HasFatalFailure()) {
            return;
        }
        moveTo(30, 22);
        button1(true);
        button1(false);
        ASSERT_TRUE(pumpUntil([&] { return edit->pane()->hasFocus(); }))
            << "the field does not take the focus";
    }

    std::unique_ptr<gui::Widget> panel;
    std::unique_ptr<gui::LineEdit> edit;
};

TEST_F(LineEditWindowTest, TypedKeysShowTheTextWithTheCaretBlinkingAfterIt) {
    showAndFocusTheField();
    if (HasFatalFailure()) {
        return;
    }
    const gui::testing::Screenshot empty = shot();
    client->key(XK_a);
    client->key(XK_b);
    client->key(XK_c);
    ASSERT_TRUE(pumpUntil([&] { return edit->text() == text("abc"); }))
        << "typed: '" << edit->text().c_str() << "'";
    EXPECT_EQ(edit->caretPosition(), 3u);
    // The caret stands after the text's advance, at the field's margin plus the pane's place;
    // its top rows are above the lower-case letters.
    const double advance = edit->font()->textAdvance(text("abc")).x;
    const gui::Widget::Vec caret = edit->pane()->caret().viewportPosition();
    EXPECT_NEAR(caret.x, 10 + 5 + advance, 1e-9);
    const int x = int(std::floor(caret.x));
    const int y = int(caret.y) + 2;
    // The letters are drawn where the empty field was white.
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot s = shot();
        int changed = 0;
        for (int px = 15; px < x - 1; ++px) {
            for (int py = 14; py < 30; ++py) {
                changed += s.at(px, py)[0] != empty.at(px, py)[0];
            }
        }
        return changed > 20;
    })) << "the text is not drawn";
    // Shown, hidden and shown again: it is the caret that is drawn there.
    ASSERT_TRUE(pumpUntil([&] { return darkestAround(shot(), x, y) < 170; }))
        << "no caret at " << x << ", " << y;
    ASSERT_TRUE(pumpUntil([&] { return darkestAround(shot(), x, y) > 240; }))
        << "the caret does not blink";
    ASSERT_TRUE(pumpUntil([&] { return darkestAround(shot(), x, y) < 170; }))
        << "the caret does not come back";
}

TEST_F(LineEditWindowTest, APasteFromAnotherClientArrivesAtTheCaret) {
    showAndFocusTheField();
    if (HasFatalFailure()) {
        return;
    }
    client->key(XK_x);
    ASSERT_TRUE(pumpUntil([&] { return edit->text() == text("x"); }));
    second_x_client::SecondXClient owner;
    owner.ownClipboard({{"UTF8_STRING", "from\r\nelsewhere \xC3\xBC"}});
    client->key(XK_v, XK_Control_L);
    ASSERT_TRUE(pumpUntil([&] { return edit->text() == text("xfrom elsewhere \xC3\xBC"); }))
        << "pasted: '" << edit->text().c_str() << "'";
    EXPECT_EQ(edit->caretPosition(), 17u);
    owner.stopOwning();
}

}  // namespace line_edit_window_test
