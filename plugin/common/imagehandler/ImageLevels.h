#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"

namespace lumo::plugin_common {

// The levels of one picture at several sizes, largest first, ending with a 1 x 1 image.
using ImageLevelList = std::vector<imaging::Image::Ptr>;

// The levels of a pyramid, level 0 first.
ImageLevelList levelsOf(const imaging::ImagePyramid& pyramid);

// One list ordered by size from the levels of `first` and the list `second`, whose sizes must
// strictly decrease; on equal sizes the entry of `second` wins. Broken orders are reported.
ImageLevelList mergeLevels(const imaging::ImagePyramid& first, const ImageLevelList& second);
// `first` merged with the levels of `second`; one present pyramid gives its own levels, none
// is reported and gives nothing.
ImageLevelList mergeLevels(const imaging::ImagePyramid::Ptr& first,
                           const imaging::ImagePyramid::Ptr& second);

// How `selectLevel` picks from a list ordered largest first.
enum class LevelSelection {
    // The largest entry no larger than the size in both dimensions, else the smallest.
    LargestWithin = 1,
    // The smallest entry at least as large in both dimensions, else the largest.
    SmallestCovering = 2,
};
// A mode of 1 is `LargestWithin`, any other `SmallestCovering`.
LevelSelection levelSelectionFromMode(int mode);

// The chosen entry; nothing from an empty list.
imaging::Image::Ptr selectLevel(const ImageLevelList& levels, const math::Vec2i& size,
                                LevelSelection selection);

// The pixel of an image of `size` at the relative position (fx, fy) of a picture of
// `referenceSize`: truncated toward zero and limited to the image; a position that is not a
// number is taken as 0.
math::Vec2i clampedPixelPosition(const math::Vec2i& referenceSize, const math::Vec2i& size,
                                 double fx, double fy);

// The colour of `image` at the relative position (fx, fy) of a picture of `referenceSize`,
// read from the one pixel of `clampedPixelPosition` as float RGBA, with alpha 1.
math::GenColorRGBA<float> colorAt(const imaging::Image& image, const math::Vec2i& referenceSize,
                                  double fx, double fy);

}  // namespace lumo::plugin_common
