/*
 * Puts widgets into real windows on an X display, sends pointer input from a second X client and
 * judges the result by screenshots. The fixture adds a renderer, a view container and a fixed
 * style sheet to the desktop fixture. Window, focus and paint changes arrive through events, so
 * the tests run the loop until a condition holds instead of checking at once. Each test waits for
 * focus and size first, then changes one thing and compares single pixels and a golden image.
 */
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "gui/Style.h"
#include "gui/Widget.h"
#include "gui/XmlStyle.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/OpenGLViewMac.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/SkinScene.h"
#include "gui/mac/testing/WindowScene.h"
#include "gui/mac/tests/DesktopTestFixture.h"
#include "gui/mac/tests/SecondXClient.h"
#include "gui/testing/GoldenImage.h"
#include "gui/testing/WindowFixture.h"

namespace viewport_window_test {

namespace gui = lumo::gui;
using Vec2i = lumo::math::GenVec<int, 2>;
using String = gui::Window::String;

using SkinButton = gui::testing::SkinButton;

// Gives the pixel's first three bytes as text for failure messages. Coordinates must not be
// negative, as only the upper bounds are tested: in a shot 160 wide, x = 159 is read and x = 160
// answers "no screenshot".
std::string pixelText(const lumo::gui::testing::Screenshot& shot, int x, int y) {
    if (shot.width <= x || shot.height <= y) {
        return "no screenshot";
    }
    const uint8_t* p = shot.at(x, y);
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

class ViewportWindowTest : public desktop_test_fixture::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // GTEST_SKIP and the ASSERT macros leave only the function they stand in, so after a skip
        // or failure in the base SetUp control still comes back here.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        lumo::eos::mainThreadCaller();
        lumo::gpu::RendererGL::install();
        ASSERT_TRUE(app->createViewContainer());
        // The names asked for are ignored, so every viewport gets the same sheet and the colours
        // checked below stay fixed. The loader is static and would outlive the fixture, which is
        // why TearDown puts an empty one back.
        gui::GenericViewport::setStyleLoader([](const String&, const String&) {
            return lumo::gui::loadStyleSheet(String(ORVANE_GOLDEN_DIR "/test-skin.xml"));
        });
    }
    void TearDown() override {
        gui::GenericViewport::setStyleLoader(gui::StyleLoader());
        // TearDown also runs after a skipped or failed SetUp, when there may be no application to
        // release these for.
        if (gui::hasApplication()) {
            lumo::gpu::releaseRenderer();
            lumo::eos::releaseMainThreadCaller();
        }
        DesktopTest::TearDown();
    }

    // Tests the condition before running the loop, so one that already holds returns at once.
    // After 20 seconds it answers false instead of failing, so callers wrap it in ASSERT_TRUE. The
    // deadline is looked at only between turns.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            lumo::eos::RunLoop::current().runOnce(0.01);
        }
        return true;
    }
};

