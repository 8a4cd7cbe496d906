/* One-dimensional kernels of the wavelet library: the kernel record that the generic
 * convolution reads, its completion from the built-in coefficient tables, and the
 * kernel identifiers that select the kernel-specialised convolutions. */
#ifndef CLASSIC_WAVELET_LWAVE_KERNEL_H
#define CLASSIC_WAVELET_LWAVE_KERNEL_H

#include <stdint.h>

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum lwave_KernelKind {
    lwave_KernelTrivial = 2,
    lwave_KernelHaar = 3,
    lwave_KernelFiveThree = 4,
    lwave_KernelIsotropic3 = 5,
    lwave_KernelSobel = 6
} lwave_KernelKind;

typedef enum lwave_Direction { lwave_Forward = 0, lwave_Backward = 1 } lwave_Direction;

typedef enum lwave_Filter { lwave_LowPass = 1, lwave_HighPass = 2 } lwave_Filter;

/* The caller sets the first four fields; completion sets the rest. Coefficient i
 * belongs to the tap at offset left + i; integer coefficients divided by `divisor`
 * give the floating-point coefficients of the same kernel. The record points into a
 * read-only table and owns nothing. */
typedef struct lwave_Kernel1D {
    int32_t kind;
    int32_t direction;
    int32_t filter;
    lbSampleType sampleType; /* of the coefficients: int32, float or double */
    int32_t divisor;
    int32_t left;
    int32_t right;
    const void* coefficients;
} lwave_Kernel1D;

/* Sets divisor, left, right and coefficients from kind, direction, filter and sample
 * type: 33 for a coefficient type other than int32, float and double (tested first),
 * 514 for a kind, direction or filter without a table; on failure nothing changes. */
lbError lwave_kernel_completeKernel1D(lwave_Kernel1D* kernel);

/* The built-in tables, WC_KIND_DIRECTION_FILTER_TYPE. */
#define LWAVE_DECLARE_KERNEL_TABLES(NAME)     \
    extern const int32_t WC_##NAME##_INT32[]; \
    extern const float WC_##NAME##_FLOAT32[]; \
    extern const double WC_##NAME##_FLOAT64[];
LWAVE_DECLARE_KERNEL_TABLES(TRIVIAL_F_L)
LWAVE_DECLARE_KERNEL_TABLES(TRIVIAL_F_H)
LWAVE_DECLARE_KERNEL_TABLES(TRIVIAL_B_L)
LWAVE_DECLARE_KERNEL_TABLES(TRIVIAL_B_H)
LWAVE_DECLARE_KERNEL_TABLES(HAAR_F_L)
LWAVE_DECLARE_KERNEL_TABLES(HAAR_F_H)
LWAVE_DECLARE_KERNEL_TABLES(HAAR_B_L)
LWAVE_DECLARE_KERNEL_TABLES(HAAR_B_H)
LWAVE_DECLARE_KERNEL_TABLES(FIVETHREE_F_L)
LWAVE_DECLARE_KERNEL_TABLES(FIVETHREE_F_H)
LWAVE_DECLARE_KERNEL_TABLES(FIVETHREE_B_L)
LWAVE_DECLARE_KERNEL_TABLES(FIVETHREE_B_H)
LWAVE_DECLARE_KERNEL_TABLES(ISOTROPIC3_F_L)
LWAVE_DECLARE_KERNEL_TABLES(ISOTROPIC3_F_H)
LWAVE_DECLARE_KERNEL_TABLES(ISOTROPIC3_B_L)
LWAVE_DECLARE_KERNEL_TABLES(ISOTROPIC3_B_H)
LWAVE_DECLARE_KERNEL_TABLES(SOBEL_F_L)
LWAVE_DECLARE_KERNEL_TABLES(SOBEL_F_H)
#undef LWAVE_DECLARE_KERNEL_TABLES

/* Kernel identifiers of the two families with kernel-specialised convolutions. They
 * carry only the support; the weights are written into the specialised code. The
 * index is (kind == Haar ? 0 : 4) + 2 * direction + (filter - 1). */
typedef enum lwave_KernelID {
    lwave_KernelID_Haar_F_L,
    lwave_KernelID_Haar_F_H,
    lwave_KernelID_Haar_B_L,
    lwave_KernelID_Haar_B_H,
    lwave_KernelID_Isotropic3_F_L,
    lwave_KernelID_Isotropic3_F_H,
    lwave_KernelID_Isotropic3_B_L,
    lwave_KernelID_Isotropic3_B_H,
    lwave_KernelIDCount
} lwave_KernelID;

/* Offset of the first tap, in tap distances (0 or negative). */
static inline int lwave_KernelID_Left(lwave_KernelID id) {
    return id == lwave_KernelID_Haar_B_L || id == lwave_KernelID_Haar_B_H ||
                   id == lwave_KernelID_Isotropic3_F_L || id == lwave_KernelID_Isotropic3_F_H
               ? -1
               : 0;
}

/* Offset of the last tap (0 or positive). */
static inline int lwave_KernelID_Right(lwave_KernelID id) {
    return id == lwave_KernelID_Haar_F_L || id == lwave_KernelID_Haar_F_H ||
                   id == lwave_KernelID_Isotropic3_F_L || id == lwave_KernelID_Isotropic3_F_H
               ? 1
               : 0;
}

/* The identifier of a Haar or isotropic3 kernel with a valid direction and filter,
 * or -1 for any other kernel. */
int lwave_kernel_getKernelID(const lwave_Kernel1D* kernel);

#ifdef __cplusplus
}
#endif

#endif
