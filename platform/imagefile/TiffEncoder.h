#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/imagefile/ImageFile.h"

namespace orvane::imagefile {

class ByteSink;

/// How a TIFF encoder lays out its image: interleaved grey or RGB samples, the last one alpha
/// when `extraSample` names its kind, in strips of one row or in tiles.
struct TiffEncoding {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bitsPerSample = 8;
    std::uint16_t samplesPerPixel = 3;
    bool floatSamples = false;
    std::uint16_t compression = 1;  ///< TIFF's code: 1 none, 5 LZW, 8 Deflate
    std::uint16_t extraSample = 0;  ///< 0: no alpha; else its ExtraSamples kind (1, 2)
    std::uint32_t tileWidth = 0;    ///< 0: strips of one row; else multiples of 16
    std::uint32_t tileHeight = 0;
    std::vector<std::pair<std::uint32_t, std::string>> texts;  ///< ASCII tags and their texts
    std::vector<std::uint8_t> icc;
};

/// Writes one TIFF image into a sink, strip by strip or tile by tile, in any order. Every
/// libtiff result is checked: a refused field, strip, tile or directory throws ImageFileError
/// naming the sink, with the system's or libtiff's reason. Not for concurrent use.
class TiffEncoder {
public:
    TiffEncoder(ByteSink& sink, const TiffEncoding& encoding);
    ~TiffEncoder();
    TiffEncoder(const TiffEncoder&) = delete;
    TiffEncoder& operator=(const TiffEncoder&) = delete;

    const TiffEncoding& encoding() const { return _encoding; }
    /// Bytes of one row (one strip in strip mode) and of one whole tile.
    std::size_t rowBytes() const;
    std::size_t tileBytes() const;

    void writeStrip(std::uint32_t row, const void* data);
    /// Writes the tile whose top-left pixel is (x, y): `tileBytes()` bytes, rows of the tile
    /// width, as the file keeps them also at the image's right and bottom edge.
    void writeTile(std::uint32_t x, std::uint32_t y, const void* data);
    std::uint32_t tileCount() const;
    /// Writes the directory and ends the file; throws unless every strip or tile was written.
    void finish();

private:
    struct State;
    [[noreturn]] void fail(const std::string& what) const;

    std::unique_ptr<State> _state;
    TiffEncoding _encoding;
};

}  // namespace orvane::imagefile
