#pragma once

#include "filters/GPUAutoSwitchFilter.h"

namespace lumo {
namespace filtering {

// Levels and curves on RGB and RGBA images: a master curve on the three colour channels, one
// curve per channel, a smart-brightness curve on the luminance that keeps each channel's
// distance from it in proportion, then a blend with the input by "strength" (percent). Each
// curve is given by its channel's parameters (prefix "RGB", "R", "G", "B" or
// "SmartBrightness", then "numPoints", "gamma", "point0" to "point11") and turned into a
// 256-entry table once per change; the CPU and the GPU side read only the tables. The result
// has the input's size and format; inputs of one or two channels are refused.
class LevelsAndCurvesFilter2 : public GPUAutoSwitchFilter {
public:
    explicit LevelsAndCurvesFilter2(bool cacheTiles);
    ~LevelsAndCurvesFilter2() override;
};

}  // namespace filtering
}  // namespace lumo
