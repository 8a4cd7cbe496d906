// The TIFF saver: save and reload over a table of formats, compressions, strips and tiles
// (read back with libtiff); the tags it writes; the premultiplied alpha of strips; and the
// saves that must fail without touching the destination: unsuitable tiles, half floats,
// tiles that cannot be computed, an incomplete image over its original.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"
#include "imgio/ImageIOException.h"
#include "imgio/TiffSaver.h"
#include "imgio/tests/MemoryFile.h"
#include "imgio/tests/PatternSource.h"

namespace lumo::imgio {
namespace tiff_saver_test {

using lumo::imaging::Image;
using lumo::imaging::RawPixelFormat;
using lumo::imaging::Recti;
using lumo::math::Vec2i;
using test::PatternSource;
using Text = TiffSaver::Text;

// What libtiff reads of a saved file: its tags and its pixels, interleaved row after row.
struct ReadBack {
    // The members keep these defaults where a tag is absent or the file cannot be opened. A sample
    // format of 1 means unsigned integers, which TIFF also assumes when the tag is missing.
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0, sampleFormat = 1, compression = 0, photometric = 0;
    uint16_t planar = 0, orientation = 0;
    std::vector<uint16_t> extra;
    bool tiled = false;
    // The tile sizes are filled for tiled files and rowsPerStrip for stripped ones; whichever does
    // not apply stays 0.
    uint32_t tileWidth = 0, tileHeight = 0, rowsPerStrip = 0;
    std::string make;
    bool hasIcc = false;
    std::vector<uint8_t> pixels;
};

// Gathers tiles or scanlines into one packed buffer without padding, so that both layouts can be
// compared with the same expected bytes. A file that cannot be opened is recorded as a test
// failure and gives an empty result, so the caller's checks still run.
ReadBack readBack(const std::string& path) {
    ReadBack r;
    TIFF* t = TIFFOpen(path.c_str(), "r");
    if (!t) {
        ADD_FAILURE() << "libtiff cannot open " << path;
        return r;
    }
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &r.width);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &r.height);
    // The defaulted getter supplies the standard's value when the tag is absent, whereas the plain
    // getter leaves the variable as it was. The plain one therefore shows a missing width, height
    // or photometric tag as 0.
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &r.bits);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &r.samples);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &r.sampleFormat);
    TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &r.compression);
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &r.photometric);
    TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &r.planar);
    TIFFGetFieldDefaulted(t, TIFFTAG_ORIENTATION, &r.orientation);
    uint16_t count = 0;
    uint16_t* values = nullptr;
    // The returned array belongs to the TIFF handle, so its values are copied before TIFFClose.
    // The make string below is copied for the same reason.
    if (TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &count, &values)) {
        r.extra.assign(values, values + count);
    }
    char* make = nullptr;
    if (TIFFGetField(t, TIFFTAG_MAKE, &make)) {
        r.make = make;
    }
    uint32_t iccSize = 0;
    void* icc = nullptr;
    r.hasIcc = TIFFGetField(t, TIFFTAG_ICCPROFILE, &iccSize, &icc) && iccSize > 0;
    r.tiled = TIFFIsTiled(t);
    // Bytes of one whole pixel, which relies on interleaved samples of whole bytes: four samples
    // of 16 bits give 4 * 16 / 8 = 8.
    const size_t pixel = size_t(r.samples) * r.bits / 8;
    r.pixels.resize(size_t(r.width) * r.height * pixel);
    if (r.tiled) {
        TIFFGetField(t, TIFFTAG_TILEWIDTH, &r.tileWidth);
        TIFFGetField(t, TIFFTAG_TILELENGTH, &r.tileHeight);
        // libtiff delivers full tiles even at the right and bottom borders, so the buffer has room
        // for the padding as well.
        std::vector<uint8_t> tile(TIFFTileSize(t));
        for (uint32_t y = 0; y < r.height; y += r.tileHeight) {
            for (uint32_t x = 0; x < r.width; x += r.tileWidth) {
                EXPECT_GT(TIFFReadTile(t, tile.data(), x, y, 0, 0), 0);
                // Cuts the padding off border tiles. In an image of 37 x 21 with tiles of 16 x 16,
                // the tile at x = 32, y = 16 gives only 37 - 32 = 5 columns and 21 - 16 = 5 rows.
                for (uint32_t ty = 0; ty < r.tileHeight && y + ty < r.height; ++ty) {
                    const uint32_t columns = std::min(r.tileWidth, r.width - x);
                    // The two strides differ: rows lie an image width apart in the result but a
                    // full tile width apart in the tile, also where fewer columns are copied.
                    std::memcpy(r.pixels.data() + ((y + ty) * size_t(r.width) + x) * pixel,
                                tile.data() + ty * size_t(r.tileWidth) * pixel, columns * pixel);
                }
            }
        }
    } else {
        TIFFGetField(t, TIFFTAG_ROWSPERSTRIP, &r.rowsPerStrip);
        // Rows are read from top to bottom because libtiff decodes the rows of a compressed strip
        // in sequence.
        for (uint32_t y = 0; y < r.height; ++y) {
            EXPECT_EQ(TIFFReadScanline(t, r.pixels.data() + y * size_t(r.width) * pixel, y, 0), 1);
        }
    }
    TIFFClose(t);
    return r;
}

