#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscEngineEffectFilter.h"

namespace lumo {
namespace brisa {

// Dark Contrasts: the Detail Extractor's dark variant, the engine at its own fixed settings with
// darkening defaults for "brightness", "contrast" and "saturation" (-40 each) and "strengthFactor"
// 80. Each protection is driven by two parameters, whichever changed last: "protect_shadows" and
// "protect_hilights" pass their 0 to 1 value to the engine as it is (the engine's scale is 0 to
// 100), "protect_shadows_fixed" and "protect_hilights_fixed" scale it to 0 to 100.
class DarkContrastsFilter : public LscEngineEffectFilter {
public:
    explicit DarkContrastsFilter(bool cacheTiles);
};

}  // namespace brisa
}  // namespace lumo
