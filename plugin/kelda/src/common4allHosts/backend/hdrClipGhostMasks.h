#pragma once
// Where the exposures of a stack cannot be trusted before they are merged: pixels clipped to
// black or white in the exposures that matter (clipping masks) and pixels where an exposure
// disagrees with the reference more than their exposure difference explains (ghost masks),
// computed on the intersection of the given tiles, and the clean-up of both.

#include <cstdint>

#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrExposure.h"

namespace lumo::kelda {

// Thresholds in 0..1, compared with the 16-bit samples as round(t x 65535).
void hdrClippingMasks(lbTile* exposure, lbTile* underMask, lbTile* overMask, float underThreshold,
                      float overThreshold);
void hdrClippingMasksMulti(lbTile* const* exposures, int32_t count, lbTile* shadowsMask,
                           lbTile* highlightsMask, float shadowsThreshold,
                           float highlightsThreshold);
void hdrClippingMasksCleanup(int32_t shadowsRadius, int32_t highlightsRadius, int32_t underRadius,
                             int32_t overRadius, lbTile* shadowsMask, lbTile* highlightsMask,
                             lbTile* underMask, lbTile* overMask);

// Writes the ghost measure where neither the reference's nor the exposure's own clipping
// (channels 0 to 3 of `clipInfo`) interferes; other pixels keep their value (0 after
// `hdrMaskClear`). Response tables must hold 65,536 entries; factors must be finite and above
// 0; otherwise nothing is written.
void hdrGhostMaskDetect(lbTile* exposure, int32_t exposureIndex, lbTile* reference,
                        int32_t referenceIndex, int32_t exposureCount, lbTile* clipInfo,
                        float underThreshold, float overThreshold, float exposureValue,
                        float referenceValue, float offsetXLeft, float offsetYLeft,
                        float offsetXRight, float offsetYRight, const hdrResponseCurves* curves,
                        float plateauBegin, float plateauEnd, lbTile* ghostMeasure);
lbError hdrMaskClear(lbTile* mask);
void hdrGhostMaskPostprocess(lbTile* clipInfo, int32_t expansionRadius, int32_t edgeBlurRadius,
                             lbTile* mask);

}  // namespace lumo::kelda
