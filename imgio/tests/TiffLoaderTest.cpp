// The TIFF loader against a plain reference over the layouts a TIFF can store (strips of
// several heights, separate planes, tiles, YCbCr, float, associated alpha), written by the
// test with libtiff; and over refused, truncated, damaged and oversized files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/RawImageStorage.h"
#include "imgio/ImageIOException.h"
#include "imgio/TiffLoader.h"
#include "imgio/tests/LogLines.h"
#include "imgio/tests/MemoryFile.h"
#include "imgio/tests/TilePixels.h"
#include "platform/testing/TestFolder.h"

namespace lumo::imgio {
namespace tiff_loader_test {

using Bytes = std::vector<unsigned char>;
using lumo::imaging::RawPixelFormat;

// One layout to write and the format its tiles must load in. The name becomes part of the gtest
// test name in the parameterized suite, so there it must be unique and made of letters, digits and
// underscores.
struct TiffCase {
    const char* name;
    int samples;
    int bits;
    int sampleFormat;             // 1 unsigned, 3 float
    int planar;                   // 1 contiguous, 2 separate
    uint32_t rowsPerStrip;        // 0 for tiles
    std::vector<uint16_t> extra;  // ExtraSamples values
    RawPixelFormat format;
};

// Neither side is a multiple of 16, so the tiled layouts need 3 x 2 tiles, the last column 5
// pixels wide and the last row 5 high.
constexpr int kWidth = 37;
constexpr int kHeight = 21;

// The stored sample, as bytes of its own width.
uint32_t sampleValue(int x, int y, int c, int bits) {
    // The product wraps modulo 2^32 by the rules of unsigned arithmetic, and narrower samples take
    // its top bits. For x = 1, y = 0, c = 0 the product is 4133701011, which gives 246 at 8 bits.
    const uint32_t v = static_cast<uint32_t>(x * 131 + y * 17 + c * 59) * 2654435761u;
    return bits == 32 ? v : v >> (32 - bits);
}

// Writes bits / 8 bytes in the machine's byte order. Both the encoder and the check of the loaded
// tiles call it, so the two sides can be compared byte for byte. Copying with memcpy lets the
// target stand at an unaligned address.
void putSample(unsigned char* to, const TiffCase& k, int x, int y, int c) {
    if (k.sampleFormat == 3 && k.bits == 32) {
        // Dividing a 16-bit value by 65535 keeps the float between 0 and 1, so no NaN or infinity
        // enters the file.
        const float f = static_cast<float>(sampleValue(x, y, c, 16)) / 65535.0f;
        std::memcpy(to, &f, 4);
    } else if (k.bits == 8) {
        *to = static_cast<unsigned char>(sampleValue(x, y, c, 8));
    } else if (k.bits == 16) {
        const uint16_t v = static_cast<uint16_t>(sampleValue(x, y, c, 16));
        std::memcpy(to, &v, 2);
    } else {
        const uint32_t v = sampleValue(x, y, c, 32);
        std::memcpy(to, &v, 4);
    }
}

// Writes a TIFF with libtiff into a folder of the test's own and returns its bytes.
Bytes writeTiff(const std::function<void(TIFF*)>& fill) {
    const orvane_testing::TestFolder folder("imgio-tiff");
    const std::string path = folder.file("image.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(tiff, nullptr);
    fill(tiff);
    // Closing must come before the file is read back: libtiff writes pending data and the
    // directory at this point.
    TIFFClose(tiff);
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Call it before the first pixels are written, since libtiff refuses changes to these layout tags
// afterwards. Strip or tile sizes are left to the caller.
void setFields(TIFF* t, uint32_t width, uint32_t height, int samples, int bits, int photometric) {
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(samples));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(bits));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, static_cast<uint16_t>(photometric));
}

// Writes the case's image as LZW tiles of 16 x 16 or as strips. The tile branch interleaves the
// samples and writes plane 0, so a tiled case must be contiguous (planar 1).
Bytes encode(const TiffCase& k) {
    return writeTiff([&](TIFF* t) {
        setFields(t, kWidth, kHeight, k.samples, k.bits, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, static_cast<uint16_t>(k.sampleFormat));
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, static_cast<uint16_t>(k.planar));
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // Without extra values the tag is left out, so a four-sample file then says nothing about
        // what its fourth sample is.
        if (!k.extra.empty()) {
            TIFFSetField(t, TIFFTAG_EXTRASAMPLES, static_cast<uint16_t>(k.extra.size()),
                         k.extra.data());
        }
        const int bytes = k.bits / 8;
        if (k.rowsPerStrip == 0) {
            TIFFSetField(t, TIFFTAG_TILEWIDTH, 16u);
            TIFFSetField(t, TIFFTAG_TILELENGTH, 16u);
            std::vector<unsigned char> tile(16 * 16 * k.samples * bytes);
            for (int ty = 0; ty < kHeight; ty += 16) {
                for (int tx = 0; tx < kWidth; tx += 16) {
                    // Tiles are stored at full size even at the image's edge. Clearing the buffer
                    // keeps pixels of the previous tile out of the part beyond the image.
                    std::fill(tile.begin(), tile.end(), 0);
                    // Both loops stop at the image's edge: the tile at tx = 32, ty = 16 gets 5
                    // columns and 5 rows of pixels.
                    for (int y = 0; y < 16 && ty + y < kHeight; ++y) {
                        for (int x = 0; x < 16 && tx + x < kWidth; ++x) {
                            for (int c = 0; c < k.samples; ++c) {
                                putSample(&tile[((y * 16 + x) * k.samples + c) * bytes], k, tx + x,
                                          ty + y, c);
                            }
                        }
                    }
                    TIFFWriteTile(t, tile.data(), tx, ty, 0, 0);
                }
            }
            return;
        }
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, k.rowsPerStrip);
        // Separate planes are written one after the other with a single sample per pixel in a row;
        // a contiguous file takes one pass with the samples interleaved. For three 16-bit samples
        // that is three passes with rows of 74 bytes, or one pass with rows of 222.
        const int planes = k.planar == 2 ? k.samples : 1;
        const int perPixel = k.planar == 2 ? 1 : k.samples;
        std::vector<unsigned char> row(kWidth * perPixel * bytes);
        for (int p = 0; p < planes; ++p) {
            // Rows go out in ascending order within a plane, because libtiff cannot write
            // compressed scan lines at random.
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    for (int c = 0; c < perPixel; ++c) {
                        // With separate planes c stays 0, so the sample index has to come from the
                        // plane number.
                        putSample(&row[(x * perPixel + c) * bytes], k, x, y, k.planar == 2 ? p : c);
                    }
                }
                TIFFWriteScanline(t, row.data(), y, static_cast<uint16_t>(p));
            }
        }
    });
}

