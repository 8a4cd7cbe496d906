/*
 * Checks the recursive Young-van Vliet approximation of a Gaussian blur. Tiles from heapTile are
 * filled from a Plane, blurred, and read back with sampleOf. Accuracy is judged against the
 * Gaussian from the reference header with measured bounds, while independence from tiling, memory
 * order and channel packing is judged by exact equality with a plain single-tile run. Further
 * tests pin down the border sizes, the filter coefficients, the order of the argument checks and
 * which destination pixels are written. Tiles are freed by hand at the end of a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "lbase/blur/lbGaussianBlurYoungVanVliet.h"
#include "lbase/lbTileView.h"
#include "lbase/tests/BlurReference.h"

namespace {

// The caller owns the result and frees it with lbDestroyTile. A failed creation is recorded
// without stopping the test, since the function returns a value and cannot use ASSERT.
lbTile* heapTile(lbRect rect, lbSampleType type, lbChannelDetails layout,
                 lbBitmapFormat format = LB_BITMAP_INTERLEAVED) {
    lbTile* tile = nullptr;
    EXPECT_EQ(lbCreateTile(&rect, type, layout, format, &tile, 32), LB_ERROR_NONE);
    return tile;
}

// The largest difference between channel k of the destination's rectangle and the reference
// (whose (0, 0) is at the origin).
double maxError(lbTile& tile, const Plane& reference, int k, int32_t ox, int32_t oy) {
    // Tile coordinates are shifted by the origin before the reference is read: with the origin at
    // (-5, 3), tile pixel (-5, 3) is compared with reference (0, 0).
    double worst = 0;
    for (int32_t y = tile.rect.y; y < tile.rect.y + tile.rect.height; ++y) {
        for (int32_t x = tile.rect.x; x < tile.rect.x + tile.rect.width; ++x) {
            worst =
                std::max(worst, std::abs(sampleOf(tile, x, y, k) - reference.at(x - ox, y - oy)));
        }
    }
    return worst;
}

TEST(LbRecursiveBlur, BordersAndCoefficients) {
    struct Case {
        double sigma;
        int32_t border;
    };
    // The expected borders follow five sigma, rounded down, plus one: 2.5 gives 12.5 and so 13,
    // and 40 gives 200 and so 201.
    for (const Case& c : {Case{0.5, 3}, Case{1.0, 6}, Case{2.5, 13}, Case{40, 201}}) {
        int32_t border = 0;
        EXPECT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVliet(&border, c.sigma), LB_ERROR_NONE);
        EXPECT_EQ(border, c.border);
        const lbYoungVanVlietCoefficients k = lbYoungVanVlietCoefficientsFor(c.sigma);
        // Coefficients adding up to 1 mean that a constant signal passes the recursion unchanged.
        // They are single precision, hence the tolerance.
        EXPECT_NEAR(k.B + k.b1 + k.b2 + k.b3, 1.0, 1e-6);
        EXPECT_LT(k.b2, 0);
    }
    // 2.5 takes the square-root formula for q, anything above it the linear one.
    const lbYoungVanVlietCoefficients below = lbYoungVanVlietCoefficientsFor(2.5);
    const lbYoungVanVlietCoefficients above = lbYoungVanVlietCoefficientsFor(2.5000001);
    // The two formulas do not meet at the switch: B jumps from about 0.145 to 0.159 for a tiny
    // change of sigma. The values pin down which side 2.5 itself belongs to.
    EXPECT_NEAR(below.B, 0.14536607f, 1e-7);
    EXPECT_NEAR(above.B, 0.15901130f, 1e-7);
    int32_t border = -1;
    // The refused values are one just under the smallest sigma of 0.5, a NaN, a huge one and a
    // negative one. The border must keep its -1 through them.
    for (double sigma : {0.49, std::numeric_limits<double>::quiet_NaN(), 1e9, -1.0}) {
        EXPECT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVliet(&border, sigma),
                  LB_ERROR_INVALID_ARGUMENT);
    }
    EXPECT_EQ(border, -1);
}

TEST(LbRecursiveBlur, ArgumentChecksInOrder) {
    struct Case {
        lbSampleType sourceType, destinationType;
        lbChannelDetails sourceLayout, destinationLayout;
        lbBitmapFormat format;
        double sigma;
        lbError expected;
    };
    // The first case is wrong in two ways, in its layouts and its sigma, and has to report the
    // mismatch, so the tiles are compared before sigma is looked at. The last case is the smallest
    // sigma accepted.
    const Case cases[] = {
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_CHANNELS_BGR, 1, 0.1,
         LB_ERROR_ARGUMENT_MISMATCH},
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, LB_CHANNELS_RGB, 1, 2,
         LB_ERROR_ARGUMENT_MISMATCH},
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_CHANNELS_RGB, 1, 0.49,
         LB_ERROR_INVALID_ARGUMENT},
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, LB_CHANNELS_RGBA, 1, 2,
         LB_ERROR_UNSUPPORTED_CHANNELS},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, LB_CHANNELS_RGBA, 2, 2,
         LB_ERROR_UNSUPPORTED_CHANNELS},
        {LB_SAMPLE_INT16, LB_SAMPLE_INT16, LB_CHANNELS_RGB, LB_CHANNELS_RGB, 1, 2,
         LB_ERROR_UNSUPPORTED_FORMAT},
        {LB_SAMPLE_UINT8, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_CHANNELS_RGB, 1, 0.5, LB_ERROR_NONE},
    };
    for (const Case& c : cases) {
        // Source and destination share the format, so only type, layout and sigma decide the
        // outcome. Four float channels fail here in format 2, whereas PackedFourChannelsAndOneRow
        // blurs them in the interleaved format.
        lbTile* s = heapTile({0, 0, 9, 9}, c.sourceType, c.sourceLayout, c.format);
        lbTile* d = heapTile({0, 0, 9, 9}, c.destinationType, c.destinationLayout, c.format);
        EXPECT_EQ(lbGaussianBlurTile2TileYoungVanVliet(s, d, c.sigma), c.expected) << c.sigma;
        lbDestroyTile(s);
        lbDestroyTile(d);
    }
}

// Float and double images against the Gaussian; 8- and 16-bit ones within one code of the
// float result plus truncation.
TEST(LbRecursiveBlur, CloseToTheGaussianOfTheEdgeExtendedImage) {
    struct Case {
        lbSampleType type;
        double sigma;
        double scale;
        double bound;
    };
    // The bounds grow with the sample scale: 0.035 of the range is about 8.9 codes in 8 bits, and
    // one more is allowed for truncation.
    const Case cases[] = {
        // The approximation's largest error on these steps of 0.35: 0.062 at sigma 0.8,
        // 0.029 from sigma 2 on; 8 and 16 bits add up to one code of truncation.
        {LB_SAMPLE_FLOAT32, 0.8, 1, 0.07},          {LB_SAMPLE_FLOAT32, 2, 1, 0.035},
        {LB_SAMPLE_FLOAT64, 5, 1, 0.035},           {LB_SAMPLE_FLOAT32, 10, 1, 0.035},
        {LB_SAMPLE_UINT8, 3, 255, 0.035 * 255 + 1}, {LB_SAMPLE_UINT16, 3, 65535, 0.035 * 65535 + 1},
    };
    for (const Case& c : cases) {
        const Plane red = randomPlane(77, 53, 7, c.scale);
        const Plane blue = randomPlane(77, 53, 8, c.scale);
        // The source covers the destination grown by the border, edge-extended.
        int32_t border = 0;
        lbGaussianBlurGetRequiredBorderYoungVanVliet(&border, c.sigma);
        // With a border of 11, for example, the source would start at (-16, -8) and measure 99 by
        // 75. The blur then finds real samples beyond the destination's edges and does not depend
        // on how it extends its input. The source is planar and the destination interleaved, so
        // the result also has to change layout.
        lbTile* s = heapTile({-5 - border, 3 - border, 77 + 2 * border, 53 + 2 * border}, c.type,
                             LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
        lbTile* d = heapTile({-5, 3, 77, 53}, c.type, LB_CHANNELS_RGB);
        fillFrom(*s, red, 0, -5, 3);
        // Blue differs from the other two channels, so a result that ends up in the wrong channel
        // exceeds the bound.
        fillFrom(*s, blue, 2, -5, 3);
        fillFrom(*s, red, 1, -5, 3);
        ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(s, d, c.sigma), LB_ERROR_NONE);
        const Plane expectedRed = gaussian(red, c.sigma);
        const Plane expectedBlue = gaussian(blue, c.sigma);
        EXPECT_LT(maxError(*d, expectedRed, 0, -5, 3), c.bound) << c.sigma << " " << c.type;
        EXPECT_LT(maxError(*d, expectedRed, 1, -5, 3), c.bound);
        EXPECT_LT(maxError(*d, expectedBlue, 2, -5, 3), c.bound);
        lbDestroyTile(s);
        lbDestroyTile(d);
    }
}

TEST(LbRecursiveBlur, FlatAreasTruncateOneCodeLow) {
    const Plane flat{20, 20, std::vector<double>(400, 255.0)};
    lbTile* s = heapTile({0, 0, 20, 20}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    lbTile* d = heapTile({0, 0, 20, 20}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    fillFrom(*s, flat, 0, 0, 0);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(s, d, 3), LB_ERROR_NONE);
    // The filter's gain falls just short of 1, so 255 comes out slightly lower and truncation
    // makes it 254. Rounding in the blur would change this value.
    EXPECT_EQ(sampleOf(*d, 10, 10, 0), 254);
    lbDestroyTile(s);
    lbDestroyTile(d);
}

TEST(LbRecursiveBlur, OnlyTheCoveredPartOfTheDestinationIsWritten) {
    const Plane p = randomPlane(30, 30, 3, 1);
    lbTile* s = heapTile({0, 0, 30, 30}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    lbTile* d = heapTile({20, 20, 30, 30}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    fillFrom(*s, p, 0, 0, 0);
    // A plane of one pixel extends to the whole tile, which makes it a constant fill.
    fillFrom(*d, Plane{1, 1, {-7.0}}, 0, 0, 0);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(s, d, 1.5), LB_ERROR_NONE);
    // The tiles share x and y from 20 to 29. Pixels at 30 on either axis lie outside the source
    // and keep the fill value, while (29, 29) is the last one written.
    EXPECT_EQ(sampleOf(*d, 30, 25, 0), -7.0);
    EXPECT_EQ(sampleOf(*d, 25, 30, 0), -7.0);
    EXPECT_NE(sampleOf(*d, 29, 29, 0), -7.0);
    lbTile* apart = heapTile({100, 100, 5, 5}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    // Without common pixels the call has to fail; which error it returns is left open.
    EXPECT_NE(lbGaussianBlurTile2TileYoungVanVliet(s, apart, 1.5), LB_ERROR_NONE);
    lbDestroyTile(apart);
    lbDestroyTile(s);
    lbDestroyTile(d);
}

// The same pixels as one tile, as sets of 512 and 1024 tiles, into a mirrored destination and
// as a packed four-channel tile give the same result.
TEST(LbRecursiveBlur, ResultDoesNotDependOnTheTiling) {
    const Plane p = randomPlane(97, 41, 11, 255);
    const lbRect rect = {0, 0, 97, 41};
    lbTile* s = heapTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    lbTile* d = heapTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    fillFrom(*s, p, 0, 0, 0);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(s, d, 4), LB_ERROR_NONE);
    struct Tiling {
        int32_t width, height;
        int64_t tiles;
    };
    // Tiles at the right and lower edges are cut short: 97 columns in steps of 4 make 25 tiles and
    // 41 rows in steps of 2 make 21, so 525 in total. The second tiling has 693.
    for (const Tiling& t : {Tiling{4, 2, 25 * 21}, Tiling{3, 2, 33 * 21}, Tiling{97, 41, 1}}) {
        lbTileSet* ss = nullptr;
        lbTileSet* ds = nullptr;
        ASSERT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, LB_BITMAP_INTERLEAVED,
                                  t.width, t.height, &ss, 1),
                  LB_ERROR_NONE);
        // Destination tiles are shaped differently from source tiles, 6 by 4 against 4 by 2 in the
        // first round, so one destination tile draws on several source tiles.
        ASSERT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, LB_BITMAP_INTERLEAVED,
                                  t.height * 3, t.width, &ds, 1),
                  LB_ERROR_NONE);
        EXPECT_EQ(lbGetTileCount(*ss), t.tiles);
        fillSetFrom(*ss, p, 0, 0, 0);
        ASSERT_EQ(lbGaussianBlurTileSet2TileSetYoungVanVliet(ss, ds, 4), LB_ERROR_NONE);
        int wrong = 0;
        for (int64_t i = 0; i < lbGetTileCount(*ds); ++i) {
            lbTile& tile = ds->tiles[i];
            for (int32_t y = tile.rect.y; y < tile.rect.y + tile.rect.height; ++y) {
                for (int32_t x = tile.rect.x; x < tile.rect.x + tile.rect.width; ++x) {
                    // The comparison is exact: tiling may change how samples are fetched but not
                    // the arithmetic. Wrong pixels are counted so that a failure gives one message
                    // and not thousands.
                    wrong += sampleOf(tile, x, y, 0) != sampleOf(*d, x, y, 0);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << t.width << "x" << t.height;
        lbDestroyTileSet(ss);
        lbDestroyTileSet(ds);
    }
    // A destination mirrored left to right receives the same pixels in reversed memory order.
    lbTile* m = heapTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    // This is a view on the memory of m, so only m is destroyed. Pixel x written through the view
    // lands at 96 - x in m.
    lbTile mirroredDestination;
    ASSERT_EQ(lbGetTileMirroredHorizontally(m, &mirroredDestination), LB_ERROR_NONE);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(s, &mirroredDestination, 4), LB_ERROR_NONE);
    int wrong = 0;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 97; ++x) {
            wrong += sampleOf(*m, 96 - x, y, 0) != sampleOf(*d, x, y, 0);
        }
    }
    EXPECT_EQ(wrong, 0);
    lbDestroyTile(m);
    lbDestroyTile(s);
    lbDestroyTile(d);
}

TEST(LbRecursiveBlur, PackedFourChannelsAndOneRow) {
    const Plane p = randomPlane(33, 17, 5, 1);
    lbTile* s = heapTile({0, 0, 33, 17}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA);
    lbTile* d = heapTile({0, 0, 33, 17}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA);
    lbTile* one = heapTile({0, 0, 33, 17}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    lbTile* oneOut = heapTile({0, 0, 33, 17}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    // Only the fourth channel carries a signal. The others must stay exactly 0, and the fourth
    // must match a single-channel run bit for bit, so nothing may leak between channels filtered
    // together.
    for (int k = 0; k < 3; ++k) {
        fillFrom(*s, Plane{1, 1, {0.0}}, k, 0, 0);
    }
    fillFrom(*s, p, 3, 0, 0);
    fillFrom(*one, p, 0, 0, 0);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(s, d, 2), LB_ERROR_NONE);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(one, oneOut, 2), LB_ERROR_NONE);
    EXPECT_EQ(maxError(*d, Plane{1, 1, {0.0}}, 0, 0, 0), 0.0);
    int wrong = 0;
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 33; ++x) {
            wrong += sampleOf(*d, x, y, 3) != sampleOf(*oneOut, x, y, 0);
        }
    }
    EXPECT_EQ(wrong, 0);
    lbDestroyTile(s);
    lbDestroyTile(d);
    lbDestroyTile(one);
    lbDestroyTile(oneOut);

    // One row: the column passes see three copies of the row, as in an image of equal rows
    // (up to the single-precision coefficients summing to 1 only nearly).
    const Plane row = randomPlane(50, 1, 9, 1);
    lbTile* r = heapTile({0, 0, 50, 1}, LB_SAMPLE_FLOAT64, LB_CHANNELS_2);
    lbTile* rOut = heapTile({0, 0, 50, 1}, LB_SAMPLE_FLOAT64, LB_CHANNELS_2);
    lbTile* rows = heapTile({0, 0, 50, 5}, LB_SAMPLE_FLOAT64, LB_CHANNELS_2);
    lbTile* rowsOut = heapTile({0, 0, 50, 5}, LB_SAMPLE_FLOAT64, LB_CHANNELS_2);
    // Filling five rows from a plane of one row repeats that row through edge extension. Both
    // channels get the same data, which is why they are compared for equality below.
    for (int k = 0; k < 2; ++k) {
        fillFrom(*r, row, k, 0, 0);
        fillFrom(*rows, row, k, 0, 0);
    }
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(r, rOut, 3), LB_ERROR_NONE);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(rows, rowsOut, 3), LB_ERROR_NONE);
    for (int32_t x = 0; x < 50; ++x) {
        // Row 2 is the middle one of the five equal rows.
        EXPECT_NEAR(sampleOf(*rOut, x, 0, 1), sampleOf(*rowsOut, x, 2, 1), 1e-6);
        EXPECT_EQ(sampleOf(*rOut, x, 0, 0), sampleOf(*rOut, x, 0, 1));
    }
    lbDestroyTile(rows);
    lbDestroyTile(rowsOut);
    lbDestroyTile(r);
    lbDestroyTile(rOut);
}

}  // namespace
