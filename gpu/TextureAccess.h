#pragma once

#include "common/libs/stdlib/math/GenVec.h"

namespace lumo {
namespace gpu {

class Texture;

// The two things the drawing layer asks of a texture: its allocated size (for
// texture coordinates) and binding it on a texture unit. The texture
// implementation installs them when it sets up its statics.
struct TextureAccess {
    math::Vec2i (*allocatedSize)(const Texture& texture) = nullptr;
    // False when the texture is not one of the implementation's.
    bool (*bind)(const Texture& texture, int unit) = nullptr;
};

void installTextureAccess(const TextureAccess& access);
// (0, 0) before an implementation is installed.
math::Vec2i textureAllocatedSize(const Texture& texture);
// False (nothing bound) before an implementation is installed.
bool bindTexture(const Texture& texture, int unit);

}  // namespace gpu
}  // namespace lumo
