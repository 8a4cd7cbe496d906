/*
 * Runs convertImageData over every pair of kConversionFormats, and over chosen pairs at awkward
 * widths and addresses, and compares the destination bit for bit with the scalar reference or, for
 * equal formats, with the source. A source is filled with test samples and converted into a
 * destination that still carries its fill; the comparison with the reference then checks the slack
 * as well as the pixels. The random generators have fixed seeds, so a failure repeats. The last
 * test compares with literal pixels instead, which do not pass through the conversion rules of the
 * reference.
 */
#include <gtest/gtest.h>

#include <random>

#include "imaging/ImageDataConversion.h"
#include "imaging/tests/ConversionReference.h"
#include "imaging/tests/ConversionTestImages.h"

namespace lumo {
namespace imaging {
namespace {

using testing::TestImage;

TestImage makeSource(RawPixelFormat format, uint64_t width, uint64_t height, int64_t padding,
                     std::mt19937& random) {
    TestImage image(format, width, height, padding);
    // Runs on across rows and pixels, so the special patterns fill the first samples of the image,
    // once each, before random values take over.
    size_t index = 0;
    for (uint64_t y = 0; y < height; ++y) {
        for (uint64_t x = 0; x < width; ++x) {
            for (uint32_t c = 0; c < RAW_PF_EXTRACT_NUM_CHANNELS(format); ++c) {
                image.set(x, y, c, testing::testSampleBits(format, index++, random));
            }
        }
    }
    return image;
}

// Every pixel against the reference; the row slack of the destination keeps its fill.
void expectConverted(const TestImage& dst, const TestImage& src) {
    const RawPixelFormat from = src.desc.format;
    const RawPixelFormat to = dst.desc.format;
    const uint32_t channels = RAW_PF_EXTRACT_NUM_CHANNELS(to);
    // One flag for each destination byte, the spare last one included. What the pixel loop leaves
    // unmarked must still hold the fill.
    std::vector<bool> written(dst.bytes.size(), false);
    for (uint64_t y = 0; y < src.desc.height; ++y) {
        for (uint64_t x = 0; x < src.desc.width; ++x) {
            uint32_t in[4];
            uint32_t expected[4];
            for (uint32_t c = 0; c < RAW_PF_EXTRACT_NUM_CHANNELS(from); ++c) {
                in[c] = src.get(x, y, c);
            }
            reference::pixel(from, in, to, expected);
            for (uint32_t c = 0; c < channels; ++c) {
                // A mismatch returns from this function only; the calling test goes on with its
                // next pair, so one run can report several failing pairs.
                ASSERT_EQ(dst.get(x, y, c), expected[c])
                    << pixelFormatToString(from).c_str() << " -> "
                    << pixelFormatToString(to).c_str() << " pixel " << x << "," << y << " channel "
                    << c << " source " << std::hex << in[0] << " " << in[1] << " " << in[2] << " "
                    << in[3];
                for (uint32_t b = 0; b < testing::sampleBytes(to); ++b) {
                    written[dst.offset(x, y, c) + b] = true;
                }
            }
        }
    }
    for (size_t i = 0; i < dst.bytes.size(); ++i) {
        if (!written[i]) {
            ASSERT_EQ(dst.bytes[i], 0xCD) << "byte " << i << " outside the pixels was written";
        }
    }
}

TEST(ConvertImageData, EveryPairOfFormatsFollowsTheReference) {
    std::mt19937 random(7);
    for (RawPixelFormat from : kConversionFormats) {
        // Odd width, strides that differ from each other and from the packed row.
        const TestImage src = makeSource(from, 13, 3, 5, random);
        for (RawPixelFormat to : kConversionFormats) {
            // Between two four-channel formats the source rows take 57 samples and the destination
            // rows 55, of which 52 are pixels.
            TestImage dst(to, 13, 3, 3);
            ASSERT_TRUE(convertImageData(dst.desc, dst.data(), src.desc, src.data()));
            // Equal formats must come through unchanged, so the source itself is the expectation.
            // The slack is not looked at here.
            if (from == to) {
                for (uint64_t y = 0; y < 3; ++y) {
                    for (uint64_t x = 0; x < 13; ++x) {
                        for (uint32_t c = 0; c < RAW_PF_EXTRACT_NUM_CHANNELS(to); ++c) {
                            ASSERT_EQ(dst.get(x, y, c), src.get(x, y, c));
                        }
                    }
                }
                continue;
            }
            expectConverted(dst, src);
        }
    }
}

TEST(ConvertImageData, UnalignedRowsAndOnePixel) {
    std::mt19937 random(11);
    const RawPixelFormat pairs[][2] = {{PfRGB8, PfRGBA32F},    {PfRGBA16, PfRGBA8},
                                       {PfRGBA16F, PfRGBA32F}, {PfBGRA8, PfRGBA32F},
                                       {PfRGBA32F, PfRGBA16F}, {PfL16F, PfBGRA8}};
    for (const auto& pair : pairs) {
        // One and two pixels, and widths next to or just past 32 and 64, leave a short tail for
        // code that handles several pixels at a time.
        for (uint64_t width : {1u, 2u, 31u, 33u, 67u}) {
            const TestImage src = makeSource(pair[0], width, 2, 1, random);
            // Start one sample into the buffer so that no row is aligned.
            std::vector<unsigned char> shifted(src.bytes.size() + 8);
            // The shift is 1 byte for an 8-bit source and 4 for a 32-bit one: single samples stay
            // aligned while wider loads do not, and the 8 extra bytes are enough for every format.
            const size_t shift = testing::sampleBytes(pair[0]);
            std::memcpy(shifted.data() + shift, src.bytes.data(), src.bytes.size());
            TestImage unaligned(pair[1], width, 2, 7);
            ASSERT_TRUE(convertImageData(unaligned.desc, unaligned.data(), src.desc,
                                         shifted.data() + shift));
            // The shifted copy holds the same samples under the same descriptor, so src can stand
            // for it here.
            expectConverted(unaligned, src);
        }
    }
}

// Pins the channel rules with fixed numbers. A lone R or A channel lands in red, wherever the
// destination stores it, with the other colours 0 and alpha full, so PfA8 77 becomes 0, 0, 77, 255
// in PfBGRA8. A lone L channel fills all three colours. A one-channel destination takes red, so
// PfBGRA8 1, 2, 3, 4 gives 3.
TEST(ConvertImageData, DocumentedPixels) {
    struct Case {
        RawPixelFormat from;
        // Both lists are in memory order, so a PfBGRA8 entry begins with blue.
        std::vector<uint32_t> in;
        RawPixelFormat to;
        std::vector<uint32_t> out;
    };
    const uint32_t one = reference::asBits(1.0f);
    // Floats are scaled, raised by 0.5 and truncated: 0.25 * 255 + 0.5 is 64.25, giving 64, and
    // 0.25 * 65535 + 0.5 is 16384.25, giving 16384. Values outside 0 to 1 are clamped, so 1.5
    // gives 255 and -2 gives 0. Narrowing 16 bits to 8 divides by 257: 32896 gives 128.
    const std::vector<Case> cases = {
        {PfR8, {77}, PfRGBA8, {77, 0, 0, 255}},
        {PfL8, {77}, PfRGBA8, {77, 77, 77, 255}},
        {PfA8, {77}, PfRGBA8, {77, 0, 0, 255}},
        {PfA8, {77}, PfBGRA8, {0, 0, 77, 255}},
        {PfRGBA8, {10, 200, 30, 40}, PfA8, {10}},
        {PfRGBA8, {10, 200, 30, 40}, PfBGRA8, {30, 200, 10, 40}},
        {PfBGRA8, {1, 2, 3, 4}, PfR8, {3}},
        {PfBGRA8, {1, 2, 3, 4}, PfR32, {3u * 16843009u}},
        {PfRGB16F, {0x3800, 0x3C00, 0}, PfRGBA32F, {reference::asBits(0.5f), one, 0, one}},
        {PfRGBA16, {65535, 0, 257, 32896}, PfBGRA8, {1, 0, 255, 128}},
        {PfRGBA16, {65535, 0, 257, 32896}, PfRGB8, {255, 0, 1}},
        {PfRGB32F,
         {reference::asBits(0.25f), reference::asBits(1.5f), reference::asBits(-2.0f)},
         PfRGBA8,
         {64, 255, 0, 255}},
        {PfRGB32F, {reference::asBits(0.25f), 0, 0}, PfL16, {16384}},
        {PfA32F, {reference::asBits(0.5f)}, PfRGBA16, {32768, 0, 0, 65535}},
        {PfRGBA16F,
         {0x3C00, 0x3800, 0, 0x7C00},
         PfRGBA32,
         {4294967295u, 2147483648u, 0, 4294967295u}},
        {PfR8, {255}, PfRGBA32F, {one, 0, 0, one}},
    };
    for (const Case& c : cases) {
        TestImage src(c.from, 1, 1, 0);
        for (uint32_t i = 0; i < c.in.size(); ++i) {
            src.set(0, 0, i, c.in[i]);
        }
        TestImage dst(c.to, 1, 1, 0);
        ASSERT_TRUE(convertImageData(dst.desc, dst.data(), src.desc, src.data()));
        for (uint32_t i = 0; i < c.out.size(); ++i) {
            EXPECT_EQ(dst.get(0, 0, i), c.out[i])
                << pixelFormatToString(c.from).c_str() << " -> "
                << pixelFormatToString(c.to).c_str() << " channel " << i;
        }
    }
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
