/*
 * Turns the user's save settings into arguments for the JPEG and TIFF writers, and offers a
 * screenshot path that ignores those settings. Setting names become small integers by their
 * position in a list, and anything unknown falls back to the first. Each writer's result passes
 * through one check that turns a nonzero code into an exception, so callers see failures only as
 * exceptions.
 */
#include "plugin/common/io/ImageSaving.h"

#include <cctype>
#include <ctime>
#include <string>

#include "imgio/ImageIOException.h"
#include "imgio/JpegSaver.h"
#include "imgio/SaveFormats.h"
#include "imgio/TiffSaver.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

String literal(const char* text) {
    return String(text, text::MrmStatic);
}

std::string plain(const String& text) {
    return std::string(text.data(), text.length());
}

// The user's choice among `names` (compared exactly over at most 80 characters); 0, the
// default, when it matches none.
int choice(const Configuration* configuration, const char* key,
           std::initializer_list<const char*> names) {
    if (configuration == nullptr) {
        return 0;
    }
    const std::string value =
        plain(configuration->getPropertyAsString(literal("Save Settings"), literal(key), String()))
            .substr(0, 80);
    int index = 0;
    for (const char* name : names) {
        if (value == name) {
            // The position is the code handed to the writer, so the order of the names matters:
            // for "ZIP" among NONE, LZW and ZIP, two names are passed over and 2 is returned.
            return index;
        }
        ++index;
    }
    return 0;
}

// Whether the TIFF writer takes the image's own tiles: sides of multiples of 16, a grid from
// the image's corner and no alpha channel, which tiles carry only straight. Any other image is
// written in strips, so that the layout setting never makes a save fail.
bool tilesFit(const imaging::Image& image, imaging::RawPixelFormat format) {
    constexpr int kTiffTileAlignment = 16;
    const imaging::TileLayout layout = image.tileLayout();
    const imaging::Vec2i tile = image.source()->tileLayout().tileSize;
    // The image must use the same tile size as its source. Tiles of 256 by 256 pass, while a width
    // of 250 fails because 250 % 16 is 10.
    return tile == layout.tileSize && tile.x % kTiffTileAlignment == 0 &&
           tile.y % kTiffTileAlignment == 0 && layout.origin == imaging::Vec2i(0, 0) &&
           !imgio::hasAlpha(format);
}

void check(int result, const String& path) {
    if (result != 0) {
        throw imgio::ImageIOException("The image file '" + plain(path) + "' cannot be created");
    }
}

}  // namespace

void saveImageWithSettings(const String& path, int fileKind,
                           const util::SharedPtr<imaging::Image>& image,
                           const icc::ColorProfile::Ptr& profile,
                           const util::SharedPtr<imgio::ImageMetaData>& metaData,
                           imaging::RawPixelFormat format,
                           const util::Function1<void, double>& progress) {
    // Held until the function returns, so that the raw pointers given to `choice` stay valid. It
    // is null when no configuration is registered, and the defaults then apply.
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
    // The JPEG branch ignores `format` and reads none of the TIFF settings.
    if (fileKind != 0) {
        const int quality = configuration
                                ? configuration->getPropertyAsInt(literal("Save Settings"),
                                                                  literal("JPG Quality"), 80)
                                : 80;
        imgio::JpegSaver saver(image, profile, metaData, quality);
        check(saver.save(path, imaging::PfRGB8, progress), path);
        return;
    }
    const int compression = choice(configuration.get(), "Compression", {"NONE", "LZW", "ZIP"});
    // The tile check runs only when the user chose "TILE", and its result reaches the writer as 0
    // or 1.
    const int tiled = choice(configuration.get(), "TiffSaveTiled", {"STRIPE", "TILE"}) != 0 &&
                      tilesFit(*image, format);
    imgio::TiffSaver saver(image, profile, metaData, compression, tiled);
    check(saver.save(path, format, progress), path);
}

// The name has no extension, and two calls within the same second give the same path. For the
// folder "/tmp/a" at second 1000000000 the result is "/tmp/a/1000000000".
String timestampedPath(const String& folder) {
    return folder + String("/" + std::to_string(static_cast<long long>(std::time(nullptr))));
}

String saveScreenshotTiff(const util::SharedPtr<imaging::Image>& image, const String& path) {
    std::string lower = plain(path);
    for (char& c : lower) {
        // The cast to unsigned char is needed because `tolower` is undefined for negative values
        // other than EOF, which bytes of non-ASCII names can be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto endsWith = [&lower](const std::string& tail) {
        return lower.size() >= tail.size() &&
               lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    };
    // The lower-case copy serves only this test, so the written path keeps its case: "SHOT.TIF"
    // stays as it is, and "shot.png" becomes "shot.png.tiff".
    const String target = endsWith(".tif") || endsWith(".tiff") ? path : path + ".tiff";
    util::SharedPtr<imgio::ImageMetaData> metaData(new imgio::ImageMetaData());
    // The tag only describes the row order; no pixels are flipped here.
    metaData->setProperty(literal("tiff:Orientation"), literal("4"));
    // The profile is null, and 1 and 0 are the positions of "LZW" and "STRIPE" in the lists above.
    imgio::TiffSaver saver(image, icc::ColorProfile::Ptr(), metaData, 1, 0);
    check(saver.save(target, image->pixelFormat(), util::Function1<void, double>()), target);
    return target;
}

}  // namespace lumo::plugin_common
