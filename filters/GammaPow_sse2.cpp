#include <emmintrin.h>

#include "filters/GammaFilter.h"

namespace lumo {
namespace filtering {

void approxPowArray(float* values, int count, float g) {
    if (g == 1.0f) {
        return;
    }
    const __m128 gain = _mm_set1_ps(g);
    const __m128i exponentMask = _mm_set1_epi32(0xFF);
    const __m128i bias = _mm_set1_epi32(127);
    const __m128i mantissaMask = _mm_set1_epi32(0x7FFFFF);
    const __m128i one = _mm_set1_epi32(0x3F800000);
    const int vectors = count / 4 * 4;
    for (int i = 0; i < vectors; i += 4) {
        const __m128i u = _mm_castps_si128(_mm_load_ps(values + i));
        const __m128 e = _mm_cvtepi32_ps(
            _mm_sub_epi32(_mm_and_si128(_mm_srli_epi32(u, 23), exponentMask), bias));
        const __m128 m = _mm_castsi128_ps(_mm_or_si128(_mm_and_si128(u, mantissaMask), one));
        __m128 p = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-0.036586396f), m), _mm_set1_ps(0.3375612f));
        p = _mm_add_ps(_mm_mul_ps(p, m), _mm_set1_ps(-1.2984895f));
        p = _mm_add_ps(_mm_mul_ps(p, m), _mm_set1_ps(2.7106829f));
        p = _mm_add_ps(_mm_mul_ps(p, m), _mm_set1_ps(-3.4145572f));
        p = _mm_add_ps(_mm_mul_ps(p, m), _mm_set1_ps(3.144084f));
        const __m128 l = _mm_add_ps(_mm_mul_ps(p, _mm_sub_ps(m, _mm_set1_ps(1.0f))), e);
        __m128 y = _mm_mul_ps(gain, l);
        y = _mm_min_ps(y, _mm_set1_ps(129.0f));
        y = _mm_max_ps(y, _mm_set1_ps(-126.99999f));
        // Nearest to y - 0.5: at an integral y this may be y - 1 with f = 1, which Q(1) = 2
        // makes the same result.
        const __m128i n = _mm_cvtps_epi32(_mm_sub_ps(y, _mm_set1_ps(0.5f)));
        const __m128 f = _mm_sub_ps(y, _mm_cvtepi32_ps(n));
        __m128 q = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(0.013711359f), f), _mm_set1_ps(0.052018825f));
        q = _mm_add_ps(_mm_mul_ps(q, f), _mm_set1_ps(0.24112263f));
        q = _mm_add_ps(_mm_mul_ps(q, f), _mm_set1_ps(0.6931472f));
        q = _mm_add_ps(_mm_mul_ps(q, f), _mm_set1_ps(1.0f));
        // 2^128 and beyond become infinity rather than wrapping into the sign bit.
        const __m128i biased = _mm_add_epi32(n, bias);
        const __m128i capped = _mm_or_si128(
            _mm_and_si128(_mm_cmpgt_epi32(biased, _mm_set1_epi32(255)), _mm_set1_epi32(255)),
            _mm_andnot_si128(_mm_cmpgt_epi32(biased, _mm_set1_epi32(255)), biased));
        const __m128 scale = _mm_castsi128_ps(_mm_slli_epi32(capped, 23));
        _mm_store_ps(values + i, _mm_mul_ps(q, scale));
    }
    for (int i = vectors; i < count; ++i) {
        values[i] = approxPow(values[i], g);
    }
}

}  // namespace filtering
}  // namespace lumo
