#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace removecolorcast {

// One tone curve per channel, lifting its mid-tones the more the farther the channel's hue lies
// from the cast's.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut channel[3];

    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

// The arc amounts of red, green and blue for hue key `c` (0 to 100) and strength `d` percent.
void amounts(int32_t c, int32_t d, int32_t out[3]);

}  // namespace removecolorcast

// Remove Color Cast: counters a cast named by its "hue" with a mid-tone curve per channel,
// scaled by "strength".
class RemoveColorCastFilterCPU : public ColourEffectFilterCPU {
public:
    explicit RemoveColorCastFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class RemoveColorCastFilter : public ColourEffectFilter<RemoveColorCastFilterCPU> {
public:
    using ColourEffectFilter<RemoveColorCastFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
