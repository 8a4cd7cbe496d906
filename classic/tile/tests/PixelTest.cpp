// The pixel accessor: role offsets, constants, moving and re-binding in tile sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "classic/tile/lbPixel.h"

namespace {

// Sets up pixel accessors on small hand-made tiles and checks which bytes they address.
// Initialising binds an accessor to a tile, a tile set, an image or a constant and works out one
// offset per colour role and per channel position. Moving then changes the current address, and
// the getters and setters add an offset to it, so initialisation must come before any move or
// access. The tiles are plain records that refer to arrays in the tests, which is why a write
// through the accessor can be seen in the array.
lbTile interleaved(unsigned char* data, int w, int h, lbChannelDetails details, int bytes = 1) {
    int n = static_cast<int>(details >> 16);
    lbTile t{};
    t.rect = {0, 0, w, h};
    t.sampleType = static_cast<lbSampleType>(bytes * 8);
    t.channelDetails = details;
    t.channelStride = bytes;
    t.pixelStride = n * bytes;
    t.rowStride = w * n * bytes;
    t.data = data;
    return t;
}

TEST(Pixel, BlueFirstOrderSwapsRedAndBlueButNotChannelPositions) {
    // Red is the third stored byte, 30, and blue the first, 10. Channel numbers follow storage
    // order, so channel 1 is the blue byte here.
    unsigned char bytes[] = {10, 20, 30};
    lbTile tile = interleaved(bytes, 1, 1, LB_CHANNELS_BGR);
    lbPixel px;
    ASSERT_EQ(lbPixelInitByTile(&px, &tile), LB_ERROR_NONE);
    EXPECT_EQ(lbPixelGetRed_u8(&px), 30);
    EXPECT_EQ(lbPixelGetGreen_u8(&px), 20);
    EXPECT_EQ(lbPixelGetBlue_u8(&px), 10);
    EXPECT_EQ(lbPixelGetChannel1_u8(&px), 10);
    EXPECT_EQ(lbPixelGetChannel3_u8(&px), 30);
    lbPixelSetRed_u8(&px, 99);
    // The setter writes through to the tile's own memory, at the same offset the red getter used.
    EXPECT_EQ(bytes[2], 99);
}

TEST(Pixel, RoleAndChannelOffsetsByChannelDetails) {
    struct Case {
        lbChannelDetails details;
        int red, green, blue, alpha, ch1, ch2, ch3, ch4;  // in channel strides
    };
    // With one or two channels each colour role falls back to offset 0. Alpha does so below four
    // channels, and so do channel positions the tile does not have. Only the two codes ending in 2
    // swap red and blue.
    const Case cases[] = {
        {0x00000, 0, 0, 0, 0, 0, 0, 0, 0}, {0x10000, 0, 0, 0, 0, 0, 0, 0, 0},
        {0x10001, 0, 0, 0, 0, 0, 0, 0, 0}, {0x20000, 0, 0, 0, 0, 0, 1, 0, 0},
        {0x30000, 0, 1, 2, 0, 0, 1, 2, 0}, {0x30001, 0, 1, 2, 0, 0, 1, 2, 0},
        {0x30002, 2, 1, 0, 0, 0, 1, 2, 0}, {0x30003, 0, 1, 2, 0, 0, 1, 2, 0},
        {0x30004, 0, 1, 2, 0, 0, 1, 2, 0}, {0x40000, 0, 1, 2, 3, 0, 1, 2, 3},
        {0x40001, 0, 1, 2, 3, 0, 1, 2, 3}, {0x40002, 2, 1, 0, 3, 0, 1, 2, 3},
        {0x40010, 0, 1, 2, 3, 0, 1, 2, 3}, {0x40011, 0, 1, 2, 3, 0, 1, 2, 3},
    };
    const int c = -7;  // a negative channel stride scales the offsets like any other
    for (const Case& k : cases) {
        // The record has no sample memory. That is enough here because the test compares offsets
        // and reads no pixel.
        lbTile tile{};
        tile.rect = {0, 0, 1, 1};
        tile.channelDetails = k.details;
        tile.channelStride = c;
        lbPixel px;
        ASSERT_EQ(lbPixelInitByTile(&px, &tile), LB_ERROR_NONE) << std::hex << k.details;
        const int expected[] = {k.red, k.green, k.blue, k.alpha, k.ch1, k.ch2, k.ch3, k.ch4};
        // The order must match the expected array, since the two are compared slot by slot.
        const int actual[] = {px.redOffset,      px.greenOffset,    px.blueOffset,
                              px.alphaOffset,    px.channel1Offset, px.channel2Offset,
                              px.channel3Offset, px.channel4Offset};
        for (int i = 0; i < 8; ++i) {
            // With a stride of -7, the alpha slot of a four-channel tile is expected to hold 3 *
            // -7 = -21.
            EXPECT_EQ(actual[i], expected[i] * c) << std::hex << k.details << " slot " << i;
        }
    }
}

TEST(Pixel, PlanarRgbaFloatAlphaLiesThreePlanesOn) {
    float samples[8 * 2 * 4] = {};
    lbTile tile{};
    tile.rect = {4, 5, 8, 2};
    tile.sampleType = LB_SAMPLE_FLOAT32;
    tile.channelDetails = LB_CHANNELS_RGBA;
    // A plane is 8 * 2 floats of 4 bytes, 64 bytes, so alpha lies 3 * 64 = 192 bytes after red.
    tile.channelStride = 64;
    tile.rowStride = 32;
    tile.pixelStride = 4;
    tile.data = reinterpret_cast<unsigned char*>(samples);
    // Pixel (6, 6) is column 2 of row 1 in a rectangle starting at (4, 5). That makes the index 3
    // planes of 16, one row of 8, and 2.
    samples[3 * 16 + 8 + 2] = 0.75f;  // alpha of pixel (6, 6)
    lbPixel px;
    ASSERT_EQ(lbPixelInitByTile(&px, &tile), LB_ERROR_NONE);
    EXPECT_EQ(px.alphaOffset, 192);
    // The last positions are inclusive and absolute: 4 + 8 - 1 = 11 and 5 + 2 - 1 = 6.
    EXPECT_EQ(px.xLast, 11);
    EXPECT_EQ(px.yLast, 6);
    lbPixelMoveTo(&px, 6, 6);
    EXPECT_EQ(lbPixelGetAlpha_f32(&px), 0.75f);
}

TEST(Pixel, ThreeChannelAlphaAndTwoChannelRolesReadTheFirstChannel) {
    unsigned char rgb[] = {1, 2, 3};
    lbTile three = interleaved(rgb, 1, 1, LB_CHANNELS_RGB);
    lbPixel px;
    lbPixelInitByTile(&px, &three);
    EXPECT_EQ(lbPixelGetAlpha_u8(&px), 1);

    unsigned short two[] = {100, 200};
    // Two bytes per sample make the channel stride 2, so channel 2 reads the second short, while
    // the colour roles stay on the first.
    lbTile pair = interleaved(reinterpret_cast<unsigned char*>(two), 1, 1, LB_CHANNELS_2, 2);
    lbPixelInitByTile(&px, &pair);
    EXPECT_EQ(lbPixelGetChannel2_u16(&px), 200);
    EXPECT_EQ(lbPixelGetRed_u16(&px), 100);
    EXPECT_EQ(lbPixelGetGreen_u16(&px), 100);
    EXPECT_EQ(lbPixelGetBlue_u16(&px), 100);
}

TEST(Pixel, UnknownChannelDetailsAreRefusedWithoutWritingOffsets) {
    unsigned char bytes[16] = {};
    // The lower half is valid only together with a matching count: 2 is accepted with three or
    // four channels but refused with one, and 3 is accepted with three but refused with four.
    for (lbChannelDetails details : {0x10002u, 0x20001u, 0x30005u, 0x40003u, 0x50000u}) {
        lbTile tile = interleaved(bytes, 2, 2, details);
        lbPixel px;
        std::memset(&px, 0, sizeof px);
        // The marker shows that offsets are left alone on refusal. The data pointer and the
        // strides checked below are bound all the same, so after this error the accessor is only
        // partly set up.
        px.blueOffset = 42;
        EXPECT_EQ(lbPixelInitByTile(&px, &tile), LB_ERROR_INVALID_CHANNEL_DETAILS);
        EXPECT_EQ(px.current, bytes);
        EXPECT_EQ(px.data, bytes);
        EXPECT_EQ(px.rowStride, tile.rowStride);
        EXPECT_EQ(px.blueOffset, 42);
    }
}

TEST(Pixel, FallbackConvertsTheConstantByTheSampleType) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    lbPixel px;
    // Initialises afresh for each value, so no result depends on the one before.
    auto u8 = [&](double v) {
        EXPECT_EQ(lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_UINT8, v), 0);
        return static_cast<int>(lbPixelGetRed_u8(&px));
    };
    EXPECT_EQ(u8(300.7), 255);
    EXPECT_EQ(u8(-3.0), 0);
    EXPECT_EQ(u8(1e12), 255);
    EXPECT_EQ(u8(nan), 0);
    // Fractions are cut off, not rounded: 7.9 becomes 7.
    EXPECT_EQ(u8(7.9), 7);

    lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_INT8, -200);
    EXPECT_EQ(lbPixelGetChannel3_s8(&px), -128);
    lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_INT16, 40000);
    EXPECT_EQ(lbPixelGetGreen_s16(&px), 32767);
    lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_UINT16, 1e9);
    EXPECT_EQ(lbPixelGetBlue_u16(&px), 65535);
    lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_FLOAT32, 0.1);
    EXPECT_EQ(lbPixelGetAlpha_f32(&px), 0.1f);
    lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_FLOAT64, 0.1);
    EXPECT_EQ(lbPixelGetRed_f64(&px), 0.1);
    // Unlike the byte case, where -3 is clamped to 0, -1 wraps to the largest 32-bit value.
    lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_UINT32, -1.0);
    EXPECT_EQ(lbPixelGetRed_u32(&px), 4294967295u);
    lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_INT32, 1e30);
    EXPECT_EQ(lbPixelGetRed_s32(&px), 2147483647);

    uint64_t u64;
    // 1.5e19 is above the signed 64-bit maximum of about 9.2e18, so the conversion has to be an
    // unsigned one. The double holds this value exactly.
    lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_UINT64, 1.5e19);
    std::memcpy(&u64, px.fallback, 8);
    EXPECT_EQ(u64, 15000000000000000000ull);
    int64_t s64;
    lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_INT64, -1e300);
    // The stored constant is copied out as raw bytes, and -1e300 is expected to be clamped to the
    // smallest 64-bit integer.
    std::memcpy(&s64, px.fallback, 8);
    EXPECT_EQ(s64, std::numeric_limits<int64_t>::min());
}

