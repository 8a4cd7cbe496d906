#pragma once

#include <cstdint>
#include <list>
#include <map>

#include <GL/glew.h>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/memory/NewHandler.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace gpu {

// Owns every OpenGL texture name with its level-0 storage. Textures given
// back are kept, oldest first, and handed out again for an equal request;
// the free list is trimmed against a byte budget and a count limit.
class TextureCache {
public:
    struct TextureEntry {
        GLuint id;
        GLenum target;
        lumo::math::Vec2i size;
        lumo::imaging::RawPixelFormat format;
        bool mipmapped;

        bool sameKey(const TextureEntry& other) const {
            return target == other.target && size.x == other.size.x && size.y == other.size.y &&
                   format == other.format && mipmapped == other.mipmapped;
        }
    };

    TextureCache(uint64_t maxBytes, uint64_t maxFreeTextures);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A texture name whose level 0 has the size and format, bound to nothing;
    // `created` tells whether it is new. Throws std::bad_alloc.
    GLuint acquire(GLenum target, const lumo::math::Vec2i& size,
                   lumo::imaging::RawPixelFormat format, bool mipmapped, bool* created = nullptr);
    void release(GLuint id);
    void flush();
    bool deleteFreeTextures();

    // Bytes of a texture: texels times bytes per channel times channels,
    // and 13/10 of that with mipmaps; the border is not counted.
    static uint64_t textureMemorySize(const lumo::math::Vec2i& size,
                                      lumo::imaging::RawPixelFormat format, bool mipmapped);

    uint64_t allocatedBytes() const { return allocated_bytes_; }
    size_t freeCount();
    size_t usedCount();

private:
    bool sizeTest(lumo::imaging::RawPixelFormat format, const lumo::math::Vec2i& size) const;
    GLuint createTexture(const TextureEntry& entry);
    void deleteTexture(const TextureEntry& entry);
    void deleteAll(std::list<TextureEntry>& entries);

    lumo::thread::Mutex mutex_;
    uint64_t max_bytes_;
    uint64_t allocated_bytes_;
    uint64_t max_free_textures_;
    std::list<TextureEntry> free_textures_;
    std::map<GLuint, TextureEntry> used_textures_;
};

// Frees the cached textures when an allocation fails on the OpenGL thread.
class TextureGLNewHandler : public lumo::memory::NewHandler {
public:
    TextureGLNewHandler() : NewHandler(true) {}
    void handleOutOfMemory() override;
};

}  // namespace gpu
}  // namespace lumo
