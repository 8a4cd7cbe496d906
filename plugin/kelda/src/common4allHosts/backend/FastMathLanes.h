#pragma once
// The fast base-2 logarithm and power of FastMath.h on four floats at once: SSE2 where the
// machine has it, the scalar formulas lane by lane elsewhere. Both give the scalar forms' bits
// for every input.

#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumo::kelda {

struct Lanes4 {
    float v[4];
};

inline Lanes4 fastLog2Lanes(const Lanes4& x) {
#if defined(__SSE2__)
    const FastMathConstants& c = g_fastMath;
    const __m128i bits = _mm_castps_si128(_mm_loadu_ps(x.v));
    const __m128 m = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(bits, _mm_set1_epi32(0x7FFFFF))),
                                _mm_set1_ps(1.1920929e-7f));
    const __m128i ei = _mm_sub_epi32(_mm_and_si128(_mm_srli_epi32(bits, 23), _mm_set1_epi32(0xFF)),
                                     _mm_set1_epi32(127));
    __m128 r = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(c.log2Cubic), m), _mm_set1_ps(c.log2Quadratic));
    r = _mm_add_ps(_mm_mul_ps(r, m), _mm_set1_ps(c.invLn2));
    r = _mm_add_ps(_mm_mul_ps(r, m), _mm_cvtepi32_ps(ei));
    Lanes4 out;
    _mm_storeu_ps(out.v, r);
    return out;
#else
    return Lanes4{{fastLog2(x.v[0]), fastLog2(x.v[1]), fastLog2(x.v[2]), fastLog2(x.v[3])}};
#endif
}

inline Lanes4 fastExp2Lanes(const Lanes4& x) {
#if defined(__SSE2__)
    const FastMathConstants& c = g_fastMath;
    const __m128 v = _mm_loadu_ps(x.v);
    // floor: values of magnitude 2^23 and more (and NaN) are their own floor.
    const __m128 absV = _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
    const __m128 large = _mm_cmpnlt_ps(absV, _mm_set1_ps(8388608.0f));
    __m128 t = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_andnot_ps(large, v)));
    t = _mm_sub_ps(t, _mm_and_ps(_mm_cmpgt_ps(t, v), _mm_set1_ps(1.0f)));
    const __m128 n = _mm_or_ps(_mm_and_ps(large, v), _mm_andnot_ps(large, t));
    // NaN takes -1024, as the scalar comparisons do.
    const __m128 held = _mm_min_ps(_mm_max_ps(n, _mm_set1_ps(-1024.0f)), _mm_set1_ps(1024.0f));
    const __m128i ni = _mm_cvttps_epi32(held);
    const __m128 f = _mm_sub_ps(v, n);
    __m128 p = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(c.exp2Cubic), f), _mm_set1_ps(c.exp2Quadratic));
    p = _mm_add_ps(_mm_mul_ps(p, f), _mm_set1_ps(c.ln2));
    p = _mm_add_ps(_mm_mul_ps(p, f), _mm_set1_ps(1.0f));
    const __m128i two = _mm_castps_si128(_mm_cmpeq_ps(p, _mm_set1_ps(2.0f)));
    const __m128i e =
        _mm_sub_epi32(_mm_add_epi32(ni, _mm_set1_epi32(127)), two);  // two is -1 where set
    const __m128i exponent =
        _mm_and_si128(_mm_slli_epi32(e, 23), _mm_cmpgt_epi32(e, _mm_set1_epi32(-1)));
    const __m128i mantissa = _mm_and_si128(_mm_castps_si128(p), _mm_set1_epi32(0x7FFFFF));
    Lanes4 out;
    _mm_storeu_ps(out.v, _mm_castsi128_ps(_mm_or_si128(exponent, mantissa)));
    return out;
#else
    return Lanes4{{fastExp2(x.v[0]), fastExp2(x.v[1]), fastExp2(x.v[2]), fastExp2(x.v[3])}};
#endif
}

}  // namespace lumo::kelda
