/*
 * Checks how one image becomes three pyramids: the original, a copy for the screen and a small
 * preset picture, with alpha pyramids beside them when the image has alpha. The tests build
 * patterned or absent images, pass them to createInputPyramids and look at level sizes, at null
 * results and at the flattened list of all levels. Another test covers the format used to set up
 * the working space. The last one passes in a runner, which receives each build step with its
 * title and decides whether the step runs, so it can also stop the build.
 */
#include "plugin/common/imagehandler/InputPyramids.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "imaging/ImageData.h"

namespace {

namespace pc = lumo::plugin_common;
using lumo::imaging::Image;
using lumo::imaging::ImageData;
using lumo::math::Vec2i;

// The byte rises by 7 per column, 3 per row and 50 per channel and wraps at 256, so neighbouring
// pixels differ. Channel 3 of pixel (63, 0) is 441 + 150 = 591, stored as 79. With four channels
// the alpha varies as well: the 1 x 1 picture has alpha 150, not full opacity.
template <int C>
Image::Ptr picture(int width, int height) {
    auto data = ImageData<uint8_t, C>::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < C; ++c) {
                data->pixel(x, y)[c] = uint8_t((x * 7 + y * 3 + c * 50) & 255);
            }
        }
    }
    return Image::create(data);
}

TEST(InputPyramidsTest, ThreePyramidsWithAlphaSplitOff) {
    struct Case {
        const char* name;
        Image::Ptr image;
        bool alpha;
        Vec2i screenScaled, preset;  // level-0 sizes; the original keeps the image's size
    };
    // The screen copy is fitted into twice this size, 1600 x 1200. The 4000 x 3000 picture is
    // reduced to exactly that, while the smaller pictures are not enlarged and keep their size.
    const Vec2i preferred(800, 600);
    const Case cases[] = {
        {"1 x 1 with alpha", picture<4>(1, 1), true, {1, 1}, {1, 1}},
        {"1 x 1 without alpha", picture<3>(1, 1), false, {1, 1}, {1, 1}},
        {"64 x 1 with alpha", picture<4>(64, 1), true, {64, 1}, {64, 1}},
        {"64 x 1 without alpha", picture<3>(64, 1), false, {64, 1}, {64, 1}},
        {"64 x 64 fits the window", picture<4>(64, 64), true, {64, 64}, {64, 64}},
        // The preset picture: the smallest level covering 210 x 126 (250 x 188) fitted into
        // 103 x 126.
        {"4000 x 3000 without alpha", picture<3>(4000, 3000), false, {1600, 1200}, {168, 126}},
    };
    for (const Case& c : cases) {
        const pc::InputPyramids inputs = pc::createInputPyramids(c.image, preferred, 1, 1, 1.8f);
        // The checks below dereference all three pyramids, so a missing one has to end the test
        // here. The alpha pyramids are only tested for presence, because they are null for an
        // image without alpha.
        ASSERT_TRUE(inputs.original && inputs.screenScaled && inputs.preset) << c.name;
        EXPECT_EQ(inputs.original->level(0)->size(), c.image->size()) << c.name;
        EXPECT_EQ(inputs.screenScaled->level(0)->size(), c.screenScaled) << c.name;
        EXPECT_EQ(inputs.preset->level(0)->size(), c.preset) << c.name;
        EXPECT_EQ(bool(inputs.originalAlpha), c.alpha) << c.name;
        EXPECT_EQ(bool(inputs.screenScaledAlpha), c.alpha) << c.name;
        EXPECT_EQ(bool(inputs.presetAlpha), c.alpha) << c.name;
        const pc::ImageLevelList all = inputs.allLevels();
        ASSERT_FALSE(all.empty()) << c.name;
        EXPECT_EQ(all.front()->size(), c.image->size()) << c.name;
        EXPECT_EQ(all.back()->size(), Vec2i(1, 1)) << c.name;
        // On equal sizes the preset level is the one listed.
        EXPECT_EQ(all.back().get(), inputs.preset->level(inputs.preset->levelCount() - 1).get())
            << c.name;
    }
}

TEST(InputPyramidsTest, NoImageGivesNoPyramids) {
    // A null image is valid input: the result holds null pyramids and an empty level list, and
    // nothing is thrown.
    const pc::InputPyramids inputs = pc::createInputPyramids(Image::Ptr(), {800, 600}, 1, 1, 1.8f);
    EXPECT_FALSE(inputs.original || inputs.screenScaled || inputs.preset);
    EXPECT_TRUE(inputs.allLevels().empty());
}

}  // namespace

namespace {

TEST(InputPyramidsTest, AlphaFormatsSetUpTheWorkingSpaceAsRgb) {
    namespace im = lumo::imaging;
    // Dropping alpha keeps the bit depth and the integer or float kind, so RGBA16F becomes RGB16F
    // and not RGB16. BGRA also ends as RGB order. Formats with no colour beside the alpha, such as
    // PfA16, and the invalid format come back unchanged.
    const std::pair<im::RawPixelFormat, im::RawPixelFormat> cases[] = {
        {im::PfRGBA8, im::PfRGB8},     {im::PfRGBA16, im::PfRGB16},
        {im::PfRGBA16F, im::PfRGB16F}, {im::PfRGBA32, im::PfRGB32},
        {im::PfRGBA32F, im::PfRGB32F}, {im::PfBGRA8, im::PfRGB8},
        {im::PfBGRA32F, im::PfRGB32F}, {im::PfRGB16, im::PfRGB16},
        {im::PfL8, im::PfL8},          {im::PfA16, im::PfA16},
        {im::PfR32F, im::PfR32F},      {im::PfInvalid, im::PfInvalid},
    };
    for (const auto& [format, expected] : cases) {
        EXPECT_EQ(lumo::plugin_common::workingSetupFormat(format), expected)
            << im::pixelFormatToString(format).c_str();
    }
}

TEST(InputPyramidsTest, EachStepRunsThroughTheRunnerInOrder) {
    std::vector<std::string> titles;
    const pc::InputPyramids built =
        pc::createInputPyramids(picture<3>(300, 200), Vec2i(75, 50), 1.0, 1.0, 1.8f,
                                [&titles](const char* title, const std::function<void()>& step) {
                                    // The title is recorded before the step runs, so the list
                                    // shows the order in which steps start. The runner has to call
                                    // the step itself, or that part of the result is not built.
                                    titles.push_back(title);
                                    step();
                                });
    EXPECT_EQ(titles, (std::vector<std::string>{"Preparing image", "Scaling image",
                                                "Preparing images.", "Preparing preset image"}));
    ASSERT_TRUE(built.original && built.screenScaled && built.preset);
    // The screen copy fits twice the preferred size.
    EXPECT_EQ(built.screenScaled->level(0)->size(), Vec2i(150, 100));

    // What a step throws leaves the build, and the later steps do not run.
    titles.clear();
    // This runner throws without calling its step. A single recorded title then proves that the
    // exception passed through createInputPyramids and that no later step was offered to the
    // runner.
    EXPECT_THROW(
        pc::createInputPyramids(picture<3>(300, 200), Vec2i(75, 50), 1.0, 1.0, 1.8f,
                                [&titles](const char* title, const std::function<void()>&) {
                                    titles.push_back(title);
                                    throw std::runtime_error("cancelled");
                                }),
        std::runtime_error);
    EXPECT_EQ(titles, (std::vector<std::string>{"Preparing image"}));
}

}  // namespace
