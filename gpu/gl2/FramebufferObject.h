#pragma once

#include <cstdint>
#include <vector>

#include <GL/glew.h>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gpu/gl2/glw_context.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace gpu {

class TextureGL;

// An OpenGL framebuffer object for textures of one size and pixel format,
// taken from a process-wide cache of at most 15 objects. The objects bound for
// drawing and for reading are recorded, so that the cache never hands the
// name of an object in use to another key.
class FramebufferObject {
public:
    using Ptr = lumo::util::SharedPtr<FramebufferObject>;
    using Textures = std::vector<lumo::util::SharedPtr<TextureGL>>;

    static const uint64_t kCacheSize = 15;

    // The cached object for the key, made on demand; null without framebuffer objects.
    static Ptr get(const lumo::math::Vec2i& size, lumo::imaging::RawPixelFormat format,
                   int bindType, int targetCount);
    // Binds the object for the textures and attaches them; null without
    // framebuffer objects. Throws a rendering error when it is incomplete.
    static Ptr bindTargets(const Textures& textures, int bindType);
    static Ptr getBoundFBO(int bindType);
    static void unbind(int bindType);
    static void touch(const Ptr& object);
    // Drops the cached objects; the names of those nobody holds any more are deleted.
    static void clearCache();
    static void setUnbindAfterRender(bool on);
    static bool unbindAfterRender();
    static uint64_t cacheSize();

    ~FramebufferObject();
    FramebufferObject(const FramebufferObject&) = delete;
    FramebufferObject& operator=(const FramebufferObject&) = delete;

    void bind();
    void attach(const lumo::util::SharedPtr<TextureGL>& texture, int index);
    void detach(int index);
    bool checkStatus();
    lumo::util::SharedPtr<TextureGL> getAttachment(int index) const;
    Ptr selfRef() const { return _selfRef.lock(); }
    GLuint takeFBO();
    GLuint name() const { return _fbo; }
    int bindType() const { return _bind; }
    int targetCount() const { return _targetCount; }

private:
    FramebufferObject(const lumo::math::Vec2i& size, lumo::imaging::RawPixelFormat format,
                      int bindType, GLuint name, int targetCount, bool ownsName);
    static Ptr makeShared(FramebufferObject* object);
    GLenum bindingPoint() const;
    bool inUse() const;

    lumo::math::Vec2i _size;
    lumo::imaging::RawPixelFormat _format;
    int _bind;
    int _targetCount;
    GLuint _fbo;
    Textures _attachments;
    lumo::util::WeakSharedPtr<FramebufferObject> _selfRef;
    // An object made while every cached one was in use lives outside the cache
    // and deletes its name itself.
    bool _ownsName;

    friend struct FramebufferObjectCache;
};

}  // namespace gpu
}  // namespace lumo
