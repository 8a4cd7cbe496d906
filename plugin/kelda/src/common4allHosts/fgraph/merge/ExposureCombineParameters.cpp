/*
 * Fills in the parameter set of a merge, either with defaults derived from the exposure values or
 * with an explicit reference and enabled list.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineParameters.h"

namespace lumo::kelda {

// Picks the middle exposure as reference, the lower one for even counts: 3 gives 1, 4 gives 1, 5
// gives 2. The cast to int32_t comes before the subtraction, so an empty list yields -1 / 2 = 0
// and not a wrapped unsigned value.
ExposureCombineParameters::ExposureCombineParameters(const math::Vec2i& exposureSize,
                                                     const math::Vec2i& thumbnailSize,
                                                     const std::vector<float>& exposureValues)
    : _referenceExposureIndex((int32_t(exposureValues.size()) - 1) / 2),
      _exposureSize(exposureSize),
      _thumbnailSize(thumbnailSize),
      _exposureValues(exposureValues) {
    // Every exposure starts enabled, listed by index.
    for (int32_t i = 0; i < int32_t(exposureValues.size()); ++i) {
        _enabledExposures.push_back(i);
    }
}

// Stores the values unchecked; the reference is an index into exposureValues.
ExposureCombineParameters::ExposureCombineParameters(const math::Vec2i& exposureSize,
                                                     const math::Vec2i& thumbnailSize,
                                                     int32_t referenceExposureIndex,
                                                     const std::vector<float>& exposureValues,
                                                     const std::vector<int32_t>& enabledExposures)
    : _referenceExposureIndex(referenceExposureIndex),
      _exposureSize(exposureSize),
      _thumbnailSize(thumbnailSize),
      _exposureValues(exposureValues),
      _enabledExposures(enabledExposures) {}

}  // namespace lumo::kelda
