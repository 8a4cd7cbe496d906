#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurStagesFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace classicalsoftfocus {

// The variant of a "method": 1 to 3 the soft-focus looks (0 to 2), 5 to 7 the diffusion looks
// (3 to 5); the heading rows 0 and 4 act as methods 3 and 5.
int32_t variantOf(int32_t method);

// The protection, output and brightness curves of one key (strength, diffuse, brightness,
// method, protections).
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut protection;
    IntLut output;
    IntLut brightness;

    // `kernel` holds the strength and diffusion in percent, the method and "originalWidth".
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace classicalsoftfocus

// The per-pixel stage of the classical soft focus: the brightness-mapped image blended with a
// glow of the brighter of it and its wide blur ("blurredImage", methods 1 to 3), or with detail
// spread into its narrow blur ("blurredImage15", methods 5 to 7), a fine grain added, then a
// brightening output curve set by "strength".
class ClassicalSoftFocusFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit ClassicalSoftFocusFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The graph: blurs of 30 and 15 pixels on the reference diagonal and the per-pixel stage.
class ClassicalSoftFocusFilterCPU : public BlurStagesFilterCPU {
public:
    explicit ClassicalSoftFocusFilterCPU(bool cacheTiles);
};

class ClassicalSoftFocusFilter : public ColourEffectFilter<ClassicalSoftFocusFilterCPU> {
public:
    using ColourEffectFilter<ClassicalSoftFocusFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
