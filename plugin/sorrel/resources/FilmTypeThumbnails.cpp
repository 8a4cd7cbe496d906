// Renders the thumbnail of each of the 57 film types: the film-type model with that preset
// over one synthetic scene (a sky, foliage, skin tones, a grey ramp and saturated patches),
// written as <folder>/filmtypes/<thumbnail name>.png, and the icons of the film-type grid: a
// 48 x 32 copy of each in filmtypes/icons with the skin fragment filmtypes/icons.xml.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "filtering/ComputeImage.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"
#include "imaging/RawImageStorage.h"
#include "platform/imagefile/FileError.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/sorrel/resources/SkinIcons.h"
#include "plugin/sorrel/src/common/filtering/FilmTypePresets.h"
#include "plugin/sorrel/src/common/filtering/NewFilmTypeModel.h"

namespace {

namespace fs = std::filesystem;
using lumo::imaging::PfRGB16;
using lumo::math::Recti;
using lumo::math::Vec2i;

constexpr int kWidth = 128;
// Close to the icons' 3:2 shape (128 / 85 is about 1.506, 48 / 32 is 1.5), so scaling a thumbnail
// down to an icon hardly distorts it.
constexpr int kHeight = 85;
// The film-type grid's entries are 52 x 42.
constexpr int kIconWidth = 48;
constexpr int kIconHeight = 32;

// The scene in 0 .. 1 per channel.
void scene(int x, int y, double rgb[3]) {
    // Pixel centres, so u and v stay strictly between 0 and 1: u runs from 0.5 / 128 to 127.5 /
    // 128. The bands below are chosen by v, and the sky takes rows 0 to 37, as 37.5 / 85 is the
    // last value under 0.45.
    const double u = (x + 0.5) / kWidth, v = (y + 0.5) / kHeight;
    if (v < 0.45) {  // sky, lighter towards the horizon
        const double t = v / 0.45;
        rgb[0] = 0.35 + 0.45 * t;
        rgb[1] = 0.55 + 0.35 * t;
        rgb[2] = 0.85 + 0.1 * t;
    } else if (v < 0.7) {  // foliage with a sunlit slope
        // The sine is brought into 0 .. 1, which takes green from 0.3 to 0.6; the v term shifts
        // the phase row by row and so slants the light stripes.
        const double light = 0.5 + 0.5 * std::sin(u * 9.0 + v * 4.0);
        rgb[0] = 0.12 + 0.15 * light;
        rgb[1] = 0.3 + 0.3 * light;
        rgb[2] = 0.08 + 0.1 * light;
    } else if (v < 0.85) {  // skin tones, dark to light
        const double t = u;
        rgb[0] = 0.35 + 0.55 * t;
        rgb[1] = 0.22 + 0.5 * t;
        rgb[2] = 0.15 + 0.42 * t;
    } else if (u < 0.5) {  // grey ramp
        // Spans the left 64 columns, from about 0.008 to 0.992, so neither pure black nor pure
        // white occurs.
        rgb[0] = rgb[1] = rgb[2] = u * 2.0;
    } else {  // saturated patches
        static const double patches[6][3] = {{0.8, 0.1, 0.1}, {0.9, 0.6, 0.1}, {0.9, 0.9, 0.2},
                                             {0.1, 0.6, 0.2}, {0.1, 0.4, 0.8}, {0.6, 0.2, 0.7}};
        // Six patches share the right 64 columns, a little under 11 each: x = 64 gives 0.047 and
        // patch 0, x = 127 gives 5.95 and patch 5. The min keeps the index inside the table.
        const int k = std::min(5, int((u - 0.5) * 12.0));
        for (int c = 0; c < 3; ++c) {
            rgb[c] = patches[k][c];
        }
    }
}

// Puts the whole scene into a single 16-bit RGB tile, filled before the image is made from it.
lumo::imaging::Image::Ptr sceneImage() {
    const auto tile = lumo::imaging::ImageTile::create(Vec2i(kWidth, kHeight), PfRGB16,
                                                       lumo::imaging::DrawParameters());
    auto data = tile->getTargetStorage<lumo::imaging::RawImageStorage>()->getDataTarget<PfRGB16>();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            double rgb[3];
            scene(x, y, rgb);
            for (int c = 0; c < 3; ++c) {
                // The scene must stay within 0 .. 1, since a larger value would wrap in the cast;
                // 0.8 becomes 52428.
                data->pixel(x, y)[c] = uint16_t(std::lround(rgb[c] * 65535.0));
            }
        }
    }
    return lumo::imaging::Image::create(
        lumo::util::SharedPtr<const lumo::imaging::ImageTile>(tile));
}

