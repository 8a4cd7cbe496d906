/*
 * Instantiates the tile sampler for the PlainLanes arithmetic, leaving dispatchTextureTile to act
 * on the image and texture formats passed in.
 */
#include "filters/TextureSamplerKernel.h"
#include "filters/TextureSamplerLanes.h"

namespace lumo {
namespace filtering {

void sampleTexturePlain(const TextureTile& tile, lumo::imaging::RawPixelFormat imageFormat,
                        lumo::imaging::RawPixelFormat textureFormat) {
    texturekernel::dispatchTextureTile<PlainLanes>(tile, imageFormat, textureFormat);
}

}  // namespace filtering
}  // namespace lumo
