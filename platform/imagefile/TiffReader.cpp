/*
 * Turns the layout of a TIFF file into an ImageFile description and decodes its pixels band by
 * band, a band being one row of tiles or one strip's height. The constructor checks the layout and
 * sizes the scratch block; readBand then fills interleaved rows supplied by the caller, through
 * placeBlock where tiles or separate planes need rearranging. Each band ends in
 * convertTiffEncoding, which brings inverted grey and signed Lab to the form the image uses.
 */
#include "platform/imagefile/TiffReader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/TiffExif.h"
#include "platform/imagefile/TiffIo.h"

namespace orvane::imagefile {
namespace {

// Copies one decoded strip or tile (`columns` x `rows` at column x0 of the band at `band`; one
// plane or all) into the band's interleaved rows.
void placeBlock(const ImageFile& image, std::uint8_t* band, std::uint32_t bandHeight,
                const std::uint8_t* block, std::uint32_t x0, std::uint32_t columns,
                std::uint32_t rows, int plane, std::size_t blockRowBytes) {
    const int bytes = image.bitsPerSample / 8;
    const int channels = image.channels();
    // A tile may reach past the right edge: in an image 300 wide, the tile at column 256 gives
    // only 44 columns. The rest is padding, and copying it would run into the next row.
    const std::uint32_t width = std::min<std::uint32_t>(columns, image.width - x0);
    // Tiles of the last band may likewise reach below the image.
    const std::uint32_t height = std::min(rows, bandHeight);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* from = block + y * blockRowBytes;
        std::uint8_t* to =
            band + y * image.rowBytes() + static_cast<std::size_t>(x0) * channels * bytes;
        // A negative plane means that the block holds all channels interleaved, so each row is
        // copied in one piece.
        if (plane < 0) {
            std::memcpy(to, from, static_cast<std::size_t>(width) * channels * bytes);
            continue;
        }
        // A single plane is spread out at pixel distance: plane 2 of 8-bit RGB goes to bytes 2, 5,
        // 8 and so on of the row.
        to += plane * bytes;
        for (std::uint32_t x = 0; x < width; ++x, from += bytes, to += channels * bytes) {
            std::memcpy(to, from, bytes);
        }
    }
}

// The most bytes one byte of a strip or tile can decode to, by compression; 0 where no bound
// is known.
std::uint64_t largestRatio(std::uint16_t compression) {
    switch (compression) {
        case COMPRESSION_NONE:
            return 1;
        case COMPRESSION_PACKBITS:
            return 64;  // two bytes repeat one up to 128 times
        case COMPRESSION_ADOBE_DEFLATE:
        case COMPRESSION_DEFLATE:
            return 1032;
        default:
            return 0;
    }
}

}  // namespace

