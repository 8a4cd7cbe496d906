#pragma once

#include "gpu/TextureTarget.h"
#include "gui/gpu/CanvasGPU.h"

namespace lumo::gui {

// The GPU canvas of a window: each frame is drawn into an intermediate texture target (when
// there is one) and copied onto the window's framebuffer at its end; the texture also serves
// screenshots. Without a texture target frames go straight to the framebuffer.
class ScreenCanvas : public CanvasGPU {
public:
    ScreenCanvas(const util::SharedPtr<gpu::RenderTarget>& framebuffer,
                 const util::SharedPtr<gpu::TextureTarget>& textureTarget);

    void reset() override;
    void beginFrame();
    void endFrame();
    void resize(const math::Vec2i& size);
    // An image over a GPU copy of the last presented frame; null during a frame or without a
    // texture target.
    util::SharedPtr<imaging::Image> screenshot();
    bool hasTextureTarget() const override { return bool(_textureTarget); }

private:
    void present();

    util::SharedPtr<gpu::RenderTarget> _framebuffer;
    util::SharedPtr<gpu::TextureTarget> _textureTarget;
    bool _isRendering = false;
};

}  // namespace lumo::gui
