#pragma once

#include <cstdint>

#include "gpu/TextureTarget.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace gpu {

// The moves between a CPU storage and a texture in one of the thirteen
// transfer formats of the OpenGL environment; any other format is reported
// and carried as PfRGBA8.

// The whole storage, taken in `format`, into the texture at (0, 0).
void uploadWholeStorage(Texture& texture, imaging::RawImageStorage& source,
                        imaging::RawPixelFormat format);
// `rect` of the storage, mirrored by `flags` (2 rows, 4 row order), into the
// texture at `pos`.
void uploadStorageRegion(Texture& texture, imaging::RawImageStorage& source,
                         imaging::RawPixelFormat format, const math::Recti& rect,
                         const math::Vec2i& pos, uint32_t flags);
// The target's whole rectangle into the storage, which then holds only `format`.
void readBackWholeTarget(TextureTarget& target, imaging::RawImageStorage& destination,
                         imaging::RawPixelFormat format);

}  // namespace gpu
}  // namespace lumo
