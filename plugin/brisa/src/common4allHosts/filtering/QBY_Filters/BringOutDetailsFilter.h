#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscEngineEffectFilter.h"

namespace lumo {
namespace brisa {

// Detail Extractor: fine detail brought out by the local-structure-contrast engine at fixed
// settings, with the user's "strengthFactor" (0 to 85), "contrast" and "saturation" (-50 to
// 85), the effect radius "DiameterComboBox" (0 Fine, 1 Normal, 2 Large: the detail lane's tile
// size, and the gradient fix's lower-bound factor 1 + radius / 2) and shadow and highlight
// protection (0 to 1).
class BringOutDetailsFilter : public LscEngineEffectFilter {
public:
    explicit BringOutDetailsFilter(bool cacheTiles);
};

}  // namespace brisa
}  // namespace lumo
