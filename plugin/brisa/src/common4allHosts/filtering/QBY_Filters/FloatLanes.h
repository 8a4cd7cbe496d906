#pragma once
// Four floats computed side by side with SSE2, for kernels written once over a lane type: plain
// `float` (with `bool` masks) is the portable twin. Every operation is the IEEE operation of the
// scalar code, so both give the same bits; `select` takes the place of the scalar code's
// branches, and the fast exponential and logarithm are twins of `math/FastExp2.h`'s.

#include <cmath>
#include <cstdint>

#include "common/libs/stdlib/math/FastExp2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumo {
namespace pluginfilter {
namespace lanes {

inline float select(bool mask, float a, float b) {
    return mask ? a : b;
}
inline float fabsLanes(float x) {
    return std::fabs(x);
}
// max(0, x); a NaN gives 0.
inline float maxZero(float x) {
    return std::fmax(0.0f, x);
}
inline float log2Lanes(float x) {
    return lumo::math::fastLog2(x);
}
// 2^x, 0 below 2^-127.
inline float exp2Lanes(float x) {
    return x < -127.0f ? 0.0f : lumo::math::fastExp2(x);
}

#if defined(__SSE2__)

struct Mask4 {
    __m128 v;
};

struct Float4 {
    __m128 v;

    Float4(float f) : v(_mm_set1_ps(f)) {}  // NOLINT: literals mix with lanes as in scalar code
    explicit Float4(__m128 m) : v(m) {}
    static Float4 load(const float* p) { return Float4(_mm_loadu_ps(p)); }
    void store(float* p) const { _mm_storeu_ps(p, v); }
};

inline Float4 operator+(Float4 a, Float4 b) {
    return Float4(_mm_add_ps(a.v, b.v));
}
inline Float4 operator-(Float4 a, Float4 b) {
    return Float4(_mm_sub_ps(a.v, b.v));
}
inline Float4 operator*(Float4 a, Float4 b) {
    return Float4(_mm_mul_ps(a.v, b.v));
}
inline Float4 operator/(Float4 a, Float4 b) {
    return Float4(_mm_div_ps(a.v, b.v));
}
inline Mask4 operator<(Float4 a, Float4 b) {
    return Mask4{_mm_cmplt_ps(a.v, b.v)};
}
inline Mask4 operator>(Float4 a, Float4 b) {
    return Mask4{_mm_cmpgt_ps(a.v, b.v)};
}
inline Mask4 operator<=(Float4 a, Float4 b) {
    return Mask4{_mm_cmple_ps(a.v, b.v)};
}
inline Mask4 operator==(Float4 a, Float4 b) {
    return Mask4{_mm_cmpeq_ps(a.v, b.v)};
}
// True for NaN, as the scalar `!=`.
inline Mask4 operator!=(Float4 a, Float4 b) {
    return Mask4{_mm_cmpneq_ps(a.v, b.v)};
}
inline Mask4 operator!(Mask4 m) {
    return Mask4{_mm_xor_ps(m.v, _mm_castsi128_ps(_mm_set1_epi32(-1)))};
}

inline Float4 select(Mask4 mask, Float4 a, Float4 b) {
    return Float4(_mm_or_ps(_mm_and_ps(mask.v, a.v), _mm_andnot_ps(mask.v, b.v)));
}
inline Float4 fabsLanes(Float4 x) {
    return Float4(_mm_and_ps(x.v, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF))));
}
// The second operand is taken where either is NaN.
inline Float4 maxZero(Float4 x) {
    return Float4(_mm_max_ps(x.v, _mm_setzero_ps()));
}

inline Float4 log2Lanes(Float4 x) {
    const __m128i bits = _mm_castps_si128(x.v);
    const __m128i exponent = _mm_sub_epi32(
        _mm_and_si128(_mm_srli_epi32(bits, 23), _mm_set1_epi32(0xFF)), _mm_set1_epi32(128));
    const Float4 e(_mm_cvtepi32_ps(exponent));
    const Float4 m(_mm_castsi128_ps(_mm_or_si128(
        _mm_and_si128(bits, _mm_set1_epi32(int32_t(0x807FFFFFu))), _mm_set1_epi32(0x3F800000))));
    return e + ((((-0.0832950324f * m + 0.663812757f) * m - 2.18170071f) * m + 4.14783812f) * m -
                1.5466553f);
}

inline Float4 exp2Lanes(Float4 x) {
    const __m128 biased =
        _mm_add_ps(_mm_mul_ps(x.v, _mm_set1_ps(8388608.0f)), _mm_set1_ps(1065353216.0f));
    const __m128i u = _mm_cvttps_epi32(biased);
    alignas(16) uint32_t index[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(index),
                    _mm_and_si128(_mm_srli_epi32(u, 11), _mm_set1_epi32(0xFFF)));
    const lumo::math::FastExp2Table& table = lumo::math::g_fastExp2Table;
    const __m128i mantissas = _mm_set_epi32(int32_t(table[index[3]]), int32_t(table[index[2]]),
                                            int32_t(table[index[1]]), int32_t(table[index[0]]));
    const Float4 power(_mm_castsi128_ps(
        _mm_or_si128(_mm_and_si128(u, _mm_set1_epi32(int32_t(0xFF800000u))), mantissas)));
    // Saturation at the largest float, NaN to 0, as the scalar form.
    const Float4 saturated(
        _mm_and_ps(_mm_cmpeq_ps(x.v, x.v), _mm_castsi128_ps(_mm_set1_epi32(0x7F7FFFFF))));
    const Float4 result = select(Float4(biased) < Float4(2139095040.0f), power, saturated);
    return select(x < -127.0f, Float4(0.0f), result);
}

#endif

}  // namespace lanes
}  // namespace pluginfilter
}  // namespace lumo
