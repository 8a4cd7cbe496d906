/*
 * Brackets drawing into the window, one texture or several textures between beginRender() and
 * endRender(), which share one flag so that a single render runs at a time. Beginning a render
 * chooses the GL destination, then starts the drawer and sets a projection in pixels. Ending it
 * stops the drawer and releases the textures from the framebuffer object, or copies the back
 * buffer into the texture where no such object is bound. endRender() works on whatever object is
 * recorded as bound for drawing, so code that binds another one in between has to restore it.
 */
#include "gpu/gl2/RenderTargetGL.h"

#include "common/libs/stdlib/debug/Log.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/DrawerGL.h"
#include "gpu/gl2/FramebufferObject.h"
#include "gpu/gl2/glw.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace gpu {

using imaging::DrawParameters;
using math::Recti;
using math::Vec2i;

namespace {

// Shared by all three target classes, while each texture target also has its own _isRendering. The
// window target only asserts on it; the texture targets throw when it is already set.
bool s_rendering = false;

const char* const kBusyText =
    "TextureTargetGL::beginRender() call during another render operation!";

[[noreturn]] void throwRenderingError(const char* text) {
    LUMO_LOGF(CRITICAL, "%*") % text;
    throw imaging::ImagingException(imaging::ImagingException::RenderingError, text, "");
}

}  // namespace

bool isRenderTargetRendering() {
    return s_rendering;
}

FramebufferTargetGL::FramebufferTargetGL() : _drawer(new DrawerGL()) {}

util::SharedPtr<Drawer> FramebufferTargetGL::beginRender() {
    LUMO_ASSERT(!s_rendering);
    s_rendering = true;
    const uint32_t bits = renderer()->getSystemInfo();
    // Binding 0 sends drawing and reading back to the window, as an earlier texture render may
    // have left its object bound. Each unbind is made only where the matching capability exists.
    if (bits & Renderer::FrameBufferObjectBit) {
        FramebufferObject::unbind(FBO_Bind_Draw);
    }
    if (bits & Renderer::FBOReadback) {
        FramebufferObject::unbind(FBO_Bind_Read);
    }
    _drawer->beginDraw();
    _drawer->setOrtho(0.0f, static_cast<float>(_size.x), static_cast<float>(_size.y), 0.0f,
                      -10000.0f, 10000.0f);
    return _drawer;
}

void FramebufferTargetGL::endRender() {
    LUMO_ASSERT(s_rendering);
    s_rendering = false;
    _drawer->endDraw();
}

TextureTargetGL::TextureTargetGL() : _drawer(new DrawerGL()) {}

// Takes the format and parameters over from the texture, so that a later resize() makes a matching
// one. A null texture leaves the defaults, and beginRender() throws until resize() supplies a
// texture.
TextureTargetGL::TextureTargetGL(const util::SharedPtr<TextureGL>& texture)
    : _texture(texture), _drawer(new DrawerGL()) {
    if (_texture) {
        _pixelFormat = _texture->pixelFormat();
        _drawParameters = _texture->getDrawParameters();
    }
}

void TextureTargetGL::resize(const Vec2i& size) {
    if (_texture && _texture->hasSize(size)) {
        return;
    }
    // The new texture starts without the old one's content. Anyone still holding the old texture
    // keeps it at its former size.
    _texture = util::SharedPtr<TextureGL>(new TextureGL(size, _pixelFormat, _drawParameters));
}

Vec2i TextureTargetGL::size() const {
    return _texture ? _texture->size() : Vec2i(0, 0);
}

bool TextureTargetGL::isOffscreen() const {
    return renderer()->testSystemInfo(Renderer::OffscreenRenderSupport);
}

void TextureTargetGL::setDrawParameters(const DrawParameters& params) {
    if (!_texture) {
        _drawParameters = params;
        return;
    }
    LUMO_ASSERT(_texture->compatibleDrawParameters(params));
    // The parameters are kept here and in the texture, and both copies must agree. Changing them
    // on the texture directly would trip this assert or the one in getDrawParameters().
    LUMO_ASSERT(_drawParameters == _texture->getDrawParameters());
    _drawParameters = params;
    _texture->setDrawParameters(params);
}

const DrawParameters& TextureTargetGL::getDrawParameters() const {
    if (_texture) {
        LUMO_ASSERT(_drawParameters == _texture->getDrawParameters());
    }
    return _drawParameters;
}

