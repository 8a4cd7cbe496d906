// The JPEG and TIFF loaders with the metadata of their files: EXIF orientations turned
// upright, the file's properties and profile handed out, damaged metadata survived.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/util/Exception.h"
#include "imgio/JpegLoader.h"
#include "imgio/TiffLoader.h"
#include "imgio/tests/FileFixtures.h"
#include "imgio/tests/LogLines.h"
#include "imgio/tests/MemoryFile.h"
#include "imgio/tests/TilePixels.h"

namespace lumo::imgio {
namespace loader_meta_data_test {

using Text = ImageMetaData::Text;
using test::Bytes;

// The stored size. The sides differ so that a quarter turn shows in the dimensions: the upright
// image is 16 wide and 24 high.
constexpr int kWidth = 24;
constexpr int kHeight = 16;

// A lossless RGB TIFF in strips of the fixture's block colours, with its orientation and make.
Bytes tiffWith(uint16_t orientation) {
    // TIFFOpen is given a path here, so the image is written to a temporary folder and read back
    // as bytes.
    TempFolder folder;
    const std::string path = folder.file("image.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(kWidth));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(kHeight));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(3));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(8));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, static_cast<uint16_t>(PHOTOMETRIC_RGB));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, static_cast<uint16_t>(PLANARCONFIG_CONTIG));
    // Sixteen rows in strips of five make four strips, the last with a single row, so the loader
    // also meets a short strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(5));
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tiff, TIFFTAG_MAKE, "Orvane camera");
    // One packed row of 24 * 3 = 72 bytes, filled anew for each scanline.
    Bytes row(kWidth * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                row[x * 3 + c] = test::blockColour(x, y, c);
            }
        }
        TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
    }
    // Closing writes out the last strip and the directory, so the file may be read only after
    // this.
    TIFFClose(tiff);
    const std::string bytes = folder.read("image.tif");
    return Bytes(bytes.begin(), bytes.end());
}

// Builds the JPEG counterpart of tiffWith: the same make and orientation, as tags 271 and 274 of a
// small TIFF directory inside an APP1 (0xE1) marker. An entry carries either a number or a text,
// with nullptr where there is no text.
Bytes jpegWith(uint16_t orientation) {
    const Bytes exif = test::exifSegment(
        test::tiffDirectory({{271, 0, "Orvane camera"}, {274, orientation, nullptr}}));
    return test::jpegWith(kWidth, kHeight, {{0xE1, exif}});
}

// Keeps a file and the loader built on it together. Members are built in the order they are
// declared, so file must stay above loader: it then exists when the loader is constructed and is
// destroyed after it.
template <class Loader>
struct Loaded {
    explicit Loaded(const Bytes& bytes) : file(bytes), loader(file) {}
    test::MemoryFile file;
    Loader loader;
};

// The preset text survives when the property is missing, so a missing property can be told from an
// empty one without looking at the return value.
std::string valueOf(const ImageMetaData& metaData, const char* name) {
    Text value("<absent>");
    metaData.getProperty(Text(name), value);
    return value.c_str();
}

struct OrientationCase {
    const char* name;
    bool jpeg;
    uint16_t orientation;
    // The stored pixel that upright pixel (x, y) shows.
    std::function<lumo::math::Vec2i(int x, int y)> storedPixelOf;
    // The greatest difference allowed per sample: 3 for JPEG, which is lossy, and 0 for TIFF.
    int maxError;
};

class LoaderOrientations : public test::SmallTiles,
                           public testing::WithParamInterface<OrientationCase> {};

// Loads the bytes and compares each upright pixel with the block colour of the stored pixel it
// should show. The header has to be read first, since metadata and image are asked for after it. A
// failed ASSERT leaves only this helper, which must return void for that.
template <class Loader>
void expectUpright(const OrientationCase& k, const Bytes& bytes) {
    Loaded<Loader> loaded(bytes);
    ASSERT_TRUE(loaded.loader.readHeader());
    const auto metaData = loaded.loader.getMetaData();
    // The file says 6 or 8, but the loader delivers turned pixels and so must report 1; otherwise
    // a reader of the metadata would turn the image a second time.
    EXPECT_EQ(valueOf(*metaData, "tiff:Orientation"), "1");
    EXPECT_EQ(valueOf(*metaData, "tiff:Make"), "Orvane camera");
    // This property keeps the stored width of 24, although the upright image is 16 wide.
    EXPECT_EQ(valueOf(*metaData, "tiff:ImageWidth"), std::to_string(kWidth));

    const auto source = loaded.loader.loadImage({});
    ASSERT_TRUE(source);
    const test::Image image = test::pixelsOf(*source, lumo::imaging::PfRGB8);
    // The outer vector holds rows, so a turned image has kWidth of them with kHeight pixels each.
    // The loops below swap the two bounds for the same reason.
    ASSERT_EQ(image.size(), static_cast<size_t>(kWidth));
    for (int y = 0; y < kWidth; ++y) {
        ASSERT_EQ(image[y].size(), static_cast<size_t>(kHeight));
        for (int x = 0; x < kHeight; ++x) {
            const lumo::math::Vec2i stored = k.storedPixelOf(x, y);
            for (int c = 0; c < 3; ++c) {
                ASSERT_LE(std::abs(image[y][x][c] - test::blockColour(stored.x, stored.y, c)),
                          k.maxError)
                    << k.name << " at " << x << "," << y;
            }
        }
    }
}

