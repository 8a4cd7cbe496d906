#pragma once
// The ghost mask of one exposure ("exposureIndex"): 1 where the exposure may be used in the
// merge, 0 where it shows something that moved, with softened edges. The combined filter
// chains the detection (the disagreement with the reference through the response), a
// threshold, the inversion and the post-processing (ghost regions widened, edges blurred,
// the shadows-and-highlights map respected), all on the reduced exposures.

#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/CombinedFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineParameters.h"

namespace lumo::kelda {

// Sources "exposure" i, "response", "shadowsAndHighlightsMap"; a float ghost score, 0 where
// the exposure agrees with the reference.
class AntiGhostingMaskDetectionFilter : public filtering::CPUFilter {
public:
    AntiGhostingMaskDetectionFilter(const ExposureCombineParametersPtr& parameters,
                                    bool cacheTiles);
    static filtering::SharedFilter create(const ExposureCombineParametersPtr& parameters,
                                          bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i preferredTileSize() const override { return math::Vec2i(600, 600); }
    // The two exposures compared, the response and the map.
    bool usesSource(const filtering::FilterDataPtr& data, const std::vector<math::Vec2i>& sizes,
                    uint32_t index) const override;

private:
    int32_t _n;
};

// Sources "binaryInputImage" (1 usable, 0 ghost) and "shadowsAndHighlightsMap"; one tile of
// the whole reduced image.
class AntiGhostingMaskPostprocessFilter : public filtering::CPUFilter {
public:
    AntiGhostingMaskPostprocessFilter(const ExposureCombineParametersPtr& parameters,
                                      bool cacheTiles);
    static filtering::SharedFilter create(const ExposureCombineParametersPtr& parameters,
                                          bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

class AntiGhostingMaskFilter : public filtering::CombinedFilter {
public:
    AntiGhostingMaskFilter(const ExposureCombineParametersPtr& parameters, bool cacheTiles);
    ~AntiGhostingMaskFilter() override;
    static filtering::SharedFilter create(const ExposureCombineParametersPtr& parameters,
                                          bool cacheTiles);

private:
    filtering::SharedFilter _detection;
    filtering::SharedFilter _threshold;
    filtering::SharedFilter _inversion;
    filtering::SharedFilter _postprocess;
};

}  // namespace lumo::kelda
