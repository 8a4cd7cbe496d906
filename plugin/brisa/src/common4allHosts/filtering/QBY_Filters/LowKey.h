#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/KeyEffect.h"

namespace lumo {
namespace pluginfilter {

// Low Key: glow (the protected image times its blurred copy), tone curve and saturation on the
// protected image, so that they darken it, blended with the protected image by the strength.
class LowKeyFilterBaseCPU : public KeyFilterBaseCPU {
public:
    class QBYPreprocessData;

    explicit LowKeyFilterBaseCPU(bool cacheTiles);

    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class LowKeyFilterCPU : public KeyFilterCPU {
public:
    explicit LowKeyFilterCPU(bool cacheTiles);
};

// The filter models and graphs create; both sides of its switch compute on the CPU.
class LowKeyFilter : public ColourEffectFilter<LowKeyFilterCPU> {
public:
    using ColourEffectFilter<LowKeyFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
