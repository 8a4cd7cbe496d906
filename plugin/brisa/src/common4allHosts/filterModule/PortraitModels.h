#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The glamour glow: glow, its saturation and warmth, shadows and highlights.
class GlamourGlowModel : public lumo::filtermodule::FilterModel {
public:
    GlamourGlowModel();
    ~GlamourGlowModel() override;
};

// The dynamic skin softener: the skin colour's three channels, its reach and the small, medium
// and large details.
class DynamicSkinSoftenerModel : public lumo::filtermodule::FilterModel {
public:
    DynamicSkinSoftenerModel();
    ~DynamicSkinSoftenerModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
