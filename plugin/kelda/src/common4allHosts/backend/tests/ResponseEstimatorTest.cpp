/*
 * Runs the response estimator on rendered exposures whose true response is known, so that the
 * recovered curve can be compared with the exact inverse. cameraExposures renders one smooth scene
 * once per exposure factor, and estimate turns those tiles and factors into four curve tables
 * owned by the test. The same curve is checked at 256 and 65,536 entries, and a set too small for
 * normal sample selection is tried as well. Refused input has to throw and leave the caller's
 * curve alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/ResponseEstimator.h"
#include "plugin/kelda/src/common4allHosts/backend/ResponseTables.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/SyntheticCamera.h"

using namespace lumo::kelda;
using kelda_test::makeTile;
using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

namespace {

// The synthetic S-curve camera over a smooth radiance field of 8 stops.
std::vector<TilePtr> cameraExposures(const std::vector<float>& factors, int32_t w, int32_t h) {
    std::vector<TilePtr> out;
    for (float f : factors) {
        // All tiles show the same scene on the same rectangle, so the factor f is the only thing
        // that differs between them.
        out.push_back(makeTile(
            Rect(0, 0, w, h), LB_SAMPLE_UINT8, LB_CHANNELS_RGB, [=](int32_t x, int32_t y, int32_t) {
                // The exponent runs from 0 to just under 8, so e spans 0.01 to about 2.56. The
                // camera clips at cameraInverse(1), about 0.793, so even the exposure with factor
                // 1 holds saturated pixels besides very dark ones.
                const double e = 0.01 * std::pow(2.0, 7.0 * x / w + 1.0 * y / h);
                // Adding 0.5 before floor rounds to the nearest code; makeTile itself merely cuts
                // the fraction off when it stores bytes.
                return std::floor(255.0 * kelda_test::cameraForward(e * f) + 0.5);
            }));
    }
    return out;
}

// The certainty is almost zero at both ends of the byte range, yet still positive, and close to
// one in the middle. The table rows pin single entries, so that a shifted or swapped table is
// noticed.
TEST(ResponseEstimator, CertaintyAndTablesAtTheirFixedRows) {
    EXPECT_NEAR(ResponseEstimator::certainty(0), 1e-7f, 1e-9f);
    EXPECT_NEAR(ResponseEstimator::certainty(255), 1e-7f, 1e-9f);
    EXPECT_GT(ResponseEstimator::certainty(127), 0.9997f);
    const struct {
        const ResponseTable& table;
        int index;
        float value;
    } rows[] = {{responseTable5DII(), 1, 0.0068118f},   {responseTable5DII(), 224, 0.4605127f},
                {responseTable5DII(), 255, 0.8576165f}, {responseTableD90(), 248, 0.717766f},
                {responseTableD90(), 128, 0.18f},       {responseTableD7000(), 128, 0.238967f}};
    for (const auto& r : rows) {
        EXPECT_NEAR(r.table[size_t(r.index)], r.value, 1e-6f) << r.index;
    }
    // Each built-in table has to start at exactly 0 and never fall; equal neighbours are allowed.
    for (const ResponseTable* t :
         {&responseTable5DII(), &responseTableD90(), &responseTableD7000()}) {
        EXPECT_EQ((*t)[0], 0.0f);
        for (int i = 1; i < 256; ++i) {
            ASSERT_GE((*t)[size_t(i)], (*t)[size_t(i) - 1]) << i;
        }
    }
}

// The true curve and the estimate are both scaled to 0.18 at code 128, so they can be compared
// directly without fitting a scale first.
TEST(ResponseEstimator, RecoversAnSCurveResponseAndDeliversFourEqualTables) {
    const std::vector<float> factors = {1.0f, 2.0f, 4.0f};
    const std::vector<TilePtr> images = cameraExposures(factors, 160, 120);
    ResponseEstimator estimator;
    hdrResponseCurves* curves = nullptr;
    ASSERT_EQ(hdrResponseCurvesCreate(&curves, 256), 0);
    estimator.estimate(images, factors, curves);
    // The factors are divided by that of the middle image: 1, 2, 4 over 2 gives 0.5, 1, 2. These
    // quotients are exact in float, hence the plain equality.
    ASSERT_EQ(estimator.relativeFactors(), (std::vector<float>{0.5f, 1.0f, 2.0f}));
    EXPECT_NEAR(curves->green[128], 0.18f, 1e-6);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(curves->red[i], curves->green[i]);
        ASSERT_EQ(curves->blue[i], curves->green[i]);
        ASSERT_EQ(curves->lum[i], curves->green[i]);
    }
    double worst = 0.0;
    // The codes near both ends are left out, where certainty falls towards 1e-7 and the samples
    // say little about the curve.
    for (int z = 20; z <= 240; ++z) {
        worst = std::max(worst,
                         std::fabs(curves->green[z] / kelda_test::cameraInverse(z / 255.0) - 1.0));
    }
    printf("largest relative response error, values 20..240: %.4f\n", worst);
    // The final slope limiting raises the flat middle steps and so lowers the shadows after the
    // normalisation at 128: about 10 % there, 15 % at the top (measured 0.146); the iteration
    // alone stays within 3 % below 220.
    EXPECT_LT(worst, 0.16);
    hdrResponseCurves* wide = nullptr;
    ASSERT_EQ(hdrResponseCurvesCreate(&wide, 65536), 0);
    // The estimator is used again without clear(), so a second run must not be affected by what
    // the first one left behind.
    estimator.estimate(images, factors, wide);
    EXPECT_NEAR(wide->lum[32768], 0.18f, 1e-6);
    // Entry 256 * v of the long table stands for byte code v, so 32768 is code 128 and 51200 is
    // code 200. Dividing by the value at code 128 compares the shapes of the two tables.
    EXPECT_NEAR(wide->green[256 * 200] / wide->green[32768], curves->green[200] / 0.18f, 1e-5);
    estimator.clear();
    hdrResponseCurvesDestroy(wide);
    hdrResponseCurvesDestroy(curves);
}

TEST(ResponseEstimator, SampleSelectionFallsBackAndTwoImagesUseTheSecond) {
    // A tiny set: too few pixels for 1,280 per image, so every interior pixel is a sample.
    const std::vector<float> two = {1.0f, 3.0f};
    ResponseEstimator estimator;
    hdrResponseCurves* curves = nullptr;
    ASSERT_EQ(hdrResponseCurvesCreate(&curves, 256), 0);
    estimator.estimate(cameraExposures(two, 20, 10), two, curves);
    // The 20 x 10 image loses a border of one pixel on each side, which leaves 18 x 8 = 144
    // samples.
    EXPECT_EQ(estimator.sampleCount(), 18 * 8);
    // With two images the reference is the one at index 1, as it is with three: 1/3 and 3/3.
    EXPECT_EQ(estimator.relativeFactors(), (std::vector<float>{1.0f / 3.0f, 1.0f}));
    for (int i = 0; i < 256; ++i) {
        ASSERT_TRUE(std::isfinite(curves->green[i])) << i;
    }
    hdrResponseCurvesDestroy(curves);
}

TEST(ResponseEstimator, RefusesBadInputAndKeepsThePreviousCurve) {
    hdrResponseCurves* curves = nullptr;
    ASSERT_EQ(hdrResponseCurvesCreate(&curves, 256), 0);
    // A marker value: if a refused call wrote to the curve, or cleared it, before throwing, entry
    // 7 would change.
    curves->green[7] = 42.0f;
    const std::vector<TilePtr> good = cameraExposures({1.0f, 2.0f, 4.0f}, 40, 30);
    // Two pixels of width leave no interior pixel once the border is taken off, so there is
    // nothing to sample.
    const std::vector<TilePtr> tiny = cameraExposures({1.0f, 2.0f}, 2, 9);
    // The widths 40 and 41 differ, so the pixels of the two images do not correspond.
    const std::vector<TilePtr> mixed = {good[0], cameraExposures({1.0f}, 41, 30)[0]};
    const TilePtr sixteen = makeTile(Rect(0, 0, 40, 30), LB_SAMPLE_UINT16, LB_CHANNELS_RGB,
                                     [](int32_t, int32_t, int32_t) { return 1.0; });
    const float nan = NAN;
    const struct {
        std::vector<TilePtr> images;
        std::vector<float> factors;
    } cases[] = {
        {good, {1.0f, 0.0f, 4.0f}},
        {good, {1.0f, 2.0f, -4.0f}},
        {good, {1.0f, nan, 4.0f}},
        {good, {1.0f, 2.0f}},
        {{}, {}},
        {tiny, {1.0f, 2.0f}},
        {mixed, {1.0f, 2.0f}},
        {{good[0], sixteen}, {1.0f, 2.0f}},
        {good, {1.0f, 2.0f, INFINITY}},
    };
    ResponseEstimator estimator;
    for (const auto& c : cases) {
        EXPECT_THROW(estimator.estimate(c.images, c.factors, curves), lumo::lbwrap::LBException);
        EXPECT_EQ(curves->green[7], 42.0f);
    }
    // 1000 is a length that can be allocated but not estimated into, unlike 256 and 65536; the
    // last entry must still be zero after the refusal.
    hdrResponseCurves* odd = nullptr;
    ASSERT_EQ(hdrResponseCurvesCreate(&odd, 1000), 0);
    EXPECT_THROW(estimator.estimate(good, {1.0f, 2.0f, 4.0f}, odd), lumo::lbwrap::LBException);
    EXPECT_EQ(odd->green[999], 0.0f);
    hdrResponseCurvesDestroy(odd);
    hdrResponseCurvesDestroy(curves);
}

}  // namespace
