#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"

namespace lumo {
namespace pluginfilter {

namespace polaroidpre2 {

class QBYPreprocessData : public ColourEffectData {
public:
    // `kernel` holds the border in percent and "originalWidth".
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace polaroidpre2

// The border map of the Polaroid transfer: red the picture mask, blue the outer tone (both a
// wavy distance to the level's border, widened by "border", plus the input's distance from mid
// grey in green or red), green the input's green passed through for the tear.
class Polaroid_Pre2BaseCPU : public ColourEffectFilterCPU {
public:
    explicit Polaroid_Pre2BaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class Polaroid_Pre2CPU : public SingleStageFilterCPU {
public:
    explicit Polaroid_Pre2CPU(bool cacheTiles);
};

class Polaroid_Pre2 : public ColourEffectFilter<Polaroid_Pre2CPU> {
public:
    using ColourEffectFilter<Polaroid_Pre2CPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
