#pragma once
// Whole float tiles into the base-2 logarithmic domain and back, sample by sample with the
// fast logarithm and power, over the intersection of the two tiles. The destination's layout
// picks the channels: colour layouts by meaning, other layouts of one to four channels by
// position. A source pixel with a NaN or infinite channel becomes the logarithm of 0.18 in
// every channel.

#include "lbase/lbTypes.h"

namespace lumo::kelda {

// 33 for tiles that are not float, 50 for channel counts that differ, 34 for a destination
// of no or more than four channels; a lock's code as it is.
lbError tileLog2(lbTile* source, lbTile* destination);
lbError tileExp2(lbTile* source, lbTile* destination);

// fastLog2(0.18), formed once.
float invalidLog2Sample();

}  // namespace lumo::kelda
