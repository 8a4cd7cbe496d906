#pragma once

#include <algorithm>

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
using Lanes = __m128;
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

}  // namespace tolvar
