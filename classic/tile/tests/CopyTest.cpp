// The frame of the format-converting copy: clipping, block moves, result codes, in-place
// exchange, the conversions at their limits and converted copies of whole tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "classic/tile/lbCopy.h"
#include "classic/tile/tests/TestTiles.h"

namespace {

using namespace lbtest;

// The indices rely on the order in which allLayouts() lists its layouts; reordering that list
// would change what these tests cover without making them fail to compile.
const Layout kPacked = allLayouts()[0];
const Layout kPlanar = allLayouts()[2];
const Layout kMirrored = allLayouts()[5];

// The source covers 0 ... 9 and the target 5 ... 14 on both axes, so they share the 25 pixels from
// 5 to 9. The loop visits all 100 target pixels, so a write beyond the shared block shows up as
// well as a missing one.
TEST(Copy, WritesExactlyThePixelsThatBothTilesHold) {
    TestTile source({0, 0, 10, 10}, 8, 0x10000, kPlanar, 7);
    TestTile target({5, 5, 10, 10}, 8, 0x10000, kMirrored, 0);
    ASSERT_EQ(lbCopyTile2Tile(source.tile(), nullptr, 0, 0, target.tile()), LB_ERROR_NONE);
    for (int y = 5; y < 15; ++y) {
        for (int x = 5; x < 15; ++x) {
            EXPECT_EQ(target.get<uint8_t>(x, y, 0), x < 10 && y < 10 ? 7 : 0) << x << "," << y;
        }
    }
}

TEST(Copy, OffsetsMoveSourcePixelsOntoTargetPixels) {
    TestTile source({0, 0, 10, 10}, 16, 0x30001, kPacked);
    TestTile target({0, 0, 12, 12}, 16, 0x30001, kPacked, 0);
    // With offset (3, -2) the sample at (4, 6) must arrive at (7, 4).
    source.set<uint16_t>(4, 6, 1, 4242);
    ASSERT_EQ(lbCopyTile2Tile(source.tile(), nullptr, 3, -2, target.tile()), LB_ERROR_NONE);
    EXPECT_EQ(target.get<uint16_t>(7, 4, 1), 4242);
    // Target row 9 would need source row 11, which does not exist, so the initial 0 stays.
    EXPECT_EQ(target.get<uint16_t>(0, 9, 0), 0);  // below the shifted source
}

TEST(Copy, EmptyRegionsWriteNothing) {
    TestTile source({0, 0, 10, 10}, 8, 0x30001, kPacked, 1);
    // The target has another sample type, so these calls could not be served by moving bytes. The
    // source is filled with 1 and the target with 0, which makes any stray write visible.
    TestTile target({0, 0, 10, 10}, 0x20020, 0x30001, kPacked, 0);
    // One rectangle lies to the right of the source, the other overlaps it but has no height.
    const lbRect disjoint{20, 0, 5, 5}, flat{2, 2, 4, 0};
    EXPECT_EQ(lbCopyTile2Tile(source.tile(), &disjoint, 0, 0, target.tile()), LB_ERROR_NONE);
    EXPECT_EQ(lbCopyTile2Tile(source.tile(), &flat, 0, 0, target.tile()), LB_ERROR_NONE);
    // The offset moves source columns 0 ... 9 to 10 ... 19, just past the target's last column.
    EXPECT_EQ(lbCopyTile2Tile(source.tile(), nullptr, 10, 0, target.tile()), LB_ERROR_NONE);
    // A dispatcher called with an empty region is as quiet.
    const lbRect negative{2, 2, -3, 4};
    EXPECT_EQ(lbCopy2ThreeChannelTile(source.tile(), &negative, 0, 0, target.tile()), 0);
    // Scans the raw memory rather than pixels, so bytes between or beyond the pixels count too.
    for (unsigned char byte : target.memory()) {
        ASSERT_EQ(byte, 0);
    }
}

TEST(Copy, IdenticalPackedFormatsMoveBytesAndOtherLayoutsConvert) {
    // A grey float copied sample by sample becomes ((v + v) + v) / 3, which is not v
    // for 0.11; block moves keep the bytes.
    const float v = 0.11f;
    const float perSample = ((v + v) + v) / 3.0f;
    // Guards the premise: if the mean happened to equal v, the test could not tell a block move
    // from a per-sample copy.
    ASSERT_NE(perSample, v);
    // For each layout, a target of the same layout should get the bytes moved, while the mirrored
    // target forces the per-sample path from the same source.
    for (const Layout* layout : {&kPacked, &kPlanar}) {
        TestTile source({0, 0, 5, 3}, 0x20020, 0x10001, *layout);
        TestTile packedTarget({0, 0, 5, 3}, 0x20020, 0x10001, *layout);
        TestTile mirroredTarget({0, 0, 5, 3}, 0x20020, 0x10001, kMirrored);
        source.set<float>(1, 2, 0, v);
        ASSERT_EQ(lbCopyTile2Tile(source.tile(), nullptr, 0, 0, packedTarget.tile()), 0);
        ASSERT_EQ(lbCopyTile2Tile(source.tile(), nullptr, 0, 0, mirroredTarget.tile()), 0);
        EXPECT_EQ(packedTarget.memory(), source.memory()) << layout->name;
        EXPECT_EQ(mirroredTarget.get<float>(1, 2, 0), perSample) << layout->name;
    }

    // Mirrored sources go through the workers and give the mirror image.
    TestTile source({0, 0, 3, 1}, 8, 0x30001, kPacked);
    for (int x = 0; x < 3; ++x) {
        source.set<uint8_t>(x, 0, 0, static_cast<uint8_t>(x + 1));
    }
    // The record is a second view of the source's memory. Its data starts at the last pixel, 2 * 3
    // = 6 bytes in, and the stride of -3 walks back, so the pixels 1, 2, 3 are read as 3, 2, 1.
    lbTile mirrored = *source.tile();
    mirrored.data += 6;
    mirrored.pixelStride = -3;
    TestTile target({0, 0, 3, 1}, 8, 0x30001, kPacked, 0);
    ASSERT_EQ(lbCopyTile2Tile(&mirrored, nullptr, 0, 0, target.tile()), 0);
    EXPECT_EQ(target.get<uint8_t>(0, 0, 0), 3);
    EXPECT_EQ(target.get<uint8_t>(2, 0, 0), 1);
}

TEST(Copy, InterleavedTilesWithReversedChannelsAreNotBlockCopied) {
    // Channel stride -1: channel 0 is the last byte of each pixel.
    TestTile source({0, 0, 2, 1}, 8, 0x30000, kPacked);
    for (int k = 0; k < 6; ++k) {
        source.memory()[k] = static_cast<unsigned char>(10 + k);
    }
    lbTile reversed = *source.tile();
    // Data points at the third byte of the first pixel, so channel k is found k bytes before it.
    reversed.data += 2;
    reversed.channelStride = -1;
    TestTile target({0, 0, 2, 1}, 8, 0x30000, kPacked, 0);
    // Pins the format code of the reversed record before the copy, so the case stays what the test
    // means it to be.
    ASSERT_EQ(lbGetBitmapFormat(&reversed), 1);
    ASSERT_EQ(lbCopyTile2Tile(&reversed, nullptr, 0, 0, target.tile()), 0);
    // Each pixel comes out with its channels in logical order; a plain byte move would have left
    // 10 ... 15 as stored.
    const unsigned char expected[] = {12, 11, 10, 15, 14, 13};
    EXPECT_EQ(std::vector<unsigned char>(expected, expected + 6), target.memory());
}

TEST(Copy, ResultCodes) {
    struct Case {
        const char* name;
        lbSampleType sourceType;
        lbChannelDetails sourceDetails;
        lbSampleType targetType;
        lbChannelDetails targetDetails;
        const Layout* targetLayout;
        lbError error;
    };
    // In these rows 50 goes with channel counts that do not fit together, 3 with known types or
    // arrangements that have no conversion, and 49 with sample types that are not recognised. Rows
    // whose two formats agree use a different target layout, because equal tiles in equal layouts
    // would move as blocks and succeed.
    const Case cases[] = {
        {"three into four channels", 8, 0x30001, 8, 0x40001, &kPacked, 50},
        {"grey into two channels", 8, 0x10001, 8, 0x20000, &kPacked, 50},
        {"five channels, other layout", 8, 0x50000, 8, 0x50000, &kPlanar, 3},
        {"five channels, other type", 8, 0x50000, 16, 0x50000, &kPacked, 3},
        {"no channels", 8, 0, 16, 0, &kPacked, 3},
        {"short into grey", 0x10010, 0x10000, 8, 0x10001, &kPacked, 3},
        {"unsigned int into grey u8", 32, 0x10000, 8, 0x10001, &kPacked, 3},
        {"unsigned int into float", 32, 0x30001, 0x20020, 0x30001, &kPacked, 3},
        {"64-bit source", 64, 0x20000, 64, 0x20000, &kMirrored, 3},
        {"signed char source", 0x10008, 0x40001, 8, 0x40001, &kPacked, 3},
        {"int source", 0x10020, 0x30001, 8, 0x30002, &kPacked, 3},
        {"long long source", 0x10040, 0x30003, 8, 0x30003, &kPacked, 3},
        {"unknown target type", 8, 0x30001, 0x20010, 0x10001, &kPacked, 49},
        {"unknown source type", 0x20010, 0x30001, 8, 0x30001, &kPacked, 49},
        {"u8 into unknown four-channel type", 8, 0x40001, 0x30020, 0x40001, &kPacked, 49},
    };
    for (const Case& c : cases) {
        TestTile source({0, 0, 3, 2}, c.sourceType, c.sourceDetails, kPacked, 1);
        // The target starts at 0 and the source at 1, so the loop below proves that a refused copy
        // has written nothing before it returned its code.
        TestTile target({0, 0, 3, 2}, c.targetType, c.targetDetails, *c.targetLayout, 0);
        EXPECT_EQ(lbCopyTile2Tile(source.tile(), nullptr, 0, 0, target.tile()), c.error) << c.name;
        for (unsigned char byte : target.memory()) {
            ASSERT_EQ(byte, 0) << c.name;
        }
    }
    // Identical five-channel tiles still move as blocks.
    TestTile five({0, 0, 3, 2}, 8, 0x50000, kPacked, 1);
    TestTile fiveTarget({0, 0, 3, 2}, 8, 0x50000, kPacked, 0);
    EXPECT_EQ(lbCopyTile2Tile(five.tile(), nullptr, 0, 0, fiveTarget.tile()), 0);
    EXPECT_EQ(fiveTarget.memory(), five.memory());
}

TEST(Copy, UnknownChannelCodesUseTheFirstStoredChannel) {
    // A target code the accessor does not know takes every channel into its first one,
    // where the last channel written remains.
    TestTile source({0, 0, 3, 2}, 8, 0x30000, kPlanar);
    // Only pixel (2, 1) gets known values: 10, 11 and 12 in its three channels.
    for (int k = 0; k < 3; ++k) {
        source.set<uint8_t>(2, 1, k, static_cast<uint8_t>(10 + k));
    }
    TestTile target({0, 0, 3, 2}, 8, 0x30007, kPacked, 0);
    ASSERT_EQ(lbCopyTile2Tile(source.tile(), nullptr, 0, 0, target.tile()), LB_ERROR_NONE);
    // The three writes all go to channel 0, first 10, then 11, then 12, and channel 1 keeps its
    // initial 0.
    EXPECT_EQ(target.get<uint8_t>(2, 1, 0), 12);
    EXPECT_EQ(target.get<uint8_t>(2, 1, 1), 0);

    // A source code it does not know gives its first channel for every channel.
    TestTile pair({0, 0, 3, 2}, 8, 0x20001, kPacked);
    pair.set<uint8_t>(1, 0, 0, 5);
    pair.set<uint8_t>(1, 0, 1, 6);
    TestTile pairTarget({0, 0, 3, 2}, 16, 0x20000, kPacked, 0);
    ASSERT_EQ(lbCopyTile2Tile(pair.tile(), nullptr, 0, 0, pairTarget.tile()), LB_ERROR_NONE);
    // Both target channels hold the first source channel, 5 * 256 = 1280; the 6 in the second
    // never arrives.
    EXPECT_EQ(pairTarget.get<uint16_t>(1, 0, 0), 5 << 8);
    EXPECT_EQ(pairTarget.get<uint16_t>(1, 0, 1), 5 << 8);
}

TEST(Copy, FourChannelDispatcherRepeatsTheFirstChannelOfNarrowerSources) {
    TestTile source({0, 0, 1, 1}, 8, 0x30001, kPacked);
    for (int k = 0; k < 3; ++k) {
        source.set<uint8_t>(0, 0, k, static_cast<uint8_t>(1 + k));
    }
    TestTile target({0, 0, 1, 1}, 8, 0x40001, kPacked, 0);
    // Called directly, because lbCopyTile2Tile answers 50 for three channels into four and would
    // never reach this behaviour.
    ASSERT_EQ(lbCopy2FourChannelTile(source.tile(), nullptr, 0, 0, target.tile()), 0);
    // The fourth target channel has no counterpart in the source and repeats channel 0, which is
    // 1.
    const unsigned char expected[] = {1, 2, 3, 1};
    EXPECT_EQ(target.memory(), std::vector<unsigned char>(expected, expected + 4));
}

// Converts one sample of type S into T through two-channel tiles (a mirrored target
// keeps the copy off the block path).
template <class S, class T>
T convertOne(lbSampleType sourceType, lbSampleType targetType, S value) {
    TestTile source({0, 0, 1, 1}, sourceType, 0x20000, kPacked);
    TestTile target({0, 0, 1, 1}, targetType, 0x20000, kMirrored, 0);
    source.set<S>(0, 0, 0, value);
    // Both channels get the same value, so the comparison after the copy also checks that the two
    // are converted alike.
    source.set<S>(0, 0, 1, value);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(lbCopyTile2Tile(source.tile(), nullptr, 0, 0, target.tile()), 0);
    EXPECT_EQ(target.get<T>(0, 0, 1), target.get<T>(0, 0, 0));
    return target.get<T>(0, 0, 0);
}

TEST(CopyConversion, IntegersShiftWidenOrKeepTheirBits) {
    // The extra parentheses keep the comma between the template arguments from splitting the macro
    // argument.
    EXPECT_EQ((convertOne<uint8_t, uint16_t>(8, 16, 255)), 65280);
    EXPECT_EQ((convertOne<uint16_t, uint8_t>(16, 8, 0x12FF)), 0x12);
    EXPECT_EQ((convertOne<uint16_t, uint8_t>(16, 8, 0x80FF)), 0x80);
    // 4863 is 0x12FF, and its low byte 0xFF reads as -1; 4736 in the next line is 0x1280, and 0x80
    // reads as -128.
    EXPECT_EQ((convertOne<uint16_t, int8_t>(16, 0x10008, 4863)), -1);
    EXPECT_EQ((convertOne<uint16_t, int8_t>(16, 0x10008, 4736)), -128);
    EXPECT_EQ((convertOne<uint16_t, int8_t>(16, 0x10008, 0x1234)), 0x34);
    // The bits stay and the sign is reinterpreted: 200 - 256 = -56. Likewise 40000 - 65536 =
    // -25536 below.
    EXPECT_EQ((convertOne<uint8_t, int8_t>(8, 0x10008, 200)), -56);
    EXPECT_EQ((convertOne<uint16_t, int16_t>(16, 0x10010, 40000)), -25536);
    EXPECT_EQ((convertOne<uint16_t, uint64_t>(16, 64, 65535)), 65535u);
    EXPECT_EQ((convertOne<uint32_t, uint32_t>(32, 32, 4294967295u)), 4294967295u);
}

TEST(CopyConversion, IntegersNormaliseIntoFloatingTypes) {
    // Compared exactly with the float quotient, so a conversion by a rounded reciprocal that
    // differed in the last bit would fail.
    EXPECT_EQ((convertOne<uint8_t, float>(8, 0x20020, 128)), 128.0f / 255.0f);
    EXPECT_FLOAT_EQ((convertOne<uint8_t, float>(8, 0x20020, 128)), 0.50196081f);
    EXPECT_EQ((convertOne<uint8_t, double>(8, 0x20040, 128)), 0.5019607843137255);
    EXPECT_FLOAT_EQ((convertOne<uint16_t, float>(16, 0x20020, 32768)), 0.50000763f);
    // The largest integer must map to exactly 1.0, or full white would not survive later
    // conversions.
    EXPECT_EQ((convertOne<uint16_t, double>(16, 0x20040, 65535)), 1.0);
}

TEST(CopyConversion, FloatsSaturateIntoEightAndSixteenBits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in;
        int u8, u16;
    };
    // Products are truncated, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.999 * 65535 =
    // 65469.5 gives 65469. Values above 1 clamp to the maximum; negatives and NaN give 0.
    const Case cases[] = {{0.5f, 127, 32767},   {1.0f, 255, 65535}, {1.2f, 255, 65535},
                          {1e10f, 255, 65535},  {-0.3f, 0, 0},      {nan, 0, 0},
                          {0.999f, 254, 65469}, {-0.001f, 0, 0},    {1.5f, 255, 65535},
                          {-1e30f, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ((convertOne<float, uint8_t>(0x20020, 8, c.in)), c.u8) << c.in;
        EXPECT_EQ((convertOne<float, uint16_t>(0x20020, 16, c.in)), c.u16) << c.in;
        EXPECT_EQ((convertOne<double, uint8_t>(0x20040, 8, c.in)), c.u8) << c.in;
    }
}

TEST(CopyConversion, FloatsTruncateAndWrapIntoOtherIntegers) {
    // Truncated first, then wrapped: 300.7 becomes 300, and 300 - 256 = 44.
    EXPECT_EQ((convertOne<float, int8_t>(0x20020, 0x10008, 300.7f)), 44);
    EXPECT_EQ((convertOne<float, int8_t>(0x20020, 0x10008, -300.7f)), -44);
    EXPECT_EQ((convertOne<float, int16_t>(0x20020, 0x10010, 40000.5f)), -25536);
    // Truncation goes toward zero; rounding down would give -2.
    EXPECT_EQ((convertOne<float, int8_t>(0x20020, 0x10008, -1.9f)), -1);
    EXPECT_EQ((convertOne<float, int16_t>(0x20020, 0x10010, -1.9f)), -1);
    EXPECT_EQ((convertOne<float, int32_t>(0x20020, 0x10020, 1.0f)), 1);
    EXPECT_EQ((convertOne<float, uint32_t>(0x20020, 32, -1.0f)), 4294967295u);
    EXPECT_EQ((convertOne<float, uint64_t>(0x20020, 64, -1.0f)), 18446744073709551615ull);
    // 3e9 lies above INT32_MAX but is exact in float, so it shows that the conversion does not
    // pass through a clamped 32-bit signed value.
    EXPECT_EQ((convertOne<float, uint32_t>(0x20020, 32, 3e9f)), 3000000000u);
    EXPECT_EQ((convertOne<double, int32_t>(0x20040, 0x10020, 2.9)), 2);
    EXPECT_EQ((convertOne<double, int32_t>(0x20040, 0x10020, -2.9)), -2);
    // 1.5e19 lies between INT64_MAX and 2^64, so it needs an unsigned conversion; a signed one
    // would clamp it.
    EXPECT_EQ((convertOne<double, uint64_t>(0x20040, 64, 1.5e19)), 15000000000000000000ull);
    EXPECT_EQ((convertOne<double, float>(0x20040, 0x20020, 0.1)), 0.1f);
    // Widening keeps the value the float really holds, which is not the double nearest to 0.1.
    EXPECT_EQ((convertOne<float, double>(0x20020, 0x20040, 0.1f)), static_cast<double>(0.1f));
}

TEST(CopyConversion, FloatsOutsideTheIntegerRangesClampInsteadOfOverflowing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A plain C++ cast of these values is undefined; the copy has to settle on the nearest limit,
    // and on 0 for NaN.
    EXPECT_EQ((convertOne<double, int32_t>(0x20040, 0x10020, 1e300)), INT32_MAX);
    EXPECT_EQ((convertOne<double, int32_t>(0x20040, 0x10020, -1e300)), INT32_MIN);
    EXPECT_EQ((convertOne<double, int64_t>(0x20040, 0x10040, 1e300)), INT64_MAX);
    EXPECT_EQ((convertOne<double, int64_t>(0x20040, 0x10040, nan)), 0);
    EXPECT_EQ((convertOne<float, uint64_t>(0x20020, 64, 1e30f)), UINT64_MAX);
    // Negative values are clamped in the signed range first, and the bits of INT64_MIN read as
    // unsigned are 2^63.
    EXPECT_EQ((convertOne<float, uint64_t>(0x20020, 64, -1e30f)), 1ull << 63);
    EXPECT_EQ((convertOne<float, int8_t>(0x20020, 0x10008, 1e30f)), -1);  // low byte of INT32_MAX
    EXPECT_EQ((convertOne<double, uint32_t>(0x20040, 32, nan)), 0u);
}

TEST(CopyConversion, EightAndSixteenBitValuesSurviveARoundTripThroughFloatingTypes) {
    // One pixel for each of the 256 byte values, so the round trip is checked exhaustively.
    TestTile bytes({0, 0, 256, 1}, 8, 0x30000, kPacked);
    TestTile words({0, 0, 65536, 1}, 16, 0x10000, kPacked);
    for (int v = 0; v < 256; ++v) {
        for (int k = 0; k < 3; ++k) {
            bytes.set<uint8_t>(v, 0, k, static_cast<uint8_t>(v));
        }
    }
    for (int v = 0; v < 65536; ++v) {
        words.set<uint16_t>(v, 0, 0, static_cast<uint16_t>(v));
    }
    // The way back truncates, so a quotient v / 255 that came out slightly low could turn v into v
    // - 1. That depends on each value's rounding, hence the test of every value in both float and
    // double.
    for (lbSampleType floating : {0x20020u, 0x20040u}) {
        TestTile viaBytes({0, 0, 256, 1}, floating, 0x30000, kPlanar);
        TestTile backBytes({0, 0, 256, 1}, 8, 0x30000, kPacked, 0);
        ASSERT_EQ(lbCopyTile2Tile(bytes.tile(), nullptr, 0, 0, viaBytes.tile()), 0);
        ASSERT_EQ(lbCopyTile2Tile(viaBytes.tile(), nullptr, 0, 0, backBytes.tile()), 0);
        EXPECT_EQ(backBytes.memory(), bytes.memory());

        // Two channels are used because a one-channel target would take the grey path, which does
        // not normalise integers.
        TestTile viaWords({0, 0, 65536, 1}, floating, 0x20000, kPacked);
        TestTile wordPairs({0, 0, 65536, 1}, 16, 0x20000, kPacked);
        TestTile backWords({0, 0, 65536, 1}, 16, 0x20000, kMirrored, 0);
        for (int v = 0; v < 65536; ++v) {
            wordPairs.set<uint16_t>(v, 0, 0, static_cast<uint16_t>(v));
            // The second channel counts down while the first counts up, so mixing up the channels
            // would be noticed.
            wordPairs.set<uint16_t>(v, 0, 1, static_cast<uint16_t>(65535 - v));
        }
        ASSERT_EQ(lbCopyTile2Tile(wordPairs.tile(), nullptr, 0, 0, viaWords.tile()), 0);
        ASSERT_EQ(lbCopyTile2Tile(viaWords.tile(), nullptr, 0, 0, backWords.tile()), 0);
        // The mirrored target orders its memory differently from the source, so the values are
        // compared through the accessor and not byte by byte.
        for (int v = 0; v < 65536; ++v) {
            ASSERT_EQ(backWords.get<uint16_t>(v, 0, 0), v);
            ASSERT_EQ(backWords.get<uint16_t>(v, 0, 1), 65535 - v);
        }
    }
}

// The grey value of one RGB (or other) pixel copied into a mirrored grey target.
template <class S, class T>
T greyOne(lbSampleType sourceType, lbChannelDetails details, lbSampleType targetType, S r, S g, S b,
          S a = S{}) {
    TestTile source({0, 0, 1, 1}, sourceType, details, kPacked);
    TestTile target({0, 0, 1, 1}, targetType, 0x10001, kMirrored, 0);
    const S values[] = {r, g, b, a};
    // Only as many values are stored as the source has channels; with a one-channel source g, b
    // and a are dropped, and r alone determines the grey.
    for (int k = 0; k < static_cast<int>(details >> 16); ++k) {
        source.set<S>(0, 0, k, values[k]);
    }
    EXPECT_EQ(lbCopyTile2Tile(source.tile(), nullptr, 0, 0, target.tile()), 0);
    return target.get<T>(0, 0, 0);
}

TEST(CopyGrey, IntegerMeans) {
    EXPECT_EQ((greyOne<uint8_t, uint8_t>(8, 0x30001, 8, 10, 20, 31)), 20);
    // The mean is scaled before the division: 256 * 61 / 3 = 5205. Scaling the already truncated
    // mean 20 would give 5120.
    EXPECT_EQ((greyOne<uint8_t, uint16_t>(8, 0x30001, 16, 10, 20, 31)), 5205);
    EXPECT_EQ((greyOne<uint8_t, uint16_t>(8, 0x30001, 16, 255, 255, 255)), 65280);
    EXPECT_EQ((greyOne<uint8_t, uint16_t>(8, 0x30001, 16, 1, 0, 0)), 85);
    EXPECT_EQ((greyOne<uint16_t, uint8_t>(16, 0x10001, 8, 65535, 0, 0)), 255);
    EXPECT_EQ((greyOne<uint16_t, uint8_t>(16, 0x10001, 8, 255, 0, 0)), 0);
    // Grey from integers is not normalised for floating targets, unlike the copies with more
    // channels, so 255 stays 255.0.
    EXPECT_EQ((greyOne<uint8_t, float>(8, 0x10001, 0x20020, 255, 0, 0)), 255.0f);
    EXPECT_EQ((greyOne<uint16_t, int8_t>(16, 0x30001, 0x10008, 300, 300, 300)), 44);
    // Three times 2147483647 no longer fits in 32 bits, so a 32-bit sum would give a wrong mean
    // here and in the next case.
    EXPECT_EQ((greyOne<uint32_t, uint32_t>(32, 0x10000, 32, 2147483647u, 0, 0)), 2147483647u);
    EXPECT_EQ((greyOne<uint32_t, uint32_t>(32, 0x30001, 32, 4294967295u, 4294967295u, 3)),
              2863311531u);
    // Either colour order gives the same grey; alpha takes no part.
    EXPECT_EQ((greyOne<uint8_t, uint8_t>(8, 0x30002, 8, 31, 20, 10)), 20);
    // (30 + 60 + 90) / 3 = 60; with alpha included the mean would be 108.
    EXPECT_EQ((greyOne<uint8_t, uint8_t>(8, 0x40001, 8, 30, 60, 90, 255)), 60);
    // A two-channel source uses its first channel for all three colours, so the 200 has no effect.
    EXPECT_EQ((greyOne<uint8_t, uint8_t>(8, 0x20000, 8, 30, 200, 0)), 30);
}

TEST(CopyGrey, FloatingMeansAreScaledRoundedAndSaturated) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        double mean;
        int u8, u16;
    };
    // Half a step is added before truncation, so 0.5 gives 0.5 * 255 + 0.5 = 128, where the other
    // copies give 127. The 200.7 shows that floats are taken as 0 ... 1 even when they look like
    // byte values.
    const Case cases[] = {{0.5, 128, 32768},   {1.0, 255, 65535}, {1.002, 255, 65535},
                          {2.0, 255, 65535},   {-1.0, 0, 0},      {1e30, 255, 65535},
                          {200.7, 255, 65535}, {0.0, 0, 0}};
    for (const Case& c : cases) {
        const float f = static_cast<float>(c.mean);
        EXPECT_EQ((greyOne<float, uint8_t>(0x20020, 0x10001, 8, f, f, f)), c.u8) << c.mean;
        EXPECT_EQ((greyOne<float, uint16_t>(0x20020, 0x10001, 16, f, f, f)), c.u16) << c.mean;
        // The source stores one channel here, so the two zeros are not used and the expected grey
        // is that of the mean itself.
        EXPECT_EQ((greyOne<double, uint8_t>(0x20040, 0x10001, 8, c.mean, 0, 0)), c.u8) << c.mean;
        const double d = c.mean;
        EXPECT_EQ((greyOne<double, uint8_t>(0x20040, 0x30001, 8, d, d, d)), c.u8) << c.mean;
        EXPECT_EQ((greyOne<double, uint16_t>(0x20040, 0x30001, 16, d, d, d)), c.u16) << c.mean;
    }
    // One NaN channel makes the whole mean NaN, which saturates to 0.
    EXPECT_EQ((greyOne<float, uint8_t>(0x20020, 0x30001, 8, nan, 0, 0)), 0);
    // The mean 0.6 gives 153.5 before truncation, far enough from a whole number that float
    // rounding cannot change the result.
    EXPECT_EQ((greyOne<float, uint8_t>(0x20020, 0x30001, 8, 0.3f, 0.6f, 0.9f)), 153);
}

