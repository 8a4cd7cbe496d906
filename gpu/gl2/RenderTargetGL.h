#pragma once

#include <vector>

#include "gpu/TextureTarget.h"
#include "gpu/gl2/TextureGL.h"

namespace lumo {
namespace gpu {

class DrawerGL;

// The window's own framebuffer; the drawer's origin is the top-left corner.
class FramebufferTargetGL : public FramebufferTarget {
public:
    FramebufferTargetGL();
    void resize(const math::Vec2i& size) override { _size = size; }
    math::Vec2i size() const override { return _size; }
    util::SharedPtr<Drawer> beginRender() override;
    void endRender() override;
    bool isOffscreen() const override { return false; }

private:
    util::SharedPtr<DrawerGL> _drawer;
    math::Vec2i _size;
};

// Draws into one texture through a cached framebuffer object, or without
// framebuffer objects into the back buffer at its origin, copying the result
// into the texture when the render ends.
class TextureTargetGL : public TextureTarget {
public:
    TextureTargetGL();
    explicit TextureTargetGL(const util::SharedPtr<TextureGL>& texture);

    void resize(const Vec2i& size) override;
    Vec2i size() const override;
    util::SharedPtr<Drawer> beginRender() override;
    void endRender() override;
    bool isOffscreen() const override;

    util::SharedPtr<Texture> texture() const override { return _texture; }
    void setDrawParameters(const imaging::DrawParameters& params) override;
    const imaging::DrawParameters& getDrawParameters() const override;

    void readBack(const Image<uint8_t, 4>& dst, const Recti& subrect) override;
    void readBack(const Image<half, 4>& dst, const Recti& subrect) override;
    void readBack(const Image<float, 4>& dst, const Recti& subrect) override;
    void readBack(const Image<uint16_t, 4>& dst, const Recti& subrect) override;
    void readBackBGRA(const Image<uint8_t, 4>& dst, const Recti& subrect) override;
    void readBack(const Image<uint8_t, 3>& dst, const Recti& subrect) override;
    void readBack(const Image<half, 3>& dst, const Recti& subrect) override;
    void readBack(const Image<float, 3>& dst, const Recti& subrect) override;
    void readBack(const Image<uint16_t, 3>& dst, const Recti& subrect) override;
    void readBack(const Image<uint8_t, 1>& dst, const Recti& subrect) override;
    void readBack(const Image<uint16_t, 1>& dst, const Recti& subrect) override;
    void readBack(const Image<half, 1>& dst, const Recti& subrect) override;
    void readBack(const Image<float, 1>& dst, const Recti& subrect) override;

    void setOrigin(const Vec2i& origin) override;
    void copyFromTexture(const util::SharedPtr<Texture>& source, const Recti& srcrect,
                         const Vec2i& dstPos) override;
    void copyToTexture(const util::SharedPtr<Texture>& destination, const Recti& srcrect,
                       const Vec2i& dstPos) override;

    bool isRendering() const { return _isRendering; }

    // Copies `srcrect` of `source` into `destination` at `dstPos` through CPU
    // memory; throws a rendering error for formats it cannot carry.
    static void copyThroughCPU(TextureGL& source, const Recti& srcrect, TextureGL& destination,
                               const Vec2i& dstPos, imaging::RawPixelFormat format);

private:
    template <typename T, int C>
    void readBackRect(const Image<T, C>& dst, const Recti& subrect, imaging::RawPixelFormat format);

    util::SharedPtr<TextureGL> _texture;
    util::SharedPtr<DrawerGL> _drawer;
    imaging::RawPixelFormat _pixelFormat = imaging::PfRGBA8;
    imaging::DrawParameters _drawParameters;
    Vec2i _origin;
    bool _isRendering = false;
};

// Several textures of one size drawn in one pass; needs framebuffer objects.
class MultiTextureTargetGL : public RenderTarget {
public:
    explicit MultiTextureTargetGL(const std::vector<util::SharedPtr<Texture>>& textures);

    void resize(const math::Vec2i& size) override;
    math::Vec2i size() const override { return _size; }
    util::SharedPtr<Drawer> beginRender() override;
    void endRender() override;
    bool isOffscreen() const override { return true; }

private:
    std::vector<util::SharedPtr<Texture>> _targets;
    util::SharedPtr<DrawerGL> _drawer;
    math::Vec2i _size;
    bool _isRendering = false;
};

// Whether any render target is between beginRender and endRender.
bool isRenderTargetRendering();

}  // namespace gpu
}  // namespace lumo
