#pragma once
// Rigid warps of image base library tiles: destination pixel (x, y), in absolute image
// coordinates, takes the source at (cos x - sin y + offsetX, sin x + cos y + offsetY), read
// with edge repetition. Six layouts (one, three or four interleaved 8- or 16-bit channels)
// and four interpolations; results are rounded half up and clamped to the sample range.

#include <cstdint>

#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/RigidTransform.h"

namespace lumo::kelda {

struct hdrRigidTransform {
    float cosAngle;
    float sinAngle;
    float offsetX;
    float offsetY;
};

typedef uint32_t hdrInterpolation;
enum : uint32_t {
    HDR_INTERPOLATION_NEAREST = 0,
    HDR_INTERPOLATION_BILINEAR = 1,
    HDR_INTERPOLATION_BICUBIC = 2,
    HDR_INTERPOLATION_BICUBIC_ALT = 3,
    HDR_INTERPOLATION_TRIANGLE = 4
};

void hdrRigidTransformFromAlignment(hdrRigidTransform* transform, const RigidTransform& alignment);

// 4 for sets that differ in layout or sample type, samples other than 8- or 16-bit unsigned,
// a source that is not interleaved, another channel layout or interpolation; 513 for a
// transform that is not finite. Otherwise the first cursor error, or 0.
lbError hdrWarpTileSet(lbTileSet* destination, lbTileSet* source,
                       const hdrRigidTransform* transform, hdrInterpolation interpolation);
lbError hdrWarpTileSetAligned(lbTileSet* destination, lbTileSet* source,
                              const RigidTransform& alignment, hdrInterpolation interpolation);
lbError hdrWarpTile(lbTile* destination, lbTileSet* source, const RigidTransform& alignment,
                    hdrInterpolation interpolation);
lbError hdrWarpTile2Tile(lbTile* destination, lbTile* source, const RigidTransform& alignment,
                         hdrInterpolation interpolation);

// The bilinear rotate-and-shift of 8-bit grey alignment levels: a position outside the source
// is interpolated between the two nearest edge pixels with its own fractions. 513 for a source
// below 2 x 2 pixels or a transform that is not finite, 4 for other sample layouts.
lbError hdrWarpGray8ForAlignment(lbTileSet* destination, lbTileSet* source,
                                 const RigidTransform& alignment);

}  // namespace lumo::kelda
