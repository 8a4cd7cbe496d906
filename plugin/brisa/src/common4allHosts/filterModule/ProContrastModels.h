#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Pro Contrast": "Correct Color Cast", "Correct Contrast", the "Dynamic Contrast"
// strength (shown unscaled, 0 to 100) and the shadow and highlight protection, labels translated.
class ProContrastOption1Model : public lumo::filtermodule::FilterModel {
public:
    ProContrastOption1Model();
    ~ProContrastOption1Model() override;
};

// The model of "(intern) Pro Contrast": the correction alone, at its own defaults.
class ProContrastModel : public lumo::filtermodule::FilterModel {
public:
    ProContrastModel();
    ~ProContrastModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
