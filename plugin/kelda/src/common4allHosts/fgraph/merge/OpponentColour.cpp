/*
 * Converts XYZ to a lightness and two opponent values, and reports results that are out of range;
 * callers convert a pixel first and then check what was written.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/OpponentColour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::kelda {

void xyzToOpponent(const float xyz[3], float out[3]) {
    float f[3];
    // The floor keeps negative bases out of pow, which would return NaN for them. A NaN input
    // passes through std::max and is left for checkOpponent.
    for (int c = 0; c < 3; ++c) {
        f[c] = std::pow(std::max(xyz[c], std::numeric_limits<float>::min()), 0.33333334f);
    }
    const float l = std::max(f[1], 1.1920929e-7f);
    out[0] = l;
    out[1] = 5.0f * (f[0] - l);
    out[2] = 2.0f * (l - f[2]);
}

// The range tests are negated so that NaN, which fails every comparison, is reported along with
// the infinities.
void checkOpponent(const float* dst) {
    constexpr float top = std::numeric_limits<float>::max();
    if (!(dst[0] >= 0.0f && dst[0] <= top)) {
        LUMO_FAIL("dst[0] >= 0.0f && dst[0] <= std::numeric_limits<float>::max()");
    }
    if (!(dst[1] >= -top && dst[1] <= top)) {
        LUMO_FAIL(
            "dst[1] >= -std::numeric_limits<float>::max() && dst[1] <= "
            "std::numeric_limits<float>::max()");
    }
    if (!(dst[2] >= -top && dst[2] <= top)) {
        LUMO_FAIL(
            "dst[2] >= -std::numeric_limits<float>::max() && dst[2] <= "
            "std::numeric_limits<float>::max()");
    }
}

}  // namespace lumo::kelda
