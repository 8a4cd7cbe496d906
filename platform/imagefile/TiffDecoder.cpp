/*
 * Opens a TIFF through libtiff, copies the fields that decide how its pixels are read into a
 * TiffLayout, and decodes single strips or tiles into the caller's buffer. The constructor clamps
 * fields that later serve as divisors and refuses oversized images and tiles before a pixel is
 * read. Callers turn a position into an index with stripOf or tileOf and pass that to readStrip or
 * readTile, which throw on a short result. The YCbCr conversion is separate: startYCbCr builds its
 * tables and ycbcrToRgb uses them for each pixel.
 */
#include "platform/imagefile/TiffDecoder.h"

#include <algorithm>
#include <string>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/TiffIo.h"

namespace orvane::imagefile {

// Keeps libtiff's types out of the header. The source is only pointed to, so it must outlive the
// decoder; the conversion state is owned here and comes from libtiff's allocator, so it goes back
// through _TIFFfree.
struct TiffDecoder::State {
    const ByteSource* source = nullptr;
    OpenTiff tiff;
    TIFFYCbCrToRGB* ycbcr = nullptr;

    ~State() { _TIFFfree(ycbcr); }
};

TiffDecoder::TiffDecoder(const ByteSource& source, const ImageLimits& limits)
    : _state(std::make_unique<State>()) {
    _state->source = &source;
    _state->tiff = openTiff(source.name(), "r", TiffIo{&source, nullptr, 0});
    TIFF* t = _state->tiff.get();
    if (!t) {
        throw ImageFileError(source.name() + ": not a readable TIFF file" +
                             (tiffError.empty() ? "" : " (" + tiffError + ")"));
    }
    TiffLayout& l = _layout;
    // These three fields are read without a default, so the flags tell a missing field from a
    // stored zero.
    l.hasWidth = TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &l.width) == 1;
    l.hasHeight = TIFFGetField(t, TIFFTAG_IMAGELENGTH, &l.height) == 1;
    l.hasPhotometric = TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &l.photometric) == 1;
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &l.bitsPerSample);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &l.samplesPerPixel);
    TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &l.planar);
    TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &l.compression);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &l.sampleFormat);
    TIFFGetFieldDefaulted(t, TIFFTAG_PREDICTOR, &l.predictor);
    TIFFGetFieldDefaulted(t, TIFFTAG_INKSET, &l.inkSet);
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    if (TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &count, &kinds) && kinds) {
        // The array belongs to libtiff, so the kinds are copied out.
        l.extraSamples.assign(kinds, kinds + count);
    }
    TIFFGetFieldDefaulted(t, TIFFTAG_YCBCRSUBSAMPLING, &l.subsamplingX, &l.subsamplingY);
    l.subsamplingX = std::max<std::uint16_t>(l.subsamplingX, 1);
    l.subsamplingY = std::max<std::uint16_t>(l.subsamplingY, 1);
    l.tiled = TIFFIsTiled(t) != 0;
    TIFFGetField(t, TIFFTAG_TILEWIDTH, &l.tileWidth);
    TIFFGetField(t, TIFFTAG_TILELENGTH, &l.tileHeight);
    TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &l.rowsPerStrip);
    // libtiff's default is the largest 32-bit number, meaning one strip for the whole image: with
    // a height of 100 it becomes 100. A stored 0 becomes 1, because readStrip divides by this
    // value.
    l.rowsPerStrip = std::min(std::max<std::uint32_t>(l.rowsPerStrip, 1), std::max(l.height, 1u));
    // Samples of fewer than 8 bits are weighed as 8, so a 1-bit image counts at one byte per
    // sample. Without both dimensions there is no size to check, and the flags leave that case to
    // the caller.
    if (l.hasWidth && l.hasHeight) {
        checkImageSize(source.name(), l.width, l.height, l.samplesPerPixel,
                       std::max<int>(8, l.bitsPerSample), limits);
    }
    if (l.tiled && (l.tileWidth > largestTileSide(static_cast<std::int32_t>(l.width)) ||
                    l.tileHeight > largestTileSide(static_cast<std::int32_t>(l.height)))) {
        throw ImageFileError(source.name() + ": the TIFF file's tiles (" +
                             std::to_string(l.tileWidth) + " x " + std::to_string(l.tileHeight) +
                             ") are larger than its image (" + std::to_string(l.width) + " x " +
                             std::to_string(l.height) + ")");
    }
}

// Defined here because destroying the unique_ptr needs the complete State.
TiffDecoder::~TiffDecoder() = default;

void TiffDecoder::fail() const {
    damaged(_state->source->name());
}

