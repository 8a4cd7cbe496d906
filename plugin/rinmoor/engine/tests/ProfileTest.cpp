// Measured traits, profiles built from them, thresholds at a scale and the
// granularity factor.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "TestTiles.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"

using namespace rinmoor_test;

namespace {

// The amplitude grows with both level and channel: amp 0.01 at level 2, channel 1 gives 0.01 * 3 *
// 2 = 0.06. Fields not set here, such as the smoothness, stay zero.
rinmoor2_FeatureTrait traitOf(int width, int height, float y, float cb, float cr, float amp) {
    rinmoor2_FeatureTrait t{};
    t.width = width;
    t.height = height;
    t.meanY = y;
    t.meanCb = cb;
    t.meanCr = cr;
    for (int k = 0; k < 5; ++k) {
        for (int c = 0; c < 3; ++c) {
            t.band[k][c].amplitude = amp * (k + 1) * (c + 1);
        }
    }
    return t;
}

}  // namespace

// A shorter side of 10 covers no level, 16 covers the first and 100 covers all five. Swapping
// width and height must not matter, hence one wide and one tall case.
TEST(Profile, CoveredLevelsFollowTheShorterSide) {
    auto covered = [](int width, int height) {
        rinmoor2_FeatureTrait t = traitOf(width, height, 0, 0, 0, 0);
        return rinmoor2_getCoveredResolutionCount(&t);
    };
    EXPECT_EQ(covered(20, 10), 0);
    EXPECT_EQ(covered(16, 40), 1);
    EXPECT_EQ(covered(100, 100), 5);
}

TEST(Profile, MeasurementSeesTheNoiseOfTheRectangle) {
    TilePtr tile = makeTile({0, 0, 96, 96});
    std::mt19937 random(5);
    std::normal_distribution<float> noise(0.0f, 0.02f);
    fill(tile.get(), [&](int c, int x, int) {
        // Noise is added only left of column 48; the right half is constant in each channel, so
        // its measured amplitude has to vanish.
        return (c == 0 ? 0.5f : 0.45f) + (x < 48 ? noise(random) : 0.0f);
    });
    rinmoor2_FeatureTrait noisy{}, flat{};
    // Both rectangles keep four columns away from the boundary at 48: the left one ends at column
    // 43 and the right one starts at 52.
    const lbRect left{4, 4, 40, 40}, right{52, 4, 40, 40};
    ASSERT_EQ(rinmoor2_measureFeature(tile.get(), &left, &noisy), 0);
    ASSERT_EQ(rinmoor2_measureFeature(tile.get(), &right, &flat), 0);
    EXPECT_EQ(noisy.width, 40);
    EXPECT_NEAR(flat.meanY, 0.5f, 1e-6f);
    EXPECT_NEAR(flat.meanCb, 0.45f, 1e-6f);
    for (int c = 0; c < 3; ++c) {
        EXPECT_GT(noisy.band[0][c].amplitude, 0.02f);
        EXPECT_LT(flat.band[0][c].amplitude, 1e-6f);
        EXPECT_EQ(noisy.band[0][c].smoothness, 0.0f);
    }
    rinmoor2_FeatureTrait untouched{};
    untouched.width = 99;
    // The rectangle would reach 100 in a tile that ends at 96. The call must fail without writing
    // the trait, which the marker width of 99 proves.
    const lbRect outside{80, 80, 20, 20};
    EXPECT_EQ(rinmoor2_measureFeature(tile.get(), &outside, &untouched), 515);
    EXPECT_EQ(untouched.width, 99);
    TilePtr rgb = makeTile({0, 0, 8, 8}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB);
    // The rectangle does not fit this 8 x 8 tile either, yet the result is 34 and not 515, so the
    // tile's format is checked before the rectangle.
    EXPECT_EQ(rinmoor2_measureFeature(rgb.get(), &left, &untouched), 34);
}

TEST(Profile, OneTraitGivesItsAmplitudesEverywhere) {
    auto traits = std::make_unique<rinmoor2_FeatureTraitSet>();
    traits->count = 1;
    traits->traits[0] = traitOf(100, 100, 0.5f, 0.5f, 0.5f, 0.01f);
    auto profile = std::make_unique<rinmoor2_Profile>();
    ASSERT_EQ(rinmoor2_traitSetToProfile(traits.get(), profile.get()), 0);
    EXPECT_EQ(profile->version[1], 2);
    // A lone trait has no neighbours to blend with, so cells far from its own colour must hold the
    // same 0.06.
    for (int cell : {0, 86, 215}) {
        EXPECT_FLOAT_EQ(profile->band[2][1][cell].amplitude, 0.01f * 3 * 2);
    }
}

