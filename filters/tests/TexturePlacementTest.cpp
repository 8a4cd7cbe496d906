/*
 * Tests the arithmetic that places a texture over an image, without computing any pixels. It
 * covers the choice of scale and texture level, the position of the texture's centre, and the part
 * of the texture that a tile needs. A sampler filter serves as the holder of the parameters:
 * `samplerWith` fills it and the functions under test read it through a read lock. `frameOf`
 * supplies the sizes of the full image, the texture levels and the image level in use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "filters/TexturePlacement.h"
#include "filters/TextureSamplerMultiscale.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::math::Recti;
using lumo::math::Vec2i;

namespace placementtest {

struct Setting {
    const char* name;
    float value;
};

SharedFilter samplerWith(const std::vector<Setting>& settings) {
    const SharedFilter filter = Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
    for (const Setting& s : settings) {
        filter->writeLock()->setParameter(Filter::String(s.name), s.value);
    }
    return filter;
}

// `levels` starts with the full-resolution texture; `level` is the size of the image level being
// worked on, which may be smaller than `image`.
TextureFrame frameOf(Vec2i image, std::vector<Vec2i> levels, Vec2i level) {
    TextureFrame frame;
    frame.imageFullSize = image;
    frame.textureLevelSizes = std::move(levels);
    frame.levelSize = level;
    return frame;
}

}  // namespace placementtest

using namespace placementtest;

TEST(TexturePlacement, ChoosesTheLevelByDoublingTheScale) {
    struct Case {
        float scaleFactor;
        int levels;
        float scale;
        int level;
    };
    // Exactly 0.5 is doubled; the search stops at the pyramid's last level.
    const Case cases[] = {{1.0f, 4, 1.0f, 0},  {0.5f, 4, 1.0f, 1}, {0.2f, 4, 0.8f, 2},
                          {0.25f, 4, 1.0f, 2}, {0.3f, 4, 0.6f, 1}, {0.2f, 2, 0.4f, 1},
                          {0.2f, 1, 0.2f, 0},  {2.7f, 4, 2.7f, 0}};
    // 0.2 is doubled to 0.4 and 0.8 and stops above 0.5 on level 2; with only two levels it stays
    // at 0.4 on level 1. Large scales are not halved, so 2.7 stays on level 0.
    for (const Case& c : cases) {
        const SharedFilter filter = samplerWith({{"scaleMode", 2}, {"scaleFactor", c.scaleFactor}});
        float s = 0.0f;
        float inverse = 0.0f;
        int level = -1;
        float base = 0.0f;
        EXPECT_TRUE(computeTextureScale(*filter->readLock(), 1.0f, 1.0f, 100.0f, 100.0f, c.levels,
                                        s, inverse, level, base));
        EXPECT_FLOAT_EQ(s, c.scale) << c.scaleFactor;
        EXPECT_EQ(level, c.level) << c.scaleFactor;
        EXPECT_EQ(inverse, 1.0f / s);
        EXPECT_EQ(base, s);
    }
}

TEST(TexturePlacement, FitAndCoverFollowTheRatios) {
    float s = 0.0f;
    float inverse = 0.0f;
    int level = -1;
    float base = 0.0f;
    // Fitting takes the smaller ratio, 2, and multiplies it by 1.05; `base` holds the scale before
    // that factor. The single texture level rules out doubling.
    const SharedFilter fit = samplerWith({{"scaleMode", 0}, {"post_scale_factor", 1.05f}});
    computeTextureScale(*fit->readLock(), 2.0f, 3.0f, 100.0f, 100.0f, 1, s, inverse, level, base);
    EXPECT_FLOAT_EQ(s, 2.0f * 1.05f);
    EXPECT_FLOAT_EQ(base, 2.0f);
    const SharedFilter cover = samplerWith({{"scaleMode", 1}});
    computeTextureScale(*cover->readLock(), 2.0f, 3.0f, 100.0f, 50.0f, 1, s, inverse, level, base);
    EXPECT_FLOAT_EQ(s, 1.5f);
}

// A zero or negative scale (an "originalHeight" of 0 with fitting) and a scale that is not a
// number end the search at once and leave the texture out.
TEST(TexturePlacement, ScalesThatAreNotPositiveLeaveTheTextureOut) {
    const SharedFilter filter = samplerWith({{"scaleMode", 0}});
    for (const float ratio : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity()}) {
        float s = 0.0f;
        float inverse = 0.0f;
        int level = -1;
        float base = 0.0f;
        EXPECT_FALSE(computeTextureScale(*filter->readLock(), ratio, ratio, 100.0f, 100.0f, 8, s,
                                         inverse, level, base))
            << ratio;
        // Eight levels are on offer, and doubling 0 or a negative number would never get past 0.5,
        // so level 0 shows that the search did not run on to the last level.
        EXPECT_EQ(level, 0);
    }
    // Neither the parameters nor the 0 x 0 image give a size to fit the texture to, so the
    // placement is marked invalid.
    const TexturePlacement placement = placeTexture(
        *filter->readLock(), frameOf(Vec2i(0, 0), {Vec2i(10, 10)}, Vec2i(10, 10)), Vec2i(10, 10));
    EXPECT_FALSE(placement.valid);
}

// Before the models set "originalWidth" and "originalHeight", the image's own size stands in.
TEST(TexturePlacement, ZeroOriginalSizeMeansTheImageSize) {
    const SharedFilter unset = samplerWith({{"scaleMode", 0}});
    const SharedFilter set =
        samplerWith({{"scaleMode", 0}, {"originalWidth", 200}, {"originalHeight", 100}});
    // The image level of 100 x 50 is 2 and 1 times the size of the 50 x 50 texture; the smaller
    // factor is the expected scale of 1.
    const TextureFrame frame =
        frameOf(Vec2i(200, 100), {Vec2i(50, 50), Vec2i(25, 25)}, Vec2i(100, 50));
    const TextureScale a = textureScaleFor(*unset->readLock(), frame);
    const TextureScale b = textureScaleFor(*set->readLock(), frame);
    EXPECT_TRUE(a.valid);
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.level, b.level);
    EXPECT_FLOAT_EQ(a.scale, 1.0f);
}

TEST(TexturePlacement, PositionModes) {
    struct Case {
        const char* what;
        std::vector<Setting> settings;
        float ratioX, ratioY, extentX, extentY;
        // Expected centre of the texture as a fraction of the image. With an extent of 2.5,
        // starting at the image's near edge puts it at 2.5 / 2 = 1.25 and ending at the far edge
        // puts it at 1 - 1.25 = -0.25.
        float posX, posY;
    };
    // Texture extents as fractions of the image come from a 100 x 100 level of base scale 1.
    const Case cases[] = {
        {"cover from the start, wide",
         {{"scaleMode", 1}, {"posMode", 1}},
         3,
         2,
         1,
         2.5f,
         0.5f,
         1.25f},
        {"cover from the start, tall",
         {{"scaleMode", 1}, {"posMode", 1}},
         2,
         3,
         2.5f,
         1,
         1.25f,
         0.5f},
        {"cover to the end, wide", {{"scaleMode", 1}, {"posMode", 2}}, 3, 2, 1, 2.5f, 0.5f, -0.25f},
        {"start mode without cover",
         {{"scaleMode", 0}, {"posMode", 1}, {"posX", 0.2f}},
         3,
         2,
         1,
         2.5f,
         0.2f,
         0.5f},
        {"end mode, no fitting",
         {{"scaleMode", 2}, {"posMode", 2}, {"posY", 0.7f}},
         3,
         2,
         1,
         2.5f,
         0.5f,
         0.7f},
        {"sub-rectangle centre",
         {{"posMode", 4}, {"sub_center_x", 0.3f}, {"sub_center_y", 0.6f}},
         1,
         1,
         0.2f,
         0.2f,
         0.3f,
         0.6f},
        {"free range", {{"posMode", 3}, {"posX", 0}, {"posY", 0.5f}}, 1, 1, 3, 2.5f, -0.5f, 0.5f},
    };
    // The start and end modes take effect in the cases with `scaleMode` 1; in those with another
    // scale mode `posX` and `posY` decide. In the free range a position of 0 lines up the far
    // edges: an extent of 3 gives 1 - 1.5 = -0.5.
    for (const Case& c : cases) {
        const SharedFilter filter = samplerWith(c.settings);
        float px = 0.0f;
        float py = 0.0f;
        computeTexturePosition(*filter->readLock(), c.ratioX, c.ratioY, 100.0f * c.extentX,
                               100.0f * c.extentY, 1.0f, 100.0f, 100.0f, px, py);
        EXPECT_NEAR(px, c.posX, 1e-6f) << c.what;
        EXPECT_NEAR(py, c.posY, 1e-6f) << c.what;
    }
}

// The texture a tile asks for: the mapped corners' box widened by two texels, within the level.
TEST(TexturePlacement, TextureRegionOfATile) {
    struct Case {
        const char* what;
        int border;
        Vec2i level;
        int side;
        Recti tile;
        Recti region;
    };
    // On the level of 1000 pixels, tile columns 100 to 200 map to the same texels: two fewer give
    // 98, and two past texel 200 give the exclusive end 203. The 100-texel texture covers pixels
    // 450 to 550, so a tile at 900 lies 350 texels beyond it: continuing needs the last columns,
    // tiling the whole level and anti-aliasing nothing.
    const Case cases[] = {
        {"level 0", 0, Vec2i(1000, 1000), 1000, Recti(100, 100, 100, 100),
         Recti(Vec2i(98, 98), Vec2i(203, 203))},
        {"image level 1", 0, Vec2i(500, 500), 1000, Recti(50, 50, 50, 50),
         Recti(Vec2i(48, 48), Vec2i(103, 103))},
        // A texture of 100 texels in the middle of the image; the tile lies right of and above
        // its lower half.
        {"continue, right of the texture", 1, Vec2i(1000, 1000), 100, Recti(900, 100, 50, 50),
         Recti(Vec2i(97, 0), Vec2i(100, 2))},
        {"anti aliasing, right of the texture", 0, Vec2i(1000, 1000), 100, Recti(900, 100, 50, 50),
         Recti(Vec2i(0, 0), Vec2i(0, 0))},
        {"tiled", 2, Vec2i(1000, 1000), 100, Recti(900, 100, 50, 50),
         Recti(Vec2i(0, 0), Vec2i(100, 100))},
    };
    for (const Case& c : cases) {
        const SharedFilter filter = samplerWith({{"scaleMode", 2},
                                                 {"borderMode", float(c.border)},
                                                 {"originalWidth", 1000},
                                                 {"originalHeight", 1000}});
        std::vector<Vec2i> levels;
        // Integer halving ends at a side of 1: 100 gives 100, 50, 25, 12, 6, 3 and 1.
        for (int s = c.side; s >= 1; s /= 2) {
            levels.push_back(Vec2i(s, s));
        }
        const TextureFrame frame = frameOf(Vec2i(1000, 1000), levels, c.level);
        // The scale has to come first, since it names the texture level whose size the placement
        // is then worked out for.
        const TextureScale scale = textureScaleFor(*filter->readLock(), frame);
        const Vec2i textureLevel = levels[size_t(scale.level)];
        const TexturePlacement placement = placeTexture(*filter->readLock(), frame, textureLevel);
        const Recti region = textureRegionFor(placement, c.border, textureLevel, c.tile);
        EXPECT_EQ(region.mins, c.region.mins) << c.what;
        EXPECT_EQ(region.maxs, c.region.maxs) << c.what;
    }
}

// A level the parameters no longer choose (a scale change on its way to the image source) is
// still sampled at its own scale; a size that is no level of the texture places nothing.
TEST(TexturePlacement, PlacementFollowsTheLevelInUse) {
    const SharedFilter filter = samplerWith({{"scaleMode", 2}, {"scaleFactor", 0.5f}});
    const TextureFrame frame =
        frameOf(Vec2i(100, 100), {Vec2i(100, 100), Vec2i(50, 50), Vec2i(25, 25)}, Vec2i(100, 100));
    // A texture 100 texels wide at 0.5 covers 50 pixels; the levels of 50 and 25 texels need 1.0
    // and 2.0 to cover the same.
    EXPECT_EQ(placeTexture(*filter->readLock(), frame, Vec2i(50, 50)).scale, 1.0f);
    EXPECT_EQ(placeTexture(*filter->readLock(), frame, Vec2i(100, 100)).scale, 0.5f);
    EXPECT_EQ(placeTexture(*filter->readLock(), frame, Vec2i(25, 25)).scale, 2.0f);
    EXPECT_FALSE(placeTexture(*filter->readLock(), frame, Vec2i(60, 60)).valid);
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