class TiffLoading : public test::SmallTiles, public testing::WithParamInterface<TiffCase> {};

TEST_P(TiffLoading, DeliversTheStoredSamplesInTheirFormat) {
    const TiffCase& k = GetParam();
    test::MemoryFile file(encode(k));
    TiffLoader loader(file);
    ASSERT_TRUE(loader.readHeader());
    // The header can be read once; a second call answers false, yet the loader must still deliver
    // the image below.
    EXPECT_FALSE(loader.readHeader());
    ImageMetaData::Text value;
    ASSERT_TRUE(loader.getMetaData()->getProperty(ImageMetaData::Text("tiff:ImageWidth"), value));
    EXPECT_EQ(value, ImageMetaData::Text(std::to_string(kWidth)));
    int calls = 0;
    const auto source =
        loader.loadImage(lumo::util::Function1<void, double>([&](double) { ++calls; }));
    ASSERT_TRUE(source);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(source->tileLayout().imageSize, lumo::math::Vec2i(kWidth, kHeight));
    // A file stored in tiles keeps its own tile size instead of taking the fixture's.
    if (k.rowsPerStrip == 0) {
        EXPECT_EQ(source->tileLayout().tileSize, lumo::math::Vec2i(16, 16));
    }
    const auto layout = source->tileLayout();
    const int bytes = k.bits / 8;
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            const auto tile = source->storedTile(c, r);
            ASSERT_TRUE(tile);
            ASSERT_EQ(tile->pixelFormat(), k.format);
            const auto storage = tile->getStorage<lumo::imaging::RawImageStorage>();
            ASSERT_TRUE(storage);
            const auto rect = layout.tileRect(c, r);
            for (int y = 0; y < tile->height(); ++y) {
                const uint8_t* row = nullptr;
                // The storage has one accessor per format, each with its own row type, so the row
                // is brought to a byte pointer for the comparison. The format check above makes
                // sure the accessor chosen fits the tile. The default serves PfRGB32F, the one
                // format in the list of cases without a label here.
                switch (k.format) {
                    case lumo::imaging::PfRGB8:
                        row = storage->getDataRGB8()->line(y);
                        break;
                    case lumo::imaging::PfRGBA8:
                        row = storage->getDataRGBA8()->line(y);
                        break;
                    case lumo::imaging::PfRGB16:
                        row = reinterpret_cast<const uint8_t*>(storage->getDataRGB16()->line(y));
                        break;
                    case lumo::imaging::PfRGBA16:
                        row = reinterpret_cast<const uint8_t*>(storage->getDataRGBA16()->line(y));
                        break;
                    case lumo::imaging::PfRGB32:
                        row = reinterpret_cast<const uint8_t*>(storage->getDataRGB32()->line(y));
                        break;
                    default:
                        row = reinterpret_cast<const uint8_t*>(storage->getDataRGB32F()->line(y));
                }
                for (int x = 0; x < tile->width(); ++x) {
                    for (int s = 0; s < k.samples; ++s) {
                        // Four bytes hold the widest sample, and the comparison covers just the
                        // bytes the case uses. The tile's corner is added to get image
                        // coordinates: pixel (2, 3) of a tile that starts at (16, 16) is pixel
                        // (18, 19).
                        unsigned char want[4];
                        putSample(want, k, rect.mins.x + x, rect.mins.y + y, s);
                        ASSERT_EQ(std::memcmp(row + (x * k.samples + s) * bytes, want, bytes), 0)
                            << k.name << " at " << rect.mins.x + x << "," << rect.mins.y + y;
                    }
                }
            }
        }
    }
}

