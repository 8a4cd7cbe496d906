#pragma once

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

}  // namespace filtering
}  // namespace lumo
