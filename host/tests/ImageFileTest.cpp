// Reading and writing image files: every supported kind survives a round trip with its
// metadata, and TIFF's other arrangements of the same pixels read the same.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <filesystem>

#include "host/image/ImageFiles.h"
#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace {

// Checks the host's image reader and writer from two sides. A parameterized test sends patterned
// images with metadata through writeImageFile and readImageFile and compares what returns. The
// TIFF tests go round the host's writer: they arrange pixels through libtiff, or spell a file out
// byte by byte with Bytes, and then see what the reader makes of it or how it refuses. Offsets in
// the hand-built files follow from the number of directory entries, so adding or dropping an entry
// moves everything behind it. Each test has its own temporary folder and shares no state with the
// others.
struct FileCase {
    FileType type;
    ColorMode mode;
    int bits;
    bool alpha;
};

// A profile that libpng accepts: a header and one tag of incompressible bytes (libpng reads
// no iCCP chunk shorter than 92 bytes).
std::vector<std::uint8_t> profileFor(ColorMode mode) {
    // 400 bytes are a 128-byte header, a 4-byte tag count, one 12-byte tag entry and 256 bytes of
    // tag data from offset 144. Bytes not set below stay zero.
    std::vector<std::uint8_t> p(400, 0);
    // Copies exactly four characters without the terminating null, which is why shorter names such
    // as "RGB " are padded with a space.
    auto put = [&](std::size_t at, const char* text) { std::memcpy(&p[at], text, 4); };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // ICC numbers are big-endian, so the highest byte goes first: 400, or 0x190, is stored
            // as 0, 0, 1, 0x90.
            p[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
        }
    };
    // The header states the profile's own length, so it is taken from the vector and stays right
    // if the size above changes.
    put32(0, static_cast<std::uint32_t>(p.size()));
    put32(128, 1);
    put(132, "cprt");
    // The tag data starts right behind the table: 128 + 4 + 12 = 144. The fill loop below starts
    // at the same offset.
    put32(136, 144);
    put32(140, static_cast<std::uint32_t>(p.size() - 144));
    std::uint32_t state = 7;
    for (std::size_t i = 144; i < p.size(); ++i) {
        // The fixed seed gives the same bytes on each call. The unsigned state wraps at 32 bits,
        // and bits 16 to 23 are used because the low bits of such a generator repeat after short
        // periods, which would let the data compress.
        p[i] = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
    }
    put32(8, 0x02100000);
    put(12, "mntr");
    // The colour space has to agree with the image's mode, since a codec may reject a profile made
    // for another kind of pixel.
    put(16, mode == ColorMode::Grey   ? "GRAY"
            : mode == ColorMode::RGB  ? "RGB "
            : mode == ColorMode::CMYK ? "CMYK"
                                      : "Lab ");
    put(20, "XYZ ");
    put(36, "acsp");
    put32(68, 0x0000F6D6);
    put32(72, 0x00010000);
    put32(76, 0x0000D32D);
    return p;
}

std::string fileCaseName(const ::testing::TestParamInfo<FileCase>& info) {
    // Both tables are indexed by the enumerators' integer values, so they must keep the order in
    // which FileType and ColorMode declare them.
    static const char* const types[] = {"tif", "png", "jpg"};
    static const char* const modes[] = {"Grey", "RGB", "CMYK", "Lab"};
    const FileCase& c = info.param;
    // GoogleTest wants unique names of letters, digits and underscores. A 16-bit grey TIFF with
    // alpha becomes "tif_Grey16_alpha".
    return std::string(types[int(c.type)]) + "_" + modes[int(c.mode)] + std::to_string(c.bits) +
           (c.alpha ? "_alpha" : "");
}

class ImageFileRoundTrip : public ::testing::TestWithParam<FileCase> {};

