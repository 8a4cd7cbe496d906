#pragma once

#include <vector>

#include "filtering/CPUSimdFilter.h"
#include "filters/CombinedFilter.h"

namespace lumo {
namespace plugin_common {

// Puts an alpha channel back: from a colour image ("inputImage1") and a one-channel alpha image
// ("originalImageAlpha") of the same size, the RGBA image of the colour image's sample type.
class MergeAlphaChannelFilter : public lumo::filtering::CombinedFilter {
public:
    explicit MergeAlphaChannelFilter(bool cacheTiles);
    ~MergeAlphaChannelFilter() override;

private:
    lumo::filtering::SharedFilter _cpu;
};

// The per-pixel merge. Colour channels are taken by their meaning, so a BGRA source gives red,
// green and blue in RGBA order; images of different sizes are refused.
class MergeAlphaChannelFilterCPU : public lumo::filtering::CPUSimdFilter {
public:
    class ImageSource;

    explicit MergeAlphaChannelFilterCPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

}  // namespace plugin_common
}  // namespace lumo
