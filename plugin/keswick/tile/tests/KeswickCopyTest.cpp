// Keswick's tile copy: the conversions of its two families, sample by sample, the
// dispatch and its errors, and whole copies against a scalar reference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "plugin/keswick/tile/kswCopy.h"
#include "plugin/keswick/tile/kswTile.h"
#include "plugin/keswick/tile/tests/KeswickTestTiles.h"

using kswtest::get;
using kswtest::makeTile;
using kswtest::set;

namespace {

// Writes one sample in the tile's own type, casting `v` to it. Fractions are cut toward zero, and
// a value outside an integer type's range is undefined in C++, so callers pass values that fit. A
// sample type without a case of its own is written as a double.
void storeAs(lbTile* t, int x, int y, int c, long double v) {
    switch (t->sampleType) {
        case LB_SAMPLE_UINT8:
            return set<uint8_t>(t, x, y, c, (uint8_t)v);
        case LB_SAMPLE_UINT16:
            return set<uint16_t>(t, x, y, c, (uint16_t)v);
        case LB_SAMPLE_UINT32:
            return set<uint32_t>(t, x, y, c, (uint32_t)v);
        case LB_SAMPLE_UINT64:
            return set<uint64_t>(t, x, y, c, (uint64_t)v);
        case LB_SAMPLE_INT8:
            return set<int8_t>(t, x, y, c, (int8_t)v);
        case LB_SAMPLE_INT16:
            return set<int16_t>(t, x, y, c, (int16_t)v);
        case LB_SAMPLE_INT32:
            return set<int32_t>(t, x, y, c, (int32_t)v);
        case LB_SAMPLE_INT64:
            return set<int64_t>(t, x, y, c, (int64_t)v);
        case LB_SAMPLE_FLOAT32:
            return set<float>(t, x, y, c, (float)v);
        default:
            return set<double>(t, x, y, c, (double)v);
    }
}

// Reads one sample back in the tile's own type, widened to long double so that a single comparison
// serves every target type. Where long double has a 64-bit significand, even 18446744073709551615
// survives exactly, which plain double could not hold.
long double loadAs(const lbTile* t, int x, int y, int c) {
    switch (t->sampleType) {
        case LB_SAMPLE_UINT8:
            return get<uint8_t>(t, x, y, c);
        case LB_SAMPLE_UINT16:
            return get<uint16_t>(t, x, y, c);
        case LB_SAMPLE_UINT32:
            return get<uint32_t>(t, x, y, c);
        case LB_SAMPLE_UINT64:
            return get<uint64_t>(t, x, y, c);
        case LB_SAMPLE_INT8:
            return get<int8_t>(t, x, y, c);
        case LB_SAMPLE_INT16:
            return get<int16_t>(t, x, y, c);
        case LB_SAMPLE_INT32:
            return get<int32_t>(t, x, y, c);
        case LB_SAMPLE_INT64:
            return get<int64_t>(t, x, y, c);
        case LB_SAMPLE_FLOAT32:
            return get<float>(t, x, y, c);
        default:
            return get<double>(t, x, y, c);
    }
}

// One pixel (red, green, blue) of type `s` copied into a one-pixel tile of type `d`.
long double copiedPixel(lbSampleType s, lbChannelDetails sourceDetails, lbSampleType d,
                        lbChannelDetails targetDetails, long double r, long double g, long double b,
                        int channel = 0) {
    // The source is interleaved and the target planar, so three-channel pairs of equal type differ
    // in strides and have to pass through the per-sample conversion.
    auto from = makeTile({0, 0, 1, 1}, s, sourceDetails);
    auto to = makeTile({0, 0, 1, 1}, d, targetDetails, LB_BITMAP_PLANAR);
    // The values go to storage channels 0, 1 and 2 whatever the colour order, so with a BGR source
    // `r` lands in blue. The fixed 250 fills a fourth channel and shows up if it is averaged: 3,
    // 6, 9 give 6, but 268 in total would not.
    const long double v[4] = {r, g, b, 250};
    // A one-channel source takes `r` alone, and a two-channel source takes `r` and `g`; the
    // remaining arguments are ignored.
    for (int c = 0; c < lbGetChannelCount(sourceDetails); ++c) {
        storeAs(from.get(), 0, 0, c, v[c]);
    }
    // A failed copy is reported but does not stop the helper. It then reads the zero fill of the
    // target, so such a case may fail a second time in the caller.
    EXPECT_EQ(keswick::lbCopyTile2Tile(from.get(), nullptr, 0, 0, to.get()), LB_ERROR_NONE);
    // `channel` is a storage position in the target, not a colour role.
    return loadAs(to.get(), 0, 0, channel);
}

// One row of a conversion table. `expected` is compared exactly, so it must already include the
// rounding of the target type, as in 128.0f / 255.0f for a float target.
struct Conversion {
    lbSampleType from, to;
    long double r, g, b;
    long double expected;
};

// It serves as an input only. NaN never equals itself, so it could not stand in the `expected`
// column.
constexpr long double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Covers the family that writes grey. The three channels are averaged and truncated without
// mapping floats onto 0 to 1; between unsigned 8 and 16 bits a factor of 256 applies.
TEST(KeswickCopy, GrayscaleConversionsAverageUnscaledAndClamp) {
    // The factor comes before the division: 1, 0, 0 from 8 to 16 bits is 256 / 3 = 85, where
    // dividing first would give 0. Integer sources divide as integers even for a float target, so
    // 10, 11, 11 is 32 / 3 = 10. NaN becomes 0, and 65535 narrows to 255.
    const Conversion cases[] = {
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16, 255, 255, 255, 65280},
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16, 1, 0, 0, 85},
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT8, 1, 0, 0, 0},
        {LB_SAMPLE_UINT8, LB_SAMPLE_FLOAT32, 10, 11, 11, 10},
        {LB_SAMPLE_UINT16, LB_SAMPLE_UINT8, 65535, 65535, 65535, 255},
        {LB_SAMPLE_UINT16, LB_SAMPLE_FLOAT64, 65535, 65535, 65535, 65535},
        {LB_SAMPLE_UINT16, LB_SAMPLE_INT32, 1, 2, 4, 2},
        // Out of the destination's range: clamped, never stored modulo 2^n.
        {LB_SAMPLE_UINT16, LB_SAMPLE_INT8, 300, 300, 300, 127},
        {LB_SAMPLE_UINT16, LB_SAMPLE_INT16, 40000, 40000, 40000, 32767},
        {LB_SAMPLE_UINT8, LB_SAMPLE_INT8, 200, 200, 200, 127},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8, 0.5, 0.5, 0.5, 0},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8, 255.9, 255.9, 255.9, 255},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8, 256, 256, 256, 255},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8, -1, -1, -1, 0},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT32, -1, -1, -1, 0},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_INT32, -0.5, -0.5, -0.5, 0},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_INT16, -2.7f, -2.7f, -2.7f, -2},
        {LB_SAMPLE_FLOAT64, LB_SAMPLE_UINT32, 4294967301.0, 4294967301.0, 4294967301.0,
         4294967295.0},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_INT32, 1e30, 1e30, 1e30, 2147483647},
        {LB_SAMPLE_FLOAT64, LB_SAMPLE_INT64, -1e300, -1e300, -1e300, -9223372036854775807.0L - 1},
        {LB_SAMPLE_FLOAT64, LB_SAMPLE_UINT64, 1e300, 1e300, 1e300, 18446744073709551615.0L},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_INT32, kNaN, 0, 0, 0},
        {LB_SAMPLE_FLOAT64, LB_SAMPLE_UINT8, kNaN, kNaN, kNaN, 0},
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(copiedPixel(c.from, LB_CHANNELS_RGB, c.to, LB_CHANNELS_GREY, c.r, c.g, c.b),
                  c.expected)
            << std::hex << c.from << " -> " << c.to << std::dec << " of " << (double)c.r;
    }
}

