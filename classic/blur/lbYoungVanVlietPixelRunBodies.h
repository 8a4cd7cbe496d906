/* The bodies of the AVX and AVX-512 forms of the recursion over pixels of two or three
 * samples side by side (`lbYoungVanVlietPixelRun.h`), included once by each form's file
 * with LB_YVV_PIXEL_FORM naming the form and LB_YVV_PIXEL_SWEEP the rows it keeps in
 * registers at once. A pixel's samples sit in four doubles of a register (AVX-512 puts
 * two rows in one register of eight); lanes past them carry whatever follows the pixel in
 * memory, or zero, and are never stored. Each lane is evaluated in the order of the lane recursion,
 * with no fused multiply-add, so the results are its bits. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETPIXELRUNBODIES_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETPIXELRUNBODIES_H

#include <immintrin.h>
#include <string.h>

#include "classic/blur/lbYoungVanVlietPixelRun.h"
#include "classic/tile/lbTile.h"

#define LB_YVV_INLINE static inline __attribute__((always_inline))

/* The lanes of a pixel's samples: a vector mask for AVX, a mask register for AVX-512,
 * which leaves the vector registers to the rows' state. Float pixels are read through it,
 * which reads nothing past the samples. AVX-512 writes every pixel through it too; AVX
 * writes two samples and then the third with plain stores, as a masked store is slow on
 * some processors (AMD's among them). */
#ifdef __AVX512VL__
typedef __mmask8 lbYvvLanes;
#define LB_YVV_LANES(channels) ((__mmask8)((1u << (channels)) - 1))
#define LB_YVV_LOAD_LANES(p, lanes) _mm_maskz_loadu_ps(lanes, (const float*)(p))
#define LB_YVV_STORE_LANES(p, lanes, channels, v) _mm_mask_storeu_ps((float*)(p), lanes, v)
#else
typedef __m128i lbYvvLanes;
#define LB_YVV_LANES(channels) _mm_set_epi32(0, (channels) > 2 ? -1 : 0, -1, -1)
#define LB_YVV_LOAD_LANES(p, lanes) _mm_maskload_ps((const float*)(p), lanes)
#define LB_YVV_STORE_LANES(p, lanes, channels, v) storeSamples(p, channels, v)

LB_YVV_INLINE void storeSamples(unsigned char* p, int channels, __m128 v) {
    _mm_storel_pi((__m64*)p, v);
    if (channels > 2) {
        _mm_store_ss((float*)p + 2, _mm_movehl_ps(v, v));
    }
}
#endif

/* A pixel's samples and what follows them; the pixel that is the run's last in memory
 * is copied first, so that nothing past it is read. */
LB_YVV_INLINE __m256d loadPixel(lbSampleType type, const unsigned char* p, int last, int channels,
                                lbYvvLanes lanes) {
    if (type == LB_SAMPLE_FLOAT32) {
        return _mm256_cvtps_pd(LB_YVV_LOAD_LANES(p, lanes));
    }
    const size_t size = type == LB_SAMPLE_UINT8 ? 1 : 2;
    unsigned char copy[8] = {0};
    if (last) {
        memcpy(copy, p, (size_t)channels * size);
        p = copy;
    }
    if (type == LB_SAMPLE_UINT8) {
        int v;
        memcpy(&v, p, sizeof v);
        return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(v)));
    }
    return _mm256_cvtepi32_pd(_mm_cvtepu16_epi32(_mm_loadl_epi64((const __m128i*)p)));
}

#ifdef __AVX512F__
/* Two rows' pixels side by side in one register of eight doubles, row 2v in the lower
 * half of register v and row 2v + 1 in the upper; an odd last row fills both halves and
 * only the lower is kept. */
typedef struct {
    __m512d w1[LB_YVV_PIXEL_SWEEP / 2], w2[LB_YVV_PIXEL_SWEEP / 2], w3[LB_YVV_PIXEL_SWEEP / 2];
    __m512d B, c1, c2, c3;
    const unsigned char* in[LB_YVV_PIXEL_SWEEP];
    unsigned char* out[LB_YVV_PIXEL_SWEEP];
} lbYvvRows;

