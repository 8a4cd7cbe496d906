// Fills, the linear transform and the 8-bit histograms over several layouts.
#include <gtest/gtest.h>

#include <limits>

#include "classic/tile/lbFill.h"
#include "classic/tile/tests/TestTiles.h"

namespace {

using namespace lbtest;

// Builds tiles over memory the tests own, runs library calls on them and reads the samples back
// through the tile's strides. Some tests also scan the raw buffer, which shows that padding and
// refused tiles keep their old bytes. The histogram tests carry one histogram through several
// adds, so a reset has to come before the first add, and later expectations include what earlier
// adds left in the bins. The constant defined here hides the one of the same name in lbtest.
const Layout kPacked = allLayouts()[0];

TEST(Fill, UInt32ClampsForTheNarrowerTypes) {
    struct Case {
        lbSampleType type;
        uint32_t value;
        uint32_t stored;
    };
    // A byte tile takes the value as signed before clamping: the bits of -5 store 0, where an
    // unsigned reading would store 255. A 32-bit tile keeps the same bits unchanged, which read
    // back as 4294967291.
    const Case cases[] = {{8, static_cast<uint32_t>(-5), 0},
                          {8, 300, 255},
                          {8, 77, 77},
                          {16, 70000, 65535},
                          {16, 1234, 1234},
                          {32, static_cast<uint32_t>(-5), 4294967291u}};
    for (const Case& c : cases) {
        TestTile tile({0, 0, 3, 2}, c.type, 0x30001, allLayouts()[1]);
        ASSERT_EQ(lbFillTileUInt32(c.value, tile.tile()), LB_ERROR_NONE);
        // The lambda is compiled for every sample type, and a failed ASSERT in it leaves only the
        // lambda, so the remaining cases still run.
        withSampleType(c.type, [&](auto t) {
            using T = decltype(t);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 3; ++x) {
                    for (int k = 0; k < 3; ++k) {
                        ASSERT_EQ(tile.get<T>(x, y, k), c.stored) << c.type << " " << c.value;
                    }
                }
            }
        });
    }
    TestTile floating({0, 0, 3, 2}, 0x20020, 0x30001, kPacked, 0);
    EXPECT_EQ(lbFillTileUInt32(1, floating.tile()), LB_ERROR_INVALID_SAMPLE_TYPE);
    // The buffer started as zeros, so a non-zero byte here would mean that samples were written
    // before the type was refused.
    for (unsigned char byte : floating.memory()) {
        ASSERT_EQ(byte, 0);
    }
}

TEST(Fill, EveryChannelOfEveryLayoutAndNothingElse) {
    for (const Layout& layout : allLayouts()) {
        TestTile tile({2, 3, 5, 3}, 0x10010, 0x40001, layout, 0);
        // As a 16-bit pattern -1234 is 0xFB2E. Neither byte is zero, so a zero byte found later
        // can only be one that the fill left alone.
        ASSERT_EQ(lbFillTileWorker_s16(-1234, tile.tile()), LB_ERROR_NONE);
        size_t written = 0;
        // Samples are addressed in the coordinates of the tile's rectangle, which starts at (2,
        // 3), not from zero.
        for (int y = 3; y < 6; ++y) {
            for (int x = 2; x < 7; ++x) {
                for (int k = 0; k < 4; ++k) {
                    ASSERT_EQ(tile.get<int16_t>(x, y, k), -1234) << layout.name;
                    written += 2;
                }
            }
        }
        size_t untouchedZero = 0;
        for (unsigned char byte : tile.memory()) {
            untouchedZero += byte == 0;
        }
        // Written bytes are 5 * 3 * 4 * 2 = 120 in each layout. The padded one has rows of 46
        // bytes, 138 in all, so 18 must still be zero.
        EXPECT_EQ(untouchedZero + written, tile.memory().size()) << layout.name;
    }
    // A row is 4 samples plus 3 spare ones, 7 bytes. Pixel (3, 1) therefore lies at byte 7 + 3 =
    // 10, and byte 4 is the first spare one of row 0.
    TestTile one({0, 0, 4, 2}, 8, 0x10000, allLayouts()[1], 9);
    ASSERT_EQ(lbFillTileWorker_u8(3, one.tile()), LB_ERROR_NONE);
    EXPECT_EQ(one.get<uint8_t>(3, 1, 0), 3);
    EXPECT_EQ(one.memory()[4], 9);  // row padding stays
}

