#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/KeyEffect.h"

namespace lumo {
namespace pluginfilter {

// High Key: glow, tone curve and saturation on the complement of the protected image (2047
// minus it), so that they lighten it, blended with the protected image by the strength. Red
// leans on a stronger saturation and blue on a brighter glow, so greys come out slightly warm
// at the top and cool below.
class HighKeyFilterBaseCPU : public KeyFilterBaseCPU {
public:
    class QBYPreprocessData;

    explicit HighKeyFilterBaseCPU(bool cacheTiles);

    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class HighKeyFilterCPU : public KeyFilterCPU {
public:
    explicit HighKeyFilterCPU(bool cacheTiles);
};

// The filter models and graphs create; both sides of its switch compute on the CPU.
class HighKeyFilter : public ColourEffectFilter<HighKeyFilterCPU> {
public:
    using ColourEffectFilter<HighKeyFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
