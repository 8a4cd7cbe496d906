#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace inkfilter {

// The tone table with the shadow and highlight protection and the fixed contrast table, for one
// key (protections).
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;
    IntLut contrast;

    // `kernel` holds the ink set and the strength in percent.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

}  // namespace inkfilter

// The ink effect: the image re-printed with one of eleven ink sets ("colorstyle"), each channel
// mapped from the set's black point to its white point, then exchanged or mixed as the set
// says; "strength" 0.4 is the pure mapping, above it the difference is extrapolated.
class InkFilterCPU : public ColourEffectFilterCPU {
public:
    explicit InkFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class InkFilter : public ColourEffectFilter<InkFilterCPU> {
public:
    using ColourEffectFilter<InkFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