TEST(Pixel, ConstantAccessorAnswersEveryPositionAndTakesWrites) {
    lbPixel px;
    lbPixelInitByTileWithFallback(&px, nullptr, LB_SAMPLE_FLOAT32, 2.5);
    // The accessor is bound to its own constant, and the zero row stride keeps a move to another
    // row on it.
    EXPECT_EQ(px.data, px.fallback);
    EXPECT_EQ(px.tileSet, nullptr);
    EXPECT_EQ(px.rowStride, 0);
    lbPixelMoveTo(&px, 1000, -1000);
    EXPECT_EQ(lbPixelGetChannel4_f32(&px), 2.5f);
    lbPixelSetGreen_f32(&px, -1.0f);
    // All roles share the single constant, so writing green also changes red.
    EXPECT_EQ(lbPixelGetRed_f32(&px), -1.0f);

    EXPECT_EQ(lbPixelInitByTileWithFallback(&px, nullptr, 0x20010, 1.0),
              LB_ERROR_INVALID_SAMPLE_TYPE);
    EXPECT_EQ(px.current, px.fallback);
    // On refusal the accessor is still bound to its constant, but the constant is cleared: read as
    // a double it is 0.0, not the -1.0 left by the setter.
    EXPECT_EQ(lbPixelGetRed_f64(&px), 0.0);

    unsigned char bytes[] = {5};
    lbTile tile = interleaved(bytes, 1, 1, LB_CHANNELS_GREY);
    // With a tile given, the constant 9 is ignored and the tile's byte 5 is read.
    EXPECT_EQ(lbPixelInitByTileWithFallback(&px, &tile, LB_SAMPLE_UINT8, 9), LB_ERROR_NONE);
    EXPECT_EQ(lbPixelGetRed_u8(&px), 5);
}