TEST_F(ViewportWindowTest, AClickedSkinButtonGetsPressAndReleaseAtItsPixelAndRepaintsItsState) {
    std::unique_ptr<gui::WindowMac> w(
        static_cast<gui::WindowMac*>(app->createWindow(0x1F, nullptr)));
    w->setTitle(String("skin button"));
    w->setPosition(Vec2i(100, 80));
    w->setSize(Vec2i(160, 100), true);
    gui::GenericViewportMac& viewport = w->viewport();
    // The root lays its child out over the whole view; the button sits in that child.
    gui::Widget content(false, false);
    viewport.rootWidget()->addChild(&content);
    SkinButton button;
    button.resize(60, 40);
    button.setTransform(gui::GuiTransform::fromTranslation(gui::Widget::Vec(50, 30)));
    content.addChild(&button);
    w->show(false);
    second_x_client::SecondXClient client;
    // The click is aimed at a screen position, so the window has to be up, focused, sized and
    // painted before it is sent.
    ASSERT_TRUE(pumpUntil([&] { return client.focusedWindowTitled("skin button") != 0; }));
    ASSERT_TRUE(pumpUntil([&] { return viewport.view()->windowSize() == Vec2i(160, 100); }));
    ASSERT_TRUE(pumpUntil([&] { return button.paints > 0; }));

    // Press and release at window pixel (70, 45): 20, 15 inside the button.
    XTestFakeMotionEvent(client.display, -1, 100 + 70, 80 + 45, 0);
    // The button goes down and stays down, so that the pressed look can be seen on screen before
    // the release is sent.
    XTestFakeButtonEvent(client.display, 1, 1, 0);
    // Xlib buffers requests; without the flush the server might not get the event while the loop
    // below waits for it.
    XFlush(client.display);
    ASSERT_TRUE(pumpUntil([&] { return button.presses.size() == 1; }));
    EXPECT_EQ(button.styleState(), String("pressed"));
    const int paintsBeforeRelease = button.paints;
    // Takes a new screenshot on each turn, because a handled press does not mean that the new
    // frame is on screen yet. The width is compared first, so pixels are read only from a
    // full-width shot.
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot shot = gui::testing::screenshotOf(w->glfwWindow(), 160, 100);
        return shot.width == 160 && shot.is(70, 45, 204, 51, 51);
    })) << "the pressed state is not shown";
    XTestFakeButtonEvent(client.display, 1, 0, 0);
    XFlush(client.display);
    ASSERT_TRUE(pumpUntil([&] { return button.releases.size() == 1; }));
    // In the button's own coordinates.
    EXPECT_EQ(button.presses[0], gui::Widget::Vec(20, 15));
    // The window pixel less the button's translation: 70 - 50 = 20 and 45 - 30 = 15.
    EXPECT_EQ(button.releases[0], gui::Widget::Vec(20, 15));
    ASSERT_TRUE(pumpUntil([&] { return button.paints > paintsBeforeRelease; }));
    // The repaint covers the button alone; the pass ends with the flush.
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot shot = gui::testing::screenshotOf(w->glfwWindow(), 160, 100);
        // Two pixels inside the button's corner at (50, 30). The colour differs from the pressed
        // one, so an old frame does not pass.
        return shot.width == 160 && shot.is(52, 32, 51, 204, 51);
    })) << pixelText(gui::testing::screenshotOf(w->glfwWindow(), 160, 100), 52, 32);
    // One shot serves both checks, so the background pixel and the golden image are judged on the
    // same frame.
    const gui::testing::Screenshot shot = gui::testing::screenshotOf(w->glfwWindow(), 160, 100);
    EXPECT_TRUE(shot.is(5, 5, 230, 230, 153)) << "the window background: " << pixelText(shot, 5, 5);
    gui::testing::expectMatchesGolden(gui::testing::toImageFile(shot), ORVANE_GOLDEN_DIR,
                                      "skin-button-checked",
                                      gui::testing::failureFolder() + "/window");
    // Both widgets are on the stack and are destroyed before the window, which was declared first.
    // They leave the tree here so that it keeps no pointers to them.
    content.removeChild(&button);
    viewport.rootWidget()->removeChild(&content);
    w->hide(false);
}

