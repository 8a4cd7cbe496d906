#pragma once

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"
#include "platform/imagefile/TiffEncoder.h"

namespace lumo {
namespace imgio {

/// The tile mode of the TIFF saver: requests every tile of `image` and writes each into
/// `encoder` as soon as it is computed, whatever the order, through one reused tile buffer.
/// Returns once the request has ended and every tile was written; throws
/// lumo::imaging::ImagingException when tiles could not be computed or written (code 0 and
/// the failure's text for a write) and ImageIOException when the request was cancelled or
/// left tiles out. The image's grid must start at its top-left corner.
void writeTiffTiles(const lumo::util::SharedPtr<lumo::imaging::Image>& image,
                    lumo::imaging::RawPixelFormat format, orvane::imagefile::TiffEncoder& encoder,
                    const lumo::util::Function1<void, double>& progress);

}  // namespace imgio
}  // namespace lumo
