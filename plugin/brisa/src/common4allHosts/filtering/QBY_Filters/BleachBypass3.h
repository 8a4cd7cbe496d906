#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscEngineEffectFilter.h"

namespace lumo {
namespace brisa {

// Bleach Bypass: strong contrast and local contrast with muted colour, the engine with its
// gradient fix as the result; "brightness", "saturation", "contrast" and "strengthFactor" reach
// the engine as they are, the protections (0 to 1) scaled to the engine's 0 to 100.
class BleachBypass3Filter : public LscEngineEffectFilter {
public:
    explicit BleachBypass3Filter(bool cacheTiles);
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace brisa
}  // namespace lumo
