/*
 * Computes the four-tap sums with SSE2, holding the four lanes of a pixel in one register.
 */
#include <emmintrin.h>

#include "filters/BiCubicDownSamplingFilter.h"

namespace lumo {
namespace filtering {

void filterLineSse2(const float* line, int lineStart, int first, int end, const int32_t* indices,
                    const float* weights, float* out) {
    for (int p = first; p < end; ++p) {
        const int i = p - first;
        const float* tap = line + 4 * (indices[i] - 1 - lineStart);
        const float* w = weights + 4 * i;
        // The aligned loads and store need 16-byte addresses; every offset is a multiple of four
        // floats, so an aligned start keeps them valid.
        __m128 sum = _mm_mul_ps(_mm_set1_ps(w[0]), _mm_load_ps(tap));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w[1]), _mm_load_ps(tap + 4)));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w[2]), _mm_load_ps(tap + 8)));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w[3]), _mm_load_ps(tap + 12)));
        _mm_store_ps(out + 4 * i, sum);
    }
}

}  // namespace filtering
}  // namespace lumo
