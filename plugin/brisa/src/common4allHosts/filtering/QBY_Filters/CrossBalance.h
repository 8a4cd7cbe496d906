#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmLookPreset.h"

namespace lumo {
namespace brisa {

// The six conversions of Cross Balance: three from daylight to tungsten light and three back,
// each a saturation change by hue sector and four tone curves.
const FilmLook& crossBalanceConversion(int index);

// Cross Balance: the film-types filter (saturations per conversion, its sensitivities,
// brightness and contrast at 0) and a levels-and-curves stage with the conversion's curves,
// faded in by "CrossBalanceStrength". "selectValue" picks conversion 0 to 5; a stored value
// outside takes the nearest end, a fraction its whole part.
class CrossBalanceFilter : public lumo::filtering::CombinedFilter {
public:
    explicit CrossBalanceFilter(bool cacheTiles);
    ~CrossBalanceFilter() override;
    static lumo::filtering::SharedFilter create(bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

    // The stages shown.
    const lumo::filtering::SharedFilter& filmTypes() const { return _stages.filmTypes(); }
    const lumo::filtering::SharedFilter& curves() const { return _stages.curves(); }

private:
    FilmLookStages _stages;
};

}  // namespace brisa
}  // namespace lumo
