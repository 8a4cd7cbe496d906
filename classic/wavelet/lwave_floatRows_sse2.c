/* SSE2 form of the row sweeps over consecutive floats: 16 outputs per step as four
 * vectors, then 4, then one at a time. Loads and stores are unaligned, and each lane
 * runs the scalar operations of the portable form in the same order. */
#include <emmintrin.h>

#include "classic/wavelet/lwave_specialised.h"

/* The tap distance is in bytes, not floats, so the address goes through lwave_tapAt rather than
   through float pointer arithmetic. */
static inline __m128 loadTap(const float* p, ptrdiff_t bytes) {
    return _mm_loadu_ps(lwave_tapAt(p, bytes));
}

/* Here a, c and b hold the left, centre and right taps of four neighbouring outputs. With c = 2
   and b = 6, the forward Haar low pass gives 4 and the high pass gives 2. The callers in the
   instance tables pass constant IDs, so the switch can fold away once inlined. */
static inline __m128 applyVector(lwave_KernelID id, __m128 a, __m128 c, __m128 b) {
    const __m128 half = _mm_set1_ps(0.5f);
    switch (id) {
        case lwave_KernelID_Haar_F_L:
            return _mm_mul_ps(_mm_add_ps(c, b), half);
        case lwave_KernelID_Haar_F_H:
            return _mm_mul_ps(_mm_sub_ps(b, c), half);
        case lwave_KernelID_Haar_B_L:
            return _mm_mul_ps(_mm_add_ps(c, a), half);
        case lwave_KernelID_Haar_B_H:
            return _mm_mul_ps(_mm_sub_ps(a, c), half);
        case lwave_KernelID_Isotropic3_F_L:
            /* The outer taps are added before scaling and the centre is scaled on its own.
               Regrouping this could change the rounding and break the match with the scalar tail. */
            return _mm_add_ps(_mm_mul_ps(c, half),
                              _mm_mul_ps(_mm_add_ps(a, b), _mm_set1_ps(0.25f)));
        case lwave_KernelID_Isotropic3_F_H:
            return _mm_add_ps(_mm_mul_ps(c, half),
                              _mm_mul_ps(_mm_add_ps(a, b), _mm_set1_ps(-0.25f)));
        default:
            return c;
    }
}

/* Four outputs from p, reading only the taps of the kernel's support. */
static inline __m128 vectorAt(lwave_KernelID id, const float* p, ptrdiff_t tap) {
    const __m128 c = _mm_loadu_ps(p);
    /* A side outside the support is filled with c instead of being loaded. The value is a filler:
       applyVector ignores that operand for such an ID. */
    const __m128 a = lwave_KernelID_Left(id) < 0 ? loadTap(p, -tap) : c;
    const __m128 b = lwave_KernelID_Right(id) > 0 ? loadTap(p, tap) : c;
    return applyVector(id, a, c, b);
}

static inline void floatRow(lwave_KernelID id, const float* in, float* out, int count,
                            ptrdiff_t tap) {
    int i = 0;
    /* All four results are computed before the first store of the step. With count 23, this loop
       writes outputs 0 to 15, the next one 16 to 19 and the scalar loop 20 to 22. */
    for (; i + 16 <= count; i += 16) {
        const __m128 r0 = vectorAt(id, in + i, tap);
        const __m128 r1 = vectorAt(id, in + i + 4, tap);
        const __m128 r2 = vectorAt(id, in + i + 8, tap);
        const __m128 r3 = vectorAt(id, in + i + 12, tap);
        _mm_storeu_ps(out + i, r0);
        _mm_storeu_ps(out + i + 4, r1);
        _mm_storeu_ps(out + i + 8, r2);
        _mm_storeu_ps(out + i + 12, r3);
    }
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_ps(out + i, vectorAt(id, in + i, tap));
    }
    for (; i < count; ++i) {
        out[i] = lwave_floatAt(id, in + i, tap);
    }
}

static inline void storeTwo(lwave_KernelPair pair, const float* in, float* low, float* high,
                            ptrdiff_t tap) {
    const lwave_KernelID lowID = (lwave_KernelID)(2 * pair);
    const __m128 c = _mm_loadu_ps(in);
    /* The low-pass ID decides the loads for both filters. This works because the two kernels of an
       instantiated pair have the same support: 0 to 1 for forward Haar, -1 to 1 for forward
       isotropic3. */
    const __m128 a = lwave_KernelID_Left(lowID) < 0 ? loadTap(in, -tap) : c;
    const __m128 b = lwave_KernelID_Right(lowID) > 0 ? loadTap(in, tap) : c;
    _mm_storeu_ps(low, applyVector(lowID, a, c, b));
    _mm_storeu_ps(high, applyVector((lwave_KernelID)(2 * pair + 1), a, c, b));
}

static inline void floatRowTwo(lwave_KernelPair pair, const float* in, float* low, float* high,
                               int count, ptrdiff_t tap) {
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        storeTwo(pair, in + i, low + i, high + i, tap);
        storeTwo(pair, in + i + 4, low + i + 4, high + i + 4, tap);
        storeTwo(pair, in + i + 8, low + i + 8, high + i + 8, tap);
        storeTwo(pair, in + i + 12, low + i + 12, high + i + 12, tap);
    }
    /* Leftover groups of four use the same helper, and a count below 4 goes straight to the scalar
       loop. */
    for (; i + 4 <= count; i += 4) {
        storeTwo(pair, in + i, low + i, high + i, tap);
    }
    for (; i < count; ++i) {
        low[i] = lwave_floatAt((lwave_KernelID)(2 * pair), in + i, tap);
        high[i] = lwave_floatAt((lwave_KernelID)(2 * pair + 1), in + i, tap);
    }
}

/* The token is pasted into the table names, giving lwave_floatRows_SSE2 and
   lwave_floatRowsTwo_SSE2, which keeps them distinct from the ANSIC tables at link time. */
#define LWAVE_FLOAT_ROWS_FORM SSE2
#include "classic/wavelet/lwave_floatRowsTables.h"
