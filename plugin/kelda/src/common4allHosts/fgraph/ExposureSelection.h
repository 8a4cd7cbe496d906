#pragma once
// Whole-exposure helpers of the filtering utilities: a small image of an exposure made tile by
// tile, the exposure with the fewest clipped pixels, and the exposures that together cover the
// most well-exposed pixels (smallest sample above `low`, largest below `high`), chosen greedily
// after the reference. Exposures are 16-bit RGB images of one size, read from their first tile.

#include <cstdint>
#include <vector>

#include "imaging/Image.h"
#include "imaging/TileLayout.h"
#include "imaging/TileRequestExecutor.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda::KeldaFilteringUtils {

// Every tile scaled by (target + 0.999) / longer side with the Catmull-Rom filter and placed
// beside its neighbours; empty (and reported) for a layout without tiles.
lbwrap::TilePtr createThumbnailTile(const imaging::TileArray& tiles,
                                    const imaging::TileLayout& layout, int32_t targetSize,
                                    imaging::RawPixelFormat format);

// The lowest index with the fewest pixels darker than `dark` (smallest sample) plus brighter
// than `bright` (largest sample); 0 for no exposures.
int32_t chooseReferenceExposure(const std::vector<util::SharedPtr<imaging::Image>>& exposures,
                                int32_t dark, int32_t bright);

// The reference, then up to `wanted` exposures in all, each adding the most pixels not yet
// covered (ties to the lowest index). An index outside the list is refused: `chosen` is empty.
void chooseBestExposures(const std::vector<util::SharedPtr<imaging::Image>>& exposures,
                         int32_t reference, int32_t low, int32_t high, int32_t wanted,
                         std::vector<int32_t>& chosen);

}  // namespace lumo::kelda::KeldaFilteringUtils
