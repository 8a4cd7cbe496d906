/* Plain form of the lane recursion; the loop over lanes is left for the compiler. */
#include "classic/blur/lbYoungVanVlietKernel.h"

void lbYvvRecurseRow_ANSIC(double* x, const double* w1, const double* w2, const double* w3,
                           int lanes, const lbYvvCoefficients* c) {
    const double B = c->B, c1 = c->c1, c2 = c->c2, c3 = c->c3;
    for (int l = 0; l < lanes; ++l) {
        double p = B * x[l];
        p = p + c1 * w1[l];
        p = p + c2 * w2[l];
        p = p + c3 * w3[l];
        x[l] = p;
    }
}
