#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Vignette_Pre1.h"

namespace lumo {
namespace pluginfilter {

namespace vignetteblur {

// The blend of the image towards its blurred copy (type 0 and 2), a brightened blurred copy
// (1) or near-white (3), with a small dither on the target.
class QBYPreprocessData : public ColourEffectData {
public:
    // `kernel` holds the type, the shape and the opacity in percent.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

// The blurs' "blurRadius": the mask's for a "transition", the image's for a "type".
float maskBlurRadius(float transition);
float imageBlurRadius(float type);

}  // namespace vignetteblur

// The vignette blur's blend over "inputImage", the sharp mask "vignetteImagePre1", the blurred
// mask "blurredImagePre1" (shape 2 blends by it) and the blurred image "blurredImage".
class VignetteBlurFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit VignetteBlurFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The vignette blur's graph: the mask, its blur, a blur of the image and the blend.
class VignetteBlurFilterCPU : public lumo::filtering::CombinedFilter {
public:
    explicit VignetteBlurFilterCPU(bool cacheTiles);
    ~VignetteBlurFilterCPU() override;

private:
    lumo::filtering::SharedFilter _mask;
    lumo::filtering::SharedFilter _maskBlur;
    lumo::filtering::SharedFilter _imageBlur;
    lumo::filtering::SharedFilter _blend;
};

class VignetteBlurFilter : public ColourEffectFilter<VignetteBlurFilterCPU> {
public:
    using ColourEffectFilter<VignetteBlurFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