// Joins the image's tiles into one 8-bit RGB picture. The tiles are read as PfRGB16, so the image
// must have that format.
orvane::imagefile::ImageFile toFile(const lumo::imaging::Image::Ptr& image) {
    orvane::imagefile::ImageFile file;
    file.type = orvane::imagefile::FileType::Png;
    file.width = image->size().x;
    file.height = image->size().y;
    file.samples.resize(size_t(file.width) * file.height * 3);
    const auto layout = image->tileLayout();
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            // Cuts edge tiles to the image, as writing their full rectangle could run past the
            // sample buffer.
            const Recti rect = layout.tileRect(c, r) & Recti(image->size());
            auto data = image->getTile(c, r, false)
                            ->getStorage<lumo::imaging::RawImageStorage>()
                            ->getData<PfRGB16>();
            for (int y = 0; y < rect.height(); ++y) {
                for (int x = 0; x < rect.width(); ++x) {
                    for (int k = 0; k < 3; ++k) {
                        // Pixels are read from the tile's own origin and written at its offset in
                        // the picture. As 65535 = 255 * 257, adding 128 before dividing rounds to
                        // the nearest 8-bit value: 52428 gives 204, 65535 gives 255.
                        file.samples[(size_t(rect.mins.y + y) * file.width + rect.mins.x + x) * 3 +
                                     k] = uint8_t((data->pixel(x, y)[k] + 128) / 257);
                    }
                }
            }
        }
    }
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    const fs::path folder = fs::path(argv[1]) / "filmtypes";
    std::error_code ec;
    // Creates the parent filmtypes folder too; folders that already exist are no error, so the
    // program can be run again.
    fs::create_directories(folder / "icons", ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    try {
        const lumo::imaging::Image::Ptr input = sceneImage();
        lumo::pluginfilter::NewFilmTypeModel model;
        // The look at full strength, as the list should show it.
        model.setValue<float>(lumo::filtermodule::String("strength"), 100.0f);
        std::vector<std::pair<std::string, std::string>> icons;
        // n selects both the preset and its thumbnail name, so the name table must keep the order
        // of the presets.
        for (int n = 0; n < lumo::pluginfilter::kFilmTypePresetCount; ++n) {
            model.setValue<int>(lumo::filtermodule::String("filmTypePresets"), n);
            const lumo::imaging::Image::Ptr result =
                lumo::filtering::computeImage(model.createResultImage(input));
            const std::string thumbnail = lumo::pluginfilter::filmTypeThumbnailNames()[n].c_str();
            const orvane::imagefile::ImageFile file = toFile(result);
            orvane::imagefile::writeImageFile(file, (folder / (thumbnail + ".png")).string());
            // Relative to filmtypes, where icons.xml lies, so one string serves for writing the
            // picture and for naming it in the sheet.
            const std::string icon = "icons/" + thumbnail + ".png";
            orvane::imagefile::writeImageFile(
                sorrel_resources::boxScaled(file, kIconWidth, kIconHeight),
                (folder / icon).string());
            icons.emplace_back(sorrel_resources::iconName(thumbnail), icon);
        }
        // Reached only when every picture was written; an exception before this leaves the
        // finished PNGs in place but no new sheet, and the exit code is 1.
        sorrel_resources::writeIconSheet(folder / "icons.xml", icons, kIconWidth, kIconHeight);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "film-type thumbnails: %s\n", e.what());
        return 1;
    }
    return 0;
}
