#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::text {

// A float as the shortest "%g"-style text of the C locale that reads back to the same float:
// six significant digits when they suffice, nine otherwise.
FastString<char> floatText(float value);
// strtod in the C locale narrowed to float: finite numbers beyond the float range are clamped
// to its ends; infinities and NaN pass through.
float parseFloat(const FastString<char>& text);

}  // namespace lumo::text
