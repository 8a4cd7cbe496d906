/*
 * Computes one row of a tap pass in blocks of four pixels with SSE2 and leaves the remainder to
 * the portable vector rule. The two meet within a row, so every sum and product must keep that
 * rule's order, or the results could differ in their last bits.
 */
#include <emmintrin.h>

#include "filters/SSBFilterOptimized.h"

namespace lumo {
namespace filtering {

// Four output pixels at a time; lane j computes what the portable vector rule computes for
// pixel i + j, and the row's last pixels go through that rule.
void ssbPassRowSse2(const SsbPassRow& row) {
    const __m128 edge = _mm_set1_ps(8.33333f);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 scale = _mm_set1_ps(row.scale);
    // Masks off the sign bit, which gives the absolute value of a float.
    const __m128 sign = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    int i = 0;
    for (; i + 4 <= row.count; i += 4) {
        const uint64_t centre = uint64_t(row.y) * row.inStride + uint64_t(row.x + i);
        __m128 c[3];
        __m128 acc[3];
        for (int ch = 0; ch < 3; ++ch) {
            // Loads are unaligned because a tap offset can start them at any sample.
            c[ch] = _mm_loadu_ps(row.in[ch] + centre);
            acc[ch] = c[ch];
        }
        for (int k = 1; k < 17; ++k) {
            const uint64_t at =
                uint64_t(row.y + row.dy[k]) * row.inStride + uint64_t(row.x + i + row.dx[k]);
            __m128 d[3];
            for (int ch = 0; ch < 3; ++ch) {
                const __m128 s = _mm_loadu_ps(row.in[ch] + at);
                acc[ch] = _mm_add_ps(acc[ch], s);
                d[ch] = _mm_sub_ps(s, c[ch]);
            }
            const __m128 sum = _mm_add_ps(
                _mm_add_ps(_mm_and_ps(d[2], sign), _mm_and_ps(d[1], sign)), _mm_and_ps(d[0], sign));
            // The weight reaches 1 at a summed difference of about 0.12, where the tap counts as
            // the centre; at 0.06 it counts half way between.
            const __m128 w = _mm_min_ps(_mm_mul_ps(sum, edge), one);
            for (int ch = 0; ch < 3; ++ch) {
                acc[ch] = _mm_sub_ps(acc[ch], _mm_mul_ps(d[ch], w));
            }
        }
        for (int ch = 0; ch < 3; ++ch) {
            _mm_storeu_ps(row.out[ch] + i, _mm_mul_ps(acc[ch], scale));
        }
    }
    // A count of 10 leaves two pixels, starting 8 further on in input and output.
    if (i < row.count) {
        SsbPassRow rest = row;
        rest.x += i;
        rest.count -= i;
        for (int ch = 0; ch < 3; ++ch) {
            rest.out[ch] += i;
        }
        ssbPassRowVector(rest);
    }
}

}  // namespace filtering
}  // namespace lumo
