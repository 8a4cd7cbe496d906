/*
 * Decodes a PNG in two steps that share one decoder. The header step checks the signature, opens
 * the decoder and derives pixel format and metadata from the header; the pixel step feeds the rows
 * to a converter that yields the image source. Images with one pass are streamed row by row,
 * interlaced ones are first collected whole in memory. The header step must succeed first, and the
 * decoder is dropped when the pixel step returns, so the pixels can be fetched once.
 */
#include "imgio/PngLoader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/PixelFormat.h"
#include "imgio/FileByteSource.h"
#include "imgio/ScanlineToTileConverter.h"
#include "platform/imagefile/PngDecoder.h"

namespace lumo {
namespace imgio {
namespace {

using lumo::imaging::RawPixelFormat;
using orvane::imagefile::ImageFileError;
using Text = ImageMetaData::Text;

// Pairs bit depth and channel count with a row format. Anything but 8 or 16 bits with 3 or 4
// channels, such as 8 bits with 1 channel, gives PfInvalid, which makes readHeader fail.
RawPixelFormat rowFormat(int bits, int channels) {
    if (bits == 8 && channels == 3) {
        return lumo::imaging::PfRGB8;
    }
    if (bits == 8 && channels == 4) {
        return lumo::imaging::PfRGBA8;
    }
    if (bits == 16 && channels == 3) {
        return lumo::imaging::PfRGB16;
    }
    if (bits == 16 && channels == 4) {
        return lumo::imaging::PfRGBA16;
    }
    return lumo::imaging::PfInvalid;
}

Text decimal(int64_t value) {
    return Text(std::to_string(value));
}

}  // namespace

struct PngLoader::Private {
    Private(lumo::filesystem::RandomAccessFile& file, const LoaderLimits& limits)
        : file(file), source(file) {
        // Needed because rowFormat knows no format for one or two channels.
        options.greyToRgb = true;
        options.limits = limits;
    }

    lumo::filesystem::RandomAccessFile& file;
    FileByteSource source;
    orvane::imagefile::PngReadOptions options;
    // Declared after the source and options it is built from, so it is destroyed before them.
    std::unique_ptr<orvane::imagefile::PngDecoder> decoder;
    ImageMetaData metaData;
    RawPixelFormat format = lumo::imaging::PfInvalid;
    // Set only once readHeader has passed every check; the other methods return null until then.
    bool headerRead = false;
};

PngLoader::PngLoader(lumo::filesystem::RandomAccessFile& file, const LoaderLimits& limits)
    : _d(new Private(file, limits)) {}

PngLoader::~PngLoader() = default;

bool PngLoader::readHeader() {
    if (_d->headerRead) {
        return false;
    }
    if (!_d->file.Seek(0, lumo::filesystem::RandomAccessFile::OriginBegin)) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR, "Could not read file");
        return false;
    }
    unsigned char signature[8] = {};
    // A file shorter than 8 bytes fails here as unreadable, not as a wrong signature.
    if (_d->file.Read(sizeof signature, signature) != sizeof signature) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR, "Could not read file");
        return false;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(signature, kSignature, sizeof signature) != 0) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR, "Invalid PNG Signature");
        return false;
    }
    try {
        _d->decoder.reset(new orvane::imagefile::PngDecoder(_d->source, _d->options));
        _d->decoder->readHeader();
    } catch (const ImageFileError& e) {
        // Dropping the decoder leaves no half-opened state behind, so a later call starts afresh.
        _d->decoder.reset();
        LUMO_LOGF(ERROR, "Internal PNG error: %*") % e.what();
        return false;
    } catch (const std::bad_alloc&) {
        _d->decoder.reset();
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR,
                         "Could not create PNG read struct");
        return false;
    }
    const orvane::imagefile::PngDecoder& png = *_d->decoder;
    _d->format = rowFormat(png.bitsPerSample(), png.channels());
    // The decoder stays in place here, but headerRead is still false, so loadImage returns null
    // all the same.
    if (_d->format == lumo::imaging::PfInvalid) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR, "Invalid pixel format");
        return false;
    }
    ImageMetaData& m = _d->metaData;
    m.setProperty(Text("tiff:ImageWidth"), decimal(png.width()));
    m.setProperty(Text("tiff:ImageLength"), decimal(png.height()));
    m.setProperty(Text("exif:PixelXDimension"), decimal(png.width()));
    m.setProperty(Text("exif:PixelYDimension"), decimal(png.height()));
    // This is a count rowFormat accepted, so a plain grey file, expanded to RGB, reports 3.
    m.setProperty(Text("tiff:SamplesPerPixel"), decimal(png.channels()));
    // Agrees with the orientation index 0 that loadImage gives the converter: "1" minus one.
    m.setProperty(Text("tiff:Orientation"), Text("1"));
    _d->headerRead = true;
    return true;
}

