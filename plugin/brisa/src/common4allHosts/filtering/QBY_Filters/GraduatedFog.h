#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Fog.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Gradient.h"

namespace lumo {
namespace pluginfilter {

namespace graduatedfog {

// The fog's tone curve for a pair of protections and the gradient's ramp for a shift and blend.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;
    IntLut gradient;

    // `kernel` holds "originalWidth", the rotation and opacity in percent and the method.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace graduatedfog

// The graduated fog: the fog lifted to the method's level, through the tone curve, laid over
// "inputImage" on the side "rotation" points to, fading out across "vShift" by "blend", at most
// "opacity".
class GraduatedFogFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit GraduatedFogFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class GraduatedFogFilterCPU : public FogGraphFilterCPU {
public:
    explicit GraduatedFogFilterCPU(bool cacheTiles);
};

class GraduatedFogFilter : public ColourEffectFilter<GraduatedFogFilterCPU> {
public:
    using ColourEffectFilter<GraduatedFogFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