// This changes the size of decoded strips and tiles as well as their colours, so call it before
// asking for tileRowBytes or reading pixels.
void TiffDecoder::decodeJpegAsRgb() {
    TIFFSetField(_state->tiff.get(), TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
}

// With separate planes the strips of plane 1 follow all those of plane 0: at height 100 and 16
// rows per strip a plane has 7 strips, so row 40 of plane 1 is in strip 2 + 7 = 9.
std::uint32_t TiffDecoder::stripOf(std::uint32_t row, std::uint16_t plane) const {
    return TIFFComputeStrip(_state->tiff.get(), row, plane);
}

void TiffDecoder::readStrip(std::uint32_t strip, std::uint8_t* to, std::size_t bytes) {
    const std::uint32_t strips = TIFFNumberOfStrips(_state->tiff.get());
    if (strip >= strips) {
        fail();
    }
    const auto want = static_cast<tmsize_t>(bytes);
    // libtiff returns the number of bytes decoded, or -1 on an error, so one comparison catches
    // both failure and a short strip.
    if (TIFFReadEncodedStrip(_state->tiff.get(), strip, to, want) != want) {
        // Separate planes follow one another, each in the same strips of rows.
        const std::uint64_t perPlane =
            (std::uint64_t(_layout.height) + _layout.rowsPerStrip - 1) / _layout.rowsPerStrip;
        // Taking the remainder drops the plane: with 7 strips of 16 rows per plane, strip 9
        // becomes 2 and starts at row 32. The lower bound of 1 avoids dividing by zero when the
        // height is 0.
        const std::uint64_t first =
            strip % std::max<std::uint64_t>(perPlane, 1) * _layout.rowsPerStrip;
        // The last strip of a plane may be short: at height 100 the one starting at row 96 ends at
        // row 99, not 111.
        const std::uint64_t last =
            std::min<std::uint64_t>(first + _layout.rowsPerStrip, _layout.height) - 1;
        damaged(_state->source->name(), "in strip " + std::to_string(strip + 1) + " of " +
                                            std::to_string(strips) + ", rows " +
                                            std::to_string(first) + " to " + std::to_string(last));
    }
}

std::uint64_t TiffDecoder::tileRowBytes() const {
    const tmsize_t bytes = TIFFTileRowSize(_state->tiff.get());
    return bytes > 0 ? static_cast<std::uint64_t>(bytes) : 0;
}

std::uint32_t TiffDecoder::tileCount() const {
    return TIFFNumberOfTiles(_state->tiff.get());
}

std::uint32_t TiffDecoder::tileOf(std::uint32_t x, std::uint32_t y, std::uint16_t plane) const {
    return TIFFComputeTile(_state->tiff.get(), x, y, 0, plane);
}

void TiffDecoder::readTile(std::uint32_t tile, std::uint8_t* to, std::size_t bytes) {
    if (tile >= tileCount()) {
        fail();
    }
    const auto want = static_cast<tmsize_t>(bytes);
    if (TIFFReadEncodedTile(_state->tiff.get(), tile, to, want) != want) {
        fail();
    }
}

// Fields the file lacks leave the caller's values as they were. The profile and packet are copied,
// since libtiff owns the memory it returns.
void TiffDecoder::readMetadata(Metadata& metadata) const {
    TIFF* t = _state->tiff.get();
    std::uint32_t count = 0;
    void* data = nullptr;
    if (TIFFGetField(t, TIFFTAG_ICCPROFILE, &count, &data) && data) {
        metadata.icc.assign(static_cast<std::uint8_t*>(data),
                            static_cast<std::uint8_t*>(data) + count);
    }
    if (TIFFGetField(t, TIFFTAG_XMLPACKET, &count, &data) && data) {
        // The packet's length comes from the count, as it need not end in a null byte.
        metadata.xmp.assign(static_cast<char*>(data), count);
    }
    float x = 0, y = 0;
    std::uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
    // Resolutions are kept per inch: 118.11 per centimetre becomes 300. A file with no absolute
    // unit is treated as if it counted in inches.
    const double toInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    // The comparison also turns away NaN, so a useless value does not replace the one already in
    // metadata.
    if (TIFFGetField(t, TIFFTAG_XRESOLUTION, &x) && x > 0) {
        metadata.xResolution = x * toInch;
    }
    if (TIFFGetField(t, TIFFTAG_YRESOLUTION, &y) && y > 0) {
        metadata.yResolution = y * toInch;
    }
}

void TiffDecoder::startYCbCr() {
    // The struct size is rounded up to a multiple of long because the tables start there: with an
    // 8-byte long, 100 bytes would become 104.
    TIFF* t = _state->tiff.get();
    // The state and, behind it, the tables that libtiff's initialisation fills.
    const tmsize_t size = static_cast<tmsize_t>(
        (sizeof(TIFFYCbCrToRGB) + sizeof(long) - 1) / sizeof(long) * sizeof(long) +
        4 * 256 * sizeof(TIFFRGBValue) + 2 * 256 * sizeof(int) + 3 * 256 * sizeof(std::int32_t));
    // Freeing first lets this be called again without a leak.
    _TIFFfree(_state->ycbcr);
    _state->ycbcr = static_cast<TIFFYCbCrToRGB*>(_TIFFmalloc(size));
    if (!_state->ycbcr) {
        throw ImageFileError(_state->source->name() +
                             ": no space for the YCbCr to RGB conversion state");
    }
    float* coefficients = nullptr;
    float* referenceBlackWhite = nullptr;
    TIFFGetFieldDefaulted(t, TIFFTAG_YCBCRCOEFFICIENTS, &coefficients);
    TIFFGetFieldDefaulted(t, TIFFTAG_REFERENCEBLACKWHITE, &referenceBlackWhite);
    if (!coefficients || !referenceBlackWhite ||
        TIFFYCbCrToRGBInit(_state->ycbcr, coefficients, referenceBlackWhite) < 0) {
        throw ImageFileError(_state->source->name() + ": YCbCr->RGB conversion init failed");
    }
}

void TiffDecoder::ycbcrToRgb(std::uint8_t y, std::uint8_t cb, std::uint8_t cr,
                             std::uint8_t rgb[3]) const {
    std::uint32_t r = 0, g = 0, b = 0;
    // libtiff clamps each result to 0..255, so the narrowing below loses nothing.
    TIFFYCbCrtoRGB(_state->ycbcr, y, cb, cr, &r, &g, &b);
    rgb[0] = static_cast<std::uint8_t>(r);
    rgb[1] = static_cast<std::uint8_t>(g);
    rgb[2] = static_cast<std::uint8_t>(b);
}

}  // namespace orvane::imagefile
