#pragma once
// The merge graph: n full-size exposures ("exposure" i) and their thumbnails
// ("exposureThumbnail" i) in, the merged and colour-converted HDR image out. The response,
// the shadows-and-highlights map and one anti-ghosting mask per exposure are computed from
// the thumbnails; the merge filter combines the full-size exposures with them and a fixed set
// of weight curves. The graph never changes after construction; parameters flow through the
// mappings, "antiGhostingStrength" through the strength transforms.

#include <vector>

#include "filters/CombinedFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineParameters.h"

namespace lumo::kelda {

class ExposureCombineFilter : public filtering::CombinedFilter {
public:
    explicit ExposureCombineFilter(const ExposureCombineParametersPtr& parameters);
    ~ExposureCombineFilter() override;
    static filtering::SharedFilter create(const ExposureCombineParametersPtr& parameters);

    // Sets the reference index, the anti-ghosting switch and strength, the working colour
    // space and the output target of `parameters` (unchanged values change nothing).
    static void applyParameters(filtering::Filter& filter,
                                const ExposureCombineParameters& parameters);

    // The strength transforms: the merge graph's thresholds and radii for strength s.
    static float maskThreshold(float s);
    static float maskExpansionRadius(float s);

    const filtering::SharedFilter& mergeFilter() const { return _merge; }
    const filtering::SharedFilter& antiGhostingMask(int32_t i) const {
        return _antiGhostingMasks[size_t(i)];
    }
    const filtering::SharedFilter& shadowsAndHighlightsFilter() const {
        return _shadowsAndHighlights;
    }
    const filtering::SharedFilter& colourConversionFilter() const { return _colourConversion; }

private:
    filtering::SharedFilter _response;
    filtering::SharedFilter _multiWeightSet;
    filtering::SharedFilter _shadowsAndHighlights;
    filtering::SharedFilter _merge;
    filtering::SharedFilter _colourConversion;
    std::vector<filtering::SharedFilter> _antiGhostingMasks;
};

}  // namespace lumo::kelda
