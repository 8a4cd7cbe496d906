#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace solarization {

// The solarization curve (rising to the peak "time" places, falling beyond it) and the contrast
// curve that follows it, for one (time, saturation, method) key.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut curve;
    IntLut contrast;

    // `kernel` holds the saturation in percent and the method.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

}  // namespace solarization

// Solarization: every pixel remapped through a curve that falls again beyond its peak, then a
// contrast curve. "method" 1 to 7 give a colour result, 8 to 13 a monochrome one, keyed on the
// weighted tone, red or green, inverted from the fourth variant of each group on; method 0
// gives black. "saturation" spreads the colours (colour methods) or steepens the fall
// (monochrome methods).
class SolarizationFilterCPU : public ColourEffectFilterCPU {
public:
    explicit SolarizationFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class SolarizationFilter : public ColourEffectFilter<SolarizationFilterCPU> {
public:
    using ColourEffectFilter<SolarizationFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