// The inputs are chosen so that the order of addition shows. Floats near 1e8 are 8 apart, so 3 +
// -1e8 rounds back to -1e8 and adding 1e8 gives 0. Adding the two large values first, or summing
// in double, would leave 3 and an average of 1.
TEST(KeswickCopy, GrayscaleAveragesInTheSourcePrecisionAndColourOrder) {
    // ((red + green) + blue) / 3 with red the third stored channel of a BGR source.
    const float a = 1e8f, b = -1e8f, c = 3.0f;
    // The arguments fill storage order, so blue is 1e8, green is -1e8 and red is 3. The sum must
    // still begin with red.
    const float bgr = (float)copiedPixel(LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR, LB_SAMPLE_FLOAT32,
                                         LB_CHANNELS_GREY, a, b, c);
    EXPECT_EQ(bgr, ((c + b) + a) / 3.0f);
    // The same colours in RGB order, with red passed first, must give the same result as the BGR
    // source.
    const float rgb = (float)copiedPixel(LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_SAMPLE_FLOAT32,
                                         LB_CHANNELS_GREY, c, b, a);
    EXPECT_EQ(rgb, ((c + b) + a) / 3.0f);
    // A one-channel float copied through the converting path: (v + v + v) / 3.
    const float v = 0.1f;
    // Type and channel details agree on both sides, so it is the mirrored target below that keeps
    // this from being a plain row copy.
    auto from = makeTile({0, 0, 3, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    auto to = makeTile({0, 0, 3, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    set<float>(from.get(), 0, 0, 0, v);
    // A record on the stack that views the pixels of `to`. `to` keeps ownership, so the view is
    // not destroyed.
    lbTile mirrored;
    std::memset(&mirrored, 0, sizeof mirrored);
    keswick::lbGetTileMirroredAboutXAxis(to.get(), &mirrored);
    ASSERT_EQ(keswick::lbCopyTile2Tile(from.get(), nullptr, 0, 0, &mirrored), LB_ERROR_NONE);
    // Source column 0 lands in column 2 of the three-wide target because the view runs backwards.
    // The expected value repeats the three float additions, since their rounding need not cancel
    // in the division.
    EXPECT_EQ(get<float>(to.get(), 2, 0), (v + v + v) / 3.0f);
    // Four channels: the fourth takes no part; two: the first only.
    EXPECT_EQ(
        copiedPixel(LB_SAMPLE_UINT8, LB_CHANNELS_4, LB_SAMPLE_UINT8, LB_CHANNELS_GREY, 3, 6, 9), 6);
    // The second channel is set to 200 so that using it would show: the result must be (7 + 7 + 7)
    // / 3 = 7.
    EXPECT_EQ(
        copiedPixel(LB_SAMPLE_UINT8, LB_CHANNELS_2, LB_SAMPLE_UINT8, LB_CHANNELS_GREY, 7, 200, 0),
        7);
}

// Covers the family that writes three channels. Unsigned 8- and 16-bit samples map to 0 to 1 in
// floating point and back; floats going to signed or 32-bit integers keep their magnitude.
TEST(KeswickCopy, RgbConversionsScaleOntoUnitRangeAndClamp) {
    // Scaling back truncates: 0.999 * 255 = 254.7 gives 254, and 0.5 * 65535 = 32767.5 gives
    // 32767. Unsigned 8 to 16 bits multiplies by 256, so 255 becomes 65280 and not 65535. A signed
    // target takes the value unscaled and clamped: 100 stays 100, while 0x1234 becomes 127.
    const Conversion cases[] = {
        {LB_SAMPLE_UINT8, LB_SAMPLE_FLOAT32, 255, 0, 0, 1.0},
        {LB_SAMPLE_UINT8, LB_SAMPLE_FLOAT64, 128, 0, 0, 128.0 / 255.0},
        {LB_SAMPLE_UINT8, LB_SAMPLE_FLOAT32, 128, 0, 0, 128.0f / 255.0f},
        {LB_SAMPLE_UINT16, LB_SAMPLE_FLOAT32, 65535, 0, 0, 1.0},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8, 1.0, 0, 0, 255},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8, 0.999, 0, 0, 254},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8, 0.5, 0, 0, 127},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8, 2.0, 0, 0, 255},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8, -0.5, 0, 0, 0},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT16, 0.5, 0, 0, 32767},
        {LB_SAMPLE_FLOAT64, LB_SAMPLE_UINT16, 1e300, 0, 0, 65535},
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16, 255, 0, 0, 65280},
        {LB_SAMPLE_UINT16, LB_SAMPLE_UINT8, 0x1234, 0, 0, 0x12},
        {LB_SAMPLE_UINT16, LB_SAMPLE_INT8, 0x1234, 0, 0, 127},
        {LB_SAMPLE_UINT16, LB_SAMPLE_INT8, 100, 0, 0, 100},
        {LB_SAMPLE_UINT16, LB_SAMPLE_INT16, 40000, 0, 0, 32767},
        {LB_SAMPLE_UINT8, LB_SAMPLE_INT8, 200, 0, 0, 127},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT32, 1.0, 0, 0, 1},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_INT16, 2.7f, 0, 0, 2},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_INT16, -2.7f, 0, 0, -2},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_INT16, 40000, 0, 0, 32767},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT32, -1, 0, 0, 0},
        {LB_SAMPLE_FLOAT64, LB_SAMPLE_FLOAT32, 0.1, 0, 0, 0.1f},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_INT32, kNaN, 0, 0, 0},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8, kNaN, 0, 0, 0},
    };
    for (const Conversion& c : cases) {
        // Only channel 0 is compared here, which is why the tables vary red and leave green and
        // blue at zero. The other channels are checked by the tests that follow.
        EXPECT_EQ(copiedPixel(c.from, LB_CHANNELS_RGB, c.to, LB_CHANNELS_RGB, c.r, c.g, c.b),
                  c.expected)
            << std::hex << c.from << " -> " << c.to << std::dec << " of " << (double)c.r;
    }
}

