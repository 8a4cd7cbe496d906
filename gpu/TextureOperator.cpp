/*
 * Draws one quad over a rectangle of a render target with a shader program, and tries again after
 * freeing GPU memory when an attempt throws std::bad_alloc. The shader has to be set first:
 * uniforms and textures go straight to the current program, no copy is kept here, and values given
 * earlier are not passed on to a program set later. Several draws can share one drawing by passing
 * the drawer from begin() to apply() and closing with end().
 */
#include "gpu/TextureOperator.h"

#include <array>
#include <new>

#include "common/libs/stdlib/debug/Log.h"
#include "gpu/Drawer.h"
#include "gpu/Renderer.h"
#include "gpu/Shader.h"
#include "gpu/TextureTarget.h"
#include "imaging/ImageStorageManager.h"

namespace lumo {
namespace gpu {

using math::Recti;
using math::Vec2i;

TextureOperator::TextureOperator(const util::SharedPtr<RenderTarget>& target, const Recti& subrect)
    : _target(target), _subrect(subrect) {}

void TextureOperator::setUniform(const String& name, float x) {
    if (_shader) {
        _shader->setUniform1f(_shader->uniformIndex(name), x);
    }
}

void TextureOperator::setUniform(const String& name, float x, float y) {
    if (_shader) {
        _shader->setUniform2f(_shader->uniformIndex(name), x, y);
    }
}

void TextureOperator::setUniform(const String& name, float x, float y, float z) {
    if (_shader) {
        _shader->setUniform3f(_shader->uniformIndex(name), x, y, z);
    }
}

void TextureOperator::setUniform(const String& name, float x, float y, float z, float w) {
    if (_shader) {
        _shader->setUniform4f(_shader->uniformIndex(name), x, y, z, w);
    }
}

void TextureOperator::setTexture(const String& sampler, const util::SharedPtr<Texture>& texture) {
    if (_shader) {
        _shader->setTexture(_shader->uniformIndex(sampler), texture);
    }
}

void TextureOperator::setSubrect(const Recti& rect) {
    // The intersection equals the rectangle just when it lies inside the target. On a 100 by 50
    // target, (90, 0) to (110, 50) is cut to (90, 0) to (100, 50), which differs and is reported.
    if (!((rect & Recti(_target->size())) == rect)) {
        LUMO_FAIL("(rect & Recti(_target->size())) == rect");
    }
    _subrect = rect;
}

util::SharedPtr<Drawer> TextureOperator::begin() {
    return _target->beginRender();
}

void TextureOperator::end() {
    _target->endRender();
}

void TextureOperator::apply(util::SharedPtr<Drawer>& drawer) {
    uint64_t bytes = 0;
    if (auto* textureTarget = dynamic_cast<TextureTarget*>(_target.get())) {
        if (util::SharedPtr<Texture> texture = textureTarget->texture()) {
            // The amount to ask back after a failure; it stays 0 for a target of another kind or
            // one without a texture.
            bytes = renderer()->textureMemorySize(textureTarget->size(), texture->pixelFormat(),
                                                  textureTarget->getDrawParameters().isMipmapped());
        }
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        bool owns = false;
        try {
            if (!drawer) {
                drawer = _target->beginRender();
                // Set once beginRender() has returned, so if that call itself throws, the handler
                // does not end a drawing that was not begun.
                owns = true;
            }
            // With near 1 and far -1 the orthographic matrix is the identity, so the corners below
            // are already clip coordinates and the viewport alone places the quad.
            drawer->setOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f);
            drawer->setViewport(_subrect);
            drawer->setScissor(_subrect);
            const DrawState state(_shader, util::SharedPtr<Texture>(), ColorRGBA(1, 1, 1, 1),
                                  BlendDisabled, 1.0, 0, 0);
            if (!_texCoordsSet) {
                // _texCoordsSet stays false, so these defaults are worked out anew on each call
                // and follow a changed rectangle: 64 by 32 gives (0, 0) to (64, 32), not a 0 to 1
                // range.
                _texCoords[0] = 0.0f;
                _texCoords[1] = 0.0f;
                _texCoords[2] = static_cast<float>(_subrect.width());
                _texCoords[3] = static_cast<float>(_subrect.height());
            }
            const float x0 = _texCoords[0];
            const float y0 = _texCoords[1];
            const float x1 = _texCoords[2];
            const float y1 = _texCoords[3];
            const std::array<math::Vec3f, 4> corners = {
                math::Vec3f(-1.0f, -1.0f, 0.0f), math::Vec3f(1.0f, -1.0f, 0.0f),
                math::Vec3f(1.0f, 1.0f, 0.0f), math::Vec3f(-1.0f, 1.0f, 0.0f)};
            const std::array<math::Vec2f, 4> coords = {math::Vec2f(x0, y0), math::Vec2f(x1, y0),
                                                       math::Vec2f(x1, y1), math::Vec2f(x0, y1)};
            drawer->drawQuad(corners, coords, state);
            if (owns) {
                _target->endRender();
            }
            return;
        } catch (const std::bad_alloc&) {
            LUMO_LOGF(ERROR, "std::bad_alloc caught!");
            if (owns) {
                // A drawing this call began must not stay open: the next
                // attempt begins its own.
                _target->endRender();
                drawer = util::SharedPtr<Drawer>();
            }
            imaging::ImageStorageManager::instance().freeMemory(imaging::ImageStorageManager::Gpu,
                                                                bytes);
            renderer()->flushTextureCache();
        }
    }
    LUMO_LOGF(ERROR, "Can't get passed std::bad_alloc! crash is iminent.");
    throw std::bad_alloc();
}

}  // namespace gpu
}  // namespace lumo
