/*
 * Tables of inputs and expected results for three free functions: choosing an image by size,
 * enlarging a small size, and choosing an output code for a pixel format. No state is shared
 * between the cases.
 */
#include "plugin/common/gui/ScreenImageMatching.h"

#include <gtest/gtest.h>

namespace {

namespace pc = lumo::plugin_common;
using lumo::math::Vec2i;
namespace im = lumo::imaging;

TEST(ScreenImageMatchingTest, ChoosesTheNearestLargeEnoughImage) {
    struct Case {
        std::vector<Vec2i> sizes;
        Vec2i wanted;
        int expected;
    };
    // The wanted 1000 x 800 has a diagonal of about 1281, and 89 % of that is about 1140. An image
    // of 880 x 704 reaches only 1127 and is passed over, while 895 x 716 reaches 1146 and is
    // taken. An empty list gives -1, so callers must check before indexing.
    const std::vector<Case> cases = {
        {{{2000, 1600}, {1000, 800}, {500, 400}}, {1000, 800}, 1},
        {{{2000, 1600}, {1000, 800}, {500, 400}}, {400, 300}, 2},
        {{{2000, 1600}, {1000, 800}, {500, 400}}, {5000, 5000}, 0},
        // Too small a diagonal is never chosen, however near.
        {{{2000, 1600}, {880, 704}}, {1000, 800}, 0},
        {{{2000, 1600}, {895, 716}}, {1000, 800}, 1},  // just within 89 %
        {{{500, 400}, {2000, 1600}}, {1000, 800}, 0},  // the first is the default
        {{{700, 700}, {900, 500}, {500, 900}}, {700, 700}, 0},
        {{{1200, 700}, {700, 1200}}, {700, 700}, 0},  // ties keep the earlier
        {{{30000, 30000}, {15000, 15000}}, {20000, 20000}, 0},
        {{{30000, 30000}, {15000, 15000}}, {16000, 16000}, 1},
        {{{1, 1}}, {0, 0}, 0},
        {{}, {100, 100}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, pc::chooseImageIndex(c.sizes, c.wanted))
            << c.wanted.x << " x " << c.wanted.y;
    }
}

TEST(ScreenImageMatchingTest, MatchingSizeIsAWholeMultipleNear150) {
    struct Case {
        Vec2i size;
        double scale;
        Vec2i expected;
    };
    // At scale 1, 100 x 60 is doubled to 200 x 120, and the scale is applied to that: 1.5 gives
    // 300 x 180. Width and height are not interchangeable, since 60 x 100 stays as it is. A size
    // that is too large or has a zero side gives 0 x 0.
    const Case cases[] = {
        {{100, 60}, 1.0, {200, 120}}, {{100, 60}, 2.0, {400, 240}}, {{100, 60}, 1.5, {300, 180}},
        {{4000, 3000}, 1.0, {0, 0}},  {{300, 100}, 1.0, {0, 0}},    {{60, 100}, 1.0, {60, 100}},
        {{140, 70}, 1.0, {140, 70}},  {{1, 1}, 1.0, {150, 150}},    {{64, 1}, 1.0, {128, 2}},
        {{0, 100}, 1.0, {0, 0}},      {{100, 0}, 1.0, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, pc::matchingSize(c.size, c.scale)) << c.size.x << " x " << c.size.y;
    }
}

TEST(ScreenImageMatchingTest, DeepFormatsAreConvertedToEightBits) {
    struct Case {
        im::RawPixelFormat format;
        int32_t code;
    };
    // The 8-bit formats give 0. Among the deeper ones, those with alpha give 1 and those without
    // give 3.
    const Case cases[] = {
        {im::PfRGB8, 0},   {im::PfRGBA8, 0},   {im::PfBGRA8, 0},   {im::PfRGB16, 3},
        {im::PfRGBA16, 1}, {im::PfRGB32F, 3},  {im::PfRGBA32F, 1}, {im::PfRGBA16F, 1},
        {im::PfL16, 3},    {im::PfBGRA32F, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, pc::screenOutputFormatCode(c.format)) << std::hex << c.format;
    }
}

}  // namespace