TEST(CopyGrey, FloatingMeansTruncateIntoOtherTargets) {
    // Rounding applies only to the 8- and 16-bit unsigned targets; here -7.5 is truncated toward
    // zero.
    EXPECT_EQ((greyOne<double, int32_t>(0x20040, 0x10001, 0x10020, -7.5, -7.5, -7.5)), -7);
    EXPECT_EQ((greyOne<float, double>(0x20020, 0x30002, 0x20040, 0.5f, 1.0f, 1.5f)), 1.0);
    EXPECT_EQ((greyOne<double, int8_t>(0x20040, 0x10001, 0x10008, 300.7, 300.7, 300.7)), 44);
    EXPECT_EQ((greyOne<double, uint64_t>(0x20040, 0x10001, 64, -1.0, -1.0, -1.0)), UINT64_MAX);
}

TEST(CopyInPlace, RedAndBlueExchangeExactlyOverTheSameMemory) {
    for (const Layout* layout : {&kPacked, &kPlanar}) {
        TestTile tile({0, 0, 5, 3}, 8, 0x30001, *layout);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                for (int k = 0; k < 3; ++k) {
                    // The largest value is 32 + 16 + 2 = 50, which fits a byte, and the samples
                    // within a row all differ, so a misplaced one is detected.
                    tile.set<uint8_t>(x, y, k, static_cast<uint8_t>(16 * y + 4 * x + k));
                }
            }
        }
        // A second record over the same memory that names the colours in the opposite order;
        // copying into it exchanges channels 0 and 2 of each pixel. That works only if a pixel's
        // samples are read before its first one is overwritten.
        lbTile bgr = *tile.tile();
        bgr.channelDetails = 0x30002;
        ASSERT_EQ(lbCopyTile2Tile(tile.tile(), nullptr, 0, 0, &bgr), 0);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                // Read through the original record, whose channel order has not changed, so
                // channel 0 now holds what channel 2 held.
                EXPECT_EQ(tile.get<uint8_t>(x, y, 0), 16 * y + 4 * x + 2) << layout->name;
                EXPECT_EQ(tile.get<uint8_t>(x, y, 1), 16 * y + 4 * x + 1) << layout->name;
                EXPECT_EQ(tile.get<uint8_t>(x, y, 2), 16 * y + 4 * x) << layout->name;
            }
        }
    }
}

