#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace mondaymorning {

// The grain's range G and offset O for grain `g` in hundredths at the level's scale `scale`
// (its width over the full width).
struct Grain {
    int32_t range;
    int32_t offset;
};
Grain grainOf(double scale, int32_t g);

// The grain of the pixel at level position (x, y), drawn from its position.
int32_t grainAt(int32_t x, int32_t y, const Grain& grain);

// The tone curve of the protections.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;

    // `kernel` holds saturation, brightness and grain in hundredths, the colour set and
    // "originalWidth".
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace mondaymorning

// Monday Morning's per-pixel stage: the toned image times its blurred copy, mixed with its
// luminance by "saturation", tinted by a colour set, brightened and given a grain that follows
// the level's scale.
class MondayMorningFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit MondayMorningFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// Monday Morning: the blur stage ("Smear"), its slider and the per-pixel stage.
class MondayMorningFilterCPU : public BlurredEffectFilterCPU {
public:
    explicit MondayMorningFilterCPU(bool cacheTiles);
};

class MondayMorningFilter : public ColourEffectFilter<MondayMorningFilterCPU> {
public:
    using ColourEffectFilter<MondayMorningFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
