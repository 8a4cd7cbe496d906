#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmLookPreset.h"

namespace lumo {
namespace brisa {

// Film Glimt: Vintage: a vignette with a brightness change ("vigStrength" times 66 and
// "brightness", size 70), brilliance and warmth ("saturation" and "warmth" as they are), film
// grain and one of 29 film types ("lacCurves" 0 to 28, a stored value outside taking the
// nearest end), each five tone curves faded in by "strength".
class FilmtypesVintageFilter : public lumo::filtering::CombinedFilter {
public:
    explicit FilmtypesVintageFilter(bool cacheTiles);
    ~FilmtypesVintageFilter() override;
    static lumo::filtering::SharedFilter create(bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

    const lumo::filtering::SharedFilter& vignette() const { return _vignette; }
    const lumo::filtering::SharedFilter& brillianceWarmth() const { return _brillianceWarmth; }
    const lumo::filtering::SharedFilter& grain() const { return _grain; }
    // The curves shown.
    const lumo::filtering::SharedFilter& curves() const { return _curves.curves(); }

private:
    lumo::filtering::SharedFilter _vignette;
    lumo::filtering::SharedFilter _brillianceWarmth;
    lumo::filtering::SharedFilter _grain;
    FilmTypeCurvesStage _curves;
};

}  // namespace brisa
}  // namespace lumo
