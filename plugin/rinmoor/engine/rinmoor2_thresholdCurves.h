/* The four threshold curves on one coefficient, shared by the per-coefficient entry
 * points and the portable row kernels. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_THRESHOLDCURVES_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_THRESHOLDCURVES_H

#include <math.h>

#include "plugin/rinmoor/engine/rinmoor2_wavelet.h"

static inline float rinmoor2_curve(int curve, float v, const rinmoor2_ThresholdEntry* e,
                                   const rinmoor2_ThresholdCoefficients* c) {
    float m = fabsf(v);
    float s = v > 0.0f ? 1.0f : -1.0f;
    if (curve == 1) {
        return m < e->upper ? 0.0f : v;
    }
    if (m >= e->upper) {
        return v;
    }
    if (m > e->lower) {
        return s * (c->c2 * m + c->c3);
    }
    if (curve == 2) {
        return 0.0f;
    }
    if (m > e->floorKnot) {
        return curve == 3 ? s * e->floorKnot : s * (c->c0 * m + c->c1);
    }
    return v;
}

#endif
