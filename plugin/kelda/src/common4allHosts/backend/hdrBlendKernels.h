#pragma once
// Small whole-tile kernels over the intersection of their tiles: the weighted blend of two
// tiles, the complement of a mask, raised-cosine soft steps, brightness sums of RGB tiles, and
// the ratio of two image diagonals.

#include <cstdint>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

// dst = second x b / (a + b) + first x a / (a + b). The sources must agree in layout (50) and
// sample type (49), be float (33) and the weights must not sum to 0 (513); the destination
// must be of the same type (33) and channel count (50). Colour layouts blend by meaning, other
// one-channel layouts their channel, other three-channel layouts their channels 0 to 2; others
// are refused with 4 (two or four channels) or 34.
lbError blendTiles(lbTile* first, lbTile* second, lbTile* destination, float a, float b);
// The same over 8-bit samples, the sum truncated and held in 0..255 (NaN gives 0); no
// one-channel layouts (4).
lbError blendTiles8(lbTile* first, lbTile* second, lbTile* destination, float a, float b);

// 1 - v of one-channel float tiles; 33 for other samples.
lbError invertTile(lbTile* source, lbTile* destination);
// 0 below c - w, 1 from c + w on, a raised cosine between (softStepDown its complement).
lbError softStepUp(lbTile* source, lbTile* destination, float c, float w);
lbError softStepDown(lbTile* source, lbTile* destination, float c, float w);

// Adds (R + G + B) / 765 (8 bits) or / 196605 (16 bits) over every pixel to the accumulator;
// 33 for other samples, 34 for fewer than three channels.
lbError addMeanBrightness8(lbTile* tile, double* accumulator);
lbError addMeanBrightness16(lbTile* tile, double* accumulator);

// sqrt(c^2 + d^2) / sqrt(a^2 + b^2), the squares in 64 bits.
double diagonalScalingFactor(int32_t a, int32_t b, int32_t c, int32_t d);

}  // namespace lumo::kelda
