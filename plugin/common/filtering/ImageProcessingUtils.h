#pragma once

#include <vector>

#include "filtering/Filter.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace plugin_common {

// The operations on image pyramids around the filter graph: the alpha channel split off before
// filtering and merged back after it, and one filter applied and computed at once.
namespace ImageProcessingUtils {

// The RGB pyramid of an RGBA pyramid (8-bit, 16-bit, half or float samples), with its alpha
// as a one-channel pyramid in `alpha`; any other format passes through and `alpha` is left
// alone. The pixels are copied into new tiles once.
lumo::filtering::ImagePyramidPtr splitAlphaChannel(const lumo::filtering::ImagePyramidPtr& source,
                                                   lumo::filtering::ImagePyramidPtr& alpha);
// The same image by image; `alphaImages` receives one entry per split image.
std::vector<lumo::filtering::ImagePtr> splitAlphaChannel(
    const std::vector<lumo::filtering::ImagePtr>& images,
    std::vector<lumo::filtering::ImagePtr>& alphaImages);

// `rgb` with `alpha` merged back as its fourth channel, computed lazily; `rgb` itself when
// `alpha` is empty. Throws an ImagingException when the two differ in levels or sizes.
lumo::filtering::ImagePyramidPtr mergeAlphaChannel(const lumo::filtering::ImagePyramidPtr& rgb,
                                                   const lumo::filtering::ImagePyramidPtr& alpha);

// The filter's result pyramid for the one source, every level computed.
lumo::filtering::ImagePyramidPtr applyFilterAndCompute(
    const lumo::filtering::SharedFilter& filter, const lumo::filtering::ImagePyramidPtr& source);

}  // namespace ImageProcessingUtils
}  // namespace plugin_common
}  // namespace lumo
