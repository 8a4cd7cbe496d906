#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace filtering {

// Local structure contrast: per-tile transfer functions from the tile histograms (for every
// luminance level, the mean luminance of the tile's pixels near it), returned as the
// transfer-function image (`resultKind` 2 or more) or applied to the input as a one-channel
// luminance by the tile transfer function filter (`resultKind` 0: mode 1, 1: with structure).
class LSCFilter : public CombinedFilter {
public:
    LSCFilter(bool cacheTiles, uint32_t resultKind);

private:
    SharedFilter _histogram;
    SharedFilter _scaled;
    SharedFilter _blurred;
    SharedFilter _blurredScaled;
    SharedFilter _divide;
    SharedFilter _transfer;
};

}  // namespace filtering
}  // namespace lumo
