/*
 * Supplies the geometry and lookup curves that place an effect across an image. A rotation becomes
 * a direction, a pixel is projected onto it, and the resulting position indexes a ramp.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Gradient.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace pluginfilter {

BandDirection BandDirection::of(int32_t rotationPercent) {
    // Rotation 0 gives 1.5726 radians, hence sine 999 and cosine -1 after truncation.
    const double angle = ((rotationPercent - 50) * 47.2 / 180.0 + 36.7) / 15.0;
    return {int64_t(std::sin(angle) * 1000.0), int64_t(std::cos(angle) * 1000.0)};
}

int64_t gradientPosition(const BandDirection& direction, int64_t x, int64_t y,
                         const lumo::math::Vec2i& level) {
    const int64_t cx = (level.x - 1) / 2;
    const int64_t cy = (level.y - 1) / 2;
    // A level of 1 x 1 or 2 x 2 has no half extent; the minimum of 1 avoids dividing by zero.
    const int64_t d = std::max<int64_t>(cx + cy, 1);
    return ((x - cx) * direction.cosine + (y - cy) * direction.sine) / d + 1021;
}

void buildGradientRamp(IntLut& ramp, int32_t shiftPercent, int32_t blendPercent,
                       int32_t numerator) {
    // Shift 40, blend 33 and numerator 20000 give pivot 1248 and slope 526.
    ramp.setRamp(2048 - 20 * shiftPercent, numerator / (blendPercent + 5));
    ramp.clamp();
    ramp.smooth(30);
}

void buildMidToneWeight(IntLut& weight) {
    weight.setRamp(100, 100);
    weight.addArc(133);
    weight.add(66);
    for (int32_t x = 0; x <= 2047; ++x) {
        weight.zero()[x] -= x;
    }
    weight.clamp();
}

void buildSteps(IntLut (&steps)[3], const int32_t (&first)[3], const int32_t (&second)[3]) {
    for (int c = 0; c < 3; ++c) {
        for (int32_t x = -1000; x <= 3047; ++x) {
            steps[c].zero()[x] = x <= 1019 ? 0 : (x <= 1529 ? first[c] : second[c]);
        }
    }
    // Every channel gets the same three passes, so their transitions stay aligned.
    for (int32_t radius : {30, 85, 200}) {
        for (IntLut& step : steps) {
            step.smooth(radius);
        }
    }
}

}  // namespace pluginfilter
}  // namespace lumo
