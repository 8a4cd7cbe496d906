#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurStagesFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace fog {

// What the fog effects share: the methods' base levels (0 and 1 over the wide blur, 2 over the
// narrow one, 3 flat grey) and the tone curve the two protections shape.
constexpr int32_t kFlatGrey = 3;
constexpr int32_t kNarrowBlur = 2;
int32_t baseLevel(int32_t method);
void buildToneTable(IntLut& tone, int32_t shadows, int32_t highlights);
// The blurred source (1 wide, 2 narrow) a method's fog is made from.
inline size_t fogSource(int32_t method) {
    return method == kNarrowBlur ? 2 : 1;
}

// The fog's tone curve for one pair of protections.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;

    // `kernel` holds the strength in percent and the method.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace fog

// The fog: a veil of the blurred image ("blurredImage" or "blurredImage15"), halved, lifted to
// the method's base level and varied a little per pixel, laid over "inputImage" by "strength".
class FogFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit FogFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The fog effects' graph: blurs of 30 and 15 pixels on the reference diagonal and `base`.
class FogGraphFilterCPU : public BlurStagesFilterCPU {
protected:
    FogGraphFilterCPU(lumo::filtering::Filter* base, std::initializer_list<const char*> mapped);
};

class FogFilterCPU : public FogGraphFilterCPU {
public:
    explicit FogFilterCPU(bool cacheTiles);
};

class FogFilter : public ColourEffectFilter<FogFilterCPU> {
public:
    using ColourEffectFilter<FogFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
