/*
 * Holds the weights of the built-in kernels as constant tables and completes kernel descriptions
 * from them. A static row list ties a kind, direction and filter to a tap range, a divisor and
 * three weight tables; completing a kernel searches that list and points the kernel at the table
 * for its sample type. The ID function works apart from the list, turning the same three fields
 * into an index for the specialised Haar and isotropic3 instances.
 */
#include "classic/wavelet/lwave_kernel.h"

#include <stddef.h>

/* Each kernel's three tables hold the same weights: the floating-point ones are the
 * integer ones divided by the divisor, which is exact for every divisor used. */
#define LWAVE_KERNEL_TABLES(NAME, DIVISOR, ...)                                          \
    const int32_t WC_##NAME##_INT32[] = {__VA_ARGS__};                                   \
    const float WC_##NAME##_FLOAT32[] = {LWAVE_DIVIDE_ALL((float)DIVISOR, __VA_ARGS__)}; \
    const double WC_##NAME##_FLOAT64[] = {LWAVE_DIVIDE_ALL((double)DIVISOR, __VA_ARGS__)};

/* The divisor arrives already cast to float or double, so the division is not an integer one: -1
   over 2 gives -0.5. The fourth weight is called e because d is the divisor. */
#define LWAVE_DIVIDE_1(d, a) (a) / d
#define LWAVE_DIVIDE_2(d, a, b) (a) / d, (b) / d
#define LWAVE_DIVIDE_3(d, a, b, c) (a) / d, (b) / d, (c) / d
#define LWAVE_DIVIDE_4(d, a, b, c, e) (a) / d, (b) / d, (c) / d, (e) / d
#define LWAVE_DIVIDE_5(d, a, b, c, e, f) (a) / d, (b) / d, (c) / d, (e) / d, (f) / d
/* Selects the macro by argument count: the weights push the list of names to the right, and the
   sixth argument is the result. Three weights fill _1 to _3, the names for 5 and 4 fill _4 and _5,
   and LWAVE_DIVIDE_3 lands on NAME. More than five weights would need a longer list. */
#define LWAVE_PICK_DIVIDE(_1, _2, _3, _4, _5, NAME, ...) NAME
#define LWAVE_DIVIDE_ALL(d, ...)                                                                   \
    LWAVE_PICK_DIVIDE(__VA_ARGS__, LWAVE_DIVIDE_5, LWAVE_DIVIDE_4, LWAVE_DIVIDE_3, LWAVE_DIVIDE_2, \
                      LWAVE_DIVIDE_1)                                                              \
    (d, __VA_ARGS__)

LWAVE_KERNEL_TABLES(TRIVIAL_F_L, 1, 1)
LWAVE_KERNEL_TABLES(TRIVIAL_F_H, 1, 0)
LWAVE_KERNEL_TABLES(TRIVIAL_B_L, 1, 1)
LWAVE_KERNEL_TABLES(TRIVIAL_B_H, 1, 0)
LWAVE_KERNEL_TABLES(HAAR_F_L, 2, 1, 1)
LWAVE_KERNEL_TABLES(HAAR_F_H, 2, -1, 1)
LWAVE_KERNEL_TABLES(HAAR_B_L, 2, 1, 1)
LWAVE_KERNEL_TABLES(HAAR_B_H, 2, 1, -1)
LWAVE_KERNEL_TABLES(FIVETHREE_F_L, 8, -1, 2, 6, 2, -1)
LWAVE_KERNEL_TABLES(FIVETHREE_F_H, 4, 1, -2, 1)
LWAVE_KERNEL_TABLES(FIVETHREE_B_L, 4, -1, -2, -1)
LWAVE_KERNEL_TABLES(FIVETHREE_B_H, 8, -1, -2, 6, -2, -1)
/* The weight 2 of the isotropic3 and Sobel low-pass tables belongs to offset -1. */
LWAVE_KERNEL_TABLES(ISOTROPIC3_F_L, 4, 2, 1, 1)
LWAVE_KERNEL_TABLES(ISOTROPIC3_F_H, 4, -2, 3, -1)
LWAVE_KERNEL_TABLES(ISOTROPIC3_B_L, 1, 1)
LWAVE_KERNEL_TABLES(ISOTROPIC3_B_H, 1, 1)
LWAVE_KERNEL_TABLES(SOBEL_F_L, 4, 2, 1, 1)
LWAVE_KERNEL_TABLES(SOBEL_F_H, 1, 0, 1, -1)

typedef struct KernelRow {
    int32_t kind;
    int32_t direction;
    int32_t filter;
    /* Both tap offsets are inclusive, so each weight table must hold right - left + 1 entries, the
       first belonging to offset left. For -2 to 2 that is five weights. Nothing checks this at
       build time. */
    int32_t left;
    int32_t right;
    int32_t divisor;
    const int32_t* int32;
    const float* float32;
    const double* float64;
} KernelRow;

