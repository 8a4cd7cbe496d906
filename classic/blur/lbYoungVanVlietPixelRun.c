/* Plain form of the whole-pixel recursion. */
#include <string.h>

#include "classic/blur/lbYoungVanVlietPixelRun.h"

/* Every row takes position i before any row moves on to i + 1. The last three outputs stay in
   state->w as doubles, so another call with the same state carries the recursion on; with a null
   dst only the state advances. */
void lbYvvPixelRun_ANSIC(const unsigned char* const* src, ptrdiff_t srcStep,
                         unsigned char* const* dst, ptrdiff_t dstStep, int count, int rows,
                         lbYvvPixelState* state, const lbYvvCoefficients* c) {
    for (int i = 0; i < count; ++i) {
        for (int r = 0; r < rows; ++r) {
            float x[4], out[4];
            memcpy(x, src[r] + i * srcStep, sizeof x);
            double(*w)[4] = state->w[r];
            for (int lane = 0; lane < 4; ++lane) {
                double p = c->B * (double)x[lane];
                p = p + c->c1 * w[0][lane];
                p = p + c->c2 * w[1][lane];
                p = p + c->c3 * w[2][lane];
                /* The shift goes from the oldest output to the newest, since each slot must be
                   copied before it is overwritten. */
                w[2][lane] = w[1][lane];
                w[1][lane] = w[0][lane];
                w[0][lane] = p;
                out[lane] = (float)p;
            }
            if (dst) {
                memcpy(dst[r] + i * dstStep, out, sizeof out);
            }
        }
    }
}
