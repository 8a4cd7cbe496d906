/*
 * Saves a generated pattern image through the plugin's save functions and reads the result back
 * with libtiff, or as raw bytes for JPEG. The compression and layout of a TIFF come from the
 * global configuration, so the tests set properties there, keep the configuration alive during the
 * save and then inspect the file. Every test that writes files works in its own temporary settings
 * home. Failing saves, screenshot names and time-stamped paths are covered at the end.
 */
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdio>
#include <fstream>

#include "imgio/ImageIOException.h"
#include "imgio/tests/PatternSource.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/ImageSaving.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace plugin_io_image_saving_test {

using lumo::imgio::test::PatternSource;
using String = lumo::text::FastString<char>;

std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

struct TiffFacts {
    uint16_t compression = 0;
    uint16_t orientation = 0;
    bool tiled = false;
    // Tells a file that could not be opened from one whose fields happen to be zero.
    bool opened = false;
};

TiffFacts readTiff(const std::string& path) {
    TiffFacts facts;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (tiff == nullptr) {
        return facts;
    }
    facts.opened = true;
    // The defaulted getter supplies the tag's standard value when the file does not carry the tag,
    // so the field is not left at zero.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &facts.compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &facts.orientation);
    facts.tiled = TIFFIsTiled(tiff) != 0;
    TIFFClose(tiff);
    return facts;
}

// 40 by 24 pixels in tiles of 16 by 16 make three columns and two rows, with the last column and
// row only 8 pixels filled. Saving therefore has to cope with partial edge tiles.
lumo::util::SharedPtr<lumo::imaging::Image> pattern() {
    return lumo::imaging::Image::create(PatternSource::create(
        lumo::math::Vec2i(40, 24), lumo::math::Vec2i(16, 16), lumo::imaging::PfRGB8));
}

// Kind 0 writes a TIFF and kind 1 a JPEG in these tests. Colour profile and metadata are null,
// which the save has to accept.
void save(const std::string& path, int kind) {
    lumo::plugin_common::saveImageWithSettings(
        String(path), kind, pattern(), lumo::icc::ColorProfile::Ptr(),
        lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(), lumo::imaging::PfRGB8, {});
}

// Without a configuration the file is uncompressed and in strips, and names the save does not
// recognise, such as "lzw", give the same result.
TEST(PluginImageSavingTest, TiffFollowsTheSaveSettings) {
    const struct {
        const char* compression;  // null: no product configuration
        const char* layout;
        uint16_t fileCompression;
        bool tiled;
    } cases[] = {
        {nullptr, nullptr, COMPRESSION_NONE, false},
        {"ZIP", "TILE", COMPRESSION_ADOBE_DEFLATE, true},
        {"LZW", "STRIPE", COMPRESSION_LZW, false},
        {"lzw", "tile", COMPRESSION_NONE, false},  // names are compared exactly
    };
    for (const auto& c : cases) {
        TempSettingsHome home;
        // Declared after the home and outside the condition: it stays alive during the save and is
        // released before the temporary folder goes, since its last owner writes the settings
        // file.
        lumo::util::SharedPtr<lumo::plugin_common::Configuration> configuration;
        if (c.compression != nullptr) {
            configuration = lumo::plugin_common::GlobalConfiguration::Init();
            configuration->setProperty(String("Save Settings", lumo::text::MrmStatic),
                                       String("Compression", lumo::text::MrmStatic),
                                       String(std::string(c.compression)), true);
            configuration->setProperty(String("Save Settings", lumo::text::MrmStatic),
                                       String("TiffSaveTiled", lumo::text::MrmStatic),
                                       String(std::string(c.layout)), true);
        }
        const std::string path = home.folder.file("out.tif");
        save(path, 0);
        const TiffFacts facts = readTiff(path);
        ASSERT_TRUE(facts.opened);
        // A null pointer must not be streamed as text, so the case without a configuration is
        // shown as a dash.
        EXPECT_EQ(facts.compression, c.fileCompression) << (c.compression ? c.compression : "-");
        EXPECT_EQ(facts.tiled, c.tiled);
    }
}

