/*
 * Keeps one shared pair of function pointers, replaced together on install, through which the
 * drawing layer's texture requests reach the implementation.
 */
#include "gpu/TextureAccess.h"

namespace lumo {
namespace gpu {

namespace {
TextureAccess s_access;
}

void installTextureAccess(const TextureAccess& access) {
    s_access = access;
}

math::Vec2i textureAllocatedSize(const Texture& texture) {
    return s_access.allocatedSize ? s_access.allocatedSize(texture) : math::Vec2i(0, 0);
}

bool bindTexture(const Texture& texture, int unit) {
    return s_access.bind && s_access.bind(texture, unit);
}

}  // namespace gpu
}  // namespace lumo
