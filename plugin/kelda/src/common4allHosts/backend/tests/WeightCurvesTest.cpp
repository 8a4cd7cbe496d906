/*
 * Builds weight curve sets and Gauss windows with the backend calls and checks the sampled values
 * against numbers worked out from the formulas. A curve test creates a set, fills it one or more
 * times, reads curves[i]->values and destroys it, so a later fill overwrites the samples of an
 * earlier one. The window test also checks the zeros outside the filled range and that refused
 * arguments leave the window as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plugin/kelda/src/common4allHosts/backend/hdrWeightCurves.h"

using namespace lumo::kelda;

namespace {

// The end weight a side of curve j reaches at its far end (0 or 1), read back from sample 0
// and from the formula at 1 with the sigma the curve used.
struct Ends {
    float dark, bright;
};

Ends endWeights(const hdrWeightCurve& c, float peak) {
    // Sample 0 stands at x = 0; the value there is the left end weight.
    const float left = c.values[0];
    // Sample j at x_j (accumulated); the right sigma follows from any sample right of the peak.
    const float step = 1.0f / float(c.count - 1);
    // Walking past 0.75 takes the sample far from the peak at 0.08, where the weight is clearly
    // below 1 and its logarithm is not near zero. It also stays clear of the tail: for an end
    // weight of 1e-7 the weight here is still about 2e-4.
    float x = 0.0f;
    int32_t j = 0;
    while (x <= 0.75f) {
        x += step;
        ++j;
    }
    const float d = x - peak;
    // Solves v = exp(-0.5 * d * d / sigma2) for sigma2.
    const float sigma2 = -0.5f * d * d / std::log(c.values[j]);
    return Ends{left, std::exp(-0.5f * (1.0f - peak) * (1.0f - peak) / sigma2)};
}

TEST(WeightCurves, GradedEndWeightsForThreeAndFourExposures) {
    // With four exposures the second curve's bright end lies a sixteenth, one half to the fourth
    // power, of the way from 1e-7 to 0.65, about 0.0406.
    const struct {
        int32_t n;
        Ends ends[4];
    } cases[] = {
        {3, {{0.001f, 0.65f}, {0.001f, 1e-7f}, {0.45f, 1e-7f}}},
        {4,
         {{0.001f, 0.65f},
          {0.001f, 1e-7f + (0.65f - 1e-7f) / 16.0f},
          {0.001f, 1e-7f},
          {0.45f, 1e-7f}}},
    };
    for (const auto& c : cases) {
        hdrWeightCurveSet* set = nullptr;
        // Sample j stands at j / 65535, so the peak at 0.08 falls at 5242.8 and sample 5243 is the
        // nearest one.
        ASSERT_EQ(hdrWeightCurveSetCreate(&set, c.n, 65536), 0);
        hdrWeightCurveSetGraded(set, 0.001f, 1e-7f, 0.08f, 0.45f, 0.65f, 4.0f, 4.0f);
        for (int32_t i = 0; i < c.n; ++i) {
            const Ends e = endWeights(*set->curves[i], 0.08f);
            EXPECT_NEAR(e.dark / c.ends[i].dark, 1.0f, 1e-3) << c.n << " " << i;
            EXPECT_NEAR(std::log(e.bright) / std::log(c.ends[i].bright), 1.0f, 1e-3)
                << c.n << " " << i;
            // The peak sits at 0.08 with weight 1.
            EXPECT_NEAR(set->curves[i]->values[5243], 1.0f, 1e-4);
        }
        hdrWeightCurveSetDestroy(set);
    }
}

TEST(WeightCurves, EndWeightsOutsideTheOpenIntervalStayFinite) {
    hdrWeightCurveSet* set = nullptr;
    ASSERT_EQ(hdrWeightCurveSetCreate(&set, 3, 1001), 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float ends[][2] = {{1.0f, 1.0f}, {0.0f, -1.0f}, {nan, 2.0f}, {1e-40f, 0.5f}};
    for (const auto& e : ends) {
        hdrWeightCurveSetUniform(set, e[0], e[1], 0.0f, 1.0f);
        hdrWeightCurveSetEnds(set, e[0], e[1]);
        hdrWeightCurveSetGraded(set, e[0], e[1], 0.08f, e[0], e[1], 4.0f, 4.0f);
        for (int32_t i = 0; i < 3; ++i) {
            for (int32_t j = 0; j < 1001; ++j) {
                const float v = set->curves[i]->values[j];
                // Both comparisons are false for NaN, so this catches NaN as well as values out of
                // range.
                ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << e[0] << " " << e[1] << " " << j;
            }
        }
    }
    // An end weight of 1 gives a flat side.
    hdrWeightCurveSetUniform(set, 1.0f, 0.5f, 0.0f, 1.0f);
    // Sample 500 of 1001 stands at 0.5, so these two samples are the ends of the left side.
    EXPECT_NEAR(set->curves[2]->values[0], 1.0f, 1e-6);
    EXPECT_NEAR(set->curves[2]->values[500], 1.0f, 1e-6);
    hdrWeightCurveSetFillOnes(set);
    EXPECT_EQ(set->curves[1]->values[1000], 1.0f);
    hdrWeightCurveSetDestroy(set);
}

TEST(WeightCurves, UniformRangeAndEnds) {
    hdrWeightCurveSet* set = nullptr;
    ASSERT_EQ(hdrWeightCurveSetCreate(&set, 3, 11), 0);
    hdrWeightCurveSetUniform(set, 0.01f, 0.1f, 0.15f, 0.85f);
    // Eleven samples stand 0.1 apart: samples 1 and 9, at 0.1 and 0.9, lie outside the range 0.15
    // to 0.85, while sample 2 at 0.2 lies inside.
    EXPECT_EQ(set->curves[0]->values[1], 0.0f);
    EXPECT_NEAR(set->curves[0]->values[5], 1.0f, 1e-6);
    EXPECT_GT(set->curves[0]->values[2], 0.0f);
    EXPECT_EQ(set->curves[0]->values[9], 0.0f);
    for (int j = 0; j < 11; ++j) {
        EXPECT_EQ(set->curves[2]->values[j], set->curves[0]->values[j]);
    }
    hdrWeightCurveSetEnds(set, 0.01f, 0.1f);
    EXPECT_NEAR(set->curves[0]->values[0], 0.01f, 1e-6);  // first: yAtZero on the left
    EXPECT_NEAR(set->curves[2]->values[0], 0.33f, 1e-6);  // last: 0.33 on the left
    EXPECT_NEAR(set->curves[1]->values[0], 0.01f, 1e-6);
    hdrWeightCurveSetDestroy(set);
    // The first 513 is the number of curves asked for, the second the error code, which the window
    // calls below return too.
    EXPECT_EQ(hdrWeightCurveSetCreate(&set, 513, 11), 513);
}

TEST(WeightCurves, GaussWindowFillsEverySample) {
    hdrGaussWindow* even = nullptr;
    ASSERT_EQ(hdrGaussWindowCreate(&even, 8), 0);
    ASSERT_EQ(hdrGaussWindowFill(0, even, 2.0f), 0);
    EXPECT_NEAR(even->values[0], std::exp(-2.0f), 1e-6);
    EXPECT_NEAR(even->values[7], std::exp(-2.0f), 1e-6);
    EXPECT_EQ(even->values[3], even->values[4]);
    // An inset of 2 at both ends of 8 samples leaves 2 to 5.
    ASSERT_EQ(hdrGaussWindowFill(2, even, 2.0f), 0);
    EXPECT_EQ(even->first, 2);
    EXPECT_EQ(even->last, 5);
    EXPECT_EQ(even->values[1], 0.0f);
    EXPECT_EQ(even->values[6], 0.0f);

    const float before = even->values[3];
    // Refused in turn: a negative width argument, a negative inset, an inset of 4 that leaves none
    // of the 8 samples, an end index past 7, and a range whose end lies before its start.
    EXPECT_EQ(hdrGaussWindowFill(0, even, -1.0f), 513);
    EXPECT_EQ(hdrGaussWindowFill(-1, even, 1.0f), 513);
    EXPECT_EQ(hdrGaussWindowFill(4, even, 1.0f), 513);
    EXPECT_EQ(hdrGaussWindowFillRange(3, 8, even, 1.0f), 513);
    EXPECT_EQ(hdrGaussWindowFillRange(5, 4, even, 1.0f), 513);
    EXPECT_EQ(even->values[3], before);
    EXPECT_EQ(even->first, 2);
    hdrGaussWindowDestroy(even);

    hdrGaussWindow* odd = nullptr;
    ASSERT_EQ(hdrGaussWindowCreate(&odd, 7), 0);
    // The NaN shows up below if the fill skips the last sample.
    odd->values[6] = std::numeric_limits<float>::quiet_NaN();
    ASSERT_EQ(hdrGaussWindowFillRange(0, 6, odd, 1.0f), 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(odd->values[i] > 0.0f && odd->values[i] <= 1.0f) << i;
    }
    EXPECT_LT(odd->values[6], odd->values[5]);
    hdrGaussWindowDestroy(odd);
}

}  // namespace