// The pattern with its colours multiplied by alpha, as associated alpha keeps them.
std::vector<uint8_t> premultiplied(std::vector<uint8_t> pixels) {
    // Works on four-byte pixels with alpha last, and leaves alpha itself unchanged. The division
    // rounds down: alpha 128 and colour 200 give 25600 / 255 = 100. The saver's result is compared
    // exactly, so another rounding would break the comparison.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            pixels[i + c] = uint8_t(unsigned(pixels[i + 3]) * pixels[i + c] / 255);
        }
    }
    return pixels;
}

// Also catches temporary files left behind by a save, since one extra entry makes the lists
// differ. The comparison is against a single name, so the order in which the directory is listed
// does not matter.
bool onlyFile(const TempFolder& folder, const std::string& name) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    return names == std::vector<std::string>{name};
}

// One row of the round-trip table: the settings handed to the saver, then the compression and
// extra-sample tags expected in the file.
struct RoundTrip {
    const char* name;
    RawPixelFormat format;
    int compression;  // as the saver counts: 0 none, 1 LZW, 2 Deflate
    int tiled;
    // In the rows with alpha, 1 goes with unassociated alpha in the file and 0 with premultiplied
    // colours. The rows without alpha expect no extra samples.
    int alphaMode;
    uint16_t fileCompression;
    // Besides being compared with the tag, this decides whether the expected pixels are
    // premultiplied.
    std::vector<uint16_t> extra;
};

class TiffSaverRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(TiffSaverRoundTrip, ReloadsThePixelsAndTheLayout) {
    const RoundTrip& c = GetParam();
    // Neither side is a multiple of 16, so the source has 3 x 2 tiles, with a last column 5 pixels
    // wide and a last row 5 pixels high. Errors in the handling of partial tiles would show in the
    // pixels.
    const Vec2i size(37, 21);
    const auto source = PatternSource::create(size, Vec2i(16, 16), c.format);
    TempFolder folder;
    TiffSaver saver(Image::create(source), lumo::icc::ColorProfile::Ptr(),
                    lumo::util::SharedPtr<ImageMetaData>(), c.compression, c.tiled, c.alphaMode);
    // The fatal assertion ends the test here if the save fails, as there would be no file to read
    // back.
    ASSERT_EQ(saver.save(folder.at("out.tif"), c.format, {}), 0);

