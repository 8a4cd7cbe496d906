/*
 * Interpolates one line with SSE2, a pixel at a time, all four lanes in one operation.
 */
#include <emmintrin.h>

#include "filters/LinearPass.h"

namespace lumo {
namespace filtering {

void interpolateLineSse2(const LinearPass& pass) {
    const float* src = pass.sourceLine;
    float* dst = pass.destinationLine;
    for (int i = 0; i < pass.destinationLength(); ++i) {
        // The aligned load needs 16-byte addresses: the lines are 32-byte aligned and a pixel
        // takes 16 bytes.
        const __m128 a = _mm_load_ps(src + 4 * pass.left[i]);
        const __m128 b = _mm_load_ps(src + 4 * pass.right[i]);
        const __m128 wa = _mm_set1_ps(pass.leftWeight[i]);
        const __m128 wb = _mm_set1_ps(pass.rightWeight[i]);
        _mm_store_ps(dst + 4 * i, _mm_add_ps(_mm_mul_ps(wa, a), _mm_mul_ps(wb, b)));
    }
}

}  // namespace filtering
}  // namespace lumo
