// The JPEG saver: save and reload through libjpeg (pixels within JPEG's loss, the profile
// from its APP2 markers, the saved size in the XMP), and the saves that fail: another
// format, tiles that cannot be computed (the original kept), a folder that does not exist.
#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"
#include "imgio/ImageIOException.h"
#include "imgio/JpegSaver.h"
#include "imgio/tests/MemoryFile.h"
#include "imgio/tests/PatternSource.h"

namespace lumo::imgio {
namespace jpeg_saver_test {

using lumo::imaging::Image;
using lumo::imaging::Recti;
using lumo::math::Vec2i;
using test::PatternSource;
using Text = JpegSaver::Text;

// Holds what decode gets out of a JPEG. The flag progressive starts as true, so the check for a
// baseline file passes only after decode has overwritten it with what the header says.
struct Decoded {
    int width = 0, height = 0, components = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> icc;
    bool progressive = true;
};

// Reads a whole JPEG from memory with plain libjpeg, apart from the code under test.
// jpeg_std_error ends the process on a fatal error, so bytes that are no JPEG stop the test
// program instead of failing one expectation.
Decoded decode(const std::string& bytes) {
    Decoded d;
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    // libjpeg reads straight from this buffer and makes no copy, so bytes has to stay alive until
    // decompression is finished.
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // This has to come before jpeg_read_header: libjpeg drops APP2 markers it was not told to
    // keep, and the profile would then seem to be absent. The limit 0xFFFF keeps a marker of the
    // greatest length whole.
    jpeg_save_markers(&jpeg, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&jpeg, TRUE);
    JOCTET* icc = nullptr;
    unsigned iccSize = 0;
    // Joins the profile's APP2 pieces into one malloc'ed block, which the caller has to free. When
    // there is no profile the call returns false and d.icc stays empty.
    if (jpeg_read_icc_profile(&jpeg, &icc, &iccSize)) {
        d.icc.assign(icc, icc + iccSize);
        std::free(icc);
    }
    d.progressive = jpeg.progressive_mode;
    jpeg_start_decompress(&jpeg);
    d.width = int(jpeg.output_width);
    d.height = int(jpeg.output_height);
    d.components = jpeg.output_components;
    // Rows are packed without padding, so 45 x 30 pixels of 3 components take 4050 bytes and can
    // be compared as one vector.
    d.pixels.resize(size_t(d.width) * d.height * d.components);
    while (jpeg.output_scanline < jpeg.output_height) {
        // The row address is taken before the read, because jpeg_read_scanlines moves
        // output_scanline on, and that also ends the loop.
        JSAMPROW row = d.pixels.data() + size_t(jpeg.output_scanline) * d.width * d.components;
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    return d;
}

// The same pixels compressed by libjpeg with its defaults at `quality`: what the saver must
// have written, pixel for pixel once decoded.
std::string referenceJpeg(const std::vector<uint8_t>& pixels, int width, int height, int quality) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    // A null buffer of size zero makes jpeg_mem_dest allocate with malloc and grow the buffer as
    // needed. The caller owns the result and frees it below.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&jpeg, &out, &outSize);
    jpeg.image_width = JDIMENSION(width);
    jpeg.image_height = JDIMENSION(height);
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that must be set first; the quality comes after,
    // because jpeg_set_defaults sets one of its own.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, FALSE);
    jpeg_start_compress(&jpeg, TRUE);
    while (jpeg.next_scanline < jpeg.image_height) {
        // libjpeg declares its rows as non-const, but the compressor does not write to them.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data()) + size_t(jpeg.next_scanline) * width * 3;
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    // The buffer may move while it grows, and out and outSize are final only after
    // jpeg_finish_compress. The bytes are copied before the buffer is freed.
    std::string bytes(reinterpret_cast<char*>(out), outSize);
    std::free(out);
    return bytes;
}

// True when the folder holds exactly one entry, with this name. An empty folder gives false, and
// so does a leftover such as a temporary file beside the target.
bool onlyFile(const TempFolder& folder, const std::string& name) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    return names == std::vector<std::string>{name};
}

TEST(JpegSaverRoundTrip, ReloadsThePixelsTheProfileAndTheSavedSize) {
    const Vec2i size(45, 30);
    // Neither side is a multiple of its tile side: 45 = 2 * 16 + 13 and 30 = 3 * 8 + 6, so partly
    // filled tiles at the right and bottom edges are saved too.
    const auto source = PatternSource::create(size, Vec2i(16, 8), lumo::imaging::PfRGB8);
    const auto profile = lumo::icc::ColorProfile::standard(lumo::icc::kAdobeRGBCompatible);
    auto metaData = lumo::util::SharedPtr<ImageMetaData>(new ImageMetaData());
    // A width that does not match the image, which the saver has to replace by 45. The height is
    // left out on purpose, for the check further down.
    metaData->setProperty(Text(std::string("exif:PixelXDimension")), Text(std::string("6000")));
    TempFolder folder;
    JpegSaver saver(Image::create(source), profile, metaData, 90);
    ASSERT_EQ(saver.save(folder.at("out.jpg"), lumo::imaging::PfRGB8, {}), 0);

    const std::string bytes = folder.read("out.jpg");
    const Decoded d = decode(bytes);
    EXPECT_EQ(d.width, 45);
    EXPECT_EQ(d.height, 30);
    EXPECT_EQ(d.components, 3);
    EXPECT_FALSE(d.progressive);
    EXPECT_EQ(d.icc, profile->data());
    const std::vector<uint8_t> pixels = PatternSource::bytesOf(Recti(size), lumo::imaging::PfRGB8);
    // The decoded pixels are compared, not the files, because the saver's file also carries
    // markers for the profile and the metadata. Equal input and equal settings give equal loss, so
    // no tolerance is needed.
    EXPECT_EQ(d.pixels, decode(referenceJpeg(pixels, size.x, size.y, 90)).pixels);

    test::MemoryFile file(bytes);
    ImageMetaData saved;
    ASSERT_TRUE(saved.loadFromFile(file));
    Text value;
    ASSERT_TRUE(saved.getProperty(Text(std::string("exif:PixelXDimension")), value));
    EXPECT_STREQ(value.c_str(), "45");
    // The saver corrects a size property that is there but does not add the one that was missing.
    EXPECT_FALSE(saved.getProperty(Text(std::string("exif:PixelYDimension")), value));
    EXPECT_TRUE(onlyFile(folder, "out.jpg"));
}

// Null profile and null metadata are both accepted, and the save still returns 0.
TEST(JpegSaverRoundTrip, WritesNoProfileMarkerWithoutAProfile) {
    const auto source = PatternSource::create(Vec2i(9, 9), Vec2i(8, 8), lumo::imaging::PfRGB8);
    TempFolder folder;
    JpegSaver saver(Image::create(source), lumo::icc::ColorProfile::Ptr(),
                    lumo::util::SharedPtr<ImageMetaData>(), 80);
    ASSERT_EQ(saver.save(folder.at("plain.jpg"), lumo::imaging::PfRGB8, {}), 0);
    EXPECT_TRUE(decode(folder.read("plain.jpg")).icc.empty());
}

TEST(JpegSaverFailures, RefuseOtherFormatsBeforeAnythingIsComputed) {
    // The source has the same RGBA format that is asked for, so the refusal comes from the format
    // itself and not from a mismatch between the two.
    const auto source = PatternSource::create(Vec2i(9, 9), Vec2i(8, 8), lumo::imaging::PfRGBA8);
    TempFolder folder;
    JpegSaver saver(Image::create(source), lumo::icc::ColorProfile::Ptr(),
                    lumo::util::SharedPtr<ImageMetaData>(), 80);
    EXPECT_THROW((void)saver.save(folder.at("rgba.jpg"), lumo::imaging::PfRGBA8, {}),
                 ImageIOException);
    // The counter shows that the format is checked before a tile is asked for.
    EXPECT_EQ(source->tilesComputed.load(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("rgba.jpg")));
}

TEST(JpegSaverFailures, KeepTheOriginalWhenTilesCannotBeComputed) {
    PatternSource::Faults faults;
    // Column 0, row 2 of a 4 x 4 tile grid: two tile rows, 16 pixel rows, lie above the failure,
    // so a saver working downwards may already have written output.
    faults.failingTile = Vec2i(0, 2);
    const auto source =
        PatternSource::create(Vec2i(30, 30), Vec2i(8, 8), lumo::imaging::PfRGB8, faults);
    TempFolder folder;
    // The content need not be a JPEG; it only has to be recognisable afterwards.
    folder.write("old.jpg", "the original");
    LogCapture log;
    JpegSaver saver(Image::create(source), lumo::icc::ColorProfile::Ptr(),
                    lumo::util::SharedPtr<ImageMetaData>(), 80);
    EXPECT_THROW((void)saver.save(folder.at("old.jpg"), lumo::imaging::PfRGB8, {}),
                 lumo::imaging::ImagingException);
    EXPECT_TRUE(log.contains("Failed to write image", lumo::debug::ERROR));
    EXPECT_EQ(folder.read("old.jpg"), "the original");
    // Nothing half written may stay beside the original either.
    EXPECT_TRUE(onlyFile(folder, "old.jpg"));
}

// A target that cannot be opened is reported by the return value and two log lines, not by an
// exception as in the cases above, and no tile is computed for it.
TEST(JpegSaverFailures, AFolderThatDoesNotExistGivesMinusOne) {
    const auto source = PatternSource::create(Vec2i(9, 9), Vec2i(8, 8), lumo::imaging::PfRGB8);
    TempFolder folder;
    LogCapture log;
    JpegSaver saver(Image::create(source), lumo::icc::ColorProfile::Ptr(),
                    lumo::util::SharedPtr<ImageMetaData>(), 80);
    EXPECT_EQ(saver.save(folder.at("missing/out.jpg"), lumo::imaging::PfRGB8, {}), -1);
    EXPECT_TRUE(log.contains("Jpeg file could not be opened", lumo::debug::ERROR));
    EXPECT_TRUE(log.contains("Jpeg handler could not be initialized", lumo::debug::ERROR));
    EXPECT_EQ(source->tilesComputed.load(), 0);
}

}  // namespace jpeg_saver_test
}  // namespace lumo::imgio
