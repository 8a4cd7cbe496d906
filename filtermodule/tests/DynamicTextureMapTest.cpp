/*
 * Checks how textures are looked up, shaped, kept in memory and backed by thumbnail files on disk.
 * TextureFolders lays out a user folder and a resource folder below a temporary one, the tests
 * write small flat-coloured images there, and map() opens a RawTextureMap on them whose reads
 * counter tells a real file read from a cached answer. A second map on the same folders stands for
 * a later run: it shares the files but not the memory. getTexture reports success through its last
 * argument and returns a usable pyramid even on failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/util/Md5.h"
#include "filtermodule/DynamicTextureMap.h"
#include "filtermodule/tests/TextureMapSupport.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace lumo {
namespace filtermodule {
namespace texturemaptest {

using namespace lumo::filtering::scalingtest;
namespace fs = std::filesystem;
using String = DynamicTextureMap::String;
using lumo::imaging::PfRGB8;
using namespace texturemapsupport;

// The members are initialised in the order they are declared and each path is built from earlier
// ones, so their order matters. temp comes first and is thus destroyed last.
struct TextureFolders {
    TempFolder temp;
    std::string base = temp.file("user");
    std::string resources = temp.file("bundle");
    std::string textures = resources + "/textures";
    std::string userCache = base + "/texture_thumbnail_cache";

    // Only the two texture folders are made here. userCache is left out, so whatever a test finds
    // there was put there by the map.
    TextureFolders() {
        fs::create_directories(textures);
        fs::create_directories(base + "/textures");
    }
    // Each call gives a separate map over the same two folders, with read counts of its own.
    std::unique_ptr<RawTextureMap> map() const {
        return std::make_unique<RawTextureMap>(String(base.c_str()), String(resources.c_str()));
    }
    void texture(const std::string& name, const Flat<PfRGB8>& flat) const {
        writeRaw(textures + "/" + name, flat);
    }
    // Cache files are named by the MD5 of the texture's name as requested, extension included,
    // followed by ".jpg" for the picture or ".size" for its dimensions.
    std::string keyFile(const std::string& name, const char* suffix) const {
        return userCache + "/" + lumo::util::md5Hex(name) + suffix;
    }
};

Vec2i level0(const DynamicTextureMap::PyramidPtr& pyramid) {
    return pyramid->level(0)->size();
}

// The longer side is brought down to 128 and the other follows, rounded down but at least 1. For
// 1000 x 3000 the width is 1000 * 128 / 3000 = 42.67, so 42; for 5000 x 20 the height is 0.51,
// raised to 1. Sizes already within 128 are not enlarged.
TEST(DynamicTextureMap, ThumbnailsKeepTheAspectWithin128Pixels) {
    const std::pair<Vec2i, Vec2i> cases[] = {
        {Vec2i(2000, 1000), Vec2i(128, 64)}, {Vec2i(1000, 3000), Vec2i(42, 128)},
        {Vec2i(100, 120), Vec2i(100, 120)},  {Vec2i(5000, 20), Vec2i(128, 1)},
        {Vec2i(128, 128), Vec2i(128, 128)},  {Vec2i(127, 127), Vec2i(127, 127)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DynamicTextureMap::thumbnailSize(c.first), c.second)
            << c.first.x << "x" << c.first.y;
    }
}

// A full read by one map leaves files behind, and a second map then answers a thumbnail request
// from them without opening the texture.
TEST(DynamicTextureMap, TheFirstFullReadWritesTheThumbnailThatLaterRunsUse) {
    const TextureFolders folders;
    folders.texture("dust.raw", uniform(300, 150, 200, 100, 50));
    bool ok = false;
    {
        // The first map is gone at the end of this block, so nothing it held in memory can help
        // the later one.
        const auto map = folders.map();
        EXPECT_EQ(level0(map->getTexture(String("dust.raw"), 1, false, true, ok)), Vec2i(300, 150));
        EXPECT_TRUE(ok);
    }
    std::ifstream sizeFile(folders.keyFile("dust.raw", ".size"), std::ios::binary);
    // The file holds width and height as two 32-bit integers, 8 bytes in all. They are the full
    // texture's 300 x 150, not the thumbnail's 128 x 64, which is how a later run knows the size
    // to scale back up to.
    int32_t size[2] = {0, 0};
    sizeFile.read(reinterpret_cast<char*>(size), sizeof(size));
    EXPECT_EQ(sizeFile.gcount(), 8);
    EXPECT_EQ(size[0], 300);
    EXPECT_EQ(size[1], 150);
    // One picture and one size file; a third entry would be a leftover.
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.userCache), fs::directory_iterator()),
              2);

    const auto later = folders.map();
    const DynamicTextureMap::PyramidPtr pyramid =
        later->getTexture(String("dust.raw"), 1, true, true, ok);
    EXPECT_TRUE(ok);
    // Zero reads shows that the pyramid came from the thumbnail alone.
    EXPECT_EQ(later->reads["dust.raw"], 0);
    // Every level is the uniform thumbnail scaled: the texture's colour, in sizes halving to 1.
    Vec2i expected(300, 150);
    // Halving rounds up: 300 x 150, 150 x 75, 75 x 38, 38 x 19 and so on. At 1 x 1 the formula
    // gives 1 x 1 again, so expected still holds that after the last level.
    for (int i = 0; i < pyramid->levelCount(); ++i) {
        ASSERT_EQ(pyramid->level(i)->size(), expected) << i;
        const Flat<PfRGB8> pixels = toFlat<PfRGB8>(pyramid->level(i));
        for (size_t s = 0; s < pixels.samples.size(); s += 3) {
            ASSERT_NEAR(pixels.samples[s], 200, 1);
            ASSERT_NEAR(pixels.samples[s + 1], 100, 1);
            ASSERT_NEAR(pixels.samples[s + 2], 50, 1);
        }
        expected = Vec2i((expected.x + 1) / 2, (expected.y + 1) / 2);
    }
    EXPECT_EQ(expected, Vec2i(1, 1));
}

// Asks one 300 x 150 texture for each type, once in full and once from its thumbnail, with a
// portrait target of 100 x 200.
TEST(DynamicTextureMap, ShapesEachTypeOnBothRoads) {
    const TextureFolders folders;
    folders.texture("leak.raw", uniform(300, 150, 10, 20, 30));
    const auto map = folders.map();
    // Types 4 and 5 come out at exactly this size, and type 3 with its sides swapped to 150 x 300.
    // Types 1 and 6 keep the texture's own size.
    map->setTargetSize({Vec2i(100, 200)});
    bool ok = false;
    struct Case {
        int32_t type;
        bool thumbnail;
        Vec2i size;
    };
    // Type 2 is the one whose size depends on the road: 300 x 150 in full, but 1024 x 1024 from
    // the thumbnail.
    const Case cases[] = {
        {1, false, Vec2i(300, 150)},  {1, true, Vec2i(300, 150)},  {2, false, Vec2i(300, 150)},
        {2, true, Vec2i(1024, 1024)}, {3, false, Vec2i(150, 300)}, {3, true, Vec2i(150, 300)},
        {4, false, Vec2i(100, 200)},  {4, true, Vec2i(100, 200)},  {5, false, Vec2i(100, 200)},
        {5, true, Vec2i(100, 200)},   {6, false, Vec2i(300, 150)}, {6, true, Vec2i(300, 150)}};
    for (const Case& c : cases) {
        const DynamicTextureMap::PyramidPtr pyramid =
            map->getTexture(String("leak.raw"), c.type, c.thumbnail, false, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(level0(pyramid), c.size)
            << "type " << c.type << (c.thumbnail ? " thumbnail" : "");
        // Type 6 gives a single image, the other five a pyramid of levels.
        EXPECT_EQ(pyramid->isSingleImage(), c.type == 6);
    }
}

// The map itself holds four textures. One pushed out can still be found as long as somebody else
// holds its pyramid.
TEST(DynamicTextureMap, KeepsFourTexturesAndRevivesHeldOnes) {
    const TextureFolders folders;
    for (int i = 0; i < 6; ++i) {
        folders.texture("t" + std::to_string(i), uniform(8, 8, uint8_t(i), 0, 0));
    }
    const auto map = folders.map();
    bool ok = false;
    // This pointer keeps t0 alive outside the map.
    const DynamicTextureMap::PyramidPtr held = map->getTexture(String("t0"), 1, false, false, ok);
    // The returned pyramids are dropped at once, so t1 to t4 live only through the map. With t4
    // the map has seen five textures, one more than it keeps.
    for (int i = 1; i < 5; ++i) {
        map->getTexture(String(("t" + std::to_string(i)).c_str()), 1, false, false, ok);
    }
    // t0 was demoted by the fifth; held elsewhere, it comes back without a read.
    EXPECT_EQ(map->getTexture(String("t0"), 1, false, false, ok).get(), held.get());
    // The same pointer and a count still at 1: t0 was found again, not loaded again.
    EXPECT_EQ(map->reads["t0"], 1);
    // A sixth demotes t1, now the least recently used, and nobody holds it: it is read again.
    map->getTexture(String("t5"), 1, false, false, ok);
    map->getTexture(String("t1"), 1, false, false, ok);
    EXPECT_EQ(map->reads["t1"], 2);
}

// ok is set to true before the calls, so finding it false shows that getTexture wrote it.
TEST(DynamicTextureMap, MissingTexturesGiveTheFallback) {
    const TextureFolders folders;
    const auto map = folders.map();
    bool ok = true;
    const DynamicTextureMap::PyramidPtr single = map->getTexture(String(""), 6, false, false, ok);
    EXPECT_FALSE(ok);
    ASSERT_TRUE(single->isSingleImage());
    EXPECT_EQ(level0(single), Vec2i(256, 256));
    // The single-image fallback is read as RGBA, unlike the RGB textures elsewhere in these tests.
    EXPECT_EQ(toFlat<lumo::imaging::PfRGBA8>(single->level(0)).samples[0], 240);
    ok = true;
    // Nine levels fit a 256 x 256 fallback: 256, 128, 64, 32, 16, 8, 4, 2, 1.
    EXPECT_EQ(map->getTexture(String("absent.raw"), 2, true, false, ok)->levelCount(), 9);
    EXPECT_FALSE(ok);
    ok = true;
    LogCapture log;
    // Type 9 is not among the types 1 to 6 tested above, yet the caller still gets a pyramid and
    // not null.
    EXPECT_TRUE(map->getTexture(String("absent.raw"), 9, false, false, ok));
    EXPECT_FALSE(ok);
}

// The refused names all point at something that exists, so the refusal cannot come from a missing
// file.
TEST(DynamicTextureMap, ResolvesNamesOnlyInsideTheTextureFolders) {
    const TextureFolders folders;
    writeRaw(folders.temp.file("secret.raw"), uniform(4, 4, 1, 2, 3));
    writeRaw(folders.base + "/textures/mine.raw", uniform(4, 4, 1, 2, 3));
    // The link lies inside the texture folder but its target does not; the target decides.
    fs::create_symlink(folders.temp.file("secret.raw"), folders.textures + "/link.raw");
    // A folder with a texture's name must not be taken for a texture.
    fs::create_directories(folders.textures + "/folder.raw");
    const auto map = folders.map();
    LogCapture log;
    // In turn: a relative climb out of the folder, an absolute path outside it, an absolute path
    // that starts inside and climbs out, the link, and the folder.
    const std::string refused[] = {"../../secret.raw", folders.temp.file("secret.raw"),
                                   folders.textures + "/../../secret.raw", "link.raw",
                                   "folder.raw"};
    for (const std::string& name : refused) {
        bool ok = true;
        map->getTexture(String(name.c_str()), 1, false, false, ok);
        EXPECT_FALSE(ok) << name;
    }
    EXPECT_EQ(map->reads["secret.raw"], 0);
    EXPECT_EQ(map->reads["link.raw"], 0);
    bool ok = false;
    // Absolute paths are not refused as such: this one ends inside the user's texture folder and
    // loads.
    map->getTexture(String((folders.base + "/textures/mine.raw").c_str()), 1, false, false, ok);
    EXPECT_TRUE(ok);
}

// The image is one pixel wider than the cap, so the read is attempted but fails. The fallback
// handed out must not be remembered as the texture.
TEST(DynamicTextureMap, AFailedReadIsTriedAgainAndNeverCached) {
    const TextureFolders folders;
    folders.texture("huge.raw", uniform(DynamicTextureMap::kMaxTextureSide + 1, 1, 1, 2, 3));
    const auto map = folders.map();
    LogCapture log;
    for (int i = 1; i <= 2; ++i) {
        bool ok = true;
        EXPECT_EQ(level0(map->getTexture(String("huge.raw"), 1, false, false, ok)),
                  Vec2i(256, 256));
        EXPECT_FALSE(ok);
        // The count rises with every request, 1 and then 2, because the failure was not stored.
        EXPECT_EQ(map->reads["huge.raw"], i);
    }
    EXPECT_FALSE(fs::exists(folders.keyFile("huge.raw", ".jpg")));
    EXPECT_TRUE(log.contains("Tried to load"));
}

// Only the size file is damaged, in four ways; the picture beside it stays intact. The map has to
// notice, go back to the texture and write the files anew.
TEST(DynamicTextureMap, RebuildsAThumbnailWhoseFilesDoNotHoldTogether) {
    // The lengths are given explicitly because the data contains zero bytes, at which a plain
    // literal would end.
    const std::vector<std::string> brokenSizes = {
        std::string("\x2c\x01\x00\x00", 4),                  // torn: width only
        std::string("\x00\x00\x00\x80\x96\x00\x00\x00", 8),  // negative width
        std::string("\x2c\x01\x00\x00\x2c\x01\x00\x00", 8),  // 300 x 300: wrong aspect
        std::string("\xff\xff\xff\x7f\xff\xff\xff\x7f", 8),  // beyond the cap
    };
    for (const std::string& broken : brokenSizes) {
        const TextureFolders folders;
        folders.texture("frame.raw", uniform(300, 150, 9, 9, 9));
        bool ok = false;
        // The temporary map does a full read that writes a good pair of files, and is gone when
        // the statement ends.
        folders.map()->getTexture(String("frame.raw"), 1, false, false, ok);
        {
            std::ofstream out(folders.keyFile("frame.raw", ".size"),
                              std::ios::binary | std::ios::trunc);
            out.write(broken.data(), std::streamsize(broken.size()));
        }
        LogCapture log;
        const auto later = folders.map();
        const DynamicTextureMap::PyramidPtr pyramid =
            later->getTexture(String("frame.raw"), 1, true, false, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(level0(pyramid), Vec2i(300, 150));
        // A thumbnail was asked for, yet the texture was read once: the damaged size was not
        // believed.
        EXPECT_EQ(later->reads["frame.raw"], 1);
        // Rebuilt whole, and no temporary file is left.
        EXPECT_EQ(fs::file_size(folders.keyFile("frame.raw", ".size")), 8u);
        EXPECT_EQ(
            std::distance(fs::directory_iterator(folders.userCache), fs::directory_iterator()), 2);
    }
}

// Here the thumbnail ships in the resource folder next to the texture, so neither a full read nor
// a thumbnail request may write one to the user's cache.
TEST(DynamicTextureMap, AResourceThumbnailIsNeverCopiedToTheUserFolder) {
    const TextureFolders folders;
    folders.texture("plate.raw", uniform(300, 150, 9, 9, 9));
    const std::string hex = lumo::util::md5Hex("plate.raw");
    fs::create_directories(folders.textures + "/texture_thumbnail_cache");
    // 128 x 64 is what thumbnailSize gives for 300 x 150, so the shipped pair holds together.
    writeRaw(folders.textures + "/texture_thumbnail_cache/" + hex + ".jpg",
             uniform(128, 64, 9, 9, 9));
    {
        std::ofstream out(folders.textures + "/texture_thumbnail_cache/" + hex + ".size",
                          std::ios::binary);
        const int32_t size[2] = {300, 150};
        out.write(reinterpret_cast<const char*>(size), sizeof(size));
    }
    const auto map = folders.map();
    bool ok = false;
    map->getTexture(String("plate.raw"), 1, false, false, ok);
    EXPECT_EQ(level0(map->getTexture(String("plate.raw"), 1, true, false, ok)), Vec2i(300, 150));
    EXPECT_FALSE(fs::exists(folders.keyFile("plate.raw", ".jpg")));
}

}  // namespace texturemaptest
}  // namespace filtermodule
}  // namespace lumo
