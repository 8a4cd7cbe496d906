#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gpu/RenderTarget.h"

namespace lumo {
namespace gpu {

class Drawer;
class Shader;
class Texture;

// Runs one shader program over a rectangle of a render target: the last step
// of every GPU filter pass. A value object used on the OpenGL thread.
class TextureOperator {
public:
    using String = text::FastString<char>;

    TextureOperator(const util::SharedPtr<RenderTarget>& target, const math::Recti& subrect);

    void setShader(const util::SharedPtr<Shader>& shader) { _shader = shader; }
    // Without a program these do nothing.
    void setUniform(const String& name, float x);
    void setUniform(const String& name, float x, float y);
    void setUniform(const String& name, float x, float y, float z);
    void setUniform(const String& name, float x, float y, float z, float w);
    // A null texture unbinds the sampler.
    void setTexture(const String& sampler, const util::SharedPtr<Texture>& texture);
    void setSubrect(const math::Recti& rect);

    util::SharedPtr<Drawer> begin();
    void end();
    // Draws the quad into the rectangle; with a null `drawer` the call begins
    // and ends the drawing itself and leaves the drawer there. Throws
    // std::bad_alloc after ten failed attempts.
    void apply(util::SharedPtr<Drawer>& drawer);

    const math::Recti& subrect() const { return _subrect; }

    // Texture coordinates of the rectangle's minimum and maximum corners;
    // without them `apply` uses (0, 0) to the rectangle's size.
    bool _texCoordsSet = false;
    float _texCoords[4] = {0.0f, 0.0f, 0.0f, 0.0f};

private:
    util::SharedPtr<Shader> _shader;
    util::SharedPtr<RenderTarget> _target;
    math::Recti _subrect;
};

}  // namespace gpu
}  // namespace lumo
