#pragma once

#include <vector>

#include "filtering/FilterData.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointRows.h"

namespace lumo {
namespace sorrel {

// The settings of the control-point lane mix, read once per task (parameters clamped to their
// ranges, percentages as fractions).
struct LaneMixSettings {
    float total = 1.0f;
    float a[2] = {0.0f, 0.0f};
    float b[2] = {0.0f, 0.0f};
    float brightness = 0.0f;
    float contrast = 0.0f;
    float saturation = 0.0f;
    int channel[2] = {1, 1};
    // Whether lane i's mode keeps its term out of the protection.
    bool fixed[2] = {false, false};
    float protectShadows = 0.0f;
    float protectHighlights = 0.0f;
    float boostShadows = 0.0f;
    float boostHighlights = 0.0f;
    // The S-curve's exponent and its weaker twin.
    float e1 = 1.0f;
    float e2 = 1.0f;

    static LaneMixSettings of(const lumo::filtering::FilterData& data);
};

// One active control point of the mix: its weight row and its settings.
struct LaneMixPoint {
    ControlPointRow row;
    float brightness = 0.0f;
    float contrast = 0.0f;
    float saturation = 0.0f;
    float strengthFactor = 0.0f;
    float level = 0.0f;
};

// The active points among the first `count` rows of a parameter image; `rows` points at the
// image's samples, row after row of 8 RGBA pixels.
std::vector<LaneMixPoint> laneMixPoints(const float* rows, int available, float count);

// One pixel: `rgb` of the working image in [0, 1], the lanes' values, the denoised colour
// `denoised` in [0, 1] and the pixel's image coordinates; `out` gets the adjusted colour, in
// [0, 1] and never NaN.
void laneMixPixel(const LaneMixSettings& settings, const std::vector<LaneMixPoint>& points,
                  const float rgb[3], float lane0, float lane1, const float denoised[3], float x,
                  float y, float out[3]);

}  // namespace sorrel
}  // namespace lumo
