#pragma once

#include "imaging/Image.h"

namespace lumo {
namespace filtermodule {

// The image mirrored on its diagonal: pixel (x, y) moves to (y, x), tile by tile, in the same
// pixel format. Every kernel format is supported; any other is reported and left as it is.
lumo::imaging::Image::Ptr transposeImage(const lumo::imaging::Image::Ptr& image);

}  // namespace filtermodule
}  // namespace lumo
