#pragma once
// Softening of a mask's inner border: the mask pixels within `band` of its border become the
// harmonic transition between the 0 outside and the 1 further in, found by over-relaxed
// Gauss-Seidel sweeps (rows, then columns, alternately); the result is clamped to 0..1 and
// blurred when sigma > 0. The outside form feathers the outer border of the inverted mask.

#include <cstdint>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

// 513 for an image or restriction that is not one-channel float or does not meet the image;
// 0 otherwise (also for a band of 0, which changes nothing).
lbError hdrMaskFeather(lbTile* image, lbTile* restriction, int32_t band, int32_t maxSweeps,
                       float sigma, double tolerance, double omega);
lbError hdrMaskFeatherOutside(lbTile* image, lbTile* restriction, int32_t band, int32_t maxSweeps,
                              float sigma, double tolerance, double omega);

}  // namespace lumo::kelda
