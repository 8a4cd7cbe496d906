/*
 * Instantiates the texture kernel with SSE2 lanes behind one non-template function, so callers
 * need not instantiate those templates themselves.
 */
#include "filters/TextureSamplerKernel.h"
#include "filters/TextureSamplerLanes.h"

namespace lumo {
namespace filtering {

void sampleTextureSse2(const TextureTile& tile, lumo::imaging::RawPixelFormat imageFormat,
                       lumo::imaging::RawPixelFormat textureFormat) {
    texturekernel::dispatchTextureTile<Sse2Lanes>(tile, imageFormat, textureFormat);
}

}  // namespace filtering
}  // namespace lumo
