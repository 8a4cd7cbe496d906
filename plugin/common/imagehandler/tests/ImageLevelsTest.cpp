/*
 * Checks how levels of several pyramids are merged, how one is selected for a size and how a
 * colour is read at a relative position. Merged lists are compared as text: NamedPyramid records a
 * label for each image address it creates, and describe turns a list back into labels, which shows
 * the pyramid each entry came from. The remaining tests compare images, positions and colours
 * directly, with edge cases such as empty lists, NaN and positions outside the image.
 */
#include "plugin/common/imagehandler/ImageLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/ImageData.h"

namespace {

namespace pc = lumo::plugin_common;
using lumo::imaging::Image;
using lumo::imaging::ImageData;
using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;

Image::Ptr blank(int width, int height) {
    return Image::create(ImageData<uint8_t, 4>::create(width, height));
}

// Levels halved (rounded up) from `width` x `height` down to 1 x 1, each named after the
// pyramid and its size, so that a merged list tells where each entry came from.
struct NamedPyramid {
    // The map is filled for the caller and holds raw addresses that keep nothing alive, so it is
    // valid only while the pyramids live.
    NamedPyramid(const std::string& name, int width, int height,
                 std::map<const Image*, std::string>& names) {
        std::vector<Image::Ptr> levels;
        for (;;) {
            levels.push_back(blank(width, height));
            names[levels.back().get()] =
                name + std::to_string(width) + "x" + std::to_string(height);
            // Halving with rounding up leaves 1 at 1, so the loop would never end without this
            // test. 13 x 8 goes through 7 x 4, 4 x 2 and 2 x 1 to 1 x 1.
            if (width == 1 && height == 1) {
                break;
            }
            width = (width + 1) / 2;
            height = (height + 1) / 2;
        }
        pyramid = ImagePyramid::create(levels);
    }
    ImagePyramid::Ptr pyramid;
};

std::string describe(const pc::ImageLevelList& levels,
                     const std::map<const Image*, std::string>& names) {
    std::string text;
    for (const Image::Ptr& level : levels) {
        // at() throws for an image that no NamedPyramid made, so a copied level would fail the
        // test instead of getting a label.
        text += (text.empty() ? "" : " ") + names.at(level.get());
    }
    return text;
}

TEST(ImageLevelsTest, MergeOrdersBySizeAndTheLaterEntryWinsOnEqualSizes) {
    struct Case {
        const char* name;
        Vec2i original, screen, preset;
        const char* expected;  // all input levels: screen over (original over preset)
    };
    const Case cases[] = {
        {"an image that fits the window",
         {64, 64},
         {64, 64},
         {64, 64},
         "p64x64 p32x32 p16x16 p8x8 p4x4 p2x2 p1x1"},
        {"three sizes",
         {100, 60},
         {40, 24},
         {13, 8},
         "o100x60 o50x30 s40x24 o25x15 s20x12 p13x8 s10x6 p7x4 s5x3 p4x2 s3x2 p2x1 p1x1"},
        {"a row image", {64, 1}, {64, 1}, {16, 1}, "o64x1 o32x1 p16x1 p8x1 p4x1 p2x1 p1x1"},
        {"one pixel", {1, 1}, {1, 1}, {1, 1}, "p1x1"},
        {"rounded halves",
         {300, 200},
         {120, 80},
         {13, 9},
         "o300x200 o150x100 s120x80 o75x50 s60x40 o38x25 s30x20 o19x13 s15x10 p13x9 o10x7 "
         "s8x5 p7x5 o5x4 p4x3 o3x2 p2x2 o2x1 p1x1"},
    };
    for (const Case& c : cases) {
        std::map<const Image*, std::string> names;
        const NamedPyramid original("o", c.original.x, c.original.y, names);
        const NamedPyramid screen("s", c.screen.x, c.screen.y, names);
        const NamedPyramid preset("p", c.preset.x, c.preset.y, names);
        LogCapture capture;
        // In both merges the second argument wins on equal sizes. Halving 100 x 60 three times
        // gives 13 x 8, the preset's own size, so p13x8 stands there and o13x8 is dropped.
        // Neighbours may differ in one side only, as p2x2 and o2x1 do in the last case.
        const pc::ImageLevelList inputs =
            pc::mergeLevels(*screen.pyramid, pc::mergeLevels(original.pyramid, preset.pyramid));
        EXPECT_EQ(c.expected, describe(inputs, names)) << c.name;
        EXPECT_EQ(0, capture.count("assertion")) << c.name;
    }
}

TEST(ImageLevelsTest, MergeReportsBrokenInputsAndStillAnswers) {
    std::map<const Image*, std::string> names;
    const NamedPyramid first("f", 8, 8, names);
    {
        LogCapture capture;
        // The second list grows instead of shrinking.
        const pc::ImageLevelList merged =
            pc::mergeLevels(*first.pyramid, {blank(2, 2), blank(4, 4), blank(1, 1)});
        // The order breaks at 4 x 4 after 2 x 2. That is reported and merging still goes on; the
        // result only has to hold something.
        EXPECT_GE(capture.count("second[i - 1]->size().x > second[i]->size().x"), 1);
        EXPECT_FALSE(merged.empty());
    }
    {
        LogCapture capture;
        EXPECT_EQ("f8x8 f4x4 f2x2 f1x1",
                  describe(pc::mergeLevels(first.pyramid, ImagePyramid::Ptr()), names));
        EXPECT_EQ("f8x8 f4x4 f2x2 f1x1",
                  describe(pc::mergeLevels(ImagePyramid::Ptr(), first.pyramid), names));
        EXPECT_EQ(0, capture.count("assertion"));
        // Runs after the check for no assertions, because the capture keeps counting and this call
        // logs one.
        EXPECT_TRUE(pc::mergeLevels(ImagePyramid::Ptr(), ImagePyramid::Ptr()).empty());
        EXPECT_EQ(1, capture.count("first || second"));
    }
}

TEST(ImageLevelsTest, SelectTakesTheLargestWithinOrTheSmallestCovering) {
    const pc::ImageLevelList levels = {blank(100, 60), blank(50, 30), blank(25, 15), blank(1, 1)};
    struct Case {
        Vec2i size;
        int mode;
        int expected;  // index into levels
    };
    // When no level fits, mode 1 falls back to the smallest, as for 0 x 0. When none covers, mode
    // 2 falls back to the largest: 200 x 1 is wider than 100 x 60, so index 0 comes out.
    const Case cases[] = {
        {{60, 40}, 1, 1},   {{100, 60}, 1, 0}, {{2000, 2000}, 1, 0}, {{0, 0}, 1, 3},
        {{99, 2000}, 1, 1},  // one dimension too large is too large
        {{30, 20}, 2, 1},   {{25, 15}, 2, 2},  {{200, 1}, 2, 0},     {{1, 1}, 2, 3},
        {{-5, -5}, 2, 3},   {{30, 20}, 3, 1},  {{30, 20}, 0, 1},  // every other mode covers
    };
    for (const Case& c : cases) {
        EXPECT_EQ(levels[size_t(c.expected)],
                  pc::selectLevel(levels, c.size, pc::levelSelectionFromMode(c.mode)))
            << c.size.x << " x " << c.size.y << " mode " << c.mode;
    }
    EXPECT_FALSE(pc::selectLevel({}, Vec2i(10, 10), pc::LevelSelection::LargestWithin));
    EXPECT_FALSE(pc::selectLevel({}, Vec2i(10, 10), pc::LevelSelection::SmallestCovering));
}

TEST(ImageLevelsTest, ColourPositionIsTruncatedAndLimitedToTheImage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Vec2i reference, size;
        double fx, fy;
        Vec2i expected;
    };
    // The fraction is multiplied by the reference size and the product is limited to the image:
    // 0.75 of 200 is 150, cut to column 99, while 0.25 of 120 stays at 30. NaN ends at 0. 1e300
    // does not fit an int, so the limit has to be applied before the conversion.
    const Case cases[] = {
        {{100, 60}, {100, 60}, 0.0, 0.0, {0, 0}},
        {{100, 60}, {100, 60}, 1.0, 1.0, {99, 59}},
        {{100, 60}, {100, 60}, 0.505, 0.999, {50, 59}},
        {{100, 60}, {100, 60}, -0.3, 2.0, {0, 59}},
        {{100, 60}, {100, 60}, nan, inf, {0, 59}},
        {{100, 60}, {100, 60}, 1e300, -inf, {99, 0}},
        {{200, 120}, {100, 60}, 0.75, 0.25, {99, 30}},
        {{30000, 30000}, {30000, 30000}, 0.5, 1.0, {15000, 29999}},
        {{1, 1}, {1, 1}, 0.7, 1.0, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, pc::clampedPixelPosition(c.reference, c.size, c.fx, c.fy))
            << c.fx << ", " << c.fy;
    }
}

