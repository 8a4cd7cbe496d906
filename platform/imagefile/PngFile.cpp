#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/ImageFile.h"

namespace orvane::imagefile {
namespace {

constexpr const char* kXmpKeyword = "XML:com.adobe.xmp";

struct PngFailure {
    char message[256] = "";
};

void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng reads from the source and writes into the sink through these procedures.
struct PngInput {
    const ByteSource* source;
    std::uint64_t offset = 0;
};

void readPngBytes(png_structp png, png_bytep to, std::size_t bytes) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (!input->source->readAt(input->offset, to, bytes)) {
        png_error(png, "the file ends early");
    }
    input->offset += bytes;
}

void writePngBytes(png_structp png, png_bytep from, std::size_t bytes) {
    if (!static_cast<ByteSink*>(png_get_io_ptr(png))->write(from, bytes)) {
        png_error(png, "the file cannot be written");
    }
}

void flushPng(png_structp) {}

// The libpng calls live in functions that hold no object with a destructor between setjmp
// and a longjmp; their results go into plain structures.
bool decodeHeader(png_structp png, png_infop info, PngInput* input, ImageFile* image) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, input, readPngBytes);
    png_set_user_limits(png, static_cast<png_uint_32>(kMaxImageSide),
                        static_cast<png_uint_32>(kMaxImageSide));
    png_read_info(png, info);
    png_set_expand(png);
    if (png_get_bit_depth(png, info) == 16) {
        png_set_swap(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int type = png_get_color_type(png, info);
    image->width = static_cast<std::int32_t>(png_get_image_width(png, info));
    image->height = static_cast<std::int32_t>(png_get_image_height(png, info));
    image->bitsPerSample = png_get_bit_depth(png, info);
    image->mode = (type & PNG_COLOR_MASK_COLOR) ? ColorMode::RGB : ColorMode::Grey;
    image->colorChannels = image->mode == ColorMode::RGB ? 3 : 1;
    image->alpha = (type & PNG_COLOR_MASK_ALPHA) != 0;
    return true;
}

bool decodePixels(png_structp png, png_infop info, png_bytepp rows, Metadata* metadata) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, info);
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &length) && profile) {
        metadata->icc.assign(profile, profile + length);
    }
    png_bytep exif = nullptr;
    if (png_get_eXIf_1(png, info, &length, &exif) && exif) {
        metadata->exif.assign(exif, exif + length);
    }
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(texts[i].key, kXmpKeyword) == 0 && texts[i].text) {
            metadata->xmp.assign(
                texts[i].text, texts[i].itxt_length ? texts[i].itxt_length : texts[i].text_length);
        }
    }
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER && x && y) {
        metadata->xResolution = x * 0.0254;
        metadata->yResolution = y * 0.0254;
    }
    return true;
}

bool encode(png_structp png, png_infop info, ByteSink* sink, const ImageFile& image,
            png_bytepp rows) {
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
    png_set_pHYs(png, info, static_cast<png_uint_32>(m.xResolution / 0.0254 + 0.5),
                 static_cast<png_uint_32>(m.yResolution / 0.0254 + 0.5), PNG_RESOLUTION_METER);
    png_text text{};
    if (!m.xmp.empty()) {
        text.compression = PNG_ITXT_COMPRESSION_NONE;
        text.key = const_cast<char*>(kXmpKeyword);
        text.text = const_cast<char*>(m.xmp.c_str());
        text.itxt_length = m.xmp.size();
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    if (image.bitsPerSample == 16) {
        png_set_swap(png);
    }
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

}  // namespace

ImageFile readPng(const ByteSource& source) {
    const std::string& path = source.name();
    PngInput input{&source};
    PngFailure failure;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw std::bad_alloc();
    }
    ImageFile image;
    image.type = FileType::Png;
    bool ok = decodeHeader(png, info, &input, &image);
    std::vector<png_bytep> rows;
    if (ok) {
        try {
            checkImageSize(path, image.width, image.height, image.channels(), image.bitsPerSample);
            allocateSamples(image, path);
            rows.resize(image.height);
            for (std::int32_t y = 0; y < image.height; ++y) {
                rows[y] = image.samples.data() + y * image.rowBytes();
            }
        } catch (...) {
            png_destroy_read_struct(&png, &info, nullptr);
            throw;
        }
        ok = decodePixels(png, info, rows.data(), &image.metadata);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        throw ImageFileError(path + ": the PNG file is truncated or damaged (" + failure.message +
                             ")");
    }
    return image;
}

void writePng(const ImageFile& image, ByteSink& output) {
    if (image.mode != ColorMode::Grey && image.mode != ColorMode::RGB) {
        throw ImageFileError(output.name() + ": PNG holds only grey and RGB images");
    }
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