// Strip heights cover one row, heights that divide the 21 rows and heights that leave a shorter
// last strip: 4 rows leave one over, 8 leave five. A height of 1000 puts the whole image into one
// strip. The extra value 2 marks unassociated alpha, whose colours must come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TiffLoading,
    testing::Values(TiffCase{"rgb8_rows1", 3, 8, 1, 1, 1, {}, lumo::imaging::PfRGB8},
                    TiffCase{"rgb8_rows4", 3, 8, 1, 1, 4, {}, lumo::imaging::PfRGB8},
                    TiffCase{"rgb16_rows_beyond", 3, 16, 1, 1, 1000, {}, lumo::imaging::PfRGB16},
                    TiffCase{"rgba16_unassociated", 4, 16, 1, 1, 5, {2}, lumo::imaging::PfRGBA16},
                    TiffCase{"rgba8_no_extra", 4, 8, 1, 1, 3, {}, lumo::imaging::PfRGBA8},
                    TiffCase{"rgb32", 3, 32, 1, 1, 2, {}, lumo::imaging::PfRGB32},
                    TiffCase{"rgb32f", 3, 32, 3, 1, 3, {}, lumo::imaging::PfRGB32F},
                    TiffCase{"rgb16_planar", 3, 16, 1, 2, 4, {}, lumo::imaging::PfRGB16},
                    TiffCase{"rgba8_planar", 4, 8, 1, 2, 8, {2}, lumo::imaging::PfRGBA8},
                    TiffCase{"rgb8_tiles", 3, 8, 1, 1, 0, {}, lumo::imaging::PfRGB8},
                    TiffCase{"rgba16_tiles", 4, 16, 1, 1, 0, {2}, lumo::imaging::PfRGBA16}),
    [](const testing::TestParamInfo<TiffCase>& param) { return param.param.name; });