// Settles mode, channels and band size and throws for what is not supported, but decodes no
// pixels; image.samples is not filled here.
TiffReader::TiffReader(const ByteSource& file) : _decoder(file) {
    const std::string& path = file.name();
    const TiffLayout& layout = _decoder.layout();
    ImageFile& image = _image;
    image.type = FileType::Tiff;
    const std::uint32_t width = layout.width, height = layout.height;
    const std::uint16_t bits = layout.bitsPerSample, samples = layout.samplesPerPixel;
    const std::uint16_t photometric = layout.photometric;
    image.tiff.compression = layout.compression;
    image.tiff.predictor = layout.predictor;
    if (!layout.hasPhotometric) {
        throw ImageFileError(path + ": the TIFF file has no photometric interpretation");
    }
    if (bits != 8 && bits != 16) {
        throw ImageFileError(path + ": TIFF samples of " + std::to_string(bits) +
                             " bits are not supported (8 or 16)");
    }
    if (layout.sampleFormat != SAMPLEFORMAT_UINT) {
        throw ImageFileError(path + ": only unsigned integer TIFF samples are supported");
    }
    image.bitsPerSample = bits;
    switch (photometric) {
        case PHOTOMETRIC_MINISWHITE:
            // Remembered apart from the mode, since the samples are inverted after decoding and a
            // writer needs it to restore the encoding.
            image.tiff.minIsWhite = true;
            [[fallthrough]];
        case PHOTOMETRIC_MINISBLACK:
            image.mode = ColorMode::Grey;
            image.colorChannels = 1;
            break;
        case PHOTOMETRIC_RGB:
            image.mode = ColorMode::RGB;
            image.colorChannels = 3;
            break;
        case PHOTOMETRIC_YCBCR:
            if (image.tiff.compression != COMPRESSION_JPEG) {
                throw ImageFileError(path + ": uncompressed YCbCr TIFF is not supported");
            }
            // The decoder delivers RGB from here on, so the rest of the code handles the image as
            // any other RGB one.
            _decoder.decodeJpegAsRgb();
            image.mode = ColorMode::RGB;
            image.colorChannels = 3;
            break;
        case PHOTOMETRIC_SEPARATED:
            if (layout.inkSet != INKSET_CMYK || samples < 4) {
                throw ImageFileError(path + ": only CMYK separations are supported");
            }
            image.mode = ColorMode::CMYK;
            image.colorChannels = 4;
            break;
        case PHOTOMETRIC_CIELAB:
            image.tiff.cieLab = true;
            [[fallthrough]];
        case PHOTOMETRIC_ICCLAB:
            image.mode = ColorMode::Lab;
            image.colorChannels = 3;
            break;
        default:
            throw ImageFileError(path + ": TIFF photometric interpretation " +
                                 std::to_string(photometric) + " is not supported");
    }
    // At most one sample beyond the colours is accepted, and it is taken as alpha: RGB may have 3
    // or 4 samples, CMYK 4 or 5.
    if (samples < image.colorChannels || samples > image.colorChannels + 1) {
        throw ImageFileError(path + ": " + std::to_string(samples) +
                             " samples per pixel do not fit the colour mode");
    }
    image.alpha = samples == image.colorChannels + 1;
    if (image.alpha && layout.extraSamples.size() == 1) {
        image.tiff.alphaKind = layout.extraSamples[0];
    }
    // The size checks come before the scratch block is allocated, as its size follows from the
    // file's own figures.
    checkImageSize(path, width, height, samples, bits);
    // A ratio of 0 skips this check, since the file's length then says nothing about how many
    // pixels it can hold.
    if (const std::uint64_t ratio = largestRatio(layout.compression)) {
        checkFileHoldsImage(path, FileType::Tiff, width, height,
                            std::uint64_t(width) * height * samples * (bits / 8u), file.size(),
                            ratio);
    }
    image.width = static_cast<std::int32_t>(width);
    image.height = static_cast<std::int32_t>(height);
    // With a single sample, separate planes and interleaved pixels are the same, so the simpler
    // path is taken.
    _separate = layout.planar == PLANARCONFIG_SEPARATE && samples > 1;

    const int samplesPerBlockPixel = _separate ? 1 : image.channels();
    const int bytes = bits / 8;
    if (layout.tiled) {
        if (layout.tileWidth == 0 || layout.tileHeight == 0) {
            damaged(path);
        }
        const std::size_t blockRowBytes = _decoder.tileRowBytes();
        // placeBlock reads up to tileWidth pixels from each tile row, so a shorter decoded row
        // would have it read beyond that row.
        if (blockRowBytes <
            static_cast<std::size_t>(layout.tileWidth) * samplesPerBlockPixel * bytes) {
            damaged(path);
        }
        _bandRows = static_cast<std::int32_t>(layout.tileHeight);
        _block.resize(blockRowBytes * layout.tileHeight);
    } else {
        _bandRows = static_cast<std::int32_t>(layout.rowsPerStrip);
        // Interleaved strips are decoded straight into the caller's rows and need no scratch
        // block.
        if (_separate) {
            _block.resize(static_cast<std::size_t>(width) * bytes * layout.rowsPerStrip);
        }
    }
}

std::int32_t TiffReader::bandCount() const {
    // Rounded up, so that a partial last band counts: 1000 rows in bands of 128 make 8. The sum is
    // made in 64 bits because bandRows may be near the 32-bit limit.
    return static_cast<std::int32_t>((std::int64_t(_image.height) + _bandRows - 1) / _bandRows);
}

