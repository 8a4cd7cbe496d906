// The selection displays and raw pre-sharpening on host-like images.
#include <gtest/gtest.h>

#include "plugin/keswick/engine/ksw3Drivers.h"
#include "plugin/keswick/engine/tests/KeswickEngineTestSupport.h"

using namespace keswick;
using kswtest::get;
using kswtest::imageOf;
using kswtest::makeTile;

namespace {

// The settings and the full-size tiles share this rectangle, so the image size given to the
// drivers matches the pixels they receive.
const lbRect kShownImage = {0, 0, 33, 21};

// Fields not set here stay 0, so high-ISO mode is off. The strength is not checked, which lets a
// test pass a value out of range.
ksw3_RPSParams rawSettings(float strength) {
    ksw3_RPSParams p = {};
    p.strength = strength;
    p.edgeBalance = 0.5f;
    p.imageWidth = kShownImage.width;
    p.imageHeight = kShownImage.height;
    return p;
}

ksw3_OSParams outputSettings() {
    ksw3_OSParams p = {};
    p.imageWidth = kShownImage.width;
    p.imageHeight = kShownImage.height;
    return p;
}

}  // namespace

TEST(KeswickSelectionDrivers, MaskAndOverlayViews) {
    auto grey = makeTile(kShownImage, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 128);
    const lbImage in = imageOf(grey.get());
    const ksw3_OSParams os = outputSettings();
    // Zeroed, so selectionType is 0 and pointCount is 0. The mask views need a selection and
    // refuse this state.
    ksw3_UIParams ui = {};

    // No selection: 513 and the destination keeps its pixels.
    auto out = makeTile(kShownImage, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 0x11);
    lbImage image = imageOf(out.get());
    EXPECT_EQ(applyFilterCOSMask(&os, &ui, 0.5f, &in, 1.0, &image), 513);
    EXPECT_EQ(applyFilterCOSOverlay(&os, &ui, 0.5f, &in, 1.0, &image), 513);
    EXPECT_TRUE(kswtest::allBytes(out.get(), 0x11));

    // Colour ranges without entries: the mask is twice the strength everywhere.
    ui.selectionType = ksw3_selectColourRanges;
    ASSERT_EQ(applyFilterCOSMask(&os, &ui, 0.5f, &in, 1.0, &image), LB_ERROR_NONE);
    EXPECT_EQ(get<uint8_t>(out.get(), 7, 7, 0), 255);
    EXPECT_EQ(get<uint8_t>(out.get(), 7, 7, 2), 255);
    // The mask view of raw pre-sharpening follows the same rule: 2 x 0.25 = 0.5, which is 127.5 in
    // 8 bits. The tolerance of 1 accepts rounding either way.
    const ksw3_RPSParams rps = rawSettings(0.5f);
    ASSERT_EQ(applyFilterRPSMask(&rps, &ui, 0.25f, &in, 1.0, &image), LB_ERROR_NONE);
    EXPECT_NEAR(get<uint8_t>(out.get(), 7, 7, 1), 128, 1);

    // The overlay turns the selection red; beyond the source the destination is left.
    auto wide = makeTile({-5, 0, 45, 21}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 0x11);
    lbImage wideImage = imageOf(wide.get());
    ASSERT_EQ(applyFilterCOSOverlay(&os, &ui, 0.5f, &in, 1.0, &wideImage), LB_ERROR_NONE);
    EXPECT_GT(get<uint8_t>(wide.get(), 3, 3, 0), 200);
    EXPECT_LT(get<uint8_t>(wide.get(), 3, 3, 1), 60);
    EXPECT_EQ(get<uint8_t>(wide.get(), -5, 3, 0), 0x11);
    EXPECT_EQ(get<uint8_t>(wide.get(), 36, 3, 0), 0x11);

    // The output-sharpening mask itself into a float grey image.
    auto working = kswtest::workingTile(kShownImage);
    auto maskOut = makeTile(kShownImage, LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY);
    lbImage maskShownImage = imageOf(maskOut.get());
    ASSERT_EQ(applyFilterOS_inking(&os, nullptr, &ui, 0.25, working.get(), 1.0, &maskShownImage),
              LB_ERROR_NONE);
    EXPECT_FLOAT_EQ(get<float>(maskOut.get(), 4, 4), 0.5f);
    // Back to no selection: this driver refuses it with 513 as the two views above do.
    ui.selectionType = 0;
    EXPECT_EQ(applyFilterOS_inking(&os, nullptr, &ui, 0.25, working.get(), 1.0, &maskShownImage),
              513);
}

