#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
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
#include "gui/testing/WindowFixture.h"
#include "gui/widgets/tests/window/PanelsScene.h"

namespace panels_window_test {

namespace gui = lumo::gui;
using Vec2i = lumo::math::GenVec<int, 2>;
using String = gui::Window::String;
using Vec = gui::Widget::Vec;

String text(const std::string& s) {
    return String(s);
}

bool near(const gui::testing::Screenshot& shot, int x, int y, int r, int g, int b) {
    if (shot.width <= x || shot.height <= y || x < 0 || y < 0) {
        return false;
    }
    const uint8_t* p = shot.at(x, y);
    return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
}

// A window at (100, 80) showing the panels scene: a slider, a list of 1,000 rows and a snap
// panel, drawn with the panel skin of the widget render tests.
class PanelsWindowTest : public desktop_test_fixture::DesktopTest {
protected:
    static constexpr int kLeft = 100;
    static constexpr int kTop = 80;
    static constexpr int kWidth = panels_scene::PanelsScene::kWidth;
    static constexpr int kHeight = panels_scene::PanelsScene::kHeight;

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
            return gui::loadStyleSheet(String(ORVANE_WIDGETS_GOLDEN_DIR "/skin/panels.xml"));
        });
        window.reset(static_cast<gui::WindowMac*>(app->createWindow(0x1F, nullptr)));
        window->setTitle(text("panels"));
        window->setPosition(Vec2i(kLeft, kTop));
        window->setSize(Vec2i(kWidth, kHeight), true);
        scene.reset(new panels_scene::PanelsScene(window->viewport().rootWidget()));
        slider = scene->slider.get();
        list = scene->list.get();
        panel = scene->panel.get();
    }
    void TearDown() override {
        if (window) {
            scene.reset();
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
    void moveTo(int x, int y) {
        XTestFakeMotionEvent(client->display, -1, kLeft + x, kTop + y, 0);
        XFlush(client->display);
    }
    void button(unsigned number, bool down) {
        XTestFakeButtonEvent(client->display, number, down ? 1 : 0, 0);
        XFlush(client->display);
    }
    void showAndWait() {
        window->show(false);
        client.reset(new second_x_client::SecondXClient);
        ASSERT_TRUE(pumpUntil([&] { return client->focusedWindowTitled("panels") != 0; }));
        ASSERT_TRUE(pumpUntil(
            [&] { return window->viewport().view()->windowSize() == Vec2i(kWidth, kHeight); }));
        // The slider's thumb at the start of its track, the expanded header's colour.
        ASSERT_TRUE(pumpUntil([&] {
            const gui::testing::Screenshot s = shot();
            return near(s, 20, 20, 204, 51, 51) && near(s, 300, 20, 77, 102, 166);
        })) << "the scene is not shown";
    }
    std::string dumpRow(int y) const {
        const gui::testing::Screenshot s = shot();
        std::string out = " shot " + std::to_string(s.width) + "x" + std::to_string(s.height);
        for (int x = 0; x < 220 && x < s.width; x += 2) {
            const uint8_t* p = s.at(x, y);
            out +=
                " " + std::to_string(x) + ":" + std::to_string(p[0]) + "," + std::to_string(p[1]);
        }
        return out;
    }
    // Holds every step until the viewport has seen the pointer there.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            lumo::eos::RunLoop::current().runOnce(0.02);
        }
    }

    std::unique_ptr<gui::WindowMac> window;
    std::unique_ptr<panels_scene::PanelsScene> scene;
    gui::Slider* slider = nullptr;
    gui::ListCtrl* list = nullptr;
    gui::SnapPanel* panel = nullptr;
    std::unique_ptr<second_x_client::SecondXClient> client;
};

TEST_F(PanelsWindowTest, DraggedSliderThumbLandsOnThePixelOfItsValue) {
    showAndWait();
    if (HasFatalFailure()) {
        return;
    }
    moveTo(42, 20);
    button(1, true);
    settle();
    // A first step of two pixels starts the drag; then on to x = 110.
    for (int x = 44; x <= 110; x += x == 44 ? 6 : 10) {
        moveTo(x, 20);
        settle();
    }
    button(1, false);
    ASSERT_TRUE(pumpUntil([&] { return !slider->isDragging() && slider->value() > 0; }))
        << "the drag did not move the slider";
    const double v = slider->value();
    const int centre = 10 + int(std::floor(slider->positionOfValue(v)));
    EXPECT_NEAR(centre, 110, 4) << "the thumb does not follow the pointer";
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot s = shot();
        return near(s, centre, 20, 204, 51, 51) && !near(s, centre - 40, 20, 204, 51, 51);
    })) << "the thumb is not drawn at the pixel of value "
        << v << " in state "
        << std::string(slider->children().at(0)->styleState().data(),
                       slider->children().at(0)->styleState().length())
        << dumpRow(20);
}

TEST_F(PanelsWindowTest, WheelTurnScrollsTheListByOneStep) {
    showAndWait();
    if (HasFatalFailure()) {
        return;
    }
    int turns = 0;
    double delta = 0;
    list->OnVerticalScrolled.connect([&](double) { ++turns; });
    moveTo(90, 120);
    settle();
    button(5, true);
    button(5, false);
    ASSERT_TRUE(pumpUntil([&] { return list->scrollPosition().y > 0; }))
        << "the wheel did not scroll the list";
    delta = list->scrollPosition().y;
    EXPECT_EQ(delta, 10) << "one notch is one step of 10";
    // The rows moved up by the step: the top row is now partly scrolled away.
    EXPECT_GT(turns, 0);
    button(4, true);
    button(4, false);
    ASSERT_TRUE(pumpUntil([&] { return list->scrollPosition().y == 0; }))
        << "the wheel did not scroll back";
}

TEST_F(PanelsWindowTest, HeaderClickCollapsesThePanelAfterItsAnimation) {
    showAndWait();
    if (HasFatalFailure()) {
        return;
    }
    const double expanded = panel->height();
    ASSERT_GT(expanded, 100);
    moveTo(300, 20);
    button(1, true);
    button(1, false);
    ASSERT_TRUE(pumpUntil([&] { return panel->isCollapsed(); })) << "the click did not collapse";
    ASSERT_TRUE(pumpUntil([&] { return !panel->isAnimating() && panel->height() == 22; }))
        << "the collapse animation did not end at the header's height";
    EXPECT_FALSE(panel->client()->visible());
    moveTo(395, 215);
    // The header in its unchecked colour, the window's white where the body was.
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot s = shot();
        return near(s, 300, 20, 204, 209, 224) && near(s, 300, 80, 255, 255, 255);
    })) << "the collapsed panel is not drawn";
}

}  // namespace panels_window_test
