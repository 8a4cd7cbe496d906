// The JPEG loader against libjpeg itself with the same settings, and against the image the
// test encoded; over grey, RGB, CMYK, damaged, truncated and oversized files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "imgio/JpegLoader.h"
#include "imgio/tests/FileFixtures.h"
#include "imgio/tests/LogLines.h"
#include "imgio/tests/MemoryFile.h"
#include "imgio/tests/TilePixels.h"

namespace lumo::imgio {
namespace {

using Text = ImageMetaData::Text;
using Bytes = std::vector<unsigned char>;

// A smooth pattern, so that the encoding error stays small.
unsigned char sampleAt(int x, int y, int c) {
    // The largest value in the 21 x 11 RGB image compared below is 20 + 100 + 30 + 80 = 230, so
    // nothing wraps there. The 64 x 48 image does wrap, but its pixels are not compared.
    return static_cast<unsigned char>(20 + x * 5 + y * 3 + c * 40);
}

Bytes encode(int width, int height, int components, J_COLOR_SPACE space, int quality = 98) {
    // Chroma stays subsampled as libjpeg sets it by default, and no segments are added, so these
    // files carry no profile.
    return test::encodeJpeg({width, height, components, space, quality, false, sampleAt, {}});
}

// libjpeg's own decoding with the loader's settings: rows of width x components bytes.
std::vector<Bytes> reference(const Bytes& file) {
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, file.data(), file.size());
    jpeg_read_header(&jpeg, TRUE);
    // These settings have to stay equal to the loader's, since the test compares the decoded bytes
    // exactly. They go between jpeg_read_header, which sets the defaults, and
    // jpeg_start_decompress, which acts on them.
    jpeg.out_color_space = jpeg.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg.dct_method = JDCT_FLOAT;
    jpeg.do_fancy_upsampling = FALSE;
    jpeg.do_block_smoothing = FALSE;
    jpeg_start_decompress(&jpeg);
    std::vector<Bytes> rows;
    // jpeg_read_scanlines moves output_scanline on, which ends the loop. The output sizes are
    // valid only once decompression has started.
    while (jpeg.output_scanline < jpeg.output_height) {
        rows.emplace_back(static_cast<std::size_t>(jpeg.output_width) * jpeg.output_components);
        JSAMPROW p = rows.back().data();
        jpeg_read_scanlines(&jpeg, &p, 1);
    }
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    return rows;
}

struct JpegCase {
    const char* name;
    int components;
    J_COLOR_SPACE space;
    int maxError;  // against the encoded pattern
};

class JpegLoading : public test::SmallTiles, public testing::WithParamInterface<JpegCase> {};

TEST_P(JpegLoading, DecodesAsLibjpegDoesWithTheLoadersSettings) {
    const JpegCase& k = GetParam();
    // Neither side is a multiple of 8, so the image ends inside a JPEG block both ways.
    constexpr int kWidth = 21;
    constexpr int kHeight = 11;
    const Bytes bytes = encode(kWidth, kHeight, k.components, k.space);
    test::MemoryFile file(bytes);
    JpegLoader loader(file);
    ASSERT_TRUE(loader.readHeader());
    // The header can be read only once; the refused second call leaves the metadata of the first
    // in place.
    EXPECT_FALSE(loader.readHeader());
    const auto metaData = loader.getMetaData();
    Text value;
    ASSERT_TRUE(metaData->getProperty(Text("tiff:SamplesPerPixel"), value));
    EXPECT_EQ(value, Text(k.components == 1 ? "1" : "3"));
    ASSERT_TRUE(metaData->getProperty(Text("tiff:PhotometricInterpretation"), value));
    // For colour the value 6 means YCbCr, which is how libjpeg stores RGB input by default,
    // although the tiles come out as RGB.
    EXPECT_EQ(value, Text(k.components == 1 ? "0" : "6"));
    ASSERT_TRUE(metaData->getProperty(Text("tiff:Orientation"), value));
    EXPECT_EQ(value, Text("1"));
    EXPECT_FALSE(loader.getColorProfile());

    int calls = 0;
    const auto source =
        loader.loadImage(lumo::util::Function1<void, double>([&](double) { ++calls; }));
    ASSERT_TRUE(source);
    // Progress is reported once for each row of the image.
    EXPECT_EQ(calls, kHeight);
    EXPECT_FALSE(loader.getMetaData()->incomplete());
    // One-channel tiles hold PfL8, which reads back through the R8 view unchanged.
    const auto format = k.components == 1 ? lumo::imaging::PfL8 : lumo::imaging::PfRGB8;
    EXPECT_EQ(source->pixelFormat(), format);
    const std::vector<Bytes> want = reference(bytes);
    const auto layout = source->tileLayout();
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            const auto tile = source->storedTile(c, r);
            ASSERT_TRUE(tile);
            const auto rect = layout.tileRect(c, r);
            for (int y = 0; y < tile->height(); ++y) {
                const unsigned char* row =
                    k.components == 1 ? tile->getDataR8()->line(y) : tile->getDataRGB8()->line(y);
                for (int x = 0; x < tile->width() * k.components; ++x) {
                    // Counts samples along the row, not pixels: in RGB, channel 2 of pixel 5 is
                    // sample 3 * 5 + 2 = 17, and dividing by 3 gives back pixel 5 with remainder
                    // 2.
                    const int fx = rect.mins.x * k.components + x;
                    const int fy = rect.mins.y + y;
                    // Against libjpeg the match must be exact; against the pattern, only within
                    // the loss that the encoding brings.
                    ASSERT_EQ(row[x], want[fy][fx]) << k.name << " at " << fx << "," << fy;
                    EXPECT_LE(std::abs(row[x] - sampleAt(fx / k.components, fy, fx % k.components)),
                              k.maxError);
                }
            }
        }
    }
}

