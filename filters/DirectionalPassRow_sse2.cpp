/*
 * Runs one row of a blur pass with SSE2: each output pixel is the mean of three bilinear taps, at
 * the centre and one step ahead and behind. The caller must leave enough margin around the row, as
 * no position is clamped.
 */
#include <emmintrin.h>

#include <cmath>

#include "filters/DirectionalBlur.h"

// The pass four channels at a time; lane k computes what the portable pass computes for
// channel k.
namespace {

// Flooring keeps the fractions in 0 to 1 for negative steps too: c = -1.25 gives iu = -2 and fu =
// 0.75. The pixels to the right and below are loaded even when their weight is 0.
__m128 sampleAt(const DirectionalPassRow& row, int x, float c, float d) {
    const float iu = std::floor(c);
    const float iv = std::floor(d);
    const float fu = c - iu;
    const float fv = d - iv;
    const int64_t px = x + static_cast<int64_t>(iu);
    const int64_t py = row.y + static_cast<int64_t>(iv);
    const float* p =
        row.image + static_cast<uint64_t>(py) * row.stride + static_cast<uint64_t>(px) * 4;
    const __m128 wu0 = _mm_set1_ps(1.0f - fu);
    const __m128 wu1 = _mm_set1_ps(fu);
    const __m128 top =
        _mm_add_ps(_mm_mul_ps(wu0, _mm_loadu_ps(p)), _mm_mul_ps(wu1, _mm_loadu_ps(p + 4)));
    const __m128 bottom = _mm_add_ps(_mm_mul_ps(wu0, _mm_loadu_ps(p + row.stride)),
                                     _mm_mul_ps(wu1, _mm_loadu_ps(p + row.stride + 4)));
    return _mm_add_ps(_mm_mul_ps(_mm_set1_ps(1.0f - fv), top), _mm_mul_ps(_mm_set1_ps(fv), bottom));
}

}  // namespace

void directionalPassRowSse2(const DirectionalPassRow& row) {
    const __m128 third = _mm_set1_ps(0.3333333f);
    for (int i = 0; i < row.count; ++i) {
        const int x = row.x + i;
        const float c = row.steps[2 * i];
        const float d = row.steps[2 * i + 1];
        const __m128 sum =
            _mm_add_ps(_mm_add_ps(sampleAt(row, x, 0.0f, 0.0f), sampleAt(row, x, c, d)),
                       sampleAt(row, x, -c, -d));
        _mm_storeu_ps(row.out + 4 * i, _mm_mul_ps(sum, third));
    }
}
