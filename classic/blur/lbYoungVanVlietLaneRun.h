/* The recursion along up to eight lines at once, each line read and written in place
 * in its own tile memory, with the state in registers: the fast form of the horizontal
 * passes into float tiles. The lines are independent recursions whose steps are
 * interleaved, so each gives bit for bit what the lane recursion gives; the plain and
 * the SSE2 forms agree. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETLANERUN_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETLANERUN_H

#include <stddef.h>

#include "classic/blur/lbYoungVanVlietKernel.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { LB_YVV_LANE_GROUP = 8 };

/* w[lane][k] is the output k + 1 positions back. */
typedef struct _lbYvvLaneState {
    double w[LB_YVV_LANE_GROUP][3];
} lbYvvLaneState;

/* Steps `count` positions on `lanes` lines: line l reads its sample at src[l] + i * srcStep
 * and, when dst is not null, writes a float at dst[l] + i * dstStep. */
typedef void (*lbYvvLaneRun)(const unsigned char* const* src, ptrdiff_t srcStep,
                             unsigned char* const* dst, ptrdiff_t dstStep, int count, int lanes,
                             lbYvvLaneState* state, const lbYvvCoefficients* c);

#define LB_YVV_LANE_RUNS(form)                                                                     \
    void lbYvvLaneRunU8_##form(const unsigned char* const* src, ptrdiff_t srcStep,                 \
                               unsigned char* const* dst, ptrdiff_t dstStep, int count, int lanes, \
                               lbYvvLaneState* state, const lbYvvCoefficients* c);                 \
    void lbYvvLaneRunU16_##form(const unsigned char* const* src, ptrdiff_t srcStep,                \
                                unsigned char* const* dst, ptrdiff_t dstStep, int count,           \
                                int lanes, lbYvvLaneState* state, const lbYvvCoefficients* c);     \
    void lbYvvLaneRunF32_##form(const unsigned char* const* src, ptrdiff_t srcStep,                \
                                unsigned char* const* dst, ptrdiff_t dstStep, int count,           \
                                int lanes, lbYvvLaneState* state, const lbYvvCoefficients* c);

LB_YVV_LANE_RUNS(ANSIC)
LB_YVV_LANE_RUNS(SSE2)

#undef LB_YVV_LANE_RUNS

#ifdef __cplusplus
}
#endif

#endif
