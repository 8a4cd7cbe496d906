#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "imaging/ImagePyramid.h"
#include "plugin/common/imagehandler/InputPyramids.h"

namespace lumo::plugin_common {

// Image sizes ordered as (width, height) pairs.
struct ImageSizeOrder {
    bool operator()(const math::Vec2i& a, const math::Vec2i& b) const {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};

// The named inputs of the filter graphs, per input size.
using NamedInputs = std::map<std::string, imaging::ImagePyramid::Ptr>;
using InputImageData = std::map<math::Vec2i, NamedInputs, ImageSizeOrder>;

// The input pyramids that are there, in the order original, screen-scaled, preset.
std::vector<imaging::ImagePyramid::Ptr> inputPyramidList(const InputPyramids& inputs);

// Registers each colour pyramid as "originalImage" and each alpha pyramid as
// "originalImageAlpha" under their level-0 sizes.
void registerInputs(InputImageData& inputImageData, const InputPyramids& inputs);

// Adds or replaces every (size, name) entry of `more`.
void addInputImageData(InputImageData& inputImageData, const InputImageData& more);

// Replaces `inputImageData` by `replacement`, reports a map that lacks the size of an input
// pyramid or holds more sizes than there are pyramids, and registers `inputs` again.
void setInputImageData(InputImageData& inputImageData, const InputImageData& replacement,
                       const InputPyramids& inputs);

}  // namespace lumo::plugin_common
