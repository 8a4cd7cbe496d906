#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

// Contrast Only: each pixel's luminance (R + 2G + B) / 4 goes through a tone table of
// "brightness" (an offset), "contrast" (the slope about the middle grey) and the shadow and
// highlight protections (smoothing that lifts the dark end and lowers the bright end), and each
// channel keeps its distance from the luminance, scaled by 1 + "saturation". The table is
// rebuilt only when contrast, brightness or a protection changes.
class ContrastOnlyFilterCPU : public ColourEffectFilterCPU {
public:
    // The tone table of one key.
    class QBYPreprocessData : public ColourEffectData {
    public:
        IntLut tone;

        // `kernel[0]` is the saturation percentage.
        void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
    };

    explicit ContrastOnlyFilterCPU(bool cacheTiles);

    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The filter the model creates; both sides of its switch compute on the CPU.
class ContrastOnlyFilter : public ColourEffectFilter<ContrastOnlyFilterCPU> {
public:
    using ColourEffectFilter<ContrastOnlyFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
