#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Tonal Contrast": "Highlights", "Midtones", "Shadows" and "Saturation" sliders
// showing the filter's -100 to 100 values, the "Contrast Type" combo and the shadow and
// highlight protection, all labels translated.
class TonalContrast3Model : public lumo::filtermodule::FilterModel {
public:
    TonalContrast3Model();
    ~TonalContrast3Model() override;
};

}  // namespace pluginfilter
}  // namespace lumo
