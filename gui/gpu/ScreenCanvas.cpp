/*
 * Splits a window's drawing into frames and resizes the framebuffer and the optional texture
 * target together. beginFrame binds the texture target, or the framebuffer when there is none;
 * drawing then goes through the inherited canvas calls, and endFrame closes the paint and copies
 * the texture across. _isRendering pairs the two calls and keeps screenshot from running inside an
 * open frame.
 */
#include "gui/gpu/ScreenCanvas.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "gpu/Renderer.h"
#include "imaging/ImageTile.h"

namespace lumo::gui {

ScreenCanvas::ScreenCanvas(const util::SharedPtr<gpu::RenderTarget>& framebuffer,
                           const util::SharedPtr<gpu::TextureTarget>& textureTarget)
    : _framebuffer(framebuffer), _textureTarget(textureTarget) {
    if (!_framebuffer) {
        LUMO_FAIL("_framebuffer");
    }
}

void ScreenCanvas::reset() {
    // A reset in mid-frame abandons that frame without presenting it, and the next beginFrame
    // finds the flag clear.
    _isRendering = false;
    CanvasGPU::reset();
}

void ScreenCanvas::beginFrame() {
    if (_isRendering) {
        LUMO_FAIL("!_isRendering");
    }
    _isRendering = true;
    if (_textureTarget) {
        begin(_textureTarget);
    } else {
        begin(_framebuffer);
    }
}

void ScreenCanvas::endFrame() {
    if (!_isRendering) {
        LUMO_FAIL("_isRendering");
    }
    // The paint is closed before present samples the texture, so the copy starts from a finished
    // frame.
    end();
    if (_textureTarget) {
        present();
    }
    _isRendering = false;
}

void ScreenCanvas::present() {
    if (!_framebuffer) {
        return;
    }
    const util::SharedPtr<gpu::Drawer> drawer = _framebuffer->beginRender();
    if (drawer) {
        const CanvasPoint size = targetSize();
        const int w = static_cast<int>(size.x);
        const int h = static_cast<int>(size.y);
        const util::SharedPtr<gpu::Texture> texture = _textureTarget->texture();
        drawer->setViewport(math::Recti(math::Vec2i(0, 0), math::Vec2i(w, h)));
        // The projection spans w by h units over a viewport of w by h pixels, so one unit is one
        // pixel.
        drawer->setOrtho(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f);
        if (texture) {
            // The source rectangle is the whole texture in texels. With blending off, the frame
            // replaces the framebuffer's pixels whatever its alpha.
            const math::Vec2i texels = texture->size();
            drawer->drawTexture(
                math::GuiRect(math::GuiVec2(0, 0), math::GuiVec2(w, h)), texture,
                gpu::ColorRGBA(1, 1, 1, 1),
                math::GuiRect(math::GuiVec2(0, 0), math::GuiVec2(texels.x, texels.y)),
                gpu::BlendDisabled);
        }
    }
    // Reached also when beginRender gave no drawer, so the begin and end calls stay paired.
    _framebuffer->endRender();
}

void ScreenCanvas::resize(const math::Vec2i& size) {
    if (_framebuffer) {
        _framebuffer->resize(size);
    }
    if (_textureTarget) {
        _textureTarget->resize(size);
    }
}

util::SharedPtr<imaging::Image> ScreenCanvas::screenshot() {
    if (_isRendering) {
        LUMO_FAIL("!_isRendering");
        LUMO_LOGF(ERROR, "Screenshot asked for while rendering!!");
        return util::SharedPtr<imaging::Image>();
    }
    if (!_textureTarget || !gpu::renderer()) {
        LUMO_LOGF(ERROR, "Screenshot not available!");
        return util::SharedPtr<imaging::Image>();
    }
    const math::Vec2i size = _textureTarget->size();
    const util::SharedPtr<gpu::Texture> texture = _textureTarget->texture();
    util::SharedPtr<gpu::TextureTarget> copy = gpu::renderer()->createTextureTarget(
        size, texture ? texture->pixelFormat() : imaging::PfRGBA8, imaging::DrawParameters());
    if (!copy) {
        LUMO_LOGF(ERROR, "Screenshot not available!");
        return util::SharedPtr<imaging::Image>();
    }
    // The image gets a texture of its own, so frames drawn later into _textureTarget do not change
    // a screenshot already taken.
    gpu::renderer()->copyTexture(copy, _textureTarget, math::Recti(math::Vec2i(0, 0), size),
                                 math::Vec2i(0, 0));
    const util::SharedPtr<imaging::ImageTile> tile =
        imaging::ImageTile::create(size, imaging::PfRGBA8, imaging::DrawParameters());
    tile->setNative(copy);
    return imaging::Image::create(util::SharedPtr<const imaging::ImageTile>(tile));
}

}  // namespace lumo::gui
