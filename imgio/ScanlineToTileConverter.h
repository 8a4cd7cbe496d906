#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageSource.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace imgio {
namespace detail {

/// Takes an image one file row at a time and lays the rows out in CPU tiles, turned upright as
/// the file's orientation says; no pixel value is converted. For every row: `scanlineBuffer`,
/// write the row's pixels (file width x pixel size bytes) into the buffer, `commitScanline`;
/// then `createImageSource`.
class TilingScanlineInterface {
public:
    virtual ~TilingScanlineInterface() = default;
    /// Makes `row` the current row; gives the row buffer and answers its length in bytes.
    /// Throws ImageIOException for a row outside the file.
    virtual uint64_t scanlineBuffer(int32_t row, uint8_t*& buffer) = 0;
    virtual uint64_t scanlineBufferSize() = 0;
    /// Copies the buffer, as the current row, into the tiles.
    virtual void commitScanline() = 0;
    /// The finished image; throws ImageIOException when a band of tiles received no row.
    virtual lumo::util::SharedPtr<lumo::imaging::ImageSource> createImageSource() = 0;
};

/// A converter for a file of `size` (width, height) in `pixelFormat`. `orientation` is the
/// TIFF and EXIF Orientation value minus one (0 to 7); a larger one is reported and taken as
/// 0. Throws ImageIOException for an empty size; the caller owns the result.
TilingScanlineInterface* createScanlineConverter(uint32_t orientation,
                                                 const lumo::math::Vec2i& size,
                                                 lumo::imaging::RawPixelFormat pixelFormat);

}  // namespace detail
}  // namespace imgio
}  // namespace lumo
