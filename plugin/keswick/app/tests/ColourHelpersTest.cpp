/*
 * Pins down the exact bytes that ColourConverterSimple and the colour helper functions produce.
 * The converter tests build small pixel buffers with deliberate row gaps or filler values, convert
 * them, and compare whole output buffers, so a stray write shows as well as a wrong sample. The
 * profile test also works through a process-wide colour space slot, which it empties before its
 * first conversion and again at its end. The helper tests run tables of modes, including ones that
 * are not supported.
 */
#include <gtest/gtest.h>

#include <lcms2.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "plugin/keswick/app/ColourConverterSimple.h"
#include "plugin/keswick/app/ColourHelpers.h"
#include "plugin/keswick/builds/ColourSpaceSlot.h"

namespace {

// Packs the samples in the machine's own byte order, the order in which At16 reads them back.
std::vector<unsigned char> Grey16(std::initializer_list<uint16_t> values) {
    std::vector<unsigned char> bytes(values.size() * 2);
    size_t i = 0;
    for (uint16_t v : values) {
        std::memcpy(&bytes[2 * i++], &v, 2);
    }
    return bytes;
}

uint16_t At16(const std::vector<unsigned char>& bytes, size_t offset) {
    uint16_t v;
    std::memcpy(&v, &bytes[offset], 2);
    return v;
}

TEST(ColourConverterSimple, GreyShownAndConvertedTakesTheHighByte) {
    ColourConverterSimple converter;
    // Two rows of two 16-bit grey pixels, rows 8 bytes apart (a gap after each row).
    std::vector<unsigned char> grey = Grey16({0x1234, 0xFF00, 0, 0, 0x00FF, 0x8001, 0, 0});
    // The 0xAA filler is absent from the expected bytes, so a pixel that is never written fails
    // the comparison.
    std::vector<unsigned char> shown(12, 0xAA);
    // The numbers after the mode are bytes per sample, then the steps between pixels, rows and
    // planes. The output is packed without the source's row gap. 0x00FF must become 0, which tells
    // dropping the low byte from rounding, as rounding would give 1.
    converter.ToDisplayRGB(wxSize(2, 2), ColourModeGray, 2, 2, 8, 2, grey.data(), shown.data());
    EXPECT_EQ(shown, (std::vector<unsigned char>{0x12, 0x12, 0x12, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80,
                                                 0x80, 0x80}));
    std::vector<unsigned char> image(12, 0xAA);
    converter.ToRGBImage(wxSize(2, 2), ColourModeGray, 2, 2, 8, 2, grey.data(), image.data());
    EXPECT_EQ(image, shown);

    // To interleaved 8-bit RGB and back to 8-bit grey: the most significant bytes.
    std::vector<unsigned char> rgb(12);
    // A grey source has a single plane, so its plane step can be 0; the RGB side steps 3 bytes per
    // pixel and 1 per plane.
    converter.ToRGB(wxSize(2, 2), ColourModeGray, 2, 2, 8, 0, grey.data(), 1, 3, 6, 1, rgb.data());
    std::vector<unsigned char> back(4);
    converter.FromRGB(wxSize(2, 2), ColourModeGray, 1, 3, 6, 1, rgb.data(), 1, 1, 2, 0,
                      back.data());
    EXPECT_EQ(back, (std::vector<unsigned char>{0x12, 0xFF, 0x00, 0x80}));
}

TEST(ColourConverterSimple, DepthChangesBetweenGreyAndRGB) {
    ColourConverterSimple converter;
    unsigned char white = 255;
    std::vector<unsigned char> rgb16(6);
    converter.ToRGB(wxSize(1, 1), ColourModeGray, 1, 1, 1, 1, &white, 2, 6, 6, 2, rgb16.data());
    for (int plane = 0; plane < 3; ++plane) {
        // Widening moves the byte up by eight bits, 255 * 256 = 65280, and does not stretch white
        // to 65535.
        EXPECT_EQ(At16(rgb16, 2 * plane), 65280) << plane;
    }
    std::vector<unsigned char> grey16 = Grey16({0xABCD});
    converter.ToRGB(wxSize(1, 1), ColourModeGray, 2, 2, 2, 2, grey16.data(), 2, 6, 6, 2,
                    rgb16.data());
    EXPECT_EQ(At16(rgb16, 4), 0xABCD);

    // The odd last samples show that fractions are dropped when RGB becomes grey. For 10, 20, 31
    // neither the mean 61 / 3 = 20.33 nor the midpoint 41 / 2 = 20.5 may end above 20. In the last
    // row 0x2000 is then cut to its high byte, 0x20.
    struct Case {
        int rgbDepth;
        std::vector<unsigned char> rgb;
        int depth;
        unsigned expected;
    } cases[] = {
        {1, {255, 255, 255}, 2, 65280},
        {1, {10, 20, 31}, 1, 20},
        {2, Grey16({1000, 2000, 3001}), 2, 2000},
        {2, Grey16({0x1000, 0x2000, 0x3000}), 1, 0x20},
    };
    for (Case& c : cases) {
        // Two bytes hold a result of either depth; the check below reads both or just the first,
        // according to `depth`.
        std::vector<unsigned char> out(2, 0);
        converter.FromRGB(wxSize(1, 1), ColourModeGray, c.rgbDepth, 3 * c.rgbDepth, 3 * c.rgbDepth,
                          c.rgbDepth, c.rgb.data(), c.depth, c.depth, c.depth, 0, out.data());
        EXPECT_EQ(c.depth == 2 ? At16(out, 0) : out[0], c.expected) << c.rgbDepth << c.depth;
    }
}

// CMYK and Lab are left alone by all four conversions, so a caller finds its buffer unchanged.
// Source samples are 100 and the output is filled with 7, which makes any write visible.
TEST(ColourConverterSimple, CmykLabAndEmptySizesWriteNothing) {
    ColourConverterSimple converter;
    std::vector<unsigned char> source(64, 100);
    for (ColourMode mode : {ColourModeCMYK, ColourModeLab}) {
        std::vector<unsigned char> out(64, 7);
        converter.ToDisplayRGB(wxSize(2, 2), mode, 1, 4, 8, 1, source.data(), out.data());
        converter.ToRGBImage(wxSize(2, 2), mode, 1, 4, 8, 1, source.data(), out.data());
        converter.ToRGB(wxSize(2, 2), mode, 1, 4, 8, 1, source.data(), 1, 3, 6, 1, out.data());
        converter.FromRGB(wxSize(2, 2), mode, 1, 3, 6, 1, source.data(), 1, 4, 8, 1, out.data());
        EXPECT_EQ(out, std::vector<unsigned char>(64, 7)) << mode;
    }
    // A zero width or a negative height counts as nothing to do, even in a mode that is otherwise
    // converted.
    std::vector<unsigned char> out(64, 7);
    converter.ToRGB(wxSize(0, 5), ColourModeGray, 1, 1, 1, 1, source.data(), 1, 3, 3, 1,
                    out.data());
    converter.ToDisplayRGB(wxSize(3, -1), ColourModeGray, 1, 1, 3, 1, source.data(), out.data());
    EXPECT_EQ(out, std::vector<unsigned char>(64, 7));
}

TEST(ColourConverterSimple, RGBIsShownThroughTheImagesOwnProfile) {
    ColourConverterSimple converter;
    // Two 8-bit RGB pixels in a row of 8 bytes.
    std::vector<unsigned char> rgb = {200, 100, 50, 10, 20, 30, 0xEE, 0xEE};
    std::vector<unsigned char> shown(6);
    // The slot outlives a single test, so it is emptied first. With no profile set, the samples
    // come out unchanged, and the 0xEE row filler is not read as a pixel.
    ReleaseGlobalColorSpace();
    converter.ToDisplayRGB(wxSize(2, 1), ColourModeRGB, 1, 3, 8, 1, rgb.data(), shown.data());
    EXPECT_EQ(shown, (std::vector<unsigned char>{200, 100, 50, 10, 20, 30}));

    // An sRGB profile shows the samples (nearly) as they are; a wide-gamut profile moves them.
    auto profileBytes = [](cmsHPROFILE profile) {
        cmsUInt32Number size = 0;
        // lcms is called twice: with a null buffer it only reports the size, then it fills a
        // buffer of that size. The lambda closes the profile it is given, so callers pass a fresh
        // one and keep no handle.
        cmsSaveProfileToMem(profile, nullptr, &size);
        std::vector<uint8_t> bytes(size);
        cmsSaveProfileToMem(profile, bytes.data(), &size);
        cmsCloseProfile(profile);
        return std::make_shared<const std::vector<uint8_t>>(bytes);
    };
    SetGlobalColorSpace(profileBytes(cmsCreate_sRGBProfile()));
    converter.ToDisplayRGB(wxSize(2, 1), ColourModeRGB, 1, 3, 8, 1, rgb.data(), shown.data());
    // Going through a transform can round a sample by one step, hence the tolerance of 1.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(shown[i], (std::vector<unsigned char>{200, 100, 50, 10, 20, 30})[i], 1) << i;
    }
    cmsCIExyY white = {0.3127, 0.3290, 1.0};
    cmsCIExyYTRIPLE wide = {{0.7347, 0.2653, 1.0}, {0.1152, 0.8264, 1.0}, {0.1566, 0.0177, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    // The profile is built, saved to bytes and closed within this statement, so the one curve
    // shared by all three channels can be freed right after it, and once only.
    SetGlobalColorSpace(profileBytes(cmsCreateRGBProfile(&white, &wide, curves)));
    cmsFreeToneCurve(gamma);
    std::vector<unsigned char> green = {0, 200, 0};
    converter.ToDisplayRGB(wxSize(1, 1), ColourModeRGB, 1, 3, 3, 1, green.data(), shown.data());
    EXPECT_EQ(shown[0], 0);  // out of sRGB's gamut: clipped
    // The same green number means a more saturated colour in the wide profile, so sRGB needs more
    // than 200 to come near it.
    EXPECT_GT(shown[1], 200);
    ReleaseGlobalColorSpace();
    EXPECT_FALSE(GetGlobalColorSpace());
}

TEST(ColourHelpers, ExtendedColoursPerMode) {
    const wxColour green(0, 255, 0);
    struct Case {
        ColourMode mode;
        int16_t rgb[4], native[4];
        int32_t storedMode;
    } cases[] = {
        {ColourModeRGB, {0, 255, 0, 0}, {0, 255, 0, 0}, 0},
        {ColourModeGray, {127, 127, 127, 0}, {127, 0, 0, 0}, 2},
        {ColourModeCMYK, {0, 255, 0, 0}, {-1, -1, -1, -1}, 1},
        {ColourModeLab, {0, 255, 0, 0}, {-1, -1, -1, -1}, 3},
    };
    for (const Case& c : cases) {
        stExtColourInfo info;
        // Every byte 0xFF makes an untouched int16_t read as -1. The CMYK and Lab rows expect just
        // that in `native`, so they hold whether the function writes -1 or leaves the field alone.
        // A `mode` left unwritten would fail.
        std::memset(&info, 0xFF, sizeof info);
        // In grey mode pure green becomes 127, half of 255 with the fraction dropped, rather than
        // the mean of the three channels, which is 85.
        InitExtColInfo(green, c.mode, &info);
        EXPECT_EQ(std::vector<int16_t>(info.rgb, info.rgb + 4),
                  std::vector<int16_t>(c.rgb, c.rgb + 4))
            << c.mode;
        EXPECT_EQ(std::vector<int16_t>(info.native, info.native + 4),
                  std::vector<int16_t>(c.native, c.native + 4))
            << c.mode;
        EXPECT_EQ(info.mode, c.storedMode);
    }
    stExtColourInfo untouched;
    std::memset(&untouched, 0x11, sizeof untouched);
    stExtColourInfo info = untouched;
    // 7 is none of the modes in the table above; such a value must leave the structure exactly as
    // it was.
    InitExtColInfo(green, static_cast<ColourMode>(7), &info);
    EXPECT_EQ(std::memcmp(&info, &untouched, sizeof info), 0);
}

TEST(ColourHelpers, ImageModeTable) {
    struct Row {
        int imageMode, depth, channels;
        ColourMode mode;
    } rows[] = {
        {1, 1, 1, ColourModeGray}, {3, 1, 3, ColourModeRGB},   {4, 1, 4, ColourModeCMYK},
        {9, 1, 3, ColourModeLab},  {10, 2, 1, ColourModeGray}, {11, 2, 3, ColourModeRGB},
        {12, 2, 3, ColourModeLab}, {13, 2, 4, ColourModeCMYK}, {2, 0, 0, kNoColourMode},
        {7, 0, 0, kNoColourMode},  {0, 0, 0, kNoColourMode},   {99, 0, 0, kNoColourMode},
    };
    for (const Row& row : rows) {
        // The starting values match no expected depth or channel count, so the function has to
        // write its outputs even for an unknown image mode, where they become 0, 0 and
        // kNoColourMode.
        int depth = -7, channels = -7;
        ColourMode mode = ColourModeRGB;
        DepthChannelsMode(row.imageMode, &depth, &channels, &mode);
        EXPECT_EQ(depth, row.depth) << row.imageMode;
        EXPECT_EQ(channels, row.channels) << row.imageMode;
        EXPECT_EQ(mode, row.mode) << row.imageMode;
    }
    // Null outputs are allowed; the test passes here simply by returning.
    DepthChannelsMode(3, nullptr, nullptr, nullptr);
}

}  // namespace
