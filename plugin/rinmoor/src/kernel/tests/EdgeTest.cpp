/*
 * Runs the sharpening, highpass, gradient and relief filters on tiny RGB pictures whose results
 * can be worked out by hand. A flat picture equals its own blur, and a single vertical step leaves
 * one column where neighbours differ, so a wrong offset or sign shows at a known x.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "plugin/rinmoor/src/kernel/testing/Blocks.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using namespace KERNEL;
using kernel_testing::Rgb8;

namespace {

// Columns 0 to 3 dark (0), 4 to 7 bright (200).
Rgb8 verticalEdge() {
    Rgb8 img(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 8; ++x) {
            for (int c = 0; c < 3; ++c) {
                img.at(x, y, c) = 200;
            }
        }
    }
    return img;
}

}  // namespace

TEST(EdgeTest, SharpenAndHighpassAgainstTheBoxBlur) {
    kernel_testing::MemoryHost host;
    Rgb8 noisy(20, 20), out(20, 20);
    std::mt19937 random(1);
    for (auto& v : noisy.samples) {
        v = static_cast<std::uint8_t>(random());
    }
    // Amount 0 adds none of the difference to the blur, so even random samples come back
    // unchanged.
    noisy.block.Sharpen(3, 0, &out.block);
    EXPECT_EQ(out.samples, noisy.samples);

    Rgb8 flat(30, 30, 0, 0, 90), flatOut(30, 30);
    flat.block.Sharpen(5, 250, &flatOut.block);
    EXPECT_EQ(flatOut.samples, flat.samples);
    flat.block.Highpass(5, &flatOut.block);
    EXPECT_EQ(flatOut.samples, std::vector<std::uint8_t>(flatOut.samples.size(), 128));
}

TEST(EdgeTest, DiagonalDifferencesAtAVerticalEdge) {
    Rgb8 edge = verticalEdge(), colour(8, 4), grey(8, 4);
    edge.block.SobelC(&colour.block);
    edge.block.SobelBW(&grey.block);
    for (int x = 0; x < 8; ++x) {
        // Column 3 (0) meets column 4 (200) diagonally; elsewhere both samples are equal and give
        // 0.
        std::uint8_t expected = x == 3 ? 255 : 0;
        EXPECT_EQ(colour.at(x, 1, 1), expected) << x;
        EXPECT_EQ(grey.at(x, 1, 2), expected) << x;
    }
}

TEST(EdgeTest, ReliefsCompareWithTheirNeighbour) {
    Rgb8 edge = verticalEdge(), out(8, 4), copy(8, 4);
    // Distance 0 grows to 1: the neighbour one unit to the right.
    edge.block.Relief(0, 0, 100, &out.block);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(out.at(x, 0), x == 3 ? 0 : 128) << x;
    }
    // An angle of pi turns the comparison to the left: (200 - 0) x 50 / 100 = 100 above the
    // neutral 128.
    edge.block.MonoRelief(1, 3.14159265f, 50, &out.block);
    EXPECT_EQ(out.at(4, 2, 1), 128 + 100);
    edge.block.MonoReliefB(2, 0, 0, &copy.block);
    EXPECT_EQ(copy.samples, edge.samples);
}
