/*
 * Pins down SetVariablesFromImageMode, which turns an image mode number into a colour mode, a
 * channel count and a sample depth through three optional output pointers, and tells by its return
 * value whether the mode is supported.
 */
#include "classic/preview/ImageMode.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    int imageMode;
    ColourMode colourMode;
    int channels;
    int depth;
};

TEST(ImageModeTest, SupportedModesGiveTheirColourModeChannelsAndDepth) {
    const Row rows[] = {{1, ColourModeGray, 1, 1},  {3, ColourModeRGB, 3, 1},
                        {4, ColourModeCMYK, 4, 1},  {9, ColourModeLab, 3, 1},
                        {10, ColourModeGray, 1, 2}, {11, ColourModeRGB, 3, 2},
                        {12, ColourModeLab, 3, 2},  {13, ColourModeCMYK, 4, 2}};
    for (const Row& row : rows) {
        ColourMode mode = ColourModeRGB;
        int channels = 0;
        int depth = 0;
        ASSERT_TRUE(SetVariablesFromImageMode(row.imageMode, &mode, &channels, &depth))
            << row.imageMode;
        EXPECT_EQ(mode, row.colourMode) << row.imageMode;
        EXPECT_EQ(channels, row.channels) << row.imageMode;
        EXPECT_EQ(depth, row.depth) << row.imageMode;
    }
}

TEST(ImageModeTest, UnsupportedModesWriteNothing) {
    // These numbers lie below, between and above the supported ones, and the outputs start with
    // values that would give away a partial write.
    for (int imageMode : {-1, 0, 2, 5, 6, 7, 8, 14, 15, 16, 17, 1000}) {
        ColourMode mode = ColourModeLab;
        int channels = 7;
        int depth = 9;
        EXPECT_FALSE(SetVariablesFromImageMode(imageMode, &mode, &channels, &depth)) << imageMode;
        EXPECT_EQ(mode, ColourModeLab);
        EXPECT_EQ(channels, 7);
        EXPECT_EQ(depth, 9);
    }
}

TEST(ImageModeTest, NullOutputsAreSkipped) {
    int channels = 0;
    // Mode 13 is four-channel CMYK, so the one output passed gets 4 and the null ones are not
    // written through.
    EXPECT_TRUE(SetVariablesFromImageMode(13, nullptr, &channels, nullptr));
    EXPECT_EQ(channels, 4);
}

}  // namespace
