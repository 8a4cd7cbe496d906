/* SSE2 form of the lane recursion: two lanes per instruction, unaligned loads and
 * stores, an odd last lane in scalar code. */
#include <emmintrin.h>

#include "classic/blur/lbYoungVanVlietKernel.h"

void lbYvvRecurseRow_SSE2(double* x, const double* w1, const double* w2, const double* w3,
                          int lanes, const lbYvvCoefficients* c) {
    const __m128d B = _mm_set1_pd(c->B), c1 = _mm_set1_pd(c->c1);
    const __m128d c2 = _mm_set1_pd(c->c2), c3 = _mm_set1_pd(c->c3);
    int l = 0;
    for (; l + 2 <= lanes; l += 2) {
        __m128d p = _mm_mul_pd(B, _mm_loadu_pd(x + l));
        p = _mm_add_pd(p, _mm_mul_pd(c1, _mm_loadu_pd(w1 + l)));
        p = _mm_add_pd(p, _mm_mul_pd(c2, _mm_loadu_pd(w2 + l)));
        p = _mm_add_pd(p, _mm_mul_pd(c3, _mm_loadu_pd(w3 + l)));
        _mm_storeu_pd(x + l, p);
    }
    if (l < lanes) {
        double p = c->B * x[l];
        p = p + c->c1 * w1[l];
        p = p + c->c2 * w2[l];
        p = p + c->c3 * w3[l];
        x[l] = p;
    }
}
