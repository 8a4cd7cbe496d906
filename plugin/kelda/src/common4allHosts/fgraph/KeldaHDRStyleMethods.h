#pragma once
// The style controls of the tone-mapping panel turned into stage strengths: the detail
// strength (into "crossScaleE") of a detail style and the drama strength (into "surreal") of a
// drama style at a "styleStrength" slider value, and the same for one control point relative
// to the global slider (0.5: as the global setting).

#include <cstdint>
#include <utility>

namespace lumo::kelda::KeldaHDRStyleMethods {

// The detail styles of the panel; a stored style past the last counts as the last.
constexpr uint32_t kDetailStyles = 5;

float styleDetailStrength(uint32_t detailStyle, float value);
float styleDramaStrength(uint32_t dramaStyle, float value);
// (detail, drama) for the global slider.
std::pair<float, float> styleStrengths(uint32_t detailStyle, uint32_t dramaStyle, float value);
// (detail, drama) of a control point whose own slider is `value`, relative to the global
// slider `global`.
std::pair<float, float> controlPointStyleStrengths(uint32_t detailStyle, uint32_t dramaStyle,
                                                   float value, float global);

}  // namespace lumo::kelda::KeldaHDRStyleMethods
