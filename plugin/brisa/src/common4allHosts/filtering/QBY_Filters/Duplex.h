#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace duplex {

// The tone table (with the shadow and highlight protection), the gamma of the diffusion glow
// and the contrast S-curve, for one key (protections, contrast, saturation, diffusion,
// strength).
class QBYPreprocessData : public ColourEffectData {
public:
    int32_t diffusion = 0;
    IntLut tone;
    IntLut gamma;
    IntLut contrast;

    // `kernel` holds the saturation and the strength in percent, then the tint colour in 8-bit
    // terms.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace duplex

// The per-pixel stage of the duplex effect: a two-tone print of the image ("inputImage") and
// its blurred copy ("blurredImage"): the tone glows by "diffusion", gets an S-curve
// ("contrast"), takes back part of its colours ("saturation") and the tint
// "advancedColor_Red/Green/Blue" at "strength".
class DuplexFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit DuplexFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The duplex graph: the blur stage and the per-pixel stage.
class DuplexFilterCPU : public BlurredEffectFilterCPU {
public:
    explicit DuplexFilterCPU(bool cacheTiles);
};

class DuplexFilter : public ColourEffectFilter<DuplexFilterCPU> {
public:
    using ColourEffectFilter<DuplexFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
