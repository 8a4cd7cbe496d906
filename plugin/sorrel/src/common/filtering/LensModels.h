#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace sorrel {

// Lens distortion: "defocus_radius", the pincushion-to-barrel "strength" (starting at 40,
// barrel), the "ChromaStrength" of the chromatic shift and its colour pair "ChromaType" (0
// red/cyan, 1 green/purple, 2 blue/yellow), over a `LensDistortionFilter`.
class LensDistortionModel : public lumo::filtermodule::FilterModel {
public:
    LensDistortionModel();
};

// The lens vignette: its centre, "vigStrength" (amount), "vigSize" and "vigShape" (circle to
// rectangle), over a `VignetteFilter`.
class LensVignetteModel : public lumo::filtermodule::FilterModel {
public:
    LensVignetteModel();
};

}  // namespace sorrel
}  // namespace lumo
