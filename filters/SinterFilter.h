#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace filtering {

// Slope-limited per-tile transfer functions from the tile histograms (a one-sided over a
// symmetric blur of the bins, then the slope limiter), returned as the transfer-function image
// (`resultKind` 2) or applied linearly to the input: re-coloured RGBA for 0, one-channel
// luminance for any other value.
class SinterFilter : public CombinedFilter {
public:
    SinterFilter(int32_t resultKind, bool cacheTiles);

private:
    SharedFilter _histogram;
    SharedFilter _blurred;
    SharedFilter _leftBlurred;
    SharedFilter _divide;
    SharedFilter _limiter;
    SharedFilter _transfer;
};

// Two sinter filters over one input, mixed with the input by a normalised weighted sum:
// "originalWeight", "sourceWeight_0" and "sourceWeight_1", each sinter filter with its own
// "sigma2_<i>" and "tileSize_<i>".
class DualSinterFilter : public CombinedFilter {
public:
    DualSinterFilter(int32_t resultKind, bool cacheTiles);

private:
    SharedFilter _first;
    SharedFilter _second;
    SharedFilter _sum;
};

}  // namespace filtering
}  // namespace lumo
