#pragma once
// The choice of the share value (the percentile at which both exposures are thresholded) for
// one pair: an adaptive value that leaves deep shadows and highlights, two values from the
// histograms alone, and a trial of these with the translation search on the middle 60 %.

#include <cstdint>

#include "plugin/kelda/src/common4allHosts/backend/AlignmentPyramid.h"

namespace lumo::kelda {

float selectShareValue(PyramidLevel& reference, PyramidLevel& exposure, uint32_t levelCount,
                       uint64_t exposureIndex = 0, uint64_t referenceIndex = 0);

// weight 1 prefers the fewest pixels near both thresholds, weight 0 (also for any weight
// outside [0, 1]) thresholds nearest mid-grey; 0.5 when no share qualifies.
float shareFromHistograms(const lbwrap::Histogram& first, const lbwrap::Histogram& second,
                          float weight);

}  // namespace lumo::kelda