LB_YVV_INLINE __m512d loadPair(lbSampleType type, const unsigned char* a, const unsigned char* b,
                               int last, int channels, lbYvvLanes lanes) {
    if (type == LB_SAMPLE_FLOAT32) {
        const __m256 f = _mm256_insertf128_ps(_mm256_castps128_ps256(LB_YVV_LOAD_LANES(a, lanes)),
                                              LB_YVV_LOAD_LANES(b, lanes), 1);
        return _mm512_cvtps_pd(f);
    }
    const size_t size = type == LB_SAMPLE_UINT8 ? 1 : 2;
    unsigned char copyA[8] = {0}, copyB[8] = {0};
    if (last) {
        memcpy(copyA, a, (size_t)channels * size);
        memcpy(copyB, b, (size_t)channels * size);
        a = copyA;
        b = copyB;
    }
    if (type == LB_SAMPLE_UINT8) {
        int va, vb;
        memcpy(&va, a, sizeof va);
        memcpy(&vb, b, sizeof vb);
        return _mm512_cvtepi32_pd(
            _mm256_cvtepu8_epi32(_mm_insert_epi32(_mm_cvtsi32_si128(va), vb, 1)));
    }
    long long va, vb;
    memcpy(&va, a, sizeof va);
    memcpy(&vb, b, sizeof vb);
    return _mm512_cvtepi32_pd(_mm256_cvtepu16_epi32(_mm_set_epi64x(vb, va)));
}

/* Position i of every row. */
LB_YVV_INLINE void stepRows(lbSampleType type, const int ROWS, const int store, lbYvvRows* q,
                            ptrdiff_t srcStep, ptrdiff_t dstStep, int i, int last, int channels,
                            lbYvvLanes lanes) {
    _Pragma("GCC unroll 4") for (int v = 0; v < (ROWS + 1) / 2; ++v) {
        const int r = 2 * v, s = 2 * v + 1 < ROWS ? 2 * v + 1 : 2 * v;
        const __m512d x =
            loadPair(type, q->in[r] + i * srcStep, q->in[s] + i * srcStep, last, channels, lanes);
        __m512d p = _mm512_mul_pd(q->B, x);
        p = _mm512_add_pd(p, _mm512_mul_pd(q->c1, q->w1[v]));
        p = _mm512_add_pd(p, _mm512_mul_pd(q->c2, q->w2[v]));
        p = _mm512_add_pd(p, _mm512_mul_pd(q->c3, q->w3[v]));
        q->w3[v] = q->w2[v];
        q->w2[v] = q->w1[v];
        q->w1[v] = p;
        if (store) {
            const __m256 f = _mm512_cvtpd_ps(p);
            LB_YVV_STORE_LANES(q->out[r] + i * dstStep, lanes, channels, _mm256_castps256_ps128(f));
            if (s != r) {
                LB_YVV_STORE_LANES(q->out[s] + i * dstStep, lanes, channels,
                                   _mm256_extractf128_ps(f, 1));
            }
        }
    }
}

LB_YVV_INLINE void loadRows(const int ROWS, lbYvvRows* q, double (*state)[3][4]) {
    _Pragma("GCC unroll 4") for (int v = 0; v < (ROWS + 1) / 2; ++v) {
        const int r = 2 * v, s = 2 * v + 1 < ROWS ? 2 * v + 1 : 2 * v;
        __m512d* w[3] = {&q->w1[v], &q->w2[v], &q->w3[v]};
        for (int k = 0; k < 3; ++k) {
            *w[k] = _mm512_insertf64x4(_mm512_castpd256_pd512(_mm256_loadu_pd(state[r][k])),
                                       _mm256_loadu_pd(state[s][k]), 1);
        }
    }
}

LB_YVV_INLINE void storeRows(const int ROWS, const lbYvvRows* q, double (*state)[3][4]) {
    _Pragma("GCC unroll 4") for (int v = 0; v < (ROWS + 1) / 2; ++v) {
        const int r = 2 * v, s = 2 * v + 1;
        const __m512d w[3] = {q->w1[v], q->w2[v], q->w3[v]};
        for (int k = 0; k < 3; ++k) {
            _mm256_storeu_pd(state[r][k], _mm512_castpd512_pd256(w[k]));
            if (s < ROWS) {
                _mm256_storeu_pd(state[s][k], _mm512_extractf64x4_pd(w[k], 1));
            }
        }
    }
}

