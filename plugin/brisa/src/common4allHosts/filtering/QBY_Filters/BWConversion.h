#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace bwconversion {

// The per-channel tone curve of the protections and the style's grey curve.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;
    IntLut grey;

    // `kernel` holds the style, then hue and strength of each of the three styles.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

}  // namespace bwconversion

// B/W Conversion: the channels mixed into one grey through a colour filter of a hue and a
// strength, in one of three styles ("stylepopup": B/W Conversion, Tonal Enhancer, Dynamic
// Contrast), each with its own hue, strength and grey curve.
class BWConversionFilterCPU : public ColourEffectFilterCPU {
public:
    explicit BWConversionFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class BWConversionFilter : public ColourEffectFilter<BWConversionFilterCPU> {
public:
    using ColourEffectFilter<BWConversionFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