    const ReadBack r = readBack(folder.file("out.tif"));
    EXPECT_EQ(r.width, 37u);
    EXPECT_EQ(r.height, 21u);
    EXPECT_EQ(r.bits, RAW_PF_EXTRACT_BITS(c.format));
    EXPECT_EQ(r.samples, RAW_PF_EXTRACT_NUM_CHANNELS(c.format));
    // In the sample format tag, 3 stands for IEEE floating point and 1 for unsigned integers.
    EXPECT_EQ(r.sampleFormat, RAW_PF_EXTRACT_TYPE(c.format) == RAW_PF_FLOAT ? 3 : 1);
    EXPECT_EQ(r.compression, c.fileCompression);
    EXPECT_EQ(r.photometric, PHOTOMETRIC_RGB);
    EXPECT_EQ(r.planar, PLANARCONFIG_CONTIG);
    EXPECT_EQ(r.orientation, ORIENTATION_TOPLEFT);
    EXPECT_EQ(r.extra, c.extra);
    EXPECT_EQ(r.tiled, c.tiled != 0);
    if (c.tiled) {
        EXPECT_EQ(r.tileWidth, 16u);
        EXPECT_EQ(r.tileHeight, 16u);
    } else {
        // Strips are expected to hold a single row each, whatever the height of the source's
        // tiles.
        EXPECT_EQ(r.rowsPerStrip, 1u);
    }
    // The saver was given a null profile, so the file must not carry one.
    EXPECT_FALSE(r.hasIcc);
    std::vector<uint8_t> expected = PatternSource::bytesOf(Recti(size), c.format);
    // The helper handles only 8-bit RGBA, which is the format of the one row that expects
    // associated alpha. A premultiplied row in another format would need its own conversion.
    if (c.extra == std::vector<uint16_t>{EXTRASAMPLE_ASSOCALPHA}) {
        expected = premultiplied(expected);
    }
    EXPECT_EQ(r.pixels, expected);
    EXPECT_TRUE(onlyFile(folder, "out.tif"));
}

