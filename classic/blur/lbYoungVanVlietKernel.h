/* The third-order recursion of Young and van Vliet over rows of independent lanes:
 * row r of lane l becomes B * x + c1 * w1 + c2 * w2 + c3 * w3, where w1, w2 and w3 are
 * the outputs of rows r - 1, r - 2 and r - 3 of the same lane. The recursion runs in
 * double for every sample type: its feedback amplifies rounding by up to 1 / B (about
 * 2.4e5 at sigma 100), which single precision cannot absorb. Each product and sum is
 * rounded in the order written, so the plain and the SSE2 forms agree bit for bit. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETKERNEL_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETKERNEL_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _lbYvvCoefficients {
    double B, c1, c2, c3;
} lbYvvCoefficients;

/* Replaces the inputs x[0 .. lanes - 1] by their outputs, given the previous three
 * outputs of each lane in w1, w2 and w3. */
void lbYvvRecurseRow_ANSIC(double* x, const double* w1, const double* w2, const double* w3,
                           int lanes, const lbYvvCoefficients* c);
void lbYvvRecurseRow_SSE2(double* x, const double* w1, const double* w2, const double* w3,
                          int lanes, const lbYvvCoefficients* c);

#ifdef __cplusplus
}
#endif

#endif