TEST(KeswickCopy, RgbColoursByRoleAndRoundTrips) {
    // Channels are matched by colour. The target's channel 0 is red, which the BGR source stores
    // third, hence 30.
    EXPECT_EQ(copiedPixel(LB_SAMPLE_UINT8, LB_CHANNELS_BGR, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 10,
                          20, 30, 0),
              30);
    // With BGR on both sides the storage order is kept, so channel 0 stays 10.
    EXPECT_EQ(copiedPixel(LB_SAMPLE_UINT8, LB_CHANNELS_BGR, LB_SAMPLE_UINT8, LB_CHANNELS_BGR, 10,
                          20, 30, 0),
              10);
    // A grey source feeds all three colours; the last target channel is read because it is the
    // furthest from the source's single one.
    EXPECT_EQ(copiedPixel(LB_SAMPLE_UINT8, LB_CHANNELS_GREY, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 200,
                          0, 0, 2),
              200);
    // Integer to floating point and back must be lossless. The way back truncates, so a product
    // landing just below the integer would come out one too low; running through all values of
    // both integer types rules that out.
    for (lbSampleType floating : {LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT64}) {
        for (lbSampleType integer : {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16}) {
            // One column for each value the integer type can hold, so x is both position and
            // sample.
            const int count = integer == LB_SAMPLE_UINT8 ? 256 : 65536;
            auto a = makeTile({0, 0, count, 1}, integer, LB_CHANNELS_GREY);
            auto f = makeTile({0, 0, count, 1}, floating, LB_CHANNELS_RGB);
            auto b = makeTile({0, 0, count, 1}, integer, LB_CHANNELS_RGB);
            for (int x = 0; x < count; ++x) {
                storeAs(a.get(), x, 0, 0, x);
            }
            ASSERT_EQ(keswick::lbCopyTile2Tile(a.get(), nullptr, 0, 0, f.get()), LB_ERROR_NONE);
            ASSERT_EQ(keswick::lbCopyTile2Tile(f.get(), nullptr, 0, 0, b.get()), LB_ERROR_NONE);
            for (int x = 0; x < count; ++x) {
                // Green is read, so the check also covers the spreading of the grey source over
                // the colour channels. The assertion stops at the first wrong value instead of
                // reporting thousands.
                ASSERT_EQ(loadAs(b.get(), x, 0, 1), x) << std::hex << floating << " " << integer;
            }
        }
    }
}

