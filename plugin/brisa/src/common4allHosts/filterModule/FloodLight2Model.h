#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// Sunlight: the light's strength, its temperature shown in kelvin (5100 to 7700), brightness
// shown from -100 to 100, contrast and saturation.
class FloodLight2Model : public lumo::filtermodule::FilterModel {
public:
    FloodLight2Model();
    ~FloodLight2Model() override;
};

}  // namespace pluginfilter
}  // namespace lumo
