/*
 * Checks convertImageData on single-channel images in two ways. Exhaustive or dense sample sets go
 * through expectRowMatchesReference, which converts one row to each of the five formats and
 * compares with reference::sample, while the last test pins hand-picked pairs of input and output.
 * Samples travel as raw bit patterns even for float formats, so NaN payloads and signed zeros
 * compare exactly. Results narrower than 32 bits are read from the low bytes of a uint32_t, which
 * assumes a little-endian host.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "imaging/ImageDataConversion.h"
#include "imaging/tests/ConversionReference.h"

namespace lumo {
namespace imaging {
namespace {

const RawPixelFormat kRedFormats[] = {PfR8, PfR16, PfR16F, PfR32, PfR32F};

// Runs one row of samples through the row kernel into every one-channel
// format and compares each sample with the reference.
template <typename S>
void expectRowMatchesReference(RawPixelFormat from, const std::vector<S>& samples) {
    const ImageDataDesc src{from, static_cast<int64_t>(samples.size()), samples.size(), 1};
    for (RawPixelFormat to : kRedFormats) {
        std::vector<uint32_t> out(samples.size());
        std::vector<unsigned char> dst(samples.size() * RAW_PF_EXTRACT_BITS(to) / 8);
        const ImageDataDesc dstDesc{to, static_cast<int64_t>(samples.size()), samples.size(), 1};
        ASSERT_TRUE(convertImageData(dstDesc, dst.data(), src, samples.data()));
        const size_t bytes = RAW_PF_EXTRACT_BITS(to) / 8;
        for (size_t i = 0; i < samples.size(); ++i) {
            // Cleared first because memcpy fills just one or two bytes for the narrower formats,
            // and the comparison covers all 32 bits.
            uint32_t got = 0;
            std::memcpy(&got, &dst[i * bytes], bytes);
            const uint32_t expected =
                reference::sample(samples[i], reference::kindOf(from), reference::kindOf(to));
            ASSERT_EQ(got, expected)
                << pixelFormatToString(from).c_str() << " -> " << pixelFormatToString(to).c_str()
                << " of " << std::hex << +samples[i];
        }
    }
}

// The counter is wider than S, so v can pass the maximum and end the loop: for uint8_t it stops at
// 256. S must therefore be narrower than 32 bits, as a uint32_t counter could not exceed that
// limit.
template <typename S>
std::vector<S> everyValue() {
    std::vector<S> values;
    for (uint32_t v = 0; v <= static_cast<S>(~S(0)); ++v) {
        values.push_back(static_cast<S>(v));
    }
    return values;
}

TEST(SampleConversion, Every8BitValue) {
    expectRowMatchesReference(PfR8, everyValue<uint8_t>());
}

TEST(SampleConversion, Every16BitValue) {
    expectRowMatchesReference(PfR16, everyValue<uint16_t>());
}

TEST(SampleConversion, EveryHalfBitPattern) {
    expectRowMatchesReference(PfR16F, everyValue<uint16_t>());
}

TEST(SampleConversion, ThirtyTwoBitUnsignedValues) {
    std::vector<uint32_t> values = {0,     1,           16843008,    16843009,    2162721,    65536,
                                    65537, 2147483648u, 4294967040u, 4294967294u, 4294967295u};
    std::mt19937 random(3);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(random());
    }
    // Near multiples of 65537 the double-precision product may fall just short.
    for (uint32_t k = 0; k < 65536; k += 7) {
        values.push_back(k * 65537u);
    }
    expectRowMatchesReference(PfR32, values);
}

TEST(SampleConversion, FloatBitPatterns) {
    std::vector<uint32_t> values;
    // Spread over every exponent, sign and NaN payload ...
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
        values.push_back(static_cast<uint32_t>(bits));
    }
    // ... and dense over the nominal range and the half rounding thresholds.
    for (uint32_t bits = 0x3F000000; bits <= 0x3F800002; bits += 61) {
        values.push_back(bits);
    }
    // In order: 65504, the largest finite half; 2^-25, half the smallest subnormal; 2^-14, the
    // smallest normal; and the largest subnormal just below it. Each window spans 0x2000 patterns
    // to either side, so the first one includes 65520, where rounding turns to infinity.
    for (uint32_t base : {0x477FE000u, 0x33000000u, 0x38800000u, 0x387FC000u}) {
        for (uint32_t d = 0; d < 0x4000; ++d) {
            values.push_back(base - 0x2000 + d);
        }
    }
    expectRowMatchesReference(PfR32F, values);
}

TEST(SampleConversion, DocumentedValues) {
    struct Case {
        RawPixelFormat from;
        uint32_t in;
        RawPixelFormat to;
        uint32_t out;
    };
    using reference::asBits;
    // Integers narrow by truncation: 256 / 257 gives 0 and 257 / 257 gives 1. Floats are clamped
    // to 0..1 and rounded for 8 bits, so 0.5 * 255 = 127.5 becomes 128, and NaN becomes 0.
    // Negative values that would round to a half zero lose their sign, while -2^-24 is
    // representable and keeps it.
    const Case cases[] = {
        {PfR8, 1, PfR16, 257},
        {PfR8, 255, PfR32, 4294967295u},
        {PfR8, 1, PfR32F, asBits(1.0f / 255.0f)},
        {PfR16, 256, PfR8, 0},
        {PfR16, 257, PfR8, 1},
        {PfR16, 65278, PfR8, 254},
        {PfR32, 2162721, PfR16, 32},
        {PfR32, 4294967295u, PfR32F, asBits(1.0f)},
        {PfR32, 2147483648u, PfR32F, asBits(0.5f)},
        {PfR32F, asBits(0.5f), PfR8, 128},
        {PfR32F, asBits(-0.5f), PfR8, 0},
        {PfR32F, asBits(1.5f), PfR8, 255},
        {PfR32F, 0x7FC00000, PfR8, 0},
        {PfR32F, 0xFF800000, PfR8, 0},
        {PfR32F, 0x7F800000, PfR8, 255},
        {PfR32F, asBits(1.0f), PfR32, 4294967295u},
        {PfR32F, asBits(0.5f), PfR32, 2147483648u},
        {PfR32F, 0x3F7FFFFF, PfR32, 4294967040u},
        {PfR32F, 0x3F7FFFFF, PfR16, 65535},
        {PfR32F, asBits(1.0f), PfR16F, 0x3C00},
        {PfR32F, asBits(65520.0f), PfR16F, 0x7C00},
        {PfR32F, asBits(-0.0f), PfR16F, 0x0000},
        {PfR32F, asBits(-1e-10f), PfR16F, 0x0000},
        {PfR32F, asBits(-0x1p-24f), PfR16F, 0x8001},
        {PfR32F, asBits(-1.0f), PfR16F, 0xBC00},
        {PfR16F, 0x3800, PfR8, 128},
        {PfR16F, 0x7E00, PfR8, 0},
        {PfR16F, 0x0001, PfR32F, asBits(5.9604645e-08f)},
    };
    for (const Case& c : cases) {
        uint32_t src = c.in;
        uint32_t dst = 0xDEADBEEF;
        const ImageDataDesc srcDesc{c.from, 1, 1, 1};
        const ImageDataDesc dstDesc{c.to, 1, 1, 1};
        ASSERT_TRUE(convertImageData(dstDesc, &dst, srcDesc, &src));
        // Shifting by 32 would be undefined, so that width takes its own branch; for 8 bits the
        // mask is 0xFF and hides the filler bytes the conversion did not write.
        const uint32_t mask =
            RAW_PF_EXTRACT_BITS(c.to) == 32 ? ~0u : (1u << RAW_PF_EXTRACT_BITS(c.to)) - 1;
        EXPECT_EQ(dst & mask, c.out) << pixelFormatToString(c.from).c_str() << " " << std::hex
                                     << c.in << " -> " << pixelFormatToString(c.to).c_str();
    }
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