#define LWAVE_ROW(KIND, DIRECTION, FILTER, LEFT, RIGHT, DIVISOR, NAME)                         \
    {                                                                                          \
        KIND, DIRECTION, FILTER, LEFT, RIGHT, DIVISOR, WC_##NAME##_INT32, WC_##NAME##_FLOAT32, \
            WC_##NAME##_FLOAT64                                                                \
    }

/* The divisor here must equal the one given to LWAVE_KERNEL_TABLES for the same name, since the
   integer weights are stored undivided. Sobel has forward rows only, so a backward Sobel kernel
   finds no match. */
static const KernelRow kernelRows[] = {
    LWAVE_ROW(lwave_KernelTrivial, 0, 1, 0, 0, 1, TRIVIAL_F_L),
    LWAVE_ROW(lwave_KernelTrivial, 0, 2, 0, 0, 1, TRIVIAL_F_H),
    LWAVE_ROW(lwave_KernelTrivial, 1, 1, 0, 0, 1, TRIVIAL_B_L),
    LWAVE_ROW(lwave_KernelTrivial, 1, 2, 0, 0, 1, TRIVIAL_B_H),
    LWAVE_ROW(lwave_KernelHaar, 0, 1, 0, 1, 2, HAAR_F_L),
    LWAVE_ROW(lwave_KernelHaar, 0, 2, 0, 1, 2, HAAR_F_H),
    LWAVE_ROW(lwave_KernelHaar, 1, 1, -1, 0, 2, HAAR_B_L),
    LWAVE_ROW(lwave_KernelHaar, 1, 2, -1, 0, 2, HAAR_B_H),
    LWAVE_ROW(lwave_KernelFiveThree, 0, 1, -2, 2, 8, FIVETHREE_F_L),
    LWAVE_ROW(lwave_KernelFiveThree, 0, 2, -1, 1, 4, FIVETHREE_F_H),
    LWAVE_ROW(lwave_KernelFiveThree, 1, 1, -1, 1, 4, FIVETHREE_B_L),
    LWAVE_ROW(lwave_KernelFiveThree, 1, 2, -2, 2, 8, FIVETHREE_B_H),
    LWAVE_ROW(lwave_KernelIsotropic3, 0, 1, -1, 1, 4, ISOTROPIC3_F_L),
    LWAVE_ROW(lwave_KernelIsotropic3, 0, 2, -1, 1, 4, ISOTROPIC3_F_H),
    LWAVE_ROW(lwave_KernelIsotropic3, 1, 1, 0, 0, 1, ISOTROPIC3_B_L),
    LWAVE_ROW(lwave_KernelIsotropic3, 1, 2, 0, 0, 1, ISOTROPIC3_B_H),
    LWAVE_ROW(lwave_KernelSobel, 0, 1, -1, 1, 4, SOBEL_F_L),
    LWAVE_ROW(lwave_KernelSobel, 0, 2, -1, 1, 1, SOBEL_F_H),
};

lbError lwave_kernel_completeKernel1D(lwave_Kernel1D* kernel) {
    if (kernel->sampleType != LB_SAMPLE_INT32 && kernel->sampleType != LB_SAMPLE_FLOAT32 &&
        kernel->sampleType != LB_SAMPLE_FLOAT64) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    for (size_t i = 0; i < sizeof kernelRows / sizeof kernelRows[0]; ++i) {
        const KernelRow* row = &kernelRows[i];
        if (row->kind != kernel->kind || row->direction != kernel->direction ||
            row->filter != kernel->filter) {
            continue;
        }
        /* Fields are written only after a match, so both error returns leave the divisor, range
           and coefficients as they were. */
        kernel->divisor = row->divisor;
        kernel->left = row->left;
        kernel->right = row->right;
        /* The kernel borrows a constant table that lives as long as the program, so it must not be
           freed. The casts give the three pointer types a common one. */
        kernel->coefficients = kernel->sampleType == LB_SAMPLE_INT32 ? (const void*)row->int32
                               : kernel->sampleType == LB_SAMPLE_FLOAT32
                                   ? (const void*)row->float32
                                   : (const void*)row->float64;
        return LB_ERROR_NONE;
    }
    return LB_ERROR_UNSUPPORTED_COMBINATION;
}

/* Needs only kind, direction and filter, so it does not depend on the kernel having been
   completed. */
int lwave_kernel_getKernelID(const lwave_Kernel1D* kernel) {
    if ((kernel->kind != lwave_KernelHaar && kernel->kind != lwave_KernelIsotropic3) ||
        (kernel->direction != lwave_Forward && kernel->direction != lwave_Backward) ||
        (kernel->filter != lwave_LowPass && kernel->filter != lwave_HighPass)) {
        return -1;
    }
    /* Haar takes IDs 0 to 3 and isotropic3 4 to 7. A backward (1) high-pass (2) Haar kernel gives
       0 + 2 + 1 = 3. The instance tables are laid out in this order, so the two must change
       together. */
    return (kernel->kind == lwave_KernelHaar ? 0 : 4) + 2 * kernel->direction +
           (kernel->filter - 1);
}
