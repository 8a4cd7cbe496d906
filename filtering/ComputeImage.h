#pragma once

#include "filtering/Filter.h"

namespace lumo {
namespace filtering {

// Freezes a lazy image: computes every tile of the image's whole source once and returns an
// image over a tiling source of those tiles, which no longer depends on filters or inputs.
// Empty for a source without tiles. Throws an ImagingException when a tile could not be
// computed (a failed, cancelled or outdated request).
ImagePtr computeImage(const ImagePtr& image);

// computeImage for every level, keeping the pyramid's shape.
ImagePyramidPtr computeImagePyramid(const ImagePyramidPtr& pyramid);

}  // namespace filtering
}  // namespace lumo