TEST_P(LoaderOrientations, TurnTheImageUprightAndSayItIs) {
    const OrientationCase& k = GetParam();
    if (k.jpeg) {
        expectUpright<JpegLoader>(k, jpegWith(k.orientation));
    } else {
        expectUpright<TiffLoader>(k, tiffWith(k.orientation));
    }
}

// Orientation 6, a quarter turn clockwise. Upright (0, 0) shows stored (0, 15), the bottom left
// corner, and stored (0, 0) ends up at upright (15, 0), the top right.
lumo::math::Vec2i turnedRight(int x, int y) {
    return {y, kHeight - 1 - x};
}

// Orientation 8, a quarter turn anticlockwise. Upright (0, 0) shows stored (23, 0), the top right
// corner, and stored (0, 0) ends up at upright (0, 23), the bottom left.
lumo::math::Vec2i turnedLeft(int x, int y) {
    return {kWidth - 1 - y, x};
}

INSTANTIATE_TEST_SUITE_P(Files, LoaderOrientations,
                         testing::Values(OrientationCase{"jpeg6", true, 6, turnedRight, 3},
                                         OrientationCase{"jpeg8", true, 8, turnedLeft, 3},
                                         OrientationCase{"tiff6", false, 6, turnedRight, 0},
                                         OrientationCase{"tiff8", false, 8, turnedLeft, 0}),
                         [](const testing::TestParamInfo<OrientationCase>& named) {
                             // The name becomes part of the test's name, so it must be unique and
                             // consist of letters, digits and underscores.
                             return std::string(named.param.name);
                         });

TEST(LoaderMetaData, DamagedMetadataIsLoggedAndTheImageStillLoadsAsStored) {
    Bytes tiff = test::tiffDirectory({{271, 0, "Orvane camera"}, {274, 6, nullptr}});
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory. With 0xF0 in byte 4
    // the offset is at least 240 in either byte order.
    tiff[4] = 0xF0;  // the first directory lies beyond the segment
    Loaded<JpegLoader> loaded(test::jpegWith(kWidth, kHeight, {{0xE1, test::exifSegment(tiff)}}));
    test::LogLines log;
    ASSERT_TRUE(loaded.loader.readHeader());
    EXPECT_TRUE(log.has("Error while parsing metadata. Errorcode: '"));
    const auto metaData = loaded.loader.getMetaData();
    // The orientation 6 in the damaged block is not used: the loader reports 1, and the image
    // keeps its 16 stored rows instead of the 24 it would have when turned.
    EXPECT_EQ(valueOf(*metaData, "tiff:Orientation"), "1");
    EXPECT_EQ(valueOf(*metaData, "tiff:Make"), "<absent>");
    const auto source = loaded.loader.loadImage({});
    ASSERT_TRUE(source);
    EXPECT_EQ(test::pixelsOf(*source, lumo::imaging::PfRGB8).size(), static_cast<size_t>(kHeight));
}

TEST(LoaderMetaData, HandOutTheEmbeddedProfileOrThrowWhenItCannotBeOpened) {
    const Bytes srgb = lumo::icc::ColorProfile::standard(lumo::icc::kSRGB)->data();
    Loaded<JpegLoader> loaded(test::jpegWith(kWidth, kHeight, {{0xE2, test::iccSegment(srgb)}}));
    ASSERT_TRUE(loaded.loader.readHeader());
    ASSERT_TRUE(loaded.loader.getColorProfile());
    EXPECT_EQ(loaded.loader.getColorProfile()->data(), srgb);
    // The metadata and the loader share one profile object; the pointers are compared, not the
    // contents.
    EXPECT_EQ(loaded.loader.getMetaData()->colorProfile().get(),
              loaded.loader.getColorProfile().get());

    // Parentheses matter in Bytes(300, 5): they make 300 bytes of value 5, where braces would make
    // two bytes. Such a block is no ICC profile.
    Loaded<JpegLoader> broken(
        test::jpegWith(kWidth, kHeight, {{0xE2, test::iccSegment(Bytes(300, 5))}}));
    // Written as try and catch so that the message can be checked as well as the type. Unlike
    // damaged EXIF data, which is only logged, an unreadable profile makes readHeader throw.
    try {
        broken.loader.readHeader();
        ADD_FAILURE() << "an unreadable embedded profile must throw";
    } catch (const lumo::Exception& e) {
        EXPECT_STREQ(e.what(), "Could not open given memory color profile");
    }
    // After the throw the loader hands out neither metadata nor an image.
    EXPECT_FALSE(broken.loader.getMetaData());
    EXPECT_FALSE(broken.loader.loadImage({}));
}

// A file that cannot tell its position.
class PositionlessFile : public test::MemoryFile {
public:
    using MemoryFile::MemoryFile;
    // Reading and seeking still work, so a refusal can only come from the failed Tell.
    bool Tell(int64_t*) const override { return false; }
};

TEST(LoaderMetaData, RefuseAFileWhosePositionCannotBeKept) {
    PositionlessFile jpeg(jpegWith(6));
    JpegLoader jpegLoader(jpeg);
    PositionlessFile tiff(tiffWith(6));
    TiffLoader tiffLoader(tiff);
    test::LogLines log;
    EXPECT_FALSE(jpegLoader.readHeader());
    EXPECT_FALSE(tiffLoader.readHeader());
    // Counts whole lines that equal this text, one from each loader.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "could not store file position"), 2);
}

}  // namespace loader_meta_data_test
}  // namespace lumo::imgio