TEST(Profile, TwoTraitsInOneCellAverage) {
    auto traits = std::make_unique<rinmoor2_FeatureTraitSet>();
    traits->count = 2;
    traits->traits[0] = traitOf(100, 100, 0.5f, 0.5f, 0.5f, 0.01f);
    // Luminance 0.4 falls into the same colour cell as 0.5, so the two amplitudes average to (0.01
    // + 0.03) / 2 = 0.02.
    traits->traits[1] = traitOf(100, 100, 0.4f, 0.5f, 0.5f, 0.03f);
    auto profile = std::make_unique<rinmoor2_Profile>();
    rinmoor2_traitSetToProfile(traits.get(), profile.get());
    int cell = rinmoor2_colorCell(0.5f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(profile->band[0][0][cell].amplitude, 0.02f);
    // An empty set must overwrite the 0.02 left in the reused profile with zero, not leave it
    // standing.
    traits->count = 0;
    rinmoor2_traitSetToProfile(traits.get(), profile.get());
    EXPECT_EQ(profile->band[0][0][cell].amplitude, 0.0f);
}

TEST(Profile, ThresholdKnotsAndScaleAdaptation) {
    auto profile = std::make_unique<rinmoor2_Profile>();
    for (int k = 0; k < 5; ++k) {
        for (int c = 0; c < 3; ++c) {
            for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
                // Amplitudes depend on the level alone, so differences between channels in the
                // thresholds below come from the knot factors.
                profile->band[k][c][cell].amplitude = 0.01f * (k + 1);
            }
        }
    }
    auto t = std::make_unique<rinmoor2_Thresholds>();
    ASSERT_EQ(rinmoor2_profileToThresholds(profile.get(), t.get(), 1.0f), 0);
    EXPECT_FLOAT_EQ(t->entry[0][0][7].upper, 1.1f * 0.01f);
    // Equal knots leave no sloped segment between them: luminance on this level gets a hard
    // threshold, while the chroma channels keep a range between lower and upper.
    EXPECT_EQ(t->entry[0][0][7].upper, t->entry[0][0][7].lower);
    EXPECT_FLOAT_EQ(t->entry[0][1][7].upper, 1.75f * 0.01f);
    EXPECT_FLOAT_EQ(t->entry[0][1][7].lower, 1.05f * 0.01f);
    EXPECT_FLOAT_EQ(t->entry[1][2][7].upper, 1.6f * 0.02f);
    EXPECT_FLOAT_EQ(t->entry[1][2][7].lower, 0.8f * 0.02f);
    EXPECT_EQ(t->entry[3][1][7].floorKnot, 0.0f);

    auto half = std::make_unique<rinmoor2_Thresholds>();
    ASSERT_EQ(rinmoor2_profileToThresholds(profile.get(), half.get(), 0.5f), 0);
    // Halving the scale shifts the table by one level: level k takes its knots from level k + 1.
    // The last level has no successor and becomes zero.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(half->entry[k][1][9].upper, t->entry[k + 1][1][9].upper);
    }
    EXPECT_EQ(half->entry[4][1][9].upper, 0.0f);
    auto mixed = std::make_unique<rinmoor2_Thresholds>();
    ASSERT_EQ(rinmoor2_profileToThresholds(profile.get(), mixed.get(), 0.75f), 0);
    // This is -log2(0.75), the fractional level shift for a scale of 0.75. Level 0 therefore mixes
    // about 58.5% of its own knot with 41.5% of the next level's.
    float f = 0.4150375f;
    EXPECT_NEAR(mixed->entry[0][0][3].upper,
                (1 - f) * t->entry[0][0][3].upper + f * t->entry[1][0][3].upper, 1e-6f);
    // A shift of less than one level leaves the last level as it was, unlike the full shift at 0.5
    // that empties it.
    EXPECT_EQ(mixed->entry[4][0][3].upper, t->entry[4][0][3].upper);
    // The scale must be above 0 and, as 1.0 was accepted earlier, 1.5 lies beyond the upper end of
    // the range.
    EXPECT_EQ(rinmoor2_profileToThresholds(profile.get(), mixed.get(), 1.5f), 513);
    EXPECT_EQ(rinmoor2_profileToThresholds(profile.get(), mixed.get(), 0.0f), 513);
}

TEST(Profile, GranularityFactor) {
    auto profile = std::make_unique<rinmoor2_Profile>();
    // Starting from -1 shows that a null profile still has its result written, as zero.
    float g = -1.0f;
    rinmoor2_getNoiseGranularityFactor(nullptr, &g);
    EXPECT_EQ(g, 0.0f);
    for (float amplitude : {0.015f, 0.03f, 0.1f}) {
        for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
            profile->band[1][0][cell].amplitude = amplitude;
        }
        rinmoor2_getNoiseGranularityFactor(profile.get(), &g);
        // The factor grows in proportion to the amplitude and is capped at 1: 0.015 / 0.03 = 0.5,
        // while 0.03 and 0.1 both give 1.
        EXPECT_NEAR(g, amplitude >= 0.03f ? 1.0f : 0.5f, 1e-5f);
    }
}

TEST(Profile, NoiseParameter) {
    TilePtr band = makeTile({0, 0, 10, 10}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    for (int i = 0; i < 100; ++i) {
        // The tile is written as 100 consecutive floats with alternating signs. Magnitudes run
        // from 0 to 0.099 and sum to 0.001 * 4950 = 4.95, so a total or maximum that ignored the
        // sign handling would miss the expected values.
        reinterpret_cast<float*>(band->data)[i] = (i % 2 ? 1.0f : -1.0f) * 0.001f * i;
    }
    const lbRect all{0, 0, 10, 10};
    double total, maximum;
    rinmoor2_getTotalAndMax(band.get(), &all, &total, &maximum);
    EXPECT_NEAR(maximum, 0.099, 1e-6);
    EXPECT_NEAR(total, 4.95, 1e-4);
    float out = 0.0f;
    // A share of 1.0 must give the maximum itself and a total of zero must give 0; the share of
    // 0.5 has to land strictly between the two.
    rinmoor2_getNoiseParameter(band.get(), &all, total, maximum, 1.0, &out);
    EXPECT_FLOAT_EQ(out, 0.099f);
    rinmoor2_getNoiseParameter(band.get(), &all, 0.0, maximum, 0.5, &out);
    EXPECT_EQ(out, 0.0f);
    rinmoor2_getNoiseParameter(band.get(), &all, total, maximum, 0.5, &out);
    EXPECT_GT(out, 0.03f);
    EXPECT_LT(out, 0.099f);
}
