#pragma once

#include <cstdint>

#include "imaging/PixelFormat.h"

namespace lumo {
namespace imaging {

// A block of pixel data beside its pointer: rows of `stride` samples (channel
// values, not pixels or bytes), native byte order.
struct ImageDataDesc {
    RawPixelFormat format;
    int64_t stride;
    uint64_t width;
    uint64_t height;
};

// Fills `dstData` with the pixels of `srcData` converted to the destination
// format. Returns false, touching nothing, when the sizes differ, a pointer is
// null or a format is not one of the 26 conversion formats.
bool convertImageData(const ImageDataDesc& dst, void* dstData, const ImageDataDesc& src,
                      const void* srcData);

}  // namespace imaging
}  // namespace lumo
