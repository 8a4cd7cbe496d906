#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FoliageEffect.h"

namespace lumo {
namespace pluginfilter {

// Indian Summer: the colour of green areas moved towards red, red raised and green and blue
// lowered by one of four mixes ("method").
struct IndianSummerShift {
    static void apply(int32_t* rgb, int32_t method, int32_t e);
};

class IndianSummerFilterCPU : public FoliageEffectFilterCPU<IndianSummerShift> {
public:
    explicit IndianSummerFilterCPU(bool cacheTiles) : FoliageEffectFilterCPU(cacheTiles, 3.0f) {}
};

class IndianSummerFilter : public ColourEffectFilter<IndianSummerFilterCPU> {
public:
    using ColourEffectFilter<IndianSummerFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
