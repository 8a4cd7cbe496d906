#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace skylight {

// The contrast curve and the brightness-driven red shift; neither depends on the strength.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut contrast;
    IntLut shift;

    // `kernel` holds the strength in 128ths.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

}  // namespace skylight

// Skylight: every pixel made more colourful (blue most, green least), shifted towards red by
// its brightness, through a contrast curve, and blended with itself by "strength_sky".
class SkylightFilterCPU : public ColourEffectFilterCPU {
public:
    explicit SkylightFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class SkylightFilter : public ColourEffectFilter<SkylightFilterCPU> {
public:
    using ColourEffectFilter<SkylightFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
