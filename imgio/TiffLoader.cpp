/*
 * Loads a TIFF image into tiles. readHeader must succeed first: it opens the decoder, checks and
 * adjusts the layout, and reads the metadata, all kept in Private; until then the other methods
 * return null. loadImage then picks a reader by tiling, photometric, compression and planar
 * arrangement. The three strip readers feed rows to a scanline converter, which applies the
 * orientation, while readTiles copies each file tile into an image tile of its own. Decoder errors
 * and lack of memory during loading are logged and end in a null image.
 */
#include "imgio/TiffLoader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/debug/Log.h"
#include "imaging/ImageTile.h"
#include "imaging/PixelFormat.h"
#include "imaging/TilingImageSource.h"
#include "imgio/DataKeeper.h"
#include "imgio/FileByteSource.h"
#include "imgio/ImageIOException.h"
#include "imgio/LoaderMetaData.h"
#include "imgio/ScanlineToTileConverter.h"
#include "imgio/Unpremultiply.h"
#include "platform/imagefile/TiffDecoder.h"

namespace lumo {
namespace imgio {
namespace {

using lumo::imaging::RawPixelFormat;
using lumo::util::SharedPtr;
using orvane::imagefile::ImageFileError;
using orvane::imagefile::TiffDecoder;
using orvane::imagefile::TiffLayout;
using Text = ImageMetaData::Text;
using Converter = std::unique_ptr<detail::TilingScanlineInterface>;

// TIFF's numbers.
constexpr uint16_t kPhotometricRgb = 2;
constexpr uint16_t kPhotometricYCbCr = 6;
constexpr uint16_t kCompressionOldJpeg = 6;
constexpr uint16_t kCompressionJpeg = 7;
constexpr uint16_t kAssociatedAlpha = 1;

// Takes the line as an argument so that the log shows the place of the call, not this helper.
void logText(int line, lumo::debug::LogLevel level, const char* text) {
    lumo::debug::log(__FILE__, line, level, text);
}

// Chooses the format from sample format (1 unsigned, 3 float), sample count and depth: three
// 16-bit samples give PfRGB16 for format 1 and PfRGB16F for format 3. Single-channel images map
// only as 8 or 16 unsigned bits. A combination without a mapping throws, so the readers call this
// before they size any buffer.
RawPixelFormat pixelFormatOf(const TiffLayout& l) {
    using namespace lumo::imaging;
    const int samples = l.samplesPerPixel;
    const int bits = l.bitsPerSample;
    if (l.sampleFormat == 1) {
        if (samples == 1 && bits == 8) {
            return PfR8;
        }
        if (samples == 1 && bits == 16) {
            return PfR16;
        }
        if (samples == 3 || samples == 4) {
            const bool alpha = samples == 4;
            if (bits == 8) {
                return alpha ? PfRGBA8 : PfRGB8;
            }
            if (bits == 16) {
                return alpha ? PfRGBA16 : PfRGB16;
            }
            if (bits == 32) {
                return alpha ? PfRGBA32 : PfRGB32;
            }
        }
    } else if (l.sampleFormat == 3 && (samples == 3 || samples == 4)) {
        const bool alpha = samples == 4;
        if (bits == 16) {
            return alpha ? PfRGBA16F : PfRGB16F;
        }
        if (bits == 32) {
            return alpha ? PfRGBA32F : PfRGB32F;
        }
    }
    logText(__LINE__, lumo::debug::DEBUG,
            "No mapping of bits_per_sample/samples_per_pixel to pixelformat");
    throw ImageIOException("Unsupported image format");
}

// Lists the values that already fail in readHeader. Other values that no reader handles pass here
// and get a null image from loadImage.
bool refusedPhotometric(uint16_t photometric) {
    switch (photometric) {
        case 0:
        case 1:
        case 3:
        case 4:
        case 5:
        case 8:
        case 9:
        case 10:
        case 32844:
        case 32845:
            return true;
        default:
            return false;
    }
}

// Counts the blocks needed to cover a length, a partial one included: 1000 pixels in tiles of 256
// give 1255 / 256 = 4. The divisor must not be zero.
uint64_t ceilDiv(uint64_t a, uint64_t b) {
    return (a + b - 1) / b;
}

}  // namespace

struct TiffLoader::Private {
    Private(lumo::filesystem::RandomAccessFile& file, const LoaderLimits& limits)
        : file(file), source(file), limits(limits) {}

