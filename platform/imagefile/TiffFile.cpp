#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/ParallelRows.h"
#include "platform/imagefile/TiffExif.h"
#include "platform/imagefile/TiffIo.h"
#include "platform/imagefile/TiffReader.h"

namespace orvane::imagefile {

ImageFile readTiff(const ByteSource& file) {
    TiffReader reader(file);
    ImageFile image = reader.image();
    // A source that may be read from several threads has its bands decoded by several
    // readers at once, each over a libtiff handle of its own, a few MiB of bands each at least.
    // The readers fault in the buffer's pages as they go, so that a truncated file costs only
    // the memory of what it holds.
    const std::size_t bandBytes = image.rowBytes() * static_cast<std::size_t>(reader.bandRows());
    constexpr std::size_t kMinBytesPerThread = std::size_t(4) << 20;
    const std::int64_t minBands =
        file.concurrentReads()
            ? static_cast<std::int64_t>(std::max<std::size_t>(1, kMinBytesPerThread / bandBytes))
            : std::int64_t(reader.bandCount());
    allocateSamples(image, file.name(), false);
    std::mutex failureLock;
    std::int64_t failedBand = -1;
    std::exception_ptr failure;
    forBands(reader.bandCount(), minBands, [&](std::int64_t first, std::int64_t end) {
        try {
            std::optional<TiffReader> own;
            TiffReader& bands = first == 0 ? reader : own.emplace(file);
            for (std::int64_t band = first; band < end; ++band) {
                bands.readBand(static_cast<std::int32_t>(band),
                               image.samples.data() + band * bandBytes);
            }
        } catch (...) {
            // The failure of the first band that failed, as a reading in order would give.
            const std::lock_guard<std::mutex> hold(failureLock);
            if (!failure || first < failedBand) {
                failure = std::current_exception();
                failedBand = first;
            }
        }
    });
    if (failure) {
        std::rethrow_exception(failure);
    }
    reader.readMetadata(image.metadata, file);
    return image;
}

namespace {

// Strips of up to 128 rows, as other writers commonly make them, and of at most 8 MiB; at
// least eight to an image, so that the file can be read again band by band.
std::uint32_t stripRows(const ImageFile& image) {
    constexpr std::size_t kMaxRows = 128;
    constexpr std::size_t kMaxStripBytes = std::size_t(8) << 20;
    const std::size_t rows =
        std::min({kMaxRows, static_cast<std::size_t>(image.height) / 8,
                  kMaxStripBytes / std::max<std::size_t>(image.rowBytes(), 1)});
    return static_cast<std::uint32_t>(std::max<std::size_t>(rows, 1));
}

}  // namespace

void writeTiff(const ImageFile& image, ByteSink& output) {
    // Normalised samples go back to the file's own encoding strip by strip, on a copy of the
    // strip; otherwise the strips are encoded from the image itself (libtiff's predictor works
    // on a copy of its own, and uncompressed strips are written as they lie).
    const bool encoded = (image.tiff.minIsWhite && image.mode == ColorMode::Grey) ||
                         (image.tiff.cieLab && image.mode == ColorMode::Lab);
    const std::uint32_t rowsPerStrip = stripRows(image);
    std::vector<std::uint8_t> strip(encoded ? image.rowBytes() * rowsPerStrip : 0);
    OpenTiff tiff = openTiff(output.name(), "w", TiffIo{nullptr, &output, 0});
    if (!tiff.get()) {
        throw output.failure(tiffError);
    }
    TIFF* t = tiff.get();
    std::uint16_t photometric = PHOTOMETRIC_RGB;
    switch (image.mode) {
        case ColorMode::Grey:
            photometric = image.tiff.minIsWhite ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK;
            break;
        case ColorMode::RGB:
            photometric = PHOTOMETRIC_RGB;
            break;
        case ColorMode::CMYK:
            photometric = PHOTOMETRIC_SEPARATED;
            break;
        case ColorMode::Lab:
            photometric = image.tiff.cieLab ? PHOTOMETRIC_CIELAB : PHOTOMETRIC_ICCLAB;
            break;
    }
    std::uint16_t compression = image.tiff.compression;
    if (compression != COMPRESSION_NONE && compression != COMPRESSION_LZW &&
        compression != COMPRESSION_ADOBE_DEFLATE && compression != COMPRESSION_DEFLATE &&
        compression != COMPRESSION_PACKBITS) {
        compression = COMPRESSION_LZW;  // lossy input codecs are not applied a second time
    }
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(image.bitsPerSample));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(image.channels()));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    if ((compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE ||
         compression == COMPRESSION_DEFLATE) &&
        image.tiff.predictor == PREDICTOR_HORIZONTAL) {
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    }
    if (image.mode == ColorMode::CMYK) {
        TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
    }
    if (image.alpha) {
        std::uint16_t kind = image.tiff.alphaKind;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &kind);
    }
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(image.metadata.xResolution));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(image.metadata.yResolution));
    if (!image.metadata.icc.empty()) {
        TIFFSetField(t, TIFFTAG_ICCPROFILE, static_cast<std::uint32_t>(image.metadata.icc.size()),
                     const_cast<std::uint8_t*>(image.metadata.icc.data()));
    }
    if (!image.metadata.xmp.empty()) {
        TIFFSetField(t, TIFFTAG_XMLPACKET, static_cast<std::uint32_t>(image.metadata.xmp.size()),
                     const_cast<char*>(image.metadata.xmp.data()));
    }
    const auto height = static_cast<std::uint32_t>(image.height);
    for (std::uint32_t y = 0, index = 0; y < height; y += rowsPerStrip, ++index) {
        const std::uint32_t rows = std::min(rowsPerStrip, height - y);
        const std::size_t bytes = image.rowBytes() * rows;
        auto* samples = const_cast<std::uint8_t*>(image.samples.data()) + y * image.rowBytes();
        if (encoded) {
            std::memcpy(strip.data(), samples, bytes);
            convertTiffEncoding(image, strip.data(), rows);
            samples = strip.data();
        }
        if (TIFFWriteEncodedStrip(t, index, samples, static_cast<tmsize_t>(bytes)) < 0) {
            throw output.failure(tiffError);
        }
    }
    if (!TIFFWriteDirectory(t)) {
        throw output.failure(tiffError);
    }
    tiff.tiff.reset();
    if (!image.metadata.exif.empty()) {
        appendTiffExif(output, image.metadata.exif);
    }
}

}  // namespace orvane::imagefile
