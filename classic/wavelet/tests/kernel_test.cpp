/*
 * Checks how a kernel request is turned into a usable one-dimensional kernel. Each test states a
 * kind, direction, filter and sample type through makeKernel, and lwave_kernel_completeKernel1D
 * then fills in the divisor, the tap range and the coefficient pointer of the same record. The
 * tests cover which requests are refused and in what order they are tested, single coefficient
 * tables, and the agreement of the float and double tables with the integer ones. The last test
 * ties the compact kernel ids to the same records.
 */
#include <gtest/gtest.h>

#include "classic/wavelet/lwave_kernel.h"

namespace {

// The divisor, tap range and coefficient pointer stay zero or null here; they mean nothing until
// the completion has succeeded.
lwave_Kernel1D makeKernel(int kind, int direction, int filter, lbSampleType type) {
    lwave_Kernel1D kernel{};
    kernel.kind = kind;
    kernel.direction = direction;
    kernel.filter = filter;
    kernel.sampleType = type;
    return kernel;
}

TEST(KernelCompletion, SampleTypeIsTestedBeforeTheKind) {
    // Both the kind and the sample type are unacceptable, so the error code shows which one is
    // looked at first.
    lwave_Kernel1D kernel = makeKernel(9, 0, 1, LB_SAMPLE_INT16);
    EXPECT_EQ(lwave_kernel_completeKernel1D(&kernel), LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
}

TEST(KernelCompletion, RefusedKernelsLeaveTheRecordUnchanged) {
    // Kinds outside 2 to 6, directions other than 0 and 1, filters other than 1 and 2, and kind 6
    // in direction 1, which exists in direction 0 alone.
    const struct {
        int kind, direction, filter;
    } refused[] = {{0, 0, 1}, {1, 0, 1}, {7, 0, 1}, {3, 2, 1}, {3, -1, 1},
                   {3, 0, 0}, {3, 0, 3}, {6, 1, 1}, {6, 1, 2}};
    for (const auto& r : refused) {
        lwave_Kernel1D kernel = makeKernel(r.kind, r.direction, r.filter, LB_SAMPLE_FLOAT32);
        // Values that no completed kernel has, such as a left end beyond the right one, so that
        // even a partial write shows. The pointer to the record itself is compared and not read
        // through.
        kernel.divisor = 77;
        kernel.left = 5;
        kernel.right = -5;
        kernel.coefficients = &kernel;
        EXPECT_EQ(lwave_kernel_completeKernel1D(&kernel), LB_ERROR_UNSUPPORTED_COMBINATION)
            << r.kind << " " << r.direction << " " << r.filter;
        EXPECT_EQ(kernel.divisor, 77);
        EXPECT_EQ(kernel.left, 5);
        EXPECT_EQ(kernel.right, -5);
        EXPECT_EQ(kernel.coefficients, &kernel);
    }
}

TEST(KernelCompletion, ForwardSobelHighPass) {
    lwave_Kernel1D kernel = makeKernel(6, 0, 2, LB_SAMPLE_INT32);
    ASSERT_EQ(lwave_kernel_completeKernel1D(&kernel), LB_ERROR_NONE);
    EXPECT_EQ(kernel.divisor, 1);
    EXPECT_EQ(kernel.left, -1);
    EXPECT_EQ(kernel.right, 1);
    const int32_t* c = static_cast<const int32_t*>(kernel.coefficients);
    // The taps at -1, 0 and 1 give the sample minus its right neighbour: 5 followed by 7 becomes 5
    // - 7 = -2. The left tap is stored although it weighs nothing.
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[1], 1);
    EXPECT_EQ(c[2], -1);
}

TEST(KernelCompletion, TrivialHighPassRemovesTheSignal) {
    for (int direction : {0, 1}) {
        lwave_Kernel1D kernel = makeKernel(2, direction, 2, LB_SAMPLE_FLOAT64);
        ASSERT_EQ(lwave_kernel_completeKernel1D(&kernel), LB_ERROR_NONE);
        EXPECT_EQ(kernel.left, 0);
        EXPECT_EQ(kernel.right, 0);
        EXPECT_EQ(static_cast<const double*>(kernel.coefficients)[0], 0.0);
    }
}

TEST(KernelCompletion, FloatTablesAreTheIntegerTablesOverTheDivisor) {
    for (int kind = 2; kind <= 6; ++kind) {
        for (int direction = 0; direction <= 1; ++direction) {
            for (int filter = 1; filter <= 2; ++filter) {
                lwave_Kernel1D i = makeKernel(kind, direction, filter, LB_SAMPLE_INT32);
                lwave_Kernel1D f = makeKernel(kind, direction, filter, LB_SAMPLE_FLOAT32);
                lwave_Kernel1D d = makeKernel(kind, direction, filter, LB_SAMPLE_FLOAT64);
                const lbError error = lwave_kernel_completeKernel1D(&i);
                if (kind == 6 && direction == 1) {
                    EXPECT_EQ(error, LB_ERROR_UNSUPPORTED_COMBINATION);
                    continue;
                }
                ASSERT_EQ(error, LB_ERROR_NONE);
                ASSERT_EQ(lwave_kernel_completeKernel1D(&f), LB_ERROR_NONE);
                ASSERT_EQ(lwave_kernel_completeKernel1D(&d), LB_ERROR_NONE);
                EXPECT_LE(i.left, 0);
                EXPECT_GE(i.right, 0);
                EXPECT_EQ(f.left, i.left);
                EXPECT_EQ(d.right, i.right);
                EXPECT_EQ(f.divisor, i.divisor);
                // Index t belongs to the tap at left + t. The comparison is exact: the float table
                // must be the double quotient rounded once to float.
                for (int t = 0; t <= i.right - i.left; ++t) {
                    const double expected =
                        static_cast<const int32_t*>(i.coefficients)[t] / double(i.divisor);
                    EXPECT_EQ(static_cast<const double*>(d.coefficients)[t], expected);
                    EXPECT_EQ(static_cast<const float*>(f.coefficients)[t], float(expected));
                }
                // Completing a finished record again must yield the same pointer, so the tables
                // are shared and not made anew for each kernel.
                lwave_Kernel1D again = d;
                ASSERT_EQ(lwave_kernel_completeKernel1D(&again), LB_ERROR_NONE);
                EXPECT_EQ(again.coefficients, d.coefficients);
            }
        }
    }
}

TEST(KernelCompletion, IsotropicLowPassWeightsHalfTheLeftTap) {
    lwave_Kernel1D kernel = makeKernel(5, 0, 1, LB_SAMPLE_FLOAT32);
    ASSERT_EQ(lwave_kernel_completeKernel1D(&kernel), LB_ERROR_NONE);
    const float* c = static_cast<const float*>(kernel.coefficients);
    // The half sits on the first tap and not in the centre. Samples 8, 4, 4 give 4 + 1 + 1 = 6,
    // where weights of 1/4, 1/2, 1/4 would give 5.
    EXPECT_EQ(c[0], 0.5f);
    EXPECT_EQ(c[1], 0.25f);
    EXPECT_EQ(c[2], 0.25f);
}

TEST(KernelID, SupportsMatchTheTables) {
    for (int id = 0; id < lwave_KernelIDCount; ++id) {
        // Takes the id apart: below 4 is kind 3 and the rest kind 5, bit 1 is the direction, bit 0
        // the filter less one. Id 5 is kind 5, direction 0, filter 2.
        lwave_Kernel1D kernel =
            makeKernel(id < 4 ? 3 : 5, (id >> 1) & 1, (id & 1) + 1, LB_SAMPLE_FLOAT32);
        ASSERT_EQ(lwave_kernel_completeKernel1D(&kernel), LB_ERROR_NONE);
        EXPECT_EQ(lwave_kernel_getKernelID(&kernel), id);
        EXPECT_EQ(lwave_KernelID_Left(lwave_KernelID(id)), kernel.left);
        EXPECT_EQ(lwave_KernelID_Right(lwave_KernelID(id)), kernel.right);
    }
    lwave_Kernel1D five = makeKernel(4, 0, 1, LB_SAMPLE_FLOAT32);
    // Kind 4 completes but has no id, so the result has to be tested for -1 before it serves as an
    // index.
    EXPECT_EQ(lwave_kernel_getKernelID(&five), -1);
}

}  // namespace
