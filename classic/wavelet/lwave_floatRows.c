/* Portable form of the row sweeps over consecutive floats. */
#include "classic/wavelet/lwave_specialised.h"

/* Each output depends only on its own index. With count 10, the unrolled loop writes 0 to 7 and
   the tail loop 8 and 9. */
static inline void floatRow(lwave_KernelID id, const float* in, float* out, int count,
                            ptrdiff_t tap) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        out[i] = lwave_floatAt(id, in + i, tap);
        out[i + 1] = lwave_floatAt(id, in + i + 1, tap);
        out[i + 2] = lwave_floatAt(id, in + i + 2, tap);
        out[i + 3] = lwave_floatAt(id, in + i + 3, tap);
    }
    for (; i < count; ++i) {
        out[i] = lwave_floatAt(id, in + i, tap);
    }
}

static inline void floatRowTwo(lwave_KernelPair pair, const float* in, float* low, float* high,
                               int count, ptrdiff_t tap) {
    /* A pair number maps to two neighbouring IDs, so pair 2 gives 4 and 5. low[i] is stored before
       the inputs of high[i] are read, so low must not overlap samples still needed. */
    for (int i = 0; i < count; ++i) {
        low[i] = lwave_floatAt((lwave_KernelID)(2 * pair), in + i, tap);
        high[i] = lwave_floatAt((lwave_KernelID)(2 * pair + 1), in + i, tap);
    }
}

#define LWAVE_FLOAT_ROWS_FORM ANSIC
#include "classic/wavelet/lwave_floatRowsTables.h"
