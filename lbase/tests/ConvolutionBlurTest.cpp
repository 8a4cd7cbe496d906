/*
 * Checks the Gaussian blur from its kernel tables up to whole images. The first test pins weights,
 * sums and border widths, and the later ones blur tiles or sets and compare the samples with fixed
 * values, with a reference Gaussian or with a second blur. Reference planes hold doubles, so a
 * sample written to an integer tile loses its fraction, and expectations must drop it too. The
 * blurs that should succeed are asserted before their samples are read, and tiles are destroyed by
 * the test that made them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "lbase/blur/lbGaussianBlur.h"
#include "lbase/tests/BlurReference.h"

namespace {

// A failed creation is recorded but does not end the test, and the caller then gets whatever the
// tile pointer holds, null unless it was set. The caller owns the result and must destroy it.
lbTile* makeTile(lbRect rect, lbSampleType type, lbChannelDetails layout) {
    lbTile* tile = nullptr;
    EXPECT_EQ(lbCreateTile(&rect, type, layout, LB_BITMAP_INTERLEAVED, &tile, 32), LB_ERROR_NONE);
    return tile;
}

TEST(LbConvolutionBlur, KernelsAndBorders) {
    struct Case {
        double sigma;
        std::vector<int64_t> weights;
        int64_t sum;
    };
    // Weights are the Gaussian scaled to 255 at the centre and cut to whole numbers: at sigma 1
    // the first neighbour is 255 * exp(-0.5) = 154.7, stored as 154. One side is stored, so the
    // sum counts the neighbours twice: 255 + 2 * (154 + 34 + 2) = 635. At sigma 0.3 the first
    // neighbour is 0.99, which cuts to 0, so the centre stands alone and n is 0.
    for (const Case& c : {Case{0.5, {255, 34}, 323}, Case{1, {255, 154, 34, 2}, 635},
                          Case{2, {255, 225, 154, 82, 34, 11, 2}, 1271}, Case{0.3, {255}, 255}}) {
        const lbGaussianKernel k = lbGaussianKernelFor(LB_SAMPLE_UINT8, c.sigma);
        ASSERT_EQ(k.n + 1, int32_t(c.weights.size())) << c.sigma;
        EXPECT_EQ(std::vector<int64_t>(k.integerWeights, k.integerWeights + k.n + 1), c.weights);
        EXPECT_EQ(k.integerSum, c.sum);
    }
    // Float kernels carry normalised weights in place of an integer sum, so the centre plus twice
    // the one-sided weights must come to 1.
    const lbGaussianKernel f = lbGaussianKernelFor(LB_SAMPLE_FLOAT32, 3);
    double total = f.weights[0];
    for (int32_t i = 1; i <= f.n; ++i) {
        total += 2 * f.weights[i];
    }
    EXPECT_NEAR(total, 1.0, 1e-6);
    struct Border {
        double sigma;
        int32_t border;
    };
    // The border is the last distance at which the Gaussian still exceeds 1/256, about 3.33 sigma:
    // 40 gives 133 and 180 gives 599. It stays at 599 for larger sigmas, so even 1e9 cannot demand
    // an enormous border.
    for (const Border& b : {Border{0.3, 0}, Border{0.5, 1}, Border{1, 3}, Border{40, 133},
                            Border{180, 599}, Border{1e9, 599}}) {
        int32_t border = -1;
        EXPECT_EQ(lbGaussianBlurGetRequiredBorder(&border, b.sigma), LB_ERROR_NONE);
        EXPECT_EQ(border, b.border) << b.sigma;
    }
    int32_t border = -1;
    for (double sigma : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(lbGaussianBlurGetRequiredBorder(&border, sigma), LB_ERROR_INVALID_ARGUMENT);
    }
    // A refused sigma must leave the output variable as the caller set it.
    EXPECT_EQ(border, -1);
}

TEST(LbConvolutionBlur, ArgumentChecks) {
    struct Case {
        lbSampleType sourceType, destinationType;
        lbChannelDetails layout;
        double sigma;
        lbError expected;
    };
    // Sigma is refused at zero even when the tiles match, differing sample types are a mismatch,
    // and 32-bit integers and RGBA are refused although both tiles agree. Two channels of signed
    // 16 bits pass.
    const Case cases[] = {
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 0, LB_ERROR_INVALID_ARGUMENT},
        {LB_SAMPLE_UINT8, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, 1, LB_ERROR_ARGUMENT_MISMATCH},
        {LB_SAMPLE_UINT32, LB_SAMPLE_UINT32, LB_CHANNELS_RGB, 1, LB_ERROR_UNSUPPORTED_FORMAT},
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, 1, LB_ERROR_UNSUPPORTED_CHANNELS},
        {LB_SAMPLE_INT16, LB_SAMPLE_INT16, LB_CHANNELS_2, 1, LB_ERROR_NONE},
    };
    for (const Case& c : cases) {
        lbTile* s = makeTile({0, 0, 8, 8}, c.sourceType, c.layout);
        lbTile* d = makeTile({0, 0, 8, 8}, c.destinationType, c.layout);
        EXPECT_EQ(lbGaussianBlurTile2Tile(s, d, c.sigma), c.expected);
        lbDestroyTile(s);
        lbDestroyTile(d);
    }
}

TEST(LbConvolutionBlur, FlatAreasRoundDownPerPass) {
    struct Case {
        lbSampleType type;
        double value, sigma, expected;
    };
    // The expected values allow for whole-number rounding in the two passes, and the comparison
    // below accepts one code either way. At sigma 60, 65535 * 38000 is about 2.49e9, past the
    // signed 32-bit maximum of 2147483647. The INT16 case does the same on the negative side.
    const Case cases[] = {
        {LB_SAMPLE_UINT8, 255, 0.8, 253},
        {LB_SAMPLE_UINT8, 255, 0.5, 255},
        {LB_SAMPLE_UINT8, 255, 1, 255},
        {LB_SAMPLE_UINT8, 255, 2, 255},
        // Sums beyond 32 bits: W is about 38000 at sigma 60.
        {LB_SAMPLE_UINT16, 65535, 60, 65534},
        {LB_SAMPLE_INT16, -32768, 120, -32767},
    };
    for (const Case& c : cases) {
        // One pixel stands for the whole flat image, so this relies on fillFrom extending the
        // plane's edge over the 24 by 9 tile.
        const Plane flat{1, 1, {c.value}};
        lbTile* s = makeTile({0, 0, 24, 9}, c.type, LB_CHANNELS_GRAY);
        lbTile* d = makeTile({0, 0, 24, 9}, c.type, LB_CHANNELS_GRAY);
        fillFrom(*s, flat, 0, 0, 0);
        ASSERT_EQ(lbGaussianBlurTile2Tile(s, d, c.sigma), LB_ERROR_NONE);
        EXPECT_NEAR(sampleOf(*d, 11, 4, 0), c.expected, 1) << c.sigma;
        // The corner takes part of its support from outside the tile. Rounding may move a sample
        // towards zero but never past the input's magnitude, and comparing absolute values covers
        // the negative case too.
        EXPECT_LE(std::abs(sampleOf(*d, 0, 8, 0)), std::abs(c.value));
        lbDestroyTile(s);
        lbDestroyTile(d);
    }
}

// Against the Gaussian of the edge-extended image: floats within the kernel's truncation at
// 1/256 (largest error 0.006 of the range), 8 bits within 2.5 codes (weights out of 255 and one
// truncation per pass; 2.4 measured).
TEST(LbConvolutionBlur, CloseToTheGaussian) {
    struct Case {
        lbSampleType type;
        double sigma, scale, bound;
    };
    const Case cases[] = {{LB_SAMPLE_FLOAT32, 1.5, 1, 0.006},
                          {LB_SAMPLE_FLOAT64, 4, 1, 0.006},
                          {LB_SAMPLE_UINT8, 2, 255, 2.5}};
    for (const Case& c : cases) {
        const Plane p = randomPlane(45, 31, 21, c.scale);
        int32_t border = 0;
        lbGaussianBlurGetRequiredBorder(&border, c.sigma);
        // The source is larger than the destination by the border on each side, so the blur finds
        // real samples for its full reach and the tile's own edge handling does not enter the
        // comparison.
        lbTile* s =
            makeTile({-border, -border, 45 + 2 * border, 31 + 2 * border}, c.type, LB_CHANNELS_RGB);
        lbTile* d = makeTile({0, 0, 45, 31}, c.type, LB_CHANNELS_RGB);
        for (int k = 0; k < 3; ++k) {
            fillFrom(*s, p, k, 0, 0);
        }
        ASSERT_EQ(lbGaussianBlurTile2Tile(s, d, c.sigma), LB_ERROR_NONE);
        // The 8-bit tile received the plane with fractions cut off, so the reference is blurred
        // from floored values. Otherwise up to one code of input error would count against the
        // bound.
        const Plane expected =
            gaussian(c.type == LB_SAMPLE_UINT8 ? Plane{p.width, p.height,
                                                       [&] {
                                                           std::vector<double> v = p.v;
                                                           for (double& x : v) {
                                                               x = std::floor(x);
                                                           }
                                                           return v;
                                                       }()}
                                               : p,
                     c.sigma);
        double worst = 0;
        for (int32_t y = 0; y < 31; ++y) {
            for (int32_t x = 0; x < 45; ++x) {
                worst = std::max(worst, std::abs(sampleOf(*d, x, y, 2) - expected.at(x, y)));
            }
        }
        EXPECT_LT(worst, c.bound) << c.sigma;
        lbDestroyTile(s);
        lbDestroyTile(d);
    }
}

TEST(LbConvolutionBlur, SetsInPlaceAndPlainCopies) {
    const Plane p = randomPlane(70, 40, 4, 65535);
    const lbRect rect = {0, 0, 70, 40};
    lbTile* s = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    lbTile* d = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    fillFrom(*s, p, 0, 0, 0);
    fillFrom(*s, p, 1, 0, 0);
    fillFrom(*s, p, 2, 0, 0);
    ASSERT_EQ(lbGaussianBlurTile2Tile(s, d, 2.5), LB_ERROR_NONE);
    lbTileSet* set = nullptr;
    // The same image is cut into 16 by 7 planar tiles. At sigma 2.5 the blur reaches 8 rows, more
    // than a tile's height, so a tile needs samples from beyond its direct neighbours.
    ASSERT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, LB_BITMAP_PLANAR, 16, 7,
                              &set, 32),
              LB_ERROR_NONE);
    for (int k = 0; k < 3; ++k) {
        fillSetFrom(*set, p, k, 0, 0);
    }
    // Source and destination are the same set, so a tile blurred early must not feed its new
    // values into a later one. The exact comparison with the single-tile result would show that,
    // as well as any seam.
    ASSERT_EQ(lbGaussianBlurTileSet2TileSet(set, set, 2.5), LB_ERROR_NONE);
    int wrong = 0;
    for (int64_t i = 0; i < lbGetTileCount(*set); ++i) {
        lbTile& t = set->tiles[i];
        for (int32_t y = t.rect.y; y < t.rect.y + t.rect.height; ++y) {
            for (int32_t x = t.rect.x; x < t.rect.x + t.rect.width; ++x) {
                wrong += sampleOf(t, x, y, 1) != sampleOf(*d, x, y, 1);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // Sigma 0.3 has no taps beside the centre: a copy, also in place.
    ASSERT_EQ(lbGaussianBlurTile2Tile(s, s, 0.3), LB_ERROR_NONE);
    // This overwrites the blurred result in d. The value read back must be the original sample,
    // which also shows that the in-place call before it left s unchanged.
    ASSERT_EQ(lbGaussianBlurTile2Tile(s, d, 0.3), LB_ERROR_NONE);
    EXPECT_EQ(sampleOf(*d, 33, 17, 0), uint16_t(p.at(33, 17)));
    lbDestroyTileSet(set);
    lbDestroyTile(s);
    lbDestroyTile(d);
}

}  // namespace
