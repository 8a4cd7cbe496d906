#pragma once

#include "filters/ShaderFilter.h"

namespace lumo {
namespace sorrel {

// What the lane mixes' GPU sides upload in place of their percent parameters. Every
// conversion reads the task's parameters limited to their ranges; `name` is a string literal.
using MixConversion = lumo::filtering::ShaderFilterBase::Conversion;

// The parameter over 100.
MixConversion percentOf(const char* name);
// A lane's strength over 100 times "strengthFactor" over 100.
MixConversion strengthTimesFactor(const char* name);
// A band weight: positive values, over 100, reach 3.5 times further.
MixConversion bandStrength(const char* name);
// The contrast curve's exponent for c = "contrast" times `scale`.
MixConversion contrastGamma(float scale);

// The band weight of a percent value.
inline float bandStrengthOf(float percent) {
    const float w = percent * 0.01f;
    return w > 0.0f ? w * 3.5f : w;
}

// The CPU kernels' contrast exponents for c = "contrast" / 100: the curve's and its weaker twin's
// (at half the contrast). Positive contrast takes the fast exponential, as the GPU does; zero and
// negative contrast take the library power, in double precision for the twin.
struct ContrastGammas {
    float gamma = 1.0f;
    float protectedGamma = 1.0f;

    static ContrastGammas of(float c);
};

}  // namespace sorrel
}  // namespace lumo