// Each check reads the last channel of its tile, which a fill that stopped early would miss. The
// floating-point values are exact in binary, so plain equality is enough.
TEST(Fill, WorkerPerSampleType) {
    TestTile f64({0, 0, 2, 2}, 0x20040, 0x20000, kPacked);
    ASSERT_EQ(lbFillTileWorker_f64(0.125, f64.tile()), 0);
    EXPECT_EQ(f64.get<double>(1, 1, 1), 0.125);
    TestTile f32({0, 0, 2, 2}, 0x20020, 0x30002, kPacked);
    ASSERT_EQ(lbFillTileWorker_f32(-2.5f, f32.tile()), 0);
    EXPECT_EQ(f32.get<float>(1, 0, 2), -2.5f);
    TestTile s32({0, 0, 2, 2}, 0x10020, 0x10001, kPacked);
    ASSERT_EQ(lbFillTileWorker_s32(-7, s32.tile()), 0);
    EXPECT_EQ(s32.get<int32_t>(0, 1, 0), -7);
    TestTile s8({0, 0, 2, 2}, 0x10008, 0x40010, kPacked);
    ASSERT_EQ(lbFillTileWorker_s8(-8, s8.tile()), 0);
    EXPECT_EQ(s8.get<int8_t>(1, 1, 3), -8);
}

TEST(Fill, TilesWithoutOneToFourChannelsAreRefused) {
    // The channel count is in the upper 16 bits, so these stand for five channels and none. For
    // the second, TestTile still allocates one channel, which leaves bytes to inspect.
    for (lbChannelDetails details : {0x50000u, 0u}) {
        TestTile tile({0, 0, 2, 2}, 8, details, kPacked, 0);
        EXPECT_EQ(lbFillTileWorker_u8(1, tile.tile()), LB_ERROR_INVALID_CHANNEL_COUNT);
        // The tile holds bytes, not floats, yet the channel count is the error expected.
        EXPECT_EQ(lbLinearTransformTileFloat32(tile.tile(), 2, 1), LB_ERROR_INVALID_CHANNEL_COUNT);
        for (unsigned char byte : tile.memory()) {
            ASSERT_EQ(byte, 0);
        }
    }
}

TEST(LinearTransform, AppliesToEveryChannel) {
    for (const Layout& layout : allLayouts()) {
        TestTile tile({0, 0, 3, 2}, 0x20020, 0x30001, layout);
        lbFillTileWorker_f32(0.25f, tile.tile());
        // One sample differs from the rest, so a transform that mixed up strides would put 3 * 2 -
        // 1 = 5 in the wrong place. The others become 0.25 * 2 - 1 = -0.5.
        tile.set<float>(2, 1, 1, 3.0f);
        ASSERT_EQ(lbLinearTransformTileFloat32(tile.tile(), 2.0f, -1.0f), LB_ERROR_NONE);
        EXPECT_EQ(tile.get<float>(0, 0, 0), -0.5f) << layout.name;
        EXPECT_EQ(tile.get<float>(1, 1, 2), -0.5f) << layout.name;
        EXPECT_EQ(tile.get<float>(2, 1, 1), 5.0f) << layout.name;
    }
    // The product is rounded before the offset is added.
    TestTile one({0, 0, 1, 1}, 0x20020, 0x10000, kPacked);
    const float v = 1.0f + 0x1p-23f, scale = 1.0f + 0x1p-23f, offset = -1.0f;
    one.set<float>(0, 0, 0, v);
    ASSERT_EQ(lbLinearTransformTileFloat32(one.tile(), scale, offset), LB_ERROR_NONE);
    // Volatile forces the product into a float, so the compiler cannot fuse multiplication and
    // addition in the expected value. The product rounds to 1 + 2^-22, which leaves 2^-22.
    volatile float product = v * scale;
    EXPECT_EQ(one.get<float>(0, 0, 0), product + offset);
}

TEST(Histogram, ResetThenAddKeepsBinsAndReplacesTheCount) {
    lb8BitHistogram h;
    EXPECT_EQ(lbReset8BitHistogram(&h, 3), LB_ERROR_NONE);
    // The reset value goes into each bin and the count becomes their sum, 256 * 3 = 768.
    EXPECT_EQ(h.count, 768u);
    EXPECT_EQ(h.bins[255], 3u);
    ASSERT_EQ(lbReset8BitHistogram(&h, 0), LB_ERROR_NONE);
    TestTile tile({0, 0, 4, 2}, 8, 0x30001, kPacked);
    lbFillTileWorker_u8(7, tile.tile());
    tile.set<uint8_t>(0, 0, 1, 200);  // other channels do not count
    ASSERT_EQ(lbAddTo8BitHistogramFromUIntTile(tile.tile(), &h), LB_ERROR_NONE);
    EXPECT_EQ(h.bins[7], 8u);
    EXPECT_EQ(h.count, 8u);
    // The second add doubles the bin to 16, while the count is again just this tile's 4 * 2 = 8
    // pixels.
    ASSERT_EQ(lbAddTo8BitHistogramFromUIntTile(tile.tile(), &h), LB_ERROR_NONE);
    EXPECT_EQ(h.bins[7], 16u);
    EXPECT_EQ(h.bins[200], 0u);
    EXPECT_EQ(h.count, 8u);
}

