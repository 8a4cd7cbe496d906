#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The models of "(intern) High Key" and "(intern) Low Key": "Add Glow", "Saturation", "Effect
// Strentgh", "Amplify Whites" or "Amplify Blacks" (stored, changes nothing) and the translated
// "Shadows" and "Highlights".
class HighKeyModel : public lumo::filtermodule::FilterModel {
public:
    HighKeyModel();
    ~HighKeyModel() override;
};

class LowKeyModel : public lumo::filtermodule::FilterModel {
public:
    LowKeyModel();
    ~LowKeyModel() override;
};

// The models of "High Key" and "Low Key": "Glow", "Standard High Key" or "Standard Low Key",
// "Dynamic High Key" or "Dynamic Low Key", "Saturation", "Blacks" (0 to 100) or "Whites" (0 to
// 50) and "Contrast" (0 to 100) shown as their values, "Shadows" and "Highlights"; every label
// translated.
class HighKey2Model : public lumo::filtermodule::FilterModel {
public:
    HighKey2Model();
    ~HighKey2Model() override;
};

class LowKey2Model : public lumo::filtermodule::FilterModel {
public:
    LowKey2Model();
    ~LowKey2Model() override;
};

}  // namespace pluginfilter
}  // namespace lumo