// The metadata is set the same way for each kind of file, so a format that drops or alters one of
// the blocks fails here. The image's size, 37 x 23, is no multiple of a codec's 8 or 16 pixel
// block, which brings partial blocks at the edges into play.
TEST_P(ImageFileRoundTrip, KeepsPixelsAndMetadata) {
    const FileCase& c = GetParam();
    TempDir dir;
    ImageFile image = patternImage(c.type, c.mode, c.bits, c.alpha, 37, 23);
    image.metadata.icc = profileFor(c.mode);
    image.metadata.xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
    image.metadata.xResolution = image.metadata.yResolution = 300;
    // A first directory that links to an EXIF directory with an ISO speed of 400.
    image.metadata.exif = {'I', 'I', 42,   0,    8, 0, 0, 0,                       // header
                           1,   0,   0x69, 0x87, 4, 0, 1, 0, 0, 0, 26,   0, 0, 0,  // link to 26
                           0,   0,   0,    0,                                      // no next
                           1,   0,   0x27, 0x88, 3, 0, 1, 0, 0, 0, 0x90, 1, 0, 0,  // 34855 = 400
                           0,   0,   0,    0};
    if (c.type == FileType::Jpeg) {  // flat, so that the lossy codec gives it back exactly
        // 128 becomes zero under JPEG's level shift, and equal red, green and blue of 128 give 128
        // in luma and chroma alike. Quantizing therefore has nothing to round away, and the exact
        // comparison of samples below can hold.
        std::fill(image.samples.begin(), image.samples.end(), 128);
    }
    writeImageFile(image, dir.path("f"));
    const ImageFile back = readImageFile(dir.path("f"));
    EXPECT_EQ(back.type, c.type);
    EXPECT_EQ(back.mode, c.mode);
    EXPECT_EQ(back.bitsPerSample, c.bits);
    EXPECT_EQ(back.alpha, c.alpha);
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 23);
    EXPECT_EQ(back.samples, image.samples);
    EXPECT_EQ(back.metadata.icc, image.metadata.icc);
    EXPECT_EQ(back.metadata.xmp, image.metadata.xmp);
    EXPECT_EQ(back.metadata.exif, image.metadata.exif);
    // Formats may round the resolution. PNG stores whole pixels per metre, so 300 per inch becomes
    // 11811 and returns as about 299.9994.
    EXPECT_NEAR(back.metadata.xResolution, 300, 0.1);
}

// The combinations follow what the formats can hold: PNG has no CMYK or Lab, and JPEG appears with
// 8 bits and without alpha.
INSTANTIATE_TEST_SUITE_P(Kinds, ImageFileRoundTrip,
                         ::testing::Values(FileCase{FileType::Tiff, ColorMode::Grey, 8, false},
                                           FileCase{FileType::Tiff, ColorMode::Grey, 16, true},
                                           FileCase{FileType::Tiff, ColorMode::RGB, 8, true},
                                           FileCase{FileType::Tiff, ColorMode::RGB, 16, false},
                                           FileCase{FileType::Tiff, ColorMode::CMYK, 8, false},
                                           FileCase{FileType::Tiff, ColorMode::CMYK, 16, true},
                                           FileCase{FileType::Tiff, ColorMode::Lab, 8, false},
                                           FileCase{FileType::Tiff, ColorMode::Lab, 16, false},
                                           FileCase{FileType::Png, ColorMode::Grey, 8, true},
                                           FileCase{FileType::Png, ColorMode::RGB, 16, true},
                                           FileCase{FileType::Png, ColorMode::RGB, 8, false},
                                           FileCase{FileType::Jpeg, ColorMode::Grey, 8, false},
                                           FileCase{FileType::Jpeg, ColorMode::RGB, 8, false}),
                         fileCaseName);

