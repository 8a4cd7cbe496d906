#pragma once
// Small moves of a pixel accessor, down, up and to the left, that keep position and pointer
// together and look the tile up again only when the move leaves the current tile (positions
// outside a single tile read its nearest edge pixel, as every accessor move does).

#include "lbase/lbPixel.h"

namespace lumo::kelda {

lbError lbPixelStepDown(lbPixel* pixel, int32_t a);
lbError lbPixelStepLeft(lbPixel* pixel, int32_t a);
lbError lbPixelMoveUp(lbPixel* pixel, int32_t n);

}  // namespace lumo::kelda