lumo::util::SharedPtr<ImageMetaData> PngLoader::getMetaData() {
    if (!_d->headerRead) {
        return {};
    }
    return lumo::util::SharedPtr<ImageMetaData>(new ImageMetaData(_d->metaData));
}

lumo::icc::ColorProfile::Ptr PngLoader::getColorProfile() {
    return _d->headerRead ? _d->metaData.colorProfile() : lumo::icc::ColorProfile::Ptr();
}

lumo::util::SharedPtr<lumo::imaging::ImageSource> PngLoader::loadImage(
    const lumo::util::Function1<void, double>& progress) {
    // A second call ends here, because the first one dropped the decoder whether it succeeded or
    // returned null.
    if (!_d->headerRead || !_d->decoder) {
        return {};
    }
    orvane::imagefile::PngDecoder& png = *_d->decoder;
    const int32_t height = png.height();
    const std::unique_ptr<detail::TilingScanlineInterface> converter(
        detail::createScanlineConverter(0, lumo::math::Vec2i(png.width(), height), _d->format));
    try {
        if (png.passes() == 1) {
            for (int32_t i = 0; i < height; ++i) {
                if (progress) {
                    progress(static_cast<double>(i) / height);
                }
                uint8_t* row = nullptr;
                converter->scanlineBuffer(i, row);
                png.readRow(row);
                converter->commitScanline();
            }
            orvane::imagefile::Metadata ignored;
            // Reads what follows the last row. The metadata found there is thrown away, but an
            // ImageFileError would still make the load return null.
            png.finish(ignored);
            _d->decoder.reset();
            return converter->createImageSource();
        }
        // Interlaced rows are whole only after the last pass: decode the image first.
        const std::size_t rowBytes = png.rowBytes();
        // Each pass supplies only part of the pixels, so all passes must be given the same row
        // memory for the image to fill up.
        std::vector<uint8_t> image(rowBytes * static_cast<std::size_t>(height), 0);
        // Copying into the converter counts as one more pass. With 7 passes and 100 rows the total
        // is 800: decoding reports 0 to 699/800, and copying goes on from 700/800 to 799/800.
        const double total = static_cast<double>(height) * (png.passes() + 1);
        double done = 0;
        for (int pass = 0; pass < png.passes(); ++pass, done += height) {
            for (int32_t j = 0; j < height; ++j) {
                if (progress) {
                    progress((j + done) / total);
                }
                png.readRow(image.data() + j * rowBytes);
            }
        }
        orvane::imagefile::Metadata ignored;
        png.finish(ignored);
        // Frees the decoder before the converter receives its copy of the pixels. The reference
        // png is dangling from here on, so the loop below may use only the local values.
        _d->decoder.reset();
        for (int32_t i = 0; i < height; ++i) {
            if (progress) {
                progress((i + done) / total);
            }
            uint8_t* row = nullptr;
            const uint64_t bytes = converter->scanlineBuffer(i, row);
            // Copies no more than the smaller of the two row sizes, so neither the converter's
            // buffer nor the collected image is overrun.
            std::memcpy(row, image.data() + i * rowBytes,
                        std::min<std::size_t>(static_cast<std::size_t>(bytes), rowBytes));
            converter->commitScanline();
        }
        return converter->createImageSource();
    } catch (const ImageFileError& e) {
        LUMO_LOGF(ERROR, "Could not read from file: %*") % e.what();
    } catch (const std::bad_alloc&) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR,
                         "Out of memory while loading a PNG image");
    }
    _d->decoder.reset();
    return {};
}

}  // namespace imgio
}  // namespace lumo
