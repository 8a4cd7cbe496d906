/*
 * Applies the pseudo-gamma curve in place, four floats at a time, computing both the line and the
 * power for each lane and choosing between them with a comparison mask.
 */
#include <emmintrin.h>

#include "filters/PolyPow2_sse2.h"
#include "filters/PseudoGamma.h"

namespace lumo {
namespace filtering {

void pseudoGammaSse2(float* values, int count, const PseudoGammaCurve& curve) {
    const __m128 gamma = _mm_set1_ps(curve.gamma);
    const __m128 slope = _mm_set1_ps(curve.slope);
    const __m128 threshold = _mm_set1_ps(curve.threshold);
    for (int i = 0; i + 4 <= count; i += 4) {
        // The aligned load faults on an address off a 16-byte boundary.
        const __m128 x = _mm_load_ps(values + i);
        const __m128 line = _mm_mul_ps(x, slope);
        const __m128 power = polyExp2(_mm_mul_ps(polyLog2(x), gamma));
        const __m128 below = _mm_cmplt_ps(x, threshold);
        _mm_store_ps(values + i, _mm_or_ps(_mm_and_ps(below, line), _mm_andnot_ps(below, power)));
    }
}

}  // namespace filtering
}  // namespace lumo
