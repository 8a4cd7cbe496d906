#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/JpegIo.h"

namespace orvane::imagefile {
namespace {

constexpr int kQuality = 95;
constexpr char kExifHeader[] = "Exif\0";  // with the array's own NUL: six bytes
constexpr std::size_t kExifHeaderSize = 6;
constexpr char kXmpHeader[] = "http://ns.adobe.com/xap/1.0/";  // followed by a NUL
constexpr std::size_t kXmpHeaderSize = sizeof kXmpHeader;
constexpr std::size_t kMaxMarkerData = 65533;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A warning means corrupt or truncated data, which libjpeg would otherwise paper over.
void onJpegMessage(j_common_ptr info, int level) {
    if (level < 0) {
        onJpegError(info);
    }
}

struct Decoded {
    std::int32_t width = 0, height = 0;
    int components = 0;
    J_COLOR_SPACE space = JCS_UNKNOWN;
};

bool readHeader(jpeg_decompress_struct* jpeg, ErrorManager* errors, Decoded* out) {
    if (setjmp(errors->jump)) {
        return false;
    }
    jpeg_save_markers(jpeg, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(jpeg, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(jpeg, TRUE);
    out->space = jpeg->jpeg_color_space;
    if (out->space == JCS_GRAYSCALE) {
        jpeg->out_color_space = JCS_GRAYSCALE;
    } else if (out->space == JCS_RGB || out->space == JCS_YCbCr) {
        jpeg->out_color_space = JCS_RGB;
    } else {
        return true;  // refused by the caller
    }
    jpeg_start_decompress(jpeg);
    out->width = static_cast<std::int32_t>(jpeg->output_width);
    out->height = static_cast<std::int32_t>(jpeg->output_height);
    out->components = jpeg->output_components;
    return true;
}

bool readRows(jpeg_decompress_struct* jpeg, ErrorManager* errors, std::uint8_t* pixels,
              std::size_t rowBytes) {
    if (setjmp(errors->jump)) {
        return false;
    }
    while (jpeg->output_scanline < jpeg->output_height) {
        JSAMPROW row = pixels + jpeg->output_scanline * rowBytes;
        jpeg_read_scanlines(jpeg, &row, 1);
    }
    jpeg_finish_decompress(jpeg);
    return true;
}

bool readIcc(jpeg_decompress_struct* jpeg, ErrorManager* errors, JOCTET** data, unsigned* length) {
    if (setjmp(errors->jump)) {
        return false;
    }
    if (!jpeg_read_icc_profile(jpeg, data, length)) {
        *data = nullptr;
        *length = 0;
    }
    return true;
}

void readMarkers(jpeg_decompress_struct* jpeg, Metadata* metadata) {
    for (jpeg_saved_marker_ptr m = jpeg->marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1) {
            continue;
        }
        if (m->data_length > kExifHeaderSize &&
            std::memcmp(m->data, kExifHeader, kExifHeaderSize) == 0 && metadata->exif.empty()) {
            metadata->exif.assign(m->data + kExifHeaderSize, m->data + m->data_length);
        } else if (m->data_length > kXmpHeaderSize &&
                   std::memcmp(m->data, kXmpHeader, kXmpHeaderSize) == 0 && metadata->xmp.empty()) {
            metadata->xmp.assign(reinterpret_cast<const char*>(m->data) + kXmpHeaderSize,
                                 m->data_length - kXmpHeaderSize);
        }
    }
    if (jpeg->saw_JFIF_marker && jpeg->X_density && jpeg->Y_density &&
        (jpeg->density_unit == 1 || jpeg->density_unit == 2)) {
        const double scale = jpeg->density_unit == 2 ? 2.54 : 1.0;
        metadata->xResolution = jpeg->X_density * scale;
        metadata->yResolution = jpeg->Y_density * scale;
    }
}

using Marker = std::vector<JOCTET>;

Marker makeMarker(const char* header, std::size_t headerSize, const std::uint8_t* data,
                  std::size_t size) {
    if (size == 0 || size + headerSize > kMaxMarkerData) {
        return {};
    }
    Marker marker(header, header + headerSize);
    marker.insert(marker.end(), data, data + size);
    return marker;
}

bool writeAll(jpeg_compress_struct* jpeg, ErrorManager* errors, const ImageFile& image,
              const Marker& exif, const Marker& xmp) {
    if (setjmp(errors->jump)) {
        return false;
    }
    jpeg->image_width = static_cast<JDIMENSION>(image.width);
    jpeg->image_height = static_cast<JDIMENSION>(image.height);
    jpeg->input_components = image.colorChannels;
    jpeg->in_color_space = image.mode == ColorMode::Grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(jpeg);
    jpeg_set_quality(jpeg, kQuality, TRUE);
    jpeg->density_unit = 1;
    jpeg->X_density = static_cast<UINT16>(image.metadata.xResolution + 0.5);
    jpeg->Y_density = static_cast<UINT16>(image.metadata.yResolution + 0.5);
    jpeg_start_compress(jpeg, TRUE);
    const Metadata& m = image.metadata;
    if (!exif.empty()) {
        jpeg_write_marker(jpeg, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    if (!xmp.empty()) {
        jpeg_write_marker(jpeg, JPEG_APP0 + 1, xmp.data(), static_cast<unsigned>(xmp.size()));
    }
    if (!m.icc.empty()) {
        jpeg_write_icc_profile(jpeg, m.icc.data(), static_cast<unsigned>(m.icc.size()));
    }
    while (jpeg->next_scanline < jpeg->image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(image.samples.data()) + jpeg->next_scanline * image.rowBytes();
        jpeg_write_scanlines(jpeg, &row, 1);
    }
    jpeg_finish_compress(jpeg);
    return true;
}

}  // namespace

ImageFile readJpeg(const ByteSource& source) {
    const std::string& path = source.name();
    jpeg_decompress_struct jpeg{};
    ErrorManager errors{};
    jpeg.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.emit_message = onJpegMessage;
    jpeg_create_decompress(&jpeg);
    struct Destroy {
        jpeg_decompress_struct* jpeg;
        ~Destroy() { jpeg_destroy_decompress(jpeg); }
    } destroy{&jpeg};
    const JpegSource input(&jpeg, source);

    Decoded decoded;
    if (!readHeader(&jpeg, &errors, &decoded)) {
        throw ImageFileError(path + ": the JPEG file is truncated or damaged (" + errors.message +
                             ")");
    }
    if (decoded.components == 0) {
        throw ImageFileError(path + ": only grey and RGB JPEG files are supported");
    }
    ImageFile image;
    image.type = FileType::Jpeg;
    image.mode = decoded.components == 1 ? ColorMode::Grey : ColorMode::RGB;
    image.colorChannels = decoded.components;
    image.bitsPerSample = 8;
    checkImageSize(path, decoded.width, decoded.height, decoded.components, 8);
    image.width = decoded.width;
    image.height = decoded.height;
    allocateSamples(image, path);
    // The saved markers are released when decompression finishes.
    JOCTET* icc = nullptr;
    unsigned iccLength = 0;
    if (!readIcc(&jpeg, &errors, &icc, &iccLength)) {
        throw ImageFileError(path + ": the JPEG file's colour profile is damaged (" +
                             errors.message + ")");
    }
    if (icc) {
        image.metadata.icc.assign(icc, icc + iccLength);
        std::free(icc);
    }
    readMarkers(&jpeg, &image.metadata);
    if (!readRows(&jpeg, &errors, image.samples.data(), image.rowBytes())) {
        throw ImageFileError(path + ": the JPEG file is truncated or damaged (" + errors.message +
                             ")");
    }
    return image;
}

void writeJpeg(const ImageFile& image, ByteSink& output) {
    if (image.bitsPerSample != 8 || image.alpha ||
        (image.mode != ColorMode::Grey && image.mode != ColorMode::RGB)) {
        throw ImageFileError(output.name() + ": JPEG holds only 8-bit grey and RGB images");
    }
    jpeg_compress_struct jpeg{};
    ErrorManager errors{};
    jpeg.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    jpeg_create_compress(&jpeg);
    const JpegSink destination(&jpeg, output);
    const Metadata& m = image.metadata;
    const Marker exif = makeMarker(kExifHeader, kExifHeaderSize, m.exif.data(), m.exif.size());
    const Marker xmp =
        makeMarker(kXmpHeader, kXmpHeaderSize, reinterpret_cast<const std::uint8_t*>(m.xmp.data()),
                   m.xmp.size());
    const bool ok = writeAll(&jpeg, &errors, image, exif, xmp);
    jpeg_destroy_compress(&jpeg);
    if (!ok) {
        throw output.failure(errors.message);
    }
}

}  // namespace orvane::imagefile
