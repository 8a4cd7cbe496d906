/* The SSE2 row kernels of the four threshold curves: four coefficients at a time with
 * masks, the same bits as the portable kernels, the last one to three samples of a
 * row one at a time. */
#include <emmintrin.h>

#include "plugin/rinmoor/engine/rinmoor2_thresholdCurves.h"

/* Applies the threshold curves to rows of floats in blocks of four, replacing the branches of
   rinmoor2_curve with masks. curve4 computes the candidate results for all lanes and select4 keeps
   a where the mask is set and b elsewhere. The row functions feed it whole blocks and hand the
   remainder to the scalar curve, so both paths have to change together. */
static inline __m128 select4(__m128 mask, __m128 a, __m128 b) {
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

/* Neighbouring pixels can belong to different cells, so each lane loads the field of its own cell.
   The setr order puts C[0] in the lowest lane, matching the order of the loaded samples. */
#define GATHER(FIELD, ARRAY, C) \
    _mm_setr_ps(ARRAY[C[0]].FIELD, ARRAY[C[1]].FIELD, ARRAY[C[2]].FIELD, ARRAY[C[3]].FIELD)

static inline __m128 curve4(int curve, __m128 v, const rinmoor2_ThresholdEntry* e,
                            const rinmoor2_ThresholdCoefficients* k, const unsigned char* c) {
    /* -0.0f has only the sign bit set, so the and-not clears it and leaves the magnitude. */
    const __m128 signMask = _mm_set1_ps(-0.0f);
    const __m128 m = _mm_andnot_ps(signMask, v);
    const __m128 upper = GATHER(upper, e, c);
    if (curve == 1) {
        /* Lanes below upper become 0 and the others keep v. A NaN fails the comparison and passes
           through, as in the scalar curve. */
        return _mm_andnot_ps(_mm_cmplt_ps(m, upper), v);
    }
    /* Zero counts as not positive and takes sign -1, just as in rinmoor2_curve. */
    const __m128 positive = _mm_cmpgt_ps(v, _mm_setzero_ps());
    const __m128 s = select4(positive, _mm_set1_ps(1.0f), _mm_set1_ps(-1.0f));
    const __m128 lower = GATHER(lower, e, c);
    const __m128 segment =
        _mm_mul_ps(s, _mm_add_ps(_mm_mul_ps(GATHER(c2, k, c), m), GATHER(c3, k, c)));
    __m128 below;
    if (curve == 2) {
        below = _mm_setzero_ps();
    } else {
        const __m128 floorKnot = GATHER(floorKnot, e, c);
        const __m128 floorPart =
            curve == 3
                ? _mm_mul_ps(s, floorKnot)
                : _mm_mul_ps(s, _mm_add_ps(_mm_mul_ps(GATHER(c0, k, c), m), GATHER(c1, k, c)));
        /* The scalar tests run from upper downwards, so the selects are nested from the bottom up.
           The last one, against upper, then overrides the others. */
        below = select4(_mm_cmpgt_ps(m, floorKnot), floorPart, v);
    }
    const __m128 inner = select4(_mm_cmpgt_ps(m, lower), segment, below);
    return select4(_mm_cmpge_ps(m, upper), v, inner);
}
#undef GATHER

/* With count 10, blocks start at 0 and 4 and samples 8 and 9 go one at a time. Loads and stores
   are unaligned, so a row may begin at any float, and each block is loaded before it is stored, so
   it can work in place. */
#define RINMOOR2_SSE2_ROW(N)                                                                    \
    static void sse2Row##N(const rinmoor2_ThresholdEntry* entries,                              \
                           const rinmoor2_ThresholdCoefficients* coefficients,                  \
                           const unsigned char* cells, const float* source, float* destination, \
                           int count) {                                                         \
        int i = 0;                                                                              \
        for (; i + 4 <= count; i += 4) {                                                        \
            __m128 v = _mm_loadu_ps(source + i);                                                \
            _mm_storeu_ps(destination + i, curve4(N, v, entries, coefficients, cells + i));     \
        }                                                                                       \
        for (; i < count; ++i) {                                                                \
            const unsigned char cell = cells[i];                                                \
            destination[i] = rinmoor2_curve(N, source[i], &entries[cell], &coefficients[cell]); \
        }                                                                                       \
    }

RINMOOR2_SSE2_ROW(1)
RINMOOR2_SSE2_ROW(2)
RINMOOR2_SSE2_ROW(3)
RINMOOR2_SSE2_ROW(4)
#undef RINMOOR2_SSE2_ROW

const rinmoor2_ThresholdRow rinmoor2_thresholdRowsSSE2[4] = {sse2Row1, sse2Row2, sse2Row3,
                                                             sse2Row4};
