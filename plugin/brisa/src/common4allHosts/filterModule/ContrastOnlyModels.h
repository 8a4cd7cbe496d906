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

// The model of "Contrast Only ": "Brightness" (-100 to 100, shown as it is), "Shadows",
// "Highlights", "Contrast" and "Contrast Only" (-1 to 1, as percentages), "Soft Contrast" (-1
// to 1 shown as -100 to 100) and "Saturation" (-100 to 100, as it is); labels translated. The
// graph's own "contrast" keeps its default.
class ContrastOnly2Model : public lumo::filtermodule::FilterModel {
public:
    ContrastOnly2Model();
    ~ContrastOnly2Model() override;
};

}  // namespace pluginfilter
}  // namespace lumo
