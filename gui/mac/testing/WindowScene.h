#pragma once

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstring>
#include <functional>

#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "gui/gpu/ScreenCanvas.h"
#include "gui/testing/WindowFixture.h"
#include "imaging/ImageStorageManager.h"
#include "platform/imagefile/ImageFile.h"

namespace lumo::gui::testing {

using Scene = std::function<void(Canvas&, gpu::Renderer&)>;

// Shows a window of `size` on the shared context, loads the OpenGL renderer on its context,
// draws one frame of `scene` through a screen canvas (into its texture, then presented onto the
// window) and answers what the X server shows. `beforeRelease` lets go of what holds textures
// before the renderer goes. An empty screenshot when no window could be made.
inline Screenshot drawSceneInWindow(SharedContext& shared, const math::Vec2i& size,
                                    const Scene& scene,
                                    const std::function<void()>& beforeRelease = {}) {
    TestWindow window(shared, size.x, size.y);
    if (!window.valid()) {
        return Screenshot();
    }
    window.makeCurrent();
    gpu::RendererGL::install();
    gpu::GLContextType context;
    context.handle = glfwGetCurrentContext();
    if (!gpu::loadRenderer(context)) {
        return Screenshot();
    }
    imaging::ImageStorageManager::instance().setMemoryLimit(imaging::ImageStorageManager::Gpu,
                                                            1ull << 32);
    {
        const util::SharedPtr<gpu::Renderer> gl = gpu::renderer();
        ScreenCanvas canvas(
            gl->createFramebufferTarget(),
            gl->createTextureTarget(size, imaging::PfRGBA8, imaging::DrawParameters()));
        canvas.resize(size);
        canvas.beginFrame();
        scene(canvas, *gl);
        canvas.endFrame();
        window.present();
        canvas.reset();
    }
    if (beforeRelease) {
        beforeRelease();
    }
    gpu::releaseRenderer();
    return window.screenshot();
}

// The screenshot as an opaque 8-bit RGBA PNG record, like the read-backs of the render tests.
inline orvane::imagefile::ImageFile toImageFile(const Screenshot& shot) {
    orvane::imagefile::ImageFile file;
    file.type = orvane::imagefile::FileType::Png;
    file.width = shot.width;
    file.height = shot.height;
    file.colorChannels = 3;
    file.alpha = true;
    file.samples.resize(file.rowBytes() * file.height);
    for (size_t i = 0; i < size_t(shot.width) * shot.height; ++i) {
        std::memcpy(&file.samples[4 * i], &shot.rgb[3 * i], 3);
        file.samples[4 * i + 3] = 255;
    }
    return file;
}

}  // namespace lumo::gui::testing
