/*
 * Checks conversion between pixel blocks of different colour spaces and sample widths. Pairs that
 * differ just in width, or are RGB and gray, are compared with fixed numbers; RGB to CMYK goes
 * through the host's conversion, replaced here by a function that inverts each value. The static
 * host pointer is set to a local object, so the tests that set it clear it again before that
 * object dies.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using namespace KERNEL;

namespace {

// One pixel of `channels` samples of `bytes` bytes, each sample the given value.
struct OnePixel {
    OnePixel(short space, int bytes, int channels, int pixelBytes, std::uint32_t value)
        : storage(static_cast<size_t>(pixelBytes), 0xEE) {
        for (int k = 0; k < channels; ++k) {
            // Copying the first bytes of the integer gives its low part on a little-endian
            // machine, so one value serves samples of 1, 2 and 4 bytes.
            std::memcpy(&storage[k * bytes], &value, bytes);
        }
        block.Init(storage.data(), 1, 1, bytes, pixelBytes, 0, 1, space, pixelBytes, 0, 0);
    }
    std::uint32_t Sample(int k) const {
        std::uint32_t value = 0;
        std::memcpy(&value, &storage[k * block.bytesPlane], block.bytesPlane);
        return value;
    }
    // The block points into this storage, which must therefore not be resized while the block is
    // in use.
    std::vector<unsigned char> storage;
    cPixelBlock block;
};

}  // namespace

TEST(PixelConversionTest, SampleWidthsAndShortcuts) {
    kernel_testing::MemoryHost host;
    cPixelBlock::host = &host;
    struct Case {
        short fromSpace;
        int fromBytes, fromChannels;
        std::uint32_t in;
        short toSpace;
        int toBytes;
        std::uint32_t out;
    };
    // From 8 bits, samples grow by 256 or, for 2-byte samples, by 128: 200 becomes 51200 or 25600.
    // Between 4 and 2 bytes they are halved or doubled, so 25600 gives 12800, and 32768 ends at
    // 65534 instead of 65536. The 8-bit results stop at 255, even for 70000.
    const Case cases[] = {
        {3, 1, 3, 200, 17, 4, 51200},    {3, 1, 3, 255, 17, 4, 65280},
        {17, 4, 3, 65535, 3, 1, 255},    {17, 4, 3, 70000, 3, 1, 255},
        {11, 2, 3, 32768, 17, 4, 65534}, {11, 2, 3, 32768, 3, 1, 255},
        {17, 4, 3, 65535, 11, 2, 32767}, {1, 1, 1, 100, 17, 4, 25600},
        {3, 1, 3, 77, 3, 1, 77},         {3, 1, 3, 200, 11, 2, 25600},
        {3, 1, 3, 90, 1, 1, 90},         {17, 4, 3, 25600, 10, 2, 12800},
    };
    for (const Case& c : cases) {
        // True light must make no difference to these pairs, so both settings share one expected
        // value.
        for (bool trueLight : {false, true}) {
            OnePixel from(c.fromSpace, c.fromBytes, c.fromChannels, c.fromBytes * c.fromChannels,
                          c.in);
            // Spaces 1 and 10 are the ones in the table with a single channel.
            int toChannels = c.toSpace == 1 || c.toSpace == 10 ? 1 : 3;
            OnePixel to(c.toSpace, c.toBytes, toChannels, c.toBytes * toChannels, 0);
            if (trueLight) {
                from.block.SwitchTrueLightOn();
            }
            from.block.Convert(&to.block);
            for (int k = 0; k < toChannels; ++k) {
                EXPECT_EQ(to.Sample(k), c.out) << c.fromSpace << "->" << c.toSpace << " " << c.in;
            }
        }
    }
    cPixelBlock::host = nullptr;
}

TEST(PixelConversionTest, ExtraBytesAndUnknownWidthsAreLeftAlone) {
    kernel_testing::MemoryHost host;
    OnePixel from(17, 4, 3, 12, 25600);
    // The destination has 4 bytes per pixel but three channels; the fourth byte isn't part of the
    // colour and must survive.
    OnePixel to(3, 1, 3, 4, 0);
    to.storage[3] = 0x42;
    from.block.Convert(&to.block);
    EXPECT_EQ(to.Sample(2), 100u);
    EXPECT_EQ(to.storage[3], 0x42);

    OnePixel odd(3, 1, 3, 3, 9), other(3, 1, 3, 3, 1);
    // A sample width of 3 has no conversion, so the destination keeps its 1.
    odd.block.bytesPlane = 3;
    odd.block.Convert(&other.block);
    EXPECT_EQ(other.Sample(0), 1u);
}

TEST(PixelConversionTest, OtherPairsGoThroughTheHostAndItsCache) {
    kernel_testing::MemoryHost host;
    cPixelBlock::host = &host;
    cColorTableFactory factory;
    host.SetColorTableFactory(&factory);
    // The fourth value enters as 0 for RGB, which is why the last CMYK sample becomes 255; the
    // others give 255 - 10, 255 - 20 and 255 - 30.
    host.SetConversion([](unsigned, unsigned, short* c) {
        for (int k = 0; k < 4; ++k) {
            c[k] = static_cast<short>(255 - c[k]);
        }
    });
    // Two pixels of RGB32, converted into 8-bit CMYK: both the same colour.
    std::vector<std::uint32_t> rgb = {256 * 10, 256 * 20, 256 * 30, 256 * 10, 256 * 20, 256 * 30};
    cRGB32PixelBlock from(reinterpret_cast<unsigned char*>(rgb.data()), 2, 1, 12, 0, 1, 24, 0, 0);
    std::vector<unsigned char> cmyk(8, 0);
    cCMYKPixelBlock to(cmyk.data(), 2, 1, 4, 0, 1, 8, 0, 0);
    from.Convert(&to);
    EXPECT_EQ(cmyk, (std::vector<unsigned char>{245, 235, 225, 255, 245, 235, 225, 255}));
    // Both pixels have the same colour, so the second is answered from the cache without asking
    // the host again.
    EXPECT_EQ(host.ConversionCalls(), 1);
    cPixelBlock::host = nullptr;
}
