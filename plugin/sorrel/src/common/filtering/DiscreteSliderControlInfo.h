#pragma once

#include <cstdint>

#include "filtermodule/ParameterControlInfo.h"

namespace lumo {
namespace sorrel {

// How an integer parameter shows as a slider of a few discrete positions: value = position +
// `valueOffset`. The creator fills the fields right after construction.
class DiscreteSliderControlInfo : public lumo::filtermodule::ParameterControlInfo {
public:
    lumo::filtermodule::ParameterControlInfo* clone() const override {
        return new DiscreteSliderControlInfo(*this);
    }
    lumo::filtermodule::String defaultValueAsString() const override;

    // The parameter value at the default position.
    int32_t defaultValue() const { return valueOffset + defaultPosition; }

    int32_t minimumPosition = 0;
    int32_t maximumPosition = 0;
    int32_t valueOffset = 0;
    int32_t defaultPosition = 0;
    lumo::filtermodule::String caption;
};

}  // namespace sorrel
}  // namespace lumo
