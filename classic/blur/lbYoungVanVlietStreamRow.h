/* One row of the vertical stream for one channel: `count` lanes along contiguous memory,
 * recursed into the newest state row and converted into the destination. Two forms of
 * the same C: the plain one, one built for AVX, which runs four lanes per operation, and
 * one for AVX-512, which runs eight; none contracts into fused multiply-adds, so both give the lane
 * recursion's bits. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETSTREAMROW_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETSTREAMROW_H

#include <stddef.h>

#include "classic/blur/lbYoungVanVlietKernel.h"
#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads `count` samples from `in` at steps of `inStep` bytes, and when `out` is not null
 * writes the results at steps of `outStep`; w3 holds the output three rows back and
 * becomes the new one. */
typedef void (*lbYvvStreamRow)(const unsigned char* in, ptrdiff_t inStep, unsigned char* out,
                               ptrdiff_t outStep, int count, double* w3, const double* w2,
                               const double* w1, const lbYvvCoefficients* c);

/* The row for samples of type `in` written as `out`: the same type, or 8- or 16-bit from
 * float, rounded to nearest and clamped. */
lbYvvStreamRow lbYvvStreamRowFor_ANSIC(lbSampleType in, lbSampleType out);
lbYvvStreamRow lbYvvStreamRowFor_AVX(lbSampleType in, lbSampleType out);
lbYvvStreamRow lbYvvStreamRowFor_AVX512(lbSampleType in, lbSampleType out);

/* Whether the processor and the system run AVX. */
int lbYvvStreamHasAVX(void);
/* Whether they run AVX-512 with its vector-length forms. */
int lbYvvHasAVX512(void);

#ifdef __cplusplus
}
#endif

#endif