TEST(Pixel, MovingOutsideTheTileAddressesTheNearestEdgePixel) {
    unsigned char bytes[4 * 3 * 3];
    for (int i = 0; i < 36; ++i) {
        bytes[i] = static_cast<unsigned char>(i);
    }
    lbTile tile = interleaved(bytes, 4, 3, LB_CHANNELS_RGB);
    tile.rect.x = 10;
    tile.rect.y = 20;
    lbPixel px;
    lbPixelInitByTile(&px, &tile);
    // Column -5 is clamped to 0 and row 5 to 2, the last one, which is byte 2 * 12 = 24. The x and
    // y fields keep the position that was asked for, not the clamped one.
    lbPixelMoveTo(&px, 10 - 5, 20 + 3 + 2);
    EXPECT_EQ(px.current, bytes + 2 * 12);
    EXPECT_EQ(px.x, 5);
    EXPECT_EQ(px.y, 25);
    lbPixelMoveTo(&px, 100, 0);
    EXPECT_EQ(px.current, bytes + 3 * 3);
    lbPixelMoveTo(&px, 12, 21);
    // Column 2 of row 1 starts at 12 + 6, and blue is 2 bytes further on. Each byte holds its own
    // index, so the value read is the address.
    EXPECT_EQ(lbPixelGetBlue_u8(&px), 12 + 6 + 2);

    // Bottom-up rows: the first row in memory is the bottom one.
    tile.data = bytes + 2 * 12;
    // Data now points at the last row in memory and rows run backwards. Clamped to row 2, the move
    // lands on 24 - 2 * 12 = 0.
    tile.rowStride = -12;
    lbPixelInitByTile(&px, &tile);
    lbPixelMoveTo(&px, 10, 99);
    EXPECT_EQ(px.current, bytes);
}