util::SharedPtr<Drawer> TextureTargetGL::beginRender() {
    if (s_rendering || _isRendering) {
        LUMO_FAIL("!s_rendering && !_isRendering");
        throwRenderingError(kBusyText);
    }
    if (!_texture) {
        LUMO_FAIL("_texture");
        throwRenderingError("TextureTargetGL::beginRender() without a texture!");
    }
    const Vec2i size = _texture->size();
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    FramebufferObject::Ptr fbo = FramebufferObject::bindTargets({_texture}, FBO_Bind_Draw);
    if (fbo) {
        _drawer->beginDraw();
        _drawer->setOrtho(0.0f, w, h, 0.0f, -10000.0f, 10000.0f);
    } else {
        const Recti area(_origin, _origin + size);
        _drawer->beginDraw();
        _drawer->setViewport(area);
        // The vertical axis runs the other way while the stored content is drawn. For a height of
        // 100 the limits are 0 and 100 here, and 100 and 0 in the projection that the caller gets
        // below.
        _drawer->setOrtho(0.0f, w, 0.0f, h, -10000.0f, 10000.0f);
        // The texture's present content goes into the back buffer first, so
        // that the render draws over it.
        const DrawParameters saved = _texture->getDrawParameters();
        DrawParameters nearest = saved;
        nearest.mag = DrawParameters::IM_NEAREST;
        _texture->setDrawParameters(nearest);
        const math::GuiRect rect(static_cast<double>(area.mins.x), static_cast<double>(area.mins.y),
                                 static_cast<double>(size.x), static_cast<double>(size.y));
        _drawer->drawTexture(rect, _texture, ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f), rect, 0);
        _texture->setDrawParameters(saved);
        glwBindTexture(0, _texture->target(), 0);
        _drawer->setOrtho(0.0f, w, h, 0.0f, -10000.0f, 10000.0f);
    }
    // The flags are set last because bindTargets() can throw. Set any earlier, they would stay on
    // after the exception and make later renders refuse to begin.
    s_rendering = true;
    _isRendering = true;
    return _drawer;
}

void TextureTargetGL::endRender() {
    LUMO_ASSERT(s_rendering && _isRendering);
    s_rendering = false;
    _isRendering = false;
    _drawer->endDraw();
    // With an object bound the pixels are already in the texture, so detaching is enough; it also
    // lets the texture be sampled again and empties the slot that would keep the object in use.
    // With none bound the result is still in the back buffer and has to be copied from the
    // rectangle at _origin.
    FramebufferObject::Ptr bound = FramebufferObject::getBoundFBO(FBO_Bind_Draw);
    if (bound) {
        bound->detach(0);
        if (FramebufferObject::unbindAfterRender()) {
            FramebufferObject::unbind(FBO_Bind_Draw);
        }
    } else if (_texture) {
        _texture->copyFromFramebuffer(Recti(_origin, _origin + _texture->size()));
    }
}

void TextureTargetGL::setOrigin(const Vec2i& origin) {
    _origin = origin;
    const Recti area(_origin, _origin + size());
    _drawer->setViewport(area);
    _drawer->setScissor(area);
}

MultiTextureTargetGL::MultiTextureTargetGL(const std::vector<util::SharedPtr<Texture>>& textures)
    : _targets(textures), _drawer(new DrawerGL()) {
    LUMO_ASSERT(_targets.size() > 1);
    if (!_targets.empty() && _targets.front()) {
        _size = _targets.front()->size();
    }
    for (const auto& texture : _targets) {
        if (!texture || !(texture->size() == _size)) {
            LUMO_FAIL("MultiTextureTargetGL: all targets should be of same size!");
        }
    }
}

void MultiTextureTargetGL::resize(const Vec2i&) {
    LUMO_FAIL("Can't resize a MultiTextureTargetGL");
}

util::SharedPtr<Drawer> MultiTextureTargetGL::beginRender() {
    if (s_rendering || _isRendering) {
        LUMO_FAIL("!s_rendering && !_isRendering");
        throwRenderingError(kBusyText);
    }
    FramebufferObject::Textures textures;
    for (const auto& texture : _targets) {
        // The cast gives null for a texture of another class. If that is the first one,
        // bindTargets() returns null and the throw below follows, just as it does without
        // framebuffer objects.
        textures.push_back(texture.dynamic_cast_to<TextureGL>());
    }
    FramebufferObject::Ptr fbo = FramebufferObject::bindTargets(textures, FBO_Bind_Draw);
    if (!fbo) {
        throwRenderingError("MultiTextureTargetGL::beginRender() FBO not supported!");
    }
    _drawer->beginDraw();
    _drawer->setOrtho(0.0f, static_cast<float>(_size.x), static_cast<float>(_size.y), 0.0f,
                      -10000.0f, 10000.0f);
    s_rendering = true;
    _isRendering = true;
    return _drawer;
}

void MultiTextureTargetGL::endRender() {
    LUMO_ASSERT(s_rendering && _isRendering);
    s_rendering = false;
    _isRendering = false;
    _drawer->endDraw();
    FramebufferObject::Ptr bound = FramebufferObject::getBoundFBO(FBO_Bind_Draw);
    if (!bound) {
        LUMO_FAIL("FramebufferObject::getBoundFBO(FBO_Bind_Draw)");
        return;
    }
    // Every slot has to be emptied, since one remaining texture would keep the object in use for
    // the cache. The object itself stays bound.
    for (int i = 0; i < bound->targetCount(); ++i) {
        bound->detach(i);
    }
}

}  // namespace gpu
}  // namespace lumo
