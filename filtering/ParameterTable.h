#pragma once

#include "filtering/FilterData.h"

namespace lumo {
namespace filtering {

// One one-component parameter of a filter's table.
struct ParameterSpec {
    const char* name;
    float defaultValue;
    float minimum;
    float maximum;
    bool discrete = false;
};

// Adds the parameters of `table`, in its order.
template <size_t N>
void addParameters(FilterData& data, const ParameterSpec (&table)[N]) {
    for (const ParameterSpec& p : table) {
        data.addParameter(FilterData::String(p.name), 1, &p.defaultValue, &p.minimum, &p.maximum,
                          p.discrete);
    }
}

}  // namespace filtering
}  // namespace lumo
