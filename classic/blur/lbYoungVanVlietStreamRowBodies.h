/* The bodies of both forms of the stream rows (`lbYoungVanVlietStreamRow.h`), included
 * once by each form's file with LB_YVV_STREAM_FORM naming the form: two loops whose steps
 * are arguments of inline bodies, so that contiguous rows are compiled with constant steps.
 * A channel's chunk is read whole before any of it is written. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETSTREAMROWBODIES_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETSTREAMROWBODIES_H

#include <string.h>

#include "classic/blur/lbYoungVanVlietLines.h"
#include "classic/blur/lbYoungVanVlietStreamRow.h"

/* Generates, for a pair of sample types, a row function that works in two stages: it advances the
   recursion in double over all lanes, then converts the new state into samples if out is given.
   The result replaces w3, so for the next row the caller must pass this w3 as w1, the old w1 as w2
   and the old w2 as w3. Storing offers a contiguous row to the bulk store first, and the scalar
   loop finishes from the count it returns. The selector at the end picks the row function for a
   pair of types. */
#define LB_YVV_STREAM_ROW(name, S, D, STORE)                                                       \
    static inline void name##Recurse(const unsigned char* in, ptrdiff_t inStep, int count,         \
                                     double* w3, const double* w2, const double* w1,               \
                                     const lbYvvCoefficients* c) {                                 \
        const double B = c->B, c1 = c->c1, c2 = c->c2, c3 = c->c3;                                 \
        for (int i = 0; i < count; ++i) {                                                          \
            S x;                                                                                   \
            memcpy(&x, in + i * inStep, sizeof x);                                                 \
            double p = B * (double)x;                                                              \
            p = p + c1 * w1[i];                                                                    \
            p = p + c2 * w2[i];                                                                    \
            p = p + c3 * w3[i];                                                                    \
            w3[i] = p;                                                                             \
        }                                                                                          \
    }                                                                                              \
    static inline void name##Store(const double* p, int count, unsigned char* out,                 \
                                   ptrdiff_t outStep) {                                            \
        int i = 0;                                                                                 \
        if (outStep == (ptrdiff_t)sizeof(D)) {                                                     \
            i = LB_YVV_STREAM_RUN_STORE(D, p, count, out);                                         \
        }                                                                                          \
        for (; i < count; ++i) {                                                                   \
            D o = STORE(p[i]);                                                                     \
            memcpy(out + i * outStep, &o, sizeof o);                                               \
        }                                                                                          \
    }                                                                                              \
    static void name(const unsigned char* in, ptrdiff_t inStep, unsigned char* out,                \
                     ptrdiff_t outStep, int count, double* w3, const double* w2, const double* w1, \
                     const lbYvvCoefficients* c) {                                                 \
        if (inStep == (ptrdiff_t)sizeof(S)) {                                                      \
            name##Recurse(in, sizeof(S), count, w3, w2, w1, c);                                    \
        } else {                                                                                   \
            name##Recurse(in, inStep, count, w3, w2, w1, c);                                       \
        }                                                                                          \
        if (out && outStep == (ptrdiff_t)sizeof(D)) {                                              \
            name##Store(w3, count, out, sizeof(D));                                                \
        } else if (out) {                                                                          \
            name##Store(w3, count, out, outStep);                                                  \
        }                                                                                          \
    }

/* Forms built with AVX store contiguous 8- and 16-bit runs four samples at a time (16-bit
 * runs eight at a time with AVX-512): clamped to the sample range (a NaN to 0) and rounded
 * to nearest under the current rounding mode, which is what lbYvvToU8 and lbYvvToU16 do
 * sample by sample.
 * LB_YVV_STREAM_RUN_STORE(D, p, count, out) gives how many samples it stored. */
#ifdef __AVX__
#include <immintrin.h>

/* Clamping comes before the conversion because a double outside the 32-bit range would not convert
   to a usable integer. With top 255, -3.0 gives 0 and 300.2 gives 255, and in the default rounding
   mode 2.5 gives 2 and 3.5 gives 4. */
static inline __m128i roundedRun(const double* p, double top) {
    /* The operand order matters: the maximum returns its second operand when either is a NaN, so
       zero must come second for a NaN to become 0. */
    __m256d v = _mm256_max_pd(_mm256_loadu_pd(p), _mm256_setzero_pd());
    v = _mm256_min_pd(v, _mm256_set1_pd(top));
    return _mm256_cvtpd_epi32(v);
}

/* Stores whole groups of four only and never writes past count. With count 10 it stores 8 and
   returns 8, leaving samples 8 and 9 to the scalar loop. */
