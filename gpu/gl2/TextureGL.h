#pragma once

#include <cstddef>
#include <cstdint>

#include <GL/glew.h>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gpu/Texture.h"

namespace lumo {
namespace gpu {

class Renderer;
class TextureCache;
class TextureGLNewHandler;

// An OpenGL texture object. Its name and level-0 storage come from the
// process-wide texture cache and go back to it when the texture is destroyed.
// The allocated size is at least 2 x 2 and a power of two where the GPU needs
// it; uploads fill the texels beyond the logical size by edge replication.
class TextureGL : public Texture {
public:
    using Texture::upload;
    using Texture::uploadBGRA;
    using Texture::uploadLuminance;

    TextureGL(const Vec2i& size, lumo::imaging::RawPixelFormat pixelFormat,
              const lumo::imaging::DrawParameters& drawParameters, bool rectangle = false);
    ~TextureGL() override;

    void bind(int unit) const;
    bool hasSize(const Vec2i& size) const { return _size == size; }
    GLuint id() const { return _id; }
    GLenum target() const { return _target; }
    int32_t border() const { return _border; }

    void setDrawParameters(const lumo::imaging::DrawParameters& params) override;
    const lumo::imaging::DrawParameters& getDrawParameters() const override {
        return _drawParameters;
    }
    void generateMipmaps() override;
    bool compatibleDrawParameters(const lumo::imaging::DrawParameters& params) const override;

    void upload(const Image<uint8_t, 3>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<uint16_t, 3>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<half, 3>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<float, 3>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<uint8_t, 4>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<uint16_t, 4>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<half, 4>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<float, 4>& img, const Recti& rect, const Vec2i& pos) override;
    void uploadBGRA(const Image<uint8_t, 4>& img, const Recti& rect, const Vec2i& pos) override;
    void uploadLuminance(const Image<uint8_t, 1>& img, const Recti& rect,
                         const Vec2i& pos) override;
    void uploadLuminance(const Image<uint16_t, 1>& img, const Recti& rect,
                         const Vec2i& pos) override;
    void uploadLuminance(const Image<half, 1>& img, const Recti& rect, const Vec2i& pos) override;
    void uploadLuminance(const Image<float, 1>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<uint8_t, 1>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<uint16_t, 1>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<half, 1>& img, const Recti& rect, const Vec2i& pos) override;
    void upload(const Image<float, 1>& img, const Recti& rect, const Vec2i& pos) override;

    // The four-channel uploads at a mipmap level, used by the CPU mipmaps.
    void uploadLevel(const Image<uint8_t, 4>& img, const Recti& rect, const Vec2i& pos, int level,
                     lumo::imaging::RawPixelFormat transferFormat);
    void uploadLevel(const Image<uint16_t, 4>& img, const Recti& rect, const Vec2i& pos, int level,
                     lumo::imaging::RawPixelFormat transferFormat);
    void uploadLevel(const Image<float, 4>& img, const Recti& rect, const Vec2i& pos, int level,
                     lumo::imaging::RawPixelFormat transferFormat);

    void copyFromFramebuffer(const Recti& rect) override;

    void readBack(Image<uint8_t, 3>& dst) override;
    void readBack(Image<uint16_t, 3>& dst) override;
    void readBack(Image<half, 3>& dst) override;
    void readBack(Image<float, 3>& dst) override;
    void readBack(Image<uint8_t, 4>& dst) override;
    void readBackBGRA(Image<uint8_t, 4>& dst) override;
    void readBackBGRA(Image<float, 4>& dst) override;
    void readBack(Image<uint16_t, 4>& dst) override;
    void readBack(Image<half, 4>& dst) override;
    void readBack(Image<float, 4>& dst) override;
    void readBack(Image<uint8_t, 1>& dst) override;
    void readBack(Image<uint16_t, 1>& dst) override;
    void readBack(Image<half, 1>& dst) override;
    void readBack(Image<float, 1>& dst) override;

    Vec2i size() const override { return _size; }
    lumo::math::Vec2f texCoordScale() const override;
    Vec2i texSize() const override { return _texSize; }
    lumo::imaging::RawPixelFormat pixelFormat() const override { return _pixelFormat; }

    // The allocated size of a texture of `size`: powers of two unless the GPU
    // takes any size, and at least 2 in each direction.
    static Vec2i allocatedSize(const Vec2i& size, bool nonPowerOfTwo);
    // The OpenGL filters of draw parameters (minification, magnification).
    static GLenum minFilter(const lumo::imaging::DrawParameters& params);
    static GLenum magFilter(const lumo::imaging::DrawParameters& params);

    static void initializeStatics();
    static void flushTextureCache();
    static void releaseStatics();
    static TextureCache* textureCache();

    static bool isHalfFloat(lumo::imaging::RawPixelFormat format) {
        return (static_cast<uint32_t>(format) & 0xFFF) == 0x102;
    }
    // Reads glGetError: an error is logged, GL_OUT_OF_MEMORY throws std::bad_alloc.
    static void checkGLError();
    // The process-wide staging buffer of at least `bytes` bytes; it only grows.
    static uint8_t* stagingBuffer(size_t bytes);

private:
    template <typename T, int C>
    void uploadRegion(const Image<T, C>& img, const Recti& rect, const Vec2i& pos,
                      lumo::imaging::RawPixelFormat transferFormat, int level);
    template <typename T, int C>
    void readBackInto(Image<T, C>& dst, lumo::imaging::RawPixelFormat transferFormat);
    template <typename T>
    void buildMipmaps(lumo::imaging::RawPixelFormat readFormat,
                      lumo::imaging::RawPixelFormat transferFormat);
    void applyFilters() const;
    void defineMipmapLevels();

    lumo::util::SharedPtr<Renderer> _renderer;
    TextureCache* _textureCache = nullptr;
    GLuint _id = 0;
    GLenum _target = GL_TEXTURE_2D;
    Vec2i _size;
    Vec2i _texSize;
    lumo::imaging::RawPixelFormat _pixelFormat;
    lumo::imaging::DrawParameters _drawParameters;
    bool _mipmapsGenerated = false;
    int32_t _border = 0;

    static TextureCache* s_texCache;
    static TextureGLNewHandler* s_newHandler;
};

// Binds a texture to unit 0 for a scope and binds name 0 to its target when
// the scope ends, on return or while an exception passes.
class TextureBindingGuard {
public:
    explicit TextureBindingGuard(const TextureGL& texture);
    ~TextureBindingGuard();
    TextureBindingGuard(const TextureBindingGuard&) = delete;
    TextureBindingGuard& operator=(const TextureBindingGuard&) = delete;

private:
    GLenum _target;
};

}  // namespace gpu
}  // namespace lumo
