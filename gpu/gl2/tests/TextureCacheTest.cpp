/*
 * Pins down how GL textures are pooled: acquire() hands out a free texture with a matching key or
 * creates one, and release() puts it back on the free list or deletes it. Most tests build a
 * private cache from a byte budget and a limit on free textures, then compare its counters with
 * what GL itself says about the names. The last test uses the cache shared by TextureGL, because
 * the out-of-memory handler works on that one. Every cache call that touches GL runs on the thread
 * that owns the context.
 */
#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gpu/gl2/RendererGL.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/tests/GLTestSupport.h"
#include "gpu/gl2/tests/RendererGLFixture.h"
#include "gpu/gl2/texture_cache.h"

namespace lumo {
namespace gpu {
namespace {

using imaging::PfRGBA16F;
using imaging::PfRGBA8;
using math::Vec2i;

// The size is width times height times bytes per pixel, times 1.3 with mipmaps, rounded down. For
// 1024 by 1024 RGBA8 that is 4194304 bytes, or 5452595 with mipmaps. The 7 by 1 case gives 9.1 and
// so 9.
TEST(TextureCacheBytes, FollowTheByteRule) {
    struct Case {
        Vec2i size;
        imaging::RawPixelFormat format;
        bool mipmapped;
        uint64_t bytes;
    } cases[] = {
        {Vec2i(1024, 1024), PfRGBA8, false, 4194304},
        {Vec2i(1024, 1024), PfRGBA8, true, 5452595},
        {Vec2i(1024, 1024), PfRGBA16F, false, 8388608},
        {Vec2i(3, 5), imaging::PfRGB32F, false, 180},
        {Vec2i(7, 1), imaging::PfR8, true, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextureCache::textureMemorySize(c.size, c.format, c.mipmapped), c.bytes)
            << c.size.x << "x" << c.size.y << " " << std::hex << c.format;
    }
}

class TextureCacheTest : public RendererGLTest {
protected:
    // The switch is static and outlives the test, so it is turned on again for the tests that
    // follow, even after a failed check.
    void TearDown() override {
        Renderer::enableTextureCache(true);
        RendererGLTest::TearDown();
    }

