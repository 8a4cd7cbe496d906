#pragma once
// Per-pixel mask operations over the intersection of one-channel float tiles: inversion, the
// bounded Euclidean distance to the nearest pixel below 1e-6, the cosine ramps, and the
// piecewise-linear reciprocity weight of a brightness. Tiles may be the same.

#include <cstdint>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

void hdrInvertMask(lbTile* source, lbTile* destination);
// 0 on pixels below 1e-6, the distance to the nearest of them within `bound` elsewhere, and
// `bound` where none is that near (then times 1 / bound when normalised). A bound of 0 does
// nothing.
void hdrDistanceTransform(lbTile* source, int32_t bound, bool normalise, lbTile* destination);
// The distance of each pixel to the nearest pixel where the mask is 1.
void hdrDistanceToMask(lbTile* mask, int32_t bound, bool normalise, lbTile* destination);
// 1 below centre - halfWidth, 0 from centre + halfWidth, a half cosine between.
void hdrRampDown(lbTile* source, lbTile* destination, float centre, float halfWidth);
void hdrRampUp(lbTile* source, lbTile* destination, float centre, float halfWidth);

float hdrReciprocityWeight(float x, float offsetXLeft, float offsetYLeft, float plateauBegin,
                           float plateauEnd, float top, float offsetXRight, float offsetYRight);

}  // namespace lumo::kelda
