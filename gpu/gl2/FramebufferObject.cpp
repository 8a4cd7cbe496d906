/*
 * Hands out GL framebuffer objects by size, format, bind type and target count, and records which
 * one is bound for drawing and which for reading. bindTargets() drives a whole set-up: it gets an
 * object, binds it, attaches the textures, sets the draw buffers and checks completeness. Binding
 * has to come before attaching or detaching, since GL applies those calls to whatever is bound. A
 * GL name can move from one object to another, so the right to delete a name is tracked apart from
 * the references to the object.
 */
#include "gpu/gl2/FramebufferObject.h"

#include <array>
#include <string>

#include "common/libs/stdlib/container/LRUCache.h"
#include "common/libs/stdlib/debug/Log.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/glw.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace gpu {

using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;

namespace {

// Width, height, pixel format, bind type, target count.
using Key = std::array<int64_t, 5>;

// Read by TextureTargetGL::endRender(). While it is false the object stays bound and recorded
// after a render, so get() cannot recycle it.
bool s_unbindAfterRender = false;
// Indexed by bind type. Each entry is a strong reference, so a bound object stays alive and fails
// the unique() test in get() even when no caller holds it.
FramebufferObject::Ptr s_fboCurrent[2];

uint32_t systemInfo() {
    return renderer()->getSystemInfo();
}

}  // namespace

struct FramebufferObjectCache {
    static lumo::container::LRUCache<Key, FramebufferObject::Ptr>& instance() {
        static auto* cache = new lumo::container::LRUCache<Key, FramebufferObject::Ptr>(
            FramebufferObject::kCacheSize);
        return *cache;
    }

    // The fields must come in the same order as in the key built by get(), or touch() would look
    // up another entry or none.
    static Key keyOf(const FramebufferObject& object) {
        return Key{object._size.x, object._size.y, static_cast<int64_t>(object._format),
                   object._bind, object._targetCount};
    }
};

// A name of 0 asks GL for a new one; any other value is taken over from an evicted object. The
// bind type is also an index into the two entries of s_fboCurrent, hence the assert.
FramebufferObject::FramebufferObject(const Vec2i& size, RawPixelFormat format, int bindType,
                                     GLuint name, int targetCount, bool ownsName)
    : _size(size),
      _format(format),
      _bind(bindType),
      _targetCount(targetCount),
      _fbo(name),
      _attachments(static_cast<size_t>(targetCount > 0 ? targetCount : 1)),
      _ownsName(ownsName) {
    LUMO_ASSERT(bindType <= 1);
    if (_fbo == 0) {
        glGenFramebuffersEXT(1, &_fbo);
    }
    LUMO_ASSERT(_fbo != 0);
}

FramebufferObject::~FramebufferObject() {
    if (_ownsName && _fbo != 0) {
        glDeleteFramebuffersEXT(1, &_fbo);
    }
}

FramebufferObject::Ptr FramebufferObject::makeShared(FramebufferObject* object) {
    Ptr result(object);
    object->_selfRef = result;
    return result;
}

// A filled slot counts as use even when the object is not bound: its name would otherwise carry
// the old texture over to a new object whose slots all say empty.
bool FramebufferObject::inUse() const {
    for (int bind = 0; bind < 2; ++bind) {
        if (s_fboCurrent[bind].get() == this) {
            return true;
        }
    }
    for (const auto& attachment : _attachments) {
        if (attachment) {
            return true;
        }
    }
    return false;
}

