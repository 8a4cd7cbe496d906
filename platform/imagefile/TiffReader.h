#pragma once

#include <cstdint>
#include <vector>

#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/TiffDecoder.h"

namespace orvane::imagefile {

class ByteSource;

/// A TIFF's first image read band by band, in any order and as often as asked: a band is one
/// strip's rows, or one row of tiles, decoded into interleaved samples as ImageFile holds them
/// (grey black at 0, Lab offset). The reader keeps only one strip or tile of its own.
class TiffReader {
public:
    /// Checks the image's form; throws ImageFileError naming the source for one it cannot
    /// read. The source must outlive the reader.
    explicit TiffReader(const ByteSource& source);

    /// The image's geometry, mode and TIFF form; its samples are empty and its metadata is
    /// `readMetadata`'s.
    const ImageFile& image() const { return _image; }
    std::int32_t bandRows() const { return _bandRows; }
    std::int32_t bandCount() const;
    /// Decodes band `band` into `to`: its rows (`bandRows()`, fewer at the bottom) of
    /// `image().rowBytes()` bytes each.
    void readBand(std::int32_t band, std::uint8_t* to);
    /// The ICC profile, XMP, resolution and EXIF of the image.
    void readMetadata(Metadata& metadata, const ByteSource& source) const;

private:
    TiffDecoder _decoder;
    ImageFile _image;
    bool _separate = false;
    std::int32_t _bandRows = 1;
    std::vector<std::uint8_t> _block;
};

/// Normalised samples to and from the TIFF's own encoding, for `rows` rows of `image`'s
/// width at `data` (inverting grey stored white at 0, flipping the sign bit of CIELab's a
/// and b); the same operation both ways.
void convertTiffEncoding(const ImageFile& image, std::uint8_t* data, std::int64_t rows);

}  // namespace orvane::imagefile
