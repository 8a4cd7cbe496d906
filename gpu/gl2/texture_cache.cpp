/*
 * Hands out texture names with level-0 storage and recycles those given back. acquire looks for a
 * free entry with an equal key; failing that it evicts old free entries, tests the size and
 * creates a texture. release moves the entry from the used map to the free list, or deletes it
 * when caching is off. The mutex guards both containers, and textures are deleted after it has
 * been let go. When memory runs out, the new-handler at the end empties the free list so that the
 * allocation loops can try again.
 */
#include "gpu/gl2/texture_cache.h"

#include <new>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/memory/Memory.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/util.h"

namespace lumo {
namespace gpu {

using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;

namespace {

// Binds name 0 to the target on unit 0 when the scope ends.
class UnbindOnExit {
public:
    explicit UnbindOnExit(GLenum target) : _target(target) {}
    ~UnbindOnExit() { glwBindTexture(0, _target, 0); }

private:
    GLenum _target;
};

// Contexts below OpenGL 1.2 get a border of one texel. createTexture adds it on both sides, so a
// 64 by 64 request then allocates 66 by 66.
GLint textureBorder() {
    return GLEW_VERSION_1_2 ? 0 : 1;
}

// Reserves 1.5 times the texture's bytes of address space and gives them back,
// so that memory pressure meets the memory-pressure handlers before OpenGL.
void memoryPreCheck(uint64_t bytes) {
    // Halving first rounds odd counts down: 5 bytes reserve 6, and 0 or 1 byte reserves nothing.
    const size_t reserve = static_cast<size_t>((bytes / 2) * 3);
    if (reserve == 0) {
        return;
    }
    for (;;) {
        try {
            void* block = lumo::memory::MemVirtual::Alloc(reserve, lumo::memory::MemAccessNone);
            lumo::memory::MemVirtual::Free(block, reserve);
            return;
        } catch (const std::bad_alloc&) {
            LUMO_LOGF(DEBUG, "Calling new handler");
            // As long as a handler frees something the reservation is tried again. When none can,
            // this returns without throwing, because the real allocation has yet to be tried.
            if (!lumo::memory::NewHandler::callHandlers()) {
                LUMO_LOGF(DEBUG,
                          "New handler was unable to free enough memory. Will try to allocate the "
                          "texture anyway.");
                return;
            }
        }
    }
}

}  // namespace

TextureCache::TextureCache(uint64_t maxBytes, uint64_t maxFreeTextures)
    : max_bytes_(maxBytes), allocated_bytes_(0), max_free_textures_(maxFreeTextures) {}

// flush checks the thread, so the cache has to be destroyed on the OpenGL thread.
TextureCache::~TextureCache() {
    flush();
}

uint64_t TextureCache::textureMemorySize(const Vec2i& size, RawPixelFormat format, bool mipmapped) {
    const uint64_t f = static_cast<uint32_t>(format);
    // The sides are widened to 64 bits before the product, which could otherwise wrap at 32 bits.
    // The last two factors come from bits 7 to 11 and 12 to 14 of the format. If they multiply to
    // 4, a 64 by 48 texture counts 12288 bytes, or 15974 with mipmaps.
    const uint64_t bytes = static_cast<uint64_t>(static_cast<uint32_t>(size.x)) *
                           static_cast<uint64_t>(static_cast<uint32_t>(size.y)) *
                           ((f >> 7) & 0x1F) * ((f >> 12) & 7);
    return mipmapped ? bytes * 13 / 10 : bytes;
}

size_t TextureCache::freeCount() {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(mutex_);
    return free_textures_.size();
}

size_t TextureCache::usedCount() {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(mutex_);
    return used_textures_.size();
}

GLuint TextureCache::acquire(GLenum target, const Vec2i& size, RawPixelFormat format,
                             bool mipmapped, bool* created) {
    glwCheckThread();
    // The id is 0 for now; sameKey does not compare it, so the request can be matched against real
    // entries.
    const TextureEntry request{0, target, size, format, mipmapped};
    const uint64_t bytes = textureMemorySize(size, format, mipmapped);
    std::list<TextureEntry> evicted;
    {
        lumo::thread::ScopedLock<lumo::thread::Mutex> lock(mutex_);
        LUMO_ASSERT(size.x && size.y);
        if (Renderer::isTextureCacheEnabled()) {
            for (auto it = free_textures_.begin(); it != free_textures_.end(); ++it) {
                if (it->sameKey(request)) {
                    // Copied first, because erase destroys the list node that `it` points to.
                    const TextureEntry entry = *it;
                    free_textures_.erase(it);
                    used_textures_[entry.id] = entry;
                    if (created) {
                        *created = false;
                    }
                    return entry.id;
                }
            }
        }
        // The oldest free textures go until the new one fits the budget and
        // the free list its count limit.
        uint64_t remaining = allocated_bytes_;
        // allocated_bytes_ drops only in deleteTexture, after the lock is gone, so `remaining`
        // tracks the coming total. With a budget of 100, 90 allocated and 30 requested, evicting a
        // 25-byte texture gives 65 + 30 = 95 and the loop stops. If the free list runs empty
        // first, the request goes ahead over budget.
        while (!free_textures_.empty() &&
               (remaining + bytes > max_bytes_ || free_textures_.size() > max_free_textures_)) {
            const TextureEntry& oldest = free_textures_.front();
            remaining -= textureMemorySize(oldest.size, oldest.format, oldest.mipmapped);
            evicted.splice(evicted.end(), free_textures_, free_textures_.begin());
        }
    }
    deleteAll(evicted);

    // Comes before any bookkeeping, so a refused size throws with no used entry and no bytes
    // recorded.
    if (!sizeTest(format, size)) {
        LUMO_LOGF(ERROR, "std::bad_alloc(): Proxy texture test failed (requested size (%*,%*))!") %
            size.x % size.y;
        throw std::bad_alloc();
    }
    if (created) {
        *created = true;
    }
    const GLuint id = createTexture(request);
    // Creation runs without the lock because it may call the new-handlers, and those can come back
    // into deleteFreeTextures, which takes the same mutex. The entry and its bytes are recorded
    // only once the texture exists.
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(mutex_);
    TextureEntry entry = request;
    entry.id = id;
    used_textures_[id] = entry;
    allocated_bytes_ += bytes;
    return id;
}

GLuint TextureCache::createTexture(const TextureEntry& entry) {
    GLuint id = 0;
    glGenTextures(1, &id);
    LUMO_ASSERT(id != 0);
    glwBindTexture(0, entry.target, id);
    // Declared after the bind, so both the return and the throw below leave the target with
    // nothing bound.
    UnbindOnExit unbind(entry.target);
    // Reading the error also clears it, so the check after glwTexImage2D is not answered by an
    // older one.
    const GLenum error = glGetError();
    LUMO_ASSERT(error == 0);
    const GLint border = textureBorder();
    memoryPreCheck(textureMemorySize(entry.size, entry.format, entry.mipmapped));
    for (;;) {
        glwTexImage2D(entry.target, 0, glInternalFormat(entry.format), entry.size.x + 2 * border,
                      entry.size.y + 2 * border, border, glFormat(entry.format),
                      glDataType(entry.format), nullptr);
        if (glGetError() != GL_OUT_OF_MEMORY) {
            return id;
        }
        // The new texture is unbound while the handlers run and must be bound again before the
        // retry, since glwTexImage2D works on whatever the target has bound.
        glwBindTexture(0, entry.target, 0);
        const bool freed = lumo::memory::NewHandler::callHandlers();
        glwBindTexture(0, entry.target, id);
        LUMO_LOGF(DEBUG, "Called new handler after GL_OUT_OF_MEMORY");
        if (!freed) {
            break;
        }
    }
    LUMO_LOGF(ERROR, "std::bad_alloc(): Texture creation failed due to GL_OUT_OF_MEMORY error!");
    glDeleteTextures(1, &id);
    const GLenum deleteError = glGetError();
    LUMO_ASSERT(!deleteError);
    throw std::bad_alloc();
}

bool TextureCache::sizeTest(RawPixelFormat format, const Vec2i& size) const {
    // Read on the first call and kept for the rest of the process; later changes to the
    // system-info bits are not seen here.
    static const uint32_t systemInfo = renderer()->getSystemInfo();
    GLint test_width = 0;
    // With this bit the size limit replaces the proxy query: at a limit of 4096, 4096 by 16 passes
    // and 4097 by 16 does not.
    if (systemInfo & Renderer::ProxyTextureDefect) {
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &test_width);
        LUMO_ASSERT((test_width >= size.x) && (test_width >= size.y));
        return test_width >= size.x && test_width >= size.y;
    }
    const GLenum dataFormat = glFormat(format);
    // A proxy target allocates no storage. OpenGL sets its width to 0 when the texture could not
    // be supported, and that is what the query below reads.
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, static_cast<GLint>(dataFormat), size.x, size.y, 0,
                 dataFormat, glDataType(format), nullptr);
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &test_width);
    LUMO_ASSERT(test_width != 0);
    return test_width != 0;
}

