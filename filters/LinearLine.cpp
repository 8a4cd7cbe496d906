#include "filters/LinearPass.h"

namespace lumo {
namespace filtering {

void interpolateLinePlain(const LinearPass& pass) {
    const float* src = pass.sourceLine;
    float* dst = pass.destinationLine;
    for (int i = 0; i < pass.destinationLength(); ++i) {
        const float* a = src + 4 * pass.left[i];
        const float* b = src + 4 * pass.right[i];
        const float wa = pass.leftWeight[i];
        const float wb = pass.rightWeight[i];
        for (int lane = 0; lane < 4; ++lane) {
            // Two rounded products and a rounded sum; this file is built without
            // contraction into fused multiply-adds, so the SSE2 form gives the same bits.
            dst[4 * i + lane] = wa * a[lane] + wb * b[lane];
        }
    }
}

void interpolateRows(const float* a, float wa, const float* b, float wb, float* out, int count) {
    for (int k = 0; k < count; ++k) {
        out[k] = wa * a[k] + wb * b[k];
    }
}

}  // namespace filtering
}  // namespace lumo