TEST(Histogram, WideSamplesCountByTheirMostSignificantByte) {
    lb8BitHistogram h;
    lbReset8BitHistogram(&h, 0);
    TestTile words({0, 0, 1, 1}, 16, 0x10000, kPacked);
    // The low byte is 0xFF so that rounding up, which would give 0x13, can be told from taking the
    // top byte, 0x12.
    words.set<uint16_t>(0, 0, 0, 0x12FF);
    ASSERT_EQ(lbAddTo8BitHistogramFromUIntTile(words.tile(), &h), 0);
    EXPECT_EQ(h.bins[0x12], 1u);
    TestTile longs({0, 0, 1, 1}, 32, 0x10000, kPacked);
    longs.set<uint32_t>(0, 0, 0, 0x80000001u);
    // The histogram is not reset between these tiles. Each sample falls into a bin of its own, so
    // the earlier entries do not disturb the checks.
    ASSERT_EQ(lbAddTo8BitHistogramFromUIntTile(longs.tile(), &h), 0);
    EXPECT_EQ(h.bins[128], 1u);

    // Blue-green-red tiles count their first stored channel, blue.
    TestTile bgr({0, 0, 1, 1}, 8, 0x30002, kPacked);
    bgr.set<uint8_t>(0, 0, 0, 42);
    bgr.set<uint8_t>(0, 0, 2, 99);
    ASSERT_EQ(lbAddTo8BitHistogramFromUIntTile(bgr.tile(), &h), 0);
    EXPECT_EQ(h.bins[42], 1u);
    EXPECT_EQ(h.bins[99], 0u);
}

TEST(Histogram, FloatsMapTheRangeOntoTheBins) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float samples[] = {0.0f, 0.5f, 1.0f, 2.0f, 1e10f, -0.1f, nan, -1e30f, 0.25f};
    // Inside the range the bin is the position times 255, truncated: 0.5 gives 127.5 and bin 127,
    // 0.25 gives 63.75 and bin 63. Values below the range and NaN go to bin 0, values above it to
    // bin 255.
    const int bins[] = {0, 127, 255, 255, 255, 0, 0, 0, 63};
    TestTile tile({0, 0, 9, 1}, 0x20020, 0x20000, allLayouts()[5]);
    for (int x = 0; x < 9; ++x) {
        tile.set<float>(x, 0, 0, samples[x]);
        // The second channel would add to bin 127 if it were counted by mistake.
        tile.set<float>(x, 0, 1, 0.5f);
    }
    lb8BitHistogram h;
    lbReset8BitHistogram(&h, 0);
    ASSERT_EQ(lbAddTo8BitHistogramFromFloatTile(tile.tile(), &h, 0.0f, 1.0f), 0);
    lb8BitHistogram expected;
    lbReset8BitHistogram(&expected, 0);
    for (int b : bins) {
        ++expected.bins[b];
    }
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(h.bins[k], expected.bins[k]) << k;
    }
    EXPECT_EQ(h.count, 9u);

    // An empty range does not overflow: values at the minimum go to bin 0, above to 255.
    lbReset8BitHistogram(&h, 0);
    ASSERT_EQ(lbAddTo8BitHistogramFromFloatTile(tile.tile(), &h, 0.5f, 0.5f), 0);
    // Only the sum is checked, so this does not settle which of the two bins a given sample takes.
    EXPECT_EQ(h.bins[0] + h.bins[255], 9u);
}

TEST(Histogram, OtherSampleTypesAreRefused) {
    lb8BitHistogram h;
    lbReset8BitHistogram(&h, 5);
    TestTile floating({0, 0, 2, 2}, 0x20020, 0x10000, kPacked);
    TestTile bytes({0, 0, 2, 2}, 8, 0x10000, kPacked);
    TestTile shorts({0, 0, 2, 2}, 0x10010, 0x10000, kPacked);
    EXPECT_EQ(lbAddTo8BitHistogramFromUIntTile(floating.tile(), &h),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    EXPECT_EQ(lbAddTo8BitHistogramFromUIntTile(shorts.tile(), &h),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    EXPECT_EQ(lbAddTo8BitHistogramFromFloatTile(bytes.tile(), &h, 0, 1),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    // A refused tile must leave the bins and the count alone. The count is still 256 * 5 = 1280,
    // where an accepted tile would have set it to 4.
    for (uint32_t bin : h.bins) {
        ASSERT_EQ(bin, 5u);
    }
    EXPECT_EQ(h.count, 1280u);
}

}  // namespace