// None of the pairs qualifies for a plain row copy: type, channel details or layout differs. The
// INT16 RGB pair, for instance, is refused because layout 1 goes to layout 2, although both sides
// hold the same kind of sample.
TEST(KeswickCopy, DispatchErrorsWriteNothing) {
    struct Case {
        lbSampleType from;
        lbChannelDetails fromDetails;
        lbSampleType to;
        lbChannelDetails toDetails;
        lbBitmapFormat toLayout;
        lbError expected;
    } cases[] = {
        // Six source types have no conversions.
        {LB_SAMPLE_UINT32, LB_CHANNELS_1, LB_SAMPLE_UINT8, LB_CHANNELS_GREY, 1, 49},
        {LB_SAMPLE_UINT64, LB_CHANNELS_RGB, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 49},
        {LB_SAMPLE_INT8, LB_CHANNELS_1, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, 1, 49},
        {LB_SAMPLE_INT16, LB_CHANNELS_RGB, LB_SAMPLE_INT16, LB_CHANNELS_RGB, 2, 49},
        {LB_SAMPLE_INT32, LB_CHANNELS_GREY, LB_SAMPLE_FLOAT64, LB_CHANNELS_GREY, 1, 49},
        {LB_SAMPLE_INT64, LB_CHANNELS_1, LB_SAMPLE_UINT8, LB_CHANNELS_GREY, 1, 49},
        {LB_SAMPLE_UINT8, LB_CHANNELS_1, 7, LB_CHANNELS_GREY, 1, 49},
        {LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_SAMPLE_UINT8, LB_CHANNELS_1, 1, 50},
        {LB_SAMPLE_FLOAT32, LB_CHANNELS_2, LB_SAMPLE_FLOAT32, LB_CHANNELS_2, 2, 3},
        {LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, 2, 3},
    };
    for (const Case& c : cases) {
        auto from = makeTile({0, 0, 3, 2}, c.from, c.fromDetails, 1, 0x11);
        // The two fills differ, so a single byte carried over from the source would be visible in
        // the target.
        auto to = makeTile({0, 0, 3, 2}, c.to, c.toDetails, c.toLayout, 0x77);
        // Creating a tile of sample type 7 has to succeed, otherwise the refusal by the copy could
        // not be tested.
        ASSERT_TRUE(from && to);
        EXPECT_EQ(keswick::lbCopyTile2Tile(from.get(), nullptr, 0, 0, to.get()), c.expected)
            << std::hex << c.from << " " << c.fromDetails << " -> " << c.to << " " << c.toDetails;
        const unsigned char* bytes = to->data;
        // The whole block is scanned, so a partial row written before the error was noticed would
        // be caught as well.
        for (int64_t i = 0; i < lbGetTileMemSize(to.get()); ++i) {
            ASSERT_EQ(bytes[i], 0x77);
        }
    }
    // The same tiles of those types still copy exactly by rows.
    auto a = makeTile({0, 0, 3, 2}, LB_SAMPLE_INT16, LB_CHANNELS_RGBA, 1, 0x11);
    auto b = makeTile({0, 0, 3, 2}, LB_SAMPLE_INT16, LB_CHANNELS_RGBA, 1, 0x77);
    EXPECT_EQ(keswick::lbCopyTile2Tile(a.get(), nullptr, 0, 0, b.get()), LB_ERROR_NONE);
    // The fills were 0x11 and 0x77, so equal memory means the copy reached every byte. Matching
    // layouts are what lets a type without conversions through.
    EXPECT_EQ(std::memcmp(a->data, b->data, (size_t)lbGetTileMemSize(a.get())), 0);
}

