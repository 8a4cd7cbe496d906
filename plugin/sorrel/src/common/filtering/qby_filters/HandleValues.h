#pragma once

#include <cstdint>

#include "filtering/FilterData.h"

namespace lumo {
namespace sorrel {

// Component `component` of handle parameter `name` of handle `id`, limited to the parameter's
// declared range (the engine stores values outside it); `fallback` when the handle or the
// parameter is missing.
inline float clampedHandleParameter(const lumo::filtering::FilterData& data, int64_t id,
                                    const lumo::filtering::FilterData::String& name,
                                    uint64_t component, float fallback) {
    const lumo::filtering::FilterData::ParameterInfo* info = data.handleParameterInfo(name);
    const float* values = info ? data.handleParameterValues(id, name) : nullptr;
    if (!values || component >= info->components) {
        return fallback;
    }
    const float v = values[component];
    if (!(v >= info->minValue[component])) {
        return info->minValue[component];
    }
    return v > info->maxValue[component] ? info->maxValue[component] : v;
}

}  // namespace sorrel
}  // namespace lumo