// `to` must have room for the band's rows at rowBytes each. The scratch block belongs to the
// reader, so bands decoded at the same time need a reader each.
void TiffReader::readBand(std::int32_t band, std::uint8_t* to) {
    const TiffLayout& layout = _decoder.layout();
    const int planes = _separate ? _image.channels() : 1;
    const auto y = static_cast<std::uint32_t>(band) * static_cast<std::uint32_t>(_bandRows);
    // The last band may be shorter: band 7 of 1000 rows in bands of 128 starts at row 896 and has
    // 104.
    const std::uint32_t rows =
        std::min<std::uint32_t>(_bandRows, static_cast<std::uint32_t>(_image.height) - y);
    if (layout.tiled) {
        const std::size_t blockRowBytes = _decoder.tileRowBytes();
        for (int plane = 0; plane < planes; ++plane) {
            for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(_image.width);
                 x += layout.tileWidth) {
                // Tiles are decoded at full size even at the edges; placeBlock then drops what
                // lies outside the image.
                _decoder.readTile(_decoder.tileOf(x, y, static_cast<std::uint16_t>(plane)),
                                  _block.data(), _block.size());
                placeBlock(_image, to, rows, _block.data(), x, layout.tileWidth, layout.tileHeight,
                           _separate ? plane : -1, blockRowBytes);
            }
        }
    } else if (_separate) {
        const std::size_t planeRowBytes = static_cast<std::size_t>(_image.width) *
                                          static_cast<std::size_t>(_image.bitsPerSample / 8);
        for (int plane = 0; plane < planes; ++plane) {
            // Only the bytes of the rows that exist are asked for, which matters for a short last
            // strip.
            _decoder.readStrip(_decoder.stripOf(y, static_cast<std::uint16_t>(plane)),
                               _block.data(), planeRowBytes * rows);
            placeBlock(_image, to, rows, _block.data(), 0, _image.width, rows, plane,
                       planeRowBytes);
        }
    } else {
        // Interleaved strips are the image's own rows: decoded in place.
        _decoder.readStrip(_decoder.stripOf(y, 0), to, _image.rowBytes() * rows);
    }
    // Comes after all planes are in place, because the conversion steps over whole interleaved
    // pixels.
    convertTiffEncoding(_image, to, rows);
}

void TiffReader::readMetadata(Metadata& metadata, const ByteSource& source) const {
    _decoder.readMetadata(metadata);
    // EXIF is read from the source directly, apart from the decoder, and is empty when the file
    // has none.
    metadata.exif = readTiffExif(source);
}

// Each conversion is its own inverse, so the same call serves after reading and before writing. It
// works in place on interleaved rows and leaves other encodings as they are.
void convertTiffEncoding(const ImageFile& image, std::uint8_t* data, std::int64_t rows) {
    const bool minIsWhite = image.tiff.minIsWhite && image.mode == ColorMode::Grey;
    const bool cieLab = image.tiff.cieLab && image.mode == ColorMode::Lab;
    if (!minIsWhite && !cieLab) {
        return;
    }
    const int channels = image.channels();
    const std::size_t pixels = static_cast<std::size_t>(image.width) * rows;
    if (image.bitsPerSample == 8) {
        std::uint8_t* p = data;
        for (std::size_t i = 0; i < pixels; ++i, p += channels) {
            if (minIsWhite) {
                // Only the grey sample is inverted, 0 becoming 255; an alpha sample after it keeps
                // its value.
                p[0] = static_cast<std::uint8_t>(255 - p[0]);
            } else {  // two's complement a and b to offset form and back
                // Flipping the top bit shifts the range by 128: -128, stored as 0x80, becomes 0,
                // and 0 becomes 128. Lightness in p[0] is unsigned in both forms and stays.
                p[1] ^= 0x80;
                p[2] ^= 0x80;
            }
        }
    } else {
        auto* p = reinterpret_cast<std::uint16_t*>(data);
        for (std::size_t i = 0; i < pixels; ++i, p += channels) {
            if (minIsWhite) {
                p[0] = static_cast<std::uint16_t>(65535 - p[0]);
            } else {
                // The same shift for 16 bits, by 32768.
                p[1] ^= 0x8000;
                p[2] ^= 0x8000;
            }
        }
    }
}

}  // namespace orvane::imagefile