// The values after the format are compression, tiled and alphaMode. The last row passes 7, outside
// the known range of 0 to 2, and expects an uncompressed file instead of an error. The names
// become parts of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Formats, TiffSaverRoundTrip,
    testing::Values(
        RoundTrip{"Rgb8Strips", lumo::imaging::PfRGB8, 0, 0, 0, COMPRESSION_NONE, {}},
        RoundTrip{"Rgba8StripsStraight",
                  lumo::imaging::PfRGBA8,
                  1,
                  0,
                  1,
                  COMPRESSION_LZW,
                  {EXTRASAMPLE_UNASSALPHA}},
        RoundTrip{"Rgba8StripsPremultiplied",
                  lumo::imaging::PfRGBA8,
                  2,
                  0,
                  0,
                  COMPRESSION_ADOBE_DEFLATE,
                  {EXTRASAMPLE_ASSOCALPHA}},
        RoundTrip{"Rgb16Tiles", lumo::imaging::PfRGB16, 2, 1, 0, COMPRESSION_ADOBE_DEFLATE, {}},
        RoundTrip{"Rgba16TilesStraight",
                  lumo::imaging::PfRGBA16,
                  1,
                  1,
                  1,
                  COMPRESSION_LZW,
                  {EXTRASAMPLE_UNASSALPHA}},
        RoundTrip{"Rgb16Strips", lumo::imaging::PfRGB16, 1, 0, 0, COMPRESSION_LZW, {}},
        RoundTrip{"FloatStrips", lumo::imaging::PfRGB32F, 2, 0, 0, COMPRESSION_ADOBE_DEFLATE, {}},
        RoundTrip{"FloatTilesStraight",
                  lumo::imaging::PfRGBA32F,
                  0,
                  1,
                  1,
                  COMPRESSION_NONE,
                  {EXTRASAMPLE_UNASSALPHA}},
        RoundTrip{
            "UnknownCompressionWritesNone", lumo::imaging::PfRGB8, 7, 1, 0, COMPRESSION_NONE, {}}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(TiffSaverTags, CopyDescriptiveMetadataAndTheProfileAndSizeTheSavedXmp) {
    const auto source = PatternSource::create(Vec2i(20, 12), Vec2i(8, 8), lumo::imaging::PfRGB8);
    auto metaData = lumo::util::SharedPtr<ImageMetaData>(new ImageMetaData());
    metaData->setProperty(Text(std::string("tiff:Make")), Text(std::string("Orvane camera")));
    // A width that differs from the image's 20 pixels on purpose: finding 20 in the saved file
    // shows that the saver replaced the value and did not merely copy it.
    metaData->setProperty(Text(std::string("exif:PixelXDimension")), Text(std::string("4000")));
    TempFolder folder;
    TiffSaver saver(Image::create(source), lumo::icc::ColorProfile::standard(lumo::icc::kSRGB),
                    metaData, 0, 0);
    ASSERT_EQ(saver.save(folder.at("tags.tif"), lumo::imaging::PfRGB8, {}), 0);

    const ReadBack r = readBack(folder.file("tags.tif"));
    EXPECT_EQ(r.make, "Orvane camera");
    EXPECT_TRUE(r.hasIcc);
    // The metadata is loaded again from the bytes of the saved file, so the checks below do not
    // see the object that was handed to the saver.
    test::MemoryFile file(folder.read("tags.tif"));
    ImageMetaData saved;
    ASSERT_TRUE(saved.loadFromFile(file));
    Text value;
    ASSERT_TRUE(saved.getProperty(Text(std::string("exif:PixelXDimension")), value));
    EXPECT_STREQ(value.c_str(), "20");
    // The source metadata had no height property. The saver is expected to correct a dimension
    // that is present, not to add one that is absent.
    EXPECT_FALSE(saved.getProperty(Text(std::string("exif:PixelYDimension")), value));
    EXPECT_TRUE(onlyFile(folder, "tags.tif"));
}

// One unsuitable combination of source and settings, with a piece of the message that its
// exception must contain.
struct Refusal {
    const char* name;
    Vec2i tileSize;
    RawPixelFormat format;
    int tiled;
    int alphaMode;
    const char* message;
};

class TiffSaverRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(TiffSaverRefuses, BeforeAnythingIsComputedOrWritten) {
    const Refusal& c = GetParam();
    const auto source = PatternSource::create(Vec2i(40, 40), c.tileSize, c.format);
    TempFolder folder;
    // An existing file at the destination makes it visible if a refused save replaces, truncates
    // or removes it.
    folder.write("old.tif", "the original");
    TiffSaver saver(Image::create(source), lumo::icc::ColorProfile::Ptr(),
                    lumo::util::SharedPtr<ImageMetaData>(), 1, c.tiled, c.alphaMode);
    // Caught by hand because the text matters too: a refusal for a different reason must not pass.
    // An exception of another type leaves the test body and is reported by gtest as a failure.
    try {
        (void)saver.save(folder.at("old.tif"), c.format, {});
        ADD_FAILURE() << "the save went ahead";
    } catch (const ImageIOException& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Zero computed tiles shows that the settings are checked before the costly work starts.
    EXPECT_EQ(source->tilesComputed.load(), 0);
    EXPECT_EQ(folder.read("old.tif"), "the original");
    EXPECT_TRUE(onlyFile(folder, "old.tif"));
}

// A tile width of 24 is not a multiple of 16. Premultiplied alpha is refused only for tiles, as
// the round-trip table saves it in strips. The tiled half-float row uses alphaMode 1, so that the
// refusal of premultiplied alpha cannot hide the one for the format.
INSTANTIATE_TEST_SUITE_P(
    Cases, TiffSaverRefuses,
    testing::Values(Refusal{"TilesNotOf16", Vec2i(24, 16), lumo::imaging::PfRGB8, 1, 0,
                            "TileSize does not match tif requirements"},
                    Refusal{"TiledPremultipliedAlpha", Vec2i(16, 16), lumo::imaging::PfRGBA8, 1, 0,
                            "premultiplied alpha channel is not supported"},
                    Refusal{"HalfFloatStrips", Vec2i(16, 16), lumo::imaging::PfRGB16F, 0, 0,
                            "not saved from pixels of format"},
                    Refusal{"HalfFloatTiles", Vec2i(16, 16), lumo::imaging::PfRGBA16F, 1, 1,
                            "not saved from pixels of format"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A save whose tiles cannot all be computed fails, in strips and in tiles, and leaves the
// file it was to replace as it was.
TEST(TiffSaverFailures, KeepTheOriginalWhenTilesCannotBeComputed) {
    for (const int tiled : {0, 1}) {
        PatternSource::Faults faults;
        // A source of 40 x 40 has 3 x 3 tiles of 16, so the failing one lies in the middle, with
        // sound tiles on every side of it.
        faults.failingTile = Vec2i(1, 1);
        const auto failing =
            PatternSource::create(Vec2i(40, 40), Vec2i(16, 16), lumo::imaging::PfRGB8, faults);
        TempFolder folder;
        folder.write("old.tif", "the original");
        TiffSaver saver(Image::create(failing), lumo::icc::ColorProfile::Ptr(),
                        lumo::util::SharedPtr<ImageMetaData>(), 0, tiled);
        // The exception from computing the tile must reach the caller, not come back as a return
        // code.
        EXPECT_THROW((void)saver.save(folder.at("old.tif"), lumo::imaging::PfRGB8, {}),
                     lumo::imaging::ImagingException)
            << "tiled " << tiled;
        EXPECT_EQ(folder.read("old.tif"), "the original");
        EXPECT_TRUE(onlyFile(folder, "old.tif"));
    }
}

// A rectangle reaching below its source asks for tiles that the source has not: the request
// ends successfully without them, and a tiled save must not pass for complete.
TEST(TiffSaverFailures, ATiledSaveMissingTilesFails) {
    const auto source = PatternSource::create(Vec2i(40, 40), Vec2i(16, 16), lumo::imaging::PfRGB8);
    TempFolder folder;
    // Rows of 16 pixels: the source's 40 rows fill three rows of tiles, while 56 rows need four.
    // The fourth, from y = 48, is the one that the source cannot supply.
    TiffSaver saver(Image::create(source)->subImage(Recti(Vec2i(0, 0), Vec2i(40, 56))),
                    lumo::icc::ColorProfile::Ptr(), lumo::util::SharedPtr<ImageMetaData>(), 0, 1);
    EXPECT_THROW((void)saver.save(folder.at("new.tif"), lumo::imaging::PfRGB8, {}),
                 ImageIOException);
    // The destination did not exist before, so after the failure there must be no partial file
    // under its name.
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.tif")));
}

TEST(TiffSaverFailures, AnIncompleteImageIsNotSavedOverAnExistingFile) {
    const auto source = PatternSource::create(Vec2i(20, 20), Vec2i(16, 16), lumo::imaging::PfRGB8);
    auto metaData = lumo::util::SharedPtr<ImageMetaData>(new ImageMetaData());
    metaData->setIncomplete(true);
    TempFolder folder;
    folder.write("original.tif", "the original");
    TiffSaver saver(Image::create(source), lumo::icc::ColorProfile::Ptr(), metaData, 0, 0);
    EXPECT_THROW((void)saver.save(folder.at("original.tif"), lumo::imaging::PfRGB8, {}),
                 ImageIOException);
    EXPECT_EQ(folder.read("original.tif"), "the original");
    // Has to come before the second save below, which draws on the same source and raises the
    // counter.
    EXPECT_EQ(source->tilesComputed.load(), 0);

    // The metadata is still marked incomplete, yet saving under a new name succeeds. The refusal
    // thus depends on the file already being there, not on the mark alone.
    TiffSaver elsewhere(Image::create(source), lumo::icc::ColorProfile::Ptr(), metaData, 0, 0);
    EXPECT_EQ(elsewhere.save(folder.at("copy.tif"), lumo::imaging::PfRGB8, {}), 0);
    EXPECT_EQ(readBack(folder.file("copy.tif")).width, 20u);
}

TEST(TiffSaverFailures, AFileThatCannotBeCreatedGivesMinusOne) {
    const auto source = PatternSource::create(Vec2i(20, 20), Vec2i(16, 16), lumo::imaging::PfRGB8);
    TempFolder folder;
    // Created before the save so that the message logged during it is captured.
    LogCapture log;
    TiffSaver saver(Image::create(source), lumo::icc::ColorProfile::Ptr(),
                    lumo::util::SharedPtr<ImageMetaData>(), 0, 0);
    // The folder "missing" does not exist and the saver is not expected to create it. This failure
    // is reported by the return value and the log, unlike the refusals above, which throw.
    EXPECT_EQ(saver.save(folder.at("missing/out.tif"), lumo::imaging::PfRGB8, {}), -1);
    EXPECT_TRUE(log.contains("Tiff handler could not be initialized", lumo::debug::ERROR));
    EXPECT_EQ(source->tilesComputed.load(), 0);
}

}  // namespace tiff_saver_test
}  // namespace lumo::imgio
