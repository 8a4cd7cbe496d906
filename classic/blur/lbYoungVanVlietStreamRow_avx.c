/* The AVX form of the stream rows: the same C built with AVX enabled (see CMakeLists.txt),
 * chosen only when lbYvvStreamHasAVX says the processor runs it. Contiguous 8- and 16-bit
 * runs are stored four samples at a time: clamped to the sample range (a NaN to 0) and
 * rounded to nearest under the current rounding mode, which is what lbYvvToU8 and
 * lbYvvToU16 do sample by sample. */
#include <immintrin.h>
#include <string.h>

static inline __m128i roundedRun(const double* p, double top) {
    __m256d v = _mm256_max_pd(_mm256_loadu_pd(p), _mm256_setzero_pd());
    v = _mm256_min_pd(v, _mm256_set1_pd(top));
    return _mm256_cvtpd_epi32(v);
}

static inline int storeRunU8(const double* p, int count, unsigned char* out) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i w = _mm_packus_epi32(roundedRun(p + i, 255.0), _mm_setzero_si128());
        const int v = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
        memcpy(out + i, &v, sizeof v);
    }
    return i;
}

static inline int storeRunU16(const double* p, int count, unsigned char* out) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i w = _mm_packus_epi32(roundedRun(p + i, 65535.0), _mm_setzero_si128());
        _mm_storel_epi64((__m128i*)(out + i * 2), w);
    }
    return i;
}

static inline int storeRunFloat(void) {
    return 0;
}

#define LB_YVV_STREAM_RUN_STORE(D, p, count, out)  \
    (sizeof(D) == 1   ? storeRunU8(p, count, out)  \
     : sizeof(D) == 2 ? storeRunU16(p, count, out) \
                      : storeRunFloat())

#define LB_YVV_STREAM_FORM AVX
#include "classic/blur/lbYoungVanVlietStreamRowBodies.h"
