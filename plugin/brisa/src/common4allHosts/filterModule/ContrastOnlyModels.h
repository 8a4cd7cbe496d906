#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "ContrastOnly": "Brightness", "Contrast" and "Saturation" (-1 to 1), "Shadows"
// and "Highlights"; labels translated.
class ContrastOnlyModel : public lumo::filtermodule::FilterModel {
public:
    ContrastOnlyModel();
    ~ContrastOnlyModel() override;
};

// The model of "Contrast Color Range": "Color" (the hue, 0 to 3.6), "Color Contrast",
// "Brightness", "Contrast", "Shadows" and "Highlights"; labels translated.
class ContrastColorRangeModel : public lumo::filtermodule::FilterModel {
public:
    ContrastColorRangeModel();
    ~ContrastColorRangeModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