TEST(CreateTileCopy, ConvertsTheOverlappingPart) {
    TestTile source({0, 0, 6, 4}, 8, 0x30001, kPacked);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            source.set<uint8_t>(x, y, 0, static_cast<uint8_t>(10 * x));
            source.set<uint8_t>(x, y, 1, static_cast<uint8_t>(20 * y));
            source.set<uint8_t>(x, y, 2, 30);
        }
    }
    // Rows -2 ... 1 and columns 3 ... 12 are asked for; the source holds rows 0 ... 1 and columns
    // 3 ... 5 of them, which gives the 3 x 2 rectangle at (3, 0) checked below.
    const lbRect region{3, -2, 10, 4};
    lbTile* copy = nullptr;
    ASSERT_EQ(lbCreateTileCopy(source.tile(), &region, 0x20020, 0x10001, 2, &copy), 0);
    EXPECT_EQ(copy->rect.x, 3);
    EXPECT_EQ(copy->rect.y, 0);
    EXPECT_EQ(copy->rect.width, 3);
    EXPECT_EQ(copy->rect.height, 2);
    EXPECT_EQ(copy->flags, 11);
    for (int y = 0; y < 2; ++y) {
        for (int x = 3; x < 6; ++x) {
            float grey;
            // Copying the bytes reads the float without aliasing the tile's byte memory as another
            // type.
            std::memcpy(&grey, lbGetPixelAddress(copy, x, y), sizeof grey);
            // The division is done in integers before the cast: pixel (5, 0) gives 80 / 3 = 26,
            // not 26.67, and the mean is not scaled to 0 ... 1.
            EXPECT_EQ(grey, static_cast<float>((10 * x + 20 * y + 30) / 3)) << x << "," << y;
        }
    }
    lbDestroyTile(copy);
}