// The rows of a TIFF file of 8-bit samples, one after another.
std::vector<uint8_t> tiffRows(const std::string& path) {
    // Works on files in strips only, as libtiff reads no scanlines from tiled ones. A file that
    // cannot be opened gives an empty vector.
    std::vector<uint8_t> bytes;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (tiff == nullptr) {
        return bytes;
    }
    uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    std::vector<uint8_t> row(TIFFScanlineSize(tiff));
    // Stops at the first row that fails, which leaves the result too short and makes the caller's
    // comparison fail. A complete RGB image of 1000 by 700 gives 700 rows of 3000 bytes.
    for (uint32_t y = 0; y < height && TIFFReadScanline(tiff, row.data(), y) == 1; ++y) {
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    TIFFClose(tiff);
    return bytes;
}

// "TILE" writes the image's own tiles where a TIFF can take them, and strips otherwise: the
// setting never makes a save fail.
TEST(PluginImageSavingTest, TiledSavesOfImagesWhoseTilesATiffCannotTakeWriteStrips) {
    using lumo::math::Vec2i;
    // TIFF wants tile sides that are multiples of 16. Tiles of 16 by 16 qualify, while 1000 by 700
    // and 24 by 40 do not; the last case has suitable tiles but an alpha channel.
    const struct {
        Vec2i size;
        Vec2i tile;
        lumo::imaging::RawPixelFormat format;
        bool tiled;
    } cases[] = {
        {Vec2i(64, 48), Vec2i(16, 16), lumo::imaging::PfRGB8, true},
        {Vec2i(1000, 700), Vec2i(1000, 700), lumo::imaging::PfRGB8, false},  // a loaded PNG's
        {Vec2i(70, 66), Vec2i(24, 40), lumo::imaging::PfRGB8, false},
        {Vec2i(64, 48), Vec2i(16, 16), lumo::imaging::PfRGBA8, false},  // alpha goes in strips
    };
    for (const auto& c : cases) {
        TempSettingsHome home;
        // Holding the pointer keeps the configuration reachable for the save, which is not handed
        // it as an argument.
        const auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
        configuration->setProperty(String("Save Settings", lumo::text::MrmStatic),
                                   String("TiffSaveTiled", lumo::text::MrmStatic), String("TILE"),
                                   true);
        const std::string path = home.folder.file("out.tif");
        EXPECT_NO_THROW(lumo::plugin_common::saveImageWithSettings(
            String(path), 0,
            lumo::imaging::Image::create(PatternSource::create(c.size, c.tile, c.format)),
            lumo::icc::ColorProfile::Ptr(), lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(),
            c.format, {}))
            << c.size.x << "x" << c.size.y;
        const TiffFacts facts = readTiff(path);
        ASSERT_TRUE(facts.opened) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(facts.tiled, c.tiled) << c.size.x << "x" << c.size.y;
        // Strips carry alpha premultiplied: only the RGB files hold the pattern as it is.
        if (!c.tiled && c.format == lumo::imaging::PfRGB8) {
            // The file is uncompressed because only the layout was set, and its rows must equal
            // the pattern over the full image area, so a fallback that mixed up tiles would show.
            EXPECT_EQ(tiffRows(path),
                      PatternSource::bytesOf(lumo::math::Recti(0, 0, c.size.x, c.size.y), c.format))
                << c.size.x << "x" << c.size.y;
        }
    }
}

TEST(PluginImageSavingTest, JpegAndScreenshotsAndFailures) {
    TempSettingsHome home;
    const std::string jpeg = home.folder.file("out.jpg");
    save(jpeg, 1);
    std::ifstream file(jpeg, std::ios::binary);
    ASSERT_TRUE(file.good());
    // A JPEG stream starts with the marker bytes FF D8. Each get() moves on by one byte, so the
    // order of these two checks matters.
    EXPECT_EQ(file.get(), 0xFF);
    EXPECT_EQ(file.get(), 0xD8);

    // The writers' failures reach the caller.
    EXPECT_THROW(save(home.folder.file("missing/out.tif"), 0), lumo::Exception);
    EXPECT_THROW(save(home.folder.file("missing/out.jpg"), 1), lumo::Exception);

    // A TIFF extension is recognised in either case and kept. Another extension is not replaced:
    // ".tiff" is added behind it.
    const struct {
        const char* name;
        const char* written;
    } shots[] = {{"shot.TIF", "shot.TIF"}, {"shot.png", "shot.png.tiff"}, {"shot", "shot.tiff"}};
    for (const auto& c : shots) {
        // The returned path is the one really written, which can differ from the one passed in.
        const String written =
            lumo::plugin_common::saveScreenshotTiff(pattern(), String(home.folder.file(c.name)));
        EXPECT_EQ(str(written), home.folder.file(c.written));
        const TiffFacts facts = readTiff(str(written));
        // Screenshots have a fixed form, LZW in strips with the first row at the bottom, and no
        // configuration is set up here to choose it.
        EXPECT_EQ(facts.compression, COMPRESSION_LZW);
        EXPECT_EQ(facts.orientation, ORIENTATION_BOTLEFT);
        EXPECT_FALSE(facts.tiled);
    }
    const std::string stamped =
        str(lumo::plugin_common::timestampedPath(String("/shots", lumo::text::MrmStatic)));
    // "/shots/" is seven characters long, so this also proves that the separator was added to a
    // folder given without one.
    EXPECT_EQ(stamped.compare(0, 7, "/shots/"), 0);
    // stoll throws if the rest does not begin with a number, and it ignores whatever follows the
    // digits.
    EXPECT_GT(std::stoll(stamped.substr(7)), 1700000000LL);
}

}  // namespace plugin_io_image_saving_test
