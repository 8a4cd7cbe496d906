#pragma once

#include <array>
#include <cstdint>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace vatra {

// The whole black-and-white conversion as one filter: the structure blur of the image, six
// tile transfers with their gradient diffusions and the fine-structure luminance feed the
// central conversion, whose result gets the border and then grain and toning. While a control
// point is inked the result is the inking display instead. Sources: "originalImage", the border
// textures "texture1" to "texture5" and the seven transfer-function images the product
// prepares ("transferLSCFineStructure" is taken but feeds nothing).
class VatraFilter : public lumo::filtering::CombinedFilter {
public:
    // The sub-filters, in the order the graph holds (and releases, last first) them.
    enum Node {
        kInkingDisplay,
        kSmoothing,
        kStructureTransfer,
        kSoftContrastTransfer,
        kAdaptiveBrightnessTransfer,
        kHiLowKeyTransfer,
        kHiKeyTransfer,
        kLowKeyTransfer,
        kLuminance,
        kStructureDiffusion,
        kFineStructureDiffusion,
        kAdaptiveBrightnessDiffusion,
        kHiLowKeyDiffusion,
        kHiKeyDiffusion,
        kLowKeyDiffusion,
        kControlPointTable,
        kCentralProcessing,
        kGrainAndToning,
        kBorder,
        kNodeCount
    };

    // `grainCacheFlag` is the grain stage's tile caching; a non-zero `suppressInking` never
    // shows the inking display.
    VatraFilter(int grainCacheFlag, int suppressInking);
    ~VatraFilter() override;

    void parameterChanged(int32_t pidx) override;
    void handleRemoved(int64_t id, void* data) override;
    void handleParameterChanged(int64_t id, int32_t pidx) override;

    bool inkingShown() const { return _inkingShown; }
    // A sub-filter, for the owner's inspection.
    const lumo::filtering::SharedFilter& node(Node n) const { return _nodes[n]; }

private:
    void wire();
    void applyFixedSettings();
    void exposeParameters();
    void exposeHandleParameters();
    // Shows the inking display while an activated point is inked, the list is on and inking is
    // neither suppressed nor switched off for saving; grain and toning otherwise.
    void updateResultFilter();

    std::array<lumo::filtering::SharedFilter, kNodeCount> _nodes;
    bool _inkingShown = false;
    int _suppressInking;
};

}  // namespace vatra
}  // namespace lumo