    bool isTexture(GLuint id) { return glIsTexture(id) == GL_TRUE; }
};

// A free texture is reused only if target, size, format and mipmapping all match. After the second
// release, each of the three requests differs from the free texture in one of these, so each
// creates a new one and the free one stays.
TEST_F(TextureCacheTest, ReusesAReleasedTextureOnlyForTheSameKey) {
    TextureCache cache(1 << 28, 100);
    bool created = false;
    const GLuint first = cache.acquire(GL_TEXTURE_2D, Vec2i(64, 32), PfRGBA8, false, &created);
    EXPECT_TRUE(created);
    cache.release(first);
    const GLuint again = cache.acquire(GL_TEXTURE_2D, Vec2i(64, 32), PfRGBA8, false, &created);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(created);

    cache.release(again);
    const GLuint mipmapped = cache.acquire(GL_TEXTURE_2D, Vec2i(64, 32), PfRGBA8, true, &created);
    EXPECT_TRUE(created);
    EXPECT_NE(mipmapped, first);
    const GLuint otherFormat =
        cache.acquire(GL_TEXTURE_2D, Vec2i(64, 32), PfRGBA16F, false, &created);
    EXPECT_TRUE(created);
    const GLuint otherTarget =
        cache.acquire(GL_TEXTURE_RECTANGLE, Vec2i(64, 32), PfRGBA8, false, &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(cache.usedCount(), 3u);
    EXPECT_EQ(cache.freeCount(), 1u);
    // The total includes the free texture as well as the three in use: 8192 + 10649 + 16384 + 8192
    // = 43417 bytes.
    EXPECT_EQ(cache.allocatedBytes(),
              64u * 32 * 4 + 64u * 32 * 4 * 13 / 10 + 64u * 32 * 8 + 64u * 32 * 4);
    cache.release(mipmapped);
    cache.release(otherFormat);
    cache.release(otherTarget);
}

TEST_F(TextureCacheTest, WithTheSwitchOffReleaseDeletesAtOnce) {
    Renderer::enableTextureCache(false);
    TextureCache cache(1 << 28, 100);
    const GLuint id = cache.acquire(GL_TEXTURE_2D, Vec2i(16, 16), PfRGBA8, false);
    cache.release(id);
    EXPECT_FALSE(isTexture(id));
    EXPECT_EQ(cache.freeCount(), 0u);
    EXPECT_EQ(cache.allocatedBytes(), 0u);
    bool created = false;
    cache.acquire(GL_TEXTURE_2D, Vec2i(16, 16), PfRGBA8, false, &created);
    // The flag is checked and not the name, because GL may hand out a deleted name again.
    EXPECT_TRUE(created);
}

// The limit is applied when a texture is acquired, not when one is released: all 101 may be free
// for a while. The next request matches none of them and trims the list to 100, which removes the
// one released first.
TEST_F(TextureCacheTest, TrimsTheOldestFreeTexturesFirst) {
    TextureCache cache(1 << 28, 100);
    std::vector<GLuint> ids;
    for (int i = 0; i < 101; ++i) {
        ids.push_back(cache.acquire(GL_TEXTURE_2D, Vec2i(4, 4 + i), PfRGBA8, false));
    }
    for (GLuint id : ids) {
        cache.release(id);
    }
    EXPECT_EQ(cache.freeCount(), 101u);
    cache.acquire(GL_TEXTURE_2D, Vec2i(200, 4), PfRGBA8, false);
    EXPECT_EQ(cache.freeCount(), 100u);
    EXPECT_FALSE(isTexture(ids.front()));
    EXPECT_TRUE(isTexture(ids[1]));
}

// The budget is 32768 bytes. With 16384 in use and 8192 free, a request for 32768 more goes over
// it, so the free texture is deleted. The total of 49152 is still too much, but textures in use
// cannot be given up and the request is served anyway.
TEST_F(TextureCacheTest, OverBudgetDeletesEveryFreeTextureAndStillCreates) {
    const uint64_t one = TextureCache::textureMemorySize(Vec2i(64, 64), PfRGBA8, false);
    TextureCache cache(2 * one, 100);
    const GLuint held = cache.acquire(GL_TEXTURE_2D, Vec2i(64, 64), PfRGBA8, false);
    const GLuint freed = cache.acquire(GL_TEXTURE_2D, Vec2i(64, 32), PfRGBA8, false);
    cache.release(freed);
    const GLuint big = cache.acquire(GL_TEXTURE_2D, Vec2i(128, 64), PfRGBA8, false);
    EXPECT_FALSE(isTexture(freed));
    EXPECT_TRUE(isTexture(big));
    EXPECT_EQ(cache.freeCount(), 0u);
    EXPECT_EQ(cache.allocatedBytes(), one + 2 * one);
    cache.release(held);
    cache.release(big);
}

// Four times the maximum width makes the proxy texture test fail. The exception has to leave the
// counters at zero, or the cache would go on charging for a texture that does not exist.
TEST_F(TextureCacheTest, AFailingSizeTestThrowsAndLeavesNothingAllocated) {
    TextureCache cache(1 << 28, 100);
    LogCapture capture;
    const int huge = _gl->maxTextureSize().x * 4;
    EXPECT_THROW(cache.acquire(GL_TEXTURE_2D, Vec2i(huge, 8), PfRGBA8, false), std::bad_alloc);
    EXPECT_TRUE((countContaining(capture, "Proxy texture test failed") > 0));
    EXPECT_EQ(cache.usedCount(), 0u);
    EXPECT_EQ(cache.allocatedBytes(), 0u);
}

TEST_F(TextureCacheTest, FlushLogsTheCountsAndDeletesOnlyFreeTextures) {
    TextureCache cache(1 << 28, 100);
    const GLuint used = cache.acquire(GL_TEXTURE_2D, Vec2i(8, 8), PfRGBA8, false);
    const GLuint spare = cache.acquire(GL_TEXTURE_2D, Vec2i(8, 4), PfRGBA8, false);
    cache.release(spare);
    LogCapture capture;
    // The counts are logged before anything is deleted, so the spare texture still shows as free
    // here and is gone only in the second message.
    cache.flush();
    EXPECT_TRUE((countContaining(capture, "Texture cache: free 1, used 1") > 0));
    EXPECT_FALSE(isTexture(spare));
    EXPECT_TRUE(isTexture(used));
    cache.flush();
    EXPECT_TRUE((countContaining(capture, "Texture cache: free 0, used 1") > 0));
    cache.release(used);
}

// A name the cache did not hand out is reported by a failed check in the log, and the counters
// keep their values.
TEST_F(TextureCacheTest, ReleasingAnUnknownNameTouchesNothing) {
    TextureCache cache(1 << 28, 100);
    const GLuint id = cache.acquire(GL_TEXTURE_2D, Vec2i(8, 8), PfRGBA8, false);
    LogCapture capture;
    cache.release(id + 1000);
    EXPECT_TRUE((countContaining(capture, "it != used_textures_.end()") > 0));
    EXPECT_EQ(cache.usedCount(), 1u);
    cache.release(id);
}

// A new handler must free memory or throw, since operator new calls it again each time it returns.
// On the GL thread it empties the free list and returns, and throws once there is nothing left to
// free. Other threads cannot delete textures, so there it throws and leaves the list alone.
TEST_F(TextureCacheTest, TheNewHandlerFreesOnTheGLThreadAndRefusesElsewhere) {
    TextureCache* cache = TextureGL::textureCache();
    ASSERT_TRUE(cache);
    const GLuint id = cache->acquire(GL_TEXTURE_2D, Vec2i(8, 8), PfRGBA8, false);
    cache->release(id);
    TextureGLNewHandler handler;
    bool threw = false;
    LogCapture capture;
    std::thread worker([&] {
        try {
            handler.handleOutOfMemory();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    });
    worker.join();
    EXPECT_TRUE(threw);
    EXPECT_TRUE((countContaining(capture, "std::bad_alloc(): Invalid thread!") > 0));
    EXPECT_EQ(cache->freeCount(), 1u);
    EXPECT_NO_THROW(handler.handleOutOfMemory());
    EXPECT_EQ(cache->freeCount(), 0u);
    EXPECT_THROW(handler.handleOutOfMemory(), std::bad_alloc);
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
