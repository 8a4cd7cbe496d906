/*
 * Tests the in-place box blur through its public calls: the border it asks for, the input it
 * refuses, its results and its cancellation. The tests follow one path: create an image set,
 * create an integral image set from it as working memory, blur a rectangle, and read samples back.
 * Results are compared with a direct triple box mean and, more loosely, with the reference
 * Gaussian. Each test creates and destroys its own sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "lbase/blur/lbGaussianBlurBoxFilter.h"
#include "lbase/tests/BlurReference.h"

namespace {

// The caller owns the returned set and has to destroy it. The tile argument is used for both width
// and height.
lbTileSet* floatSet(lbRect rect, int32_t tile, lbChannelDetails layout = LB_CHANNELS_1) {
    lbTileSet* set = nullptr;
    EXPECT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_FLOAT32, layout, LB_BITMAP_INTERLEAVED, tile, tile,
                              &set, 32),
              LB_ERROR_NONE);
    return set;
}

// Coordinates are those of the image; the tile that holds the point is looked up first, so tests
// need not know the tile layout.
double setSample(lbTileSet& set, int32_t x, int32_t y, int k) {
    int32_t index = 0;
    lbGetTileIndexAt(&set, x, y, &index);
    return sampleOf(set.tiles[index], x, y, k);
}

// Three box means of half-width r, each clipped to the image, in double.
Plane threeBoxes(const Plane& p, int32_t r) {
    Plane cur = p;
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass writes to a copy and reads only the finished pass before it; working in place
        // would mix blurred and unblurred samples.
        Plane next = cur;
        for (int32_t y = 0; y < p.height; ++y) {
            for (int32_t x = 0; x < p.width; ++x) {
                double sum = 0;
                int count = 0;
                for (int32_t j = std::max(0, y - r); j <= std::min(p.height - 1, y + r); ++j) {
                    for (int32_t i = std::max(0, x - r); i <= std::min(p.width - 1, x + r); ++i) {
                        sum += cur.v[size_t(j) * size_t(p.width) + size_t(i)];
                        ++count;
                    }
                }
                // Divides by the pixels really inside the image: with r = 2 a corner averages 3 x
                // 3 pixels, an inner pixel 5 x 5.
                next.v[size_t(y) * size_t(p.width) + size_t(x)] = sum / count;
            }
        }
        cur = next;
    }
    return cur;
}

TEST(LbBoxBlur, BordersFromSigma) {
    struct Case {
        double sigma;
        int32_t border;
    };
    // The border covers three passes, so it is three times the half-width of one box: 114 for
    // sigma 40 means 38 per pass. Small sigmas still get 3, a half-width of 1.
    for (const Case& c :
         {Case{0.1, 3}, Case{0.5, 3}, Case{1, 6}, Case{40, 114}, Case{41, 117}, Case{100, 285}}) {
        int32_t border = 0;
        EXPECT_EQ(lbGaussianBlurGetRequiredBorderBoxFilter(&border, c.sigma), LB_ERROR_NONE);
        EXPECT_EQ(border, c.border) << c.sigma;
    }
    // Starting from -1 shows that a refused sigma leaves the output untouched.
    int32_t border = -1;
    for (double sigma : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), 1e9}) {
        EXPECT_EQ(lbGaussianBlurGetRequiredBorderBoxFilter(&border, sigma),
                  LB_ERROR_INVALID_ARGUMENT);
    }
    EXPECT_EQ(border, -1);
}

// Each call has one thing wrong while the rest stays valid, so the expected code can be tied to
// that cause. Changed fields are put back before the next case.
TEST(LbBoxBlur, RefusesWhatItCannotBlur) {
    lbTileSet* image = floatSet({0, 0, 64, 64}, 32);
    lbTileSet* work = nullptr;
    ASSERT_EQ(lbCreateIntegralImageTileSet(image, 32, 32, &work), LB_ERROR_NONE);
    const lbRect rect = {8, 8, 16, 16};
    EXPECT_EQ(lbGaussianBlurTileSetBoxFilter(nullptr, image, work, nullptr, nullptr, 0),
              LB_ERROR_NULL_ARGUMENT);
    EXPECT_EQ(lbGaussianBlurTileSetBoxFilter(&rect, image, work, nullptr, nullptr, 0),
              LB_ERROR_INVALID_ARGUMENT);
    const lbRect outside = {500, 500, 4, 4};
    EXPECT_EQ(lbGaussianBlurTileSetBoxFilter(&outside, image, work, nullptr, nullptr, 2),
              LB_ERROR_EMPTY_REGION);
    // This working set is built for an image 32 wide and so does not match the 64 wide one being
    // blurred.
    lbTileSet* small = nullptr;
    lbTileSet* half = floatSet({0, 0, 32, 64}, 32);
    ASSERT_EQ(lbCreateIntegralImageTileSet(half, 32, 32, &small), LB_ERROR_NONE);
    EXPECT_EQ(lbGaussianBlurTileSetBoxFilter(&rect, image, small, nullptr, nullptr, 2),
              LB_ERROR_ARGUMENT_MISMATCH);
    work->kind = LB_TILESET_UNSPECIFIED;
    EXPECT_EQ(lbGaussianBlurTileSetBoxFilter(&rect, image, work, nullptr, nullptr, 2),
              LB_ERROR_INCONSISTENT_TILESET);
    work->kind = LB_TILESET_REGULAR;
    // Only the declared type changes, the stored samples do not. It stays changed for the creation
    // call below, which must refuse it as well, and is restored before the remaining cases.
    image->sampleType = LB_SAMPLE_UINT16;
    EXPECT_EQ(lbGaussianBlurTileSetBoxFilter(&rect, image, work, nullptr, nullptr, 2),
              LB_ERROR_UNSUPPORTED_FORMAT);
    lbTileSet* out = nullptr;
    EXPECT_EQ(lbCreateIntegralImageTileSet(image, 32, 32, &out), LB_ERROR_UNSUPPORTED_CONVERSION);
    image->sampleType = LB_SAMPLE_FLOAT32;
    lbTileSet* four = floatSet({0, 0, 8, 8}, 8, LB_CHANNELS_RGBA);
    EXPECT_EQ(lbCreateIntegralImageTileSet(four, 8, 8, &out), LB_ERROR_UNSUPPORTED_CHANNELS);
    EXPECT_EQ(lbCreateIntegralImageTileSet(image, 0, 8, &out), LB_ERROR_INVALID_ARGUMENT);
    // The set named out is missing here because every call that could fill it is expected to fail.
    for (lbTileSet* set : {image, work, small, half, four}) {
        lbDestroyTileSet(set);
    }
}

// A rectangle inside a larger image: the passes must not read integral values left over from
// the pass before outside the view they were built over.
TEST(LbBoxBlur, EqualsThreeClippedBoxesForOneAndThreeChannels) {
    const Plane p = randomPlane(90, 70, 31, 1);
    const double sigma = 3;
    int32_t border = 0;
    lbGaussianBlurGetRequiredBorderBoxFilter(&border, sigma);
    // The three passes share the border equally, so a third of it is the half-width the reference
    // needs.
    const int32_t r = border / 3;
    // The reference blurs the whole plane while the filter is given only a rectangle. They can
    // agree only if the filter also takes in the real pixels to the left of and above the
    // rectangle.
    const Plane expected = threeBoxes(p, r);
    for (lbChannelDetails layout : {LB_CHANNELS_1, LB_CHANNELS_RGB}) {
        // With work tiles of 16 against image tiles of 32, the two tile grids differ, so code that
        // assumes equal tiles would show up.
        for (int32_t workTile : {16, 32}) {
            // The image is made anew for each combination because the blur overwrites it.
            lbTileSet* image = floatSet({0, 0, 90, 70}, 32, layout);
            for (int k = 0; k < lbGetChannelCount(layout); ++k) {
                fillSetFrom(*image, p, k, 0, 0);
            }
            lbTileSet* work = nullptr;
            ASSERT_EQ(lbCreateIntegralImageTileSet(image, workTile, workTile, &work),
                      LB_ERROR_NONE);
            // Touching the image's right and bottom edges, away from its left and top ones.
            const lbRect rect = {40, 30, 50, 40};
            ASSERT_EQ(lbGaussianBlurTileSetBoxFilter(&rect, image, work, nullptr, nullptr, sigma),
                      LB_ERROR_NONE);
            double worst = 0;
            for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
                for (int32_t x = rect.x; x < rect.x + rect.width; ++x) {
                    // Looks at the last channel, index 2 for RGB, which a filter handling only the
                    // first channel would leave unblurred.
                    worst = std::max(
                        worst, std::abs(setSample(*image, x, y, lbGetChannelCount(layout) - 1) -
                                        expected.at(x, y)));
                }
            }
            EXPECT_LT(worst, 1e-5) << layout << " " << workTile;
            // A pixel outside the rectangle has to keep its exact value, hence the comparison
            // without tolerance.
            EXPECT_EQ(setSample(*image, 5, 5, 0), float(p.at(5, 5)));
            lbDestroyTileSet(work);
            lbDestroyTileSet(image);
        }
    }
}

TEST(LbBoxBlur, ConstantStaysConstantAndApproximatesTheGaussian) {
    // One sample stands for the whole image, as reads beyond the plane repeat its edge. The value
    // 0.625 is exact in float, so filling the image adds no rounding.
    const Plane flat{1, 1, {0.625}};
    lbTileSet* image = floatSet({0, 0, 50, 40}, 16);
    fillSetFrom(*image, flat, 0, 0, 0);
    lbTileSet* work = nullptr;
    ASSERT_EQ(lbCreateIntegralImageTileSet(image, 16, 16, &work), LB_ERROR_NONE);
    const lbRect all = {0, 0, 50, 40};
    ASSERT_EQ(lbGaussianBlurTileSetBoxFilter(&all, image, work, nullptr, nullptr, 2),
              LB_ERROR_NONE);
    // At the corners the boxes are clipped; dividing by the full box size there would darken them.
    EXPECT_FLOAT_EQ(setSample(*image, 0, 0, 0), 0.625f);
    EXPECT_FLOAT_EQ(setSample(*image, 49, 39, 0), 0.625f);
    EXPECT_FLOAT_EQ(setSample(*image, 25, 20, 0), 0.625f);
    lbDestroyTileSet(image);
    lbDestroyTileSet(work);

    // Against the Gaussian inside a source grown by the border.
    const Plane p = randomPlane(40, 30, 5, 1);
    const double sigma = 6;
    int32_t border = 0;
    lbGaussianBlurGetRequiredBorderBoxFilter(&border, sigma);
    // Grown by the border on every side, so that the clipping at the image's own edges cannot
    // reach the compared rectangle. The added pixels repeat the plane's edges, just as the
    // reference does.
    image = floatSet({-border, -border, 40 + 2 * border, 30 + 2 * border}, 64);
    fillSetFrom(*image, p, 0, 0, 0);
    ASSERT_EQ(lbCreateIntegralImageTileSet(image, 64, 64, &work), LB_ERROR_NONE);
    const lbRect rect = {0, 0, 40, 30};
    ASSERT_EQ(lbGaussianBlurTileSetBoxFilter(&rect, image, work, nullptr, nullptr, sigma),
              LB_ERROR_NONE);
    const Plane expected = gaussian(p, sigma);
    double worst = 0;
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            worst = std::max(worst, std::abs(setSample(*image, x, y, 0) - expected.at(x, y)));
        }
    }
    // Three boxes of 17 pixels; largest error measured 0.022 of the range.
    EXPECT_LT(worst, 0.03);
    lbDestroyTileSet(image);
    lbDestroyTileSet(work);
}

TEST(LbBoxBlur, CancellationIsPolledEvery256Rows) {
    int polls = 0;
    // Counts its calls and asks to stop at the first one. It captures nothing, so that it converts
    // to a plain function pointer, and the counter arrives through the context instead.
    auto stop = [](void* context) {
        ++*static_cast<int*>(context);
        return true;
    };
    lbTileSet* image = floatSet({0, 250, 20, 20}, 16);
    lbTileSet* work = nullptr;
    ASSERT_EQ(lbCreateIntegralImageTileSet(image, 16, 16, &work), LB_ERROR_NONE);
    // The rectangle ends at row 254, but sigma 1 has a border of 6, so rows up to 260 are needed
    // and row 256 is among them.
    const lbRect early = {0, 250, 20, 5};
    // Rows 250 to 269 hold 256: the first pass stops there.
    EXPECT_EQ(lbGaussianBlurTileSetBoxFilter(&early, image, work, stop, &polls, 1),
              LB_ERROR_CANCELLED);
    // One poll in total: after the stop neither the rest of the pass nor a later pass asks again.
    EXPECT_EQ(polls, 1);
    // Rows 1 to 20 contain no multiple of 256, so the blur must finish without asking. Starting at
    // row 0 would spoil this, as 0 is a multiple itself.
    lbTileSet* plain = floatSet({0, 1, 20, 20}, 16);
    lbTileSet* plainWork = nullptr;
    ASSERT_EQ(lbCreateIntegralImageTileSet(plain, 16, 16, &plainWork), LB_ERROR_NONE);
    const lbRect rect = {0, 1, 20, 20};
    polls = 0;
    EXPECT_EQ(lbGaussianBlurTileSetBoxFilter(&rect, plain, plainWork, stop, &polls, 1),
              LB_ERROR_NONE);
    EXPECT_EQ(polls, 0);
    for (lbTileSet* set : {image, work, plain, plainWork}) {
        lbDestroyTileSet(set);
    }
}

}  // namespace