TEST(ImageLevelsTest, ColourAtReadsTheOnePixelWithOpaqueAlpha) {
    // 3 x 2 pixels: red grows with x, green with y, alpha half.
    auto data = ImageData<uint8_t, 4>::create(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            uint8_t* p = data->pixel(x, y);
            p[0] = uint8_t(51 * x);
            p[1] = uint8_t(255 * y);
            p[2] = 102;
            // Half alpha has no effect on the result: red 102 reads as 0.4, not divided to 0.8,
            // and alpha comes back as 1.
            p[3] = 128;
        }
    }
    const Image::Ptr image = Image::create(data);
    struct Case {
        double fx, fy;
        float red, green;
    };
    // 0.5 of 3 columns is 1.5, truncated to column 1, whose red of 51 reads as 51 / 255 = 0.2.
    const Case cases[] = {
        {0.0, 0.0, 0.0f, 0.0f},  // the corner itself, not the pixel before it
        {1.0, 1.0, 0.4f, 1.0f},  // the last column and row
        {0.5, 0.0, 0.2f, 0.0f},
        {0.0, 0.99, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const auto colour = pc::colorAt(*image, image->size(), c.fx, c.fy);
        EXPECT_NEAR(c.red, colour.r, 1e-6) << c.fx << ", " << c.fy;
        EXPECT_NEAR(c.green, colour.g, 1e-6) << c.fx << ", " << c.fy;
        EXPECT_NEAR(0.4f, colour.b, 1e-6);
        EXPECT_EQ(1.0f, colour.a);
    }
}

}  // namespace