// The clip is given in source coordinates, and the offset is then added to get target coordinates.
// What is written is the overlap of clip, source and shifted target.
TEST(KeswickCopy, ClipsAndOffsets) {
    auto from = makeTile({0, 0, 4, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Values are distinct and non-zero, so a sample tells its origin: 23 can only be row
            // 2, column 2.
            set<uint8_t>(from.get(), x, y, 0, (uint8_t)(10 * y + x + 1));
        }
    }
    auto to = makeTile({10, -5, 3, 3}, LB_SAMPLE_UINT8, LB_CHANNELS_1, 1, 0xEE);
    // An empty overlap counts as success and writes nothing, whether the clip misses the source
    // or, in the next call, the offset moves the source past the target.
    const lbRect misses = {100, 100, 5, 5};
    EXPECT_EQ(keswick::lbCopyTile2Tile(from.get(), &misses, 10, -5, to.get()), LB_ERROR_NONE);
    EXPECT_EQ(keswick::lbCopyTile2Tile(from.get(), nullptr, 100, 0, to.get()), LB_ERROR_NONE);
    EXPECT_EQ(get<uint8_t>(to.get(), 10, -5), 0xEE);
    // The clip reaches beyond the source and is cut to columns 1 to 3. Shifted by 10 these are 11
    // to 13, of which the target holds 11 and 12; rows 0 to 2 land on -5 to -3.
    const lbRect clip = {1, 0, 10, 10};
    ASSERT_EQ(keswick::lbCopyTile2Tile(from.get(), &clip, 10, -5, to.get()), LB_ERROR_NONE);
    EXPECT_EQ(get<uint8_t>(to.get(), 10, -5), 0xEE);  // column 0 was clipped away
    EXPECT_EQ(get<uint8_t>(to.get(), 11, -5), 2);     // source (1, 0)
    EXPECT_EQ(get<uint8_t>(to.get(), 12, -3), 23);    // source (2, 2)

    lbTile* part = nullptr;
    // The new tile gets the clipped size and keeps source coordinates: columns 2 to 11 shrink to 2
    // and 3, so x stays 2 and the width is 2.
    const lbRect half = {2, 1, 10, 2};
    ASSERT_EQ(
        keswick::lbCreateTileCopy(from.get(), &half, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, 2, &part),
        LB_ERROR_NONE);
    // The caller owns the created tile, so it is wrapped before the checks that follow.
    kswtest::TilePtr owned(part);
    EXPECT_EQ(part->rect.x, 2);
    EXPECT_EQ(part->rect.width, 2);
    EXPECT_EQ(part->rect.height, 2);
    // Source (3, 2) holds 10 * 2 + 3 + 1 = 24, spread from one channel to the third and scaled
    // onto 0 to 1.
    EXPECT_EQ(get<float>(part, 3, 2, 2), 24.0f / 255.0f);
    lbTile* none = nullptr;
    EXPECT_EQ(
        keswick::lbCreateTileCopy(from.get(), nullptr, LB_SAMPLE_INT8, LB_CHANNELS_1, 1, &none),
        LB_ERROR_NONE);
    kswtest::TilePtr ownedNone(none);
    // On failure no tile is handed over, so the pointer stays null and there is nothing to
    // destroy.
    lbTile* refused = nullptr;
    EXPECT_EQ(
        keswick::lbCreateTileCopy(from.get(), nullptr, LB_SAMPLE_UINT8, LB_CHANNELS_2, 1, &refused),
        LB_ERROR_INVALID_CHANNEL_DETAILS);
    EXPECT_EQ(refused, nullptr);
}

