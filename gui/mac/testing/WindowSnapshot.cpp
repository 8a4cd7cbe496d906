// Paints windows the way the window tests do and writes what the X server shows as PNG files
// for a person to look at: orvane-window-snapshot [FOLDER]. The first window is painted from
// worker threads through the main-thread caller; the others show the scenes of the render
// tests drawn through the screen canvas, the last one the widget panel of the widget window
// tests with its check box checked and its combo box showing its second entry.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gui/XmlStyle.h"
#include "gui/gpu/testing/Scenes.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/mac/testing/TextScene.h"
#include "gui/mac/testing/WindowScene.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/TestApplication.h"
#include "gui/testing/WindowFixture.h"
#include "gui/widgets/tests/window/WidgetPanel.h"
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

// The widget panel through a viewport of its own on the skin of the widget render tests.
void drawWidgetPanel(lumo::gui::Canvas& canvas) {
    using widget_panel::WidgetPanel;
    lumo::gui::testing::FakeViewport viewport;
    viewport.currentStyle = lumo::util::SharedPtr<lumo::gui::Style>(
        new lumo::gui::XmlStyle(WidgetPanel::text(ORVANE_WIDGETS_SKIN)));
    viewport.resize(lumo::gui::GenericViewport::Size(WidgetPanel::kWidth, WidgetPanel::kHeight));
    WidgetPanel widgets(viewport.rootWidget());
    widgets.box->check();
    widgets.combo->select(1);
    viewport.paint(lumo::gui::PaintEvent(&canvas));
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
        lumo::gui::releaseFontManager();
        lumo::gui::installFontBackEnd();
        if (!lumo::gui::fontManager()->includeFontFile(
                lumo::text::FastString<char>(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf")))) {
            ok = false;
        }
        ok = write(lumo::gui::testing::drawSceneInWindow(
                       *shared,
                       lumo::math::Vec2i(widget_panel::WidgetPanel::kWidth,
                                         widget_panel::WidgetPanel::kHeight),
                       [](lumo::gui::Canvas& canvas, lumo::gpu::Renderer&) {
                           drawWidgetPanel(canvas);
                       },
                       [] { lumo::gui::releaseFontManager(); }),
                   folder + "/widget-panel.png") &&
             ok;
        status = ok ? 0 : 1;
        lumo::eos::releaseMainThreadCaller();
        lumo::gui::releaseApplication();
    }
    lumo::eos::RunLoop::setCurrent(nullptr);
    return status;
}
