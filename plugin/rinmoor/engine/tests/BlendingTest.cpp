// Blending masks of the three removal methods and the blend through them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "TestTiles.h"
#include "plugin/rinmoor/engine/rinmoor2_blending.h"

using namespace rinmoor_test;

namespace {

// Covers how the masks are made from global amounts, colour ranges and control points, and how the
// blend uses them. A test builds the settings, creates a mask over the image's rectangle,
// initialises it with the method under test and then reads the mask or blends through it. A mask
// value of 0 keeps the unfiltered pixel and 1 takes the denoised one, channel by channel. Refused
// settings must leave the mask as it was.
rinmoor2_UIParams globalParams(float luminance, float chroma) {
    rinmoor2_UIParams p{};
    p.mode = RINMOOR2_MODE_GLOBAL;
    p.count = 1;
    p.entries[0].luminanceAmount = luminance;
    p.entries[0].chromaAmount = chroma;
    return p;
}

// The returned pointer takes over the mask, so the tests need not destroy it.
TilePtr maskOver(lbRect rect) {
    lbTile* mask = nullptr;
    EXPECT_EQ(rinmoor2_createBlendingMask(&rect, &mask), 0);
    return TilePtr(mask);
}

// Two images whose channels and positions all have different slopes, so that a mixed-up channel,
// row or image shows in the values. The rectangle starts at (1, 2) to bring out errors in the
// origin.
struct Pair {
    TilePtr unfiltered = makeTile({1, 2, 9, 7});
    TilePtr denoised = makeTile({1, 2, 9, 7});
    Pair() {
        fill(unfiltered.get(),
             [](int c, int x, int y) { return 0.1f + 0.05f * c + 0.03f * x + 0.01f * y; });
        fill(denoised.get(),
             [](int c, int x, int y) { return 0.4f + 0.02f * c - 0.01f * x + 0.02f * y; });
    }
};

}  // namespace

TEST(Blending, GlobalAmountsZeroAndOneAreExact) {
    Pair pair;
    TilePtr mask = maskOver(pair.unfiltered->rect);
    TilePtr out = makeTile(pair.unfiltered->rect);
    // Equality is tested without tolerance: at the end points the blend must return an input bit
    // for bit, not a value rounded on the way.
    for (float amount : {0.0f, 1.0f}) {
        rinmoor2_UIParams p = globalParams(amount, amount);
        ASSERT_EQ(rinmoor2_initializeBlendingMaskGlobal(&p, mask.get()), 0);
        ASSERT_EQ(rinmoor2_performBlending(pair.unfiltered.get(), pair.denoised.get(), mask.get(),
                                           out.get()),
                  0);
        const lbTile* expected = amount == 0.0f ? pair.unfiltered.get() : pair.denoised.get();
        // The rectangle {1, 2, 9, 7} spans x from 1 to 9 and y from 2 to 8.
        for (int y = 2; y < 9; ++y) {
            for (int x = 1; x < 10; ++x) {
                for (int c = 0; c < 3; ++c) {
                    ASSERT_EQ(at(out.get(), c, x, y), at(expected, c, x, y));
                }
            }
        }
    }
}

TEST(Blending, GlobalHalfPassesTheCurvesTwiceAndBlendsInPlace) {
    Pair pair;
    TilePtr mask = maskOver(pair.unfiltered->rect);
    rinmoor2_UIParams p = globalParams(0.5f, 0.5f);
    ASSERT_EQ(rinmoor2_initializeBlendingMaskGlobal(&p, mask.get()), 0);
    // The inputs are read first because the denoised tile is also the output and is overwritten by
    // the blend.
    const float u0 = at(pair.unfiltered.get(), 0, 3, 4), d0 = at(pair.denoised.get(), 0, 3, 4);
    const float u1 = at(pair.unfiltered.get(), 1, 3, 4), d1 = at(pair.denoised.get(), 1, 3, 4);
    ASSERT_EQ(rinmoor2_performBlending(pair.unfiltered.get(), pair.denoised.get(), mask.get(),
                                       pair.denoised.get()),
              0);
    // An amount of 0.5 ends as a weight of 0.68 for luminance and 0.955 for chroma. At (3, 4) the
    // luminances are 0.23 and 0.45, so the result is 0.0736 + 0.306 = 0.3796.
    EXPECT_NEAR(at(pair.denoised.get(), 0, 3, 4), u0 * 0.32f + d0 * 0.68f, 1e-6f);
    EXPECT_NEAR(at(pair.denoised.get(), 1, 3, 4), u1 * 0.045f + d1 * 0.955f, 1e-6f);
}