// Writes `image` (8-bit RGB) as a TIFF arranged as asked, with libtiff directly.
void writeArranged(const ImageFile& image, const std::string& path, bool tiled, bool separate,
                   std::uint16_t photometric) {
    TIFF* t = TIFFOpen(path.c_str(), "w");
    // A fatal assertion leaves just this helper. The calling test goes on and then fails again
    // when it reads the file.
    ASSERT_NE(t, nullptr);
    // TIFFSetField takes variable arguments and cannot convert them, so the sizes are cast to the
    // 32-bit type that libtiff fetches for these tags.
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, image.channels());
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    const int n = image.channels();
    // Gives one sample as the file must store it, starting from the interleaved buffer. Both the
    // tile and the strip branch go through it, so the encoding does not depend on the arrangement.
    auto sample = [&](std::int64_t x, std::int64_t y, int c) -> std::uint8_t {
        std::uint8_t v = image.samples[(y * image.width + x) * n + c];
        // Flipping the top bit turns the offset form into two's complement: a neutral 128 is
        // stored as 0, and 0 is stored as 0x80, which is -128. Lightness is unsigned and stays as
        // it is.
        if (photometric == PHOTOMETRIC_CIELAB && c > 0) {
            v ^= 0x80;  // signed a and b
        }
        // White is zero here, so values are mirrored: 255 is stored as 0 and 10 as 245.
        if (photometric == PHOTOMETRIC_MINISWHITE) {
            v = static_cast<std::uint8_t>(255 - v);
        }
        return v;
    };
    // Either way planes times per equals n. Four channels make four planes of one sample each when
    // separate, or one plane of four samples when interleaved.
    const int planes = separate ? n : 1, per = separate ? 1 : n;
    if (tiled) {
        // TIFF asks for tile sides that are multiples of 16. An image of 45 x 38 takes 3 x 3
        // tiles, of which the last column holds 13 image columns and the last row 6 image rows.
        const std::uint32_t side = 16;
        TIFFSetField(t, TIFFTAG_TILEWIDTH, side);
        TIFFSetField(t, TIFFTAG_TILELENGTH, side);
        std::vector<std::uint8_t> tile(side * side * per);
        for (int p = 0; p < planes; ++p) {
            for (std::uint32_t ty = 0; ty < std::uint32_t(image.height); ty += side) {
                for (std::uint32_t tx = 0; tx < std::uint32_t(image.width); tx += side) {
                    // The buffer is reused, so an edge tile would otherwise carry pixels of the
                    // tile before it in its padding.
                    std::fill(tile.begin(), tile.end(), 0);
                    for (std::uint32_t y = ty; y < std::min<std::uint32_t>(ty + side, image.height);
                         ++y) {
                        for (std::uint32_t x = tx;
                             x < std::min<std::uint32_t>(tx + side, image.width); ++x) {
                            for (int c = 0; c < per; ++c) {
                                // The position is relative to the tile's corner, while sample
                                // takes image coordinates. When planes are separate the channel is
                                // the plane p, since c is then always 0.
                                tile[((y - ty) * side + (x - tx)) * per + c] =
                                    sample(x, y, separate ? p : c);
                            }
                        }
                    }
                    // The zero is the depth coordinate of a flat image. libtiff looks at the plane
                    // number only when planes are stored separately.
                    TIFFWriteTile(t, tile.data(), tx, ty, 0, p);
                }
            }
        }
    } else {
        // 38 rows in strips of 5 make seven full strips and a last one of 3 rows, so a short strip
        // is read as well.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 5);
        std::vector<std::uint8_t> row(image.width * per);
        for (int p = 0; p < planes; ++p) {
            for (std::int32_t y = 0; y < image.height; ++y) {
                for (std::int32_t x = 0; x < image.width; ++x) {
                    for (int c = 0; c < per; ++c) {
                        row[x * per + c] = sample(x, y, separate ? p : c);
                    }
                }
                // LZW encodes a strip as one stream, so rows have to arrive in order, and a plane
                // is finished before the next is begun.
                TIFFWriteScanline(t, row.data(), y, p);
            }
        }
    }
    // Closing flushes the last strip and writes the directory; until then the file cannot be read
    // back.
    TIFFClose(t);
}

// Tiles or strips, interleaved or separate planes, inverted grey and signed Lab must all come out
// as the buffer they were made from.
TEST(TiffArrangements, AllReadAsTheSamePixels) {
    TempDir dir;
    const ImageFile rgb = patternImage(FileType::Tiff, ColorMode::RGB, 8, true, 45, 38);
    for (bool tiled : {false, true}) {
        for (bool separate : {false, true}) {
            writeArranged(rgb, dir.path("a.tif"), tiled, separate, PHOTOMETRIC_RGB);
            const ImageFile back = readImageFile(dir.path("a.tif"));
            EXPECT_EQ(back.samples, rgb.samples) << tiled << separate;
        }
    }
    const ImageFile grey = patternImage(FileType::Tiff, ColorMode::Grey, 8, false, 45, 38);
    writeArranged(grey, dir.path("w.tif"), false, false, PHOTOMETRIC_MINISWHITE);
    ImageFile back = readImageFile(dir.path("w.tif"));
    EXPECT_EQ(back.samples, grey.samples);
    EXPECT_TRUE(back.tiff.minIsWhite);
    writeImageFile(back, dir.path("w2.tif"));  // written back white-is-zero as it came
    EXPECT_TRUE(readImageFile(dir.path("w2.tif")).tiff.minIsWhite);

    ImageFile lab = patternImage(FileType::Tiff, ColorMode::Lab, 8, false, 45, 38);
    writeArranged(lab, dir.path("l.tif"), true, false, PHOTOMETRIC_CIELAB);
    back = readImageFile(dir.path("l.tif"));
    EXPECT_EQ(back.mode, ColorMode::Lab);
    EXPECT_EQ(back.samples, lab.samples);  // offset-encoded after reading
}

