#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace crossprocessing {

// The shared tone curve and the curves of red, green and blue of one method.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;
    IntLut red;
    IntLut green;
    IntLut blue;

    // Each channel through its own curve and then the tone curve, mixed with the input by the
    // strength in percent (`kernel[0]`).
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

}  // namespace crossprocessing

// The first cross processing: per-channel lookup tables of one of eight methods (0 to 7; 8 to
// 19 leave the image as it is), mixed in by "strength". The tables are kept while "method" and
// the quantised protections stay the same; the protections change no pixel.
class CrossProcessingFilterCPU : public ColourEffectFilterCPU {
public:
    explicit CrossProcessingFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class CrossProcessingFilter : public ColourEffectFilter<CrossProcessingFilterCPU> {
public:
    using ColourEffectFilter<CrossProcessingFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
