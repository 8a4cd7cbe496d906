#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmLookPreset.h"

namespace lumo {
namespace brisa {

// Film Glimt: Faded: the local-structure engine (its brightness, contrast and saturation and
// the protections exposed), a haze (a blurred copy blended over the image), film grain, one of
// 12 film types ("lacCurves" 0 to 11, a stored value outside taking the nearest end) faded in
// by "strength", and a vignette.
class FilmtypesStaleAndFaded2Filter : public lumo::filtering::CombinedFilter {
public:
    explicit FilmtypesStaleAndFaded2Filter(bool cacheTiles);
    ~FilmtypesStaleAndFaded2Filter() override;
    static lumo::filtering::SharedFilter create(bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

    const lumo::filtering::SharedFilter& engine() const { return _engine; }
    const lumo::filtering::SharedFilter& haze() const { return _haze; }
    const lumo::filtering::SharedFilter& grain() const { return _grain; }
    // The curves shown.
    const lumo::filtering::SharedFilter& curves() const { return _curves.curves(); }
    const lumo::filtering::SharedFilter& vignette() const { return _vignette; }

private:
    lumo::filtering::SharedFilter _engine;
    lumo::filtering::SharedFilter _haze;
    lumo::filtering::SharedFilter _grain;
    FilmTypeCurvesStage _curves;
    lumo::filtering::SharedFilter _vignette;
};

}  // namespace brisa
}  // namespace lumo
