/*
 * Tests filling tiles with a constant, scaling and offsetting float samples, and counting samples
 * into a 256-bin histogram. The tests build small tiles with tileOf, run one operation and read
 * samples back, often the very last one, where a loop that stops early would show. Calls with a
 * sample type or layout the operation does not take must return an error code. The histogram test
 * carries one histogram through several calls, so its counts add up until it is reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lbase/lbFill.h"
#include "lbase/tests/BlurReference.h"

namespace {

// The rectangle starts at 2, 3 rather than at the origin, so code that confuses image coordinates
// with offsets into memory reads or writes the wrong sample. Valid rows are 3 to 6, and columns
// run from 2 to width + 1. The caller destroys the tile.
lbTile* tileOf(lbSampleType type, lbChannelDetails layout,
               lbBitmapFormat format = LB_BITMAP_INTERLEAVED, int32_t width = 5) {
    const lbRect rect = {2, 3, width, 4};
    lbTile* tile = nullptr;
    EXPECT_EQ(lbCreateTile(&rect, type, layout, format, &tile, 32), LB_ERROR_NONE);
    return tile;
}

TEST(LbFill, ValuesAreClampedToTheSampleType) {
    struct Case {
        lbSampleType type;
        int64_t value;
        bool isSigned;
        double expected;
    };
    // Values are held in 64 bits so that one column can carry both 4000000000 and negative
    // numbers, and isSigned chooses the fill function. A fill clamps and does not wrap: 300 into
    // UINT8 gives 255, where its low byte would be 44. The zero cases matter because the tile is
    // filled with 0x5a bytes beforehand.
    const Case cases[] = {
        {LB_SAMPLE_UINT8, 300, false, 255},
        {LB_SAMPLE_UINT16, 70000, false, 65535},
        {LB_SAMPLE_UINT32, 4000000000, false, 4000000000.0},
        {LB_SAMPLE_INT8, -200, true, -128},
        {LB_SAMPLE_INT16, 40000, true, 32767},
        {LB_SAMPLE_INT32, -7, true, -7},
        {LB_SAMPLE_UINT8, 0, false, 0},
        {LB_SAMPLE_UINT16, 0, false, 0},
    };
    for (const Case& c : cases) {
        // The same result is required whether the channels are stored together or in separate
        // planes.
        for (lbBitmapFormat format : {LB_BITMAP_INTERLEAVED, LB_BITMAP_PLANAR}) {
            lbTile* tile = tileOf(c.type, LB_CHANNELS_RGB, format);
            for (int k = 0; k < 3; ++k) {
                // Garbage first, so that a fill that skips samples shows.
                lbLockTile(tile, LB_LOCKMODE_WRITE);
                std::memset(tile->data, 0x5a, size_t(lbGetTileMemSize(tile)));
                lbUnlockTile(tile);
            }
            const lbError rc = c.isSigned ? lbFillTileInt32(int32_t(c.value), tile)
                                          : lbFillTileUInt32(uint32_t(c.value), tile);
            ASSERT_EQ(rc, LB_ERROR_NONE);
            int wrong = 0;
            for (int32_t y = 3; y < 7; ++y) {
                for (int32_t x = 2; x < 7; ++x) {
                    for (int k = 0; k < 3; ++k) {
                        double v = 0;
                        switch (c.type) {
                            case LB_SAMPLE_UINT32:
                                v = readSample<uint32_t>(*tile, x, y, k);
                                break;
                            case LB_SAMPLE_INT8:
                                v = readSample<int8_t>(*tile, x, y, k);
                                break;
                            case LB_SAMPLE_INT32:
                                v = readSample<int32_t>(*tile, x, y, k);
                                break;
                            default:
                                v = sampleOf(*tile, x, y, k);
                                break;
                        }
                        wrong += v != c.expected;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << c.type << " " << c.value;
            lbDestroyTile(tile);
        }
    }
}

TEST(LbFill, FloatFillsAndRefusals) {
    lbTile* packed = tileOf(LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, 8);
    ASSERT_EQ(lbFillTileFloat32(packed, -0.0f), LB_ERROR_NONE);
    // Negative and positive zero compare equal, so the sign bit is tested. A fill that takes a
    // shortcut for values equal to zero and clears the memory would lose the sign. Pixel 9, 6 is
    // the last one of this 8 by 4 tile.
    EXPECT_TRUE(std::signbit(readSample<float>(*packed, 9, 6)));
    ASSERT_EQ(lbFillTileFloat32(packed, 0.0f), LB_ERROR_NONE);
    EXPECT_FALSE(std::signbit(readSample<float>(*packed, 9, 6)));
    lbTile* doubles = tileOf(LB_SAMPLE_FLOAT64, LB_CHANNELS_RGBA);
    ASSERT_EQ(lbFillTileFloat32(doubles, 0.25f), LB_ERROR_NONE);
    // 0.25 is exact in both precisions, so the widened value can be compared without a tolerance.
    EXPECT_EQ(readSample<double>(*doubles, 6, 6, 3), 0.25);
    // Integer fills are refused on float tiles rather than converted.
    EXPECT_EQ(lbFillTileUInt32(3, packed), LB_ERROR_SAMPLE_TYPE_MISMATCH);
    EXPECT_EQ(lbFillTileInt32(3, doubles), LB_ERROR_SAMPLE_TYPE_MISMATCH);
    lbTile* five = tileOf(LB_SAMPLE_UINT16, 0x50000);
    EXPECT_EQ(lbFillTileUInt32(9, five), LB_ERROR_CHANNEL_MISMATCH);
    lbDestroyTile(packed);
    lbDestroyTile(doubles);
    lbDestroyTile(five);
}

TEST(LbFill, LinearTransformOnlyOnFloatTiles) {
    lbTile* tile = tileOf(LB_SAMPLE_FLOAT32, LB_CHANNELS_2);
    ASSERT_EQ(lbFillTileFloat32(tile, 0.1f), LB_ERROR_NONE);
    ASSERT_EQ(lbLinearTransformTileFloat32(tile, 3.0f, 0.7f), LB_ERROR_NONE);
    // The product is rounded to single precision before the addition. The comparison is exact, so
    // an implementation that multiplies and adds with a single rounding could differ in the last
    // bit.
    const float product = 0.1f * 3.0f;
    EXPECT_EQ(readSample<float>(*tile, 4, 4, 1), product + 0.7f);
    lbTile* bytes = tileOf(LB_SAMPLE_UINT8, LB_CHANNELS_RGB);
    ASSERT_EQ(lbFillTileUInt32(17, bytes), LB_ERROR_NONE);
    EXPECT_EQ(lbLinearTransformTileFloat32(bytes, 2.0f, 1.0f), LB_ERROR_UNSUPPORTED_FORMAT);
    // The refused call must leave the bytes as they were filled.
    EXPECT_EQ(readSample<uint8_t>(*bytes, 6, 6, 2), 17);
    lbDestroyTile(tile);
    lbDestroyTile(bytes);
}

TEST(LbFill, HistogramsOfTheFirstChannel) {
    lb8BitHistogram h;
    // The second argument is the starting value of each bin, and count follows it: 256 bins of 2
    // make 512.
    lbReset8BitHistogram(&h, 2);
    EXPECT_EQ(h.count, 512);
    EXPECT_EQ(h.bins[200], 2);
    lbReset8BitHistogram(&h, 0);
    lbTile* floats = tileOf(LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED, 2);
    ASSERT_EQ(lbFillTileFloat32(floats, 0.5f), LB_ERROR_NONE);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {1.0f, -0.2f, 3.0f, nan, 1e30f, -1e30f};
    // Six of the tile's eight pixels get these values, two to a row in rows 3 to 5. Row 6 keeps
    // 0.5.
    for (int i = 0; i < 6; ++i) {
        writeSample<float>(*floats, 2 + i % 2, 3 + i / 2, 0, values[i]);
    }
    writeSample<float>(*floats, 2, 6, 1, 1.0f);  // other channels are not counted
    ASSERT_EQ(lbAddTo8BitHistogramFromFloatTile(floats, &h, 0, 1), LB_ERROR_NONE);
    // With limits 0 and 1, the values 1, 3 and 1e30 go to the last bin, and -0.2, -1e30 and NaN to
    // the first. The two samples of 0.5 go to bin 127, as 127.5 is cut, not rounded. No sample is
    // dropped, so count equals the number of pixels.
    EXPECT_EQ(h.count, 8);
    EXPECT_EQ(h.bins[255], 3);
    EXPECT_EQ(h.bins[0], 3);
    EXPECT_EQ(h.bins[127], 2);
    // An empty range and NaN limits stay inside the bins.
    ASSERT_EQ(lbAddTo8BitHistogramFromFloatTile(floats, &h, 0.5f, 0.5f), LB_ERROR_NONE);
    ASSERT_EQ(lbAddTo8BitHistogramFromFloatTile(floats, &h, nan, 1), LB_ERROR_NONE);
    int64_t total = 0;
    for (int32_t bin : h.bins) {
        total += bin;
    }
    // Three calls over eight pixels each. A sample put outside the bins or skipped would make the
    // sum differ from 24.
    EXPECT_EQ(total, 24);

    lbTile* words = tileOf(LB_SAMPLE_UINT16, LB_CHANNELS_1);
    ASSERT_EQ(lbFillTileUInt32(0x01ff, words), LB_ERROR_NONE);
    lbReset8BitHistogram(&h, 0);
    ASSERT_EQ(lbAddTo8BitHistogramFromUIntTile(words, &h), LB_ERROR_NONE);
    // 16-bit samples are counted by their high byte: 0x01ff falls in bin 1, for each of the 5 * 4
    // pixels.
    EXPECT_EQ(h.bins[1], 20);
    EXPECT_EQ(lbAddTo8BitHistogramFromUIntTile(floats, &h), LB_ERROR_UNSUPPORTED_FORMAT);
    EXPECT_EQ(lbAddTo8BitHistogramFromFloatTile(words, &h, 0, 1), LB_ERROR_UNSUPPORTED_FORMAT);
    lbDestroyTile(floats);
    lbDestroyTile(words);
}

}  // namespace
