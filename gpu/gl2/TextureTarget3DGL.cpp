/*
 * Lets a texture be drawn into with depth testing through a framebuffer object of its own. create
 * builds the object and hands it out only if GL accepts it; beginRender then saves the current
 * binding, viewport and depth state and returns a drawer, and endRender puts all of it back. The
 * two must be paired on the same target, since the saved values are its members, and a flag shared
 * by all targets lets only one render at a time.
 */
#include "gpu/gl2/TextureTarget3DGL.h"

#include "common/libs/stdlib/debug/Log.h"
#include "gpu/gl2/DrawerGL.h"

namespace lumo {
namespace gpu {

using math::Recti;
using math::Vec2i;

namespace {

// Shared by all targets: set by a successful beginRender and cleared by endRender, so a missed
// endRender blocks every later beginRender.
bool s_rendering3D = false;

GLint currentFramebuffer() {
    GLint binding = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    return binding;
}

}  // namespace

util::SharedPtr<RenderTarget> TextureTarget3DGL::create(const util::SharedPtr<TextureGL>& texture) {
    if (!texture) {
        LUMO_FAIL("texture");
        return util::SharedPtr<RenderTarget>();
    }
    LUMO_ASSERT(texture->width() > 0);
    LUMO_ASSERT(texture->height() > 0);
    if (texture->width() <= 0 || texture->height() <= 0) {
        return util::SharedPtr<RenderTarget>();
    }
    util::SharedPtr<TextureTarget3DGL> target(new TextureTarget3DGL(texture));
    // The constructor cannot return a failure, so it leaves the result in _complete. On failure
    // the last reference goes here and the destructor frees the GL objects.
    if (!target->_complete) {
        return util::SharedPtr<RenderTarget>();
    }
    return target;
}

TextureTarget3DGL::TextureTarget3DGL(const util::SharedPtr<TextureGL>& texture)
    : _texture(texture) {
    glGenFramebuffers(1, &_fbo);
    attach();
}

TextureTarget3DGL::~TextureTarget3DGL() {
    glDeleteRenderbuffers(1, &_depthBuffer);
    glDeleteFramebuffers(1, &_fbo);
}

void TextureTarget3DGL::attach() {
    // beginRender keeps its saved binding in the same field, so attach must not run between
    // beginRender and endRender.
    _previousFramebuffer = currentFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, _texture->target(), _texture->id(),
                           0);
    // On a repeated attach the old depth buffer is replaced, because its storage may no longer
    // match the texture's size; all attachments must fit together.
    if (_depthBuffer != 0) {
        glDeleteRenderbuffers(1, &_depthBuffer);
    }
    glGenRenderbuffers(1, &_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, _texture->width(),
                          _texture->height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    _complete = status == GL_FRAMEBUFFER_COMPLETE;
    if (!_complete) {
        LUMO_LOGF(ERROR, "3D texture target framebuffer could not be completed, status: %*") %
            static_cast<uint32_t>(status);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_previousFramebuffer));
}

void TextureTarget3DGL::resize(const Vec2i& size) {
    LUMO_ASSERT(size.x > 0);
    LUMO_ASSERT(size.y > 0);
    // Stays false if the size has no area, and beginRender then returns null until a later resize
    // attaches again.
    _complete = false;
    const GLint saved = currentFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, _texture->target(), 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved));
    // The target keeps its texture, so it keeps the texture's size.
    if (size.x > 0 && size.y > 0) {
        attach();
    }
}

util::SharedPtr<Drawer> TextureTarget3DGL::beginRender() {
    LUMO_ASSERT(!s_rendering3D);
    if (s_rendering3D) {
        LUMO_LOGF(ERROR, "Already begun rendering to a 3D texture target.");
        return util::SharedPtr<Drawer>();
    }
    if (!_complete) {
        return util::SharedPtr<Drawer>();
    }
    s_rendering3D = true;
    // Must be read before the next line replaces the binding, or endRender would return to this
    // target's own framebuffer.
    _previousFramebuffer = currentFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    _drawer = util::SharedPtr<DrawerGL>(new DrawerGL());
    _drawer->beginDraw();
    // Read after beginDraw and before the drawer changes it; endRender accordingly restores it
    // before endDraw.
    glGetIntegerv(GL_VIEWPORT, _previousViewport);
    _drawer->setViewport(Recti(Vec2i(0, 0), size()));
    glGetIntegerv(GL_DEPTH_FUNC, &_previousDepthFunc);
    if (_previousDepthFunc != GL_LESS) {
        glDepthFunc(GL_LESS);
    }
    glGetBooleanv(GL_DEPTH_TEST, &_previousDepthTest);
    if (!_previousDepthTest) {
        glEnable(GL_DEPTH_TEST);
    }
    return _drawer;
}

void TextureTarget3DGL::endRender() {
    LUMO_ASSERT(s_rendering3D);
    s_rendering3D = false;
    if (_previousDepthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthFunc(static_cast<GLenum>(_previousDepthFunc));
    if (_drawer) {
        // GL reports a viewport as origin and size, while the rectangle takes two corners: 10, 20,
        // 300, 200 becomes (10, 20) to (310, 220).
        _drawer->setViewport(Recti(Vec2i(_previousViewport[0], _previousViewport[1]),
                                   Vec2i(_previousViewport[0] + _previousViewport[2],
                                         _previousViewport[1] + _previousViewport[3])));
        _drawer->endDraw();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_previousFramebuffer));
}

}  // namespace gpu
}  // namespace lumo
