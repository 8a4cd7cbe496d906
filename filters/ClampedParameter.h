#pragma once

#include <algorithm>
#include <cmath>

#include "filtering/FilterData.h"

namespace lumo {
namespace filtering {

// The first component of parameter `name`, limited to its declared range: the engine stores
// values outside it, and kernels read each parameter once per task through this.
inline float clampedParameter(const FilterData& data, const FilterData::String& name) {
    const FilterData::ParameterInfo* info = data.parameterInfo(name);
    if (!info) {
        return 0.0f;
    }
    const float v = info->values[0];
    if (!(v >= info->minValue[0])) {
        return info->minValue[0];
    }
    return v > info->maxValue[0] ? info->maxValue[0] : v;
}

// The first component of parameter `name` truncated toward zero, for modes that the kernels
// compare as integers: NaN gives 0 and values beyond +-2^30 stop there, so the conversion never
// overflows while every value of the declared range keeps its meaning.
inline int truncatedParameter(const FilterData& data, const FilterData::String& name) {
    const float* values = data.parameterValues(name);
    constexpr float kFar = 1073741824.0f;
    if (!values || std::isnan(values[0])) {
        return 0;
    }
    return static_cast<int>(std::min(std::max(values[0], -kFar), kFar));
}

}  // namespace filtering
}  // namespace lumo
