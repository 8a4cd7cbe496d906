#pragma once

#include "common/libs/stdlib/math/GenVec.h"
#include "imaging/Image.h"
#include "plugin/common/imagehandler/ImageLevels.h"

namespace lumo::plugin_common {

// The size of a preset thumbnail's image from a level of `levelSize`: fitted into a box of
// 103 x 126 points at the window's backing scale, keeping the aspect ratio, sides rounded
// with halves away from zero. A scale that is not a positive number counts as 1.
math::Vec2i presetImageSize(const math::Vec2i& levelSize, double scaleX, double scaleY);

// The image the preset pyramid is built from: the smallest of `levels` (largest first) that
// covers 210 x 126 points, reduced in tiles of 1024 x 1024 to `presetImageSize` when that is
// smaller, else the level itself. Nothing from an empty list.
imaging::Image::Ptr presetSourceImage(const ImageLevelList& levels, double scaleX, double scaleY);

}  // namespace lumo::plugin_common