static inline int storeRunU8(const double* p, int count, unsigned char* out) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        /* Two packs narrow the four integers to 16 bits and then to bytes. The values already lie
           in 0 to 255, so the saturation of the packs changes nothing, and the four samples end up
           in order in the lowest four bytes. */
        const __m128i w = _mm_packus_epi32(roundedRun(p + i, 255.0), _mm_setzero_si128());
        const int v = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
        memcpy(out + i, &v, sizeof v);
    }
    return i;
}

/* Returns the number of samples stored, as the 8-bit form does. With AVX-512 a count of 13 goes as
   eight, then four, and one is left to the scalar loop; without it, three groups of four leave the
   same one. */
static inline int storeRunU16(const double* p, int count, unsigned char* out) {
    int i = 0;
#ifdef __AVX512F__
    /* Eight at a time where the form has the registers for them. */
    for (; i + 8 <= count; i += 8) {
        /* Zero is the second operand here too, so that a NaN becomes 0. */
        __m512d v = _mm512_max_pd(_mm512_loadu_pd(p + i), _mm512_setzero_pd());
        const __m256i w = _mm512_cvtpd_epi32(_mm512_min_pd(v, _mm512_set1_pd(65535.0)));
        /* The two halves are packed as 128-bit vectors, which keeps samples 0 to 7 in order; a
           256-bit pack works within each half and would separate them. */
        const __m128i u =
            _mm_packus_epi32(_mm256_castsi256_si128(w), _mm256_extracti128_si256(w, 1));
        _mm_storeu_si128((__m128i*)(out + i * 2), u);
    }
#endif
    /* Goes on from wherever the loop of eight stopped, or from 0 where that loop is not built. */
    for (; i + 4 <= count; i += 4) {
        const __m128i w = _mm_packus_epi32(roundedRun(p + i, 65535.0), _mm_setzero_si128());
        /* Writes only the low eight bytes, which are the four samples; the zeros packed above them
           stay out of memory. The offset is i * 2 because out counts bytes. */
        _mm_storel_epi64((__m128i*)(out + i * 2), w);
    }
    return i;
}

/* Returning 0 leaves every float or double sample to the scalar loop. */
static inline int storeRunFloat(void) {
    return 0;
}

/* The size of D is a compile-time constant, so each row function keeps a single branch. All
   branches must still compile for every D, which they do because out is a byte pointer. */
#define LB_YVV_STREAM_RUN_STORE(D, p, count, out)  \
    (sizeof(D) == 1   ? storeRunU8(p, count, out)  \
     : sizeof(D) == 2 ? storeRunU16(p, count, out) \
                      : storeRunFloat())

#else
/* Without AVX nothing is stored in bulk, and the scalar loop starts from sample 0. */
#define LB_YVV_STREAM_RUN_STORE(D, p, count, out) 0
#endif

/* Gives the double rows something to pass as STORE that leaves the value unchanged; the float rows
   pass a cast in the same place. */
#define LB_YVV_STREAM_SAME(v) (v)
LB_YVV_STREAM_ROW(streamRowU8, unsigned char, unsigned char, lbYvvToU8)
LB_YVV_STREAM_ROW(streamRowU16, unsigned short, unsigned short, lbYvvToU16)
LB_YVV_STREAM_ROW(streamRowF32, float, float, (float))
LB_YVV_STREAM_ROW(streamRowF64, double, double, LB_YVV_STREAM_SAME)
LB_YVV_STREAM_ROW(streamRowF32ToU8, float, unsigned char, lbYvvToU8)
LB_YVV_STREAM_ROW(streamRowF32ToU16, float, unsigned short, lbYvvToU16)

#define LB_YVV_STREAM_NAME(form) LB_YVV_STREAM_NAME2(form)
#define LB_YVV_STREAM_NAME2(form) lbYvvStreamRowFor_##form

lbYvvStreamRow LB_YVV_STREAM_NAME(LB_YVV_STREAM_FORM)(lbSampleType in, lbSampleType out) {
    /* The output type chooses the row, and the input type is consulted only to tell float from the
       integer type itself. The caller must therefore keep to the supported pairs: 16-bit input
       with 8-bit output, for instance, would get streamRowU8, which reads single bytes. */
    switch (out) {
        case LB_SAMPLE_UINT8:
            return in == LB_SAMPLE_FLOAT32 ? streamRowF32ToU8 : streamRowU8;
        case LB_SAMPLE_UINT16:
            return in == LB_SAMPLE_FLOAT32 ? streamRowF32ToU16 : streamRowU16;
        case LB_SAMPLE_FLOAT64:
            return streamRowF64;
        default:
            /* Reached for float output, and it expects float input as well. */
            return streamRowF32;
    }
}

#endif