void TextureCache::release(GLuint id) {
    glwCheckThread();
    TextureEntry toDelete{};
    bool deleteNow = false;
    {
        lumo::thread::ScopedLock<lumo::thread::Mutex> lock(mutex_);
        auto it = used_textures_.find(id);
        if (it == used_textures_.end()) {
            // Not ours: leave the name alone rather than delete another owner's texture.
            LUMO_FAIL("it != used_textures_.end()");
            return;
        }
        LUMO_ASSERT(it->second.id == id);
        if (Renderer::isTextureCacheEnabled()) {
            // Added at the back, so the front stays the entry released longest ago, which acquire
            // evicts first. The bytes stay counted in allocated_bytes_ while the texture is free.
            free_textures_.push_back(it->second);
        } else {
            // Copied because the map entry is erased before the deletion, which waits until the
            // lock is released.
            toDelete = it->second;
            deleteNow = true;
        }
        used_textures_.erase(it);
    }
    if (deleteNow) {
        deleteTexture(toDelete);
    }
}

void TextureCache::deleteTexture(const TextureEntry& entry) {
    glwCheckThread();
    glDeleteTextures(1, &entry.id);
    // Subtracts what acquire added, computed from the same key, so an entry's size, format and
    // mipmapped flag must not change in between.
    allocated_bytes_ -= textureMemorySize(entry.size, entry.format, entry.mipmapped);
}

