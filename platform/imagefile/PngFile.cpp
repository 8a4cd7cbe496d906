/*
 * Reads a PNG into an ImageFile and writes one back out through libpng. Reading drives PngDecoder
 * in a fixed order, header, rows, then trailing chunks, and the pixels land straight in the
 * image's samples. Writing keeps all that owns memory in writePng and passes plain pointers to
 * encode, where libpng errors and failed sink writes arrive as a jump. writePng then frees
 * libpng's structures before it turns a false result into an exception.
 */
#include <csetjmp>
#include <vector>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/PngCommon.h"
#include "platform/imagefile/PngDecoder.h"

namespace orvane::imagefile {
namespace {

void writePngBytes(png_structp png, png_bytep from, std::size_t bytes) {
    if (!static_cast<ByteSink*>(png_get_io_ptr(png))->write(from, bytes)) {
        png_error(png, "the file cannot be written");
    }
}

// Given no flush function, libpng would flush its io pointer as a C FILE, and here that pointer is
// a ByteSink.
void flushPng(png_structp) {}

bool encode(png_structp png, png_infop info, ByteSink* sink, const ImageFile& image,
            png_bytepp rows) {
    // An error in a libpng call below returns here with a nonzero value. The jump skips
    // destructors, so this function must not own an object that has one.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, sink, writePngBytes, flushPng);
    png_set_benign_errors(png, 1);  // a profile libpng refuses is dropped, not the image
    int type = image.mode == ColorMode::RGB ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
    if (image.alpha) {
        type |= PNG_COLOR_MASK_ALPHA;
    }
    png_set_IHDR(png, info, image.width, image.height, image.bitsPerSample, type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const Metadata& m = image.metadata;
    if (!m.icc.empty()) {
        png_set_iCCP(png, info, "ICC Profile", PNG_COMPRESSION_TYPE_BASE, m.icc.data(),
                     static_cast<png_uint_32>(m.icc.size()));
    }
    if (!m.exif.empty()) {
        png_set_eXIf_1(png, info, static_cast<png_uint_32>(m.exif.size()),
                       const_cast<png_bytep>(m.exif.data()));
    }
    // PNG counts pixels per metre; 0.5 rounds to the nearest, so 300 per inch gives 11811.02 and
    // is stored as 11811.
    png_set_pHYs(png, info, static_cast<png_uint_32>(m.xResolution / 0.0254 + 0.5),
                 static_cast<png_uint_32>(m.yResolution / 0.0254 + 0.5), PNG_RESOLUTION_METER);
    png_text text{};
    if (!m.xmp.empty()) {
        text.compression = PNG_ITXT_COMPRESSION_NONE;
        text.key = const_cast<char*>(kPngXmpKeyword);
        text.text = const_cast<char*>(m.xmp.c_str());
        text.itxt_length = m.xmp.size();
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    // PNG stores 16-bit samples high byte first. The swap is unconditional, so it takes the
    // samples in memory as low byte first.
    if (image.bitsPerSample == 16) {
        png_set_swap(png);
    }
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

}  // namespace

ImageFile readPng(const ByteSource& source) {
    PngDecoder decoder(source);
    decoder.readHeader();
    ImageFile image;
    image.type = FileType::Png;
    image.width = decoder.width();
    image.height = decoder.height();
    image.bitsPerSample = decoder.bitsPerSample();
    // An even channel count means alpha: 4 leaves 3 colour channels and so RGB, 2 leaves 1 and so
    // grey.
    image.alpha = decoder.channels() % 2 == 0;
    image.colorChannels = decoder.channels() - (image.alpha ? 1 : 0);
    image.mode = image.colorChannels == 3 ? ColorMode::RGB : ColorMode::Grey;
    allocateSamples(image, source.name(), false);  // faulted in as the rows arrive
    std::vector<std::uint8_t*> rows(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = image.samples.data() + y * image.rowBytes();
    }
    decoder.readImage(rows.data());
    decoder.finish(image.metadata);
    return image;
}

void writePng(const ImageFile& image, ByteSink& output) {
    if (image.mode != ColorMode::Grey && image.mode != ColorMode::RGB) {
        throw ImageFileError(output.name() + ": PNG holds only grey and RGB images");
    }
    // libpng keeps this address for its callbacks, so it must outlive png; its message is read
    // after png is destroyed.
    PngFailure failure;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::bad_alloc();
    }
    std::vector<png_bytep> rows(image.height);
    for (std::int32_t y = 0; y < image.height; ++y) {
        rows[y] = const_cast<png_bytep>(image.samples.data()) + y * image.rowBytes();
    }
    const bool ok = encode(png, info, &output, image, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        throw output.failure(failure.message);
    }
}

}  // namespace orvane::imagefile
