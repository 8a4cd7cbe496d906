/* Plain form of the line-group recursion. */
#include "classic/blur/lbYoungVanVlietLaneRun.h"

#include <string.h>

/* Steps a group of recursive filters through their lines together: a macro body is stamped out
   once per source sample type S, and each position is finished on all lanes before the next. A
   sample is widened to double, combined with the lane's last three outputs in state, and the
   result is pushed to the front of them. The shift runs from the oldest slot up, so outputs 5, 6,
   7 leave w as 7, 6, 5. The float written to dst is a rounded copy; the feedback keeps the double.
   The caller fills state before the first run, and a later run continues from it. */
#define LB_YVV_LANE_RUN_PLAIN(name, S)                                                       \
    void name(const unsigned char* const* src, ptrdiff_t srcStep, unsigned char* const* dst, \
              ptrdiff_t dstStep, int count, int lanes, lbYvvLaneState* state,                \
              const lbYvvCoefficients* c) {                                                  \
        for (int i = 0; i < count; ++i) {                                                    \
            for (int l = 0; l < lanes; ++l) {                                                \
                S x;                                                                         \
                memcpy(&x, src[l] + i * srcStep, sizeof x);                                  \
                double* w = state->w[l];                                                     \
                double p = c->B * (double)x;                                                 \
                p = p + c->c1 * w[0];                                                        \
                p = p + c->c2 * w[1];                                                        \
                p = p + c->c3 * w[2];                                                        \
                w[2] = w[1];                                                                 \
                w[1] = w[0];                                                                 \
                w[0] = p;                                                                    \
                if (dst) {                                                                   \
                    float out = (float)p;                                                    \
                    memcpy(dst[l] + i * dstStep, &out, sizeof out);                          \
                }                                                                            \
            }                                                                                \
        }                                                                                    \
    }

/* Only the type read differs between the three; all write floats. Samples enter at their own
   scale, so an 8-bit 200 becomes 200.0, and both steps count bytes, not samples. */
LB_YVV_LANE_RUN_PLAIN(lbYvvLaneRunU8_ANSIC, unsigned char)
LB_YVV_LANE_RUN_PLAIN(lbYvvLaneRunU16_ANSIC, unsigned short)
LB_YVV_LANE_RUN_PLAIN(lbYvvLaneRunF32_ANSIC, float)
