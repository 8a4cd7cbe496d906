#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscEngineEffectFilter.h"

namespace lumo {
namespace brisa {

// Pro Contrast: the global contrast and colour-cast correction of ProContrastFilter, from the
// ninth source "minMaxAverage", followed by the engine's local contrast as "Dynamic Contrast"
// ("totalStrength", 0 to 100). "pro_contrast_fixcolor" and "pro_contrast_fixbrightness" drive
// the correction's colour cast and contrast; "protect_shadows" and "protect_hilights" (0 to 1)
// drive both the engine's protections, unscaled, and the correction's. Everything starts at 0:
// the correction then only passes the image through its 11-bit domain.
class ProContrastOption1Filter : public LscEngineEffectFilter {
public:
    explicit ProContrastOption1Filter(bool cacheTiles);
};

}  // namespace brisa
}  // namespace lumo
