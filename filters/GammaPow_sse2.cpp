/*
 * Raises a float array to a power in place with SSE2.
 */
#include <emmintrin.h>

#include "filters/GammaFilter.h"
#include "filters/PolyPow2_sse2.h"

namespace lumo {
namespace filtering {

void approxPowArray(float* values, int count, float g) {
    if (g == 1.0f) {
        return;
    }
    const __m128 gain = _mm_set1_ps(g);
    // For a count of 15, 12 values go through the aligned vector loop and the last 3 through
    // approxPow.
    const int vectors = count / 4 * 4;
    for (int i = 0; i < vectors; i += 4) {
        _mm_store_ps(values + i, polyExp2(_mm_mul_ps(gain, polyLog2(_mm_load_ps(values + i)))));
    }
    for (int i = vectors; i < count; ++i) {
        values[i] = approxPow(values[i], g);
    }
}

}  // namespace filtering
}  // namespace lumo
