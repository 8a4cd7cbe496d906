#pragma once

#include <array>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace sorrel {

// One lane of local structure contrast and sinter: "inputImage" mapped through the per-tile
// transfer functions of one of six tile sizes ("histogram0" to "histogram5", tile histograms
// of the image at 0.02, 0.05, 0.1, 0.2, 0.01 and 0.005 of its diagonal), as one channel.
// "sinterStrucLscMode" picks the estimator and the transfer (1 and 6; 2 and 7 with the
// structure step; 3, 4 and 5), "tileSizeLevel" the tile size. Every combination is its own node
// with cached tiles, so switching only changes the result.
class LscAndSinterLaneFilter : public lumo::filtering::CombinedFilter {
public:
    static constexpr int kLevels = 6;
    static const float kTileSizes[kLevels];

    // The argument is not used: every node caches its tiles.
    explicit LscAndSinterLaneFilter(bool cacheTiles);
    ~LscAndSinterLaneFilter() override;

    void parameterChanged(int32_t pidx) override;

private:
    std::array<lumo::filtering::SharedFilter, kLevels> _transfer;
    // Per level: plain transfer after the first estimator, with the structure step, plain
    // after the second estimator.
    std::array<lumo::filtering::SharedFilter, kLevels> _a;
    std::array<lumo::filtering::SharedFilter, kLevels> _b;
    std::array<lumo::filtering::SharedFilter, kLevels> _c;
};

}  // namespace sorrel
}  // namespace lumo
