#pragma once

namespace lumo {
namespace filtering {

// The pseudo-gamma curve x^gamma whose foot is a straight line through 0: below the threshold
// t the value is x * slope, from t on the polynomial power of `PolyPow2.h`. The slope is 1/256
// for gamma >= 1 (the line lifts the darkest values) and 256 below (it caps the curve's
// steepness); t is where the two meet, about 2^(-8 / |gamma - 1|), and 0 at gamma 1.
struct PseudoGammaCurve {
    float gamma = 1.0f;
    float slope = 0.00390625f;
    float threshold = 0.0f;

    explicit PseudoGammaCurve(float g);

    float operator()(float x) const;
};

// The curve over an array of values that starts on a 16-byte boundary and holds a multiple of
// four; the plain form one value at a time, the SSE2 form four at once with the same bits.
void pseudoGammaPlain(float* values, int count, const PseudoGammaCurve& curve);
void pseudoGammaSse2(float* values, int count, const PseudoGammaCurve& curve);

}  // namespace filtering
}  // namespace lumo