#define LB_YVV_SET1 _mm512_set1_pd
#else
/* A sweep's rows: their state, their coefficients and where they read and write, in
 * locals that the stores cannot reach, so that they stay in registers. */
typedef struct {
    __m256d w1[LB_YVV_PIXEL_SWEEP], w2[LB_YVV_PIXEL_SWEEP], w3[LB_YVV_PIXEL_SWEEP];
    __m256d B, c1, c2, c3;
    const unsigned char* in[LB_YVV_PIXEL_SWEEP];
    unsigned char* out[LB_YVV_PIXEL_SWEEP];
} lbYvvRows;

/* Position i of every row. */
LB_YVV_INLINE void stepRows(lbSampleType type, const int ROWS, const int store, lbYvvRows* q,
                            ptrdiff_t srcStep, ptrdiff_t dstStep, int i, int last, int channels,
                            lbYvvLanes lanes) {
    _Pragma("GCC unroll 8") for (int r = 0; r < ROWS; ++r) {
        __m256d p =
            _mm256_mul_pd(q->B, loadPixel(type, q->in[r] + i * srcStep, last, channels, lanes));
        p = _mm256_add_pd(p, _mm256_mul_pd(q->c1, q->w1[r]));
        p = _mm256_add_pd(p, _mm256_mul_pd(q->c2, q->w2[r]));
        p = _mm256_add_pd(p, _mm256_mul_pd(q->c3, q->w3[r]));
        q->w3[r] = q->w2[r];
        q->w2[r] = q->w1[r];
        q->w1[r] = p;
        if (store) {
            LB_YVV_STORE_LANES(q->out[r] + i * dstStep, lanes, channels, _mm256_cvtpd_ps(p));
        }
    }
}

LB_YVV_INLINE void loadRows(const int ROWS, lbYvvRows* q, double (*state)[3][4]) {
    _Pragma("GCC unroll 8") for (int r = 0; r < ROWS; ++r) {
        q->w1[r] = _mm256_loadu_pd(state[r][0]);
        q->w2[r] = _mm256_loadu_pd(state[r][1]);
        q->w3[r] = _mm256_loadu_pd(state[r][2]);
    }
}

LB_YVV_INLINE void storeRows(const int ROWS, const lbYvvRows* q, double (*state)[3][4]) {
    _Pragma("GCC unroll 8") for (int r = 0; r < ROWS; ++r) {
        _mm256_storeu_pd(state[r][0], q->w1[r]);
        _mm256_storeu_pd(state[r][1], q->w2[r]);
        _mm256_storeu_pd(state[r][2], q->w3[r]);
    }
}

#define LB_YVV_SET1 _mm256_set1_pd
#endif

LB_YVV_INLINE void sweep(lbSampleType type, const int ROWS, const int store,
                         const unsigned char* const* src, ptrdiff_t srcStep,
                         unsigned char* const* dst, ptrdiff_t dstStep, int count, int channels,
                         double (*state)[3][4], const lbYvvCoefficients* c) {
    const lbYvvLanes lanes = LB_YVV_LANES(channels);
    lbYvvRows q;
    q.B = LB_YVV_SET1(c->B);
    q.c1 = LB_YVV_SET1(c->c1);
    q.c2 = LB_YVV_SET1(c->c2);
    q.c3 = LB_YVV_SET1(c->c3);
    loadRows(ROWS, &q, state);
    _Pragma("GCC unroll 8") for (int r = 0; r < ROWS; ++r) {
        q.in[r] = src[r];
        q.out[r] = store ? dst[r] : NULL;
    }
    /* Pixel i + 1 follows pixel i in memory when the step is positive, precedes it
     * when negative: the last in memory is the run's first or its last. */
    int i = 0, end = count - 1;
    if (count > 0 && srcStep < 0) {
        stepRows(type, ROWS, store, &q, srcStep, dstStep, 0, 1, channels, lanes);
        i = 1;
        end = count;
    }
    for (; i < end; ++i) {
        stepRows(type, ROWS, store, &q, srcStep, dstStep, i, 0, channels, lanes);
    }
    if (count > 0 && srcStep >= 0) {
        stepRows(type, ROWS, store, &q, srcStep, dstStep, i, 1, channels, lanes);
    }
    storeRows(ROWS, &q, state);
}

