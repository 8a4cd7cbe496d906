/*
 * Exercises the cache of framebuffer objects: lookup by key, reuse of GL names when the cache is
 * full, protection of objects in use, the error for an incomplete framebuffer and the clearing on
 * pause. The cache is static state reached through FramebufferObject, while the fixture loads the
 * renderer for it. A test makes an entry evictable by dropping its pointer, and keeps it by
 * holding the pointer or leaving the object bound.
 */
#include <gtest/gtest.h>

#include <set>

#include "gpu/gl2/FramebufferObject.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/tests/GLTestSupport.h"
#include "gpu/gl2/tests/RendererGLFixture.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace gpu {
namespace {

using imaging::PfRGBA8;
using math::Vec2i;

class FramebufferObjectTest : public RendererGLTest {
protected:
    // Only the width varies, so each index gives a different key: key(0) is 8 by 8 and key(7) is
    // 15 by 8.
    FramebufferObject::Ptr key(int i) {
        return FramebufferObject::get(Vec2i(8 + i, 8), PfRGBA8, FBO_Bind_Draw, 1);
    }
};

TEST_F(FramebufferObjectTest, TheSameKeyGivesTheSameObject) {
    FramebufferObject::Ptr a = key(0);
    ASSERT_TRUE(a);
    EXPECT_EQ(key(0).get(), a.get());
    EXPECT_NE(key(1).get(), a.get());
}

TEST_F(FramebufferObjectTest, AFullCacheHandsOnTheNameOfTheLeastRecentlyUsedFreeObject) {
    std::vector<GLuint> names;
    // The returned pointer dies at the end of each statement, so the fifteen entries are all free,
    // with key(0) the least recently used.
    for (int i = 0; i < 15; ++i) {
        names.push_back(key(i)->name());
    }
    EXPECT_EQ(FramebufferObject::cacheSize(), 15u);
    // Index 15 is the sixteenth key. It displaces key(0) and takes over its GL name, so the count
    // stays at 15.
    FramebufferObject::Ptr sixteenth = key(15);
    EXPECT_EQ(sixteenth->name(), names[0]);
    EXPECT_EQ(FramebufferObject::cacheSize(), 15u);
}

TEST_F(FramebufferObjectTest, AnObjectInUseIsNeverEvictedNorItsNameShared) {
    auto texture =
        util::SharedPtr<TextureGL>(new TextureGL(Vec2i(8, 8), PfRGBA8, imaging::DrawParameters()));
    // The oldest entry is bound for drawing with a texture attached.
    FramebufferObject::Ptr bound = FramebufferObject::bindTargets({texture}, FBO_Bind_Draw);
    ASSERT_TRUE(bound);
    const GLuint boundName = bound->name();
    // Another old entry is only held by a user.
    FramebufferObject::Ptr held = key(1);
    // Thirteen free keys join the bound and the held object, which fills the cache to fifteen.
    for (int i = 2; i < 15; ++i) {
        key(i);
    }
    // Sixteen more keys cycle the cache while both stay in use.
    std::set<GLuint> live{boundName, held->name()};
    std::vector<FramebufferObject::Ptr> keep;
    // Each pointer is dropped at the end of its pass, so the new entries become free again.
    // Sixteen keys are more than the thirteen free places, which forces eviction to come round
    // past the two old objects in use.
    for (int i = 15; i < 31; ++i) {
        FramebufferObject::Ptr next = key(i);
        EXPECT_NE(next->name(), boundName) << "key " << i;
        EXPECT_NE(next->name(), held->name()) << "key " << i;
        EXPECT_NE(next.get(), bound.get());
        EXPECT_NE(next.get(), held.get());
    }
    EXPECT_EQ(bound->name(), boundName);
    EXPECT_EQ(bound->getAttachment(0).get(), texture.get());
    EXPECT_EQ(FramebufferObject::getBoundFBO(FBO_Bind_Draw).get(), bound.get());
    // GL changes attachments on the framebuffer that is bound, so the texture is detached before
    // the unbinding.
    bound->detach(0);
    FramebufferObject::unbind(FBO_Bind_Draw);
    EXPECT_FALSE(FramebufferObject::getBoundFBO(FBO_Bind_Draw));
}

TEST_F(FramebufferObjectTest, AnIncompleteFramebufferThrowsARenderingError) {
    auto texture =
        util::SharedPtr<TextureGL>(new TextureGL(Vec2i(8, 8), PfRGBA8, imaging::DrawParameters()));
    // A level 0 without texels makes the attachment incomplete.
    texture->bind(0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glwBindTexture(0, GL_TEXTURE_2D, 0);
    try {
        FramebufferObject::bindTargets({texture}, FBO_Bind_Draw);
        FAIL() << "no exception";
    } catch (const imaging::ImagingException& e) {
        EXPECT_EQ(e.kind(), imaging::ImagingException::RenderingError);
        EXPECT_NE(std::string(e.what()).find("Could not bind texture {"), std::string::npos);
    }
    // A failed bind must not leave its half-built object recorded as the current one.
    EXPECT_FALSE(FramebufferObject::getBoundFBO(FBO_Bind_Draw));
}

TEST_F(FramebufferObjectTest, PausingTheRendererUnbindsAndEmptiesTheCache) {
    auto texture =
        util::SharedPtr<TextureGL>(new TextureGL(Vec2i(8, 8), PfRGBA8, imaging::DrawParameters()));
    FramebufferObject::Ptr bound = FramebufferObject::bindTargets({texture}, FBO_Bind_Draw);
    const GLuint name = bound->name();
    // With the test's pointer gone the object lives on through its binding alone, so pause has to
    // release that too. The name was copied first for the GL check below.
    bound = FramebufferObject::Ptr();
    key(3);
    ASSERT_TRUE(_gl->pause());
    EXPECT_FALSE(FramebufferObject::getBoundFBO(FBO_Bind_Draw));
    EXPECT_EQ(FramebufferObject::cacheSize(), 0u);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_FALSE(glIsFramebuffer(name));
    EXPECT_TRUE(_gl->resume());
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
