/*
 * Pins down the pixel format helpers: names, permitted conversions, byte sizes and the float
 * counterpart of a format. The tests are mostly tables run in a loop, and failures there generally
 * print format names, since the codes are bare integers.
 */
#include <gtest/gtest.h>

#include "imaging/PixelFormat.h"

namespace lumo {
namespace imaging {
namespace {

TEST(PixelFormat, Names) {
    // Codes are held as uint32_t so the table can include a raw value such as 0x7C083. Note that
    // PfBGRA8 prints its channels as ABGR.
    const std::pair<uint32_t, const char*> cases[] = {
        {PfRGB8, "RGB8u"},      {PfRGBA32F, "RGBA32f"}, {PfL16F, "L16f"},
        {PfR32, "R32u"},        {PfBGRA8, "ABGR8u"},    {PfInvalid, "0?"},
        {PfBGRA32F, "ABGR32f"}, {0x7C083, "RGBA8?"},    {PfA16, "A16u"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(pixelFormatToString(static_cast<RawPixelFormat>(c.first)).c_str(), c.second);
    }
}

TEST(PixelFormat, Convertibility) {
    struct Case {
        RawPixelFormat source, dest;
        bool convertible;
    };
    // Convertibility has a direction: RGB8 may gain alpha, but RGBA8 may not lose it. RGB32F may
    // become RGB16, but not RGB8 or RGB16F.
    const Case cases[] = {
        {PfRGB8, PfRGBA8, true},    {PfRGBA8, PfRGB8, false},    {PfRGB8, PfRGB32F, false},
        {PfRGB16F, PfRGB32F, true}, {PfRGB32F, PfRGB16F, false}, {PfRGB32F, PfRGB16, true},
        {PfRGB32F, PfRGB8, false},  {PfR8, PfL8, true},          {PfBGRA8, PfRGBA8, true},
        {PfRGBA8, PfBGRA8, true},   {PfRGB16F, PfRGB8, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isConvertible(c.source, c.dest), c.convertible)
            << pixelFormatToString(c.source).c_str() << " -> "
            << pixelFormatToString(c.dest).c_str();
    }
}

TEST(PixelFormat, SizesAndFields) {
    EXPECT_EQ(bytesPerPixel(PfRGB16F), 6u);
    EXPECT_EQ(bytesPerPixel(PfBGRA8), 4u);
    EXPECT_EQ(bytesPerPixel(PfInvalid), 0u);
    EXPECT_EQ(imageMemorySize(256, 256, PfRGBA32F), 1048576u);
    // 40000 * 40000 * 16 bytes does not fit in 32 bits, so the size must be computed in 64 bits.
    EXPECT_EQ(imageMemorySize(40000, 40000, PfRGBA32F), 25600000000u);
    EXPECT_EQ(imageMemorySize(10, 10, PfInvalid), 0u);
    for (RawPixelFormat pf : kConversionFormats) {
        const uint32_t code = pf;
        // The number of bits set under this mask must equal the channel count.
        EXPECT_EQ(__builtin_popcount(code & 0xF8000),
                  static_cast<int>(RAW_PF_EXTRACT_NUM_CHANNELS(pf)))
            << pixelFormatToString(pf).c_str();
        EXPECT_EQ(RAW_PF_EXTRACT_BITS(pf) % 8, 0);
    }
    // The two sets differ: A8 can take part in conversions without being a storage format.
    EXPECT_FALSE(isStorageFormat(PfA8));
    EXPECT_TRUE(isConversionFormat(PfA8));
    EXPECT_FALSE(isConversionFormat(PfBGRA32F));
}

TEST(PixelFormat, FloatFormatOfKeepsTheChannels) {
    // Channel order survives too, so BGRA8 gives BGRA32F, and a 32-bit float format maps to
    // itself.
    const std::pair<RawPixelFormat, RawPixelFormat> cases[] = {
        {PfRGB8, PfRGB32F},   {PfRGBA16, PfRGBA32F}, {PfR16F, PfR32F}, {PfL8, PfL32F},
        {PfBGRA8, PfBGRA32F}, {PfRGB32F, PfRGB32F},  {PfA16, PfA32F},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floatFormatOf(c.first), c.second) << pixelFormatToString(c.first).c_str();
    }
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
