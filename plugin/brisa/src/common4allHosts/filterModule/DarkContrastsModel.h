#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Dark Contrasts": the "Dark Detail Extractor" strength, "Brightness",
// "Contrast" and "Saturation" sliders with their display ranges and the shadow and highlight
// protection, all labels translated.
class DarkContrastsModel : public lumo::filtermodule::FilterModel {
public:
    DarkContrastsModel();
    ~DarkContrastsModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