void TextureCache::deleteAll(std::list<TextureEntry>& entries) {
    for (const TextureEntry& entry : entries) {
        deleteTexture(entry);
    }
    entries.clear();
}

// Deletes the free textures only; those in use keep their entries and their bytes in the total.
void TextureCache::flush() {
    glwCheckThread();
    std::list<TextureEntry> entries;
    {
        lumo::thread::ScopedLock<lumo::thread::Mutex> lock(mutex_);
        LUMO_LOGF(DEBUG, "Texture cache: free %*, used %*") %
            static_cast<uint64_t>(free_textures_.size()) %
            static_cast<uint64_t>(used_textures_.size());
        entries.swap(free_textures_);
    }
    deleteAll(entries);
}

bool TextureCache::deleteFreeTextures() {
    glwCheckThread();
    std::list<TextureEntry> entries;
    {
        lumo::thread::ScopedLock<lumo::thread::Mutex> lock(mutex_);
        entries.swap(free_textures_);
    }
    // Taken before deleteAll, which clears the list.
    const bool any = !entries.empty();
    deleteAll(entries);
    return any;
}

// A normal return means that cached textures were freed and a retry is worthwhile; std::bad_alloc
// means that nothing could be freed here. Off the OpenGL thread, or without a cache, it throws at
// once, as the deletion needs both.
void TextureGLNewHandler::handleOutOfMemory() {
    TextureCache* cache = TextureGL::textureCache();
    if (glwIsGLThread() && cache) {
        if (cache->deleteFreeTextures()) {
            return;
        }
        LUMO_LOGF(ERROR, "std::bad_alloc(): Could not free any more memory!");
        throw std::bad_alloc();
    }
    LUMO_LOGF(ERROR, "std::bad_alloc(): Invalid thread!");
    throw std::bad_alloc();
}

}  // namespace gpu
}  // namespace lumo
