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

}  // namespace pluginfilter
}  // namespace lumo
