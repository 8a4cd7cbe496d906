#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Vignette_Pre1.h"

namespace lumo {
namespace pluginfilter {

namespace vignette {

// The blend of the image towards the vignette colour by the blurred mask.
class QBYPreprocessData : public ColourEffectData {
public:
    // `kernel` holds the opacity in percent and the colour's channels in 8-bit steps.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

// The mask blur's "blurRadius" for a "transition": a sigma of a quarter of the transition in
// percent (at least 1) on a diagonal of 4635.8618, scaling with the image.
float maskBlurRadius(float transition);

}  // namespace vignette

// The colour vignette's blend: "inputImage" pulled towards ("advancedColor_Red", "_Green",
// "_Blue") by "opacity" times the mask "blurredImagePre1".
class Vignette_FilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit Vignette_FilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The colour vignette's graph: the mask, its blur (softer with a larger "transition") and the
// blend.
class Vignette_FilterCPU : public lumo::filtering::CombinedFilter {
public:
    explicit Vignette_FilterCPU(bool cacheTiles);
    ~Vignette_FilterCPU() override;

private:
    lumo::filtering::SharedFilter _mask;
    lumo::filtering::SharedFilter _blur;
    lumo::filtering::SharedFilter _blend;
};

class Vignette_Filter : public ColourEffectFilter<Vignette_FilterCPU> {
public:
    using ColourEffectFilter<Vignette_FilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
