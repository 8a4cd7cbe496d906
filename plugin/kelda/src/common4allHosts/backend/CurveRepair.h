#pragma once
// Repairs of sampled curves (gap filling by linear interpolation, forcing a curve to rise),
// the inversion of a rising curve, the tent weight of a pixel's brightness and the two sorts
// of the exposure list. The curve operations exist for float and double arrays and work in
// place.

#include <cstdint>
#include <limits>

#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrExposure.h"

namespace lumo::kelda {

// The marker `makeMonotone` uses: the most negative finite value of the type.
template <typename T>
constexpr T curveGapMarker() {
    return std::numeric_limits<T>::lowest();
}

// Samples equal to the marker become the first valid value (leading), the last (trailing) or
// the straight line between their neighbours. All markers, or a NaN marker: unchanged.
template <typename T>
void fillMarkedGaps(T* values, int32_t n, T marker);

// A drop removes the peak before it and the dip up to the first sample as high as the peak;
// with none, the rest takes the level before the peak. The marks are then filled.
template <typename T>
void makeMonotone(T* values, int32_t n);

// The samples of a rising curve over the grid i / n * values[n - 1] are replaced by its
// inverse sampled on the same grid.
template <typename T>
void invertCurve(T* values, int32_t n);

// The piecewise-linear curve through (0, 0), (x1, y1), (x2, y2), (x3, y2), (x4, y4), (1, 0).
float tentWeight(float x, float x1, float y1, float x2, float x3, float y2, float x4, float y4);

// Stable selection sorts, smallest first, by exposure value and by the entries' tag. A count
// below 0 or above 512 gives 513; the sorted list's header field is 0.
lbError sortExposuresByEv(hdrExposureList* list);
lbError sortExposuresByKey(hdrExposureList* list);

}  // namespace lumo::kelda