// RGB is allowed the larger error because its chroma is stored at reduced resolution, which the
// grey image is spared.
INSTANTIATE_TEST_SUITE_P(Kinds, JpegLoading,
                         testing::Values(JpegCase{"grey", 1, JCS_GRAYSCALE, 3},
                                         JpegCase{"rgb", 3, JCS_RGB, 12}),
                         [](const testing::TestParamInfo<JpegCase>& param) {
                             return param.param.name;
                         });

TEST(JpegLoaderFailures, RefuseForeignDamagedCmykAndOversizedFiles) {
    // These three bytes pass for a JPEG signature, but what follows is no valid stream, so the
    // refusal has to come from libjpeg.
    Bytes junk = {0xFF, 0xD8, 0xFF};
    junk.resize(200, 0x42);
    const Bytes good = encode(16, 16, 3, JCS_RGB);
    // The last case probes a boundary: 16 x 16 pixels of 3 bytes take 768 bytes, and the second
    // limit is 767. The CMYK file is a sound JPEG and is turned down for its colour space alone.
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
        LoaderLimits limits;
    } cases[] = {
        {"no JPEG stream", junk, "libjpeg error", {}},
        {"cut in the header", Bytes(good.begin(), good.begin() + 40), "libjpeg error", {}},
        {"CMYK", encode(8, 8, 4, JCS_CMYK), "Unsupported Image Format", {}},
        {"beyond the limits", good, "libjpeg error", {16, 16 * 16 * 3 - 1}},
    };
    for (const auto& c : cases) {
        test::LogLines log;
        test::MemoryFile file(c.bytes);
        JpegLoader loader(file, c.limits);
        EXPECT_FALSE(loader.readHeader()) << c.name;
        EXPECT_TRUE(log.has(c.reason)) << c.name;
        // After a refused header the loader hands out neither metadata nor an image, and asking
        // for them must do no harm.
        EXPECT_FALSE(loader.getMetaData()) << c.name;
        EXPECT_FALSE(loader.loadImage({})) << c.name;
    }
}

TEST(JpegLoaderFailures, DecodeATruncatedFileButMarkItIncomplete) {
    const Bytes good = encode(64, 48, 3, JCS_RGB, 90);
    // Cuts at a third of the file and then in steps of a seventh. The first has to lie behind the
    // headers, or readHeader would fail; the loop's condition makes each cut take more than the
    // 2-byte end marker.
    for (std::size_t length = good.size() / 3; length + 2 < good.size();
         length += good.size() / 7) {
        test::LogLines log;
        test::MemoryFile file(Bytes(good.begin(), good.begin() + length));
        JpegLoader loader(file);
        ASSERT_TRUE(loader.readHeader()) << length;
        // The header alone does not reveal the cut. The flag turns only while the rows are
        // decoded, so the metadata is fetched again after loadImage.
        EXPECT_FALSE(loader.getMetaData()->incomplete());
        const auto source = loader.loadImage({});
        ASSERT_TRUE(source) << length;
        // The image keeps its full size although part of its data is missing.
        EXPECT_EQ(source->tileLayout().imageSize, lumo::math::Vec2i(64, 48));
        EXPECT_TRUE(loader.getMetaData()->incomplete()) << length;
        EXPECT_TRUE(log.has("Jpeg error when reading")) << length;
    }
}

}  // namespace
}  // namespace lumo::imgio
