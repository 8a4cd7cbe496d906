/*
 * Decodes a PNG from a ByteSource into 8- or 16-bit samples. Calls go in order: readHeader, which
 * fixes the output layout, then the rows by readRow or readImage, then finish, which collects the
 * metadata. Each libpng step runs in a small function that turns a jump into false, and fail then
 * throws with the stored message, outside libpng's own frames.
 */
#include "platform/imagefile/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/PngCommon.h"

namespace orvane::imagefile {

struct PngInput {
    const ByteSource* source;
    std::uint64_t offset = 0;
};

namespace {

// Deflate makes at most 1032 bytes of one: the file must hold the rows it declares at that.
constexpr std::uint64_t kDeflateMaxRatio = 1032;

void readPngBytes(png_structp png, png_bytep to, std::size_t bytes) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (!input->source->readAt(input->offset, to, bytes)) {
        // Does not return: png_error ends in the jump made by onPngError, so the offset moves only
        // after a full read.
        png_error(png, "the file ends early");
    }
    input->offset += bytes;
}

// The libpng calls live in functions that hold no object with a destructor between setjmp
// and a longjmp.
bool setUp(png_structp png, png_infop info, const PngReadOptions& options,
           std::size_t* storedRowBytes) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    // Capped before the cast so that a larger limit cannot wrap. The limits must be set before
    // png_read_info, which checks the header against them; they also let width and height fit in
    // int32_t later.
    const auto side =
        static_cast<png_uint_32>(std::min<std::int64_t>(options.limits.maxSide, PNG_UINT_31_MAX));
    png_set_user_limits(png, side, side);
    png_read_info(png, info);
    *storedRowBytes = png_get_rowbytes(png, info);
    // Turns palettes into RGB, grey below 8 bits into 8, and a transparency chunk into alpha. The
    // stored row size is taken before this: a 100-pixel 1-bit palette row is 13 bytes in the file
    // but 300 as RGB.
    png_set_expand(png);
    const int type = png_get_color_type(png, info);
    // The type is still the file's own here. A palette type has the colour bit set, so only true
    // grey images are converted.
    if (options.greyToRgb && !(type & PNG_COLOR_MASK_COLOR)) {
        png_set_gray_to_rgb(png);
    }
    // PNG stores 16-bit samples high byte first; the swap delivers them low byte first.
    if (png_get_bit_depth(png, info) == 16) {
        png_set_swap(png);
    }
    png_set_interlace_handling(png);
    // Makes the info struct describe the converted rows, so the getters in readHeader return
    // output depth and channels.
    png_read_update_info(png, info);
    return true;
}

bool readOneRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_row(png, row, nullptr);
    return true;
}

bool readAllRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

bool readEnd(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_end(png, info);
    return true;
}

}  // namespace

PngDecoder::PngDecoder(const ByteSource& source, const PngReadOptions& options)
    : _input(new PngInput{&source}), _failure(new PngFailure), _options(options) {
    _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, _failure.get(), onPngError, onPngWarning);
    _info = _png ? png_create_info_struct(_png) : nullptr;
    if (!_info) {
        // The destructor does not run when a constructor throws, so the read struct is freed here.
        png_destroy_read_struct(&_png, nullptr, nullptr);
        throw std::bad_alloc();
    }
    png_set_read_fn(_png, _input.get(), readPngBytes);
}

PngDecoder::~PngDecoder() {
    png_destroy_read_struct(&_png, &_info, nullptr);
}

void PngDecoder::fail() const {
    throw ImageFileError(_input->source->name() + ": the PNG file is truncated or damaged (" +
                         _failure->message + ")");
}

void PngDecoder::readHeader() {
    std::size_t storedRowBytes = 0;
    if (!setUp(_png, _info, _options, &storedRowBytes)) {
        fail();
    }
    _width = static_cast<std::int32_t>(png_get_image_width(_png, _info));
    _height = static_cast<std::int32_t>(png_get_image_height(_png, _info));
    _bits = png_get_bit_depth(_png, _info);
    _channels = png_get_channels(_png, _info);
    _interlaced = png_get_interlace_type(_png, _info) != PNG_INTERLACE_NONE;
    checkImageSize(_input->source->name(), _width, _height, _channels, _bits, _options.limits);
    // Uses the stored size, since expanded rows would overstate what the file must hold. For
    // example, 3000000 stored bytes need at least 2907 bytes of deflate data.
    checkFileHoldsImage(_input->source->name(), FileType::Png, _width, _height,
                        std::uint64_t(storedRowBytes) * std::uint64_t(_height),
                        _input->source->size(), kDeflateMaxRatio);
}

// Valid after readHeader, when the depth is 8 or 16 and the division is exact: 100 RGBA pixels of
// 16 bits take 800 bytes.
std::size_t PngDecoder::rowBytes() const {
    return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_channels) *
           static_cast<std::size_t>(_bits / 8);
}

// One call per row completes only an image that is not interlaced; an interlaced one needs a call
// per row in every pass.
void PngDecoder::readRow(std::uint8_t* row) {
    if (!readOneRow(_png, row)) {
        fail();
    }
}

// Makes all interlace passes itself, so `rows` must point to a full-size buffer for every image
// row.
void PngDecoder::readImage(std::uint8_t** rows) {
    if (!readAllRows(_png, rows)) {
        fail();
    }
}

void PngDecoder::finish(Metadata& metadata) {
    // Text and EXIF chunks may follow the image data, so the metadata is taken only after the rest
    // of the file has been read.
    if (!readEnd(_png, _info)) {
        fail();
    }
    readPngMetadata(_png, _info, metadata);
}

}  // namespace orvane::imagefile
