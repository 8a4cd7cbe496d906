#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurStagesFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace reflectoreffects {

// The curves of one method (0 gold, 1 soft gold, 2 silver) at one position and falloff; those
// the method does not use stay the identity.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut lumaTable;
    IntLut boostTables[3];
    IntLut gradientTable;
    IntLut tintTables[3];
    IntLut midtoneTable;
    IntLut contrastTable;

    // `kernel` holds the rotation, position, falloff and brightness in percent, the method and
    // "originalWidth".
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace reflectoreffects

// The reflector's per-pixel stage: a straight band of light across "inputImage" in the
// direction "rotation" (0 to 3.6), placed by "position", widened by "falloff" and as strong as
// "brightness"; the gold methods light by the image's brightness against its blurred
// surroundings ("blurredImage"), silver tints by a smooth ramp.
class ReflectorEffectsFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit ReflectorEffectsFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The graph: a blur of 20 pixels on the reference diagonal and the per-pixel stage.
class ReflectorEffectsFilterCPU : public BlurStagesFilterCPU {
public:
    explicit ReflectorEffectsFilterCPU(bool cacheTiles);
};

class ReflectorEffectsFilter : public ColourEffectFilter<ReflectorEffectsFilterCPU> {
public:
    using ColourEffectFilter<ReflectorEffectsFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
