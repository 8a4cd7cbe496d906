#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "imaging/PixelFormat.h"

namespace lumo::plugin_common {

// The choices the screen-scaled image makes about its source images.

// The index of the image whose size is nearest to `wanted` among those whose diagonal is at
// least about 89 % of the wanted one; the first image unless another is nearer, the earlier on
// a tie; -1 without images.
int chooseImageIndex(const std::vector<math::Vec2i>& sizes, const math::Vec2i& wanted);

// The size the layered image matches its versions against for a picture whose first image is
// `size`, drawn at the canvas scale `scale`: the image scaled by a whole factor to about 150
// pixels along its shorter side (its width for pictures at least twice as wide as high); (0, 0)
// for pictures larger than that, and for pictures without pixels.
math::Vec2i matchingSize(const math::Vec2i& size, double scale);

// The output format code of the screen's colour conversion for source images of `format`:
// samples of more than 8 bits or floats become 8-bit RGB (1, RGBA, for four channels) so that
// screen tiles stay small; 0 keeps the format.
int32_t screenOutputFormatCode(imaging::RawPixelFormat format);

}  // namespace lumo::plugin_common
