// The PNG loader against a plain reference of libpng's expansions, over the colour types and
// depths a PNG can hold, written by the test; and over truncated, damaged and oversized files.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <memory>
#include <vector>

#include "imgio/PngLoader.h"
#include "imgio/tests/LogLines.h"
#include "imgio/tests/MemoryFile.h"
#include "imgio/tests/TilePixels.h"

namespace lumo::imgio {
namespace {

using lumo::imaging::RawPixelFormat;
using Text = ImageMetaData::Text;

// One kind of PNG to be encoded and loaded back. The colour type and depth must be a pair that PNG
// allows, for example a palette with at most 8 bits.
struct PngCase {
    const char* name;
    int colorType;
    int bits;
    bool transparency;  // a tRNS chunk
    bool interlaced;
};

// An odd width leaves unused bits at the end of rows with small depths: 13 grey pixels of 1 bit
// fill 13 of 16 bits.
constexpr int kWidth = 13;
constexpr int kHeight = 10;

// Channels as stored in the file, before expansion: a palette pixel is one index, whatever it
// expands to.
int channelsOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        default:
            return 4;
    }
}

// The stored sample of channel c at (x, y), within the bit depth (a palette index for palettes).
unsigned storedSample(const PngCase& k, int x, int y, int c) {
    // Palette indices run from 0 to 5, as there are six entries. Other samples use the whole
    // depth, so 4 bits give 0 to 15.
    const unsigned range = k.colorType == PNG_COLOR_TYPE_PALETTE ? 5u : (1u << k.bits) - 1;
    // The unsigned product wraps, which is well defined, and the remainder brings it into range.
    // With 4 bits, pixel (1, 0) gives 5.
    return (x * 37u + y * 11u + c * 5u) * 2654435761u % (range + 1);
}

// Stays within a byte for the six indices in use: entry 5 is (200, 105, 36). The channels differ,
// so a swapped order would show.
png_color paletteEntry(unsigned index) {
    return {static_cast<png_byte>(index * 40), static_cast<png_byte>(255 - index * 30),
            static_cast<png_byte>(index * 7 + 1)};
}

constexpr unsigned kTransparentGrey = 1;  // the grey value that a grey tRNS makes transparent

