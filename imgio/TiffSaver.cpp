/*
 * Settles the whole layout of a TIFF before any output is opened, then sends the pixels down one
 * of two paths. In strip mode an ImageSaver is given a writer that pulls rows one at a time,
 * premultiplies them where needed and passes them to the encoder; in tile mode writeTiffTiles
 * drives the same encoder. The encoder writes into the file of a SaveTarget, which is committed
 * only after the encoder has been finished and destroyed. A failure in between leaves by an
 * exception, so the commit is not reached.
 */
#include "imgio/TiffSaver.h"

#include <optional>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "imgio/ImageIOException.h"
#include "imgio/ImageSaver.h"
#include "imgio/ImageSaverInterface.h"
#include "imgio/SaveFormats.h"
#include "imgio/SaveTarget.h"
#include "imgio/TiffTileWriter.h"
#include "platform/imagefile/TiffEncoder.h"

namespace lumo {
namespace imgio {
namespace {

using lumo::imaging::RawPixelFormat;
using orvane::imagefile::FileError;
using orvane::imagefile::TiffEncoder;
using orvane::imagefile::TiffEncoding;

// TIFF's numbers.
constexpr uint16_t kCompressionNone = 1;
constexpr uint16_t kCompressionLzw = 5;
constexpr uint16_t kCompressionDeflate = 8;
constexpr uint16_t kAssociatedAlpha = 1;
constexpr uint16_t kUnassociatedAlpha = 2;
// Not a TIFF number like the ones above: this is the alphaMode argument that means straight alpha,
// and every other value selects associated alpha.
constexpr int kStraightAlpha = 1;
constexpr int kTileAlignment = 16;

// Each metadata property is paired with the number of the TIFF tag that receives its text.
const std::pair<const char*, uint32_t> kTextTags[] = {{"tiff:Make", 271},
                                                      {"tiff:Model", 272},
                                                      {"tiff:Software", 305},
                                                      {"tiff:Artist", 315},
                                                      {"tiff:ImageDescription", 270},
                                                      {"tiff:Copyright", 33432}};

// Associated alpha: each colour scaled by alpha, integers truncated.
template <typename T>
void premultiply(const T* from, T* to, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, from += 4, to += 4) {
        const T a = from[3];
        for (int c = 0; c < 3; ++c) {
            if constexpr (std::is_floating_point_v<T>) {
                to[c] = from[c] * a;
            } else {
                // The product is formed in 32 bits, where even 65535 x 65535 = 4294836225 fits.
                // For 8-bit samples, colour 200 at alpha 128 gives 25600 / 255 = 100.
                constexpr uint32_t kMax = std::numeric_limits<T>::max();
                to[c] = static_cast<T>(uint32_t(a) * uint32_t(from[c]) / kMax);
            }
        }
        to[3] = a;
    }
}

// The strip writer: one image row per strip, premultiplied when the file keeps associated
// alpha.
class TiffImageSaver : public ImageSaverInterface {
public:
    TiffImageSaver(TiffEncoder& encoder, RawPixelFormat format, int alphaMode)
        : _encoder(encoder), _format(format), _alphaMode(alphaMode) {}

    // Takes exactly as many rows as the encoding is high. The row number doubles as the strip
    // number, so rows have to arrive from the top down.
    void write(ExportDataInterface& rows) override {
        const TiffEncoding& e = _encoder.encoding();
        const bool premultiplied = hasAlpha(_format) && _alphaMode != kStraightAlpha;
        // One row of scratch space, reused for each strip. It stays empty when no premultiplying
        // is needed, and the source's row then goes to the encoder uncopied.
        std::vector<uint8_t> buffer(premultiplied ? _encoder.rowBytes() : 0);
        for (uint32_t y = 0; y < e.height; ++y) {
            const void* row = nextRow(rows, premultiplied ? buffer.data() : nullptr, e.width);
            if (!row) {
                throw ImageIOException("Tiff write failed");
            }
            try {
                _encoder.writeStrip(y, row);
            } catch (const FileError& error) {
                LUMO_LOGF(ERROR, "Tiff write failed: %*") % error.what();
                throw ImageIOException("Tiff write failed");
            }
        }
    }

private:
    // The next row, premultiplied into `to` when it is given; null when none came.
    const void* nextRow(ExportDataInterface& rows, uint8_t* to, size_t width) {
        // The sample type is tested before the depth, so float rows never reach the integer
        // getters; what is neither float nor 16 bits is read as 8 bits.
        if (RAW_PF_EXTRACT_TYPE(_format) == RAW_PF_FLOAT) {
            return take<float>(&ExportDataInterface::nextRowFloat, rows, to, width);
        }
        if (RAW_PF_EXTRACT_BITS(_format) == 16) {
            return take<uint16_t>(&ExportDataInterface::nextRow16, rows, to, width);
        }
        return take<uint8_t>(&ExportDataInterface::nextRow8, rows, to, width);
    }

    // The getter reports through its reference argument, so a pointer still null after the call
    // means that no row came. Premultiplying reads four samples per pixel, which is why `to` is
    // passed only for formats with alpha.
    template <typename T>
    const void* take(void (ExportDataInterface::*getter)(T*&), ExportDataInterface& rows,
                     uint8_t* to, size_t width) {
        T* row = nullptr;
        (rows.*getter)(row);
        if (!row || !to) {
            return row;
        }
        premultiply(row, reinterpret_cast<T*>(to), width);
        return to;
    }

