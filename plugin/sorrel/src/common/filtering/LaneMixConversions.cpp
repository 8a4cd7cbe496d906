/*
 * Turns percent parameters into the factors and exponents used by the lane mix. The GPU
 * conversions share fromParameters, which reads clamped values and uploads a single number, while
 * ContrastGammas::of computes the matching contrast exponents for the CPU.
 */
#include "plugin/sorrel/src/common/filtering/LaneMixConversions.h"

#include <cmath>

#include "common/libs/stdlib/math/FastExp2.h"
#include "filters/ClampedParameter.h"

namespace lumo {
namespace sorrel {

using String = lumo::filtering::FilterData::String;
using Values = lumo::filtering::ShaderFilterBase::Values;

namespace {

// A property computed from the task's clamped parameters.
template <class Compute>
MixConversion fromParameters(Compute compute) {
    return MixConversion([compute](const Values&, const lumo::filtering::ShaderFilterTask* const&,
                                   const lumo::filtering::FilterDataPtr& data) {
        const auto value = [&](const char* name) {
            return lumo::filtering::clampedParameter(*data, String(name));
        };
        // The result travels in the first of four components; the rest are filled with 0.
        return Values{compute(value), 0.0f, 0.0f, 0.0f};
    });
}

}  // namespace

MixConversion percentOf(const char* name) {
    return fromParameters([name](const auto& value) { return value(name) * 0.01f; });
}

MixConversion strengthTimesFactor(const char* name) {
    return fromParameters([name](const auto& value) {
        // A strength of 50 with a "strengthFactor" of 40 gives 0.5 * 0.4 = 0.2.
        return value(name) * 0.01f * (value("strengthFactor") * 0.01f);
    });
}

MixConversion bandStrength(const char* name) {
    return fromParameters([name](const auto& value) { return bandStrengthOf(value(name)); });
}

MixConversion contrastGamma(float scale) {
    return fromParameters([scale](const auto& value) {
        const float c = value("contrast") * scale;
        // The factor 1.5849622 is log2(3), so zero and negative contrast give 3^c: c = -1 yields
        // about 1/3. For c = 1 the exponent is 3 and the result about 8.
        const float e = c > 0.0f ? 3.0f * (0.25f * c + 0.75f * c * c) : 1.5849622f * c;
        return e < -127.0f ? 0.0f : lumo::math::fastExp2(e);
    });
}

ContrastGammas ContrastGammas::of(float c) {
    ContrastGammas g;
    if (c > 0.0f) {
        // The twin puts half the contrast through the same curve: c = 1 gives about 8 for gamma,
        // but 2^0.9375, about 1.9, for protectedGamma.
        const float h = 0.5f * c;
        g.gamma = lumo::math::fastExp2(3.0f * (0.25f * c + 0.75f * c * c));
        g.protectedGamma = lumo::math::fastExp2(3.0f * (0.25f * h + 0.75f * h * h));
    } else {
        g.gamma = std::pow(3.0f, c);
        g.protectedGamma = float(std::pow(3.0, 0.5 * double(c)));
    }
    return g;
}

}  // namespace sorrel
}  // namespace lumo
