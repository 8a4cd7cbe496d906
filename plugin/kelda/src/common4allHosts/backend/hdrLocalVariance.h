#pragma once
// The brightness variance of every pixel's 3 x 3 neighbourhood in a three-channel 16-bit
// tile, brightness (c0 + c1 + c2) / 3 / 65535: weighted 1-2-4 (corners, edges, centre) and
// divided by 16, or plain with the sum of squares divided by 8. The one-pixel border of the
// source is not written.

#include "lbase/lbTypes.h"

namespace lumo::kelda {

lbError localVariance3x3(lbTile* source, bool weighted, lbTile* destination);

}  // namespace lumo::kelda
