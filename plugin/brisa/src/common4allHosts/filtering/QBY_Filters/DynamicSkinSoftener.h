#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurStagesFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"

namespace lumo {
namespace pluginfilter {

namespace dynamicskinsoftener {

// Splits the image into a fine, a medium and a coarse band by its blurs of 2, 5 and 8 pixels
// and damps them where the lightly blurred colour is near the skin colour.
class QBYPreprocessData : public ColourEffectData {
public:
    // `kernel` holds the three detail strengths in percent times two, the colour reach in
    // percent and the skin colour in 8-bit steps.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

// d less s times atan(d / s): small differences against s all but vanish, large ones stay.
int32_t softened(int32_t d, int32_t s);

}  // namespace dynamicskinsoftener

// The per-pixel stage over "inputImage", "blurred2_Image", "blurred5_Image" and
// "blurred8_Image": the skin colour ("advancedColor_Red", "_Green", "_Blue"), its tolerance
// "colorReach" and the bands' "details_small", "details_medium" and "details_large".
class DynamicSkinSoftenerFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit DynamicSkinSoftenerFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The graph: the three blurs and the per-pixel stage.
class DynamicSkinSoftenerFilterCPU : public BlurStagesFilterCPU {
public:
    explicit DynamicSkinSoftenerFilterCPU(bool cacheTiles);
};

class DynamicSkinSoftenerFilter : public ColourEffectFilter<DynamicSkinSoftenerFilterCPU> {
public:
    using ColourEffectFilter<DynamicSkinSoftenerFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
