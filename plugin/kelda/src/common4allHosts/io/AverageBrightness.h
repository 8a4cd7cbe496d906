#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"

namespace lumo::kelda {

// How bright an exposure is, between 0 and about 1: the mean of one value per tile of the
// image's rectangle of its source, each sampling about 32 by 32 pixels of (R + G + B) / 3 over
// full scale. Blocks while the tile engine computes the tiles on the thread pool. Throws
// lumo::Exception when a tile fails or the request is cancelled; 0 for an image without
// tiles.
double getAverageBrightness(const imaging::Image::Ptr& image);

}  // namespace lumo::kelda
