/* SSE2 form of the row-wise sub-band sum: four floats per step with unaligned loads
 * and stores, each lane (d + c) + (b + a), which are the portable form's bits. The
 * last width mod 4 elements are summed once each, so an in-place sum stays correct. */
#include <emmintrin.h>

#include "classic/wavelet/lwave_sumRows.h"

static void sumRow(const float* a, const float* b, const float* c, const float* d,
                   float* destination, int count) {
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m128 ab = _mm_add_ps(_mm_loadu_ps(b + k), _mm_loadu_ps(a + k));
        const __m128 cd = _mm_add_ps(_mm_loadu_ps(d + k), _mm_loadu_ps(c + k));
        _mm_storeu_ps(destination + k, _mm_add_ps(cd, ab));
    }
    for (; k < count; ++k) {
        destination[k] = (d[k] + c[k]) + (b[k] + a[k]);
    }
}

void lwave_sum_float_SSE2(lbTile* a, lbTile* b, lbTile* c, lbTile* d, lbTile* destination) {
    lwave_sumRows(a, b, c, d, destination, sumRow);
}
