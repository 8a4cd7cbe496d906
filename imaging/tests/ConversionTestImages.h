/*
 * Builds the pixel buffers and sample values that the conversion tests feed to convertImageData.
 * An image pairs a descriptor, whose stride counts samples and not bytes, with a buffer filled
 * with a known byte, so that a test can later tell written bytes from unwritten ones. Samples go
 * in and out as 32-bit patterns, the form the reference functions take, whatever the sample width
 * of the format.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "imaging/ImageDataConversion.h"
#include "imaging/tests/ConversionReference.h"

namespace lumo {
namespace imaging {
namespace testing {

inline uint32_t sampleBytes(RawPixelFormat pf) {
    return RAW_PF_EXTRACT_BITS(pf) / 8;
}

// Pixel data with its descriptor; samples read and written as 32-bit patterns.
struct TestImage {
    // Must stay declared before bytes, because the constructor sizes the buffer from desc.stride.
    ImageDataDesc desc;
    std::vector<unsigned char> bytes;

    // The buffer holds one byte beyond stride * height samples, so it is not empty even for an
    // image without pixels; comparisons of whole buffers leave that byte out.
    TestImage(RawPixelFormat format, uint64_t width, uint64_t height, int64_t padding,
              unsigned char fill = 0xCD)
        : desc{format, static_cast<int64_t>(width * RAW_PF_EXTRACT_NUM_CHANNELS(format)) + padding,
               width, height},
          bytes(static_cast<size_t>(desc.stride) * height * sampleBytes(format) + 1, fill) {}

    void* data() { return bytes.data(); }
    const void* data() const { return bytes.data(); }

    size_t offset(uint64_t x, uint64_t y, uint32_t c) const {
        return (y * desc.stride + x * RAW_PF_EXTRACT_NUM_CHANNELS(desc.format) + c) *
               sampleBytes(desc.format);
    }

    uint32_t get(uint64_t x, uint64_t y, uint32_t c) const {
        uint32_t value = 0;
        // Fills the low bytes of a zeroed word, which relies on a little-endian machine: a 16-bit
        // 0x3C00 reads as 0x00003C00.
        std::memcpy(&value, &bytes[offset(x, y, c)], sampleBytes(desc.format));
        return value;
    }

    void set(uint64_t x, uint64_t y, uint32_t c, uint32_t value) {
        std::memcpy(&bytes[offset(x, y, c)], &value, sampleBytes(desc.format));
    }
};

// Interesting float patterns first, then random bits.
inline uint32_t testSampleBits(RawPixelFormat pf, size_t index, std::mt19937& random) {
    static const uint32_t floats[] = {0x00000000, 0x80000000, 0x3F800000, 0x3F000000, 0xBF000000,
                                      0x7F800000, 0xFF800000, 0x7FC00001, 0x477FF000, 0x3F7FFFFF,
                                      0x3F800001, 0x33000000, 0x00000001, 0x3E800000, 0x4F800000};
    static const uint32_t halves[] = {0x0000, 0x8000, 0x3C00, 0x3800, 0xB800, 0x7C00,
                                      0xFC00, 0x7E00, 0x7D01, 0x0001, 0x03FF, 0x3BFF};
    const uint32_t bits = RAW_PF_EXTRACT_BITS(pf);
    const bool isFloat = RAW_PF_EXTRACT_TYPE(pf) == RAW_PF_FLOAT;
    if (isFloat && bits == 32 && index < sizeof floats / sizeof floats[0]) {
        return floats[index];
    }
    if (isFloat && bits == 16 && index < sizeof halves / sizeof halves[0]) {
        return halves[index];
    }
    const uint32_t value = random();
    if (isFloat && bits == 32 && (index % 3) == 0) {
        // Mostly values in the nominal range, where rounding matters.
        return reference::asBits(static_cast<float>(value) * 0x1p-32f);
    }
    // The 32-bit case is apart because shifting 1u by 32 is undefined; for 8 bits the mask is 255.
    return bits == 32 ? value : value & ((1u << bits) - 1);
}

}  // namespace testing
}  // namespace imaging
}  // namespace lumo
