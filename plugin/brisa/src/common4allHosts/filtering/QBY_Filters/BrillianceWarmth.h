#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterGPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace brilliancewarmth {

// The three warmth gain tables of one warmth key, and their lookup tile for the shader: 256 x 2
// RGB 8-bit, pixel i of row 0 the tables at the 11-bit value of the 8-bit step i, rounded to
// 8 bits so that black and white stay exact; row 1 (the tables below 0) black.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut table[3];

    // `kernel[0]` is the brilliance in percent.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

// The data of warmth key `key[0]`, shared by both twins.
ColourEffectData* buildData(const std::vector<int32_t>& key);

}  // namespace brilliancewarmth

// Brilliance/warmth: the colour balance tilted by the warmth tables (red and blue opposite,
// green a quarter as far), each channel's distance from the pixel's grey scaled by
// "saturation" (brilliance), and the warmth tables again. "vibrance" changes no pixel.
class BrillianceWarmthFilterCPU : public ColourEffectTwinCPU {
public:
    explicit BrillianceWarmthFilterCPU(bool cacheTiles);
};

// The GPU twin: the program "filters/BrillianceWarmth", the tables read from their 8-bit lookup
// tile, so within 2 / 255 of the CPU twin.
class BrillianceWarmthFilterGPU : public ColourEffectFilterGPU {
public:
    explicit BrillianceWarmthFilterGPU(bool cacheTiles);
};

class BrillianceWarmthFilter
    : public ColourEffectTwinFilter<BrillianceWarmthFilterCPU, BrillianceWarmthFilterGPU> {
public:
    using ColourEffectTwinFilter<BrillianceWarmthFilterCPU,
                                 BrillianceWarmthFilterGPU>::ColourEffectTwinFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
