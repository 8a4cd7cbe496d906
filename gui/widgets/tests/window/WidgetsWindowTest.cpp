#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "gui/FontManager.h"
#include "gui/Widget.h"
#include "gui/XmlStyle.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/OpenGLViewMac.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/mac/testing/WindowScene.h"
#include "gui/mac/tests/DesktopTestFixture.h"
#include "gui/mac/tests/SecondXClient.h"
#include "gui/testing/GoldenImage.h"
#include "gui/testing/WindowFixture.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ComboBox.h"
#include "gui/widgets/GenericMenu.h"
#include "gui/widgets/tests/window/WidgetPanel.h"

namespace widgets_window_test {

namespace gui = lumo::gui;
using Vec2i = lumo::math::GenVec<int, 2>;
using String = gui::Window::String;

String text(const char* s) {
    return String(std::string(s));
}

// Whether the shown pixel is within 2 of the skin colour on every channel.
bool near(const gui::testing::Screenshot& shot, int x, int y, int r, int g, int b) {
    if (shot.width <= x || shot.height <= y) {
        return false;
    }
    const uint8_t* p = shot.at(x, y);
    return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
}

// A window at (100, 80) of 400 x 70 with a panel of a push button, a check box, a radio group
// of two and a combo box, drawn with the skin of the widget render tests.
class WidgetsWindowTest : public desktop_test_fixture::DesktopTest {
protected:
    static constexpr int kLeft = 100;
    static constexpr int kTop = 80;
    static constexpr int kWidth = widget_panel::WidgetPanel::kWidth;
    static constexpr int kHeight = widget_panel::WidgetPanel::kHeight;

    void SetUp() override {
        setenv("NO_AT_BRIDGE", "1", 1);
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        lumo::eos::mainThreadCaller();
        lumo::gpu::RendererGL::install();
        ASSERT_TRUE(app->createViewContainer());
        gui::testing::usePrivateFontConfig();
        gui::releaseFontManager();
        gui::installFontBackEnd();
        ASSERT_TRUE(gui::fontManager()->includeFontFile(
            String(gui::testing::dejaVuFile("DejaVuSans.ttf"))));
        gui::GenericViewport::setStyleLoader([](const String&, const String&) {
            return gui::loadStyleSheet(String(ORVANE_WIDGETS_GOLDEN_DIR "/skin/skin.xml"));
        });
        window.reset(static_cast<gui::WindowMac*>(app->createWindow(0x1F, nullptr)));
        window->setTitle(text("widget panel"));
        window->setPosition(Vec2i(kLeft, kTop));
        window->setSize(Vec2i(kWidth, kHeight), true);
        widgets.reset(new widget_panel::WidgetPanel(window->viewport().rootWidget()));
        button = widgets->button.get();
        box = widgets->box.get();
        first = widgets->first.get();
        combo = widgets->combo.get();
        button->OnClick.connect([this](int) { ++clicks; });
    }
    void TearDown() override {
        if (window) {
            widgets.reset();
            window->hide(false);
            window.reset();
        }
        gui::GenericViewport::setStyleLoader(gui::StyleLoader());
        if (gui::hasApplication()) {
            gui::releaseFontManager();
            gui::setFontManagerFactory(lumo::util::Function0<gui::FontManager*>());
            lumo::gpu::releaseRenderer();
            lumo::eos::releaseMainThreadCaller();
        }
        DesktopTest::TearDown();
    }

    gui::testing::Screenshot shot() const {
        return gui::testing::screenshotOf(window->glfwWindow(), kWidth, kHeight);
    }
    // Moves the pointer to a pixel of the window.
    void moveTo(int x, int y) {
        XTestFakeMotionEvent(client->display, -1, kLeft + x, kTop + y, 0);
        XFlush(client->display);
    }
    void button1(bool down) {
        XTestFakeButtonEvent(client->display, 1, down ? 1 : 0, 0);
        XFlush(client->display);
    }
    void showAndWait() {
        window->show(false);
        client.reset(new second_x_client::SecondXClient);
        ASSERT_TRUE(pumpUntil([&] { return client->focusedWindowTitled("widget panel") != 0; }));
        ASSERT_TRUE(pumpUntil(
            [&] { return window->viewport().view()->windowSize() == Vec2i(kWidth, kHeight); }));
        // The panel's white background and the push button's rest face.
        ASSERT_TRUE(pumpUntil([&] {
            const gui::testing::Screenshot s = shot();
            return near(s, 395, 5, 255, 255, 255) && near(s, 10, 12, 235, 235, 240);
        })) << "the panel is not shown";
    }

    std::unique_ptr<gui::WindowMac> window;
    std::unique_ptr<widget_panel::WidgetPanel> widgets;
    gui::Button* button = nullptr;
    gui::Checkbox* box = nullptr;
    gui::RadioButton* first = nullptr;
    gui::ComboBox* combo = nullptr;
    std::unique_ptr<second_x_client::SecondXClient> client;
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
