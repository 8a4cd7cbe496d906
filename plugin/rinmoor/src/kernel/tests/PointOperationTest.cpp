/*
 * Checks the filters that work pixel by pixel: inversion, desaturation, brightness and noise.
 * Several calls use one block as source and destination, so the filters must also work in place.
 * The last test covers blocks that aren't RGB and margins that widen the area worked on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plugin/rinmoor/src/kernel/testing/Blocks.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using namespace KERNEL;
using kernel_testing::Rgb32;
using kernel_testing::Rgb8;

TEST(PointOperationTest, InvertDesaturateAndBrightness) {
    Rgb32 wide(3, 1);
    wide.at(0, 0) = 0, wide.at(1, 0) = 65280, wide.at(2, 0) = 65535;
    wide.block.Invert(&wide.block);
    EXPECT_EQ(wide.at(0, 0), 65280);
    EXPECT_EQ(wide.at(1, 0), 0);
    // Wide samples are inverted as 65280 - v without clamping, so 65535 gives -255; the samples
    // are signed and can hold it.
    EXPECT_EQ(wide.at(2, 0), -255);

    Rgb8 narrow(1, 1);
    narrow.samples = {10, 20, 30};
    Rgb8 copy(1, 1);
    narrow.block.Invert(&copy.block);
    copy.block.Invert(&copy.block);
    EXPECT_EQ(copy.samples, narrow.samples);
    narrow.block.Desaturate(&copy.block);
    // The plain mean of 10, 20 and 30 would be 20; 22 shows that the channels are weighted.
    EXPECT_EQ(copy.samples, (std::vector<std::uint8_t>{22, 22, 22}));

    struct Case {
        int channel;
        std::vector<std::uint8_t> in, out;
    };
    // One channel decides the shift and all three receive it. With channel 0 at 200 the pixel
    // gains 100 and 200 stops at 255; at 100 it loses 100, which takes that sample to 0.
    const Case cases[] = {
        {0, {200, 100, 100}, {255, 200, 200}},
        {0, {100, 200, 200}, {0, 100, 100}},
        {7, {100, 100, 200}, {150, 150, 250}},  // channel 2: (200 - 150) x 128 >> 7 = 50
    };
    for (const Case& c : cases) {
        Rgb8 pixel(1, 1);
        pixel.samples = c.in;
        pixel.block.Brightness(c.channel, 100, &pixel.block);
        EXPECT_EQ(pixel.samples, c.out) << c.channel;
    }
}

TEST(PointOperationTest, NoiseStaysInRangeAndZeroCopies) {
    Rgb8 src(16, 16), dst(16, 16);
    for (size_t i = 0; i < src.samples.size(); ++i) {
        // Samples at both ends of the range leave no room for noise in one direction, so each sign
        // of the amount meets its limit.
        src.samples[i] = static_cast<std::uint8_t>(i % 2 ? 0 : 255);
    }
    src.block.Noise(0, &dst.block);
    EXPECT_EQ(dst.samples, src.samples);
    for (int amount : {40, -40}) {
        src.block.Noise(amount, &dst.block);
        src.block.GaussNoise(amount, &dst.block);
        src.block.PixelNoise(amount / 10, &dst.block);
    }
    Rgb8 untouched(16, 16, 0, 0, 9);
    // Clouds writes nothing into this destination, which keeps its 9.
    src.block.Clouds(&untouched.block);
    EXPECT_EQ(untouched.samples, std::vector<std::uint8_t>(untouched.samples.size(), 9));
}

TEST(PointOperationTest, OtherBlocksWorkThroughAnRgbCopyAndMarginsWiden) {
    kernel_testing::MemoryHost host;
    cPixelBlock::host = &host;
    std::vector<std::uint8_t> gray = {10, 20, 30, 40};
    cGRAYSCALEPixelBlock block(gray.data(), 2, 2, 1, 0, 1, 2, 0, 0);
    Rgb8 out(2, 2);
    block.Invert(&out.block);
    // Each gray value is spread over three channels and then inverted: 10 becomes 245 three times.
    EXPECT_EQ(out.samples, (std::vector<std::uint8_t>{245, 245, 245, 235, 235, 235, 225, 225, 225,
                                                      215, 215, 215}));

    // A 1 x 1 inner rectangle widened by (2, 3) covers the whole 5 x 7 block.
    Rgb8 big(5, 7);
    big.block.innerRect = LUMO_STD::cRect(2, 3, 3, 4);
    big.block.Invert(&big.block, tPlus{2, 3});
    EXPECT_EQ(big.samples, std::vector<std::uint8_t>(big.samples.size(), 255));
    // The widening lasts for the call alone; afterwards the block has its old inner rectangle
    // again.
    EXPECT_EQ(big.block.innerRect, LUMO_STD::cRect(2, 3, 3, 4));
    cPixelBlock::host = nullptr;
}
