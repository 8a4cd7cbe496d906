#pragma once

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
#include "platform/imagefile/ImageFile.h"

namespace widget_window_fixture {

namespace gui = lumo::gui;
using Vec2i = lumo::math::GenVec<int, 2>;

// Whether the shown pixel is within 2 of the skin colour on every channel.
inline bool near(const gui::testing::Screenshot& shot, int x, int y, int r, int g, int b) {
    if (shot.width <= x || shot.height <= y || x < 0 || y < 0) {
        return false;
    }
    const uint8_t* p = shot.at(x, y);
    return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
}

// Pixels of the toolkit's fallback for what the skin cannot paint: opaque red.
inline int fallbackPixels(const gui::testing::Screenshot& shot) {
    int count = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const uint8_t* p = shot.at(x, y);
            count += p[0] >= 250 && p[1] <= 5 && p[2] <= 5;
        }
    }
    return count;
}

// A titled window at (100, 80) of the desktop back end with a skin of the widget render tests
// and DejaVu Sans, and a second X client that moves the pointer and presses buttons through
// XTest. A test fills the window's root widget in its SetUp and empties it in its TearDown
// before this fixture's.
class WidgetWindowTest : public desktop_test_fixture::DesktopTest {
protected:
    static constexpr int kLeft = 100;
    static constexpr int kTop = 80;

    WidgetWindowTest(const char* skin, const char* title, const Vec2i& size)
        : _skin(skin), _title(title), _size(size) {}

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
            gui::Window::String(gui::testing::dejaVuFile("DejaVuSans.ttf"))));
        const gui::Window::String skin(_skin);
        gui::GenericViewport::setStyleLoader(
            [skin](const gui::Window::String&, const gui::Window::String&) {
                return gui::loadStyleSheet(skin);
            });
        window.reset(static_cast<gui::WindowMac*>(app->createWindow(0x1F, nullptr)));
        window->setTitle(gui::Window::String(_title));
        window->setPosition(Vec2i(kLeft, kTop));
        window->setSize(_size, true);
    }
    void TearDown() override {
        if (window) {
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

    // Writes a screenshot as PNG for a person to look at, in `screens` below the test
    // program's temporary folder.
    static void keep(const gui::testing::Screenshot& s, const std::string& name) {
        const char* root = std::getenv("ORVANE_TEST_TMPDIR");
        const std::string folder = std::string(root && *root ? root : "tmp") + "/screens";
        std::filesystem::create_directories(folder);
        orvane::imagefile::ImageFile file;
        file.type = orvane::imagefile::FileType::Png;
        file.width = s.width;
        file.height = s.height;
        file.samples.assign(s.rgb.begin(), s.rgb.end());
        orvane::imagefile::writeImageFile(file, folder + "/" + name + ".png");
    }
    gui::testing::Screenshot shot() const {
        return gui::testing::screenshotOf(window->glfwWindow(), _size.x, _size.y);
    }
    // Moves the pointer to a pixel of the window.
    void moveTo(int x, int y) {
        XTestFakeMotionEvent(client->display, -1, kLeft + x, kTop + y, 0);
        XFlush(client->display);
    }
    // Button 1 is the primary one; 4 and 5 turn the wheel up and down.
    void button(unsigned number, bool down) {
        XTestFakeButtonEvent(client->display, number, down ? 1 : 0, 0);
        XFlush(client->display);
    }
    void button1(bool down) { button(1, down); }
    // Shows the window and waits until it has the focus, its size and `drawn` holds for its
    // pixels.
    void showAndWait(const std::function<bool(const gui::testing::Screenshot&)>& drawn) {
        window->show(false);
        client.reset(new second_x_client::SecondXClient);
        ASSERT_TRUE(pumpUntil([&] { return client->focusedWindowTitled(_title) != 0; }));
        ASSERT_TRUE(pumpUntil([&] { return window->viewport().view()->windowSize() == _size; }));
        ASSERT_TRUE(pumpUntil([&] { return drawn(shot()); })) << "the scene is not shown";
    }

    std::unique_ptr<gui::WindowMac> window;
    std::unique_ptr<second_x_client::SecondXClient> client;

private:
    const char* _skin;
    const char* _title;
    Vec2i _size;
};

}  // namespace widget_window_fixture
