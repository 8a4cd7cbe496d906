#pragma once
// The shadows-and-highlights map of an exposure stack: a four-channel float image of 0 and 1,
// channel 0 shadows (dark in the last exposures), 1 highlights (blown out in the first ones),
// 2 and 3 the reference exposure's under- and over-saturation (with anti-ghosting on). The
// combined filter chains the detection, which marks the pixels tile by tile, and the
// post-processing, which cleans and grows the marks over the whole image.

#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/CombinedFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineParameters.h"

namespace lumo::kelda {

class ShadowsAndHighlightsDetectionFilter : public filtering::CPUFilter {
public:
    ShadowsAndHighlightsDetectionFilter(const ExposureCombineParametersPtr& parameters,
                                        bool cacheTiles);
    static filtering::SharedFilter create(const ExposureCombineParametersPtr& parameters,
                                          bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i preferredTileSize() const override { return math::Vec2i(600, 600); }
};

// One tile of the whole image: the clean-up needs every pixel at once.
class ShadowsAndHighlightsPostprocessFilter : public filtering::CPUFilter {
public:
    explicit ShadowsAndHighlightsPostprocessFilter(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

class ShadowsAndHighlightsFilter : public filtering::CombinedFilter {
public:
    ShadowsAndHighlightsFilter(const ExposureCombineParametersPtr& parameters, bool cacheTiles);
    ~ShadowsAndHighlightsFilter() override;
    static filtering::SharedFilter create(const ExposureCombineParametersPtr& parameters,
                                          bool cacheTiles);

private:
    filtering::SharedFilter _detection;
    filtering::SharedFilter _postprocess;
};

}  // namespace lumo::kelda
