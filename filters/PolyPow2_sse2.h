#pragma once

#include <emmintrin.h>

// The four-lane forms of `PolyPow2.h`, with the same operations in the same order.
namespace lumo {
namespace filtering {

inline __m128 polyLog2(__m128 x) {
    const __m128i u = _mm_castps_si128(x);
    const __m128 e = _mm_cvtepi32_ps(_mm_sub_epi32(
        _mm_and_si128(_mm_srli_epi32(u, 23), _mm_set1_epi32(0xFF)), _mm_set1_epi32(127)));
    const __m128 m = _mm_castsi128_ps(
        _mm_or_si128(_mm_and_si128(u, _mm_set1_epi32(0x7FFFFF)), _mm_set1_epi32(0x3F800000)));
    __m128 p = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-0.036586396f), m), _mm_set1_ps(0.3375612f));
    p = _mm_add_ps(_mm_mul_ps(p, m), _mm_set1_ps(-1.2984895f));
    p = _mm_add_ps(_mm_mul_ps(p, m), _mm_set1_ps(2.7106829f));
    p = _mm_add_ps(_mm_mul_ps(p, m), _mm_set1_ps(-3.4145572f));
    p = _mm_add_ps(_mm_mul_ps(p, m), _mm_set1_ps(3.144084f));
    return _mm_add_ps(_mm_mul_ps(p, _mm_sub_ps(m, _mm_set1_ps(1.0f))), e);
}

inline __m128 polyExp2(__m128 d) {
    __m128 y = _mm_min_ps(d, _mm_set1_ps(129.0f));
    y = _mm_max_ps(y, _mm_set1_ps(-126.99999f));
    // Nearest to y - 0.5: at an integral y this may be y - 1 with f = 1, which the quartic's
    // exact 2 at f = 1 makes the same result.
    const __m128i n = _mm_cvtps_epi32(_mm_sub_ps(y, _mm_set1_ps(0.5f)));
    const __m128 f = _mm_sub_ps(y, _mm_cvtepi32_ps(n));
    __m128 q = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(0.013711359f), f), _mm_set1_ps(0.052018825f));
    q = _mm_add_ps(_mm_mul_ps(q, f), _mm_set1_ps(0.24112263f));
    q = _mm_add_ps(_mm_mul_ps(q, f), _mm_set1_ps(0.6931472f));
    q = _mm_add_ps(_mm_mul_ps(q, f), _mm_set1_ps(1.0f));
    const __m128i biased = _mm_add_epi32(n, _mm_set1_epi32(127));
    const __m128i over = _mm_cmpgt_epi32(biased, _mm_set1_epi32(255));
    const __m128i capped =
        _mm_or_si128(_mm_and_si128(over, _mm_set1_epi32(255)), _mm_andnot_si128(over, biased));
    return _mm_mul_ps(q, _mm_castsi128_ps(_mm_slli_epi32(capped, 23)));
}

}  // namespace filtering
}  // namespace lumo