TEST(KeswickSelectionDrivers, RawPresharpening) {
    auto source = makeTile(kShownImage, LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    kswtest::fillRandom(source.get(), 110);
    const lbImage in = imageOf(source.get());
    ksw3_UIParams ui = {};
    // Lies inside the image, away from its borders. The output is compared with the source at the
    // same absolute positions, so an offset error would show up in the cases that must stay
    // unchanged.
    const lbRect region = {4, 3, 25, 15};

    // Strength 0 copies; a selection whose mask is 0 leaves the image.
    struct Case {
        const char* name;
        float strength;
        int32_t selection;
        float master;
        bool unchanged;
    } cases[] = {{"off", 0.0f, 0, 0.5f, true},
                 {"whole region", 0.5f, 0, 0.5f, false},
                 {"points without weight", 0.5f, ksw3_selectControlPoints, 0.0f, true},
                 {"ranges at full strength", 0.5f, ksw3_selectColourRanges, 0.5f, false}};
    auto sharpened = makeTile(region, LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    for (const Case& c : cases) {
        const ksw3_RPSParams rps = rawSettings(c.strength);
        ui.selectionType = c.selection;
        // The 0xEE fill makes sure that an unchanged result was really copied from the source and
        // not just left unwritten.
        auto out = makeTile(region, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, 1, 0xEE);
        lbImage image = imageOf(out.get());
        ASSERT_EQ(applyFilterRPS(&rps, &ui, c.master, &in, 1.0, &image), LB_ERROR_NONE) << c.name;
        // Gathers the whole region into one flag, because some cases expect equality and others a
        // difference. A single changed sample clears it.
        bool same = true;
        for (int y = region.y; y < region.y + region.height; ++y) {
            for (int x = region.x; x < region.x + region.width; ++x) {
                for (int ch = 0; ch < 3; ++ch) {
                    same = same && get<uint16_t>(out.get(), x, y, ch) ==
                                       get<uint16_t>(source.get(), x, y, ch);
                }
            }
        }
        EXPECT_EQ(same, c.unchanged) << c.name;
        if (c.selection == 0 && !c.unchanged) {
            // A raw copy is enough because both tiles were made with the same rectangle, sample
            // type and channels, so their memory size is equal.
            std::memcpy(sharpened->data, out->data, (size_t)lbGetTileMemSize(out.get()));
        } else if (!c.unchanged) {
            // Mask 2 x 0.5 = 1: the full sharpening, as without a selection.
            EXPECT_TRUE(kswtest::sameSamples(out.get(), sharpened.get())) << c.name;
        }
    }
    // A destination the result cannot be converted into: the failure is reported.
    const ksw3_RPSParams rps = rawSettings(0.5f);
    // The 16-bit source is RGB, and the result cannot go into a grey tile. Both the plain filter
    // and the overlay must pass on the status 34 instead of reporting success.
    auto greyOut = makeTile(region, LB_SAMPLE_UINT16, LB_CHANNELS_GREY, 1, 0xEE);
    lbImage greyImage = imageOf(greyOut.get());
    EXPECT_EQ(applyFilterRPS(&rps, &ui, 0.5f, &in, 1.0, &greyImage), 34);
    ui.selectionType = ksw3_selectColourRanges;
    EXPECT_EQ(applyFilterRPSOverlay(&rps, &ui, 0.5f, &in, 1.0, &greyImage), 34);
    // The destination is still the grey one, which alone would give 34. Getting 513 shows that the
    // settings are checked before the result is converted.
    const ksw3_RPSParams bad = rawSettings(1.5f);
    EXPECT_EQ(applyFilterRPS(&bad, &ui, 0.5f, &in, 1.0, &greyImage), 513);
}
