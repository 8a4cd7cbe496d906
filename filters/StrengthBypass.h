#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace filtering {

// After parameter `pidx` of `filter` changed: when it is "strength", a strength of 0 (or -0)
// passes input 0 through and any other value shows the inner result.
inline void followStrength(CombinedFilter& filter, int32_t pidx) {
    const FilterData::ParameterInfo* info = filter.parameterInfo(pidx);
    if (!info || info->components == 0 || !(info->name == FilterData::String("strength"))) {
        return;
    }
    filter.setReferenceSourceIndex(info->values[0] == 0.0f ? 0 : -1);
}

}  // namespace filtering
}  // namespace lumo
