#pragma once

#include <utility>

namespace lumo::filtermodule {
class ParameterBase;
}

namespace lumo::plugin_common {

// How on-image percentages and filter parameter values meet. A slider's value range, a combo
// box's entry indices, or the parameter's own range; other kinds of control information are
// reported and thrown as "Invalid type".
std::pair<float, float> filterParameterRange(const filtermodule::ParameterBase& parameter);
// Writes the text shown beside the parameter's slider for `value`.
void updateParameterValueText(filtermodule::ParameterBase& parameter, float value);
// Sets a float (or integer) filter parameter from an on-image percentage, optionally inverted.
void setFilterParameterFromPercentage(filtermodule::ParameterBase* parameter, bool invert,
                                      float percentage);
void setIntFilterParameterFromPercentage(filtermodule::ParameterBase* parameter, bool invert,
                                         float percentage);
void refreshParameterValueText(filtermodule::ParameterBase* parameter);

}  // namespace lumo::plugin_common
