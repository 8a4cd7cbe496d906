// Keswick's direct-kernel Gaussian: the shared kernels, the product's truncated integer
// results, sums that do not overflow, the checks, band splits and the Gaussian itself.
#include <gtest/gtest.h>

#include <cmath>

#include "classic/blur/lbGaussianBlur.h"
#include "plugin/keswick/blur/kswGaussianBlur.h"
#include "plugin/keswick/blur/tests/KeswickBlurTestSupport.h"

using kswtest::makeTile;
using kswtest::sampleAt;

namespace {

// The value goes through setSampleAt, so it must fit the sample type; -1000 is fine for signed
// 16-bit tiles but not for unsigned ones.
kswtest::TilePtr uniform(const lbRect& rect, lbSampleType type, lbChannelDetails details,
                         double value) {
    auto t = makeTile(rect, type, details);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            for (int c = 0; c < lbGetChannelCount(details); ++c) {
                kswtest::setSampleAt(t.get(), x, y, c, value);
            }
        }
    }
    return t;
}

}  // namespace

TEST(KeswickDirectBlur, KernelsOfTheSharedLibrary) {
    lbGaussianKernel k;
    lbGaussianKernelInteger(1.0, &k);
    ASSERT_EQ(k.radius, 3);
    // These are 255 * exp(-i * i / 2) with the fraction dropped: 154.67 becomes 154, 34.51 becomes
    // 34 and 2.83 becomes 2. The next one, 0.09, would be 0, which is why the radius ends at 3.
    const int weights[] = {255, 154, 34, 2};
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(k.integerWeight[i], weights[i]);
    }
    // The centre counts once and the other weights twice: 255 + 2 * (154 + 34 + 2) = 635.
    EXPECT_EQ(k.integerSum, 635);
    lbGaussianKernelFloat(1.0, LB_SAMPLE_FLOAT32, &k);
    ASSERT_EQ(k.radius, 3);
    // The float weights are already divided by their sum, so the centre plus twice the other three
    // gives 1.
    const float normalised[] = {0.3990503f, 0.2420362f, 0.05400558f, 0.004433048f};
    for (int i = 0; i <= 3; ++i) {
        EXPECT_NEAR(k.floatWeight[i], normalised[i], 1e-7);
    }
    // At this sigma the first neighbour would weigh 255 * 0.0039 = 0.997, which truncates to 0 and
    // leaves only the centre. The float kernel for the same sigma still has a neighbour on each
    // side.
    lbGaussianKernelInteger(0.3003, &k);
    EXPECT_EQ(k.radius, 0);
    lbGaussianKernelFloat(0.3003, LB_SAMPLE_FLOAT32, &k);
    EXPECT_EQ(k.radius, 1);
    lbGaussianKernelInteger(180.0, &k);
    // Offset 599 still weighs just over 1 and offset 600 about 0.986, so 599 is the last one with
    // a nonzero integer weight.
    EXPECT_EQ(k.radius, 599);
    // The exact value is about 254.996, so rounding instead of truncating would give 255 here.
    EXPECT_EQ(k.integerWeight[1], 254);
}

TEST(KeswickDirectBlur, IntegerResultsAreTruncated) {
    // 347 x (1/347) lies just below 1: each pass takes one from a uniform area.
    const lbRect rect = {0, 0, 9, 7};
    // Sigma 0.541 gives the integer weights 46, 255, 46, whose sum is the 347 named above.
    auto source = uniform(rect, LB_SAMPLE_UINT8, LB_CHANNELS_1, 255);
    auto destination = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_1);
    ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(source.get(), destination.get(), 0.541),
              LB_ERROR_NONE);
    // The horizontal pass turns 255 into 254 and the vertical pass turns that into 253.
    EXPECT_EQ(sampleAt(destination.get(), 4, 3, 0), 253);
    auto one = uniform(rect, LB_SAMPLE_UINT8, LB_CHANNELS_1, 1);
    ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(one.get(), destination.get(), 0.541), LB_ERROR_NONE);
    // A sample of 1 already drops to 0 in the first pass, so a faint uniform area disappears
    // altogether.
    EXPECT_EQ(sampleAt(destination.get(), 0, 0, 0), 0);
    // The shared form rounds the same sums.
    ASSERT_EQ(lbGaussianBlurTile2Tile(source.get(), destination.get(), 0.541), LB_ERROR_NONE);
    EXPECT_EQ(sampleAt(destination.get(), 4, 3, 0), 255);
    // Signed 16-bit results truncate toward zero.
    auto negative = uniform(rect, LB_SAMPLE_INT16, LB_CHANNELS_1, -1000);
    auto signedOut = makeTile(rect, LB_SAMPLE_INT16, LB_CHANNELS_1);
    ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(negative.get(), signedOut.get(), 0.541),
              LB_ERROR_NONE);
    // Truncation toward zero raises negative values: -1000 becomes -999, then -998. Rounding down
    // would keep the result at or below -1000.
    EXPECT_EQ(sampleAt(signedOut.get(), 4, 3, 0), -998);
}

