/*
 * Checks the exposure records, the fixed-capacity exposure list, the response curve storage and
 * the fast base-2 logarithm. An exposure is first filled with its settings and then computed, and
 * the list compares the computed results, so the compute call has to come before the append. Lists
 * and curves are created through an out pointer and released by the matching destroy call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrExposure.h"

using namespace lumo::kelda;

namespace {

hdrExposureInfo exposure(double time, double f, double iso) {
    // Value initialisation zeroes the computed fields too, leaving no indeterminate numbers in
    // them.
    hdrExposureInfo e{};
    e.exposureTime = time;
    e.fNumber = f;
    e.iso = iso;
    return e;
}

TEST(Exposure, ComputesRelativeExposureAndRefusesNonPositiveOrNaNValues) {
    hdrExposureInfo e = exposure(0.01, 8.0, 100.0);
    ASSERT_EQ(hdrExposureInfoCompute(&e), 0);
    // At ISO 100 the result is time over squared f-number: 0.01 / 64 = 0.00015625. The exposure
    // value is its base-2 logarithm, about -12.64.
    EXPECT_DOUBLE_EQ(e.relativeExposure, 0.00015625);
    EXPECT_NEAR(e.exposureValue, -12.6439, 1e-4);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const hdrExposureInfo bad[] = {exposure(0.01, 8.0, 0.0),   exposure(0.01, -2.0, 100.0),
                                   exposure(0.0, 8.0, 100.0),  exposure(nan, 8.0, 100.0),
                                   exposure(0.01, nan, 100.0), exposure(0.01, 8.0, nan)};
    for (hdrExposureInfo b : bad) {
        b.relativeExposure = 7.0;
        b.exposureValue = 9.0;
        const hdrExposureInfo before = b;
        EXPECT_EQ(hdrExposureInfoCompute(&b), 513);
        // Comparing bytes also works for the NaN cases, where comparing the fields with == would
        // fail even if nothing had changed.
        EXPECT_EQ(std::memcmp(&b, &before, sizeof(b)), 0);
    }
}

TEST(Exposure, ListCreationDistinctnessAndTheFullList) {
    hdrExposureList* list = nullptr;
    ASSERT_EQ(hdrExposureListCreate(&list), 0);
    EXPECT_EQ(list->referenceIndex, -1);
    EXPECT_EQ(list->count, 0);
    EXPECT_TRUE(hdrExposuresDistinct(list));

    // a and b have different settings but the same exposure: 1 / (50 * 16) = 1 / (200 * 4) = 1 /
    // 800. c is half of that.
    hdrExposureInfo a = exposure(1.0 / 50, 4.0, 100.0);
    hdrExposureInfo b = exposure(1.0 / 200, 2.0, 100.0);
    hdrExposureInfo c = exposure(1.0 / 400, 2.0, 100.0);
    for (hdrExposureInfo* e : {&a, &b, &c}) {
        ASSERT_EQ(hdrExposureInfoCompute(e), 0);
    }
    ASSERT_EQ(hdrExposureListAppend(list, a), 0);
    EXPECT_TRUE(hdrExposuresDistinct(list));
    ASSERT_EQ(hdrExposureListAppend(list, c), 0);
    EXPECT_TRUE(hdrExposuresDistinct(list));
    // b goes in after c, so its twin a is not its neighbour and a check of adjacent entries alone
    // would miss the pair.
    ASSERT_EQ(hdrExposureListAppend(list, b), 0);
    EXPECT_FALSE(hdrExposuresDistinct(list));

    hdrExposureList* copy = nullptr;
    ASSERT_EQ(hdrExposureListCreate(&copy), 0);
    hdrExposureListCopy(list, copy);
    EXPECT_EQ(std::memcmp(copy, list, sizeof(*list)), 0);

    // Appending the same exposure again succeeds, so distinctness is a separate question and not a
    // condition of the append.
    while (list->count < kMaxExposures) {
        ASSERT_EQ(hdrExposureListAppend(list, a), 0);
    }
    EXPECT_EQ(hdrExposureListAppend(list, a), 513);
    EXPECT_EQ(list->count, kMaxExposures);
    list->count = kMaxExposures + 1;  // a corrupt count is never walked
    EXPECT_FALSE(hdrExposuresDistinct(list));
    hdrExposureListDestroy(copy);
    hdrExposureListDestroy(list);
}

TEST(Exposure, MiddleIndexAndResponseCurves) {
    // Each pair is a count and its middle index: even counts take the lower middle, as 4 gives 1,
    // and an empty list gives 0.
    const int32_t middles[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}};
    for (const auto& m : middles) {
        EXPECT_EQ(hdrMiddleIndex(m[0]), m[1]) << m[0];
    }
    hdrResponseCurves* curves = nullptr;
    ASSERT_EQ(hdrResponseCurvesCreate(&curves, 65536), 0);
    EXPECT_EQ(curves->length, 65536);
    EXPECT_EQ(curves->lum[65535], 0.0f);
    EXPECT_EQ(curves->red[0], 0.0f);
    hdrResponseCurvesDestroy(curves);
    EXPECT_EQ(hdrResponseCurvesCreate(&curves, 0), 513);
}

TEST(Exposure, FastLog2IsExactAtOctaveEndsAndAgreesWithTheKernelLogarithm) {
    for (int e = -20; e <= 20; ++e) {
        const float p = std::ldexp(1.0f, e);
        EXPECT_EQ(hdrFastLog2(p), float(e));
        // The largest float below the next power of two must come close to e + 1, so the curve has
        // no jump between octaves.
        EXPECT_NEAR(hdrFastLog2(std::nextafter(2.0f * p, 0.0f)), float(e + 1), 1e-5);
        // The sign is ignored: a negative argument gives the logarithm of its magnitude.
        EXPECT_EQ(hdrFastLog2(-p), hdrFastLog2(p));
    }
    // Both cubics come from the same single-precision ln 2; their coefficients may differ by
    // the rounding of the formulas, not more.
    for (float x : {0.18f, 0.7f, 3.0f, 1234.5f}) {
        EXPECT_NEAR(hdrFastLog2(x), fastLog2(x), 2e-6) << x;
        EXPECT_NEAR(hdrFastLog2(x), std::log2(x), 0.006) << x;
    }
}

}  // namespace
