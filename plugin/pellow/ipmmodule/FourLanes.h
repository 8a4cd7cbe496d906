#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "plugin/pellow/src/image/PixelCursors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The kernels' arithmetic is written once over a value type V: float for the
// portable members, four SSE2 lanes for the SSE2 members. Both round every product
// to single precision and add in the written order, so they give the same bits.
namespace tolvar {

template <class Impl>
constexpr int kLanes = lumo_cursor_detail::kSSE2<Impl> ? 4 : 1;

#if defined(__SSE2__)
// The vector type of __m128 without its aliasing attribute, which template
// arguments cannot carry.
typedef float Lanes __attribute__((vector_size(16)));
inline Lanes Load(const float* p) {
    return _mm_loadu_ps(p);
}
inline void Store(float* p, Lanes v) {
    _mm_storeu_ps(p, v);
}
#else
struct Lanes {
    float v[4];
};
#endif

template <class Impl>
using LaneType = std::conditional_t<kLanes<Impl> == 4, Lanes, float>;

inline float Sqrt(float v) {
    return std::sqrt(v);
}
inline float Abs(float v) {
    return std::fabs(v);
}
inline float Splat(float v, float) {
    return v;
}
// The portable weight divides exactly; the SSE2 one takes the processor's estimate.
inline float Reciprocal(float v) {
    return 1.0f / v;
}
inline float Lane(float v, int) {
    return v;
}
inline uint16_t ToSample(float v) {
    const float r = v + 0.5f;
    if (!(r > 0)) {
        return 0;
    }
    return r >= 65535.0f ? 65535 : uint16_t(int32_t(r));
}

#if defined(__SSE2__)
inline Lanes Sqrt(Lanes v) {
    return _mm_sqrt_ps(v);
}
inline Lanes Abs(Lanes v) {
    return _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
}
inline Lanes Splat(float v, Lanes) {
    return _mm_set1_ps(v);
}
inline Lanes Reciprocal(Lanes v) {
    return _mm_rcp_ps(v);
}
inline float Lane(Lanes v, int i) {
    alignas(16) float r[4];
    _mm_store_ps(r, v);
    return r[i];
}
// Truncated, then clamped to 0..65535.
inline void ToSamples(Lanes v, uint16_t* out) {
    const __m128i t = _mm_cvttps_epi32(v);
    const __m128i biased = _mm_sub_epi32(t, _mm_set1_epi32(32768));
    const __m128i packed = _mm_add_epi16(_mm_packs_epi32(biased, biased), _mm_set1_epi16(-32768));
    alignas(16) uint16_t r[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(r), packed);
    for (int i = 0; i < 4; ++i) {
        out[i] = r[i];
    }
}
#endif
inline void ToSamples(float v, uint16_t* out) {
    out[0] = ToSample(v);
}

// Lanes from consecutive floats, and back.
template <class V>
V LoadLanes(const float* a) {
    if constexpr (std::is_same_v<V, float>) {
        return a[0];
    } else {
        return Load(a);
    }
}

template <class V>
void StoreLanes(float* a, V v) {
    if constexpr (std::is_same_v<V, float>) {
        a[0] = v;
    } else {
        Store(a, v);
    }
}

}  // namespace tolvar
