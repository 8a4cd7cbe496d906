/* One-dimensional undecimated (à trous) convolutions of tiles: taps lie holes + 1
 * samples apart, and a target sample is written only where every tap of the kernel
 * lies inside the source, at the source's own image coordinates. Callers that need
 * the whole target first enlarge the source with a bounded copy.
 *
 * The entry points send the Haar and isotropic3 kernels to code with the weights
 * written in (a portable and an SSE2 form) and every other kernel to the generic
 * convolution, under the implementation selector: 1 the generic code for every
 * kernel, 3 the SSE2 forms, any other value the portable forms. */
#ifndef CLASSIC_WAVELET_LWAVE_CONVOLVE1D_H
#define CLASSIC_WAVELET_LWAVE_CONVOLVE1D_H

#include "classic/tile/lbTile.h"
#include "classic/wavelet/lwave_implementation.h"
#include "classic/wavelet/lwave_kernel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Entry points. Besides the codes of the code they reach (33 for sample types that
 * it does not serve), they refuse a negative `holes` (513) and a target with fewer
 * channels than the source (514) before anything is written. */
lbError lwave_convolve1D_horizontal(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                                    lbTile* target);
lbError lwave_convolve1D_vertical(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                                  lbTile* target);
/* A low-pass and a high-pass kernel over one source, each into its own target; either
 * target may be absent. */
lbError lwave_convolve1D_horizontalTwoTargets(const lbTile* source, const lwave_Kernel1D* lowKernel,
                                              const lwave_Kernel1D* highKernel, int holes,
                                              lbTile* lowTarget, lbTile* highTarget);

/* Generic convolution with any completed kernel, for the (source, target, kernel)
 * sample types (u8, i32, i32), (u16, i32, i32), (i16, i16, i32), (i32, i32, i32),
 * (float, float, float) and (double, double, double); 33 for any other. Integer sums
 * wrap and are not divided by the kernel's divisor. */
lbError lwave_c1dgeneric_horizontal(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                                    lbTile* target);
lbError lwave_c1dgeneric_vertical(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                                  lbTile* target);
/* Column by column. */
lbError lwave_c1dgeneric_verticalSingle(const lbTile* source, const lwave_Kernel1D* kernel,
                                        int holes, lbTile* target);
/* In bands of 1024 columns, each band walked row by row; the same results. */
lbError lwave_c1dgeneric_verticalAtOnce(const lbTile* source, const lwave_Kernel1D* kernel,
                                        int holes, lbTile* target);
/* Stops at the first failure; either target may be absent. */
lbError lwave_c1dgeneric_horizontalTwoTargets(const lbTile* source, const lwave_Kernel1D* lowKernel,
                                              const lwave_Kernel1D* highKernel, int holes,
                                              lbTile* lowTarget, lbTile* highTarget);

/* Self-tests of the generic convolution: print the actual and desired results and
 * return 0 when they agree, 2 otherwise. */
lbError lwave_c1dgeneric_test_float(void);
lbError lwave_c1dgeneric_test_double(void);

/* The kernel-specialised instances, by [form][kernel identifier]. They test neither
 * `holes` nor the target's channel count: the entry points do. */
typedef lbError (*lwave_ByKernelIDFn)(const lbTile* source, int holes, lbTile* target);
extern const lwave_ByKernelIDFn lwave_convolve1D_horizontalByKernelID[2][lwave_KernelIDCount];
extern const lwave_ByKernelIDFn lwave_convolve1D_verticalByKernelIDAtOnce[2][lwave_KernelIDCount];

/* Sample types of the specialised instances. */
typedef enum lwave_SampleIndex {
    lwave_SampleInt32,
    lwave_SampleFloat32,
    lwave_SampleFloat64,
    lwave_SampleIndexCount
} lwave_SampleIndex;

/* Kernel pairs: the low-pass identifier is 2 * pair, the high-pass one 2 * pair + 1. */
typedef enum lwave_KernelPair {
    lwave_KernelPair_Haar_F,
    lwave_KernelPair_Haar_B,
    lwave_KernelPair_Isotropic3_F,
    lwave_KernelPair_Isotropic3_B,
    lwave_KernelPairCount
} lwave_KernelPair;

/* Two-target instances by [form][pair][sample type]; both targets must be present and
 * all three tiles of the instance's sample type. */
typedef void (*lwave_TwoTargetsFn)(const lbTile* source, int holes, lbTile* lowTarget,
                                   lbTile* highTarget);
extern const lwave_TwoTargetsFn
    lwave_convolve1D_horizontalByKernelIDTwoTargets[2][lwave_KernelPairCount]
                                                   [lwave_SampleIndexCount];

/* Per-row functions by [sample type][kernel identifier]: `count` outputs, output i from
 * the sample at in + i * inStep bytes and its neighbours k * inStep bytes away, written
 * at out + i * outStep. */
typedef void (*lwave_RowFn)(const void* in, void* out, int inStep, int outStep, int count, int k);
extern const lwave_RowFn lwave_convolve1D_byKernelID[lwave_SampleIndexCount][lwave_KernelIDCount];
void lwave_convolve1D_nop(const void* in, void* out, int inStep, int outStep, int count, int k);

#ifdef __cplusplus
}
#endif

#endif
