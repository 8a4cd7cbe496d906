#pragma once

#include <cstdint>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

// The shadow and highlight protection curve of the colour effects: a ramp through 0 of `slope`
// percent lifted by `lift`, its mid-tone moved halfway back to 1024 by an arc, clamped.
inline void setProtectionCurve(IntLut& table, int32_t slope, int32_t lift) {
    table.setRamp(0, slope);
    table.add(lift);
    table.addArc((1024 - table(1024)) / 2);
    table.clamp();
}

}  // namespace pluginfilter
}  // namespace lumo