TEST(Blending, InvalidSettingsAreRefusedBeforeWriting) {
    TilePtr mask = maskOver({0, 0, 2, 2});
    // A recognisable value in the mask lets the last line of the test detect a write that came
    // before the refusal.
    fill(mask.get(), [](int, int, int) { return 0.25f; });
    TilePtr colors = makeTile({0, 0, 2, 2});
    rinmoor2_UIParams p = globalParams(0.5f, 0.5f);
    // The global method accepts exactly one entry in these settings; the helper's count of 1
    // passes elsewhere.
    p.count = 2;
    EXPECT_EQ(rinmoor2_initializeBlendingMaskGlobal(&p, mask.get()), 513);
    // NaN belongs in the list because it fails both comparisons of a plain "below 0 or above 1"
    // test and would slip through it.
    for (float bad : {-0.1f, 1.1f, NAN}) {
        rinmoor2_UIParams q = globalParams(0.5f, bad);
        EXPECT_EQ(rinmoor2_initializeBlendingMaskGlobal(&q, mask.get()), 513);
    }
    p = globalParams(0.5f, 0.5f);
    p.mode = RINMOOR2_MODE_COLOR_RANGES;
    p.count = 0;
    EXPECT_EQ(rinmoor2_initializeBlendingMaskMatrix(colors.get(), &p, mask.get()), 513);
    p.mode = RINMOOR2_MODE_CONTROL_POINTS;
    p.count = -1;
    EXPECT_EQ(
        rinmoor2_initializeBlendingMaskVelm(colors.get(), 2, 2, &p, mask.get(), 1, 0.5f, 0.5f),
        513);
    TilePtr bytes = makeTile({0, 0, 2, 2}, LB_SAMPLE_UINT8);
    // A valid count makes the byte tile the only reason left for an error, which is 33 for the
    // sample type and not 513 for the settings.
    p.count = 1;
    EXPECT_EQ(rinmoor2_initializeBlendingMaskVelm(bytes.get(), 2, 2, &p, mask.get(), 1, 0.5f, 0.5f),
              33);
    EXPECT_EQ(rinmoor2_performBlending(bytes.get(), colors.get(), mask.get(), colors.get()), 33);
    EXPECT_EQ(at(mask.get(), 0, 1, 1), 0.25f);
}

TEST(Blending, ColourRangesWeighByColourDistance) {
    TilePtr colors = makeTile({0, 0, 2, 1});
    // The left pixel is (0.3, 0.4, 0.5), exactly the colour of the entry below, and the right one
    // is far from it.
    fill(colors.get(),
         [](int c, int x, int) { return x == 0 ? 0.3f + 0.1f * c : (c == 0 ? 0.95f : 0.05f); });
    rinmoor2_UIParams p{};
    p.mode = RINMOOR2_MODE_COLOR_RANGES;
    p.count = 1;
    p.entries[0] = {0, 0, 0, 1.0f, 1.0f, 0.3f, 0.4f, 0.5f};
    TilePtr mask = maskOver(colors->rect);
    ASSERT_EQ(rinmoor2_initializeBlendingMaskMatrix(colors.get(), &p, mask.get()), 0);
    // The mask is a weighted mean of the entry's amount 1 and a fixed share of 2275 / 4550 = 0.5.
    // At colour distance zero the entry weighs 870600, which gives 872875 / 875150, about 0.9974.
    EXPECT_NEAR(at(mask.get(), 0, 0, 0), (2275.0f + 870600.0f) / (4550.0f + 870600.0f), 1e-6f);
    EXPECT_NEAR(at(mask.get(), 2, 0, 0), (2275.0f + 870600.0f) / (4550.0f + 870600.0f), 1e-6f);
    // Far from the entry's colour its weight fades to almost nothing and the fixed share of 0.5
    // remains.
    EXPECT_NEAR(at(mask.get(), 0, 1, 0), 0.5f, 1e-3f);
}

