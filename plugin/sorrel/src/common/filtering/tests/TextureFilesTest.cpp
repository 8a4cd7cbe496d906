#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/util/Md5.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/sorrel/src/common/filtering/FilmTypePresets.h"
#include "plugin/sorrel/src/common/filtering/TextureEffectModels.h"

namespace lumo {
namespace sorrel {
namespace texturefilestest {

namespace fs = std::filesystem;

const fs::path kTextures = fs::path(ORVANE_SORREL_RESOURCES) / "textures";

struct Table {
    const char* const* names;
    int count;
    const char* suffix;
};

// Every name of the four tables has its texture, and its thumbnail with the ".size" file that
// the texture map reads, keyed by the MD5 of the name.
TEST(TextureFiles, TheBuildDrawsEveryTextureOfTheTables) {
    const Table tables[] = {{dirtTextureNames, kDirtTextureCount, ".jpg"},
                            {frameTextureNames, kFrameTextureCount, ".jpg"},
                            {lightLeakTextureNames, kLightLeakTextureCount, ""},
                            {photoPlateTextureNames, kPhotoPlateTextureCount, ".jpg"}};
    int checked = 0;
    for (const Table& table : tables) {
        for (int i = 0; i < table.count; ++i) {
            const std::string name = std::string(table.names[i]) + table.suffix;
            SCOPED_TRACE(name);
            EXPECT_TRUE(fs::is_regular_file(kTextures / name));
            const std::string key = lumo::util::md5Hex(name);
            std::ifstream size(kTextures / "texture_thumbnail_cache" / (key + ".size"),
                               std::ios::binary);
            int32_t wh[2] = {0, 0};
            size.read(reinterpret_cast<char*>(wh), sizeof(wh));
            EXPECT_EQ(wh[0], 2048);
            EXPECT_EQ(wh[1], 1365);
            // The first texture of each table is decoded in full.
            if (i == 0) {
                const auto image = orvane::imagefile::readImageFile((kTextures / name).string());
                EXPECT_EQ(image.width, 2048);
                EXPECT_EQ(image.height, 1365);
                EXPECT_EQ(image.type, orvane::imagefile::FileType::Jpeg);
                const auto thumbnail = orvane::imagefile::readImageFile(
                    (kTextures / "texture_thumbnail_cache" / (key + ".jpg")).string());
                EXPECT_EQ(thumbnail.width, 128);
                EXPECT_EQ(thumbnail.height, 85);
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 168);
}

// Each film type has its thumbnail, rendered from its preset: the neutral black-and-white
// films come out grey, the colour and toned films do not.
TEST(TextureFiles, EveryFilmTypeHasItsRenderedThumbnail) {
    const fs::path folder = fs::path(ORVANE_SORREL_RESOURCES) / "filmtypes";
    for (int n = 0; n < lumo::pluginfilter::kFilmTypePresetCount; ++n) {
        const std::string name =
            std::string(lumo::pluginfilter::filmTypeThumbnailNames()[n].c_str()) + ".png";
        SCOPED_TRACE(name);
        const auto image = orvane::imagefile::readImageFile((folder / name).string());
        ASSERT_EQ(image.width, 128);
        ASSERT_EQ(image.height, 85);
        int largestSpread = 0;
        for (size_t p = 0; p + 2 < image.samples.size(); p += size_t(image.channels())) {
            const int r = image.samples[p], g = image.samples[p + 1], b = image.samples[p + 2];
            largestSpread = std::max(largestSpread, std::max({r, g, b}) - std::min({r, g, b}));
        }
        const bool neutral = n >= 30 && n < 45;
        if (neutral) {
            EXPECT_LE(largestSpread, 2);
        } else {
            EXPECT_GT(largestSpread, 10);
        }
    }
}

}  // namespace texturefilestest
}  // namespace sorrel
}  // namespace lumo
