#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The vignette: signed "vigStrength" ("Amount") and "brightness" shown unscaled, "vigShape"
// from "Circle" to "Rectangle" over 0 to 100 %, "vigSize" and the centre.
class VignetteModel : public lumo::filtermodule::FilterModel {
public:
    VignetteModel();
    ~VignetteModel() override;
};

// The colour vignette: the colour's three channels, the four shapes as pictures, edge
// adaptation, transition, size, opacity up to 200 % and the centre.
class Vignette_Model : public lumo::filtermodule::FilterModel {
public:
    Vignette_Model();
    ~Vignette_Model() override;
};

// The colour vignette's mask on its own, its shape a plain numbered choice.
class Vignette_Pre1Model : public lumo::filtermodule::FilterModel {
public:
    Vignette_Pre1Model();
    ~Vignette_Pre1Model() override;
};

// The vignette blur: three shapes and four types as pictures, transition, size, opacity and
// the centre.
class VignetteBlurModel : public lumo::filtermodule::FilterModel {
public:
    VignetteBlurModel();
    ~VignetteBlurModel() override;
};

// The vignette blur's mask on its own.
class VignetteBlur_Pre1Model : public lumo::filtermodule::FilterModel {
public:
    VignetteBlur_Pre1Model();
    ~VignetteBlur_Pre1Model() override;
};

}  // namespace pluginfilter
}  // namespace lumo
