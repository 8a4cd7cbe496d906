#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

// Contrast Color Range: each channel raised to a power below or above 1 by how far the pixel's
// colour stands from its grey inside a hue window around "hue" (0 to 3.6, hundreds of degrees;
// red 30, green 180 and blue 330 degrees, 120 degrees to each side, not wrapping), weighed by
// "colorContrast" and lowered by "brightness"; the channels then spread about the mean of red
// and green by "colorContrast" and draw together by "contrast", and pass a tone table of
// brightness, contrast and the shadow and highlight protections. Greys stay grey. The table is
// rebuilt only when a protection, the brightness or the contrast changes.
class ContrastColorRangeFilterCPU : public ColourEffectFilterCPU {
public:
    // The tone table of one key.
    class QBYPreprocessData : public ColourEffectData {
    public:
        IntLut tone;

        // `kernel` holds the hue, colour contrast, brightness and contrast percentages.
        void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
    };

    explicit ContrastColorRangeFilterCPU(bool cacheTiles);

    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The filter the model creates; both sides of its switch compute on the CPU.
class ContrastColorRangeFilter : public ColourEffectFilter<ContrastColorRangeFilterCPU> {
public:
    using ColourEffectFilter<ContrastColorRangeFilterCPU>::ColourEffectFilter;
};

// x^e by the library's fast logarithm and exponential, as the kernel computes it: 0^e is 1 for
// e = 0 and 0 otherwise.
float contrastColorRangePower(float x, float e);

}  // namespace pluginfilter
}  // namespace lumo
