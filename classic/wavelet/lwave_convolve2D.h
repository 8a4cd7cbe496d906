/* Two-dimensional separable convolution into up to four targets, and the set-up of
 * the built-in wavelet kernels. */
#ifndef CLASSIC_WAVELET_LWAVE_CONVOLVE2D_H
#define CLASSIC_WAVELET_LWAVE_CONVOLVE2D_H

#include "classic/tile/lbTile.h"
#include "classic/wavelet/lwave_kernel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Stores the four leading fields and completes the kernel from the built-in tables:
 * 33 for a coefficient type other than int32, float and double (tested first), 514
 * for a kind, band or direction without a table. */
lbError lwave_generateKernel(int kind, lwave_Direction direction, int band, lbSampleType sampleType,
                             lwave_Kernel1D* kernel);

/* Filters the source down the columns and then along the rows: targetAA with A then A,
 * targetBA with B down and A along, targetAB with A down and B along, targetBB with B
 * then B. Absent targets are null. Taps lie dilation + 1 samples apart, and each target
 * is written where all taps of both passes fall inside the source. The source is read
 * completely before any target is written, so a target may be the source itself.
 * When both kernels have a single tap, the first present target receives a plain copy
 * of the source over the targets' common rectangle, and the others are left alone. */
lbError lwave_convolve2D(const lbTile* source, const lwave_Kernel1D* kernelA,
                         const lwave_Kernel1D* kernelB, int dilation, lbTile* targetAA,
                         lbTile* targetBA, lbTile* targetAB, lbTile* targetBB);

#ifdef __cplusplus
}
#endif

#endif
