#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Solarization": the method list (six colour methods, then six black-and-white ones),
// the saturation and the elapsed development time.
class SolarizationModel : public lumo::filtermodule::FilterModel {
public:
    SolarizationModel();
    ~SolarizationModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
