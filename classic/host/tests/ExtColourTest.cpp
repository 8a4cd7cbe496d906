/*
 * Checks colour records and the host's colour services against a fake host whose conversions are
 * simple arithmetic, so expected numbers can be worked out by hand. The first tests fill a record
 * from a display colour, then go back from native components to RGB. The others call the service
 * functions directly and read both the components and the request the fake host last received.
 */
#include "classic/host/ExtColour.h"

#include <gtest/gtest.h>

#include <string>

#include "classic/host/ColourServices.h"
#include "classic/host/testing/FakeHost.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace {

// Flattens a record into nine numbers, four rgb, four native, then the mode, which is the order of
// the expected lists below.
std::vector<int16_t> Values(const stExtColourInfo& info) {
    return {info.rgb[0],    info.rgb[1],    info.rgb[2],    info.rgb[3],       info.native[0],
            info.native[1], info.native[2], info.native[3], int16_t(info.mode)};
}

TEST(ExtColourTest, DisplayColourIsTakenIntoEachMode) {
    FakeHost host;
    struct Case {
        ColourMode mode;
        wxColour colour;
        std::vector<int16_t> expected;
    };
    // In grey mode the rgb part is replaced too: red (255, 0, 0) gives the mean 255 / 3 = 85 in
    // three rgb components and in native[0].
    const Case cases[] = {
        {ColourModeRGB, wxColour(10, 20, 30), {10, 20, 30, 0, 10, 20, 30, 0, 0}},
        {ColourModeGray, wxColour(255, 255, 255), {255, 255, 255, 0, 255, 0, 0, 0, 2}},
        {ColourModeGray, wxColour(255, 0, 0), {85, 85, 85, 0, 85, 0, 0, 0, 2}},
        // The fake host's CMYK is 255 - x, its Lab x / 2.
        {ColourModeCMYK, wxColour(10, 20, 30), {10, 20, 30, 0, 245, 235, 225, 0, 1}},
        {ColourModeLab, wxColour(10, 20, 30), {10, 20, 30, 0, 5, 10, 15, 0, 3}},
    };
    for (const Case& test : cases) {
        stExtColourInfo info{};
        InitExtColInfo(host.Record(), test.colour, test.mode, &info);
        EXPECT_EQ(Values(info), test.expected) << test.mode;
    }
    // Mode 7 is none of the four modes above, so the record has to keep all it held, its old mode
    // 1 included.
    stExtColourInfo unchanged{{1, 2, 3, 4}, {5, 6, 7, 8}, 1};
    InitExtColInfo(host.Record(), wxColour(9, 9, 9), static_cast<ColourMode>(7), &unchanged);
    EXPECT_EQ(Values(unchanged), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 1}));

    // Without a host record no conversion can run: the native part takes the plain RGB numbers,
    // yet the mode still says CMYK.
    stExtColourInfo noServices{};
    InitExtColInfo(nullptr, wxColour(10, 20, 30), ColourModeCMYK, &noServices);
    EXPECT_EQ(Values(noServices), (std::vector<int16_t>{10, 20, 30, 0, 10, 20, 30, 0, 1}));
}

TEST(ExtColourTest, RgbIsRecomputedFromNativeComponents) {
    FakeHost host;
    stExtColourInfo cmyk{{0, 0, 0, 0}, {245, 235, 225, 0}, ColourModeCMYK};
    InitExtColInfo(host.Record(), &cmyk);
    EXPECT_EQ(Values(cmyk), (std::vector<int16_t>{10, 20, 30, 0, 245, 235, 225, 0, 1}));
    stExtColourInfo lab{{0, 0, 0, 0}, {5, 10, 15, 0}, ColourModeLab};
    InitExtColInfo(host.Record(), &lab);
    EXPECT_EQ(Values(lab), (std::vector<int16_t>{10, 20, 30, 0, 5, 10, 15, 0, 3}));
    // Grey spreads native[0] over three rgb components and clears rgb[3], here 9, while the native
    // values 1, 2, 3 stay as they are.
    stExtColourInfo grey{{0, 0, 0, 9}, {77, 1, 2, 3}, ColourModeGray};
    InitExtColInfo(host.Record(), &grey);
    EXPECT_EQ(Values(grey), (std::vector<int16_t>{77, 77, 77, 0, 77, 1, 2, 3, 2}));
    stExtColourInfo rgb{{0, 0, 0, 9}, {1, 2, 3, 4}, ColourModeRGB};
    InitExtColInfo(host.Record(), &rgb);
    EXPECT_EQ(Values(rgb), (std::vector<int16_t>{1, 2, 3, 0, 1, 2, 3, 4, 0}));
}