TEST(TiffExif, IsOfferedAsABlockOfItsOwn) {
    // Header, first directory at 8 (8 entries: 102 bytes), EXIF directory at 110 (3 entries:
    // 42 bytes), the exposure time at 152, pixels at 160.
    Bytes file;
    // The length is passed because a plain C string would end at the null byte and lose the fourth
    // byte of the signature.
    file.text(std::string("II*\0", 4)).u32(8).u16(8);
    // Arguments are tag, type, count and value, where type 3 is a 16-bit and type 4 a 32-bit
    // integer. Four by two pixels of 8 bits account for the 8 bytes of "pixels!!".
    file.entry(256, 4, 1, 4).entry(257, 4, 1, 2).entry(258, 3, 1, 8).entry(262, 3, 1, 1);
    file.entry(272, 2, 4, 0x006D6143);  // "Cam\0"
    file.entry(273, 4, 1, 160).entry(279, 4, 1, 8).entry(34665, 4, 1, 110).u32(0);
    file.u16(3).entry(33434, 5, 1, 152).entry(34855, 3, 1, 400).entry(40965, 4, 1, 0).u32(0);
    file.u32(1).u32(250).text("pixels!!");
    TempDir dir;
    writeFile(dir.path("exif.tif"), file.b);
    const ImageFile image = readImageFile(dir.path("exif.tif"));
    EXPECT_EQ(std::string(image.samples.begin(), image.samples.end()), "pixels!!");

    Bytes
        block;  // the model and the link, then the EXIF directory without its interoperability link
    // Offsets in the block count from its own start. Two entries end the first directory at 8 + 2
    // + 24 + 4 = 38, and the EXIF directory ends at 38 + 2 + 24 + 4 = 68, where the exposure time
    // follows.
    block.text(std::string("II*\0", 4)).u32(8).u16(2);
    block.entry(272, 2, 4, 0x006D6143).entry(34665, 4, 1, 38).u32(0);
    block.u16(2).entry(33434, 5, 1, 68).entry(34855, 3, 1, 400).u32(0);
    block.u32(1).u32(250);
    EXPECT_EQ(std::string(image.metadata.exif.begin(), image.metadata.exif.end()), block.b);
}

// A grey 37 x 23 TIFF whose one block claims the geometry given; `data` holds its pixels.
std::string claimedGeometry(bool tiled, std::uint32_t width, std::uint32_t height,
                            std::uint32_t dataBytes) {
    // Tiled and stripped files both have 8 entries, so one offset serves both: 8 + 2 + 96 + 4 =
    // 110. An entry added to one branch needs the count and this sum changed.
    const std::uint32_t data = 8 + 2 + 8 * 12 + 4;
    Bytes file;
    file.text(std::string("II*\0", 4)).u32(8).u16(8);
    file.entry(256, 4, 1, 37).entry(257, 4, 1, 23).entry(258, 3, 1, 8).entry(262, 3, 1, 1);
    if (tiled) {
        file.entry(322, 4, 1, width).entry(323, 4, 1, height);
        file.entry(324, 4, 1, data).entry(325, 4, 1, dataBytes).u32(0);
    } else {
        file.entry(273, 4, 1, data).entry(277, 3, 1, 1).entry(278, 4, 1, height);
        file.entry(279, 4, 1, dataBytes).u32(0);
    }
    return file.b + std::string(dataBytes, '\x5a');
}