// Encodes the pattern with libpng into memory. Palette and transparency have to be set on info
// before png_write_info, which writes the chunks that come ahead of the image data.
std::vector<unsigned char> encode(const PngCase& k) {
    std::vector<unsigned char> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, std::size_t n) {
            // The pointer handed to png_set_write_fn comes back here; libpng calls this many
            // times, so the data is appended.
            auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + n);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, kWidth, kHeight, k.bits, k.colorType,
                 k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Alphas of the six palette entries, by index. The function expected repeats them as a
    // formula, so both must change together.
    png_byte alphas[6] = {0, 50, 100, 150, 200, 255};
    if (k.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (unsigned i = 0; i < 6; ++i) {
            palette.push_back(paletteEntry(i));
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    png_color_16 grey{};
    grey.gray = kTransparentGrey;
    if (k.transparency) {
        // The chunk depends on the colour type: for grey it holds the one grey value that becomes
        // transparent, for a palette one alpha per entry.
        png_set_tRNS(png, info, alphas, 6, k.colorType == PNG_COLOR_TYPE_GRAY ? &grey : nullptr);
    }
    png_write_info(png, info);
    const int channels = channelsOf(k.colorType);
    // Rounds up to whole bytes: 13 pixels of 1 bit need 2 bytes, 13 RGBA pixels of 16 bits need
    // 104.
    const std::size_t rowBytes = (static_cast<std::size_t>(kWidth) * channels * k.bits + 7) / 8;
    std::vector<std::vector<png_byte>> rows(kHeight, std::vector<png_byte>(rowBytes, 0));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < channels; ++c) {
                const unsigned v = storedSample(k, x, y, c);
                const std::size_t bit = (static_cast<std::size_t>(x) * channels + c) * k.bits;
                if (k.bits == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    rows[y][bit / 8] = static_cast<png_byte>(v >> 8);
                    rows[y][bit / 8 + 1] = static_cast<png_byte>(v);
                } else {
                    // Small samples fill a byte from its high bits down: with 4 bits, pixel 0 is
                    // shifted by 4 and pixel 1 by 0. The or relies on the rows starting as zero.
                    // At 8 bits the shift is 0.
                    rows[y][bit / 8] |= static_cast<png_byte>(v << (8 - k.bits - bit % 8));
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) {
        pointers.push_back(row.data());
    }
    // Takes all rows at once because libpng goes over them again for each Adam7 pass of an
    // interlaced image.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// What libpng's expansions make of the pixel: RGB or RGBA samples of 8 or 16 bits.
std::vector<unsigned> expected(const PngCase& k, int x, int y) {
    const unsigned max = k.bits == 16 ? 65535 : 255;
    // Spreads a small depth over 0 to 255: with 4 bits, 1 becomes 17 and 15 becomes 255. Samples
    // of 8 and 16 bits stay as they are.
    const auto scale = [&](unsigned v) { return k.bits >= 8 ? v : v * 255 / ((1u << k.bits) - 1); };
    std::vector<unsigned> out;
    switch (k.colorType) {
        case PNG_COLOR_TYPE_PALETTE: {
            const unsigned index = storedSample(k, x, y, 0);
            const png_color c = paletteEntry(index);
            out = {c.red, c.green, c.blue};
            if (k.transparency) {
                // Gives 0, 50, 100, 150, 200 and, with the extra 5, 255 for the last entry, as in
                // the alphas of encode.
                out.push_back(index * 50 + (index == 5 ? 5 : 0));
            }
            break;
        }
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_GRAY_ALPHA: {
            const unsigned v = storedSample(k, x, y, 0);
            out = {scale(v), scale(v), scale(v)};
            if (k.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
                out.push_back(storedSample(k, x, y, 1));
            } else if (k.transparency) {
                // Transparency is decided on the stored value before scaling, so in the 4-bit case
                // it is the pixels shown as 17 that get alpha 0.
                out.push_back(v == kTransparentGrey ? 0 : max);
            }
            break;
        }
        default:
            for (int c = 0; c < channelsOf(k.colorType); ++c) {
                out.push_back(storedSample(k, x, y, c));
            }
    }
    return out;
}

// The fixture runs the same test body for each PngCase in the list below.
class PngLoading : public test::SmallTiles, public testing::WithParamInterface<PngCase> {};

TEST_P(PngLoading, DeliversTheExpandedSamplesInTheirFormat) {
    const PngCase& k = GetParam();
    test::MemoryFile file(encode(k));
    PngLoader loader(file);
    ASSERT_TRUE(loader.readHeader());
    // The header can be read once; a second call returns false and leaves the loader usable.
    EXPECT_FALSE(loader.readHeader());
    // The number of channels depends on the case and not on the pixel, so pixel (0, 0) stands for
    // the whole image.
    const std::vector<unsigned> first = expected(k, 0, 0);
    const int channels = static_cast<int>(first.size());
    const bool wide = k.bits == 16;
    const RawPixelFormat format = channels == 4
                                      ? (wide ? lumo::imaging::PfRGBA16 : lumo::imaging::PfRGBA8)
                                      : (wide ? lumo::imaging::PfRGB16 : lumo::imaging::PfRGB8);
    const auto metaData = loader.getMetaData();
    Text value;
    ASSERT_TRUE(metaData->getProperty(Text("tiff:SamplesPerPixel"), value));
    EXPECT_EQ(value, Text(std::to_string(channels)));
    EXPECT_TRUE(metaData->getProperty(Text("tiff:ImageLength"), value));
    EXPECT_EQ(value, Text(std::to_string(kHeight)));
    // An exact count, so a property added to or dropped from the loader's metadata has to be
    // matched here.
    EXPECT_EQ(metaData->propertyNames().size(), 6u);
    // encode writes no profile chunk, so the loader has none to give.
    EXPECT_FALSE(loader.getColorProfile());

    std::vector<double> progress;
    const auto source = loader.loadImage(
        lumo::util::Function1<void, double>([&](double p) { progress.push_back(p); }));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->tileLayout().imageSize, lumo::math::Vec2i(kWidth, kHeight));
    // A plain image reports once per row, 10 times. An interlaced one reports 80 times, which is
    // one round of rows more than the seven passes of Adam7.
    EXPECT_EQ(progress.size(), static_cast<std::size_t>(kHeight * (k.interlaced ? 8 : 1)));
    const test::Image image = test::pixelsOf(*source, format);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::vector<unsigned> want = expected(k, x, y);
            for (int c = 0; c < channels; ++c) {
                const auto& p = image[y][x];
                // The loader delivers 16-bit samples with the low byte first, the reverse of the
                // file: 0x1234 arrives as 0x34, 0x12. The shift binds more tightly than the or.
                const unsigned got = wide ? p[2 * c] | p[2 * c + 1] << 8 : p[c];
                ASSERT_EQ(got, want[c]) << k.name << " at " << x << "," << y << " channel " << c;
            }
        }
    }
}

