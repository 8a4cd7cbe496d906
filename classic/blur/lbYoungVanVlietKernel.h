/* The third-order recursion of Young and van Vliet over rows of independent lanes:
 * row r of lane l becomes B * x + c1 * w1 + c2 * w2 + c3 * w3, where w1, w2 and w3 are
 * the outputs of rows r - 1, r - 2 and r - 3 of the same lane. Each product and sum is
 * rounded in the order written, so the plain and the SSE2 forms agree bit for bit. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETKERNEL_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETKERNEL_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _lbYvvCoefficients {
    float B, c1, c2, c3;
} lbYvvCoefficients;

/* `rows` addresses row 0; rows -1, -2 and -3 (`pitch` elements apart) hold the state.
 * Each of the `count` rows is replaced by its outputs, lanes 0 to `lanes` - 1. */
typedef void (*lbYvvRowsF)(float* rows, ptrdiff_t pitch, int count, int lanes,
                           const lbYvvCoefficients* c);
typedef void (*lbYvvRowsD)(double* rows, ptrdiff_t pitch, int count, int lanes,
                           const lbYvvCoefficients* c);

void lbYvvRecurseRowsF_ANSIC(float* rows, ptrdiff_t pitch, int count, int lanes,
                             const lbYvvCoefficients* c);
void lbYvvRecurseRowsD_ANSIC(double* rows, ptrdiff_t pitch, int count, int lanes,
                             const lbYvvCoefficients* c);
void lbYvvRecurseRowsF_SSE2(float* rows, ptrdiff_t pitch, int count, int lanes,
                            const lbYvvCoefficients* c);
void lbYvvRecurseRowsD_SSE2(double* rows, ptrdiff_t pitch, int count, int lanes,
                            const lbYvvCoefficients* c);

#ifdef __cplusplus
}
#endif

#endif
