/* The recursion over whole four-float pixels, for up to four rows at once: the rows
 * are independent recursions whose steps are interleaved, so that a row's result is
 * bit for bit that of running it alone. The plain and the SSE2 forms agree. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETPIXELRUN_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETPIXELRUN_H

#include <stddef.h>

#include "classic/blur/lbYoungVanVlietKernel.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { LB_YVV_PIXEL_ROWS = 4 };

/* w[row][k] holds the output k + 1 positions back, four lanes. */
typedef struct _lbYvvPixelState {
    double w[LB_YVV_PIXEL_ROWS][3][4];
} lbYvvPixelState;

/* Steps `count` positions on `rows` rows: row r reads the pixel at src[r] + i * srcStep
 * bytes and, when dst is not null, writes its output at dst[r] + i * dstStep. */
typedef void (*lbYvvPixelRun)(const unsigned char* const* src, ptrdiff_t srcStep,
                              unsigned char* const* dst, ptrdiff_t dstStep, int count, int rows,
                              lbYvvPixelState* state, const lbYvvCoefficients* c);

void lbYvvPixelRun_ANSIC(const unsigned char* const* src, ptrdiff_t srcStep,
                         unsigned char* const* dst, ptrdiff_t dstStep, int count, int rows,
                         lbYvvPixelState* state, const lbYvvCoefficients* c);
void lbYvvPixelRun_SSE2(const unsigned char* const* src, ptrdiff_t srcStep,
                        unsigned char* const* dst, ptrdiff_t dstStep, int count, int rows,
                        lbYvvPixelState* state, const lbYvvCoefficients* c);

/* The same over pixels of `channels` samples side by side, two or three, of the sample
 * type named, into float pixels: the AVX form, to be called only when lbYvvStreamHasAVX
 * holds. The lanes past a pixel's samples are the state's own; the plain twin is the lane
 * recursion (`lbYoungVanVlietLaneRun.h`), whose bits these are. */
#define LB_YVV_SAMPLE_PIXEL_RUN(name)                                                        \
    void name(const unsigned char* const* src, ptrdiff_t srcStep, unsigned char* const* dst, \
              ptrdiff_t dstStep, int count, int rows, int channels, lbYvvPixelState* state,  \
              const lbYvvCoefficients* c);
typedef void (*lbYvvSamplePixelRun)(const unsigned char* const* src, ptrdiff_t srcStep,
                                    unsigned char* const* dst, ptrdiff_t dstStep, int count,
                                    int rows, int channels, lbYvvPixelState* state,
                                    const lbYvvCoefficients* c);
LB_YVV_SAMPLE_PIXEL_RUN(lbYvvPixelRunU8_AVX)
LB_YVV_SAMPLE_PIXEL_RUN(lbYvvPixelRunU16_AVX)
LB_YVV_SAMPLE_PIXEL_RUN(lbYvvPixelRunF32_AVX)
#undef LB_YVV_SAMPLE_PIXEL_RUN

#ifdef __cplusplus
}
#endif

#endif
