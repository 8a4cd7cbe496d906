#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Bleach Bypass": brightness, saturation, contrast and local contrast on sliders
// showing the filter's values, and the shadow and highlight protection.
class BleachBypass3Model : public lumo::filtermodule::FilterModel {
public:
    BleachBypass3Model();
    ~BleachBypass3Model() override;
};

}  // namespace pluginfilter
}  // namespace lumo
