#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common::scripting {

// What scripts change on the filter at the top of the controller's filter stack. Each logs an
// error and changes nothing without a controller, with an empty stack or when the filter has
// no such parameter or point. Main thread only.

// Sets the whole-number parameter `name` (a combo box) to `index`, unchecked.
void SetComboboxValue(const text::FastString<char>& name, int index);
// Sets the float parameter `name` (a slider) to `value`.
void SetSliderValue(const text::FastString<char>& name, float value);
// Adds a control point at (x, y) with that diameter (and strength).
void AddControlPoint(float x, float y, float diameter);
void AddControlPoint(float x, float y, float diameter, float strength);
// Sets the parameter `name` of the newest control point.
void SetCPSliderValue(const text::FastString<char>& name, float value);

}  // namespace lumo::plugin_common::scripting
