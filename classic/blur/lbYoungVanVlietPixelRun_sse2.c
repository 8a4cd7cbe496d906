/* SSE2 form of the whole-pixel recursion: a pixel is one unaligned load of four
 * floats, widened into two vectors of doubles; the state of the rows stays in
 * registers for the length of the run. */
#include <emmintrin.h>

#include "classic/blur/lbYoungVanVlietPixelRun.h"

/* Each row's three previous outputs are held as pairs of two-double registers. The run loads the
   state of its rows once, steps every row at position i before going on to i + 1, and writes the
   state back after the last position, so the caller's state is current only on return. The two
   halves of a pixel pass through the same step and are joined again as four floats. */
typedef struct {
    __m128d lo[3], hi[3]; /* lanes 0-1 and 2-3 of w1, w2, w3 */
} lbYvvPixelRegisters;

static inline void loadState(const lbYvvPixelState* s, int r, lbYvvPixelRegisters* q) {
    for (int k = 0; k < 3; ++k) {
        q->lo[k] = _mm_loadu_pd(&s->w[r][k][0]);
        q->hi[k] = _mm_loadu_pd(&s->w[r][k][2]);
    }
}

static inline void storeState(lbYvvPixelState* s, int r, const lbYvvPixelRegisters* q) {
    for (int k = 0; k < 3; ++k) {
        _mm_storeu_pd(&s->w[r][k][0], q->lo[k]);
        _mm_storeu_pd(&s->w[r][k][2], q->hi[k]);
    }
}

/* Adds the B x term first, then c1, c2 and c3, as the plain form does, because another order could
   round differently. */
static inline __m128d step(__m128d x, __m128d w[3], __m128d B, __m128d c1, __m128d c2, __m128d c3) {
    __m128d p = _mm_mul_pd(B, x);
    p = _mm_add_pd(p, _mm_mul_pd(c1, w[0]));
    p = _mm_add_pd(p, _mm_mul_pd(c2, w[1]));
    p = _mm_add_pd(p, _mm_mul_pd(c3, w[2]));
    w[2] = w[1];
    w[1] = w[0];
    w[0] = p;
    return p;
}

static inline __m128 pixelStep(const unsigned char* from, lbYvvPixelRegisters* q, __m128d B,
                               __m128d c1, __m128d c2, __m128d c3) {
    __m128 x = _mm_loadu_ps((const float*)from);
    __m128d lo = step(_mm_cvtps_pd(x), q->lo, B, c1, c2, c3);
    /* The conversion widens only the two lowest floats, so floats 2 and 3 are first moved down. */
    __m128d hi = step(_mm_cvtps_pd(_mm_movehl_ps(x, x)), q->hi, B, c1, c2, c3);
    /* Only the returned pixel is narrowed to float; the state keeps the full doubles. */
    return _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi));
}

void lbYvvPixelRun_SSE2(const unsigned char* const* src, ptrdiff_t srcStep,
                        unsigned char* const* dst, ptrdiff_t dstStep, int count, int rows,
                        lbYvvPixelState* state, const lbYvvCoefficients* c) {
    const __m128d B = _mm_set1_pd(c->B), c1 = _mm_set1_pd(c->c1);
    const __m128d c2 = _mm_set1_pd(c->c2), c3 = _mm_set1_pd(c->c3);
    /* Sized for LB_YVV_PIXEL_ROWS rows, so rows must not exceed it. */
    lbYvvPixelRegisters q[LB_YVV_PIXEL_ROWS];
    for (int r = 0; r < rows; ++r) {
        loadState(state, r, &q[r]);
    }
    for (int i = 0; i < count; ++i) {
        ptrdiff_t s = i * srcStep, d = i * dstStep;
        for (int r = 0; r < rows; ++r) {
            __m128 p = pixelStep(src[r] + s, &q[r], B, c1, c2, c3);
            if (dst) {
                _mm_storeu_ps((float*)(dst[r] + d), p);
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        storeState(state, r, &q[r]);
    }
}
