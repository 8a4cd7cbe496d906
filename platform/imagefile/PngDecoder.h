#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/imagefile/ImageFile.h"

struct png_struct_def;
struct png_info_def;

namespace orvane::imagefile {

class ByteSource;
struct PngFailure;
struct PngInput;

/// How PNG files are decoded: palettes, grey of fewer than 8 bits and transparency chunks are
/// always expanded (to RGB, 8 bits and alpha), 16-bit samples come in native byte order.
struct PngReadOptions {
    bool greyToRgb = false;  ///< deliver grey images as RGB
    ImageLimits limits;
};

/// A PNG file decoded row by row. Every step throws ImageFileError, naming the source, for a
/// damaged, truncated or oversized file; after one the decoder is of no further use.
class PngDecoder {
public:
    PngDecoder(const ByteSource& source, const PngReadOptions& options = PngReadOptions());
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    /// Reads the chunks before the image data and sets up the transformations.
    void readHeader();
    std::int32_t width() const { return _width; }
    std::int32_t height() const { return _height; }
    int bitsPerSample() const { return _bits; }
    /// Channels of the rows delivered: 1 to 4, alpha last.
    int channels() const { return _channels; }
    bool interlaced() const { return _interlaced; }
    /// Times each row comes: 7 for an interlaced image, 1 otherwise.
    int passes() const { return _interlaced ? 7 : 1; }
    std::size_t rowBytes() const;

    /// The next row. Rows of an interlaced image come once per pass, each time combined into
    /// what `row` held from the pass before.
    void readRow(std::uint8_t* row);
    /// Every row, of any interlacing; `rows` holds `height()` row addresses.
    void readImage(std::uint8_t** rows);
    /// Reads the chunks after the image data and what the file says beside its pixels.
    void finish(Metadata& metadata);

private:
    [[noreturn]] void fail() const;

    std::unique_ptr<PngInput> _input;
    std::unique_ptr<PngFailure> _failure;
    PngReadOptions _options;
    png_struct_def* _png = nullptr;
    png_info_def* _info = nullptr;
    std::int32_t _width = 0;
    std::int32_t _height = 0;
    int _bits = 0;
    int _channels = 0;
    bool _interlaced = false;
};

}  // namespace orvane::imagefile
