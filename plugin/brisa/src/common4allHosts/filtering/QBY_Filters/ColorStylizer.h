#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace colorstylizer {

// The tone curve of the two protections and the contrast curve around 1200.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;
    IntLut contrast;

    // `kernel` holds the saturation in percent and the colour in 8-bit steps.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

}  // namespace colorstylizer

// Color Stylizer: shadows lifted and highlights compressed, colourfulness scaled down by
// "saturation", an offset of the chosen colour added and a contrast curve applied.
class ColorStylizerFilterCPU : public ColourEffectFilterCPU {
public:
    explicit ColorStylizerFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class ColorStylizerFilter : public ColourEffectFilter<ColorStylizerFilterCPU> {
public:
    using ColourEffectFilter<ColorStylizerFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
