/*
 * Checks the choice and the size of the small preset picture. presetImageSize scales a level until
 * it just covers a box of 103 x 126 times the display scale, so one side matches the box and the
 * other may exceed it. presetSourceImage takes a list of levels, largest first, and either reduces
 * the smallest level that is big enough or hands back a small picture untouched. Uniform images
 * make the colour after a reduction predictable.
 */
#include "plugin/common/imagehandler/PresetImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "imaging/ImageData.h"
#include "imaging/ImagePyramid.h"

namespace {

namespace pc = lumo::plugin_common;
using lumo::imaging::Image;
using lumo::imaging::ImageData;
using lumo::math::Vec2i;

// A uniform image; every channel of every pixel holds `value`.
template <int C>
Image::Ptr uniform(int width, int height, uint8_t value) {
    auto data = ImageData<uint8_t, C>::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < C; ++c) {
                data->pixel(x, y)[c] = value;
            }
        }
    }
    return Image::create(data);
}

// Levels halved (rounded up) down to 1 x 1, largest first.
template <int C>
pc::ImageLevelList halvings(int width, int height, uint8_t value) {
    pc::ImageLevelList levels;
    // Rounding up holds a side at 1 while the other still shrinks, so 64 x 1 gives seven levels
    // from 64 x 1 to 1 x 1. Both sides must start at 1 or more: a side of 0 stays 0 and the loop
    // would not end.
    for (;;) {
        levels.push_back(uniform<C>(width, height, value));
        if (width == 1 && height == 1) {
            return levels;
        }
        width = (width + 1) / 2;
        height = (height + 1) / 2;
    }
}

TEST(PresetImageTest, FitsTheThumbnailBoxKeepingTheAspectRatio) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Vec2i level;
        double scaleX, scaleY;
        Vec2i expected;
    };
    // The larger of the two side ratios decides. For 3000 x 4000 the width ratio 103 / 3000 wins
    // and the height is 137.33, rounded to 137. For 206 x 253 the width halves to 103 and the
    // height is 126.5, rounded to 127. With scales 2 and 1 the box is 206 x 126, so a square
    // becomes 206 x 206.
    const Case cases[] = {
        {"landscape, height fits", {4000, 3000}, 1, 1, {168, 126}},
        {"portrait, width fits", {3000, 4000}, 1, 1, {103, 137}},
        {"the box's own ratio fits the width", {1030, 1260}, 1, 1, {103, 126}},
        {"a half rounds away from zero", {206, 253}, 1, 1, {103, 127}},
        {"a display of scale 2 fits 206 x 252", {1030, 1260}, 2, 2, {206, 252}},
        {"landscape on scale 2", {500, 375}, 2, 2, {336, 252}},
        {"unequal scales", {1000, 1000}, 2, 1, {206, 206}},
        {"one pixel grows to the box height", {1, 1}, 1, 1, {126, 126}},
        {"a row image", {64, 1}, 1, 1, {8064, 126}},
        {"a column image", {1, 64}, 1, 1, {103, 6592}},
        {"no scale counts as 1", {4000, 3000}, 0, nan, {168, 126}},
        {"no picture", {0, 0}, 1, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::presetImageSize(c.level, c.scaleX, c.scaleY), c.expected) << c.name;
    }
}

TEST(PresetImageTest, ReducesTheSmallestCoveringLevelOrKeepsASmallOne) {
    struct Case {
        const char* name;
        pc::ImageLevelList levels;
        double scale;
        int chosenLevel;  // index of the level the preset image comes from
        Vec2i expected;   // its size; a level kept as it is keeps its own
    };
    // Halving 4000 x 3000 gives 250 x 188 at index 4, which still covers 168 x 126. On scale 2 the
    // target is 336 x 252, which index 4 no longer covers, so index 3 with 500 x 375 is used.
    const Case cases[] = {
        {"large RGBA on scale 1", halvings<4>(4000, 3000, 200), 1, 4, {168, 126}},
        {"large RGB on scale 1", halvings<3>(4000, 3000, 200), 1, 4, {168, 126}},
        {"large RGBA on scale 2", halvings<4>(4000, 3000, 200), 2, 3, {336, 252}},
        {"64 x 64 fits already", halvings<4>(64, 64, 200), 1, 0, {64, 64}},
        {"64 x 1 with alpha", halvings<4>(64, 1, 200), 1, 0, {64, 1}},
        {"64 x 1 without alpha", halvings<3>(64, 1, 200), 1, 0, {64, 1}},
        {"1 x 1 with alpha", halvings<4>(1, 1, 200), 1, 0, {1, 1}},
        {"1 x 1 without alpha", halvings<3>(1, 1, 200), 1, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        const Image::Ptr chosen = c.levels.at(c.chosenLevel);
        const Image::Ptr preset = pc::presetSourceImage(c.levels, c.scale, c.scale);
        ASSERT_TRUE(preset) << c.name;
        EXPECT_EQ(preset->size(), c.expected) << c.name;
        EXPECT_EQ(preset->pixelFormat(), chosen->pixelFormat()) << c.name;
        // An equal size means the level was kept, and then the very same image object must come
        // back, not a copy.
        if (c.expected == chosen->size()) {
            EXPECT_EQ(preset.get(), chosen.get()) << c.name;
        } else {
            // A reduction of a uniform picture keeps its colour up to the last pixel.
            const auto colour = pc::colorAt(*preset, preset->size(), 1.0, 1.0);
            // The tolerance is below one 8-bit step, 1 / 255 or about 0.0039, so a result of 199
            // or 201 would fail.
            EXPECT_NEAR(colour.r, 200.0f / 255.0f, 1e-3f) << c.name;
            EXPECT_NEAR(colour.b, 200.0f / 255.0f, 1e-3f) << c.name;
        }
    }
}

TEST(PresetImageTest, NoLevelsGiveNoPresetImage) {
    // An empty list gives a null image rather than an error.
    EXPECT_FALSE(pc::presetSourceImage({}, 1, 1));
}

}  // namespace