TEST(CreateTileCopy, FailuresLeaveNoTileBehind) {
    TestTile source({0, 0, 4, 4}, 0x10010, 0x30001, kPacked);
    // The output pointer starts at a known tile, so the last line can prove that none of the
    // failing calls has changed it.
    lbTile sentinel{};
    lbTile* copy = &sentinel;
    EXPECT_EQ(lbCreateTileCopy(source.tile(), nullptr, 8, 0x10001, 1, &copy), 3);
    // The source keeps its unsupported sample type in this and the next two calls, so their codes
    // 50, 35 and 513 show that these checks come before the conversion that would give 3.
    EXPECT_EQ(lbCreateTileCopy(source.tile(), nullptr, 8, 0, 1, &copy), 50);
    EXPECT_EQ(lbCreateTileCopy(source.tile(), nullptr, 8, 0x30001, 7, &copy), 35);
    const lbRect outside{10, 10, 2, 2};
    EXPECT_EQ(lbCreateTileCopy(source.tile(), &outside, 8, 0x30001, 1, &copy), 513);

    const lbTileAllocator failing{[](uint64_t, void*) -> void* { return nullptr; }, std::free};
    lbSetTileAllocator(&failing, nullptr);
    // This source can be converted to the requested format, so the failing allocator is what
    // produces the 4.
    TestTile bytes({0, 0, 4, 4}, 8, 0x30001, kPacked);
    EXPECT_EQ(lbCreateTileCopy(bytes.tile(), nullptr, 8, 0x30001, 1, &copy), 4);
    // The allocator setting outlives the test, so a working one has to be put back for the tests
    // that follow. The call above uses EXPECT, which lets execution reach this even when the check
    // fails.
    const lbTileAllocator heap{[](uint64_t size, void*) { return std::malloc(size); }, std::free};
    lbSetTileAllocator(&heap, nullptr);
    EXPECT_EQ(copy, &sentinel);
}

}  // namespace
