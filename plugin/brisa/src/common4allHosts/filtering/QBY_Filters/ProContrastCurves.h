#pragma once

#include <cstdint>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

// The image statistics Pro Contrast corrects from, per channel (R, G, B) in the 11-bit domain:
// the 1.5 % and 10 % dark points, the 1.5 % and 10 % bright points and the mean.
struct ProContrastStatistics {
    int32_t dark15[3];
    int32_t dark10[3];
    int32_t bright15[3];
    int32_t bright10[3];
    int32_t mean[3];

    // From the first five RGBA 8-bit pixels of the statistics image's top row (alpha ignored),
    // each sample scaled by 2047/255 in single precision and truncated: 255 gives 2046.
    static ProContrastStatistics fromPixels(const uint8_t* rgba);
};

// The parameters the curves are built for, each the integer part of a hundred times its value.
struct ProContrastPercentages {
    int32_t contrast = 0;
    int32_t colorCast = 0;
    int32_t shadows = 0;
    int32_t highlights = 0;
};

// Builds the red, green and blue tone curves: each channel's black and white point moves in
// from 0 and 2047 towards the 1.5 % and then the 10 % points as the contrast grows, the colour
// cast decides how far each channel keeps its own points and how strongly its midtones move
// towards the common mean, and the protections smooth the ends of the curves. Every entry ends
// in 0 to 2047.
void buildProContrastCurves(const ProContrastStatistics& stats, const ProContrastPercentages& p,
                            IntLut (&curves)[3]);

// The share of its distance from its own grey a pixel keeps, in percent, before the curves:
// 100 at contrast 0, 88 at 100.
constexpr int32_t proContrastSaturation(int32_t contrastPercent) {
    return 100 - contrastPercent / 8;
}

// One 11-bit (r, g, b) pixel in place: desaturated by `saturation` percent of its distance from
// its grey, then sent through the curves; results lie in 0 to 2047.
inline void proContrastPixel(int32_t* rgb, int32_t saturation, const IntLut (&curves)[3]) {
    const int32_t m = (rgb[0] + rgb[1] + rgb[2]) / 3;
    for (int c = 0; c < 3; ++c) {
        const int32_t v = m + (rgb[c] - m) * saturation / 100;
        const int32_t e = curves[c](v);
        rgb[c] = e < 0 ? 0 : (e > 2047 ? 2047 : e);
    }
}

}  // namespace pluginfilter
}  // namespace lumo