TEST(Blending, ControlPointsFallBackToThePriorAndRadiusOneIsEverywhere) {
    TilePtr colors = makeTile({0, 0, 40, 30});
    fill(colors.get(), [](int, int, int) { return 0.5f; });
    TilePtr mask = maskOver(colors->rect);
    rinmoor2_UIParams p{};
    p.mode = RINMOOR2_MODE_CONTROL_POINTS;
    // Without control points the mask is the prior alone: the last two arguments, 0.2 for
    // luminance and 0.7 for chroma.
    ASSERT_EQ(
        rinmoor2_initializeBlendingMaskVelm(colors.get(), 40, 30, &p, mask.get(), 1.0f, 0.2f, 0.7f),
        0);
    EXPECT_FLOAT_EQ(at(mask.get(), 0, 5, 5), 0.2f);
    EXPECT_FLOAT_EQ(at(mask.get(), 1, 5, 5), 0.7f);
    p.count = 1;
    p.entries[0] = {0, 0, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f};
    ASSERT_EQ(
        rinmoor2_initializeBlendingMaskVelm(colors.get(), 40, 30, &p, mask.get(), 1.0f, 0.0f, 0.0f),
        0);
    // With radius 1 the position has no influence, so opposite corners of an evenly coloured image
    // must be exactly equal.
    EXPECT_EQ(at(mask.get(), 0, 0, 0), at(mask.get(), 0, 39, 29));
    EXPECT_GT(at(mask.get(), 0, 39, 29), 0.99f);
    // With radius 0 the distance from the point at (0, 0) counts, and the far corner falls behind
    // the near one.
    p.entries[0].radius = 0.0f;
    ASSERT_EQ(
        rinmoor2_initializeBlendingMaskVelm(colors.get(), 40, 30, &p, mask.get(), 1.0f, 0.0f, 0.0f),
        0);
    EXPECT_GT(at(mask.get(), 0, 0, 0), at(mask.get(), 0, 39, 29));
}

TEST(Blending, FarAndUndefinedDistancesTakeTheLastTableEntry) {
    // These values show a step of 32768 per entry starting at index 1, so 32767 still gives 1 and
    // 32768 gives 2. Anything past the table is held at the last entry.
    EXPECT_EQ(rinmoor2_distanceIndex(0.0), 1);
    EXPECT_EQ(rinmoor2_distanceIndex(32767.0), 1);
    EXPECT_EQ(rinmoor2_distanceIndex(32768.0), 2);
    EXPECT_EQ(rinmoor2_distanceIndex(1e12), RINMOOR2_TABLE_SIZE - 1);
    EXPECT_EQ(rinmoor2_distanceIndex(5e9), RINMOOR2_TABLE_SIZE - 1);  // would wrap in 32 bits
    // NaN has no place in an ordering and cannot be converted to an integer in a defined way, so
    // it must be caught before the conversion.
    EXPECT_EQ(rinmoor2_distanceIndex(NAN), RINMOOR2_TABLE_SIZE - 1);
    EXPECT_EQ(rinmoor2_distanceIndex(INFINITY), RINMOOR2_TABLE_SIZE - 1);

    // A tiny radius on a long image: the spatial distance runs far past the table.
    TilePtr colors = makeTile({0, 0, 300, 2});
    // One NaN sample in the middle of the row makes the colour distance undefined at that pixel
    // only.
    fill(colors.get(), [](int c, int x, int) { return x == 150 && c == 0 ? NAN : 0.5f; });
    TilePtr mask = maskOver(colors->rect);
    rinmoor2_UIParams p{};
    p.mode = RINMOOR2_MODE_CONTROL_POINTS;
    p.count = 1;
    // Radius 0 at (0, 0) puts the right end far away in space, and the entry's colour (0, 1, 0)
    // also differs from the grey image.
    p.entries[0] = {0, 0, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    ASSERT_EQ(
        rinmoor2_initializeBlendingMaskVelm(colors.get(), 300, 2, &p, mask.get(), 1.0f, 0.0f, 0.0f),
        0);
    // The prior is 0, so a mask near 0 shows that the point with amount 1 has lost its influence,
    // both at the far end and at the NaN pixel. A NaN in the mask would fail the comparison as
    // well.
    EXPECT_LT(at(mask.get(), 0, 299, 1), 1e-6f);
    EXPECT_LT(at(mask.get(), 0, 150, 0), 1e-6f);
}
