/* SSE2 form of the lane recursion: four float or two double lanes per instruction,
 * unaligned loads and stores, the lanes past the last full vector in scalar code. */
#include <emmintrin.h>

#include "classic/blur/lbYoungVanVlietKernel.h"

#define LB_YVV_ROWS_SSE2(name, T, V, width, sfx)                                            \
    void name(T* rows, ptrdiff_t pitch, int count, int lanes, const lbYvvCoefficients* c) { \
        const T sB = c->B, s1 = c->c1, s2 = c->c2, s3 = c->c3;                              \
        const V B = _mm_set1_##sfx(sB), c1 = _mm_set1_##sfx(s1);                            \
        const V c2 = _mm_set1_##sfx(s2), c3 = _mm_set1_##sfx(s3);                           \
        const int vectorLanes = lanes - lanes % (width);                                    \
        for (int r = 0; r < count; ++r) {                                                   \
            T* x = rows + r * pitch;                                                        \
            const T* w1 = x - pitch;                                                        \
            const T* w2 = w1 - pitch;                                                       \
            const T* w3 = w2 - pitch;                                                       \
            int l = 0;                                                                      \
            for (; l < vectorLanes; l += (width)) {                                         \
                V p = _mm_mul_##sfx(B, _mm_loadu_##sfx(x + l));                             \
                p = _mm_add_##sfx(p, _mm_mul_##sfx(c1, _mm_loadu_##sfx(w1 + l)));           \
                p = _mm_add_##sfx(p, _mm_mul_##sfx(c2, _mm_loadu_##sfx(w2 + l)));           \
                p = _mm_add_##sfx(p, _mm_mul_##sfx(c3, _mm_loadu_##sfx(w3 + l)));           \
                _mm_storeu_##sfx(x + l, p);                                                 \
            }                                                                               \
            for (; l < lanes; ++l) {                                                        \
                T p = sB * x[l];                                                            \
                p = p + s1 * w1[l];                                                         \
                p = p + s2 * w2[l];                                                         \
                p = p + s3 * w3[l];                                                         \
                x[l] = p;                                                                   \
            }                                                                               \
        }                                                                                   \
    }

LB_YVV_ROWS_SSE2(lbYvvRecurseRowsF_SSE2, float, __m128, 4, ps)
LB_YVV_ROWS_SSE2(lbYvvRecurseRowsD_SSE2, double, __m128d, 2, pd)