// True when the rectangles together cover every pixel of `r`.
bool coveredBy(const std::vector<lumo::math::GenRect<float>>& rects,
               const lumo::math::GenRect<float>& r) {
    // Each pixel may be hit by a different rectangle, so several that cover `r` only together
    // still count. An `r` without pixels answers true.
    for (int y = int(r.mins.y); y < int(r.maxs.y); ++y) {
        for (int x = int(r.mins.x); x < int(r.maxs.x); ++x) {
            bool hit = false;
            for (const lumo::math::GenRect<float>& d : rects) {
                // The upper edges are exclusive: a rectangle from 20 to 80 holds pixel 79 but not
                // 80.
                hit = hit || (d.mins.x <= x && x < d.maxs.x && d.mins.y <= y && y < d.maxs.y);
            }
            if (!hit) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(ViewportWindowTest, AMovedWidgetRepaintsItsOldAndNewPlaceOnly) {
    std::unique_ptr<gui::WindowMac> w(
        static_cast<gui::WindowMac*>(app->createWindow(0x1F, nullptr)));
    w->setTitle(String("moved widget"));
    w->setPosition(Vec2i(100, 80));
    w->setSize(Vec2i(240, 140), true);
    gui::GenericViewportMac& viewport = w->viewport();
    gui::testing::MovedWidgetScene scene(viewport.rootWidget());
    // One entry for each paint pass, holding the rectangles that pass repaints.
    std::vector<std::vector<lumo::math::GenRect<float>>> passes;
    lumo::util::Connection passConnection = viewport.view()->paintPassStarted.connect(
        [&](const std::vector<lumo::math::GenRect<float>>& rects) { passes.push_back(rects); });
    w->show(false);
    second_x_client::SecondXClient client;
    ASSERT_TRUE(pumpUntil([&] { return client.focusedWindowTitled("moved widget") != 0; }));
    ASSERT_TRUE(pumpUntil([&] { return viewport.view()->windowSize() == Vec2i(240, 140); }));
    // The frame of the framed widget where its geometry says, its white inside.
    ASSERT_TRUE(pumpUntil([&] {
        // The framed widget is 60 by 40 at (20, 20), so its last pixel is (20 + 60 - 1, 20 + 40 -
        // 1) = (79, 59). The white points lie ten pixels further in from these two corners.
        const gui::testing::Screenshot shot = gui::testing::screenshotOf(w->glfwWindow(), 240, 140);
        return shot.width == 240 && shot.is(20, 20, 51, 204, 51) && shot.is(79, 59, 51, 204, 51) &&
               shot.is(30, 30, 255, 255, 255) && shot.is(69, 49, 255, 255, 255) &&
               shot.is(110, 20, 51, 102, 204);
    })) << pixelText(gui::testing::screenshotOf(w->glfwWindow(), 240, 140), 20, 20);
    gui::testing::Screenshot before = gui::testing::screenshotOf(w->glfwWindow(), 240, 140);
    // One pixel outside either corner must be background, which fixes the widget's extent from the
    // other side.
    EXPECT_TRUE(before.is(19, 19, 230, 230, 153)) << pixelText(before, 19, 19);
    EXPECT_TRUE(before.is(80, 60, 230, 230, 153)) << pixelText(before, 80, 60);

    // Drops the passes of the first paints, so that the front entry below is the first pass after
    // the move.
    passes.clear();
    scene.moveToItsNewPlace();
    ASSERT_TRUE(pumpUntil([&] { return !passes.empty(); }));
    const std::vector<lumo::math::GenRect<float>> dirty = passes.front();
    // Position and size: x from 110 to 159 and y from 20 to 49. The move adds (40, 70), so the old
    // and new places do not overlap.
    EXPECT_TRUE(coveredBy(dirty, lumo::math::GenRect<float>(110, 20, 50, 30)))
        << "the old place is not repainted";
    EXPECT_TRUE(coveredBy(dirty, lumo::math::GenRect<float>(150, 90, 50, 30)))
        << "the new place is not repainted";
    // Repainting everything would satisfy the two checks above. False here means that at least one
    // pixel was left out.
    EXPECT_FALSE(coveredBy(dirty, lumo::math::GenRect<float>(0, 0, 240, 140)))
        << "the whole view is repainted";
    EXPECT_FALSE(coveredBy(dirty, lumo::math::GenRect<float>(20, 20, 60, 40)))
        << "the widget that stays is repainted";
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot shot = gui::testing::screenshotOf(w->glfwWindow(), 240, 140);
        // (199, 119) is the last pixel of the new place, 150 + 50 - 1 and 90 + 30 - 1. (115, 25)
        // lies in the old place and must be background again.
        return shot.width == 240 && shot.is(150, 90, 51, 102, 204) &&
               shot.is(199, 119, 51, 102, 204) && shot.is(115, 25, 230, 230, 153);
    })) << pixelText(gui::testing::screenshotOf(w->glfwWindow(), 240, 140), 150, 90);
    const gui::testing::Screenshot after = gui::testing::screenshotOf(w->glfwWindow(), 240, 140);
    EXPECT_TRUE(after.is(20, 20, 51, 204, 51)) << "the framed widget: " << pixelText(after, 20, 20);
    gui::testing::expectMatchesGolden(gui::testing::toImageFile(after), ORVANE_GOLDEN_DIR,
                                      "moved-widget", gui::testing::failureFolder() + "/window");
    // The slot writes to `passes`, which is destroyed before the window, so it is cut off before
    // hiding can cause another pass.
    passConnection.disconnect();
    w->hide(false);
}

}  // namespace viewport_window_test
