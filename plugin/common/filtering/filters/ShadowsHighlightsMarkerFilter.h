#pragma once

#include <vector>

#include "filtering/CPUSimdFilter.h"
#include "filters/CombinedFilter.h"

namespace lumo {
namespace plugin_common {

// Marks where an image clips: pixels whose red, green and blue add up to at least the highlight
// limit ("threshold") turn pure green, those at most the shadow limit ("thresholdShadows") pure
// red, each while "markHighlights" or "markShadows" is 1. While neither is on, the result is
// the input passed through.
class ShadowsHighlightsMarkerFilter : public lumo::filtering::CombinedFilter {
public:
    explicit ShadowsHighlightsMarkerFilter(bool cacheTiles);
    ~ShadowsHighlightsMarkerFilter() override;

    void parameterChanged(int32_t pidx) override;

private:
    lumo::filtering::SharedFilter _cpu;
};

// The per-pixel marking, in 8-bit and 16-bit samples for integer images and in float samples
// (largest value 1.0) for every other kind; alpha is kept, and is full where the source has
// none.
class ShadowsHighlightsMarkerFilterCPU : public lumo::filtering::CPUSimdFilter {
public:
    class ImageSource;

    explicit ShadowsHighlightsMarkerFilterCPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

}  // namespace plugin_common
}  // namespace lumo
