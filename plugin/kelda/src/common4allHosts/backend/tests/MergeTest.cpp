/*
 * Merges small synthetic exposures into linear radiance and compares the result with values worked
 * out by hand. Each exposure brings a weight map and an exposure factor; flat weight curves and a
 * linear response leave those two as the only influences on the mix. The later tests cover a
 * weight map of half the size, the fallback to the reference exposure when no weight is usable,
 * and refused arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/hdrMerge.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

using namespace lumo::kelda;
using kelda_test::floatAt;
using kelda_test::makeMask;
using kelda_test::makeTile;
using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

namespace {

// Holds everything one merge needs. The tile pointers own the images, and the raw pointer lists
// beside them are what the merge call takes, so both must stay in step.
struct Stack {
    std::vector<TilePtr> exposures, maps;
    std::vector<lbTile*> exposurePtrs, mapPtrs;
    hdrWeightCurveSet* weights = nullptr;
    hdrResponseCurves* curves = nullptr;

    // Every weight curve is set to one constant, so a sample's brightness does not affect its
    // weight. A value of 0 removes all weight from every exposure.
    Stack(int32_t n, float curveValue) {
        EXPECT_EQ(hdrWeightCurveSetCreate(&weights, n, 65536), 0);
        for (int32_t k = 0; k < n; ++k) {
            for (int32_t j = 0; j < 65536; ++j) {
                weights->curves[k]->values[j] = curveValue;
            }
        }
        EXPECT_EQ(hdrResponseCurvesCreate(&curves, 65536), 0);
        for (int32_t j = 0; j < 65536; ++j) {
            curves->red[j] = curves->green[j] = curves->blue[j] = float(j) / 65535.0f;
        }
    }
    ~Stack() {
        hdrWeightCurveSetDestroy(weights);
        hdrResponseCurvesDestroy(curves);
    }
    void add(const TilePtr& exposure, const TilePtr& map) {
        exposures.push_back(exposure);
        maps.push_back(map);
        exposurePtrs.push_back(exposure.get());
        mapPtrs.push_back(map.get());
    }
    // The number of exposures is taken from the factors, so a test must give one factor for each
    // exposure it added, in the same order.
    lbError merge(const std::vector<float>& factors, const TilePtr& out, hdrSize image, hdrSize map,
                  int32_t reference = 0) {
        return hdrMergeExposures(factors.data(), int32_t(factors.size()), reference, weights,
                                 exposurePtrs.data(), mapPtrs.data(), curves, image, map,
                                 out.get());
    }
};

const Rect kMergeRect(0, 0, 8, 6);

// The largest sample at scale 2 is 2 * (1000 + 3500 + 1500 + 200) = 12400, so doubling never
// reaches the 16-bit limit.
TilePtr exposureOf(double scale) {
    return makeTile(kMergeRect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB,
                    [=](int32_t x, int32_t y, int32_t k) {
                        return scale * (1000 + 500 * x + 300 * y + 100 * k);
                    });
}

// Radiance here is never negative, so -1 marks a sample that was not written.
TilePtr output() {
    return makeTile(kMergeRect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                    [](int32_t, int32_t, int32_t) { return -1.0; });
}

TEST(Merge, OneExposureGivesItsLinearValuesAndTwoConsistentOnesTheRadiance) {
    Stack one(1, 1.0f);
    one.add(exposureOf(1.0), makeMask(kMergeRect, [](int32_t, int32_t) { return 1.0; }));
    const TilePtr out = output();
    ASSERT_EQ(one.merge({1.0f}, out, {8, 6}, {8, 6}), 0);
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(floatAt(out, 3, 2, k), float(1000 + 1500 + 600 + 100 * k) / 65535.0f);
    }

    Stack two(2, 0.5f);
    two.add(exposureOf(1.0),
            makeMask(kMergeRect, [](int32_t x, int32_t) { return 0.2 + 0.1 * x; }));
    two.add(exposureOf(2.0), makeMask(kMergeRect, [](int32_t, int32_t y) { return 1.0 + y; }));
    // The second exposure has twice the samples and factor 2, so both estimate the same radiance:
    // at (0, 0) in green, 1100 and 2200 / 2. Maps that vary by column and by row therefore must
    // not change the mean.
    ASSERT_EQ(two.merge({1.0f, 2.0f}, out, {8, 6}, {8, 6}), 0);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            EXPECT_NEAR(floatAt(out, x, y, 1), float(1000 + 500 * x + 300 * y + 100) / 65535.0f,
                        1e-7);
        }
    }
}

TEST(Merge, HalfResolutionMapIsReadBetweenItsPixels) {
    // Map pixel values 1 and 3 at map columns 0 and 1; output column 1 reads halfway (2). The
    // second exposure has weight 1 and a value that tells the mix apart.
    Stack s(2, 1.0f);
    s.add(makeTile(kMergeRect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB,
                   [](int32_t, int32_t, int32_t) { return 30000; }),
          makeMask(Rect(0, 0, 4, 3), [](int32_t x, int32_t) { return x == 0 ? 1.0 : 3.0; }));
    s.add(makeTile(kMergeRect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB,
                   [](int32_t, int32_t, int32_t) { return 0; }),
          makeMask(Rect(0, 0, 4, 3), [](int32_t, int32_t) { return 1.0; }));
    const TilePtr out = output();
    // With a map of half the size, output column x reads map position x / 2. Column 1 falls at
    // 0.5, giving weight 2, and the mean is (2 * v + 1 * 0) / 3. Column 7 would fall at 3.5 and is
    // held at the last map column, 3.
    ASSERT_EQ(s.merge({1.0f, 1.0f}, out, {8, 6}, {4, 3}), 0);
    const float v = 30000.0f / 65535.0f;
    EXPECT_NEAR(floatAt(out, 0, 0), v * 1.0f / 2.0f, 1e-6);  // weights 1 and 1
    EXPECT_NEAR(floatAt(out, 1, 0), v * 2.0f / 3.0f, 1e-6);  // halfway: 2 and 1
    EXPECT_NEAR(floatAt(out, 2, 0), v * 3.0f / 4.0f, 1e-6);  // map pixel 1: 3 and 1
    EXPECT_NEAR(floatAt(out, 7, 5), v * 3.0f / 4.0f, 1e-6);  // clamped at the map's edge
}

TEST(Merge, UntrustedPixelsTakeTheReferenceEstimateAndBadInputIsRefused) {
    Stack s(2, 0.0f);
    s.add(exposureOf(1.0), makeMask(kMergeRect, [](int32_t, int32_t) { return 1.0; }));
    s.add(exposureOf(2.0), makeMask(kMergeRect, [](int32_t, int32_t) { return 1.0; }));
    const TilePtr out = output();
    // The curves are 0, so the weights sum to 0 and there is no mean to take. The last argument
    // picks exposure 1, whose doubled samples are divided by its factor 2.
    ASSERT_EQ(s.merge({1.0f, 2.0f}, out, {8, 6}, {8, 6}, 1), 0);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const float v = floatAt(out, x, y, 2);
            ASSERT_FALSE(std::isnan(v));
            EXPECT_NEAR(v, 2.0f * float(1000 + 500 * x + 300 * y + 200) / 65535.0f / 2.0f, 1e-7);
        }
    }
    // NaN weight maps fall back the same way instead of spreading NaN.
    Stack n(1, 1.0f);
    n.add(exposureOf(1.0), makeMask(kMergeRect, [](int32_t, int32_t) { return NAN; }));
    ASSERT_EQ(n.merge({1.0f}, out, {8, 6}, {8, 6}), 0);
    EXPECT_NEAR(floatAt(out, 0, 0), 1000.0f / 65535.0f, 1e-7);

    const float nan = NAN;
    // One output serves all four refused calls, and its -1 is checked at the end, so none of them
    // may write before validating.
    const TilePtr stale = output();
    EXPECT_EQ(s.merge({1.0f, 0.0f}, stale, {8, 6}, {8, 6}), 513);
    EXPECT_EQ(s.merge({1.0f, nan}, stale, {8, 6}, {8, 6}), 513);
    // With two exposures the valid reference indices are 0 and 1.
    EXPECT_EQ(s.merge({1.0f, 2.0f}, stale, {8, 6}, {8, 6}, 2), 513);
    EXPECT_EQ(s.merge({1.0f, 2.0f}, stale, {0, 6}, {8, 6}), 513);
    // The output is nine columns wide and the exposures have eight.
    const TilePtr wide = makeTile(Rect(0, 0, 9, 6), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                                  [](int32_t, int32_t, int32_t) { return -1.0; });
    EXPECT_EQ(s.merge({1.0f, 2.0f}, wide, {9, 6}, {8, 6}), 513);  // exposures do not cover it
    EXPECT_EQ(floatAt(stale, 0, 0), -1.0f);
    EXPECT_EQ(floatAt(wide, 8, 5), -1.0f);
}

}  // namespace