TEST(ColourServicesTest, PickerKeepsComponentsWhenCancelled) {
    FakeHost host;
    int16 components[4] = {1, 2, 3, 4};
    // The answer carries 9s along with the cancel code, so a component still at 1 shows that a
    // cancelled choice is not copied back.
    host.SetChooseAnswer(userCanceledErr, 9, 9, 9, 9);
    EXPECT_EQ(PSColServiceChooseColour(host.Record(), 0, components), userCanceledErr);
    EXPECT_EQ(components[0], 1);
    EXPECT_EQ(host.LastColourRequest().selector, plugIncolorServicesChooseColor);
    host.SetChooseAnswer(noErr, 9, 8, 7, 6);
    EXPECT_EQ(PSColServiceChooseColour(host.Record(), 2, components), 0);
    EXPECT_EQ(components[1], 8);
    EXPECT_EQ(host.LastColourRequest().sourceSpace, 2);
    EXPECT_EQ(host.LastColourRequest().resultSpace, 2);
    EXPECT_FALSE(host.LastPrompt().empty());
    EXPECT_LE(host.LastPrompt().size(), 254u);
}

TEST(ColourServicesTest, PromptIsCutTo254Bytes) {
    const std::string prompt(300, 'p');
    const std::string document =
        "<localization><key name=\"ColourPicker\"><key name=\"Prompt\">"
        "<language regioncode=\"en:us\">" +
        prompt + "</language></key></key></localization>";
    // The loaded texts are shared state, so Cleanup has to follow the call or this prompt could
    // reach later tests.
    Translation::Create("en", "us", false);
    Translation::Init(document.c_str(), "@CommonCtrl");
    FakeHost host;
    int16 components[4] = {};
    PSColServiceChooseColour(host.Record(), 0, components);
    Translation::Cleanup();
    EXPECT_EQ(host.LastPrompt(), prompt.substr(0, 254));
}

TEST(ColourServicesTest, SamplePointAndConversion) {
    FakeHost host;
    host.SetSampleColour(11, 12, 13, 14);
    int16 components[4] = {1, 2, 3, 4};
    EXPECT_EQ(PSColServicePickColour(host.Record(), 3, wxPoint(5, 6), components), 0);
    EXPECT_EQ(components[3], 14);
    EXPECT_EQ(host.LastColourRequest().selector, plugIncolorServicesSamplePoint);
    EXPECT_EQ(host.LastColourRequest().resultSpace, 3);

    // Space 2 inverts as the fake CMYK does, 0 to 255 and 255 to 0, so service space numbers
    // differ from ColourMode values, where 2 is grey.
    int16 rgb[4] = {0, 100, 255, 0};
    EXPECT_EQ(PSColServiceConvert(host.Record(), 0, 2, rgb), 0);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[2], 0);
}

TEST(ColourServicesTest, MissingServicesAnswerUnavailable) {
    FakeHost host;
    int16 components[4] = {};
    // A null component array gets the same answer as a missing record or service table, although
    // this host still has its services.
    EXPECT_EQ(PSColServiceConvert(host.Record(), 0, 2, nullptr), errColorServicesUnavailable);
    EXPECT_EQ(PSColServiceChooseColour(nullptr, 0, components), errColorServicesUnavailable);
    host.Record()->colorServices = nullptr;
    EXPECT_EQ(PSColServicePickColour(host.Record(), 0, wxPoint(), components),
              errColorServicesUnavailable);
}

}  // namespace
