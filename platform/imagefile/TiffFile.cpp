#include <tiffio.h>

#include <cstring>
#include <memory>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/TiffDecoder.h"
#include "platform/imagefile/TiffExif.h"
#include "platform/imagefile/TiffIo.h"

namespace orvane::imagefile {
namespace {

// Copies one decoded strip or tile (`columns` x `rows` at x0, y0; one plane or all) into the
// interleaved image.
void placeBlock(ImageFile& image, const std::uint8_t* block, std::uint32_t x0, std::uint32_t y0,
                std::uint32_t columns, std::uint32_t rows, int plane, std::size_t blockRowBytes) {
    const int bytes = image.bitsPerSample / 8;
    const int channels = image.channels();
    const std::uint32_t width = std::min<std::uint32_t>(columns, image.width - x0);
    const std::uint32_t height = std::min<std::uint32_t>(rows, image.height - y0);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* from = block + y * blockRowBytes;
        std::uint8_t* to = image.samples.data() + (y0 + y) * image.rowBytes() +
                           static_cast<std::size_t>(x0) * channels * bytes;
        if (plane < 0) {
            std::memcpy(to, from, static_cast<std::size_t>(width) * channels * bytes);
            continue;
        }
        to += plane * bytes;
        for (std::uint32_t x = 0; x < width; ++x, from += bytes, to += channels * bytes) {
            std::memcpy(to, from, bytes);
        }
    }
}

void readPixels(TiffDecoder& decoder, ImageFile& image, bool separate, const std::string& path) {
    const TiffLayout& layout = decoder.layout();
    const int planes = separate ? image.channels() : 1;
    const int samplesPerBlockPixel = separate ? 1 : image.channels();
    const int bytes = image.bitsPerSample / 8;
    if (layout.tiled) {
        const std::uint32_t tileWidth = layout.tileWidth, tileHeight = layout.tileHeight;
        if (tileWidth == 0 || tileHeight == 0) {
            damaged(path);
        }
        const std::size_t rowBytes =
            static_cast<std::size_t>(tileWidth) * samplesPerBlockPixel * bytes;
        const std::size_t blockRowBytes = decoder.tileRowBytes();
        if (blockRowBytes < rowBytes) {
            damaged(path);
        }
        std::vector<std::uint8_t> block(blockRowBytes * tileHeight);
        for (int plane = 0; plane < planes; ++plane) {
            for (std::uint32_t y = 0; y < static_cast<std::uint32_t>(image.height);
                 y += tileHeight) {
                for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(image.width);
                     x += tileWidth) {
                    decoder.readTile(decoder.tileOf(x, y, static_cast<std::uint16_t>(plane)),
                                     block.data(), block.size());
                    placeBlock(image, block.data(), x, y, tileWidth, tileHeight,
                               separate ? plane : -1, blockRowBytes);
                }
            }
        }
        return;
    }
    const std::uint32_t rowsPerStrip = layout.rowsPerStrip;
    const std::size_t rowBytes =
        static_cast<std::size_t>(image.width) * samplesPerBlockPixel * bytes;
    std::vector<std::uint8_t> block(separate ? rowBytes * rowsPerStrip : 0);
    for (int plane = 0; plane < planes; ++plane) {
        for (std::uint32_t y = 0; y < static_cast<std::uint32_t>(image.height); y += rowsPerStrip) {
            const std::uint32_t rows = std::min(rowsPerStrip, image.height - y);
            // Interleaved strips are the image's own rows: decode them in place.
            std::uint8_t* to = separate ? block.data() : image.samples.data() + y * rowBytes;
            decoder.readStrip(decoder.stripOf(y, static_cast<std::uint16_t>(plane)), to,
                              rowBytes * rows);
            if (separate) {
                placeBlock(image, block.data(), 0, y, image.width, rows, plane, rowBytes);
            }
        }
    }
}

// CIELab keeps a and b as two's complement; flipping the top bit converts to and from offset form.
void flipLabSign(ImageFile& image) {
    const int channels = image.channels();
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    if (image.bitsPerSample == 8) {
        std::uint8_t* p = image.samples.data();
        for (std::size_t i = 0; i < pixels; ++i, p += channels) {
            p[1] ^= 0x80;
            p[2] ^= 0x80;
        }
    } else {
        auto* p = reinterpret_cast<std::uint16_t*>(image.samples.data());
        for (std::size_t i = 0; i < pixels; ++i, p += channels) {
            p[1] ^= 0x8000;
            p[2] ^= 0x8000;
        }
    }
}