// 32-bit sums of 16-bit samples overflow beyond sigma 51.5.
TEST(KeswickDirectBlur, WideSumsForLargeSigmas) {
    const lbRect rect = {0, 0, 5, 3};
    // The two sigmas pass different limits. At 60 the weights add up to roughly 38000, and 65535
    // times that is about 2.5e9, beyond a signed 32-bit sum. At 150 the product is about 6.2e9,
    // beyond an unsigned one too.
    for (double sigma : {60.0, 150.0}) {
        auto source = uniform(rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, 65535);
        auto destination = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
        ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(source.get(), destination.get(), sigma),
                  LB_ERROR_NONE);
        for (int c = 0; c < 3; ++c) {
            // Each of the two passes may lose one to truncation, so 65533 is the lowest value
            // accepted. A wrapped sum would land far below it.
            EXPECT_GE(sampleAt(destination.get(), 2, 1, c), 65533) << sigma;
        }
    }
}

TEST(KeswickDirectBlur, ChecksAndCopies) {
    const lbRect rect = {0, 0, 6, 4};
    auto source = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    kswtest::fillRandom(source.get(), 2);
    const struct {
        lbSampleType type;
        lbChannelDetails details;
        double sigma;
        lbError expected;
    } cases[] = {
        {LB_SAMPLE_FLOAT32, LB_CHANNELS_1, 0.0, 513},
        {LB_SAMPLE_FLOAT32, LB_CHANNELS_1, -1.0, 513},
        {LB_SAMPLE_FLOAT32, LB_CHANNELS_1, std::nan(""), 513},
        {LB_SAMPLE_FLOAT64, LB_CHANNELS_1, 1.0, 514},
        {LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY, 1.0, 514},
    };
    for (const auto& c : cases) {
        // The destination is filled with 0x3C, so an unchanged first byte shows that the refused
        // call did not begin writing.
        auto destination = makeTile(rect, c.type, c.details, 1, 0x3C);
        EXPECT_EQ(keswick::lbGaussianBlurTile2Tile(source.get(), destination.get(), c.sigma),
                  c.expected);
        EXPECT_EQ(destination->data[0], 0x3C);
    }
    auto four = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_4);
    auto fourOut = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_4, 1, 0x3C);
    EXPECT_EQ(keswick::lbGaussianBlurTile2Tile(four.get(), fourOut.get(), 1.0),
              LB_ERROR_INVALID_CHANNEL_COUNT);
    auto ints = makeTile(rect, LB_SAMPLE_INT32, LB_CHANNELS_1);
    // The same tile serves as source and destination, so type and channel details agree and only
    // the sample type itself can cause the refusal.
    EXPECT_EQ(keswick::lbGaussianBlurTile2Tile(ints.get(), ints.get(), 1.0),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    // Sigma 0.3: radius 0 copies, and pixels outside the source keep their values.
    auto wider = makeTile({-2, 0, 10, 4}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, 1, 0x3C);
    ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(source.get(), wider.get(), 0.3), LB_ERROR_NONE);
    // The first byte belongs to column -2, two columns left of where the source begins.
    EXPECT_EQ(wider->data[0], 0x3C);
    EXPECT_EQ(sampleAt(wider.get(), 3, 2, 0), sampleAt(source.get(), 3, 2, 0));
    // Images of one tile only.
    lbImage a = {}, b = {};
    a.kind = b.kind = LB_IMAGE_TILE;
    // Copying the tile structure shares its sample memory, so `source` and `out` must stay alive
    // while the images are used.
    a.tile = *source;
    auto out = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    b.tile = *out;
    EXPECT_EQ(keswick::lbGaussianBlurImage2Image(&a, &b, 1.0), LB_ERROR_NONE);
    // Only the kind changes; the tile inside is still the one that was accepted a moment ago, so
    // the error comes from the kind alone.
    b.kind = LB_IMAGE_TILE_SET;
    EXPECT_EQ(keswick::lbGaussianBlurImage2Image(&a, &b, 1.0), LB_ERROR_UNSUPPORTED_IMAGE);
}

