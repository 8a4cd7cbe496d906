/*
 * Portable scalar form of the four-tap line filter: each output pixel is a weighted sum of four
 * neighbouring line pixels, lane by lane.
 */
#include "filters/BiCubicDownSamplingFilter.h"

namespace lumo {
namespace filtering {

void filterLinePlain(const float* line, int lineStart, int first, int end, const int32_t* indices,
                     const float* weights, float* out) {
    for (int p = first; p < end; ++p) {
        const int i = p - first;
        // A tap index of 7 with lineStart 5 begins at element 1, float offset 4.
        const float* tap = line + 4 * (indices[i] - 1 - lineStart);
        const float* w = weights + 4 * i;
        for (int lane = 0; lane < 4; ++lane) {
            out[4 * i + lane] = ((w[0] * tap[lane] + w[1] * tap[4 + lane]) + w[2] * tap[8 + lane]) +
                                w[3] * tap[12 + lane];
        }
    }
}

}  // namespace filtering
}  // namespace lumo
