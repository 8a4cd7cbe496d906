/*
 * Checks the map that files input pyramids by size and name. Pyramids made by createInputPyramids
 * are registered, extended or replaced, and describe turns the map into one string, so a single
 * comparison covers sizes, names and order. Where the string cannot tell which pyramid is stored,
 * the pointer is compared as well.
 */
#include "plugin/common/imagehandler/InputImageData.h"

#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/ImageData.h"

namespace {

namespace pc = lumo::plugin_common;
using lumo::imaging::Image;
using lumo::imaging::ImageData;
using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;

// A 400 x 300 picture gives a screen copy of 200 x 150, the largest fit into twice 100 x 80, and a
// preset picture 400 * 126 / 300 = 168 wide and 126 high. With C of 4 the alpha pyramids come
// along.
template <int C>
pc::InputPyramids inputsOf(int width, int height) {
    return pc::createInputPyramids(Image::create(ImageData<uint8_t, C>::create(width, height)),
                                   {100, 80}, 1, 1, 1.8f);
}

// The names registered per size, as "WxH:name,name WxH:name".
std::string describe(const pc::InputImageData& data) {
    std::string text;
    // Sizes and names come out in the map's own order, 168 before 200 and mask before
    // originalImage. A size without names prints as the size alone.
    for (const auto& [size, named] : data) {
        text += (text.empty() ? "" : " ") + std::to_string(size.x) + "x" + std::to_string(size.y);
        char separator = ':';
        for (const auto& [name, pyramid] : named) {
            text += separator + name;
            separator = ',';
        }
    }
    return text;
}

TEST(InputImageDataTest, EachInputSizeNamesItsColourAndAlpha) {
    struct Case {
        const char* name;
        pc::InputPyramids inputs;
        const char* expected;
    };
    const Case cases[] = {
        {"three sizes with alpha", inputsOf<4>(400, 300),
         "168x126:originalImage,originalImageAlpha 200x150:originalImage,originalImageAlpha "
         "400x300:originalImage,originalImageAlpha"},
        {"three sizes without alpha", inputsOf<3>(400, 300),
         "168x126:originalImage 200x150:originalImage 400x300:originalImage"},
        {"one size", inputsOf<4>(64, 64), "64x64:originalImage,originalImageAlpha"},
        {"a row", inputsOf<3>(64, 1), "64x1:originalImage"},
    };
    for (const Case& c : cases) {
        pc::InputImageData data;
        pc::registerInputs(data, c.inputs);
        EXPECT_EQ(describe(data), c.expected) << c.name;
        // With one size for all three, the preset pyramid is the one registered.
        EXPECT_EQ(data.at(c.inputs.preset->level(0)->size()).at("originalImage").get(),
                  c.inputs.preset.get())
            << c.name;
    }
}

TEST(InputImageDataTest, AddingReplacesOnlyTheGivenEntries) {
    const pc::InputPyramids inputs = inputsOf<4>(64, 64);
    pc::InputImageData data;
    pc::registerInputs(data, inputs);
    // A pyramid from a second call, so its pointer differs from the ones already registered.
    const ImagePyramid::Ptr mask = inputsOf<3>(64, 64).original;
    pc::addInputImageData(data, {{Vec2i(64, 64), {{"originalImageAlpha", mask}, {"mask", mask}}},
                                 {Vec2i(8, 8), {{"mask", mask}}}});
    EXPECT_EQ(describe(data), "8x8:mask 64x64:mask,originalImage,originalImageAlpha");
    EXPECT_EQ(data.at(Vec2i(64, 64)).at("originalImageAlpha").get(), mask.get());
    EXPECT_EQ(data.at(Vec2i(64, 64)).at("originalImage").get(), inputs.preset.get());
}

TEST(InputImageDataTest, SettingAMapReportsMissingAndSurplusSizesAndRegistersAgain) {
    const pc::InputPyramids inputs = inputsOf<3>(400, 300);
    const ImagePyramid::Ptr mask = inputs.preset;
    struct Case {
        const char* name;
        pc::InputImageData replacement;
        int missing, surplus;  // assertion lines expected
        const char* expected;
    };
    const Case cases[] = {
        {"every size",
         {{Vec2i(400, 300), {{"mask", mask}}}, {Vec2i(200, 150), {}}, {Vec2i(168, 126), {}}},
         0,
         0,
         "168x126:originalImage 200x150:originalImage 400x300:mask,originalImage"},
        {"sizes missing",
         {{Vec2i(400, 300), {}}},
         2,
         0,
         "168x126:originalImage 200x150:originalImage 400x300:originalImage"},
        {"a size too many",
         {{Vec2i(400, 300), {}}, {Vec2i(200, 150), {}}, {Vec2i(168, 126), {}}, {Vec2i(9, 9), {}}},
         0,
         1,
         "9x9 168x126:originalImage 200x150:originalImage 400x300:originalImage"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        pc::InputImageData data;
        // Starts with a 64 x 64 entry that no expected text contains, which shows that setting
        // replaces the old map.
        pc::registerInputs(data, inputsOf<3>(64, 64));
        // Each missing size logs its own line, two in the second case, and the surplus size logs
        // one. Either way the inputs are registered again, and names already given, such as mask,
        // stay; so does the surplus 9 x 9, with no names.
        pc::setInputImageData(data, c.replacement, inputs);
        EXPECT_EQ(capture.count("inputImageData.count(getInputPyramids()[i]->level(0)->size())"),
                  c.missing)
            << c.name;
        EXPECT_EQ(capture.count("inputImageData.size() <= getInputPyramids().size()"), c.surplus)
            << c.name;
        EXPECT_EQ(describe(data), c.expected) << c.name;
    }
}

}  // namespace
