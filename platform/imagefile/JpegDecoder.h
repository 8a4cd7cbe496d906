#pragma once

#include <cstdint>
#include <memory>

#include "platform/imagefile/ImageFile.h"

namespace orvane::imagefile {

class ByteSource;

/// How JPEG files are decoded. The defaults are libjpeg's, with corrupt or truncated data
/// refused.
struct JpegReadOptions {
    bool floatIdct = false;       ///< the floating-point inverse DCT
    bool fancyUpsampling = true;  ///< smooth chroma up-sampling
    bool blockSmoothing = true;   ///< of progressive images
    /// Decode on through corrupt data and a file that ends early; `truncated` tells of the
    /// latter, whose missing rest reads as an end of image.
    bool acceptDamaged = false;
    ImageLimits limits;
};

/// A JPEG file decoded row by row, grey as one channel and every other three-component
/// colour space as RGB. Every step throws ImageFileError, naming the source, for a damaged or
/// truncated file or one beyond the limits; after one the decoder is of no further use.
class JpegDecoder {
public:
    JpegDecoder(const ByteSource& source, const JpegReadOptions& options = JpegReadOptions());
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    /// Reads the header and checks the size against the limits.
    void readHeader();
    std::int32_t width() const { return _width; }
    std::int32_t height() const { return _height; }
    /// Components of the file: 1 for grey, 3 for RGB and YCbCr; other counts cannot be
    /// decoded.
    int components() const { return _components; }
    bool grey() const { return _components == 1; }
    /// The file's colour space as a TIFF photometric interpretation: 0 grey, 2 RGB, 6 YCbCr,
    /// 5 CMYK, -1 any other.
    int photometric() const { return _photometric; }

    /// The ICC profile, EXIF block, XMP packet and resolution, before `start`.
    void readMetadata(Metadata& metadata);
    /// Starts decompression; only for one or three components.
    void start();
    /// The next row: width x components bytes.
    void readRow(std::uint8_t* row);
    void finish();
    /// Whether the data ended before the image did (with `acceptDamaged` only).
    bool truncated() const;

private:
    struct State;
    [[noreturn]] void fail() const;

    std::unique_ptr<State> _state;
    std::int32_t _width = 0;
    std::int32_t _height = 0;
    int _components = 0;
    int _photometric = -1;
};

}  // namespace orvane::imagefile
