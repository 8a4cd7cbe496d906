#pragma once
// The values a merge graph and all its sub-filters are built from: the exposure values of the
// bracket, which exposures take part, the reference exposure, the anti-ghosting switch and
// strength, the working colour space and the output target. Filled by the merge dialog and
// shared by the models and every filter of the graph.

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::kelda {

class ExposureCombineParameters {
public:
    // The middle exposure (the lower of the two middle ones) is the reference and every
    // exposure takes part.
    ExposureCombineParameters(const math::Vec2i& exposureSize, const math::Vec2i& thumbnailSize,
                              const std::vector<float>& exposureValues);
    ExposureCombineParameters(const math::Vec2i& exposureSize, const math::Vec2i& thumbnailSize,
                              int32_t referenceExposureIndex,
                              const std::vector<float>& exposureValues,
                              const std::vector<int32_t>& enabledExposures);
    ExposureCombineParameters(const ExposureCombineParameters&) = default;
    ExposureCombineParameters& operator=(const ExposureCombineParameters&) = default;
    virtual ~ExposureCombineParameters() = default;

    uint32_t _outputFacility = 0;
    uint32_t _workingColorSpace = 2;
    bool _antiGhostingEnabled = false;
    float _antiGhostingStrength = 0.0f;
    int32_t _referenceExposureIndex = 0;
    math::Vec2i _exposureSize;
    math::Vec2i _thumbnailSize;
    std::vector<float> _exposureValues;
    std::vector<int32_t> _enabledExposures;
};

using ExposureCombineParametersPtr = util::SharedPtr<ExposureCombineParameters>;

}  // namespace lumo::kelda
