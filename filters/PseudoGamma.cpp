#include "filters/PseudoGamma.h"

#include "filters/PolyPow2.h"

namespace lumo {
namespace filtering {

PseudoGammaCurve::PseudoGammaCurve(float g) : gamma(g), slope(g >= 1.0f ? 0.00390625f : 256.0f) {
    // At gamma 1 the exponent is -infinity, which the limit of polyExp2 turns into exactly 0.
    threshold = g == 1.0f ? 0.0f : polyExp2(polyLog2(slope) * (1.0f / (g - 1.0f)));
}

float PseudoGammaCurve::operator()(float x) const {
    return x < threshold ? x * slope : polyExp2(polyLog2(x) * gamma);
}

void pseudoGammaPlain(float* values, int count, const PseudoGammaCurve& curve) {
    for (int i = 0; i < count; ++i) {
        values[i] = curve(values[i]);
    }
}

}  // namespace filtering
}  // namespace lumo
