/*
 * Converts whole JPEG files to and from an in-memory ImageFile. Reading goes through JpegDecoder
 * in a fixed order: header, sample allocation, metadata, rows, finish. Writing builds the metadata
 * markers first, then makes all the compression calls inside writeAll, whose false return becomes
 * an exception only after the compressor is destroyed.
 */
#include <csetjmp>
#include <vector>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/JpegDecoder.h"
#include "platform/imagefile/JpegIo.h"
#include "platform/imagefile/JpegMarkers.h"

namespace orvane::imagefile {
namespace {

constexpr int kQuality = 95;
constexpr std::size_t kMaxMarkerData = 65533;

using Marker = std::vector<JOCTET>;

// Joins header and data into one marker body. Empty data, or a body over the limit, gives an empty
// Marker, which writeAll skips, so oversized metadata is left out without an error. With the
// six-byte EXIF header the largest block kept is 65527 bytes.
Marker makeMarker(const char* header, std::size_t headerSize, const std::uint8_t* data,
                  std::size_t size) {
    if (size == 0 || size + headerSize > kMaxMarkerData) {
        return {};
    }
    Marker marker(header, header + headerSize);
    marker.insert(marker.end(), data, data + size);
    return marker;
}

// Returns false when libjpeg jumps back here, with the reason in errors->message. The markers come
// in by reference because a jump would skip the destructors of vectors made in this function.
bool writeAll(jpeg_compress_struct* jpeg, JpegErrors* errors, const ImageFile& image,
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
    // Set after jpeg_set_defaults, which resets the density, and before jpeg_start_compress, which
    // writes it in the JFIF header. Unit 1 is dots per inch; adding 0.5 rounds, so 299.9994 is
    // stored as 300.
    jpeg->density_unit = 1;
    jpeg->X_density = static_cast<UINT16>(image.metadata.xResolution + 0.5);
    jpeg->Y_density = static_cast<UINT16>(image.metadata.yResolution + 0.5);
    jpeg_start_compress(jpeg, TRUE);
    const Metadata& m = image.metadata;
    // libjpeg accepts extra markers only between jpeg_start_compress and the first row.
    if (!exif.empty()) {
        jpeg_write_marker(jpeg, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    if (!xmp.empty()) {
        jpeg_write_marker(jpeg, JPEG_APP0 + 1, xmp.data(), static_cast<unsigned>(xmp.size()));
    }
    if (!m.icc.empty()) {
        jpeg_write_icc_profile(jpeg, m.icc.data(), static_cast<unsigned>(m.icc.size()));
    }
    // next_scanline moves on as libjpeg takes a row, so it serves as both loop counter and row
    // index. The const_cast only fits libjpeg's signature; the samples are not changed.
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
    JpegDecoder decoder(source);
    decoder.readHeader();
    // Checked before anything is allocated; a four-component CMYK file, for example, stops here.
    if (decoder.components() != 1 && decoder.components() != 3) {
        throw ImageFileError(source.name() + ": only grey and RGB JPEG files are supported");
    }
    ImageFile image;
    image.type = FileType::Jpeg;
    image.mode = decoder.grey() ? ColorMode::Grey : ColorMode::RGB;
    image.colorChannels = decoder.components();
    image.bitsPerSample = 8;
    image.width = decoder.width();
    image.height = decoder.height();
    allocateSamples(image, source.name(), false);  // faulted in as the rows arrive
    decoder.readMetadata(image.metadata);          // the saved markers go when decompression ends
    decoder.start();
    for (std::int32_t y = 0; y < image.height; ++y) {
        decoder.readRow(image.samples.data() + static_cast<std::size_t>(y) * image.rowBytes());
    }
    decoder.finish();
    return image;
}

void writeJpeg(const ImageFile& image, ByteSink& output) {
    if (image.bitsPerSample != 8 || image.alpha ||
        (image.mode != ColorMode::Grey && image.mode != ColorMode::RGB)) {
        throw ImageFileError(output.name() + ": JPEG holds only 8-bit grey and RGB images");
    }
    jpeg_compress_struct jpeg{};
    JpegErrors errors;
    errors.warningsAreErrors = false;
    errors.attach(reinterpret_cast<j_common_ptr>(&jpeg));
    jpeg_create_compress(&jpeg);
    const JpegSink destination(&jpeg, output);
    const Metadata& m = image.metadata;
    const Marker exif = makeMarker(kExifHeader, kExifHeaderSize, m.exif.data(), m.exif.size());
    const Marker xmp =
        makeMarker(kXmpHeader, kXmpHeaderSize, reinterpret_cast<const std::uint8_t*>(m.xmp.data()),
                   m.xmp.size());
    const bool ok = writeAll(&jpeg, &errors, image, exif, xmp);
    // Runs on success and failure alike. The message outlives it because errors is a separate
    // local.
    jpeg_destroy_compress(&jpeg);
    if (!ok) {
        throw output.failure(errors.message);
    }
}

}  // namespace orvane::imagefile
