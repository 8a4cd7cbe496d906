/*
 * Tests a large blur made of several recursive ones: how many steps a target sigma takes, which
 * borders they need, which requests are refused and how close the result is. The step count ties
 * the calls together, since the border and blur calls take it along with the same target and the
 * same two limits. The blur test runs that sequence on a source set grown by the border and
 * compares the result with the reference Gaussian.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "lbase/blur/lbGaussianBlurYoungVanVliet.h"
#include "lbase/blur/lbGaussianBlurYoungVanVlietCascade.h"
#include "lbase/tests/BlurReference.h"

namespace {

constexpr double kCascadeNaN = std::numeric_limits<double>::quiet_NaN();

TEST(LbCascadeBlur, StepCounts) {
    // Here a is the target sigma, and b and c are the two limits handed on in that order. A
    // refused row expects a count of 0, which is also the value the test starts from.
    struct Case {
        double a, b, c;
        lbError rc;
        uint64_t count;
    };
    // The rows sit close to the points where the answer changes. With limits 15 and 40, a target
    // of 14 is too small, 40 still takes one step and 40.0001 takes two; 250 takes 89 steps while
    // 300 is refused. Limits in reverse order are accepted too.
    const Case cases[] = {
        {14, 15, 40, LB_ERROR_TARGET_TOO_SMALL, 0},
        {20, 15, 40, LB_ERROR_NONE, 1},
        {40, 15, 40, LB_ERROR_NONE, 1},
        {40.0001, 15, 40, LB_ERROR_NONE, 2},
        {41, 15, 40, LB_ERROR_NONE, 2},
        {45, 15, 40, LB_ERROR_NONE, 3},
        {60, 15, 40, LB_ERROR_NONE, 5},
        {100, 15, 40, LB_ERROR_NONE, 14},
        {200, 15, 40, LB_ERROR_NONE, 57},
        {250, 15, 40, LB_ERROR_NONE, 89},
        {300, 15, 40, LB_ERROR_ARGUMENT_MISMATCH, 0},
        {1e9, 15, 40, LB_ERROR_ARGUMENT_MISMATCH, 0},
        {10, 40, 15, LB_ERROR_TARGET_TOO_SMALL, 0},
        {15, 40, 15, LB_ERROR_NONE, 1},
        {50, 40, 15, LB_ERROR_NONE, 4},
        {30, 15, 15, LB_ERROR_NONE, 2},
        {0, 15, 40, LB_ERROR_INVALID_ARGUMENT, 0},
        {kCascadeNaN, 15, 40, LB_ERROR_INVALID_ARGUMENT, 0},
        {60, 15, kCascadeNaN, LB_ERROR_INVALID_ARGUMENT, 0},
    };
    for (const Case& c : cases) {
        uint64_t count = 0;
        EXPECT_EQ(lbGaussianBlurGetStepCountYoungVanVlietCascade(&count, c.a, c.b, c.c), c.rc)
            << c.a;
        EXPECT_EQ(count, c.count) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(LbCascadeBlur, Borders) {
    int32_t border = 0;
    // Five is the step count that the table above expects for a target of 60 with limits 15 and
    // 40.
    EXPECT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVlietCascade(5, &border, 60, 15, 40),
              LB_ERROR_NONE);
    EXPECT_EQ(border, 301);
    // The refused calls below must leave this value alone, which the last check on it confirms.
    border = -1;
    EXPECT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVlietCascade(0, &border, 60, 15, 40),
              LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVlietCascade(5, &border, kCascadeNaN, 15, 40),
              LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVlietCascade(5, &border, 1e9, 15, 40),
              LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(border, -1);

    std::vector<int32_t> five(5);
    ASSERT_EQ(lbGaussianBlurCascadeBorders(5, 60, 15, 40, five.data()), LB_ERROR_NONE);
    // The list holds one border per step, falling from the first step to the last, here by 76 each
    // time: 5 * 76 = 380.
    EXPECT_EQ(five, (std::vector<int32_t>{380, 304, 228, 152, 76}));
    std::vector<int32_t> two(2);
    ASSERT_EQ(lbGaussianBlurCascadeBorders(2, 41, 15, 40, two.data()), LB_ERROR_NONE);
    EXPECT_EQ(two, (std::vector<int32_t>{206, 130}));
    std::vector<int32_t> many(57);
    ASSERT_EQ(lbGaussianBlurCascadeBorders(57, 200, 15, 40, many.data()), LB_ERROR_NONE);
    // For the long cascade only the two ends are checked, the largest border first and the
    // smallest last.
    EXPECT_EQ(many[0], 1030);
    EXPECT_EQ(many[56], 2);
}

TEST(LbCascadeBlur, RefusedCountsAllocateNothing) {
    CountingAllocator counter;
    const lbTileAllocator table = counter.table();
    // Installed before the sets are created, so their own allocations are counted as well. The
    // count taken after them is the baseline that the refused calls must not raise.
    lbSetTileAllocator(&table, &counter);
    const lbRect rect = {0, 0, 40, 40};
    lbTileSet* s = nullptr;
    lbTileSet* d = nullptr;
    ASSERT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, 16,
                              16, &s, 32),
              LB_ERROR_NONE);
    ASSERT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, 16,
                              16, &d, 32),
              LB_ERROR_NONE);
    const int allocated = counter.allocates;
    // A count of this size has to be refused before anything is sized by it.
    EXPECT_EQ(
        lbGaussianBlurTileSet2TileSetYoungVanVlietCascade(s, uint64_t(1) << 40, d, 60, 15, 40),
        LB_ERROR_INVALID_ARGUMENT);
    // The target of 60 needs five steps, so four do not match.
    EXPECT_EQ(lbGaussianBlurTileSet2TileSetYoungVanVlietCascade(s, 4, d, 60, 15, 40),
              LB_ERROR_ARGUMENT_MISMATCH);
    // Here the target of 14 lies below the smaller limit, and that error is expected whatever the
    // count.
    EXPECT_EQ(lbGaussianBlurTileSet2TileSetYoungVanVlietCascade(s, 5, d, 14, 15, 40),
              LB_ERROR_TARGET_TOO_SMALL);
    EXPECT_EQ(lbGaussianBlurTileSet2TileSetYoungVanVlietCascade(s, 0, d, 60, 15, 40),
              LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(counter.allocates, allocated);
    lbSetDefaultTileAllocator();
    lbDestroyTileSet(s);
    lbDestroyTileSet(d);
}

// With tiles of 256 a 40 x 30 set has a single tile, which is why the test below can read tiles[0]
// directly. A set larger than the plane is filled with its repeated edges. The caller destroys the
// set.
lbTileSet* planeSet(lbRect rect, lbSampleType type, const Plane& p) {
    lbTileSet* set = nullptr;
    EXPECT_EQ(
        lbCreateTileSet(&rect, type, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, 256, 256, &set, 32),
        LB_ERROR_NONE);
    fillSetFrom(*set, p, 0, 0, 0);
    return set;
}

// Five steps act as one blur of sigma 60 on the edge-extended image; one step is the single
// recursive blur.
TEST(LbCascadeBlur, CloseToTheGaussianOfTheTarget) {
    const Plane p = randomPlane(40, 30, 17, 1);
    int32_t border = 0;
    ASSERT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVlietCascade(5, &border, 60, 15, 40),
              LB_ERROR_NONE);
    // With the border of 301 checked above, the source measures 642 x 632 and has real
    // edge-extended samples wherever the blur reaches.
    lbTileSet* s =
        planeSet({-border, -border, 40 + 2 * border, 30 + 2 * border}, LB_SAMPLE_FLOAT32, p);
    // The target starts at 0, so samples the blur failed to write would differ from the expected
    // ones.
    lbTileSet* d = planeSet({0, 0, 40, 30}, LB_SAMPLE_FLOAT32, Plane{1, 1, {0.0}});
    ASSERT_EQ(lbGaussianBlurTileSet2TileSetYoungVanVlietCascade(s, 5, d, 60, 15, 40),
              LB_ERROR_NONE);
    const Plane expected = gaussian(p, 60);
    double worst = 0;
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            worst = std::max(worst, std::abs(sampleOf(d->tiles[0], x, y, 0) - expected.at(x, y)));
        }
    }
    // Largest error measured: 0.0044 of the range.
    EXPECT_LT(worst, 0.006);

    lbTileSet* single = planeSet({0, 0, 40, 30}, LB_SAMPLE_FLOAT32, Plane{1, 1, {0.0}});
    // Reuses d, whose earlier result has already been compared. A target of 20 lies between the
    // limits and takes one step.
    ASSERT_EQ(lbGaussianBlurTileSet2TileSetYoungVanVlietCascade(s, 1, d, 20, 15, 40),
              LB_ERROR_NONE);
    ASSERT_EQ(lbGaussianBlurTileSet2TileSetYoungVanVliet(s, single, 20), LB_ERROR_NONE);
    // Compared for exact equality, since a single step has to do the same arithmetic as the plain
    // recursive blur.
    EXPECT_EQ(sampleOf(d->tiles[0], 17, 9, 0), sampleOf(single->tiles[0], 17, 9, 0));
    lbDestroyTileSet(single);
    lbDestroyTileSet(s);
    lbDestroyTileSet(d);
}

}  // namespace