    // Borrowed: the encoder has to outlive this writer.
    TiffEncoder& _encoder;
    RawPixelFormat _format;
    int _alphaMode;
};

}  // namespace

TiffSaver::TiffSaver(const lumo::util::SharedPtr<lumo::imaging::Image>& image,
                     const lumo::icc::ColorProfile::Ptr& colorProfile,
                     const lumo::util::SharedPtr<ImageMetaData>& metaData, int compression,
                     int tiled, int alphaMode)
    : _compression(compression),
      _tiled(tiled),
      _alphaMode(alphaMode),
      _image(image),
      _colorProfile(colorProfile),
      _metaData(metaData) {}

int TiffSaver::save(const Text& url, RawPixelFormat format,
                    const lumo::util::Function1<void, double>& progress) {
    // The format and tile checks all come before the target is opened, so a refused save opens no
    // output.
    if (!isSaveFormat(format)) {
        throw ImageIOException("TIFF files are not saved from pixels of format " +
                               std::to_string(uint32_t(format)));
    }
    _format = format;
    TiffEncoding encoding;
    const lumo::imaging::Vec2i size = _image->size();
    encoding.width = uint32_t(size.x);
    encoding.height = uint32_t(size.y);
    encoding.bitsPerSample = RAW_PF_EXTRACT_BITS(format);
    encoding.samplesPerPixel = uint16_t(RAW_PF_EXTRACT_NUM_CHANNELS(format));
    encoding.floatSamples = RAW_PF_EXTRACT_TYPE(format) == RAW_PF_FLOAT;
    encoding.compression = _compression == 2   ? kCompressionDeflate
                           : _compression == 1 ? kCompressionLzw
                                               : kCompressionNone;
    if (hasAlpha(format)) {
        // The tag has to agree with what the strip writer does to the pixels: both compare the
        // mode with kStraightAlpha.
        encoding.extraSample = _alphaMode == kStraightAlpha ? kUnassociatedAlpha : kAssociatedAlpha;
    }
    if (_metaData) {
        for (const auto& tag : kTextTags) {
            Text value;
            if (_metaData->getProperty(Text(std::string(tag.first)), value)) {
                encoding.texts.emplace_back(tag.second, value.c_str());
            }
        }
    }
    if (_colorProfile) {
        encoding.icc = _colorProfile->data();
    }
    if (_tiled) {
        const lumo::imaging::Vec2i tile = _image->source()->tileLayout().tileSize;
        // TIFF requires tile sides that are multiples of 16: 256 passes, while 100 leaves a
        // remainder of 4 and is refused.
        if (tile.x % kTileAlignment != 0 || tile.y % kTileAlignment != 0) {
            LUMO_FAIL("tile_size.x % 16 == 0 && tile_size.y % 16 == 0");
            LUMO_LOGF(ERROR, "TileSize does not match tif requirements");
            throw ImageIOException("TileSize does not match tif requirements");
        }
        // The tile path copies pixels as they are and has no premultiplying step, so it cannot
        // deliver the associated alpha that the encoding would declare.
        if (hasAlpha(format) && _alphaMode != kStraightAlpha) {
            LUMO_LOGF(ERROR,
                      "Saving tiled tiffs with premultiplied alpha channel is not supported.");
            throw ImageIOException(
                "Saving tiled tiffs with premultiplied alpha channel is not supported.");
        }
        encoding.tileWidth = uint32_t(tile.x);
        encoding.tileHeight = uint32_t(tile.y);
    }

    std::optional<SaveTarget> target;
    try {
        // Failing to create the file is the one failure reported by the return value; the others
        // leave as exceptions.
        target.emplace(url, _metaData);
    } catch (const orvane::imagefile::FileError& e) {
        LUMO_LOGF(ERROR, "Could not open file: %*") % e.what();
        LUMO_LOGF(ERROR, "Tiff handler could not be initialized");
        return -1;
    }
    {
        // The inner scope destroys the encoder before the commit below, as it works on the
        // target's file. The optional lets its construction have a try block of its own while the
        // object lives on.
        std::optional<TiffEncoder> encoder;
        try {
            encoder.emplace(target->file(), encoding);
        } catch (const FileError& e) {
            LUMO_LOGF(ERROR, "Tiff file could not be opened: %*") % e.what();
            throw ImageIOException(e.what());
        }
        if (_tiled) {
            // Finishes the encoder itself, so only the strip branch below calls finish().
            writeTiffTiles(_image, format, *encoder, progress);
        } else {
            ImageSaver saver(_image);
            if (progress) {
                saver.progress.connect(progress);
            }
            TiffImageSaver writer(*encoder, format, _alphaMode);
            saver.save(url, format, writer);
            try {
                encoder->finish();
            } catch (const FileError& e) {
                throw ImageIOException(e.what());
            }
        }
    }
    if (_metaData) {
        // The committed metadata is a separate object carrying the saved image's dimensions, so
        // the caller's metadata keeps its own values.
        const ImageMetaData saved = withSavedValues(
            *_metaData, {{"exif:PixelXDimension", size.x}, {"exif:PixelYDimension", size.y}});
        target->commit(&saved);
    } else {
        target->commit(nullptr);
    }
    return 0;
}

}  // namespace imgio
}  // namespace lumo
