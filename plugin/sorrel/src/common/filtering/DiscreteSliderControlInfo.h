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

// An integer parameter between `minimum` and `maximum`, starting at `defaultValue`; the views
// choose the control.
class IntMinMaxControlInfo : public lumo::filtermodule::ParameterControlInfo {
public:
    lumo::filtermodule::ParameterControlInfo* clone() const override {
        return new IntMinMaxControlInfo(*this);
    }
    lumo::filtermodule::String defaultValueAsString() const override;

    int32_t defaultValue = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
};

}  // namespace sorrel
}  // namespace lumo
