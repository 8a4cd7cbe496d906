#pragma once

#include <cstdint>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"

namespace lumo {
namespace pluginfilter {

// What Foliage and Indian Summer share: how far a pixel counts as foliage, and a filter whose
// kernel reads "method" and "enhance" and needs no tables.

// The shift of a pixel of 11-bit `rgb`: its green above the mean (less the allowance
// `threshold`) times green above blue, scaled by the enhance percentage `e`; positive shifts
// stop at 6 e, negative ones (blue above green) do not.
inline int32_t foliageShift(const int32_t* rgb, int32_t e, int32_t threshold) {
    const int32_t mean = (rgb[0] + rgb[1] + rgb[2]) / 3;
    int32_t h = rgb[1] - mean + threshold;
    h = h < 0 ? 0 : h;
    const int32_t a = (rgb[1] - rgb[2]) * h / 100 * e / 120;
    return a < 6 * e ? a : 6 * e;
}

// A data object without tables: the frame's rows go to the effect's `Shift` step with the
// method and the enhance percentage.
template <class Shift>
class FoliageData : public ColourEffectData {
public:
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override {
        for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
            Shift::apply(p, kernel[0], kernel[1]);
        }
    }
};

// The CPU filter of a foliage effect whose "method" runs from 0 to `lastMethod`.
template <class Shift>
class FoliageEffectFilterCPU : public ColourEffectFilterCPU {
public:
    FoliageEffectFilterCPU(bool cacheTiles, float lastMethod) : ColourEffectFilterCPU(cacheTiles) {
        const ParameterSpec table[] = {{"method", 0.0f, 0.0f, lastMethod, true},
                                       {"enhance", 0.5f, 0.0f, 1.0f}};
        addEffectParameters(table);
        setKernelParameters({FilterData::String("method"), FilterData::String("enhance")});
    }
    ColourEffectData* createData(const std::vector<int32_t>&) const override {
        return new FoliageData<Shift>();
    }
};

}  // namespace pluginfilter
}  // namespace lumo
