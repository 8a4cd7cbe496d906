/* AVX form of the recursion over pixels of two or three samples side by side: a pixel's
 * samples in one register of four doubles, up to four rows at once, whose state stays in
 * registers for the length of the run. Lanes past the pixel's samples carry whatever
 * follows it in memory, or zero, and are never stored. Each lane is evaluated in the order
 * of the lane recursion, with no fused multiply-add, so the results are its bits. Built
 * with AVX enabled (see CMakeLists.txt), chosen only when lbYvvStreamHasAVX says the
 * processor runs it. */
#include <immintrin.h>
#include <string.h>

#include "classic/blur/lbYoungVanVlietPixelRun.h"

/* A pixel's samples and what follows them, for pixels that are not the run's last in
 * memory; the last one is copied first so that nothing past it is read. */
static inline __m256d loadU8(const unsigned char* p) {
    int v;
    memcpy(&v, p, sizeof v);
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(v)));
}
static inline __m256d loadLastU8(const unsigned char* p, int channels) {
    unsigned char v[4] = {0};
    memcpy(v, p, (size_t)channels);
    return loadU8(v);
}
static inline __m256d loadU16(const unsigned char* p) {
    return _mm256_cvtepi32_pd(_mm_cvtepu16_epi32(_mm_loadl_epi64((const __m128i*)p)));
}
static inline __m256d loadLastU16(const unsigned char* p, int channels) {
    unsigned short v[4] = {0};
    memcpy(v, p, (size_t)channels * sizeof v[0]);
    return loadU16((const unsigned char*)v);
}

/* Float pixels are read through the lane mask, which reads nothing past the samples. */
static __m128i laneMask(int channels) {
    return _mm_set_epi32(0, channels > 2 ? -1 : 0, -1, -1);
}

#define LB_YVV_PIXEL_STEP(load)                                                             \
    do {                                                                                    \
        for (int r = 0; r < ROWS; ++r) {                                                    \
            __m256d p = _mm256_mul_pd(B, load);                                             \
            p = _mm256_add_pd(p, _mm256_mul_pd(c1, w1[r]));                                 \
            p = _mm256_add_pd(p, _mm256_mul_pd(c2, w2[r]));                                 \
            p = _mm256_add_pd(p, _mm256_mul_pd(c3, w3[r]));                                 \
            w3[r] = w2[r];                                                                  \
            w2[r] = w1[r];                                                                  \
            w1[r] = p;                                                                      \
            if (dst) {                                                                      \
                _mm_maskstore_ps((float*)(dst[r] + i * dstStep), mask, _mm256_cvtpd_ps(p)); \
            }                                                                               \
        }                                                                                   \
    } while (0)

/* One body per sample type and row count, so that the rows' loop unrolls and the state
 * stays in registers. */
#define LB_YVV_PIXEL_SWEEP(name, LOAD, LOAD_LAST, ROWS_)                                     \
    static void name(const unsigned char* const* src, ptrdiff_t srcStep,                     \
                     unsigned char* const* dst, ptrdiff_t dstStep, int count, int channels,  \
                     lbYvvPixelState* state, const lbYvvCoefficients* c) {                   \
        enum { ROWS = ROWS_ };                                                               \
        const __m256d B = _mm256_set1_pd(c->B), c1 = _mm256_set1_pd(c->c1);                  \
        const __m256d c2 = _mm256_set1_pd(c->c2), c3 = _mm256_set1_pd(c->c3);                \
        const __m128i mask = laneMask(channels);                                             \
        __m256d w1[ROWS], w2[ROWS], w3[ROWS];                                                \
        for (int r = 0; r < ROWS; ++r) {                                                     \
            w1[r] = _mm256_loadu_pd(state->w[r][0]);                                         \
            w2[r] = _mm256_loadu_pd(state->w[r][1]);                                         \
            w3[r] = _mm256_loadu_pd(state->w[r][2]);                                         \
        }                                                                                    \
        /* Pixel i + 1 follows pixel i in memory when the step is positive, precedes it when \
         * negative. */                                                                      \
        const int first = srcStep < 0 ? 1 : 0, end = srcStep < 0 ? count : count - 1;        \
        int i = 0;                                                                           \
        if (first && count > 0) {                                                            \
            LB_YVV_PIXEL_STEP(LOAD_LAST(src[r], channels));                                  \
            i = 1;                                                                           \
        }                                                                                    \
        for (; i < end; ++i) {                                                               \
            const ptrdiff_t s = i * srcStep;                                                 \
            LB_YVV_PIXEL_STEP(LOAD(src[r] + s));                                             \
        }                                                                                    \
        if (!first && i < count) {                                                           \
            const ptrdiff_t s = i * srcStep;                                                 \
            LB_YVV_PIXEL_STEP(LOAD_LAST(src[r] + s, channels));                              \
        }                                                                                    \
        for (int r = 0; r < ROWS; ++r) {                                                     \
            _mm256_storeu_pd(state->w[r][0], w1[r]);                                         \
            _mm256_storeu_pd(state->w[r][1], w2[r]);                                         \
            _mm256_storeu_pd(state->w[r][2], w3[r]);                                         \
        }                                                                                    \
    }

#define loadF32(p) _mm256_cvtps_pd(_mm_maskload_ps((const float*)(p), mask))
#define loadLastF32(p, channels) loadF32(p)

#define LB_YVV_PIXEL_SWEEPS(S)                                \
    LB_YVV_PIXEL_SWEEP(sweep##S##_1, load##S, loadLast##S, 1) \
    LB_YVV_PIXEL_SWEEP(sweep##S##_2, load##S, loadLast##S, 2) \
    LB_YVV_PIXEL_SWEEP(sweep##S##_3, load##S, loadLast##S, 3) \
    LB_YVV_PIXEL_SWEEP(sweep##S##_4, load##S, loadLast##S, 4)

LB_YVV_PIXEL_SWEEPS(U8)
LB_YVV_PIXEL_SWEEPS(U16)
LB_YVV_PIXEL_SWEEPS(F32)

#define LB_YVV_PIXEL_RUN_AVX(S)                                                                    \
    void lbYvvPixelRun##S##_AVX(const unsigned char* const* src, ptrdiff_t srcStep,                \
                                unsigned char* const* dst, ptrdiff_t dstStep, int count, int rows, \
                                int channels, lbYvvPixelState* state,                              \
                                const lbYvvCoefficients* c) {                                      \
        static void (*const sweeps[LB_YVV_PIXEL_ROWS])(                                            \
            const unsigned char* const*, ptrdiff_t, unsigned char* const*, ptrdiff_t, int, int,    \
            lbYvvPixelState*,                                                                      \
            const lbYvvCoefficients*) = {sweep##S##_1, sweep##S##_2, sweep##S##_3, sweep##S##_4};  \
        if (rows > 0) {                                                                            \
            sweeps[rows - 1](src, srcStep, dst, dstStep, count, channels, state, c);               \
        }                                                                                          \
    }

LB_YVV_PIXEL_RUN_AVX(U8)
LB_YVV_PIXEL_RUN_AVX(U16)
LB_YVV_PIXEL_RUN_AVX(F32)
