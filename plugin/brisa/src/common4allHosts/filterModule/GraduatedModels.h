#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The graduated filters: sixteen colour sets in the groups "Blue", "Olive", "Coffee" and
// "Orange", opacity, blend, vertical shift, rotation and the protections.
class GraduatedFiltersModel : public lumo::filtermodule::FilterModel {
public:
    GraduatedFiltersModel();
    ~GraduatedFiltersModel() override;
};

// The graduated filter of the user's colour.
class GraduatedUserModel : public lumo::filtermodule::FilterModel {
public:
    GraduatedUserModel();
    ~GraduatedUserModel() override;
};

// The graduated neutral density: the upper and lower tonality, blend, vertical shift, rotation
// and the protections.
class GraduatedNeutralDensityModel : public lumo::filtermodule::FilterModel {
public:
    GraduatedNeutralDensityModel();
    ~GraduatedNeutralDensityModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
