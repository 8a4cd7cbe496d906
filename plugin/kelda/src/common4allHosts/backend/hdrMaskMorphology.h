#pragma once
// Neighbourhood operators for masks (one-channel float tiles, as a rule 0 or 1): binary
// majority, erosion and dilation, the rank filter and grey minimum and maximum over the 3 x 3
// square or the five-pixel cross, repeated `count` times, optionally only where a restriction
// mask is above 1e-6. Neighbours outside the image repeat its edge pixels. Each answers 0,
// or 513 for an image that is not one-channel float or a restriction that does not cover it.

#include <cstdint>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

using MaskOperator9 = float (*)(const float* v);
using MaskOperator5 = float (*)(const float* v);

lbError hdrMaskIterate3x3(lbTile* image, lbTile* mask, int32_t count, MaskOperator9 op);
lbError hdrMaskIterateCross(lbTile* image, lbTile* mask, int32_t count, MaskOperator5 op);
lbError hdrMaskIterateAlternate(lbTile* image, lbTile* mask, int32_t passes, MaskOperator9 op9,
                                MaskOperator5 op5, bool squareFirst);

lbError hdrMaskMajority3x3(lbTile* image, lbTile* mask, int32_t count);
lbError hdrMaskRank3x3(lbTile* image, lbTile* mask, int32_t count);
lbError hdrMaskErode3x3(lbTile* image, lbTile* mask, int32_t count);
lbError hdrMaskMin3x3(lbTile* image, lbTile* mask, int32_t count);
lbError hdrMaskDilate3x3(lbTile* image, lbTile* mask, int32_t count);
lbError hdrMaskMax3x3(lbTile* image, lbTile* mask, int32_t count);
lbError hdrMaskMajorityCross(lbTile* image, lbTile* mask, int32_t count);
lbError hdrMaskErodeCross(lbTile* image, lbTile* mask, int32_t count);
lbError hdrMaskDilateCross(lbTile* image, lbTile* mask, int32_t count);
// 2 x count passes alternating the square and the cross of the same kind.
lbError hdrMaskMajorityAlternate(lbTile* image, lbTile* mask, int32_t count, bool squareFirst);
lbError hdrMaskErodeAlternate(lbTile* image, lbTile* mask, int32_t count, bool squareFirst);
lbError hdrMaskDilateAlternate(lbTile* image, lbTile* mask, int32_t count, bool squareFirst);

}  // namespace lumo::kelda
