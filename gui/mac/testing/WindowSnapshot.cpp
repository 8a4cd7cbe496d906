// Paints windows the way the window tests do and writes what the X server shows as PNG files
// for a person to look at: orvane-window-snapshot [FOLDER]. The first window is painted from
// worker threads through the main-thread caller; the others show the scenes of the render
// tests drawn through the screen canvas; the last one is the moved-widget scene of the window
// tests, a widget tree on the tests' skin in a desktop window, before and after the move.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gpu/gl2/RendererGL.h"
#include "gui/GenericViewport.h"
#include "gui/XmlStyle.h"
#include "gui/gpu/testing/Scenes.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/mac/testing/SkinScene.h"
#include "gui/mac/testing/TextScene.h"
#include "gui/mac/testing/WindowScene.h"
#include "gui/testing/TestApplication.h"
#include "gui/testing/WindowFixture.h"
#include "platform/imagefile/ImageFile.h"

namespace {

using lumo::gui::testing::Screenshot;
using lumo::gui::testing::SharedContext;

bool write(const Screenshot& shot, const std::string& path) {
    if (shot.width == 0) {
        std::fprintf(stderr, "%s: no window\n", path.c_str());
        return false;
    }
    try {
        orvane::imagefile::writeImageFile(lumo::gui::testing::toImageFile(shot), path);
        std::printf("%s\n", path.c_str());
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

Screenshot paintFromWorkers(SharedContext& shared, lumo::gui::testing::TestApplication& app) {
    lumo::gui::testing::TestWindow window(shared, 320, 200);
    bool done = false;
    std::thread worker([&] {
        lumo::gui::callInGuiThreadAndWait([&] {
            window.clear(0.1f, 0.2f, 0.6f);
            window.fillRect(80, 50, 160, 100, 1.0f, 0.8f, 0.0f);
            window.present();
        });
        lumo::gui::callInGuiThread([&] { done = true; });
    });
    while (!done) {
        app.loop().runOnce(-1);
    }
    worker.join();
    return window.screenshot();
}

bool shows(lumo::gui::WindowMac& window, int x, int y, int r, int g, int b) {
    const Screenshot shot = lumo::gui::testing::screenshotOf(window.glfwWindow(), 240, 140);
    return shot.width == 240 && shot.is(x, y, r, g, b);
}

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

// The moved-widget scene of the window tests in a desktop window with the tests' skin, before
// and after the move.
bool snapshotMovedWidget(const std::string& folder) {
    namespace gui = lumo::gui;
    auto* app = new gui::ApplicationMac;
    gui::setApplication(app);
    lumo::eos::mainThreadCaller();
    lumo::gpu::RendererGL::install();
    gui::GenericViewport::setStyleLoader(
        [](const gui::Window::String&, const gui::Window::String&) {
            return gui::loadStyleSheet(gui::Window::String(ORVANE_TEST_SKIN));
        });
    bool ok = app->createViewContainer();
    if (ok) {
        std::unique_ptr<gui::WindowMac> w(
            static_cast<gui::WindowMac*>(app->createWindow(0x1F, nullptr)));
        w->setTitle(gui::Window::String("moved widget"));
        w->setPosition(lumo::math::Vec2i(100, 80));
        w->setSize(lumo::math::Vec2i(240, 140), true);
        {
            gui::testing::MovedWidgetScene scene(w->viewport().rootWidget());
            w->show(false);
            ok = pumpUntil([&] { return shows(*w, 110, 20, 51, 102, 204); });
            ok = ok && write(gui::testing::screenshotOf(w->glfwWindow(), 240, 140),
                             folder + "/moved-widget-before.png");
            scene.moveToItsNewPlace();
            ok = ok && pumpUntil([&] { return shows(*w, 150, 90, 51, 102, 204); });
            ok = ok && write(gui::testing::screenshotOf(w->glfwWindow(), 240, 140),
                             folder + "/moved-widget.png");
        }
        w->hide(false);
    }
    if (!ok) {
        std::fprintf(stderr, "the moved-widget scene was not shown\n");
    }
    gui::GenericViewport::setStyleLoader(gui::StyleLoader());
    lumo::gpu::releaseRenderer();
    lumo::eos::releaseMainThreadCaller();
    gui::releaseApplication();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    std::unique_ptr<lumo::eos::RunLoopGlfw> loop = lumo::eos::RunLoopGlfw::create();
    if (!loop) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    lumo::eos::RunLoop::setCurrent(std::move(loop));
    int status = 0;
    {
        std::string error;
        std::unique_ptr<SharedContext> shared = SharedContext::create(&error);
        if (!shared) {
            std::fprintf(stderr, "no shared context: %s\n", error.c_str());
            return 1;
        }
        auto* app = new lumo::gui::testing::TestApplication;
        lumo::gui::setApplication(app);
        lumo::eos::mainThreadCaller();
        std::filesystem::create_directories(folder);
        bool ok = write(paintFromWorkers(*shared, *app), folder + "/window-fixture.png");
        ok = write(lumo::gui::testing::drawSceneInWindow(
                       *shared, lumo::math::Vec2i(160, 120),
                       [](lumo::gui::Canvas& canvas, lumo::gpu::Renderer& gl) {
                           lumo::gui::testing::drawShapesScene(canvas, gl);
                       }),
                   folder + "/canvas-shapes.png") &&
             ok;
        lumo::gui::testing::usePrivateFontConfig();
        std::unique_ptr<lumo::gui::FontManagerMac> fonts(new lumo::gui::FontManagerMac());
        if (!fonts->includeFontFile(
                lumo::text::FastString<char>(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf")))) {
            std::fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
            ok = false;
        }
        ok = write(lumo::gui::testing::drawSceneInWindow(
                       *shared, lumo::math::Vec2i(220, 140),
                       [&fonts](lumo::gui::Canvas& canvas, lumo::gpu::Renderer&) {
                           lumo::gui::testing::drawTextScene(canvas, *fonts);
                       },
                       [&fonts] { fonts.reset(); }),
                   folder + "/text-sizes.png") &&
             ok;
        ok = write(lumo::gui::testing::drawSceneInWindow(
                       *shared, lumo::math::Vec2i(96, 96),
                       [](lumo::gui::Canvas& canvas, lumo::gpu::Renderer&) {
                           lumo::gui::testing::drawLazyImageScene(canvas);
                       }),
                   folder + "/lazy-image-half-computed.png") &&
             ok;
        lumo::eos::releaseMainThreadCaller();
        lumo::gui::releaseApplication();
        status = ok ? 0 : 1;
    }
    if (!snapshotMovedWidget(folder)) {
        status = 1;
    }
    lumo::eos::RunLoop::setCurrent(nullptr);
    return status;
}
