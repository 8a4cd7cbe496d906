#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmLookPreset.h"

namespace lumo {
namespace brisa {

// One cross-processing preset: the "Method" value that selects it, its code and its look.
struct LacCurve {
    int method;
    const char* name;
    FilmLook look;

    lumo::filtering::LevelsAndCurvesData rgbCurve() const { return look.curves[0].data(); }
    lumo::filtering::LevelsAndCurvesData redCurve() const { return look.curves[1].data(); }
    lumo::filtering::LevelsAndCurvesData greenCurve() const { return look.curves[2].data(); }
    lumo::filtering::LevelsAndCurvesData blueCurve() const { return look.curves[3].data(); }
};

// The preset of `method` (1 to 13 and 15 to 20); null for 0, 14 and any other number.
const LacCurve* lacCurve(int method);

// Cross processing: the film-types filter (sensitivities and saturations per preset, its
// protections forwarded) and a levels-and-curves stage with the preset's four curves, faded in
// by "CrossProcessingStrength". "Method" selects one of 19 presets; 0 and 14 (the list's group
// spacers) change nothing, and a stored value outside 0 to 20 takes the nearest end.
class CrossProcessing2Filter : public lumo::filtering::CombinedFilter {
public:
    explicit CrossProcessing2Filter(bool cacheTiles);
    ~CrossProcessing2Filter() override;
    static lumo::filtering::SharedFilter create(bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

    // The stages shown.
    const lumo::filtering::SharedFilter& filmTypes() const { return _stages.filmTypes(); }
    const lumo::filtering::SharedFilter& curves() const { return _stages.curves(); }

private:
    void applyMethod(float method);

    FilmLookStages _stages;
};

}  // namespace brisa
}  // namespace lumo
