#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The fog: four methods as pictures, the intensity and the shadow and highlight protection.
class FogModel : public lumo::filtermodule::FilterModel {
public:
    FogModel();
    ~FogModel() override;
};

// The graduated fog: four methods as pictures, opacity, blend, vertical shift, rotation and the
// shadow and highlight protection.
class GraduatedFogModel : public lumo::filtermodule::FilterModel {
public:
    GraduatedFogModel();
    ~GraduatedFogModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