// A 2 x 2 subsampled YCbCr file of neutral chroma: every pixel is grey at its luma.
Bytes ycbcrFile(uint32_t width, uint32_t height, std::size_t* stripBytes = nullptr) {
    return writeTiff([&](TIFF* t) {
        setFields(t, width, height, 3, 8, PHOTOMETRIC_YCBCR);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
        // The whole image is one strip, so the single raw write below holds all of its data.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, height);
        // Both sides round up, so a partly covered block at the edge is stored whole: 5 x 3 pixels
        // need 3 x 2 = 6 blocks, or 36 bytes.
        const uint32_t blocks = (width + 1) / 2 * ((height + 1) / 2);
        std::vector<unsigned char> data(blocks * 6);
        for (uint32_t b = 0; b < blocks; ++b) {
            for (int i = 0; i < 4; ++i) {
                // A block is four lumas, row by row, followed by its two chroma bytes. The lumas
                // count up through the file, block 5 holding 20 to 23, and wrap after 64 blocks.
                data[b * 6 + i] = static_cast<unsigned char>(b * 4 + i);
            }
            data[b * 6 + 4] = 128;
            data[b * 6 + 5] = 128;
        }
        if (stripBytes) {
            *stripBytes = data.size();
        }
        // The raw write passes the bytes on as they are, so the block layout built here is what
        // the loader meets.
        TIFFWriteRawStrip(t, 0, data.data(), static_cast<tmsize_t>(data.size()));
    });
}

class TiffFiles : public test::SmallTiles {};

TEST_F(TiffFiles, YCbCrStripsOfAnOddWidthConvertEveryBlockIncludingTheLastPartialOne) {
    constexpr uint32_t w = 5, h = 3;
    test::MemoryFile file(ycbcrFile(w, h));
    TiffLoader loader(file);
    ASSERT_TRUE(loader.readHeader());
    const auto source = loader.loadImage({});
    ASSERT_TRUE(source);
    const test::Image image = test::pixelsOf(*source, lumo::imaging::PfRGB8);
    const uint32_t blocksPerRow = (w + 1) / 2;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            // This inverts the numbering of the writer. Pixel (4, 2) lies in block 1 * 3 + 2 = 5
            // at its first position, so its luma is 20; the other three lumas of that block fall
            // outside the image.
            const uint32_t luma = ((y / 2) * blocksPerRow + x / 2) * 4 + (y % 2) * 2 + x % 2;
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(image[y][x][c], luma) << x << "," << y;
            }
        }
    }
}

TEST_F(TiffFiles, AssociatedAlphaIsDividedOut) {
    const Bytes bytes = writeTiff([](TIFF* t) {
        setFields(t, 3, 1, 4, 8, PHOTOMETRIC_RGB);
        const uint16_t kind = EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &kind);
        // Three pixels, with alpha 200, 0 and 255: one to be divided, one where a division is
        // impossible and one where it changes nothing.
        unsigned char row[12] = {100, 50, 0, 200, 10, 20, 30, 0, 7, 8, 9, 255};
        TIFFWriteScanline(t, row, 0, 0);
    });
    test::MemoryFile file(bytes);
    TiffLoader loader(file);
    ASSERT_TRUE(loader.readHeader());
    const auto source = loader.loadImage({});
    ASSERT_TRUE(source);
    const test::Image image = test::pixelsOf(*source, lumo::imaging::PfRGBA8);
    // 100 * 255 / 200 is 127.5 and gives 128, and 50 * 255 / 200 is 63.75 and gives 64, so the
    // result is rounded, not cut off. Alpha itself stays as stored.
    EXPECT_EQ(image[0][0], (std::vector<uint8_t>{128, 64, 0, 200}));
    // With alpha 0 the colours are kept as they were stored.
    EXPECT_EQ(image[0][1], (std::vector<uint8_t>{10, 20, 30, 0}));
    EXPECT_EQ(image[0][2], (std::vector<uint8_t>{7, 8, 9, 255}));
}

