/* SSE2 form of the line-group recursion: eight lines as four pairs of doubles whose
 * state stays in registers for the length of the run; smaller groups take the plain
 * form, which gives the same bits. */
#include <emmintrin.h>
#include <string.h>

#include "classic/blur/lbYoungVanVlietLaneRun.h"

/* Runs the recursion on eight lines at once, as four registers of two doubles. The run function
   loads the caller's state into w1, w2 and w3, applies the pair step four times per position, and
   writes the state back at the end, so runs can follow one another. The loaders below turn one
   sample into a double, and the pair step reaches them through LOAD, which has to name the right
   one at each instantiation. */
static inline double loadU8(const unsigned char* p) {
    return *p;
}
/* The copy through memcpy lets a sample sit at any byte address. */
static inline double loadU16(const unsigned char* p) {
    unsigned short v;
    memcpy(&v, p, sizeof v);
    return v;
}
static inline double loadF32(const unsigned char* p) {
    float v;
    memcpy(&v, p, sizeof v);
    return v;
}

/* The conversion leaves the two floats in slots 0 and 1; the shuffle brings slot 1 down to slot 0,
   since the store writes that slot alone. Neither store needs an aligned address. */
static inline void storePair(unsigned char* lo, unsigned char* hi, __m128d p) {
    __m128 f = _mm_cvtpd_ps(p);
    _mm_store_ss((float*)lo, f);
    _mm_store_ss((float*)hi, _mm_shuffle_ps(f, f, 1));
}

#define LB_YVV_PAIR_STEP(k)                                                       \
    do {                                                                          \
        __m128d x = _mm_set_pd(LOAD(src[2 * k + 1] + s), LOAD(src[2 * k] + s));   \
        __m128d p = _mm_mul_pd(B, x);                                             \
        p = _mm_add_pd(p, _mm_mul_pd(c1, w1[k]));                                 \
        p = _mm_add_pd(p, _mm_mul_pd(c2, w2[k]));                                 \
        p = _mm_add_pd(p, _mm_mul_pd(c3, w3[k]));                                 \
        w3[k] = w2[k];                                                            \
        w2[k] = w1[k];                                                            \
        w1[k] = p;                                                                \
        if (dst) {                                                                \
            storePair(dst[2 * k] + i * dstStep, dst[2 * k + 1] + i * dstStep, p); \
        }                                                                         \
    } while (0)

#define LB_YVV_LANE_RUN_SSE2(name, plain, load)                                              \
    void name(const unsigned char* const* src, ptrdiff_t srcStep, unsigned char* const* dst, \
              ptrdiff_t dstStep, int count, int lanes, lbYvvLaneState* state,                \
              const lbYvvCoefficients* c) {                                                  \
        if (lanes != LB_YVV_LANE_GROUP) {                                                    \
            plain(src, srcStep, dst, dstStep, count, lanes, state, c);                       \
            return;                                                                          \
        }                                                                                    \
        const __m128d B = _mm_set1_pd(c->B), c1 = _mm_set1_pd(c->c1);                        \
        const __m128d c2 = _mm_set1_pd(c->c2), c3 = _mm_set1_pd(c->c3);                      \
        __m128d w1[4], w2[4], w3[4];                                                         \
        for (int k = 0; k < 4; ++k) {                                                        \
            w1[k] = _mm_set_pd(state->w[2 * k + 1][0], state->w[2 * k][0]);                  \
            w2[k] = _mm_set_pd(state->w[2 * k + 1][1], state->w[2 * k][1]);                  \
            w3[k] = _mm_set_pd(state->w[2 * k + 1][2], state->w[2 * k][2]);                  \
        }                                                                                    \
        for (int i = 0; i < count; ++i) {                                                    \
            const ptrdiff_t s = i * srcStep;                                                 \
            LB_YVV_PAIR_STEP(0);                                                             \
            LB_YVV_PAIR_STEP(1);                                                             \
            LB_YVV_PAIR_STEP(2);                                                             \
            LB_YVV_PAIR_STEP(3);                                                             \
        }                                                                                    \
        for (int k = 0; k < 4; ++k) {                                                        \
            double lo[3], hi[3];                                                             \
            _mm_storel_pd(&lo[0], w1[k]), _mm_storeh_pd(&hi[0], w1[k]);                      \
            _mm_storel_pd(&lo[1], w2[k]), _mm_storeh_pd(&hi[1], w2[k]);                      \
            _mm_storel_pd(&lo[2], w3[k]), _mm_storeh_pd(&hi[2], w3[k]);                      \
            memcpy(state->w[2 * k], lo, sizeof lo);                                          \
            memcpy(state->w[2 * k + 1], hi, sizeof hi);                                      \
        }                                                                                    \
    }

/* LOAD is looked up when the function below is expanded, not where the pair step is defined, so it
   is set before each instantiation and undefined before the next. */
#define LOAD loadU8
/* The plain function must read the same sample type, as it is handed the same pointers and byte
   steps. */
LB_YVV_LANE_RUN_SSE2(lbYvvLaneRunU8_SSE2, lbYvvLaneRunU8_ANSIC, loadU8)
#undef LOAD
#define LOAD loadU16
LB_YVV_LANE_RUN_SSE2(lbYvvLaneRunU16_SSE2, lbYvvLaneRunU16_ANSIC, loadU16)
#undef LOAD
#define LOAD loadF32
LB_YVV_LANE_RUN_SSE2(lbYvvLaneRunF32_SSE2, lbYvvLaneRunF32_ANSIC, loadF32)
#undef LOAD