/* One function per sample type and row count, so that the rows' loop unrolls and the
 * state stays in registers, each with and without stores. */
typedef void (*lbYvvSweep)(const unsigned char* const* src, ptrdiff_t srcStep,
                           unsigned char* const* dst, ptrdiff_t dstStep, int count, int channels,
                           double (*state)[3][4], const lbYvvCoefficients* c);

#define LB_YVV_PIXEL_SWEEP_OF(S, type, rows)                                                 \
    static void sweep##S##_##rows(const unsigned char* const* src, ptrdiff_t srcStep,        \
                                  unsigned char* const* dst, ptrdiff_t dstStep, int count,   \
                                  int channels, double(*state)[3][4],                        \
                                  const lbYvvCoefficients* c) {                              \
        if (rows <= LB_YVV_PIXEL_SWEEP) {                                                    \
            if (dst) {                                                                       \
                sweep(type, rows, 1, src, srcStep, dst, dstStep, count, channels, state, c); \
            } else {                                                                         \
                sweep(type, rows, 0, src, srcStep, dst, dstStep, count, channels, state, c); \
            }                                                                                \
        }                                                                                    \
    }

#define LB_YVV_PIXEL_RUN_OF(S, type)                                                        \
    LB_YVV_PIXEL_SWEEP_OF(S, type, 1)                                                       \
    LB_YVV_PIXEL_SWEEP_OF(S, type, 2)                                                       \
    LB_YVV_PIXEL_SWEEP_OF(S, type, 3)                                                       \
    LB_YVV_PIXEL_SWEEP_OF(S, type, 4)                                                       \
    LB_YVV_PIXEL_SWEEP_OF(S, type, 5)                                                       \
    LB_YVV_PIXEL_SWEEP_OF(S, type, 6)                                                       \
    LB_YVV_PIXEL_SWEEP_OF(S, type, 7)                                                       \
    LB_YVV_PIXEL_SWEEP_OF(S, type, 8)                                                       \
    void LB_YVV_PIXEL_NAME(S, LB_YVV_PIXEL_FORM)(                                           \
        const unsigned char* const* src, ptrdiff_t srcStep, unsigned char* const* dst,      \
        ptrdiff_t dstStep, int count, int rows, int channels, lbYvvSampleState* state,      \
        const lbYvvCoefficients* c) {                                                       \
        static const lbYvvSweep sweeps[LB_YVV_SAMPLE_ROWS] = {                              \
            sweep##S##_1, sweep##S##_2, sweep##S##_3, sweep##S##_4,                         \
            sweep##S##_5, sweep##S##_6, sweep##S##_7, sweep##S##_8};                        \
        for (int r = 0; r < rows; r += LB_YVV_PIXEL_SWEEP) {                                \
            const int n = rows - r < LB_YVV_PIXEL_SWEEP ? rows - r : LB_YVV_PIXEL_SWEEP;    \
            sweeps[n - 1](src + r, srcStep, dst ? dst + r : NULL, dstStep, count, channels, \
                          state->w + r, c);                                                 \
        }                                                                                   \
    }

#define LB_YVV_PIXEL_NAME(S, form) LB_YVV_PIXEL_NAME2(S, form)
#define LB_YVV_PIXEL_NAME2(S, form) lbYvvPixelRun##S##_##form

LB_YVV_PIXEL_RUN_OF(U8, LB_SAMPLE_UINT8)
LB_YVV_PIXEL_RUN_OF(U16, LB_SAMPLE_UINT16)
LB_YVV_PIXEL_RUN_OF(F32, LB_SAMPLE_FLOAT32)

#endif