TEST(TiffGeometry, BeyondTheImageIsRefusedBeforeAnyBufferIsMade) {
    TempDir dir;
    struct Case {
        bool tiled;
        std::uint32_t width, height, dataBytes;
        const char* message;  // null: read
    };
    const Case cases[] = {
        {true, 1u << 31, 16, 1024, "tiles (2147483648 x 16) are larger than its image (37 x 23)"},
        {true, 65536, 65536, 1024, "tiles (65536 x 65536) are larger than its image"},
        {true, 48, 4096, 1024, "larger than its image"},
        {true, 48, 32, 48 * 32, nullptr},        // the image rounded up to whole tiles
        {true, 256, 256, 256 * 256, nullptr},    // a common tile side, whatever the image
        {false, 0, 1u << 31, 37 * 23, nullptr},  // one strip of the whole image
        {false, 0, 0xFFFFFFFF, 37 * 23, nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path("claims.tif");
        writeFile(path, claimedGeometry(c.tiled, c.width, c.height, c.dataBytes));
        if (!c.message) {
            const ImageFile image = readImageFile(path);
            // All stored bytes are 0x5a, so this shows that the read succeeds and yields 851
            // samples, leaving out tile padding; it says nothing about their order.
            EXPECT_EQ(image.samples, SampleBuffer(37 * 23, 0x5a)) << c.width << " x " << c.height;
            continue;
        }
        try {
            readImageFile(path);
            ADD_FAILURE() << c.width << " x " << c.height << " was read";
        } catch (const ImageFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A TIFF whose EXIF directory has `entries` values of 1 MiB, all at the same offset.
std::string sharedExifValues(std::uint16_t entries) {
    // The first directory has 7 entries, which puts the EXIF directory at 98. With 40 entries its
    // values start at 98 + 2 + 480 + 4 = 584, and the pixels lie 1 MiB further on.
    const std::uint32_t exif = 8 + 2 + 7 * 12 + 4;
    const std::uint32_t value = exif + 2 + entries * 12u + 4;
    const std::uint32_t pixels = value + (1u << 20);
    Bytes file;
    file.text(std::string("II*\0", 4)).u32(8).u16(7);
    file.entry(256, 4, 1, 4).entry(257, 4, 1, 2).entry(258, 3, 1, 8).entry(262, 3, 1, 1);
    file.entry(273, 4, 1, pixels).entry(279, 4, 1, 8).entry(34665, 4, 1, exif).u32(0);
    file.u16(entries);
    for (std::uint16_t i = 0; i < entries; ++i) {
        // Tags rise from 0xC000, since a directory must be sorted and hold no tag twice. Type 7 is
        // raw bytes, so the count is also the size.
        file.entry(static_cast<std::uint16_t>(0xC000 + i), 7, 1u << 20, value);
    }
    file.u32(0).text(std::string(1u << 20, 'v')).text("pixels!!");
    return file.b;
}

TEST(TiffExif, SharedValuesCountOnceEachAgainstACapOnTheWholeBlock) {
    TempDir dir;
    writeFile(dir.path("exif.tif"), sharedExifValues(40));  // 1 MiB of file, 40 MiB of values
    const ImageFile image = readImageFile(dir.path("exif.tif"));
    EXPECT_EQ(std::string(image.samples.begin(), image.samples.end()), "pixels!!");
    const std::size_t cap = 16u << 20;
    // The 4096 bytes leave room for the directories around the values.
    EXPECT_LE(image.metadata.exif.size(), cap + 4096);
    // Whole values are kept or dropped, so the block may fall short of the cap by up to one value
    // of 1 MiB.
    EXPECT_GE(image.metadata.exif.size(), cap - (1u << 20));  // the values within it are kept
    writeImageFile(image, dir.path("out.tif"));
    EXPECT_LE(std::filesystem::file_size(dir.path("out.tif")), cap + (1u << 20));
    EXPECT_EQ(readImageFile(dir.path("out.tif")).metadata.exif, image.metadata.exif);
}

TEST(TiffExif, IsNotLinkedPastTheFourGibibytesThatOffsetsReach) {
    TempDir dir;
    // A first directory of one entry; the file then reaches (sparsely) just below 4 GiB.
    Bytes tiff;
    tiff.text(std::string("II*\0", 4)).u32(8).u16(1).entry(256, 4, 1, 4).u32(0);
    const std::vector<std::uint8_t> block = {
        'I', 'I', 42, 0, 8, 0, 0,    0,    1, 0, 0x69, 0x87, 4, 0, 1,    0, 0, 0, 26, 0, 0, 0,
        0,   0,   0,  0, 1, 0, 0x27, 0x88, 3, 0, 1,    0,    0, 0, 0x90, 1, 0, 0, 0,  0, 0, 0};
    PendingFile file(dir.path("big.tif"));
    ASSERT_TRUE(file.write(tiff.b.data(), tiff.b.size()));
    // The file now ends at 0xFFFFFFF3, 13 bytes below 4 GiB. The EXIF directory in the block needs
    // 2 + 12 + 4 = 18, so it cannot fit under the limit.
    ASSERT_TRUE(file.writeAt(0xFFFFFFF0u, "end", 3));
    try {
        appendTiffExif(file, block);
        ADD_FAILURE() << "the EXIF directory was linked past 4 GiB";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("4 GiB"), std::string::npos) << e.what();
    }
    std::uint8_t header[8];
    ASSERT_TRUE(file.readAt(0, header, 8));
    EXPECT_EQ(header[4], 8);  // the header still names the first directory
}

}  // namespace
}  // namespace orvane::host::test
