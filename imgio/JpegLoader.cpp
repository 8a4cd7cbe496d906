/*
 * Decodes a JPEG in two steps that share one decoder. The header step opens the decoder, settles
 * the pixel format and gathers the metadata; the pixel step takes the decoder over and passes its
 * rows through a converter that yields the upright image source. The header step must succeed
 * first, and the pixels can be fetched once, while metadata and profile stay available afterwards.
 */
#include "imgio/JpegLoader.h"

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/PixelFormat.h"
#include "imgio/FileByteSource.h"
#include "imgio/LoaderMetaData.h"
#include "imgio/ScanlineToTileConverter.h"
#include "platform/imagefile/JpegDecoder.h"

namespace lumo {
namespace imgio {
namespace {

using orvane::imagefile::ImageFileError;
using Text = ImageMetaData::Text;

Text decimal(int64_t value) {
    return Text(std::to_string(value));
}

}  // namespace

struct JpegLoader::Private {
    Private(lumo::filesystem::RandomAccessFile& file, const LoaderLimits& limits)
        : file(file), source(file) {
        options.floatIdct = true;
        options.fancyUpsampling = false;
        options.blockSmoothing = false;
        options.acceptDamaged = true;
        options.limits = limits;
    }

    lumo::filesystem::RandomAccessFile& file;
    FileByteSource source;
    orvane::imagefile::JpegReadOptions options;
    // Declared after the source and options it is built from, so it is destroyed before them.
    std::unique_ptr<orvane::imagefile::JpegDecoder> decoder;
    ImageMetaData metaData;
    // Index for the scanline converter, the orientation property's value minus one.
    uint32_t orientation = 0;
    lumo::imaging::RawPixelFormat format = lumo::imaging::PfInvalid;
    // Set only at the very end of readHeader, so metadata half filled by a failed attempt is not
    // handed out.
    bool headerRead = false;
};

JpegLoader::JpegLoader(lumo::filesystem::RandomAccessFile& file, const LoaderLimits& limits)
    : _d(new Private(file, limits)) {}

JpegLoader::~JpegLoader() = default;

bool JpegLoader::readHeader() {
    if (_d->headerRead) {
        return false;
    }
    if (!_d->file.Seek(0, lumo::filesystem::RandomAccessFile::OriginBegin)) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR, "could not read jpeg header");
        return false;
    }
    try {
        _d->decoder.reset(new orvane::imagefile::JpegDecoder(_d->source, _d->options));
        _d->decoder->readHeader();
    } catch (const ImageFileError& e) {
        _d->decoder.reset();
        LUMO_LOGF(ERROR, "libjpeg error: %*") % e.what();
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR, "could not read jpeg header");
        return false;
    }
    const orvane::imagefile::JpegDecoder& jpeg = *_d->decoder;
    // Only one and three components have a row format below, so a four-component CMYK file ends
    // here.
    if (jpeg.components() != 1 && jpeg.components() != 3) {
        _d->decoder.reset();
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR, "Unsupported Image Format");
        return false;
    }
    _d->format = jpeg.grey() ? lumo::imaging::PfL8 : lumo::imaging::PfRGB8;
    if (!detail::loadFileMetaData(_d->file, _d->metaData)) {
        _d->decoder.reset();
        return false;
    }
    // Has to be read before the property is overwritten with "1" below. A file that says "6" gives
    // index 5 to the converter, while the metadata handed out describes the image as already
    // upright.
    _d->orientation = detail::orientationIndex(_d->metaData);
    ImageMetaData& m = _d->metaData;
    m.setProperty(Text("tiff:ImageWidth"), decimal(jpeg.width()));
    m.setProperty(Text("exif:PixelXDimension"), decimal(jpeg.width()));
    m.setProperty(Text("tiff:ImageLength"), decimal(jpeg.height()));
    m.setProperty(Text("exif:PixelYDimension"), decimal(jpeg.height()));
    m.setProperty(Text("tiff:SamplesPerPixel"), Text(jpeg.grey() ? "1" : "3"));
    m.setProperty(Text("tiff:PhotometricInterpretation"), decimal(jpeg.photometric()));
    m.setProperty(Text("tiff:Orientation"), Text("1"));
    _d->headerRead = true;
    return true;
}

lumo::util::SharedPtr<ImageMetaData> JpegLoader::getMetaData() {
    if (!_d->headerRead) {
        return {};
    }
    // Each call makes a new object, so one fetched before loadImage lacks the incomplete mark that
    // loadImage may set.
    return lumo::util::SharedPtr<ImageMetaData>(new ImageMetaData(_d->metaData));
}

lumo::icc::ColorProfile::Ptr JpegLoader::getColorProfile() {
    return _d->headerRead ? _d->metaData.colorProfile() : lumo::icc::ColorProfile::Ptr();
}

lumo::util::SharedPtr<lumo::imaging::ImageSource> JpegLoader::loadImage(
    const lumo::util::Function1<void, double>& progress) {
    if (!_d->headerRead || !_d->decoder) {
        return {};
    }
    // Taking the decoder out of the shared state makes a second call return null and frees it on
    // every way out, exceptions included.
    const std::unique_ptr<orvane::imagefile::JpegDecoder> jpeg = std::move(_d->decoder);
    const int32_t height = jpeg->height();
    const std::unique_ptr<detail::TilingScanlineInterface> converter(
        detail::createScanlineConverter(_d->orientation, lumo::math::Vec2i(jpeg->width(), height),
                                        _d->format));
    try {
        jpeg->start();
        for (int32_t i = 0; i < height; ++i) {
            if (progress) {
                // Reports the rows finished so far: with 4 rows the values are 0, 0.25, 0.5 and
                // 0.75, so 1 is not reported.
                progress(static_cast<double>(i) / height);
            }
            uint8_t* row = nullptr;
            // The converter lends the memory for row i, the decoder fills it, and the commit must
            // follow before the next row is requested.
            converter->scanlineBuffer(i, row);
            jpeg->readRow(row);
            converter->commitScanline();
        }
        jpeg->finish();
    } catch (const ImageFileError& e) {
        LUMO_LOGF(ERROR, "libjpeg error: %*") % e.what();
        return {};
    }
    // A file that ends early does not count as a failure: the rows are kept and the image is
    // returned, only marked.
    if (jpeg->truncated()) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::WARNING, "Jpeg error when reading");
        _d->metaData.setIncomplete(true);
    }
    return converter->createImageSource();
}

}  // namespace imgio
}  // namespace lumo
