#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmLookPreset.h"

namespace lumo {
namespace brisa {

// Film Glimt: Nostalgic: the local-structure engine ("totalStrength" and the protections
// exposed), a soft-focus glow (method 2, diffuse 0.5; "brightness", and "diffuseStrength" as
// its strength), a vignette, film grain and one of twelve film types ("lacCurves" 0 to 11, its
// whole part taken and a stored value outside taking the nearest end) faded in by
// "strength_f5".
class FilmTypeNostalgicFilter : public lumo::filtering::CombinedFilter {
public:
    explicit FilmTypeNostalgicFilter(bool cacheTiles);
    ~FilmTypeNostalgicFilter() override;
    static lumo::filtering::SharedFilter create(bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

    const lumo::filtering::SharedFilter& engine() const { return _engine; }
    const lumo::filtering::SharedFilter& softFocus() const { return _softFocus; }
    const lumo::filtering::SharedFilter& vignette() const { return _vignette; }
    const lumo::filtering::SharedFilter& grain() const { return _grain; }
    // The curves shown.
    const lumo::filtering::SharedFilter& curves() const { return _curves.curves(); }

private:
    lumo::filtering::SharedFilter _engine;
    lumo::filtering::SharedFilter _softFocus;
    lumo::filtering::SharedFilter _vignette;
    lumo::filtering::SharedFilter _grain;
    FilmTypeCurvesStage _curves;
};

}  // namespace brisa
}  // namespace lumo
