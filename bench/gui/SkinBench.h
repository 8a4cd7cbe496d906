#pragma once

#include <cstdio>
#include <memory>

#include "bench/HeadlessRenderer.h"
#include "gpu/Renderer.h"
#include "gpu/TextureTarget.h"
#include "gui/FontManager.h"
#include "gui/Window.h"
#include "gui/XmlStyle.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/testing/TestApplication.h"
#include "platform/gl/HeadlessContext.h"

// What the benchmarks of skin-painted widgets start with and end with.
namespace orvane {
namespace bench {

// Runs `bench(style, canvas, target)` on a headless renderer with the test application, DejaVu
// Sans, the skin at `skin` and a texture target of `size`; the program's exit status, 1 when
// the renderer or the font cannot be had.
template <class F>
int runSkinBench(const char* skin, const lumo::math::Vec2i& size, const F& bench) {
    const std::unique_ptr<orvane::gl::HeadlessContext> context = startHeadlessRenderer();
    if (!context) {
        return 1;
    }
    lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
    lumo::gui::testing::usePrivateFontConfig();
    lumo::gui::installFontBackEnd();
    if (!lumo::gui::fontManager()->includeFontFile(
            lumo::gui::Window::String(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf")))) {
        std::fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
        return 1;
    }
    {
        const lumo::util::SharedPtr<lumo::gui::Style> style(
            new lumo::gui::XmlStyle(lumo::gui::Window::String(skin)));
        const lumo::util::SharedPtr<lumo::gpu::TextureTarget> target =
            lumo::gpu::renderer()->createTextureTarget(size, lumo::imaging::PfRGBA8,
                                                       lumo::imaging::DrawParameters());
        lumo::gui::CanvasGPU canvas;
        bench(style, canvas, target);
        canvas.reset();
    }
    lumo::gui::releaseFontManager();
    lumo::gpu::releaseRenderer();
    lumo::gui::releaseApplication();
    return 0;
}

}  // namespace bench
}  // namespace orvane