TEST(KeswickCopy, WholeCopiesMatchAScalarReference) {
    std::mt19937 random(75);
    // The range goes past 0 and 1 on both sides so that the clamps at either end of the 8-bit
    // target are exercised too.
    std::uniform_real_distribution<float> unit(-0.25f, 1.25f);
    // The origin is away from zero and has a negative row, which exposes any code that takes tile
    // coordinates for memory offsets.
    const lbRect rect = {3, -2, 7, 5};
    auto from = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                set<float>(from.get(), x, y, c, unit(random));
            }
        }
    }
    // Into a mirrored planar 8-bit RGB tile, into a padded cut-out of the same type (rows
    // by block move) and into a grey 16-bit tile.
    auto planar = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    lbTile mirrored;
    std::memset(&mirrored, 0, sizeof mirrored);
    keswick::lbGetTileMirroredAboutYAxis(planar.get(), &mirrored);
    // Writing and later reading both go through the mirrored view, so the coordinates match the
    // source directly and need no flipping in the comparison.
    ASSERT_EQ(keswick::lbCopyTile2Tile(from.get(), nullptr, 0, 0, &mirrored), LB_ERROR_NONE);
    // The enclosing tile is 12 columns wide and the cut-out 7, so row strides differ and the copy
    // has to advance each side by its own stride.
    auto wide = makeTile({0, -4, 12, 9}, LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR);
    lbTile padded;
    std::memset(&padded, 0, sizeof padded);
    ASSERT_EQ(keswick::lbGetTileCutout(wide.get(), &rect, &padded), LB_ERROR_NONE);
    ASSERT_EQ(keswick::lbCopyTile2Tile(from.get(), nullptr, 0, 0, &padded), LB_ERROR_NONE);
    auto grey = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_GREY);
    ASSERT_EQ(keswick::lbCopyTile2Tile(from.get(), nullptr, 0, 0, grey.get()), LB_ERROR_NONE);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const float blue = get<float>(from.get(), x, y, 0);
            const float green = get<float>(from.get(), x, y, 1);
            const float red = get<float>(from.get(), x, y, 2);
            // The scalar rule for float to 8 bits: scale in float, clamp, then truncate. Clamping
            // comes before the cast because casting an out-of-range float to int is undefined.
            const auto byte = [](float v) {
                const float t = v * 255.0f;
                return t <= 0 ? 0 : t >= 255 ? 255 : (int)t;
            };
            EXPECT_EQ(get<uint8_t>(&mirrored, x, y, 0), byte(red));
            EXPECT_EQ(get<uint8_t>(&mirrored, x, y, 2), byte(blue));
            EXPECT_EQ(get<float>(&padded, x, y, 1), green);
            // Red is added first, as in the conversion; another order could round differently and
            // break the exact comparison.
            const float average = ((red + green) + blue) / 3.0f;
            // The grey average is not scaled, so inputs up to 1.25 give just 0 or 1. No upper
            // clamp is needed in the reference.
            EXPECT_EQ(get<uint16_t>(grey.get(), x, y), average <= 0 ? 0 : (int)average);
        }
    }
}

