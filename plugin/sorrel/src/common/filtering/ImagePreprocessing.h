#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace sorrel {

// What the pre-processing reads of the image handler: its input pyramids and its largest image.
class PreprocessingImages {
public:
    virtual ~PreprocessingImages() = default;
    virtual std::vector<lumo::imaging::ImagePyramid::Ptr> inputPyramids() const = 0;
    virtual lumo::imaging::Image::Ptr largestImage() const = 0;
};

// Named input data by image size (width, height): "histogram0" to "histogram5".
typedef std::map<lumo::text::FastString<char>, lumo::imaging::ImagePyramid::Ptr> NamedInputs;
typedef std::map<std::pair<int32_t, int32_t>, NamedInputs> ImageInputData;

// Progress fractions with the translated "Pre-processing image".
typedef lumo::util::Function2<void, double, lumo::text::FastString<char>> PreprocessingProgress;

// The six tile-histogram sets of the largest image (tile sizes 0.02, 0.05, 0.1, 0.2, 0.01 and
// 0.005 of the image, Y, Cb and Cr), computed once and filed under every input size. Throws an
// ImagingException, before anything is computed, when the handler holds no image or an empty
// one; errors of the computation leave as they are.
ImageInputData computeImagePreprocessingData(const PreprocessingImages& images,
                                             const PreprocessingProgress& progress);

}  // namespace sorrel
}  // namespace lumo
