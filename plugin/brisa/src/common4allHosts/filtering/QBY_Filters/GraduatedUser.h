#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace graduateduser {

// The ramp, the tone weight and the two bands of one user colour and protection.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut ramp;
    IntLut bands[3];
    IntLut weight;

    // `kernel` holds the rotation and the opacity in percent.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace graduateduser

// The graduated filter of a colour of the user's ("advancedColor_Red", "_Green", "_Blue"):
// channels above mid grey raised, below lowered, weaker in the transition's first band.
class GraduatedUserFilterCPU : public ColourEffectFilterCPU {
public:
    explicit GraduatedUserFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class GraduatedUserFilter : public ColourEffectFilter<GraduatedUserFilterCPU> {
public:
    using ColourEffectFilter<GraduatedUserFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
