/*
 * Creates and destroys OpenGL textures whose names and level-0 storage are borrowed from one
 * process-wide cache. initializeStatics has to run before the first texture is built, because the
 * constructor takes its name from that cache; the destructor gives the name back only while the
 * same cache still exists. Between the two, a texture is bound to unit 0 whenever its contents,
 * wrapping, filters or mipmap levels are set. The cache and the staging buffer are plain statics
 * without a lock, so their users must not run concurrently.
 */
#include "gpu/gl2/TextureGL.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "common/libs/stdlib/debug/Log.h"
#include "gpu/Renderer.h"
#include "gpu/TextureAccess.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/texture_cache.h"
#include "gpu/gl2/util.h"

namespace lumo {
namespace gpu {

using lumo::imaging::DrawParameters;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;

TextureCache* TextureGL::s_texCache = nullptr;
TextureGLNewHandler* TextureGL::s_newHandler = nullptr;

namespace {

const uint64_t kTextureCacheBytes = 268435456;
const uint64_t kTextureCacheFreeTextures = 100;

uint8_t* s_staging = nullptr;
size_t s_stagingSize = 0;

math::Vec2i allocatedSizeOf(const Texture& texture) {
    return texture.texSize();
}

bool bindOnUnit(const Texture& texture, int unit) {
    const auto* gl = dynamic_cast<const TextureGL*>(&texture);
    if (!gl) {
        return false;
    }
    gl->bind(unit);
    return true;
}

// Doubles from 1 until v is reached: 300 gives 512, 256 stays 256, and zero or a negative value
// gives 1. v must not exceed 2^30, the largest power of two an int32_t holds.
int32_t nextPowerOfTwo(int32_t v) {
    int32_t p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

}  // namespace

TextureBindingGuard::TextureBindingGuard(const TextureGL& texture) : _target(texture.target()) {
    texture.bind(0);
}

TextureBindingGuard::~TextureBindingGuard() {
    // Name 0 is bound, not the texture that was bound before, so after an inner guard ends the
    // outer guard's texture is no longer bound on unit 0.
    glwBindTexture(0, _target, 0);
}

uint8_t* TextureGL::stagingBuffer(size_t bytes) {
    // Growing frees the old block first, so its contents are lost and pointers from earlier calls
    // become invalid. Only a newly allocated block is zeroed; a reused one is returned as it
    // stands.
    if (s_stagingSize < bytes) {
        std::free(s_staging);
        s_staging = static_cast<uint8_t*>(std::calloc(bytes, 1));
        if (!s_staging) {
            // With the size back at 0, the next non-empty request allocates again instead of
            // returning the null pointer.
            s_stagingSize = 0;
            throw std::bad_alloc();
        }
        s_stagingSize = bytes;
    }
    return s_staging;
}

void TextureGL::checkGLError() {
    // glGetError returns and clears a recorded error, which may stem from a GL call made well
    // before this check. Errors other than out-of-memory are logged and execution goes on.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return;
    }
    LUMO_LOGF(ERROR, "OpenGL error: %*(%*)") % glwErrorString(error) % static_cast<uint32_t>(error);
    if (error == GL_OUT_OF_MEMORY) {
        LUMO_LOGF(ERROR, "std::bad_alloc()");
        throw std::bad_alloc();
    }
}

Vec2i TextureGL::allocatedSize(const Vec2i& size, bool nonPowerOfTwo) {
    Vec2i result = size;
    if (!nonPowerOfTwo) {
        result = Vec2i(nextPowerOfTwo(size.x), nextPowerOfTwo(size.y));
    }
    // The minimum comes after the rounding and is itself a power of two, so it cannot spoil the
    // result: 1 x 300 becomes 2 x 512, or 2 x 300 where any size is allowed.
    return Vec2i(std::max(result.x, 2), std::max(result.y, 2));
}

GLenum TextureGL::minFilter(const DrawParameters& params) {
    const bool linear = params.min == DrawParameters::IM_LINEAR;
    switch (params.mipmap) {
        // These filters read level 0 only, so a texture without further levels is still complete
        // for sampling.
        case DrawParameters::MM_OFF:
            return linear ? GL_LINEAR : GL_NEAREST;
        case DrawParameters::MM_LINEAR:
            return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
        case DrawParameters::MM_NEAREST:
            return linear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        default:
            LUMO_FAIL("0");
            return GL_LINEAR;
    }
}

GLenum TextureGL::magFilter(const DrawParameters& params) {
    return params.mag == DrawParameters::IM_LINEAR ? GL_LINEAR : GL_NEAREST;
}

TextureGL::TextureGL(const Vec2i& size, RawPixelFormat pixelFormat,
                     const DrawParameters& drawParameters, bool rectangle)
    : _size(size), _texSize(size), _pixelFormat(pixelFormat), _drawParameters(drawParameters) {
    LUMO_ASSERT(_drawParameters.isValid());
    static const uint32_t systemInfo = renderer()->getSystemInfo();
    _target = rectangle ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D;
    _texSize = allocatedSize(size, (systemInfo & Renderer::NonPowerOfTwoTextures) != 0);
    LUMO_ASSERT(s_texCache);
    if (!s_texCache) {
        throw std::bad_alloc();
    }
    // Tells a new name from a reused one. Mipmap levels are defined below for new names only, so a
    // reused mipmapped name must already have them.
    bool created = false;
    _id = s_texCache->acquire(_target, _texSize, _pixelFormat, _drawParameters.isMipmapped(),
                              &created);
    _textureCache = s_texCache;
    try {
        TextureBindingGuard binding(*this);
        // GL_CLAMP_TO_EDGE arrived with OpenGL 1.2. Before that, GL_CLAMP blends in border texels
        // at the edges, so each level carries a one-texel border.
        _border = GLEW_VERSION_1_2 ? 0 : 1;
        Renderer* current = renderer().get();
        if (current->testSystemInfo(Renderer::NeedsInitialisedTextures) ||
            (created && current->testSystemInfo(Renderer::NeedsInitialisedTexturesOnce))) {
            // Four bytes per texel match the GL_RGBA and GL_UNSIGNED_BYTE transfer below, whatever
            // the texture's own format is. The cast makes the product size_t arithmetic instead of
            // int32_t.
            const uint8_t* zeros = stagingBuffer(static_cast<size_t>(_texSize.x) * _texSize.y * 4);
            glTexSubImage2D(_target, 0, 0, 0, _texSize.x, _texSize.y, GL_RGBA, GL_UNSIGNED_BYTE,
                            zeros);
            checkGLError();
        }
        // Wrapping and filters are stored in the GL texture object, so a reused name still has its
        // previous owner's settings and they are set every time.
        const GLint wrap = _border ? GL_CLAMP : GL_CLAMP_TO_EDGE;
        glTexParameteri(_target, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(_target, GL_TEXTURE_WRAP_T, wrap);
        applyFilters();
        if (created && _drawParameters.isMipmapped()) {
            defineMipmapLevels();
        }
    } catch (...) {
        // The name goes back to the cache so that a failed construction loses nothing.
        s_texCache->release(_id);
        throw;
    }
    _renderer = renderer();
}

TextureGL::~TextureGL() {
    // A texture that outlives the renderer's shutdown has lost its cache
    // (and its context): there is nothing left to give the name back to.
    if (_textureCache && _textureCache == s_texCache) {
        _textureCache->release(_id);
    }
}

TextureCache* TextureGL::textureCache() {
    return s_texCache;
}

void TextureGL::bind(int unit) const {
    glwBindTexture(unit, _target, _id);
}

void TextureGL::applyFilters() const {
    glTexParameteri(_target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter(_drawParameters)));
    glTexParameteri(_target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter(_drawParameters)));
}

void TextureGL::defineMipmapLevels() {
    Vec2i levelSize = _texSize;
    const GLint internalFormat = static_cast<GLint>(glInternalFormat(_pixelFormat));
    // Halves each side down to 1 until the level is 1 x 1, since GL needs the whole chain: 8 x 2
    // gives 4 x 1, 2 x 1 and 1 x 1. A border adds 2 to each side, making the first of these 6 x 3.
    for (int level = 1; levelSize.x > 1 || levelSize.y > 1; ++level) {
        levelSize =
            Vec2i(levelSize.x > 1 ? levelSize.x / 2 : 1, levelSize.y > 1 ? levelSize.y / 2 : 1);
        const int32_t w = levelSize.x + 2 * _border;
        const int32_t h = levelSize.y + 2 * _border;
        glwTexImage2D(_target, level, internalFormat, w, h, _border, GL_RGBA, GL_UNSIGNED_BYTE,
                      stagingBuffer(static_cast<size_t>(w) * h * 4));
    }
}

void TextureGL::setDrawParameters(const DrawParameters& params) {
    if (params == _drawParameters) {
        return;
    }
    LUMO_ASSERT(this->compatibleDrawParameters(params));
    _drawParameters = params;
    TextureBindingGuard binding(*this);
    applyFilters();
}

bool TextureGL::compatibleDrawParameters(const DrawParameters& params) const {
    // The constructor defines the smaller levels only for mipmapped parameters, so a texture made
    // without them can't switch to mipmapping later. The opposite change is allowed.
    return !params.isMipmapped() || _drawParameters.isMipmapped();
}

lumo::math::Vec2f TextureGL::texCoordScale() const {
    // The part of the allocation that the image covers: 300 texels in 512 give 0.5859375.
    return lumo::math::Vec2f(static_cast<float>(static_cast<double>(_size.x) / _texSize.x),
                             static_cast<float>(static_cast<double>(_size.y) / _texSize.y));
}

void TextureGL::initializeStatics() {
    LUMO_ASSERT(!s_texCache);
    LUMO_ASSERT(!s_newHandler);
    if (!s_texCache) {
        s_texCache = new TextureCache(kTextureCacheBytes, kTextureCacheFreeTextures);
    }
    if (!s_newHandler) {
        s_newHandler = new TextureGLNewHandler();
    }
    TextureAccess access;
    access.allocatedSize = &allocatedSizeOf;
    access.bind = &bindOnUnit;
    installTextureAccess(access);
}

void TextureGL::flushTextureCache() {
    if (s_texCache) {
        s_texCache->flush();
    }
}

void TextureGL::releaseStatics() {
    delete s_texCache;
    // The null pointer is what tells the destructors of surviving textures not to touch the
    // deleted cache. It also lets initializeStatics run again.
    s_texCache = nullptr;
    delete s_newHandler;
    s_newHandler = nullptr;
    std::free(s_staging);
    s_staging = nullptr;
    s_stagingSize = 0;
}

}  // namespace gpu
}  // namespace lumo