// Most refusals come from readHeader, which returns false and logs a reason. An unsuitable sample
// count passes the header and is refused by an exception from loadImage.
TEST(TiffLoaderFailures, RefuseWhatTheyDoNotReadWithTheirReason) {
    const auto file = [](int samples, int bits, int photometric, int sampleFormat, uint32_t w,
                         uint32_t tile) {
        return writeTiff([=](TIFF* t) {
            setFields(t, w, 4, samples, bits, photometric);
            TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, static_cast<uint16_t>(sampleFormat));
            std::vector<unsigned char> row(w * samples * bits / 8, 0);
            // A tile width of 0 asks for a file of four scan lines; otherwise one blank tile is
            // written, and it may be far wider than the image.
            if (tile) {
                TIFFSetField(t, TIFFTAG_TILEWIDTH, tile);
                TIFFSetField(t, TIFFTAG_TILELENGTH, 16u);
                std::vector<unsigned char> block(tile * 16 * samples * bits / 8, 0);
                TIFFWriteTile(t, block.data(), 0, 0, 0, 0);
                return;
            }
            for (uint32_t y = 0; y < 4; ++y) {
                TIFFWriteScanline(t, row.data(), y, 0);
            }
        });
    };
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"grey", file(1, 8, PHOTOMETRIC_MINISBLACK, 1, 8, 0), "Unsupported Photometric 1"},
        {"signed", file(3, 8, PHOTOMETRIC_RGB, 2, 8, 0), "Unsupported Sample Format 2"},
        {"no TIFF", Bytes(100, 'x'), "Tiff file could not be opened"},
        {"too wide", file(3, 8, PHOTOMETRIC_RGB, 1, 300001, 0), "too large"},
        {"tiles beyond the image", file(3, 8, PHOTOMETRIC_RGB, 1, 8, 4096), "larger than"},
    };
    for (const auto& c : cases) {
        test::LogLines log;
        test::MemoryFile input(c.bytes);
        TiffLoader loader(input);
        EXPECT_FALSE(loader.readHeader()) << c.name;
        EXPECT_TRUE(log.has(c.reason)) << c.name;
        // Loading after a refused header must give an empty result, not an exception.
        EXPECT_FALSE(loader.loadImage({})) << c.name;
    }

    // Two samples per pixel under an RGB photometric: the header is accepted, so the refusal has
    // to come from loadImage.
    test::MemoryFile twoSamples(file(2, 8, PHOTOMETRIC_RGB, 1, 8, 0));
    TiffLoader loader(twoSamples);
    ASSERT_TRUE(loader.readHeader());
    EXPECT_THROW(loader.loadImage({}), ImageIOException);
}

// Takes a strip, a planar and a tiled file through cuts at 29-byte steps and through changes of
// one byte in seven. Cut files that still have a readable header must give an empty image.
TEST(TiffLoaderFailures, GiveNoImageAndNoCrashForEveryCutOrDamagedByte) {
    for (const TiffCase& k : {TiffCase{"strips", 3, 8, 1, 1, 3, {}, lumo::imaging::PfRGB8},
                              TiffCase{"planes", 3, 16, 1, 2, 4, {}, lumo::imaging::PfRGB16},
                              TiffCase{"tiles", 4, 8, 1, 1, 0, {2}, lumo::imaging::PfRGBA8}}) {
        const Bytes good = encode(k);
        // Starts with an empty file and stops at least two bytes short of the full length. There
        // is no try block here, so an exception from a cut file fails the test.
        for (std::size_t length = 0; length + 1 < good.size(); length += 29) {
            test::MemoryFile file(Bytes(good.begin(), good.begin() + length));
            TiffLoader loader(file);
            if (loader.readHeader()) {
                EXPECT_FALSE(loader.loadImage({})) << k.name << " cut at " << length;
            }
        }
        for (std::size_t at = 0; at < good.size(); at += 7) {
            // Each round damages a fresh copy, so the file differs from the good one in a single
            // byte. The XOR with a nonzero value makes sure that byte really changes.
            Bytes damaged = good;
            damaged[at] ^= 0xA5;
            test::MemoryFile file(damaged);
            TiffLoader loader(file);
            if (loader.readHeader()) {
                // The loaded result is not checked, because a changed byte may leave a file that
                // still decodes. An ImageIOException is an accepted answer too, while an exception
                // of another type fails the test.
                try {
                    loader.loadImage({});
                } catch (const ImageIOException&) {
                }
            }
        }
    }
    std::size_t stripBytes = 0;
    const Bytes ycbcr = ycbcrFile(37, 21, &stripBytes);
    test::MemoryFile shortStrip(Bytes(ycbcr.begin(), ycbcr.end() - 40));
    TiffLoader loader(shortStrip);
    // Two outcomes pass: the header is refused, or it is read and loadImage returns nothing. An
    // exception would fail the test.
    if (loader.readHeader()) {
        EXPECT_FALSE(loader.loadImage({}));
    }
}

}  // namespace tiff_loader_test
}  // namespace lumo::imgio
