#pragma once
// The merge of a stack of aligned 16-bit exposures into one radiance tile: per pixel the
// weighted least-squares radiance of linear value = radiance x exposure factor, each sample
// linearised through the response, weighted by its exposure's weight curve and by a weight
// map read bilinearly in the map's own grid.

#include <cstdint>

#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrExposure.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrWeightCurves.h"

namespace lumo::kelda {

struct hdrSize {
    int32_t width;
    int32_t height;
};

// Writes the whole `output` rectangle (three float channels). A pixel whose weights are all 0
// gets the reference exposure's radiance estimate (its linear values over its factor).
// Answers 513, writing nothing, for a count outside 1..512, a reference position outside the
// stack, a factor that is not finite and above 0, fewer weight curves than exposures or
// curves of other than 65,536 samples, response tables of other than 65,536 entries, empty
// sizes, exposures that are not three-channel 16-bit or do not cover the output, maps that
// are not one-channel float, and an output that is not three-channel float.
lbError hdrMergeExposures(const float* factors, int32_t count, int32_t referencePosition,
                          const hdrWeightCurveSet* weightCurves, lbTile* const* exposures,
                          lbTile* const* weightMaps, const hdrResponseCurves* curves,
                          hdrSize imageSize, hdrSize mapSize, lbTile* output);

}  // namespace lumo::kelda