void invertGrey(ImageFile& image) {
    const int channels = image.channels();
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    if (image.bitsPerSample == 8) {
        for (std::size_t i = 0; i < pixels; ++i) {
            image.samples[i * channels] =
                static_cast<std::uint8_t>(255 - image.samples[i * channels]);
        }
    } else {
        auto* p = reinterpret_cast<std::uint16_t*>(image.samples.data());
        for (std::size_t i = 0; i < pixels; ++i) {
            p[i * channels] = static_cast<std::uint16_t>(65535 - p[i * channels]);
        }
    }
}

}  // namespace

ImageFile readTiff(const ByteSource& file) {
    const std::string& path = file.name();
    TiffDecoder decoder(file);
    const TiffLayout& layout = decoder.layout();
    ImageFile image;
    image.type = FileType::Tiff;
    const std::uint32_t width = layout.width, height = layout.height;
    const std::uint16_t bits = layout.bitsPerSample, samples = layout.samplesPerPixel;
    const std::uint16_t photometric = layout.photometric, planar = layout.planar;
    const std::uint16_t format = layout.sampleFormat, inkSet = layout.inkSet;
    image.tiff.compression = layout.compression;
    image.tiff.predictor = layout.predictor;
    if (!layout.hasPhotometric) {
        throw ImageFileError(path + ": the TIFF file has no photometric interpretation");
    }
    if (bits != 8 && bits != 16) {
        throw ImageFileError(path + ": TIFF samples of " + std::to_string(bits) +
                             " bits are not supported (8 or 16)");
    }
    if (format != SAMPLEFORMAT_UINT) {
        throw ImageFileError(path + ": only unsigned integer TIFF samples are supported");
    }
    image.bitsPerSample = bits;
    switch (photometric) {
        case PHOTOMETRIC_MINISWHITE:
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
            decoder.decodeJpegAsRgb();
            image.mode = ColorMode::RGB;
            image.colorChannels = 3;
            break;
        case PHOTOMETRIC_SEPARATED:
            if (inkSet != INKSET_CMYK || samples < 4) {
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
    if (samples < image.colorChannels || samples > image.colorChannels + 1) {
        throw ImageFileError(path + ": " + std::to_string(samples) +
                             " samples per pixel do not fit the colour mode");
    }
    image.alpha = samples == image.colorChannels + 1;
    if (image.alpha && layout.extraSamples.size() == 1) {
        image.tiff.alphaKind = layout.extraSamples[0];
    }
    checkImageSize(path, width, height, samples, bits);
    image.width = static_cast<std::int32_t>(width);
    image.height = static_cast<std::int32_t>(height);
    allocateSamples(image, path);
    readPixels(decoder, image, planar == PLANARCONFIG_SEPARATE && samples > 1, path);
    if (image.tiff.minIsWhite) {
        invertGrey(image);
    }
    if (image.tiff.cieLab) {
        flipLabSign(image);
    }

    decoder.readMetadata(image.metadata);
    image.metadata.exif = readTiffExif(file);
    return image;
}

void writeTiff(const ImageFile& source, ByteSink& output) {
    // Normalised samples go back to the file's own encoding, on a copy only when they differ.
    const bool minIsWhite = source.tiff.minIsWhite && source.mode == ColorMode::Grey;
    const bool cieLab = source.tiff.cieLab && source.mode == ColorMode::Lab;
    ImageFile encoded;
    if (minIsWhite || cieLab) {
        encoded = source;
        if (minIsWhite) {
            invertGrey(encoded);
        }
        if (cieLab) {
            flipLabSign(encoded);
        }
    }
    const ImageFile& image = minIsWhite || cieLab ? encoded : source;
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
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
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
    for (std::int32_t y = 0; y < image.height; ++y) {
        if (TIFFWriteScanline(
                t, const_cast<std::uint8_t*>(image.samples.data()) + y * image.rowBytes(), y, 0) <
            0) {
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
