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
 * type named, into float pixels, for up to eight rows at once: the AVX form, to be called
 * only when lbYvvStreamHasAVX holds, and the AVX-512 form, only when lbYvvHasAVX512 holds
 * (`lbYoungVanVlietStreamRow.h`), which keeps all eight rows in registers, two to each.
 * The lanes past a pixel's samples are the state's own; the plain twin is the lane
 * recursion (`lbYoungVanVlietLaneRun.h`), whose bits these are. */
enum { LB_YVV_SAMPLE_ROWS = 8 };

typedef struct _lbYvvSampleState {
    double w[LB_YVV_SAMPLE_ROWS][3][4];
} lbYvvSampleState;

typedef void (*lbYvvSamplePixelRun)(const unsigned char* const* src, ptrdiff_t srcStep,
                                    unsigned char* const* dst, ptrdiff_t dstStep, int count,
                                    int rows, int channels, lbYvvSampleState* state,
                                    const lbYvvCoefficients* c);

#define LB_YVV_SAMPLE_PIXEL_RUNS(form)                                                             \
    void lbYvvPixelRunU8_##form(const unsigned char* const* src, ptrdiff_t srcStep,                \
                                unsigned char* const* dst, ptrdiff_t dstStep, int count, int rows, \
                                int channels, lbYvvSampleState* state,                             \
                                const lbYvvCoefficients* c);                                       \
    void lbYvvPixelRunU16_##form(const unsigned char* const* src, ptrdiff_t srcStep,               \
                                 unsigned char* const* dst, ptrdiff_t dstStep, int count,          \
                                 int rows, int channels, lbYvvSampleState* state,                  \
                                 const lbYvvCoefficients* c);                                      \
    void lbYvvPixelRunF32_##form(const unsigned char* const* src, ptrdiff_t srcStep,               \
                                 unsigned char* const* dst, ptrdiff_t dstStep, int count,          \
                                 int rows, int channels, lbYvvSampleState* state,                  \
                                 const lbYvvCoefficients* c);
LB_YVV_SAMPLE_PIXEL_RUNS(AVX)
LB_YVV_SAMPLE_PIXEL_RUNS(AVX512)
#undef LB_YVV_SAMPLE_PIXEL_RUNS

#ifdef __cplusplus
}
#endif

#endif
