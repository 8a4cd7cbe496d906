#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Small files that the tests write themselves: TIFF directories, JPEG segments and JPEGs.
namespace lumo::imgio::test {

using Bytes = std::vector<unsigned char>;

/// One field of a TIFF directory: a SHORT number, or an ASCII text when `text` is set.
struct TiffEntry {
    uint16_t tag;
    uint16_t number;
    const char* text;
};

/// A little-endian TIFF stream of one directory holding `entries` (in ascending tag order) and
/// no image: the body of an EXIF segment, or a file that only the metadata parser reads.
Bytes tiffDirectory(const std::vector<TiffEntry>& entries);

/// One application segment of a JPEG: its marker (0xE1 for EXIF, 0xE2 for ICC) and contents.
struct JpegSegment {
    int marker;
    Bytes contents;
};

Bytes exifSegment(const Bytes& tiff);
/// A profile in one ICC_PROFILE segment.
Bytes iccSegment(const Bytes& profile);

/// What `encodeJpeg` writes: a `components` image in libjpeg colour space `space` of the
/// samples `sample` gives, chroma subsampled as libjpeg's defaults say unless `fullChroma`,
/// with `segments` right after the start of the image.
struct JpegPlan {
    int width;
    int height;
    int components;
    int space;
    int quality;
    bool fullChroma;
    std::function<uint8_t(int x, int y, int c)> sample;
    std::vector<JpegSegment> segments;
};

Bytes encodeJpeg(const JpegPlan& plan);

/// An RGB JPEG of `width` x `height` (at most 24 x 16) without chroma subsampling at quality 100,
/// with `segments` after its start; each 8 x 8 block is of one colour, `blockColour`, so that it
/// decodes almost exactly.
Bytes jpegWith(int width, int height, const std::vector<JpegSegment>& segments);
uint8_t blockColour(int x, int y, int c);

Bytes bytesOf(const std::string& text);

}  // namespace lumo::imgio::test
