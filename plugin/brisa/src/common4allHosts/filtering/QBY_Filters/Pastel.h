#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace pastel {

// The protection, gamma and contrast tables of one key.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut protection;
    IntLut gamma;
    IntLut contrast;

    // `kernel` holds the diffusion and saturation in hundredths and the tint method.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace pastel

// Pastel's per-pixel stage, in the inverted tone domain: the blurred copy laid over the image
// like a screen ("diffusion"), lightened by a gamma table, each pixel rebuilt from its
// contrast-curved luminance with its colourfulness ("saturation") and one of three tints
// ("method").
class PastelFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit PastelFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// Pastel: the blur stage and the per-pixel stage, without a full-resolution size.
class PastelFilterCPU : public BlurredEffectFilterCPU {
public:
    explicit PastelFilterCPU(bool cacheTiles);
};

class PastelFilter : public ColourEffectFilter<PastelFilterCPU> {
public:
    using ColourEffectFilter<PastelFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
