#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace colorize {

// The tone curve of the protections and, for the toning methods (4 and 5), one toning curve per
// channel.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;
    IntLut channel[3];

    // `kernel` holds the strength in hundredths, the method and the colour in 8-bit steps.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

}  // namespace colorize

// Colorize's stage: the image tinted by one colour by one of six methods ("method" 0 to 5:
// channel product, luminance product, shift, pull with contrast, toned luminance, half-toned
// luminance) as far as "strength" says.
class ColorizeFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit ColorizeFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// Colorize: its stage behind a graph that exposes the effect's own parameters only (no
// full-resolution size).
class ColorizeFilterCPU : public SingleStageFilterCPU {
public:
    explicit ColorizeFilterCPU(bool cacheTiles);
};

class ColorizeFilter : public ColourEffectFilter<ColorizeFilterCPU> {
public:
    using ColourEffectFilter<ColorizeFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
