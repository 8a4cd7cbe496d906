#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Detail Extractor ": the "Detail Extractor" strength, "Contrast" and
// "Saturation" sliders with their display ranges, the "Effect Radius" choice (Fine, Normal,
// Large) and the shadow and highlight protection, all labels translated.
class BringOutDetailsModel : public lumo::filtermodule::FilterModel {
public:
    BringOutDetailsModel();
    ~BringOutDetailsModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