// Every pixel of a destination depends only on the source: any split into bands gives
// the same bits, and a two-channel tile has both channels blurred.
TEST(KeswickDirectBlur, BandSplitsAgreeToTheBit) {
    // The three bands cover the rectangle once without overlap: rows -3 to 3 at full width, then
    // rows 4 to 27 split into columns 1 to 40 and 41 to 83. Sigma 3.3 reaches across these seams,
    // so a band that took its input from the destination or stopped at its own edge would differ
    // from the whole blur.
    for (lbSampleType type : {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16, LB_SAMPLE_FLOAT32}) {
        for (lbChannelDetails details : {LB_CHANNELS_2, LB_CHANNELS_BGR}) {
            const lbRect rect = {1, -3, 83, 31};
            auto source = makeTile(rect, type, details, LB_BITMAP_PLANAR);
            kswtest::fillRandom(source.get(), 17);
            auto whole = makeTile(rect, type, details);
            ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(source.get(), whole.get(), 3.3),
                      LB_ERROR_NONE);
            auto banded = makeTile(rect, type, details);
            for (const lbRect band :
                 {lbRect{1, -3, 83, 7}, lbRect{1, 4, 40, 24}, lbRect{41, 4, 43, 24}}) {
                lbTile view;
                std::memset(&view, 0, sizeof view);
                // The cutout describes part of `banded` and shares its memory, so blurring into
                // the view fills that part of the full tile.
                ASSERT_EQ(keswick::lbGetTileCutout(banded.get(), &band, &view), LB_ERROR_NONE);
                ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(source.get(), &view, 3.3),
                          LB_ERROR_NONE);
            }
            EXPECT_TRUE(kswtest::sameSamples(whole.get(), banded.get()));
            // Index 1 is the second channel. Equal bands alone would not reveal a channel that was
            // merely copied in both runs.
            EXPECT_NE(sampleAt(whole.get(), 20, 5, 1), sampleAt(source.get(), 20, 5, 1));
        }
    }
}

// Largest deviation from a double-precision Gaussian over a random field, relative to the
// sample range, for sigma 0.5 / 1 / 5 / 30 / 100. Measured: float and double 0.0003 /
// 0.00006 / 0.00008 / 0.00004 / 0.000001; 16-bit 0.0026 / 0.0014 / 0.0002 / 0.00005 /
// 0.00003 (the integer weights of small kernels); 8-bit 0.0084 / 0.0066 / 0.0051 /
// 0.0038 / 0.0041 (each of the two passes truncates).
TEST(KeswickDirectBlur, FollowsTheGaussian) {
    for (lbSampleType type :
         {LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT64, LB_SAMPLE_UINT16, LB_SAMPLE_UINT8}) {
        for (double sigma : {0.5, 1.0, 5.0, 30.0, 100.0}) {
            int border = 0;
            ASSERT_EQ(lbGaussianBlurGetRequiredBorder(&border, sigma), LB_ERROR_NONE);
            // The destination sits in the middle of the source with the required border on all
            // four sides. Where the 6 sigma reach of the reference goes further than that border,
            // the reference repeats edge samples.
            const lbRect out = {border, border, 5, 3};
            auto source = makeTile({0, 0, 5 + 2 * border, 3 + 2 * border}, type, LB_CHANNELS_1);
            kswtest::fillRandom(source.get(), 30);
            auto destination = makeTile(out, type, LB_CHANNELS_1);
            ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(source.get(), destination.get(), sigma),
                      LB_ERROR_NONE);
            const auto expected = kswtest::referenceGaussian(source.get(), out, 0, sigma);
            double worst = 0;
            for (int y = 0; y < out.height; ++y) {
                for (int x = 0; x < out.width; ++x) {
                    worst = std::max(worst,
                                     std::abs(sampleAt(destination.get(), out.x + x, out.y + y, 0) -
                                              expected[y * out.width + x]));
                }
            }
            // The limits are fractions of the sample range: 0.012 is about 3 levels in 8 bits and
            // 0.004 about 262 levels in 16 bits. Each leaves a margin over the largest measured
            // deviation of its type.
            const double tolerance = type == LB_SAMPLE_UINT8    ? 0.012
                                     : type == LB_SAMPLE_UINT16 ? 0.004
                                                                : 0.0005;
            EXPECT_LT(worst / kswtest::rangeOf(type), tolerance)
                << std::hex << type << " " << sigma;
        }
    }
}