class PixelTileSet : public ::testing::Test {
protected:
    // 2 x 2 grid over (0, 0, 100, 60), split at x 40 and y 25; one byte per tile.
    void SetUp() override {
        // The tiles are listed row by row, so the tile at column c and row r of the grid has index
        // r * 2 + c.
        const lbRect rects[] = {{0, 0, 40, 25}, {40, 0, 60, 25}, {0, 25, 40, 35}, {40, 25, 60, 35}};
        for (int i = 0; i < 4; ++i) {
            tiles[i] = interleaved(&bytes[i], 1, 1, LB_CHANNELS_GREY);
            // The tile was built as 1 x 1 and is enlarged here. Both strides must then become
            // zero, or moving inside it would address memory past its single byte.
            tiles[i].rect = rects[i];
            tiles[i].rowStride = 0;
            tiles[i].pixelStride = 0;  // every pixel of a tile reads its one byte
            bytes[i] = static_cast<unsigned char>(10 * (i + 1));
        }
        // The set points at the fixture's tile array, so both have to live as long as any accessor
        // bound to the set.
        set = lbTileSet{{0, 0, 100, 60}, 8, LB_CHANNELS_GREY, 16, 2, 2, 0, tiles};
    }
    unsigned char bytes[4];
    lbTile tiles[4];
    lbTileSet set;
};

TEST_F(PixelTileSet, MovingRebindsToTheTileThatHoldsThePoint) {
    lbPixel px;
    ASSERT_EQ(lbPixelInitByTileSet(&px, &set), LB_ERROR_NONE);
    EXPECT_EQ(px.tileSet, &set);
    // x 70 is right of the split at 40 and y 50 below the one at 25, which selects tile 3 with
    // value 40.
    lbPixelMoveTo(&px, 70, 50);
    EXPECT_EQ(px.data, &bytes[3]);
    EXPECT_EQ(px.tileSet, &set);
    EXPECT_EQ(px.x, 70);
    EXPECT_EQ(px.y, 50);
    EXPECT_EQ(lbPixelGetRed_u8(&px), 40);
    // x 39 is the last column before the split, so the accessor goes back to tile 0.
    lbPixelMoveTo(&px, 39, 10);
    EXPECT_EQ(lbPixelGetRed_u8(&px), 10);
    lbPixelMoveTo(&px, 500, 10);  // outside the set: stays on its tile
    EXPECT_EQ(px.data, &bytes[0]);
    EXPECT_EQ(px.x, 500);
}

TEST_F(PixelTileSet, InitialisingFromImages) {
    lbImage image{};
    image.kind = LB_IMAGE_TILE_SET;
    image.tileSet = set;
    lbPixel px;
    ASSERT_EQ(lbPixelInit(&px, &image), LB_ERROR_NONE);
    // The accessor keeps a pointer to the set inside the image, so the image must outlive it. It
    // starts on the first tile.
    EXPECT_EQ(px.tileSet, &image.tileSet);
    EXPECT_EQ(px.data, &bytes[0]);

    image.kind = LB_IMAGE_TILE;
    image.tile = tiles[2];
    ASSERT_EQ(lbPixelInit(&px, &image), LB_ERROR_NONE);
    // Binding to a single tile clears the set left by the previous initialisation, so later moves
    // cannot switch to another tile.
    EXPECT_EQ(px.tileSet, nullptr);
    EXPECT_EQ(px.data, &bytes[2]);

    // An image of this kind is reported as success yet leaves the accessor as it was, so the
    // former binding stays in force.
    image.kind = 3;
    lbPixel before = px;
    EXPECT_EQ(lbPixelInit(&px, &image), LB_ERROR_NONE);
    EXPECT_EQ(std::memcmp(&before, &px, sizeof px), 0);

    // A set without tiles has no first tile to bind to and is refused.
    lbTileSet empty{};
    EXPECT_EQ(lbPixelInitByTileSet(&px, &empty), LB_ERROR_OUT_OF_RANGE);
}

}  // namespace