// Sets and images copy tile by tile through the product's conversions (a float value of
// 100.7 is an unscaled 100 in an 8-bit grey tile, not a clamped 255), in array order,
// stopping at the first failing copy.
TEST(KeswickCopy, SetsAndImagesCopyThroughTheProductsConversion) {
    // Two adjacent tiles, columns 0 to 1 and 2 to 3, together form the four-column area of the
    // set.
    auto left = makeTile({0, 0, 2, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    auto right = makeTile({2, 0, 2, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    for (int x = 0; x < 4; ++x) {
        lbTile* t = x < 2 ? left.get() : right.get();
        set<float>(t, x, 0, 0, 100.7f + x);
        set<float>(t, x, 0, 1, 100.7f + x);
        set<float>(t, x, 0, 2, 100.7f + x);
    }
    // These are copies of the records, not of the pixels. Writes through the set appear in `left`
    // and `right`, which stay the owners and must outlive it.
    lbTile pair[2] = {*left, *right};
    lbTileSet floats = {{0, 0, 4, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_FLAG_VIEW, 2, 1, 0,
                        pair};

    auto grey = makeTile({0, 0, 4, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_GREY, 1, 0xEE);
    ASSERT_EQ(keswick::lbCopyTileSet2Tile(&floats, nullptr, 0, 0, grey.get()), LB_ERROR_NONE);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(get<uint8_t>(grey.get(), x, 0), 100 + x) << x;
    }

    // An 8-bit RGB tile into the float set: scaled onto 0 to 1, both tiles written.
    auto bytes = makeTile({0, 0, 4, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 51);
    ASSERT_EQ(keswick::lbCopyTile2TileSet(bytes.get(), nullptr, 0, 0, &floats), LB_ERROR_NONE);
    // 51 / 255 = 0.2. Looking at the first column of one tile and the last column of the other
    // shows that both were reached.
    EXPECT_EQ(get<float>(left.get(), 0, 0, 2), 0.2f);
    EXPECT_EQ(get<float>(right.get(), 3, 0, 0), 0.2f);

    // Images: a one-tile image into the set image, the set image into a one-tile one.
    lbImage* one = nullptr;
    auto back = makeTile({0, 0, 4, 1}, LB_SAMPLE_UINT16, LB_CHANNELS_GREY, 1, 0xEE);
    ASSERT_EQ(keswick::lbCreateImage4Tile(back.get(), &one), LB_ERROR_NONE);
    EXPECT_EQ(one->kind, LB_IMAGE_TILE);
    // The image refers to the tile's own pixels, so copies into it can be read back through
    // `back`.
    EXPECT_EQ(one->tile.data, back->data);
    lbImage setImage;
    setImage.kind = LB_IMAGE_TILE_SET;
    setImage.tileSet = floats;
    // Green is replaced while red and blue keep the 0.2 from the previous copy. The steps depend
    // on each other, so their order matters for the values below.
    for (int x = 0; x < 4; ++x) {
        set<float>(x < 2 ? left.get() : right.get(), x, 0, 1, 7000.9f);
    }
    ASSERT_EQ(keswick::lbCopyImage2Image(&setImage, nullptr, 0, 0, one), LB_ERROR_NONE);
    // (0.2 + 7000.9 + 0.2) / 3 is about 2333.8 and truncates to 2333.
    EXPECT_EQ(get<uint16_t>(back.get(), 3, 0), (uint16_t)((0.2f + 7000.9f + 0.2f) / 3));
    ASSERT_EQ(keswick::lbCopyImage2Tile(one, nullptr, 0, 0, grey.get()), LB_ERROR_NONE);
    // Narrowing a 16-bit grey divides the tripled sample by 3 * 256 = 768: 3 * 2333 / 768 gives 9.
    EXPECT_EQ(get<uint8_t>(grey.get(), 0, 0), 3 * get<uint16_t>(back.get(), 0, 0) / 768);
    // Destroying the image must leave the tile's pixels alone; the next line reads them again
    // through their owner.
    ASSERT_EQ(::lbDestroyImage(one), LB_ERROR_NONE);
    EXPECT_EQ(get<uint16_t>(back.get(), 3, 0), (uint16_t)((0.2f + 7000.9f + 0.2f) / 3));

    // The first failing copy ends the loop: a signed source refuses to convert (49) and
    // the tiles after it stay as they were.
    auto refusing = makeTile({0, 0, 2, 1}, LB_SAMPLE_INT16, LB_CHANNELS_RGB);
    // The second record is a float tile that would convert without error, so only an early stop
    // can keep its columns unchanged.
    lbTile mixed[2] = {*refusing, *right};
    lbTileSet mixedSet = {{0, 0, 4, 1}, LB_SAMPLE_INT16, LB_CHANNELS_RGB, LB_FLAG_VIEW, 2, 1, 0,
                          mixed};
    auto untouched = makeTile({0, 0, 4, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_GREY, 1, 0xEE);
    EXPECT_EQ(keswick::lbCopyTileSet2Tile(&mixedSet, nullptr, 0, 0, untouched.get()),
              LB_ERROR_INVALID_SAMPLE_TYPE);
    // Had the loop gone on, the average of about 2333 in the right tile would have been clamped to
    // 255 here, which differs from 0xEE.
    EXPECT_EQ(get<uint8_t>(untouched.get(), 3, 0), 0xEE);

    // Kinds are plain integers so that 7 and 0, which are refused as invalid kinds, can be passed.
    // An unsupported kind gives a different error as source than as target.
    struct KindCase {
        int32_t source, target;
        lbError expected;
    } kinds[] = {
        {LB_IMAGE_UNSUPPORTED, LB_IMAGE_TILE, LB_ERROR_UNSUPPORTED_IMAGE},
        {LB_IMAGE_TILE, LB_IMAGE_UNSUPPORTED, LB_ERROR_INVALID_PARAMETER},
        {LB_IMAGE_TILE, 7, LB_ERROR_INVALID_IMAGE_KIND},
        {0, LB_IMAGE_TILE, LB_ERROR_INVALID_IMAGE_KIND},
    };
    for (const KindCase& k : kinds) {
        lbImage source = {};
        source.kind = k.source;
        // Both sides carry tiles that could be copied, RGB bytes to grey bytes, so the error can
        // come from the kind alone.
        source.tile = *bytes;
        lbImage target = {};
        target.kind = k.target;
        target.tile = *untouched;
        EXPECT_EQ(keswick::lbCopyImage2Image(&source, nullptr, 0, 0, &target), k.expected)
            << k.source << " -> " << k.target;
    }
    EXPECT_EQ(get<uint8_t>(untouched.get(), 0, 0), 0xEE);
}