// Covers the five colour types, with transparency and interlacing spread over some of them. The
// lambda uses the case name as the test's suffix, so names must be unique and limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, PngLoading,
    testing::Values(PngCase{"grey1", PNG_COLOR_TYPE_GRAY, 1, false, false},
                    PngCase{"grey2", PNG_COLOR_TYPE_GRAY, 2, false, false},
                    PngCase{"grey4_trns", PNG_COLOR_TYPE_GRAY, 4, true, false},
                    PngCase{"grey8", PNG_COLOR_TYPE_GRAY, 8, false, false},
                    PngCase{"grey16", PNG_COLOR_TYPE_GRAY, 16, false, false},
                    PngCase{"greyalpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
                    PngCase{"greyalpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, true},
                    PngCase{"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
                    PngCase{"rgb8_interlaced", PNG_COLOR_TYPE_RGB, 8, false, true},
                    PngCase{"rgb16", PNG_COLOR_TYPE_RGB, 16, false, false},
                    PngCase{"palette4", PNG_COLOR_TYPE_PALETTE, 4, false, false},
                    PngCase{"palette8_trns", PNG_COLOR_TYPE_PALETTE, 8, true, true},
                    PngCase{"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
                    PngCase{"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false}),
    [](const testing::TestParamInfo<PngCase>& param) { return param.param.name; });

TEST(PngLoaderFailures, RefuseShortForeignAndDamagedHeadersWithTheirReason) {
    const std::vector<unsigned char> good = encode({"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false});
    std::vector<unsigned char> badCrc = good;
    // The signature takes bytes 0 to 7, the chunk's length and type 8 to 15, its 13 data bytes 16
    // to 28 and its CRC 29 to 32.
    badCrc[29] ^= 0xFF;  // inside the IHDR chunk's CRC
    // A width of about two thousand million pixels, with the header's CRC made to match.
    std::vector<unsigned char> huge = good;
    // Bytes 16 to 19 hold the width, high byte first, so 13 becomes 0x7F00000D. PNG itself allows
    // that number, so the refusal is about size and not about a malformed field.
    huge[16] = 0x7F;
    // The CRC covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12, and is stored
    // high byte first. Left unchanged, it would make this a second case of a damaged header.
    const uLong crc = crc32(0, huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i) {
        huge[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    }
    // Seven bytes are one short of the signature. Twenty bytes end right after the width, inside
    // the header chunk.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* reason;
    } cases[] = {
        {"seven bytes", std::vector<unsigned char>(good.begin(), good.begin() + 7),
         "Could not read file"},
        {"not a PNG", std::vector<unsigned char>(40, 'x'), "Invalid PNG Signature"},
        {"cut in the header", std::vector<unsigned char>(good.begin(), good.begin() + 20),
         "Internal PNG error"},
        {"damaged header", badCrc, "Internal PNG error"},
        {"oversized", huge, "Internal PNG error"},
    };
    for (const auto& c : cases) {
        // A new log for each case, so a message from an earlier one cannot satisfy the check.
        test::LogLines log;
        test::MemoryFile file(c.bytes);
        PngLoader loader(file);
        EXPECT_FALSE(loader.readHeader()) << c.name;
        EXPECT_TRUE(log.has(c.reason)) << c.name;
        // After a failed header both metadata and image are null, and asking for them does not
        // throw.
        EXPECT_FALSE(loader.getMetaData()) << c.name;
        EXPECT_FALSE(loader.loadImage({})) << c.name;
    }
}

TEST(PngLoaderFailures, GiveNoImageForEveryCutInsideTheImageData) {
    for (bool interlaced : {false, true}) {
        const std::vector<unsigned char> good =
            encode({"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, interlaced});
        // Stops short of the closing IEND chunk, which takes the last 12 bytes, so the image data
        // chunk lacks at least one byte in each cut. The step of 37 spreads the cuts over the
        // data.
        for (std::size_t length = 60; length + 12 < good.size(); length += 37) {
            test::LogLines log;
            test::MemoryFile file(std::vector<unsigned char>(good.begin(), good.begin() + length));
            PngLoader loader(file);
            if (!loader.readHeader()) {
                continue;  // cut before the image data
            }
            // A cut image is refused as a whole; rows decoded before the cut are not handed out.
            EXPECT_FALSE(loader.loadImage({})) << length << " bytes";
            EXPECT_TRUE(log.has("Could not read from file")) << length << " bytes";
        }
    }
}

TEST(PngLoaderFailures, RefuseImagesBeyondTheCallersPixelLimit) {
    test::MemoryFile file(encode({"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false}));
    LoaderLimits limits;
    // The limit counts decoded bytes and is inclusive: 13 * 10 * 3 = 390 is accepted and 389
    // refused. Both loaders use one file object, so the second succeeds only if it can read from
    // the front again.
    limits.maxBytes = kWidth * kHeight * 3 - 1;
    EXPECT_FALSE(PngLoader(file, limits).readHeader());
    limits.maxBytes = kWidth * kHeight * 3;
    EXPECT_TRUE(PngLoader(file, limits).readHeader());
}

// Each getMetaData call hands out a copy of its own, so a title set on one does not appear in the
// next.
TEST(PngMetaData, CopiesAreIndependentOfEachOther) {
    test::MemoryFile file(encode({"grey8", PNG_COLOR_TYPE_GRAY, 8, false, false}));
    PngLoader loader(file);
    ASSERT_TRUE(loader.readHeader());
    const auto first = loader.getMetaData();
    first->setProperty(Text("dc:title"), Text("changed"));
    Text value;
    EXPECT_FALSE(loader.getMetaData()->getProperty(Text("dc:title"), value));
    // Removing reports whether the property was there: true the first time, false once it is gone.
    EXPECT_TRUE(first->removeProperty(Text("dc:title")));
    EXPECT_FALSE(first->removeProperty(Text("dc:title")));
}

}  // namespace
}  // namespace lumo::imgio
