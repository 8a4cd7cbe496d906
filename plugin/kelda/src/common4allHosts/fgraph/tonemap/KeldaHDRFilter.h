#pragma once
// The filter the editing step renders: the tone-mapping graph, then the vignette, then levels
// and curves. It publishes the stages' parameters under the tone-mapping model's names, keeps
// the style settings and derives each control point's detail and drama strength from them,
// and switches the two finishing stages and the graduated filter.

#include "filters/CombinedFilter.h"

namespace lumo::kelda {

class KeldaHDRFilter : public filtering::CombinedFilter {
public:
    explicit KeldaHDRFilter(const filtering::ImagePtr& input);
    ~KeldaHDRFilter() override;

    void setLevelsAndCurvesActive(bool on);
    void setVignetteActive(bool on);
    void setGndActive(bool on);

    void parameterChanged(int32_t pidx) override;
    void handleParameterChanged(int64_t id, int32_t pidx) override;

private:
    void updateHandleStrengths(int64_t id, uint32_t detailState, uint32_t dramaState,
                               float globalStrength);

    filtering::SharedFilter _tonemap;
    filtering::SharedFilter _vignette;
    filtering::SharedFilter _levelsAndCurves;
};

}  // namespace lumo::kelda
