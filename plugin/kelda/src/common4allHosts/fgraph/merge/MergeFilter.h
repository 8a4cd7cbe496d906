#pragma once
// The CPU filter that merges N aligned 16-bit exposures into one float HDR image: per pixel
// the enabled exposures through the response's fourth curve, their weight functions and their
// ghost masks (read bilinearly at the masks' reduced size). "displayMode" 1 to 7 show what
// goes into the merge instead: the average, one exposure raw or linearised, its mask, its
// weight, and the shadows-and-highlights map.

#include <vector>

#include "filtering/CPUFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineParameters.h"

namespace lumo::kelda {

class MergeFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    // Sources: "exposure" i, "mask" i (i < N), "response", "multiWeightSet",
    // "shadowsAndHighlightsMap".
    MergeFilter(const ExposureCombineParametersPtr& parameters, bool cacheTiles);
    static filtering::SharedFilter create(const ExposureCombineParametersPtr& parameters,
                                          bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    // The reference exposure and its mask always; other exposures and masks while enabled.
    bool usesSource(const filtering::FilterDataPtr& data, const std::vector<math::Vec2i>& sizes,
                    uint32_t index) const override;

private:
    int32_t _n;
};

}  // namespace lumo::kelda