// Tries a cache hit, then a new entry, then a recycled name. With 15 entries and one of them idle,
// a sixteenth key takes over the idle one's name; with none idle, it gets an object that is not
// inserted and deletes its own name when the last reference goes.
FramebufferObject::Ptr FramebufferObject::get(const Vec2i& size, RawPixelFormat format,
                                              int bindType, int targetCount) {
    LUMO_ASSERT(targetCount > 0);
    if (!(systemInfo() & Renderer::FrameBufferObjectBit)) {
        return Ptr();
    }
    auto& cache = FramebufferObjectCache::instance();
    const Key key{size.x, size.y, static_cast<int64_t>(format), bindType, targetCount};
    Ptr found;
    if (cache.get(key, found)) {
        return found;
    }
    if (cache.size() < kCacheSize) {
        Ptr created =
            makeShared(new FramebufferObject(size, format, bindType, 0, targetCount, false));
        cache.insert(key, created);
        return created;
    }
    // The least recently used entry that nobody holds and nothing is attached
    // to gives its name to the new key; an entry still in use keeps its name,
    // or two objects would drive one GL framebuffer.
    Key victim{};
    bool haveVictim = false;
    cache.forEach([&](const Key& entryKey, const Ptr& object) {
        // unique() holds when the cache has the sole reference. Each match overwrites the one
        // before, so the last one visited wins.
        if (object.unique() && !object->inUse()) {
            victim = entryKey;
            haveVictim = true;
        }
    });
    if (!haveVictim) {
        return makeShared(new FramebufferObject(size, format, bindType, 0, targetCount, true));
    }
    Ptr evicted;
    cache.get(victim, evicted);
    // The name leaves the old object before that object dies. The old entry is removed before the
    // new one goes in, so the cache shrinks from 15 to 14 and the insert fits without pushing out
    // another entry.
    const GLuint name = evicted->takeFBO();
    LUMO_ASSERT(name != 0);
    cache.remove(victim);
    evicted = Ptr();
    Ptr created =
        makeShared(new FramebufferObject(size, format, bindType, name, targetCount, false));
    cache.insert(key, created);
    return created;
}

FramebufferObject::Ptr FramebufferObject::bindTargets(const Textures& textures, int bindType) {
    LUMO_ASSERT(!textures.empty());
    if (textures.empty() || !textures.front()) {
        return Ptr();
    }
    if (bindType == FBO_Bind_Read) {
        LUMO_ASSERT(textures.size() == 1);
    }
    if (textures.size() > 1) {
        LUMO_ASSERT(GLEW_ARB_draw_buffers);
    }
    const uint32_t bits = systemInfo();
    if (!(bits & Renderer::FrameBufferObjectBit)) {
        return Ptr();
    }
    if (bindType == FBO_Bind_Read && !(bits & Renderer::FBOReadback)) {
        LUMO_FAIL("renderer()->testSystemInfo(Renderer::FBOReadback)");
    }
    const TextureGL& first = *textures.front();
    Ptr object =
        get(first.texSize(), first.pixelFormat(), bindType, static_cast<int>(textures.size()));
    if (!object) {
        return Ptr();
    }
    // GL leaves the result undefined when a texture is sampled while it is being rendered to, so
    // textures are unbound before any is attached.
    glwUnbindTextures(0, 16);
    object->bind();
    for (size_t i = 0; i < textures.size(); ++i) {
        object->attach(textures[i], static_cast<int>(i));
    }
    // The draw buffer list is part of the framebuffer object in GL, and a recycled name still has
    // its old list, so it is set on every draw bind. Two textures give GL_COLOR_ATTACHMENT0_EXT
    // and the one after it.
    if (bindType == FBO_Bind_Draw && GLEW_ARB_draw_buffers) {
        std::vector<GLenum> buffers;
        for (size_t i = 0; i < textures.size(); ++i) {
            buffers.push_back(static_cast<GLenum>(GL_COLOR_ATTACHMENT0_EXT + i));
        }
        glDrawBuffersARB(static_cast<GLsizei>(buffers.size()), buffers.data());
    }
    if (!object->checkStatus()) {
        const lumo::text::FastString<char> text =
            (lumo::text::FormatStream("Could not bind texture {%*@(%*,%*)}!") %
             lumo::imaging::pixelFormatToString(first.pixelFormat()) % first.size().x %
             first.size().y)
                .string();
        LUMO_LOGF(CRITICAL, "%*") % text;
        object->detach(0);
        unbind(bindType);
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::RenderingError,
                                              text.c_str(), "");
    }
    return object;
}

FramebufferObject::Ptr FramebufferObject::getBoundFBO(int bindType) {
    if (bindType != FBO_Bind_Draw && bindType != FBO_Bind_Read) {
        return Ptr();
    }
    return s_fboCurrent[bindType];
}

// The GL binding goes first, then the record. Clearing the record can drop the last reference to
// an object outside the cache, whose destructor then deletes the name.
void FramebufferObject::unbind(int bindType) {
    if (bindType != FBO_Bind_Draw && bindType != FBO_Bind_Read) {
        LUMO_FAIL("bindType == FBO_Bind_Draw || bindType == FBO_Bind_Read");
        return;
    }
    glwBindFramebuffer(0, bindType);
    s_fboCurrent[bindType] = Ptr();
}

