#pragma once

// The frame of the gallery programs that draw a layer's windows with a skin into windows of
// the desktop back end and write what the X server shows as PNG files for a person to look at:
// the run loop, application, renderer, skin and DejaVu Sans before the snapshots, and their
// release after. Header only: each gallery is one program linking what it draws.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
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
#include "platform/imagefile/ImageFile.h"

namespace lumo::gui::testing {

// What the X server shows of the window, as a PNG file at `path` (printed); false, with the
// reason on the error output, when it cannot be written.
inline bool writeWindowPng(WindowMac& window, const std::string& path) {
    const math::Vec2i size = window.viewport().view()->windowSize();
    const Screenshot shot = screenshotOf(window.glfwWindow(), size.x, size.y);
    try {
        orvane::imagefile::writeImageFile(toImageFile(shot), path);
        std::printf("%s\n", path.c_str());
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
        return false;
    }
}

// Serves the run loop and the OpenGL jobs for `milliseconds`.
inline void settle(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        thread::JobDispatcher::getDefault()->processGLJobs(5);
        eos::RunLoop::current().runOnce(0.02);
    }
}

// A window of the desktop back end titled `title`, `width` by `height` at (100, 80), with its
// root widget of that size.
inline std::unique_ptr<WindowMac> galleryWindow(const char* title, int width, int height) {
    std::unique_ptr<WindowMac> window(
        static_cast<WindowMac*>(application()->createWindow(0x1F, nullptr)));
    window->setTitle(Window::String(title));
    window->setPosition(math::Vec2i(100, 80));
    window->setSize(math::Vec2i(width, height), true);
    window->viewport().rootWidget()->resize(width, height);
    return window;
}

// The gallery's main: `snapshots(folder)` runs with everything set up, the folder being the
// first argument or `defaultFolder`. Returns the program's status: 0 when it wrote everything.
inline int runSkinnedGallery(int argc, char** argv, const char* defaultFolder, const char* skinFile,
                             const std::function<bool(const std::string&)>& snapshots) {
    const std::string folder = argc > 1 ? argv[1] : defaultFolder;
    std::unique_ptr<eos::RunLoopGlfw> loop = eos::RunLoopGlfw::create();
    if (!loop) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    eos::RunLoop::setCurrent(std::move(loop));
    std::filesystem::create_directories(folder);
    auto* app = new ApplicationMac;
    setApplication(app);
    eos::mainThreadCaller();
    gpu::RendererGL::install();
    const Window::String skin(skinFile);
    GenericViewport::setStyleLoader(
        [skin](const Window::String&, const Window::String&) { return loadStyleSheet(skin); });
    bool ok = app->createViewContainer();
    if (!ok) {
        std::fprintf(stderr, "no desktop back end\n");
    } else {
        thread::JobDispatcher::getDefault()->registerGLThread();
        usePrivateFontConfig();
        releaseFontManager();
        installFontBackEnd();
        ok = fontManager()->includeFontFile(Window::String(dejaVuFile("DejaVuSans.ttf")));
        ok = snapshots(folder) && ok;
        releaseFontManager();
        setFontManagerFactory(util::Function0<FontManager*>());
    }
    GenericViewport::setStyleLoader(StyleLoader());
    gpu::releaseRenderer();
    eos::releaseMainThreadCaller();
    releaseApplication();
    eos::RunLoop::setCurrent(nullptr);
    return ok ? 0 : 1;
}

}  // namespace lumo::gui::testing
