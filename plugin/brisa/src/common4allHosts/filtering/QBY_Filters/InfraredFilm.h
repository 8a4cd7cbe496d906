#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace infraredfilm {

// The tone table with the shadow and highlight protection and the doubled-contrast table, for
// one key (protections, method).
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;
    IntLut contrast;

    // `kernel` holds the highlight lift, brightness and contrast in percent and the method.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace infraredfilm

// The per-pixel stage of the infrared film effect: foliage glows, blue skies darken and
// highlights bloom. "colorstyle" 0 to 4 give monochrome looks (2 with the blurred copy's halo),
// 5 to 10 false-colour ones.
class InfraredFilmFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit InfraredFilmFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The infrared film graph: the blur stage and the per-pixel stage.
class InfraredFilmFilterCPU : public BlurredEffectFilterCPU {
public:
    explicit InfraredFilmFilterCPU(bool cacheTiles);
};

class InfraredFilmFilter : public ColourEffectFilter<InfraredFilmFilterCPU> {
public:
    using ColourEffectFilter<InfraredFilmFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
