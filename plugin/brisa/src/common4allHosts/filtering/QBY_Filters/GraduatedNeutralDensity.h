#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace graduatedneutraldensity {

// The protection curve, the ramp and the mid-tone bump of one shift, blend and protection.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut protect;
    IntLut ramp;
    IntLut mid;

    // `kernel` holds the rotation, the lower and the upper tonality in percent.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace graduatedneutraldensity

// The graduated neutral density: the mid-tones darkened or brightened without tint, from
// "lowerTon" where the ramp is empty to "upperTon" where it is full, after the shadow and
// highlight protection.
class GraduatedNeutralDensityFilterCPU : public ColourEffectFilterCPU {
public:
    explicit GraduatedNeutralDensityFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class GraduatedNeutralDensityFilter : public ColourEffectFilter<GraduatedNeutralDensityFilterCPU> {
public:
    using ColourEffectFilter<GraduatedNeutralDensityFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
