// Scalar references of the kernel-specialised convolutions, written from their
// formulas, and a check that walks every sample of a target.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "TestTiles.h"
#include "classic/wavelet/lwave_implementation.h"
#include "classic/wavelet/lwave_kernel.h"

namespace wavelet_test {

// Sets the implementation selector for one scope and restores the default after it.
class SelectorGuard {
public:
    explicit SelectorGuard(int value) { lumo_SetImplementationSelector(value); }
    ~SelectorGuard() { lumo_SetImplementationSelector(lwave_SelectorSSE2); }
};

// A kernel record completed from the tables (the completion is expected to succeed).
inline lwave_Kernel1D completed(int kind, int direction, int filter, lbSampleType type) {
    lwave_Kernel1D kernel{};
    kernel.kind = kind;
    kernel.direction = direction;
    kernel.filter = filter;
    kernel.sampleType = type;
    EXPECT_EQ(lwave_kernel_completeKernel1D(&kernel), LB_ERROR_NONE);
    return kernel;
}

// The kernel of a kernel identifier.
inline lwave_Kernel1D kernelFor(int id, lbSampleType type = LB_SAMPLE_FLOAT32) {
    return completed(id < 4 ? lwave_KernelHaar : lwave_KernelIsotropic3, (id >> 1) & 1,
                     (id & 1) + 1, type);
}

// a = s(x - k), c = s(x), b = s(x + k); floating point in the type's own precision.
template <typename T>
T reference(int id, T a, T c, T b) {
    const T half = T(0.5), quarter = T(0.25);
    switch (id) {
        case lwave_KernelID_Haar_F_L:
            return (c + b) * half;
        case lwave_KernelID_Haar_F_H:
            return (b - c) * half;
        case lwave_KernelID_Haar_B_L:
            return (c + a) * half;
        case lwave_KernelID_Haar_B_H:
            return (a - c) * half;
        case lwave_KernelID_Isotropic3_F_L: {
            const T u = a + b;
            const T v = u * quarter;
            return half * c + v;
        }
        case lwave_KernelID_Isotropic3_F_H: {
            const T u = a + b;
            const T v = u * -quarter;
            return half * c + v;
        }
        default:
            return c;
    }
}

template <>
inline int32_t reference<int32_t>(int id, int32_t a, int32_t c, int32_t b) {
    switch (id) {
        case lwave_KernelID_Haar_F_L:
            return int32_t(uint32_t(b) + uint32_t(c));
        case lwave_KernelID_Haar_F_H:
            return int32_t(uint32_t(b) - uint32_t(c));
        case lwave_KernelID_Haar_B_L:
            return int32_t(uint32_t(a) + uint32_t(c));
        case lwave_KernelID_Haar_B_H:
            return int32_t(uint32_t(a) - uint32_t(c));
        default:
            return c;
    }
}

// Checks every sample of `target` against the reference applied to `source` along x
// (vertical false) or y, where the kernel's taps fit inside the source, and against
// `untouched` elsewhere. Returns the number of mismatches (stops reporting after a few).
template <typename T>
int checkConvolution(int id, TestTile& source, TestTile& target, int holes, bool vertical,
                     T untouched, const char* what) {
    const int k = holes + 1;
    const int left = lwave_KernelID_Left(lwave_KernelID(id)) * k;
    const int right = lwave_KernelID_Right(lwave_KernelID(id)) * k;
    const lbRect& r = target->rect;
    int mismatches = 0;
    for (int c = 0; c < target.channels(); ++c) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                const int dx = vertical ? 0 : 1, dy = vertical ? 1 : 0;
                const bool fits = c < source.channels() &&
                                  source.inside(x + left * dx, y + left * dy) &&
                                  source.inside(x + right * dx, y + right * dy);
                T expected = untouched;
                if (fits) {
                    const T s = source.at<T>(x, y, c);
                    const T a = left ? source.at<T>(x + left * dx, y + left * dy, c) : s;
                    const T b = right ? source.at<T>(x + right * dx, y + right * dy, c) : s;
                    expected = reference<T>(id, a, s, b);
                }
                const T actual = target.at<T>(x, y, c);
                if (!sameBits(actual, expected) && ++mismatches <= 3) {
                    ADD_FAILURE() << what << " kernel " << id << " holes " << holes << " at (" << x
                                  << ", " << y << ", " << c << "): " << actual << " instead of "
                                  << expected;
                }
            }
        }
    }
    return mismatches;
}

}  // namespace wavelet_test
