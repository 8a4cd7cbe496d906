#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The reflector: the method ("Gold", "Soft Gold", "Silver"), the light's intensity and falloff,
// its position and the direction it comes from.
class ReflectorEffectsModel : public lumo::filtermodule::FilterModel {
public:
    ReflectorEffectsModel();
    ~ReflectorEffectsModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
