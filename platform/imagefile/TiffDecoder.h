#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/imagefile/ImageFile.h"

namespace orvane::imagefile {

class ByteSource;

/// The fields of a TIFF's first image that decide how its pixels are read, with libtiff's
/// defaults where the file has none.
struct TiffLayout {
    bool hasWidth = false;
    bool hasHeight = false;
    bool hasPhotometric = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bitsPerSample = 1;
    std::uint16_t samplesPerPixel = 1;
    std::uint16_t photometric = 0;
    std::uint16_t planar = 1;
    std::uint16_t compression = 1;
    std::uint16_t sampleFormat = 1;
    std::uint16_t predictor = 1;
    std::uint16_t inkSet = 1;
    std::vector<std::uint16_t> extraSamples;
    bool tiled = false;
    std::uint32_t tileWidth = 0;  ///< 0 when the file gives none
    std::uint32_t tileHeight = 0;
    std::uint32_t rowsPerStrip = 0;  ///< at least 1, at most the height
    std::uint16_t subsamplingX = 2;  ///< YCbCr chroma blocks
    std::uint16_t subsamplingY = 2;
};

/// The strips or tiles of a TIFF's first image, decoded one at a time into the caller's
/// buffer. Every read is checked: a strip or tile that decodes to fewer bytes than the caller
/// needs throws ImageFileError naming the source, as does a file libtiff refuses, an image
/// beyond the limits or tiles larger than the image.
class TiffDecoder {
public:
    explicit TiffDecoder(const ByteSource& source, const ImageLimits& limits = ImageLimits());
    ~TiffDecoder();
    TiffDecoder(const TiffDecoder&) = delete;
    TiffDecoder& operator=(const TiffDecoder&) = delete;

    const TiffLayout& layout() const { return _layout; }

    /// Has JPEG-compressed YCbCr decoded to RGB by libjpeg.
    void decodeJpegAsRgb();

    std::uint32_t stripOf(std::uint32_t row, std::uint16_t plane) const;
    /// Decodes the first `bytes` bytes of a strip into `to`; throws unless all of them came.
    void readStrip(std::uint32_t strip, std::uint8_t* to, std::size_t bytes);

    std::uint64_t tileRowBytes() const;
    std::uint32_t tileCount() const;
    std::uint32_t tileOf(std::uint32_t x, std::uint32_t y, std::uint16_t plane) const;
    /// Decodes the first `bytes` bytes of a tile into `to`; throws unless all of them came.
    void readTile(std::uint32_t tile, std::uint8_t* to, std::size_t bytes);

    /// The ICC profile, XMP packet and resolution of the image (EXIF is `readTiffExif`'s).
    void readMetadata(Metadata& metadata) const;

    /// Prepares libtiff's YCbCr to RGB conversion from the file's coefficients and reference
    /// black and white.
    void startYCbCr();
    /// One pixel converted; after `startYCbCr`.
    void ycbcrToRgb(std::uint8_t y, std::uint8_t cb, std::uint8_t cr, std::uint8_t rgb[3]) const;

private:
    struct State;
    [[noreturn]] void fail() const;

    std::unique_ptr<State> _state;
    TiffLayout _layout;
};

}  // namespace orvane::imagefile
