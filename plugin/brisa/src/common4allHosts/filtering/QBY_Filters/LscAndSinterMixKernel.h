#pragma once

#include "filtering/FilterData.h"

namespace lumo {
namespace pluginfilter {

// The settings of the local-structure-contrast mix, read once per task: every parameter limited
// to its declared range, percentages as fractions, the modes and channels as integers and the
// two contrast exponents computed.
struct LscMixSettings {
    float total = 1.0f;
    // Lane strengths times the common factor, and the tonal band weights (high, mid, low).
    float strength[2] = {0.0f, 0.0f};
    float bands[2][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    int mode[2] = {1, 1};
    int channel[2] = {1, 1};
    float brightness = 0.0f;
    float contrastGamma = 1.0f;
    float protectedGamma = 1.0f;
    float saturation = 1.0f;
    float protectShadows = 0.0f;
    float protectHighlights = 0.0f;
    float boostShadows = 0.0f;
    float boostHighlights = 0.0f;

    static LscMixSettings of(const lumo::filtering::FilterData& data);
};

// The weight of luminance `v` between the tonal bands' weights: the highlight band peaks at
// 0.8305, the shadow band at 0.1954, the mid-tones take the rest.
float bandWeight(float v, float hi, float med, float low);

// The lane's detail against a reference stretched away from 0.5 by the protections, weighted by
// the reference's band.
float bandedDetailAgainstReference(float lum, float lane, float hi, float med, float low,
                                   float protectShadows, float protectHighlights);

// The lane's difference to the luminance, weighted by the luminance's band.
float bandedDifference(float lum, float lane, float hi, float med, float low);

// One pixel: `rgb` the input pixel (normalised, not clamped), `lane0` and `lane1` in [0, 1];
// `out` receives the result, each channel in [0, 1] and never NaN.
void lscMixPixel(const LscMixSettings& settings, const float rgb[3], float lane0, float lane1,
                 float out[3]);

// `lscMixPixel` over a row of `width` pixels: `rgb` three planes of channels, `lane0` and
// `lane1` the lanes' rows, `out` three planes of results. Four pixels at a time with SSE2 where
// the machine has it, with the bits of `lscMixPixel` for every input.
void lscMixRow(const LscMixSettings& settings, const float* const rgb[3], const float* lane0,
               const float* lane1, float* const out[3], int width);

}  // namespace pluginfilter
}  // namespace lumo
