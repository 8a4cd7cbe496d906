/*
 * Pins the rules for copying pixels between tiles, tile sets and images, with conversion of sample
 * type and channel layout. Tables of one-pixel cases run through checkRules and convertPixel to
 * fix the arithmetic, and the later tests cover regions, shifts, refusals, tilings and lock
 * failures. A shift is added to source coordinates to get destination coordinates.
 * CountingAllocator supplies the tiles and counts locks, so a test can tell a copy that was
 * refused early from one that began. Tests that install it as the default allocator restore the
 * default right after creating their set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lbase/lbCopy.h"
#include "lbase/tests/LbTestTiles.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Stores v by casting it to the tile's own type, with no scaling. For integer types v must fit
// after its fraction is dropped, because an out-of-range conversion from double is undefined in
// C++. Signed and 64-bit integer tiles are not accepted as sources here.
void putSample(lbTile& tile, int32_t x, int32_t y, int k, double v) {
    switch (tile.sampleType) {
        case LB_SAMPLE_UINT8:
            return writeSample<uint8_t>(tile, x, y, k, uint8_t(v));
        case LB_SAMPLE_UINT16:
            return writeSample<uint16_t>(tile, x, y, k, uint16_t(v));
        case LB_SAMPLE_UINT32:
            return writeSample<uint32_t>(tile, x, y, k, uint32_t(v));
        case LB_SAMPLE_FLOAT32:
            return writeSample<float>(tile, x, y, k, float(v));
        case LB_SAMPLE_FLOAT64:
            return writeSample<double>(tile, x, y, k, v);
        default:
            FAIL() << "no source of this type in the tests";
    }
}

// Reads a sample back unscaled as a double. 64-bit integers beyond 2 to the power 53 may round on
// the way, and expected values written as double literals round in the same manner. The default
// branch serves FLOAT64, so a new sample type needs its own case.
double getSample(lbTile& tile, int32_t x, int32_t y, int k) {
    switch (tile.sampleType) {
        case LB_SAMPLE_UINT8:
            return readSample<uint8_t>(tile, x, y, k);
        case LB_SAMPLE_UINT16:
            return readSample<uint16_t>(tile, x, y, k);
        case LB_SAMPLE_UINT32:
            return readSample<uint32_t>(tile, x, y, k);
        case LB_SAMPLE_UINT64:
            return double(readSample<uint64_t>(tile, x, y, k));
        case LB_SAMPLE_INT8:
            return readSample<int8_t>(tile, x, y, k);
        case LB_SAMPLE_INT16:
            return readSample<int16_t>(tile, x, y, k);
        case LB_SAMPLE_INT32:
            return readSample<int32_t>(tile, x, y, k);
        case LB_SAMPLE_INT64:
            return double(readSample<int64_t>(tile, x, y, k));
        case LB_SAMPLE_FLOAT32:
            return readSample<float>(tile, x, y, k);
        default:
            return readSample<double>(tile, x, y, k);
    }
}

// A single input pixel: the values are in storage order, one for each channel of the layout.
struct Pixel {
    lbSampleType type;
    lbChannelDetails layout;
    std::vector<double> values;
};

// One pixel converted from `in` into a tile of `out`'s type and layout.
std::vector<double> convertPixel(const Pixel& in, lbSampleType type, lbChannelDetails layout) {
    CountingAllocator counter;
    lbTile* s = counter.make({0, 0, 1, 1}, in.type, in.layout);
    lbTile* d = counter.make({0, 0, 1, 1}, type, layout);
    for (size_t k = 0; k < in.values.size(); ++k) {
        putSample(*s, 0, 0, int(k), in.values[k]);
    }
    // A null region with no shift copies the whole tile, here its single pixel.
    EXPECT_EQ(lbCopyTile2Tile(s, nullptr, 0, 0, d), LB_ERROR_NONE);
    std::vector<double> out;
    for (int k = 0; k < lbGetChannelCount(layout); ++k) {
        out.push_back(getSample(*d, 0, 0, k));
    }
    lbDestroyTile(s);
    lbDestroyTile(d);
    return out;
}

// One row of a rule table: the input pixel, the type and layout to convert to, and the stored
// values that must come out, in the destination's storage order.
struct RuleCase {
    Pixel in;
    lbSampleType type;
    lbChannelDetails layout;
    std::vector<double> expected;
};

// The channel counts are compared first, since the loop indexes both vectors. A failed assertion
// leaves this function but not the calling test. The message gives the case's index in its table
// and prints the sample types in hexadecimal.
void checkRules(const std::vector<RuleCase>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) {
        const RuleCase& c = cases[i];
        const std::vector<double> got = convertPixel(c.in, c.type, c.layout);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_DOUBLE_EQ(got[k], c.expected[k])
                << "case " << i << " from " << std::hex << c.in.type << " to " << c.type
                << " channel " << k;
        }
    }
}

// Turns a sum of three 8-bit samples into a normalised mean in one step, as 765 is 3 * 255. The
// expectations repeat the multiplication in single precision, because dividing instead could
// differ in the last bit.
const float kThird765 = 1.0f / 765.0f;

TEST(LbCopy, SingleChannelMeans) {
    const Pixel rgb255 = {LB_SAMPLE_UINT8, LB_CHANNELS_RGB, {255, 0, 0}};
    const Pixel rgb1 = {LB_SAMPLE_UINT8, LB_CHANNELS_RGB, {1, 0, 0}};
    // The mean covers three colours and leaves alpha out: 255, 0, 0 with alpha 255 gives 85.
    // Widening scales before the division, so a sum of 1 gives 256 / 3 = 85 instead of 0.
    // Narrowing cuts: 767 / 3 is 255, below one 8-bit step of 256, while 768 / 3 reaches it.
    // Floats going to 8 or 16 bits round a half upwards to 128 or 32768, saturate outside 0 to 1
    // and turn NaN into 0. Towards INT32 they are not scaled, just cut towards zero.
    checkRules({
        {{LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, {255, 0, 0, 255}},
         LB_SAMPLE_UINT8,
         LB_CHANNELS_GRAY,
         {85}},
        {{LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, {1, 1, 0, 0}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {0}},
        {rgb255, LB_SAMPLE_UINT16, LB_CHANNELS_GRAY, {21760}},
        {rgb255, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, {double(255.0f * kThird765)}},
        {rgb1, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {0}},
        {rgb1, LB_SAMPLE_UINT16, LB_CHANNELS_GRAY, {85}},
        {{LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {200}},
         LB_SAMPLE_FLOAT32,
         LB_CHANNELS_GRAY,
         {double(600.0f * kThird765)}},
        {{LB_SAMPLE_UINT16, LB_CHANNELS_RGB, {767, 0, 0}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {0}},
        {{LB_SAMPLE_UINT16, LB_CHANNELS_RGB, {768, 0, 0}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {1}},
        {{LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, {1, 1, 1}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {255}},
        {{LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, {1.2, 1.2, 1.2}},
         LB_SAMPLE_UINT8,
         LB_CHANNELS_GRAY,
         {255}},
        {{LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, {0.5}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {128}},
        {{LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, {0.5}}, LB_SAMPLE_UINT16, LB_CHANNELS_GRAY, {32768}},
        {{LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, {1.01}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {255}},
        {{LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, {-0.01}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {0}},
        {{LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, {kNaN}}, LB_SAMPLE_UINT16, LB_CHANNELS_GRAY, {0}},
        {{LB_SAMPLE_UINT32, LB_CHANNELS_GRAY, {4294967295.0}},
         LB_SAMPLE_UINT32,
         LB_CHANNELS_GRAY,
         {4294967295.0}},
        {{LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, {-2.9}}, LB_SAMPLE_INT32, LB_CHANNELS_GRAY, {-2}},
        {{LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, {0.25}},
         LB_SAMPLE_FLOAT64,
         LB_CHANNELS_GRAY,
         {0.25}},
    });
}

// Doubles into 8 and 16 bits scale, round and saturate, and 8 and 16 bits into doubles
// normalise, as the other families and single precision do.
TEST(LbCopy, SingleChannelDoublesAreNormalised) {
    // The upper limit applies to the normalised value, so 300.7 is far above 1 and gives 255
    // rather than a wrapped byte. Back to doubles the divisors are 255 and 65535, which makes full
    // scale exactly 1.
    checkRules({
        {{LB_SAMPLE_FLOAT64, LB_CHANNELS_GRAY, {0.5}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {128}},
        {{LB_SAMPLE_FLOAT64, LB_CHANNELS_GRAY, {300.7}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {255}},
        {{LB_SAMPLE_FLOAT64, LB_CHANNELS_RGB, {1, 1, 1}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {255}},
        {{LB_SAMPLE_FLOAT64, LB_CHANNELS_GRAY, {-3}}, LB_SAMPLE_UINT16, LB_CHANNELS_GRAY, {0}},
        {{LB_SAMPLE_FLOAT64, LB_CHANNELS_GRAY, {kNaN}}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {0}},
        {{LB_SAMPLE_FLOAT64, LB_CHANNELS_GRAY, {0.5}}, LB_SAMPLE_UINT16, LB_CHANNELS_GRAY, {32768}},
        {{LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {200}},
         LB_SAMPLE_FLOAT64,
         LB_CHANNELS_GRAY,
         {200.0 / 255}},
        {{LB_SAMPLE_UINT16, LB_CHANNELS_RGB, {65535, 65535, 65535}},
         LB_SAMPLE_FLOAT64,
         LB_CHANNELS_GRAY,
         {1.0}},
    });
}

TEST(LbCopy, MultiChannelRules) {
    const lbChannelDetails four = LB_CHANNELS_RGBA;
    // Floats are scaled and saturated only towards unsigned 8 and 16 bits. Other integer types
    // take the value cut towards zero and then its low bits: 300 becomes 44 in INT8, and -1
    // becomes 4294967295 in UINT32. Widening 8 to 16 bits multiplies by 256, so 255 gives 65280,
    // not 65535. From UINT16, UINT8 takes the high byte (0x12F0 gives 18) but INT8 the low one
    // (0xF0, that is -16). Integers of equal width keep their bits, so 200 reads as -56.
    checkRules({
        {{LB_SAMPLE_FLOAT32, four, {0.5, 1.0, 1.5, 1e10}},
         LB_SAMPLE_UINT8,
         four,
         {128, 255, 255, 255}},
        {{LB_SAMPLE_FLOAT32, four, {0.5, 1.0, 1.5, 1e10}},
         LB_SAMPLE_UINT16,
         four,
         {32768, 65535, 65535, 65535}},
        {{LB_SAMPLE_FLOAT32, four, {-0.001, kNaN, 0, 0}}, LB_SAMPLE_UINT8, four, {0, 0, 0, 0}},
        {{LB_SAMPLE_FLOAT64, four, {-0.001, kNaN, 1, 0.5}},
         LB_SAMPLE_UINT16,
         four,
         {0, 0, 65535, 32768}},
        {{LB_SAMPLE_FLOAT32, four, {0.75, -2.9, -1.0, 0}}, LB_SAMPLE_INT32, four, {0, -2, -1, 0}},
        {{LB_SAMPLE_FLOAT32, four, {0.75, -2.9, -1.0, 300}}, LB_SAMPLE_INT8, four, {0, -2, -1, 44}},
        {{LB_SAMPLE_FLOAT32, four, {0.75, -1.0, 7, 0}},
         LB_SAMPLE_UINT32,
         four,
         {0, 4294967295.0, 7, 0}},
        // Values outside the intermediate integer and NaN saturate or give 0.
        {{LB_SAMPLE_FLOAT32, four, {1e10, -1e10, kNaN, 0}},
         LB_SAMPLE_INT32,
         four,
         {2147483647.0, -2147483648.0, 0, 0}},
        {{LB_SAMPLE_FLOAT64, four, {1e30, -5, kNaN, 1e19}},
         LB_SAMPLE_UINT64,
         four,
         {18446744073709551615.0, 18446744073709551611.0, 0, 1e19}},
        {{LB_SAMPLE_FLOAT64, four, {1e30, -1e30, kNaN, -7.5}},
         LB_SAMPLE_INT64,
         four,
         {9223372036854775807.0, -9223372036854775808.0, 0, -7}},
        {{LB_SAMPLE_UINT8, four, {255, 200, 0, 1}}, LB_SAMPLE_UINT16, four, {65280, 51200, 0, 256}},
        {{LB_SAMPLE_UINT8, four, {255, 200, 0, 1}},
         LB_SAMPLE_FLOAT32,
         four,
         {1.0, double(200.0f / 255.0f), 0, double(1.0f / 255.0f)}},
        {{LB_SAMPLE_UINT8, four, {255, 200, 0, 1}},
         LB_SAMPLE_FLOAT64,
         four,
         {1.0, 200.0 / 255, 0, 1.0 / 255}},
        {{LB_SAMPLE_UINT8, four, {200, 128, 0, 1}}, LB_SAMPLE_INT8, four, {-56, -128, 0, 1}},
        {{LB_SAMPLE_UINT8, four, {200, 128, 0, 1}}, LB_SAMPLE_INT16, four, {200, 128, 0, 1}},
        {{LB_SAMPLE_UINT16, four, {65535, 255, 0x12F0, 256}},
         LB_SAMPLE_UINT8,
         four,
         {255, 0, 18, 1}},
        {{LB_SAMPLE_UINT16, four, {65535, 255, 0x12F0, 256}},
         LB_SAMPLE_INT8,
         four,
         {-1, -1, -16, 0}},
        {{LB_SAMPLE_UINT16, four, {65535, 255, 0x12F0, 256}},
         LB_SAMPLE_INT16,
         four,
         {-1, 255, 0x12F0, 256}},
        {{LB_SAMPLE_FLOAT64, four, {0.1, 1, 0, 2}},
         LB_SAMPLE_FLOAT32,
         four,
         {double(0.1f), 1, 0, 2}},
    });
}

TEST(LbCopy, ChannelMappingByFamily) {
    // RGB to BGR reverses storage order, but RGBA to BGRA in 8 bits copies the channels straight
    // across. Going from four channels to three drops the fourth, and the order still counts: BGRA
    // 1, 2, 3 becomes RGB 3, 2, 1, times 256 in 16 bits. A single channel is repeated into the
    // three colours. LAB into a plain three-channel layout keeps its order.
    checkRules({
        {{LB_SAMPLE_UINT8, LB_CHANNELS_RGB, {1, 2, 3}},
         LB_SAMPLE_UINT8,
         LB_CHANNELS_BGR,
         {3, 2, 1}},
        {{LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, {1, 2, 3, 4}},
         LB_SAMPLE_UINT8,
         LB_CHANNELS_BGRA,
         {1, 2, 3, 4}},
        {{LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, {9}}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, {9, 9, 9}},
        {{LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, {1, 2, 3, 4}},
         LB_SAMPLE_UINT8,
         LB_CHANNELS_RGB,
         {1, 2, 3}},
        {{LB_SAMPLE_UINT8, LB_CHANNELS_BGRA, {1, 2, 3, 4}},
         LB_SAMPLE_UINT16,
         LB_CHANNELS_RGB,
         {768, 512, 256}},
        {{LB_SAMPLE_FLOAT32, LB_CHANNELS_1, {0.25}},
         LB_SAMPLE_UINT8,
         LB_CHANNELS_RGB,
         {64, 64, 64}},
        {{LB_SAMPLE_UINT8, LB_CHANNELS_2, {5, 6}}, LB_SAMPLE_UINT16, LB_CHANNELS_2, {1280, 1536}},
        {{LB_SAMPLE_UINT8, LB_CHANNELS_LAB, {5, 6, 7}}, LB_SAMPLE_UINT8, LB_CHANNELS_3, {5, 6, 7}},
    });
}

TEST(LbCopy, RefusalsTouchNoTile) {
    struct Case {
        lbSampleType sourceType;
        lbChannelDetails sourceLayout;
        lbSampleType destinationType;
        lbChannelDetails destinationLayout;
        lbError expected;
    };
    // Conversions are not symmetric: UINT8 to INT16 is a rule above, while INT16 to UINT8 is
    // refused. An unknown sample type is reported as a type mismatch on whichever side it stands,
    // and a copy that would have to invent an alpha channel as a channel mismatch.
    const Case cases[] = {
        {LB_SAMPLE_UINT32, LB_CHANNELS_RGB, LB_SAMPLE_UINT16, LB_CHANNELS_RGB,
         LB_ERROR_UNSUPPORTED_CONVERSION},
        {LB_SAMPLE_INT16, LB_CHANNELS_RGB, LB_SAMPLE_UINT8, LB_CHANNELS_RGB,
         LB_ERROR_UNSUPPORTED_CONVERSION},
        {LB_SAMPLE_UINT64, LB_CHANNELS_GRAY, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY,
         LB_ERROR_UNSUPPORTED_CONVERSION},
        {LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 24, LB_CHANNELS_RGB, LB_ERROR_SAMPLE_TYPE_MISMATCH},
        {24, LB_CHANNELS_RGB, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_ERROR_SAMPLE_TYPE_MISMATCH},
        {LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA,
         LB_ERROR_CHANNEL_MISMATCH},
        {LB_SAMPLE_UINT8, 0x50000, LB_SAMPLE_UINT16, 0x50000, LB_ERROR_UNSUPPORTED_CONVERSION},
    };
    for (const Case& c : cases) {
        CountingAllocator counter;
        lbTile* s = counter.make({0, 0, 2, 2}, c.sourceType, c.sourceLayout);
        lbTile* d = counter.make({0, 0, 2, 2}, c.destinationType, c.destinationLayout);
        // Creation accepts the odd types and layouts, so the refusal comes from the copy itself.
        ASSERT_TRUE(s && d);
        EXPECT_EQ(lbCopyTile2Tile(s, nullptr, 0, 0, d), c.expected) << std::hex << c.sourceType;
        // No lock may be taken for these cases: the decision has to fall before either tile's
        // memory is requested.
        EXPECT_EQ(counter.locks, 0);
        lbDestroyTile(s);
        lbDestroyTile(d);
    }
    // A layout the accessor refuses is reported by the worker with both tiles unlocked.
    CountingAllocator counter;
    lbTile* s = counter.make({0, 0, 2, 2}, LB_SAMPLE_UINT8, 0x20001);
    lbTile* d = counter.make({0, 0, 2, 2}, LB_SAMPLE_UINT16, 0x20001);
    EXPECT_EQ(lbCopyTile2Tile(s, nullptr, 0, 0, d), LB_ERROR_CHANNEL_MISMATCH);
    // Here the error arises later, so what counts is that the locks are balanced again. A lock
    // left behind by the error path would leave the sum above zero.
    EXPECT_EQ(s->lockCount + d->lockCount, 0);
    lbDestroyTile(s);
    lbDestroyTile(d);
}

// A tile of 8-bit RGBA with every pixel distinct.
lbTile* patterned(CountingAllocator& counter, lbRect rect,
                  lbChannelDetails layout = LB_CHANNELS_RGBA) {
    lbTile* tile = counter.make(rect, LB_SAMPLE_UINT8, layout);
    // Samples are written through sampleAt directly, so the tile is locked for the whole loop. The
    // values wrap modulo 256, and tests that predict them repeat the same formula with the same
    // cast.
    lbLockTile(tile, LB_LOCKMODE_WRITE);
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        for (int32_t x = rect.x; x < rect.x + rect.width; ++x) {
            for (int k = 0; k < lbGetChannelCount(layout); ++k) {
                *sampleAt<uint8_t>(*tile, x, y, k) = uint8_t(x * 7 + y * 13 + k * 50);
            }
        }
    }
    lbUnlockTile(tile);
    // Clears the counts from filling, so that a test sees just the locks taken by the copy it
    // makes.
    counter.locks = counter.unlocks = 0;
    return tile;
}

TEST(LbCopy, PlainPathCopiesRowsAndLeavesTheRestAlone) {
    CountingAllocator counter;
    lbTile* s = patterned(counter, {10, 20, 9, 7});
    lbTile* d = counter.make({0, 0, 30, 30}, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA);
    // The region is given in source coordinates. Shifted by -10 and 3 it lands on columns 2 to 6
    // and rows 24 to 27 of the destination.
    const lbRect region = {12, 21, 5, 4};
    ASSERT_EQ(lbCopyTile2Tile(s, &region, -10, 3, d), LB_ERROR_NONE);
    // One lock for each tile, not one for each row.
    EXPECT_EQ(counter.locks, 2);
    EXPECT_EQ(counter.unlocks, 2);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 30; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 24 && y < 28;
            // Destination pixel x, y comes from source pixel x + 10, y - 3, and 150 is the
            // pattern's term for channel 3. Outside the region the sample must still be 0, so the
            // test needs the new tile to start out cleared.
            const double expected = inside ? uint8_t((x + 10) * 7 + (y - 3) * 13 + 150) : 0;
            ASSERT_EQ(getSample(*d, x, y, 3), expected) << x << "," << y;
        }
    }
    lbDestroyTile(s);
    lbDestroyTile(d);
}

TEST(LbCopy, EmptyOverlapsCallNothing) {
    CountingAllocator counter;
    lbTile* s = patterned(counter, {0, 0, 8, 8});
    lbTile* d = counter.make({0, 0, 8, 8}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA);
    // Lies wholly to the right of the 8 by 8 source, so clipping leaves nothing to copy. That
    // counts as success, not as an error.
    const lbRect outside = {20, 0, 4, 4};
    EXPECT_EQ(lbCopyTile2Tile(s, &outside, 0, 0, d), LB_ERROR_NONE);
    // Shifting by the full width puts the source's first column just past the destination's last
    // one.
    EXPECT_EQ(lbCopyTile2Tile(s, nullptr, 8, 0, d), LB_ERROR_NONE);
    // The source's right edge plus this shift exceeds 32 bits. A sum that wrapped to a negative
    // number could look like an overlap, so the clipping has to cope with it.
    EXPECT_EQ(lbCopyTile2Tile(s, nullptr, INT32_MAX, 0, d), LB_ERROR_NONE);
    EXPECT_EQ(counter.locks, 0);
    lbDestroyTile(s);
    lbDestroyTile(d);
}

TEST(LbCopy, MirroredDestinationGoesThroughTheWorker) {
    CountingAllocator counter;
    lbTile* s = patterned(counter, {0, 0, 6, 3});
    lbTile* d = counter.make({0, 0, 6, 3}, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA);
    // Copies the tile's header, so both describe the same pixel memory. The negative stride with
    // an offset of five pixels makes column 0 of the header the last of the six stored columns,
    // and rows can no longer be copied as one block.
    lbTile mirrored = *d;
    mirrored.pixelStride = -d->pixelStride;
    mirrored.dataOffset = 5 * d->pixelStride;
    // The memory still belongs to d, which is destroyed below. The second header must not be able
    // to release it.
    mirrored.release = nullptr;
    ASSERT_EQ(lbCopyTile2Tile(s, nullptr, 0, 0, &mirrored), LB_ERROR_NONE);
    for (int32_t x = 0; x < 6; ++x) {
        for (int k = 0; k < 4; ++k) {
            // Reading through d's normal stride shows the source columns reversed: source column 0
            // is stored in column 5. The channels within a pixel keep their order.
            EXPECT_EQ(getSample(*d, 5 - x, 2, k), getSample(*s, x, 2, k));
        }
    }
    lbDestroyTile(s);
    lbDestroyTile(d);
}

// Sets of different tilings: every destination pixel is the converted source pixel it lands on.
TEST(LbCopy, SetToSetOverDifferentGrids) {
    CountingAllocator counter;
    // The sets take their tiles from the counter, and those tiles keep using it after the default
    // is restored. It is therefore declared before them and outlives them.
    const lbTileAllocator table = counter.table();
    lbSetTileAllocator(&table, &counter);
    const lbRect sourceRect = {3, 5, 101, 67};
    const lbRect destinationRect = {0, 0, 97, 80};
    lbTileSet* s = nullptr;
    lbTileSet* d = nullptr;
    ASSERT_EQ(lbCreateTileSet(&sourceRect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED,
                              32, 16, &s, 32),
              LB_ERROR_NONE);
    ASSERT_EQ(lbCreateTileSet(&destinationRect, LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR,
                              LB_BITMAP_PLANAR, 20, 50, &d, 32),
              LB_ERROR_NONE);
    lbSetDefaultTileAllocator();
    for (int64_t i = 0; i < lbGetTileCount(*s); ++i) {
        lbTile& t = s->tiles[i];
        for (int32_t y = t.rect.y; y < t.rect.y + t.rect.height; ++y) {
            for (int32_t x = t.rect.x; x < t.rect.x + t.rect.width; ++x) {
                for (int k = 0; k < 3; ++k) {
                    putSample(t, x, y, k, (x * 3 + y * 5 + k * 70) % 256);
                }
            }
        }
    }
    // The grids are 32 by 16 and 20 by 50 with different origins, so a destination tile gathers
    // pieces from several source tiles. The copy also changes type, channel order and memory
    // format at once.
    ASSERT_EQ(lbCopyTileSet2TileSet(s, nullptr, -4, 2, d), LB_ERROR_NONE);
    int wrong = 0;
    for (int64_t i = 0; i < lbGetTileCount(*d); ++i) {
        lbTile& t = d->tiles[i];
        for (int32_t y = t.rect.y; y < t.rect.y + t.rect.height; ++y) {
            for (int32_t x = t.rect.x; x < t.rect.x + t.rect.width; ++x) {
                const int32_t sx = x + 4;
                const int32_t sy = y - 2;
                // With the shift undone, the destination's columns map to source columns 4 to 100,
                // which are inside the source. Its rows map to -2 to 77 against a source of 5 to
                // 71, so rows 0 to 6 and 74 to 79 receive nothing and must stay 0.
                const bool covered = sx >= 3 && sx < 104 && sy >= 5 && sy < 72;
                for (int k = 0; k < 3; ++k) {
                    // BGR stores blue first: storage channel k is colour 2 - k.
                    const double expected =
                        covered ? float((sx * 3 + sy * 5 + (2 - k) * 70) % 256) / 255.0f : 0.0;
                    // Compared exactly, so the division above is done in single precision like the
                    // stored samples. Mismatches are counted and reported once instead of for each
                    // sample.
                    wrong += getSample(t, x, y, k) != expected;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    lbDestroyTileSet(s);
    lbDestroyTileSet(d);
}

TEST(LbCopy, SetLoopStopsAtTheFirstLockFailure) {
    CountingAllocator counter;
    lbTile* s = patterned(counter, {0, 0, 40, 10});
    // The set has a counter of its own, so locks on the source tile do not disturb the numbering
    // of the locks on the set's tiles.
    CountingAllocator setCounter;
    const lbTileAllocator table = setCounter.table();
    lbSetTileAllocator(&table, &setCounter);
    const lbRect rect = {0, 0, 40, 10};
    lbTileSet* d = nullptr;
    ASSERT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, LB_BITMAP_INTERLEAVED, 10,
                              10, &d, 32),
              LB_ERROR_NONE);
    lbSetDefaultTileAllocator();
    // The destination is a row of four tiles. The third lock request is the one for tile 2, so
    // tiles 0 and 1 are finished by then.
    setCounter.failLockAt = 3;
    EXPECT_EQ(lbCopyTile2TileSet(s, nullptr, 0, 0, d), LB_ERROR_LOCK_FAILED);
    // The failed request is counted, and no fourth may follow it.
    EXPECT_EQ(setCounter.locks, 3);
    // Tiles copied before the failure keep their new contents; nothing is rolled back.
    EXPECT_EQ(getSample(d->tiles[1], 15, 5, 0), getSample(*s, 15, 5, 0));
    // The source value here is (35 * 7 + 5 * 13) % 256 = 54, so a 0 proves that the last tile was
    // not written.
    EXPECT_EQ(getSample(d->tiles[3], 35, 5, 0), 0);
    // The source must be unlocked on the error path as well.
    EXPECT_EQ(s->lockCount, 0);
    lbDestroyTileSet(d);
    lbDestroyTile(s);
}

TEST(LbCopy, ImagesByKindAndConvertedCopies) {
    CountingAllocator counter;
    lbTile* s = patterned(counter, {0, 0, 8, 8});
    lbImage source;
    source.kind = LB_IMAGE_TILE;
    // The image borrows the tile's header, and s remains the owner that is destroyed at the end.
    source.tile = *s;
    lbImage odd;
    odd.kind = 3;
    // An unknown kind is refused on the destination side here and on the source side in the next
    // two calls.
    EXPECT_EQ(lbCopyImage2Image(&source, nullptr, 0, 0, &odd), LB_ERROR_UNSUPPORTED_IMAGE_KIND);
    EXPECT_EQ(lbCopyImage2Image(&odd, nullptr, 0, 0, &source), LB_ERROR_UNSUPPORTED_IMAGE_KIND);
    EXPECT_EQ(lbCopyImage2Tile(&odd, nullptr, 0, 0, s), LB_ERROR_UNSUPPORTED_IMAGE_KIND);

    // Reaches past the 8 by 8 source and is clipped to its last two columns and rows, so the new
    // tile is 2 pixels wide.
    const lbRect region = {6, 6, 10, 10};
    lbTile* copy = nullptr;
    ASSERT_EQ(lbCreateTileCopy(s, &region, LB_SAMPLE_UINT16, LB_CHANNELS_BGRA,
                               LB_BITMAP_LINE_INTERLEAVED, &copy),
              LB_ERROR_NONE);
    EXPECT_EQ(copy->rect.width, 2);
    // The copy keeps the source's coordinates, so pixel 7, 6 has the same address in both tiles.
    // Channel 2 stays channel 2 between RGBA and BGRA, and 8 bits are multiplied by 256.
    EXPECT_EQ(getSample(*copy, 7, 6, 2), getSample(*s, 7, 6, 2) * 256);
    lbDestroyTile(copy);
    EXPECT_EQ(lbCreateTileCopy(s, &region, LB_SAMPLE_INT16, LB_CHANNELS_RGBA, LB_BITMAP_INTERLEAVED,
                               &copy),
              LB_ERROR_NONE);
    lbDestroyTile(copy);
    lbDestroyTile(s);
}

}  // namespace
