#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenVec.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

// The direction of a light band or gradient for a rotation in percent (0 to 360, about a degree
// each; 0 points down the image): sine and cosine of its angle in thousandths, truncated.
struct BandDirection {
    int64_t sine;
    int64_t cosine;

    static BandDirection of(int32_t rotationPercent);
};

// The position of the level pixel (x, y) along `direction` on the graduated effects' scale,
// before its dither: its offset from the level's centre projected onto the direction, in
// thousandths of the half width plus the half height, from 1021 at the centre.
int64_t gradientPosition(const BandDirection& direction, int64_t x, int64_t y,
                         const lumo::math::Vec2i& level);

// The graduated effects' ramp over those positions: pivot 2048 less 20 times the shift in
// percent, slope `numerator` over the blend in percent plus 5, smoothed.
void buildGradientRamp(IntLut& ramp, int32_t shiftPercent, int32_t blendPercent, int32_t numerator);

// The weight of a tint by the tone: 67 at black, 199 at mid grey, 66 at white.
void buildMidToneWeight(IntLut& weight);

// A tint of three levels over the positions (0 up to 1019, `first` up to 1529, `second`
// beyond, over -1000 to 3047), smoothed into soft steps.
void buildSteps(IntLut (&steps)[3], const int32_t (&first)[3], const int32_t (&second)[3]);

// A channel tinted by `step` (from `buildSteps`), weighted by the tone's `weight` out of 200
// and by `percent` out of 80.
inline int32_t tinted(int32_t k, int32_t step, int32_t weight, int32_t percent) {
    return k + ((step * weight / 200) * percent) / 80;
}

}  // namespace pluginfilter
}  // namespace lumo
