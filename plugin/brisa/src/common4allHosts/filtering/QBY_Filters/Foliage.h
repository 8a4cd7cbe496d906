#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FoliageEffect.h"

namespace lumo {
namespace pluginfilter {

// Foliage: green vegetation strengthened, red and green raised and blue lowered by one of three
// mixes ("method").
struct FoliageShift {
    static void apply(int32_t* rgb, int32_t method, int32_t e);
};

class FoliageFilterCPU : public FoliageEffectFilterCPU<FoliageShift> {
public:
    explicit FoliageFilterCPU(bool cacheTiles) : FoliageEffectFilterCPU(cacheTiles, 2.0f) {}
};

class FoliageFilter : public ColourEffectFilter<FoliageFilterCPU> {
public:
    using ColourEffectFilter<FoliageFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
