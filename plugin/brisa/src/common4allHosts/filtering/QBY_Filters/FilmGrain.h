#pragma once

#include <cstdint>

#include "filtering/LevelsAndCurvesData.h"
#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// Film Grain: three fixed tone curves (lifted shadows, compressed highlights, a gentle S) faded
// in by "protect_shadows", "protect_hilights" and "contrast" (0 to 100), then the grain filter
// with "grainSliderStrength" and "grainSliderSoftness".
class FilmGrainFilter : public lumo::filtering::CombinedFilter {
public:
    explicit FilmGrainFilter(bool cacheTiles);
    ~FilmGrainFilter() override;
    static lumo::filtering::SharedFilter create(bool cacheTiles);

    // The "RGB" curves of the shadow, highlight and contrast stages.
    static lumo::filtering::LevelsAndCurvesData stageCurve(int stage);

    void parameterChanged(int32_t pidx) override;

    // 0 shadows, 1 highlights, 2 contrast.
    const lumo::filtering::SharedFilter& curves(int stage) const { return _curves[stage]; }
    const lumo::filtering::SharedFilter& grain() const { return _grain; }

private:
    lumo::filtering::SharedFilter _curves[3];
    lumo::filtering::SharedFilter _grain;
};

}  // namespace brisa
}  // namespace lumo
