#pragma once

#include "plugin/pellow/src/filtermodule/LumoHost.h"

// Equality of the records that cross the filter-module interface.

bool operator==(const lumoPoint& a, const lumoPoint& b);
inline bool operator!=(const lumoPoint& a, const lumoPoint& b) {
    return !(a == b);
}

// Kind and active always; then what the kind means: kind 5 its position and size, kinds 6 to
// 8 their position, extra and inking, brightness and the colour channels as numbers and the
// other five values bit for bit, kinds 1 to 4 every field as numbers. Any other kind is equal
// once kind and active agree. Numbers compare as floats do: a NaN equals nothing, +0 equals
// -0.
bool operator==(const lumoVelmHandle& a, const lumoVelmHandle& b);
inline bool operator!=(const lumoVelmHandle& a, const lumoVelmHandle& b) {
    return !(a == b);
}