void FramebufferObject::touch(const Ptr& object) {
    if (!object) {
        return;
    }
    auto& cache = FramebufferObjectCache::instance();
    Ptr found;
    if (cache.get(FramebufferObjectCache::keyOf(*object), found)) {
        LUMO_ASSERT(found.get() == object.get());
    }
}

void FramebufferObject::clearCache() {
    // Nothing stays bound: the objects and their names may not outlive the context.
    for (int bind = FBO_Bind_Draw; bind <= FBO_Bind_Read; ++bind) {
        // The local reference keeps the object alive through unbind(). Slots are emptied first
        // because detach() asserts that the object is still recorded as bound. Both references are
        // gone before the unique() test below.
        if (Ptr bound = s_fboCurrent[bind]) {
            for (int i = 0; i < bound->targetCount(); ++i) {
                bound->detach(i);
            }
            unbind(bind);
        }
    }
    auto& cache = FramebufferObjectCache::instance();
    cache.forEach([](const Key&, const Ptr& object) {
        // Objects still held elsewhere keep their name until their holder lets go.
        if (object.unique() && !object->inUse()) {
            object->_ownsName = true;
        }
    });
    cache.clear();
}

void FramebufferObject::setUnbindAfterRender(bool on) {
    s_unbindAfterRender = on;
}

bool FramebufferObject::unbindAfterRender() {
    return s_unbindAfterRender;
}

uint64_t FramebufferObject::cacheSize() {
    return FramebufferObjectCache::instance().size();
}

GLenum FramebufferObject::bindingPoint() const {
    return _bind == FBO_Bind_Draw ? GL_FRAMEBUFFER_EXT : GL_READ_FRAMEBUFFER_EXT;
}

void FramebufferObject::bind() {
    LUMO_ASSERT(_fbo != 0);
    glwBindFramebuffer(_fbo, _bind);
    s_fboCurrent[_bind] = selfRef();
}

void FramebufferObject::attach(const lumo::util::SharedPtr<TextureGL>& texture, int index) {
    LUMO_ASSERT(index < _targetCount);
    LUMO_ASSERT(_fbo != 0);
    LUMO_ASSERT(s_fboCurrent[_bind].get() == this);
    if (index < 0 || index >= static_cast<int>(_attachments.size())) {
        return;
    }
    if (!texture) {
        detach(index);
        return;
    }
    _attachments[static_cast<size_t>(index)] = texture;
    glFramebufferTexture2DEXT(bindingPoint(), GL_COLOR_ATTACHMENT0_EXT + index, texture->target(),
                              texture->id(), 0);
}

void FramebufferObject::detach(int index) {
    LUMO_ASSERT(_fbo != 0);
    LUMO_ASSERT(index < _targetCount);
    if (index < 0 || index >= static_cast<int>(_attachments.size())) {
        return;
    }
    lumo::util::SharedPtr<TextureGL>& attached = _attachments[static_cast<size_t>(index)];
    if (!attached) {
        return;
    }
    LUMO_ASSERT(s_fboCurrent[_bind].get() == this);
    glFramebufferTexture2DEXT(bindingPoint(), GL_COLOR_ATTACHMENT0_EXT + index, attached->target(),
                              0, 0);
    // The call above still needs the texture's target, so the reference is dropped last; it may be
    // the only one left.
    attached = lumo::util::SharedPtr<TextureGL>();
}

bool FramebufferObject::checkStatus() {
    const GLenum status = glCheckFramebufferStatusEXT(bindingPoint());
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT) {
        return true;
    }
    LUMO_FAIL("status == GL_FRAMEBUFFER_COMPLETE_EXT");
    LUMO_LOGF(CRITICAL, "Check FBO status returned: %*") % static_cast<uint32_t>(status);
    return false;
}

lumo::util::SharedPtr<TextureGL> FramebufferObject::getAttachment(int index) const {
    if (index < 0 || index >= static_cast<int>(_attachments.size())) {
        return lumo::util::SharedPtr<TextureGL>();
    }
    return _attachments[static_cast<size_t>(index)];
}

// The 0 left behind keeps the destructor from deleting a name that now belongs to another object,
// and bind() asserts on it.
GLuint FramebufferObject::takeFBO() {
    const GLuint name = _fbo;
    _fbo = 0;
    return name;
}

}  // namespace gpu
}  // namespace lumo
