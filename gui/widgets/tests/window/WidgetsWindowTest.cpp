#include <cstring>
#include <memory>
#include <string>

#include "gui/testing/GoldenImage.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ComboBox.h"
#include "gui/widgets/GenericMenu.h"
#include "gui/widgets/tests/window/WidgetPanel.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"

namespace widgets_window_test {

namespace gui = lumo::gui;
using String = gui::Window::String;
using widget_window_fixture::near;

String text(const char* s) {
    return String(std::string(s));
}

// A window at (100, 80) of 400 x 70 with a panel of a push button, a check box, a radio group
// of two and a combo box, drawn with the skin of the widget render tests.
class WidgetsWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    static constexpr int kWidth = widget_panel::WidgetPanel::kWidth;
    static constexpr int kHeight = widget_panel::WidgetPanel::kHeight;

    WidgetsWindowTest()
        : WidgetWindowTest(ORVANE_WIDGETS_GOLDEN_DIR "/skin/skin.xml", "widget panel",
                           {kWidth, kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        widgets.reset(new widget_panel::WidgetPanel(window->viewport().rootWidget()));
        button = widgets->button.get();
        box = widgets->box.get();
        first = widgets->first.get();
        combo = widgets->combo.get();
        button->OnClick.connect([this](int) { ++clicks; });
    }
    void TearDown() override {
        widgets.reset();
        WidgetWindowTest::TearDown();
    }

    void showAndWait() {
        // The panel's white background and the push button's rest face.
        WidgetWindowTest::showAndWait([](const gui::testing::Screenshot& s) {
            return near(s, 395, 5, 255, 255, 255) && near(s, 10, 12, 235, 235, 240);
        });
    }

    std::unique_ptr<widget_panel::WidgetPanel> widgets;
    gui::Button* button = nullptr;
    gui::Checkbox* box = nullptr;
    gui::RadioButton* first = nullptr;
    gui::ComboBox* combo = nullptr;
    int clicks = 0;
};

TEST_F(WidgetsWindowTest, AClickedPushButtonShowsItsPressedLookWhileHeldAndEmitsOneClick) {
    showAndWait();
    if (HasFatalFailure()) {
        return;
    }
    moveTo(12, 12);
    button1(true);
    // Pressed under the mouse: the skin's "normal.pressed.hover" face.
    ASSERT_TRUE(pumpUntil([&] { return near(shot(), 12, 12, 140, 166, 217); }))
        << "the pressed look is not shown";
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    button1(false);
    // Released: the pressed face goes, and there is one click.
    ASSERT_TRUE(pumpUntil([&] { return !near(shot(), 12, 12, 140, 166, 217); }))
        << "the button stays pressed";
    ASSERT_TRUE(pumpUntil([&] { return clicks > 0; }));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsWindowTest, AClickedCheckBoxShowsCheckedAtItsRectangle) {
    showAndWait();
    if (HasFatalFailure()) {
        return;
    }
    // The box's mark sits 5..13 x 6..14 into the check box, itself at (100, 7).
    const gui::testing::Screenshot before = shot();
    EXPECT_TRUE(near(before, 109, 17, 255, 255, 255)) << "the box starts unchecked";
    moveTo(110, 16);
    button1(true);
    button1(false);
    ASSERT_TRUE(pumpUntil([&] { return box->isChecked(); }));
    // Away from the box, so it shows checked without the hover colour.
    moveTo(395, 65);
    ASSERT_TRUE(pumpUntil([&] { return near(shot(), 109, 17, 26, 26, 38); }))
        << "the box does not show checked";
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(first->isChecked());
    gui::testing::expectMatchesGolden(gui::testing::toImageFile(shot()), ORVANE_WIDGETS_GOLDEN_DIR,
                                      "widgets-window-panel",
                                      gui::testing::failureFolder() + "/window");
}

// The drawn menu opens in the viewport's overlay, over the window's own pixels.
TEST_F(WidgetsWindowTest, AClickedComboBoxOpensItsDrawnMenuAndShowsThePickedEntry) {
    showAndWait();
    if (HasFatalFailure()) {
        return;
    }
    const gui::testing::Screenshot closed = shot();
    int picked = -1;
    combo->OnUserSelected.connect([&](int index) { picked = index; });
    moveTo(245, 17);
    button1(true);
    button1(false);
    ASSERT_TRUE(pumpUntil([&] { return combo->genericMenu() && combo->genericMenu()->visible(); }))
        << "the menu does not open";
    gui::GenericMenu* menu = combo->genericMenu();
    const gui::Widget::Vec origin = menu->viewportPosition();
    const auto row = menu->itemRect(1);
    const int x = int(origin.x + (row.mins.x + row.maxs.x) / 2);
    const int y = int(origin.y + (row.mins.y + row.maxs.y) / 2);
    ASSERT_LT(y, kHeight) << "the second entry is outside the window";
    // The second entry's row shows in the window's pixels.
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot open = shot();
        for (int py = int(origin.y + row.mins.y); py < int(origin.y + row.maxs.y); ++py) {
            for (int px = int(origin.x + row.mins.x); px < int(origin.x + row.maxs.x); ++px) {
                if (px >= 0 && py >= 0 && px < kWidth && py < kHeight && open.width == kWidth &&
                    std::memcmp(open.at(px, py), closed.at(px, py), 3) != 0) {
                    return true;
                }
            }
        }
        return false;
    })) << "the open menu is not drawn";
    moveTo(x, y);
    button1(true);
    button1(false);
    ASSERT_TRUE(pumpUntil([&] { return picked == 1; })) << "no entry picked";
    EXPECT_EQ(combo->selectedIndex(), 1);
    EXPECT_EQ(combo->currentText(), text("Large"));
    ASSERT_TRUE(pumpUntil([&] { return !menu->visible(); })) << "the menu stays open";
    moveTo(395, 65);
    gui::testing::Screenshot last;
    // The menu's pixels go once the panel under it is drawn again.
    ASSERT_TRUE(pumpUntil([&] {
        last = shot();
        return near(last, 230, 40, 255, 255, 255) && near(last, 205, 12, 235, 235, 240);
    })) << "the panel is not drawn again after the menu";
    gui::testing::expectMatchesGolden(gui::testing::toImageFile(last), ORVANE_WIDGETS_GOLDEN_DIR,
                                      "widgets-window-combo",
                                      gui::testing::failureFolder() + "/window");
}

}  // namespace widgets_window_test
