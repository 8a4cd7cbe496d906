// Tile statistics over the supported sample types, and both dithering operations.
#include <gtest/gtest.h>

#include <cstring>

#include "TestTiles.h"
#include "plugin/rinmoor/engine/rinmoor2_engine.h"
#include "plugin/rinmoor/engine/rinmoor2_statistics.h"

using namespace rinmoor_test;

TEST(Statistics, MeansAreScaledAndExtremesAreRaw) {
    TilePtr bytes = makeTile({3, 4, 5, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    // Sets the whole allocation, whatever the strides are, so each sample is 255.
    std::memset(bytes->data, 255, static_cast<size_t>(lbGetTileMemSize(bytes.get())));
    double mean[3], squares[3], maximum[3], minimum[3];
    ASSERT_EQ(rinmoor2_statistics_getMeanAndSumOfSquares(bytes.get(), mean, squares), 0);
    ASSERT_EQ(rinmoor2_statistics_getMaximum(bytes.get(), maximum), 0);
    for (int c = 0; c < 3; ++c) {
        // Means and squares are taken on samples divided by 255 and become 1, whereas the maximum
        // stays in stored units at 255.
        EXPECT_DOUBLE_EQ(mean[c], 1.0);
        EXPECT_DOUBLE_EQ(squares[c], 1.0);
        EXPECT_DOUBLE_EQ(maximum[c], 255.0);
    }

    TilePtr tile = makeTile({0, 0, 2, 2});
    // The term x + 2y takes the values 0, 1, 2 and 3. Channel 1 therefore averages 0.2 * 1.5 = 0.3
    // and channel 2 peaks at 0.3 * 3 = 0.9.
    fill(tile.get(), [](int c, int x, int y) { return 0.1f * (c + 1) * (x + 2 * y); });
    ASSERT_EQ(rinmoor2_statistics_getMean(tile.get(), mean), 0);
    ASSERT_EQ(rinmoor2_statistics_getMinimum(tile.get(), minimum), 0);
    ASSERT_EQ(rinmoor2_statistics_getMaximum(tile.get(), maximum), 0);
    EXPECT_NEAR(mean[1], 0.2 * 1.5, 1e-6);
    EXPECT_NEAR(maximum[2], 0.9, 1e-6);
    EXPECT_DOUBLE_EQ(minimum[0], 0.0);

    TilePtr ints = makeTile({0, 0, 2, 2}, LB_SAMPLE_INT32);
    // An unsupported sample type still overwrites the results with their starting values, 0 for
    // the mean and -1e308 for the maximum. Callers have to look at the return code, not at the
    // numbers.
    ASSERT_EQ(rinmoor2_statistics_getMean(ints.get(), mean), 33);
    EXPECT_EQ(mean[0], 0.0);
    ASSERT_EQ(rinmoor2_statistics_getMaximum(ints.get(), maximum), 33);
    EXPECT_EQ(maximum[0], -1e308);
}

TEST(Statistics, EmptyTileKeepsTheCallersExtremes) {
    // Only the fields needed to describe a float tile of width 0 are set; the sample pointer stays
    // null.
    lbTile empty = {};
    empty.rect = {0, 0, 0, 5};
    empty.sampleType = LB_SAMPLE_FLOAT32;
    empty.channelDetails = LB_CHANNELS_YCBCR;
    double maximum[3] = {7, 8, 9};
    // No samples is not an error. In contrast to the unsupported type above, the caller's 7, 8 and
    // 9 must survive.
    EXPECT_EQ(rinmoor2_statistics_getMaximum(&empty, maximum), 0);
    EXPECT_EQ(maximum[1], 8);
}

TEST(Dither, AddsTableEntriesInSampleOrder) {
    TilePtr source = makeTile({0, 0, 3, 2});
    TilePtr destination = makeTile({0, 0, 3, 2});
    fill(source.get(), [](int, int, int) { return 0.5f; });
    ASSERT_EQ(rinmoor2_dither(source.get(), destination.get()), 0);
    const float* random = rinmoor2_lookup_getRandomTable();
    // Each pixel uses three consecutive entries, one per channel, starting at index 1. Pixel (1,
    // 0) therefore begins at index 4.
    EXPECT_EQ(at(destination.get(), 0, 0, 0), 0.5f + random[1]);
    EXPECT_EQ(at(destination.get(), 1, 0, 0), 0.5f + random[2]);
    EXPECT_EQ(at(destination.get(), 0, 1, 0), 0.5f + random[4]);
    // Each row starts at its own offset, reduced to the table length: (214013 + 1) % 19999 =
    // 14024.
    uint32_t h = 214013u;  // row 1
    EXPECT_EQ(at(destination.get(), 0, 0, 1), 0.5f + random[(h + 1) % 19999]);

    TilePtr single = makeTile({0, 0, 3, 2}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    fill(destination.get(), [](int, int, int) { return 0.25f; });
    // One channel against three is a mismatch and must leave the destination at 0.25. The pair of
    // two-channel tiles below does match, but gets a different code because that count is not
    // supported.
    EXPECT_EQ(rinmoor2_dither(single.get(), destination.get()), 514);
    EXPECT_EQ(at(destination.get(), 0, 0, 0), 0.25f);
    TilePtr two = makeTile({0, 0, 3, 2}, LB_SAMPLE_FLOAT32, LB_CHANNELS_2);
    TilePtr twoOut = makeTile({0, 0, 3, 2}, LB_SAMPLE_FLOAT32, LB_CHANNELS_2);
    EXPECT_EQ(rinmoor2_dither(two.get(), twoOut.get()), 34);
}

TEST(Dither, ErrorDiffusionSpreadsToTheNeighbours) {
    TilePtr exact = makeTile({0, 0, 4, 2});
    TilePtr stored = makeTile({0, 0, 4, 2});
    // A single error of 1 at the corner makes the shares readable: 7/16 to the right, 5/16 below
    // and 1/16 to the lower right.
    fill(exact.get(), [](int, int x, int y) { return x == 0 && y == 0 ? 1.0f : 0.0f; });
    fill(stored.get(), [](int, int, int) { return 0.0f; });
    ASSERT_EQ(rinmoor2_ditherFloydSteinberg(exact.get(), stored.get()), 0);
    EXPECT_EQ(at(stored.get(), 0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(at(stored.get(), 0, 1, 0), 0.4375f);
    // Pixel (1, 0) then passes on its own error of -0.4375.
    EXPECT_FLOAT_EQ(at(stored.get(), 0, 1, 1), 0.0625f - 0.4375f * 0.3125f);
    // The lower-left neighbour of column 0 is clamped onto the pixel below, which then
    // keeps only the 5/16 share.
    EXPECT_FLOAT_EQ(at(stored.get(), 2, 0, 1), 0.3125f - 0.4375f * 0.1875f);

    // With a single row or only two columns no pixel spreads its error, so the stored tile stays
    // at zero even though it is off by 1 everywhere.
    for (lbRect rect : {lbRect{0, 0, 5, 1}, lbRect{0, 0, 2, 4}}) {
        TilePtr e = makeTile(rect), s = makeTile(rect);
        fill(e.get(), [](int, int, int) { return 1.0f; });
        fill(s.get(), [](int, int, int) { return 0.0f; });
        rinmoor2_ditherFloydSteinberg(e.get(), s.get());
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                EXPECT_EQ(at(s.get(), 0, x, y), 0.0f);
            }
        }
    }
}