    void progressTo(const lumo::util::Function1<void, double>& progress, double done) const {
        if (progress) {
            progress(done);
        }
    }
    // True when the colours are stored multiplied by alpha, which the readers then undo with
    // unpremultiply. It relies on readHeader having set the extra channel's count and kind.
    bool associated() const { return extraCount == 1 && extraKind == kAssociatedAlpha; }

    SharedPtr<lumo::imaging::ImageSource> readContiguousStrips(
        const lumo::util::Function1<void, double>& progress);
    SharedPtr<lumo::imaging::ImageSource> readSeparateStrips(
        const lumo::util::Function1<void, double>& progress);
    SharedPtr<lumo::imaging::ImageSource> readYCbCrStrips(
        const lumo::util::Function1<void, double>& progress);
    SharedPtr<lumo::imaging::ImageSource> readTiles(
        const lumo::util::Function1<void, double>& progress);

    lumo::filesystem::RandomAccessFile& file;
    FileByteSource source;
    LoaderLimits limits;
    // Built on source, so it is declared after it and destroyed before it.
    std::unique_ptr<TiffDecoder> decoder;
    ImageMetaData metaData;
    TiffLayout layout;
    uint16_t orientation = 0;
    uint16_t extraCount = 0;
    uint16_t extraKind = 0;
    // Set as the last step of a successful readHeader; a header that fails halfway leaves it
    // false, and the other methods go on returning null.
    bool headerRead = false;
};

TiffLoader::TiffLoader(lumo::filesystem::RandomAccessFile& file, const LoaderLimits& limits)
    : _d(new Private(file, limits)) {}

TiffLoader::~TiffLoader() = default;

bool TiffLoader::readHeader() {
    // The header is read once: a call after a successful one returns false and changes nothing.
    if (_d->headerRead) {
        return false;
    }
    try {
        _d->decoder.reset(new TiffDecoder(_d->source, _d->limits));
    } catch (const ImageFileError& e) {
        LUMO_LOGF(ERROR, "libtiff error: %*") % e.what();
        logText(__LINE__, lumo::debug::ERROR, "Tiff file could not be opened");
        return false;
    }
    // A reference to the stored layout, so the adjustment of the sample format below also reaches
    // pixelFormatOf and the readers.
    TiffLayout& l = _d->layout;
    l = _d->decoder->layout();
    if (!l.hasHeight) {
        logText(__LINE__, lumo::debug::ERROR, "No image height.");
        return false;
    }
    if (!l.hasWidth) {
        logText(__LINE__, lumo::debug::ERROR, "No image width.");
        return false;
    }
    if (!l.hasPhotometric) {
        logText(__LINE__, lumo::debug::ERROR, "No photometric tag.");
        return false;
    }
    LUMO_LOGF(TRACE,
              "Tiff with Photometric %* , PlanarConfig %*, Compression %*, "
              "SamplesPerPixel %*, BitsPerSample %* ") %
        l.photometric % l.planar % l.compression % l.samplesPerPixel % l.bitsPerSample;
    if (l.compression == kCompressionOldJpeg) {
        logText(__LINE__, lumo::debug::ERROR, "Unsupported Compression Format OJPEG");
        return false;
    }
    // Format 4 is handled as unsigned integers, which leaves only 1 and 3 for the code that
    // follows.
    if (l.sampleFormat == 4) {
        l.sampleFormat = 1;
    }
    if (l.sampleFormat != 1 && l.sampleFormat != 3) {
        LUMO_LOGF(ERROR, "Unsupported Sample Format %*") % l.sampleFormat;
        return false;
    }
    _d->extraCount = static_cast<uint16_t>(l.extraSamples.size());
    if (_d->extraCount == 1) {
        _d->extraKind = l.extraSamples[0];
        // An extra channel of unspecified kind counts as associated alpha when there are at least
        // four samples. With fewer samples the kind stays 0, and loadImage refuses the image.
        if (_d->extraKind == 0 && l.samplesPerPixel >= 4) {
            _d->extraKind = kAssociatedAlpha;
        }
    }
    if (refusedPhotometric(l.photometric)) {
        LUMO_LOGF(ERROR, "Unsupported Photometric %*") % l.photometric;
        return false;
    }
    if (!detail::loadFileMetaData(_d->file, _d->metaData)) {
        return false;
    }
    ImageMetaData& m = _d->metaData;
    // Must be read before tiff:Orientation is set to 1 below; afterwards the file's own value is
    // gone and the strip readers would not turn the image.
    _d->orientation = detail::orientationIndex(m);
    m.setProperty(Text("tiff:ImageWidth"), Text(std::to_string(l.width)));
    m.setProperty(Text("exif:PixelXDimension"), Text(std::to_string(l.width)));
    m.setProperty(Text("tiff:ImageLength"), Text(std::to_string(l.height)));
    m.setProperty(Text("exif:PixelYDimension"), Text(std::to_string(l.height)));
    m.setProperty(Text("tiff:SamplesPerPixel"), Text(std::to_string(l.samplesPerPixel)));
    m.setProperty(Text("tiff:Orientation"), Text("1"));
    _d->headerRead = true;
    return true;
}

lumo::util::SharedPtr<ImageMetaData> TiffLoader::getMetaData() {
    if (!_d->headerRead) {
        return {};
    }
    // Hands out a copy, so changes by the caller do not reach the loader's metadata.
    return lumo::util::SharedPtr<ImageMetaData>(new ImageMetaData(_d->metaData));
}

lumo::icc::ColorProfile::Ptr TiffLoader::getColorProfile() {
    return _d->headerRead ? _d->metaData.colorProfile() : lumo::icc::ColorProfile::Ptr();
}

// Returns null for a layout that no reader supports and for a file that fails to decode; the log
// tells the cases apart.
SharedPtr<lumo::imaging::ImageSource> TiffLoader::loadImage(
    const lumo::util::Function1<void, double>& progress) {
    if (!_d->headerRead || !_d->decoder) {
        return {};
    }
    const TiffLayout& l = _d->layout;
    // At most one extra channel is accepted, and only of kind 1 or 2. Kind 2 is loaded as it
    // stands, since associated() is true for kind 1 alone.
    if (_d->extraCount > 1 || (_d->extraCount == 1 && _d->extraKind != 1 && _d->extraKind != 2)) {
        logText(__LINE__, lumo::debug::DEBUG, "Unsupported extra image channel");
        return {};
    }
    // With JPEG compression the decoder itself can deliver RGB, so such files take the same
    // readers as RGB ones. Other YCbCr data is converted here, and only when stored in strips.
    const bool jpegYCbCr = l.photometric == kPhotometricYCbCr && l.compression == kCompressionJpeg;
    try {
        if (l.tiled) {
            if (!jpegYCbCr && l.photometric != kPhotometricRgb) {
                logText(__LINE__, lumo::debug::DEBUG, "Unsupported tiled TIFF.");
                return {};
            }
            // Switched before readTiles runs, because that asks the decoder for the size of a tile
            // row and then for the pixels, and expects both to be RGB.
            if (jpegYCbCr) {
                _d->decoder->decodeJpegAsRgb();
            }
            return _d->readTiles(progress);
        }
        if (l.photometric == kPhotometricYCbCr && !jpegYCbCr) {
            return _d->readYCbCrStrips(progress);
        }
        if (l.photometric != kPhotometricRgb && !jpegYCbCr) {
            LUMO_FAIL("false");
            logText(__LINE__, lumo::debug::DEBUG,
                    "Unsupported file format: !(PHOTOMETRIC_YCBCR || PHOTOMETRIC_RGB)");
            return {};
        }
        if (jpegYCbCr) {
            _d->decoder->decodeJpegAsRgb();
        }
        // Planar arrangement 1 keeps the samples of a pixel together; 2 stores each sample in
        // strips of its own.
        if (l.planar == 1) {
            return _d->readContiguousStrips(progress);
        }
        if (l.planar == 2) {
            return _d->readSeparateStrips(progress);
        }
        logText(__LINE__, lumo::debug::DEBUG,
                "Unsupported file format: !(PLANARCONFIG_SEPARATE || PLANARCONFIG_CONTIG)");
    } catch (const ImageFileError& e) {
        LUMO_LOGF(ERROR, "libtiff error: %*") % e.what();
    } catch (const std::bad_alloc&) {
        logText(__LINE__, lumo::debug::ERROR, "Out of memory while loading a TIFF image");
    }
    return {};
}

// Decodes interleaved strips and passes them on row by row. Associated alpha is undone before a
// row is committed, because the commit copies the buffer into the tiles.
SharedPtr<lumo::imaging::ImageSource> TiffLoader::Private::readContiguousStrips(
    const lumo::util::Function1<void, double>& progress) {
    const RawPixelFormat format = pixelFormatOf(layout);
    const uint32_t pixelBytes = lumo::imaging::bytesPerPixel(format);
    const Converter converter(detail::createScanlineConverter(
        orientation, lumo::math::Vec2i(layout.width, layout.height), format));
    const std::size_t rowBytes = static_cast<std::size_t>(layout.width) * pixelBytes;
    // Strips of one row decode straight into the converter's row buffer.
    const bool direct = layout.rowsPerStrip == 1;
    // Holds one full strip and is reused for each; it stays empty when rows are decoded directly.
    std::vector<uint8_t> strip(direct ? 0 : layout.rowsPerStrip * rowBytes);
    for (uint32_t first = 0; first < layout.height; first += layout.rowsPerStrip) {
        progressTo(progress, static_cast<double>(first) / layout.height);
        if (direct) {
            uint8_t* row = nullptr;
            converter->scanlineBuffer(static_cast<int32_t>(first), row);
            // The converter's buffer is exactly file width times pixel size, the same as rowBytes,
            // so a one-row strip fills it.
            decoder->readStrip(decoder->stripOf(first, 0), row, rowBytes);
            if (associated()) {
                unpremultiply(row, layout.width, format);
            }
            converter->commitScanline();
            continue;
        }
        // The last strip may be shorter: with 1000 rows in strips of 64, the one starting at row
        // 960 has 40.
        const uint32_t rows = std::min(layout.height - first, layout.rowsPerStrip);
        decoder->readStrip(decoder->stripOf(first, 0), strip.data(), rows * rowBytes);
        // The strip's rows lie back to back without padding, so one call covers rows x width
        // pixels.
        if (associated()) {
            unpremultiply(strip.data(), static_cast<int64_t>(rows) * layout.width, format);
        }
        for (uint32_t i = 0; i < rows; ++i) {
            uint8_t* row = nullptr;
            converter->scanlineBuffer(static_cast<int32_t>(first + i), row);
            std::memcpy(row, strip.data() + i * rowBytes, rowBytes);
            converter->commitScanline();
        }
    }
    return converter->createImageSource();
}

// Decodes the strips of all planes for a group of rows into one buffer, then weaves their samples
// into interleaved pixels.
SharedPtr<lumo::imaging::ImageSource> TiffLoader::Private::readSeparateStrips(
    const lumo::util::Function1<void, double>& progress) {
    const RawPixelFormat format = pixelFormatOf(layout);
    const int planes = layout.samplesPerPixel;
    const std::size_t bytes = layout.bitsPerSample / 8;
    const Converter converter(detail::createScanlineConverter(
        orientation, lumo::math::Vec2i(layout.width, layout.height), format));
    const std::size_t planeRowBytes = bytes * layout.width;
    // Each plane has room for a full strip, so plane k starts at k * slot even when the last strip
    // is shorter.
    const std::size_t slot = layout.rowsPerStrip * planeRowBytes;
    std::vector<uint8_t> buffer(slot * planes);
    for (uint32_t first = 0; first < layout.height; first += layout.rowsPerStrip) {
        progressTo(progress, static_cast<double>(first) / layout.height);
        const uint32_t rows = std::min(layout.height - first, layout.rowsPerStrip);
        for (int k = 0; k < planes; ++k) {
            decoder->readStrip(decoder->stripOf(first, static_cast<uint16_t>(k)),
                               buffer.data() + k * slot, rows * planeRowBytes);
        }
        for (uint32_t i = 0; i < rows; ++i) {
            uint8_t* row = nullptr;
            converter->scanlineBuffer(static_cast<int32_t>(first + i), row);
            for (uint32_t j = 0; j < layout.width; ++j) {
                for (int k = 0; k < planes; ++k) {
                    // For 16-bit RGB 100 pixels wide, the green sample (k = 1) of pixel 5 in row 1
                    // comes from byte 210 of the second slot and goes to byte 32 of the row.
                    std::memcpy(row + (j * planes + k) * bytes,
                                buffer.data() + k * slot + (i * layout.width + j) * bytes, bytes);
                }
            }
            // Possible only now that the row is interleaved: before that, alpha lies in a
            // different plane from the colours.
            if (associated()) {
                unpremultiply(row, layout.width, format);
            }
            converter->commitScanline();
        }
    }
    return converter->createImageSource();
}

// Converts subsampled YCbCr strips to RGB pixel by pixel. Only interleaved data with three 8-bit
// samples is taken; anything else is reported and gives null.
SharedPtr<lumo::imaging::ImageSource> TiffLoader::Private::readYCbCrStrips(
    const lumo::util::Function1<void, double>& progress) {
    const RawPixelFormat format = pixelFormatOf(layout);
    if (layout.planar != 1 || format != lumo::imaging::PfRGB8) {
        LUMO_FAIL("false");
        return {};
    }
    const Converter converter(detail::createScanlineConverter(
        orientation, lumo::math::Vec2i(layout.width, layout.height), format));
    decoder->startYCbCr();
    const uint32_t h = layout.subsamplingX;
    const uint32_t v = layout.subsamplingY;
    // A partial block at the right edge still takes a whole block's bytes.
    const uint64_t blocksPerRow = ceilDiv(layout.width, h);
    // A block stores h x v brightness bytes and then one Cb and one Cr byte shared by all its
    // pixels: 6 bytes for 2 x 2 subsampling.
    const uint64_t blockBytes = h * v + 2;
    // Rounds up to whole blocks in both directions. For 16 rows of 101 pixels at 2 x 2, that is 8
    // x 51 blocks of 6 bytes, 2448 in all.
    std::vector<uint8_t> strip(ceilDiv(layout.rowsPerStrip, v) * blocksPerRow * blockBytes);
    for (uint32_t first = 0; first < layout.height; first += layout.rowsPerStrip) {
        progressTo(progress, static_cast<double>(first) / layout.height);
        const uint32_t rows = std::min(layout.height - first, layout.rowsPerStrip);
        // A short last strip is still requested in whole blocks, so an odd row count at v = 2
        // includes the block row that it only half fills.
        decoder->readStrip(decoder->stripOf(first, 0), strip.data(),
                           ceilDiv(rows, v) * blocksPerRow * blockBytes);
        for (uint32_t i = 0; i < rows; ++i) {
            uint8_t* row = nullptr;
            converter->scanlineBuffer(static_cast<int32_t>(first + i), row);
            for (uint32_t j = 0; j < layout.width; ++j) {
                // Finds the block, then the pixel in it. At 2 x 2 and 101 pixels across, row 3,
                // pixel 5 lies in block 51 + 2 = 53, so base is 318, its brightness byte is 321,
                // and Cb and Cr are 322 and 323.
                const uint64_t base = ((i / v) * blocksPerRow + j / h) * blockBytes;
                decoder->ycbcrToRgb(strip[base + (i % v) * h + (j % h)], strip[base + h * v],
                                    strip[base + h * v + 1], row + j * 3);
            }
            converter->commitScanline();
        }
    }
    return converter->createImageSource();
}

// Keeps the file's own tiling: each file tile is decoded into a shared buffer and its visible part
// is copied to a new image tile. Only interleaved samples are supported.
SharedPtr<lumo::imaging::ImageSource> TiffLoader::Private::readTiles(
    const lumo::util::Function1<void, double>& progress) {
    // Both tile sides are divisors further down, so a zero has to stop here.
    if (layout.tileWidth == 0) {
        logText(__LINE__, lumo::debug::ERROR, "Tile width not set.");
        return {};
    }
    if (layout.tileHeight == 0) {
        logText(__LINE__, lumo::debug::ERROR, "Tile height not set.");
        return {};
    }
    if (layout.planar != 1) {
        logText(__LINE__, lumo::debug::DEBUG, "Planar tiled tif not supported.");
        return {};
    }
    const RawPixelFormat format = pixelFormatOf(layout);
    const uint32_t pixelBytes = lumo::imaging::bytesPerPixel(format);
    const uint64_t tileRowBytes = decoder->tileRowBytes();
    // The copy below takes up to tileWidth pixels from each decoded row; a shorter row would make
    // it run into the next one or past the buffer's end.
    if (tileRowBytes < static_cast<uint64_t>(layout.tileWidth) * pixelBytes) {
        throw ImageFileError(source.name() + ": the TIFF file's tile rows are too short");
    }
    std::vector<uint8_t> buffer(layout.tileHeight * tileRowBytes);
    const uint32_t across = static_cast<uint32_t>(ceilDiv(layout.width, layout.tileWidth));
    const uint32_t down = static_cast<uint32_t>(ceilDiv(layout.height, layout.tileHeight));
    const uint32_t count = decoder->tileCount();
    // The loops number tiles row by row from across and down, which matches the file only when it
    // holds exactly that many.
    LUMO_ASSERT(static_cast<uint64_t>(across) * down == count);
    lumo::container::Array2D<SharedPtr<const lumo::imaging::ImageTile>> tiles(across, down);
    for (uint32_t J = 0; J < down; ++J) {
        for (uint32_t i = 0; i < across; ++i) {
            const uint32_t index = J * across + i;
            progressTo(progress, static_cast<double>(index) / count);
            // Decodes the full tile, padding included, over the previous one.
            decoder->readTile(index, buffer.data(), buffer.size());
            // Cuts the padding off edge tiles: in an image 1000 wide with tiles of 256, column 3
            // keeps min(256, 1000 - 768) = 232 pixels.
            const int32_t width = static_cast<int32_t>(
                std::min(layout.tileWidth, layout.width - i * layout.tileWidth));
            const int32_t height = static_cast<int32_t>(
                std::min(layout.tileHeight, layout.height - J * layout.tileHeight));
            const auto tile = lumo::imaging::ImageTile::create(
                lumo::math::Vec2i(width, height), format, lumo::imaging::DrawParameters());
            // The keeper holds just this tile, hence index 0 in rowPointer.
            const auto keeper = makeDataKeeper({tile}, format);
            for (int32_t y = 0; y < height; ++y) {
                uint8_t* to = keeper->rowPointer(0, y);
                // Steps by the decoder's row length but copies only the visible width, as the rows
                // of source and destination may differ in length.
                std::memcpy(to, buffer.data() + y * tileRowBytes,
                            static_cast<std::size_t>(width) * pixelBytes);
                if (associated()) {
                    unpremultiply(to, width, format);
                }
            }
            // Indexed by column first, then row.
            tiles(i, J) = tile;
        }
    }
    // Takes the nominal tile size, not the reduced size of edge tiles.
    const auto result = lumo::imaging::TilingImageSource::create(
        lumo::math::Vec2i(layout.width, layout.height),
        lumo::math::Vec2i(layout.tileWidth, layout.tileHeight), tiles, format);
    if (!result) {
        // Caught in loadImage, which logs it and returns null.
        throw ImageFileError(source.name() + ": the TIFF file's tiles do not form its image");
    }
    return result;
}

}  // namespace imgio
}  // namespace lumo
