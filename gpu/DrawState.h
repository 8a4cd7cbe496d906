/*
 * Describes what a vertex-array draw needs besides its vertices: the kind of primitive, the blend
 * mode, and a bundle of program, texture, colour and line settings. A state is filled by its
 * constructor and then read through const accessors. There are no setters, so changing one setting
 * means building another state. Equality compares program and texture by identity and the rest by
 * value, which tells a caller whether two draws could share one setup.
 */
#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo {
namespace gpu {

class Shader;
class Texture;

using ColorRGBA = math::GenColorRGBA<float>;

// The primitive of a vertex-array draw.
enum PrimitiveType : int32_t {
    Points = 0,
    Lines = 1,
    LineStrip = 2,
    LineLoop = 3,
    Polygon = 4,
    Triangles = 5,
    TriangleStrip = 6,
    TriangleFan = 7,
    Quads = 8,
};

// How a draw is blended into the target; 0, 1 and unknown values draw without
// blending.
enum BlendMode : int32_t {
    BlendDisabled = 0,
    BlendReplace = 1,
    BlendConstantAlpha = 2,
    BlendAlpha = 3,
    BlendPremultipliedAlpha = 4,
    BlendAlphaInverseSrcColor = 5,
    BlendMultiplyInverseSrcColor = 6,
    BlendAddConstantAlpha = 7,
    BlendInverseDstColor = 8,
    BlendMultiply = 9,
    BlendScreen = 10,
    BlendAddAlpha = 11,
    BlendAddSrcColor = 12,
};

// The state of one draw call: program or texture, colour, blending, line style.
class DrawState {
public:
    DrawState() = default;
    explicit DrawState(const util::SharedPtr<Texture>& texture) : _texture(texture) {}
    DrawState(const util::SharedPtr<Shader>& shader, const util::SharedPtr<Texture>& texture,
              const ColorRGBA& color, int32_t blendMode, double lineWidth, int32_t stipplePattern,
              int32_t stippleFactor)
        : _shader(shader),
          _texture(texture),
          _color(color),
          _blendMode(blendMode),
          _lineWidth(lineWidth),
          _stipplePattern(stipplePattern),
          _stippleFactor(stippleFactor) {}

    // The accessors for program, texture and colour return references into this object, so they
    // stay valid no longer than the state itself.
    const util::SharedPtr<Shader>& shader() const { return _shader; }
    const util::SharedPtr<Texture>& texture() const { return _texture; }
    const ColorRGBA& color() const { return _color; }
    int32_t blendMode() const { return _blendMode; }
    double lineWidth() const { return _lineWidth; }
    int32_t stipplePattern() const { return _stipplePattern; }
    int32_t stippleFactor() const { return _stippleFactor; }

    // Two separate textures with identical pixels count as different, because the pointers are
    // compared. Line width is compared exactly, so 1.0 and 1.0001 make two states unequal.
    bool operator==(const DrawState& o) const {
        return _shader.get() == o._shader.get() && _texture.get() == o._texture.get() &&
               _color == o._color && _blendMode == o._blendMode && _lineWidth == o._lineWidth &&
               _stipplePattern == o._stipplePattern && _stippleFactor == o._stippleFactor;
    }
    bool operator!=(const DrawState& o) const { return !(*this == o); }

private:
    // The state shares ownership of program and texture, so a stored copy keeps both alive.
    util::SharedPtr<Shader> _shader;
    util::SharedPtr<Texture> _texture;
    ColorRGBA _color{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t _blendMode = BlendReplace;
    double _lineWidth = 1.0;
    int32_t _stipplePattern = 0;
    int32_t _stippleFactor = 0;
};

}  // namespace gpu
}  // namespace lumo
