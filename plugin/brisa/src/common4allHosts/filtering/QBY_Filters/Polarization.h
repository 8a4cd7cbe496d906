#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace polarization {

// The output clamp, the same for every setting.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut output;

    // `kernel` holds the protections, strength and rotation in hundredths.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

}  // namespace polarization

// Polarization: pixels whose red lies below their mean darkened, those above brightened by half
// as much, with a mild saturation boost; "rotation" blends red with the mean as a turned filter
// weakens, "strength" scales the effect with the brightness.
class PolarizationFilterCPU : public ColourEffectFilterCPU {
public:
    explicit PolarizationFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class PolarizationFilter : public ColourEffectFilter<PolarizationFilterCPU> {
public:
    using ColourEffectFilter<PolarizationFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
